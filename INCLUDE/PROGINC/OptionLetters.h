#ifndef PROGINC_OPTIONLETTERS_H
#define PROGINC_OPTIONLETTERS_H

// Letter rules of command-line options "-xxVALUE": how the letters after the
// dash are compared with an argument. Every test reads only characters the
// argument has (a shorter argument simply does not match).

#include <cstddef>
#include <initializer_list>

enum class OptionCase {
  Each,  // every letter in either case: -eg, -EG, -eG
  Pair,  // all letters lower case or all upper case: -bt, -BT, not -bT
  Word,  // the letters anywhere in the argument (a keyword such as help)
};

// Character i of the argument, '\0' at and past its end.
char ArgChar(const char* arg, std::size_t i);

// The lower-case letters compared by rule from position 1 of the argument.
// With Word, true when the argument holds the letters in lower case, with a
// capital first letter or in upper case.
bool OptionLetters(const char* arg, const char* letters, OptionCase rule);

// True when the argument holds any of the texts (compared exactly).
bool HoldsAny(const char* arg, std::initializer_list<const char*> texts);

#endif
