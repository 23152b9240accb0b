#ifndef PROGINC_OPTIONCASEHELP_H
#define PROGINC_OPTIONCASEHELP_H

// The closing part of both programs' help on the standard error stream: how
// the letter case of each option is read, and which arguments ask for help.

#include <string>
#include <vector>

#include "PROGINC/OptionLetters.h"

// One option as the help lists it.
struct OptionCaseEntry {
  std::string form;  // "-gpk"
  OptionCase rule;   // of the letters before the last one when exactLast
  bool exactLast;    // the last letter is taken in the case shown only
};

// "LETTER CASE OF THE OPTIONS:" with the options of each group, wrapped to
// 74 columns, and the rule of the help word.
void PrintOptionCases(const std::vector<OptionCaseEntry>& options);

#endif
