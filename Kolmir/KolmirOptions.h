#ifndef KOLMIR_KOLMIROPTIONS_H
#define KOLMIR_KOLMIROPTIONS_H

// The option table of Kolmir: one row per option, in the order in which the
// option loop tests an argument against them (the first row that takes it
// wins). The option loop, the help text and the check of the output files
// all read this one table, so the help lists exactly what the parser takes.

#include <cstdint>
#include <string>
#include <vector>

#include "MurdelC.h"
#include "PROGINC/OptionLetters.h"
#include "PROGINC/OutputFileCheck.h"

struct KolmirOption {
  const char* letters;  // after the dash, lower case
  OptionCase rule;
  const char* next;     // characters allowed right after the letters; "" for none
  OptionKind kind;
  std::string MurdelC::*file;  // file options: the name ...
  bool MurdelC::*isFile;       // ... and its flag
  const char* echo;            // file options: verbose log text before the name
  void (*apply)(MurdelC& gc, const char* arg);  // every other option
  const char* help;     // one-line description; nullptr for a refusal
  const char* example;  // a complete argument

  // The option as the help writes it: dash, letters, the first allowed
  // following character.
  std::string Form() const;
  bool Takes(const char* arg) const;
  // Position of the value in an argument this row takes.
  int16_t ValuePos() const;
  // Sets the state from the argument (or refuses it with its frame).
  void Apply(MurdelC& gc, const char* arg) const;
};

// Every row, in the order of the option loop.
const std::vector<KolmirOption>& KolmirOptions();

// The first row that takes the argument; nullptr for an unknown option.
const KolmirOption* MatchKolmirOption(const char* arg);

#endif
