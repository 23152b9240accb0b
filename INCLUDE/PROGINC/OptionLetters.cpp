/*
 * Compares the letters of an option with an argument under the three OptionCase rules. ArgChar
 * guards every positional read, so no character past the terminator is read, and the Word rule
 * becomes a substring search through HoldsAny.
 */
#include "PROGINC/OptionLetters.h"

#include <cstring>
#include <string>

namespace {
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

char ArgChar(const char* arg, std::size_t i) {
  // The scan stops at the terminator, so for "-b" with i = 3 the result is '\0' without reading
  // arg[3].
  for (std::size_t k = 0; k < i; ++k)
    if (arg[k] == '\0') return '\0';
  return arg[i];
}

bool OptionLetters(const char* arg, const char* letters, OptionCase rule) {
  const std::size_t n = std::strlen(letters);
  if (rule == OptionCase::Word) {
    std::string lower(letters), capital(letters), upper(letters);
    capital[0] = Upper(capital[0]);
    for (char& c : upper) c = Upper(c);
    return HoldsAny(arg, {lower.c_str(), capital.c_str(), upper.c_str()});
  }
  bool allLower = true, allUpper = true;
  for (std::size_t k = 0; k < n; ++k) {
    const char c = ArgChar(arg, k + 1);
    if (c == '\0') return false;
    const bool lower = c == letters[k], upper = c == Upper(letters[k]);
    if (!lower && !upper) return false;
    allLower = allLower && lower;
    allUpper = allUpper && upper;
  }
  // For "bt" under Pair, "-bT" matches each letter but is neither all lower nor all upper case, so
  // it fails; under Each it passes. Any extra text after the letters is not checked.
  return rule == OptionCase::Each || allLower || allUpper;
}

bool HoldsAny(const char* arg, std::initializer_list<const char*> texts) {
  for (const char* t : texts)
    if (std::strstr(arg, t) != nullptr) return true;
  return false;
}
