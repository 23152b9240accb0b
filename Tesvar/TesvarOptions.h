#ifndef TESVAR_TESVAROPTIONS_H
#define TESVAR_TESVAROPTIONS_H

// The option table of Tesvar: one row per option, in the order in which the
// option loop tests an argument against them (the first row that takes it
// wins). The option loop, the help text and the check of the output files
// all read this one table, so the help lists what the parser takes.

#include <cstdint>
#include <string>
#include <vector>

#include "PROGINC/OptionLetters.h"
#include "PROGINC/OutputFileCheck.h"
#include "TesvarC.h"

struct TesvarOption {
  const char* letters;  // after the dash
  OptionCase rule;
  const char* exact;  // right after the letters, compared exactly; "" for none
  OptionKind kind;
  std::string TesvarC::*file;  // file options: the name
  bool TesvarC::*flag;         // file options and switches: the flag they set
  const char* echo;            // verbose echo (of a file option: before the name)
  void (*apply)(TesvarC& gc, const char* arg);  // every other option
  const char* help;     // one-line description; nullptr for a refusal
  const char* example;  // a complete argument

  // The option as the help writes it: dash, letters, exact part.
  std::string Form() const;
  bool Takes(const char* arg) const;
  // Position of the value in an argument this row takes.
  int16_t ValuePos() const;
  // Sets the state from the argument (or refuses it with its frame).
  void Apply(TesvarC& gc, const char* arg) const;
};

// Every row, in the order of the option loop.
const std::vector<TesvarOption>& TesvarOptions();

// The first row that takes the argument; nullptr for an unknown option.
const TesvarOption* MatchTesvarOption(const char* arg);


// Sets the observation-type flags named by the keywords of one -l argument;
// flags are only set, never cleared. With verbose, echoes the types found.
void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& iL1, bool& iL2, bool& iMW, bool& verbose);

#endif
