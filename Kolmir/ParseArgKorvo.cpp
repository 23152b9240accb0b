/*
 * Passes the argument of option -l to the shared observation-type parser, which takes verbose as
 * its first argument.
 */
#include "ParseArgKorvo.h"

#include <iostream>
#include <string>

#include "PROGINC/OptionEcho.h"
#include "PROGINC/OptionLetters.h"
#include "PROGINC/ProgramError.h"

void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& verbose) {
  ParseObservationTypes(verbose, arg, iC1, iP1, iP2, iPc3, iPp3, iL3);
}
