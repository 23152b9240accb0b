/*
 * Reads keyword options by searching the argument for words anywhere rather than parsing it in
 * order. ParseEstimationType marks its words in an OptionWords, so leftover text draws a warning.
 * ParseGLNClockModel searches with strstr and ignores other text. Both only ever set flags, and
 * both print a line with verbose.
 */
#include "PROGINC/ParseKeywordOptions.h"

#include <cstring>
#include <iostream>

#include "PROGINC/OptionWords.h"
#include "PROGINC/ProgramError.h"

namespace {
bool Holds(const char* arg, const char* upper, const char* lower) {
  return std::strstr(arg, upper) != nullptr || std::strstr(arg, lower) != nullptr;
}
}  // namespace

void ParseEstimationType(const char* arg, bool& ifEstKin, bool& ifEstSta, bool& verbose) {
  // The words in full, as the report names them, are no unknown text.
  OptionWords words(arg, 2);
  // "KIN" occurs inside "KINEMATIC" as well, so taking the full spelling too marks the whole word
  // and leaves nothing for the warning.
  if (words.TakeAny({"KINEMATIC", "kinematic", "KIN", "kin"})) ifEstKin = true;
  if (words.TakeAny({"STATIC", "static", "STA", "sta"})) ifEstSta = true;
  words.WarnUnread("use -xSTA,KIN");
  if (verbose) {
    std::cerr << prgutil::PrgName << "::GetFiles():         Estimation type: ";
    if (ifEstSta) std::cerr << " STATIC";
    if (ifEstKin) std::cerr << " KINEMATIC";
    std::cerr << std::endl;
  }
}

void ParseGLNClockModel(const char* arg, bool& isEph, bool& isFile, bool& verbose) {
  bool setEph = false;
  // "EPOCH" is tested first, so an argument holding both words sets only isEph.
  if (Holds(arg, "EPOCH", "epoch")) {
    isEph = true;
    setEph = true;
  } else if (Holds(arg, "FILE", "file")) {
    isFile = true;
  } else {
    // With neither word, both flags are left as they were and nothing is printed.
    return;
  }
  if (verbose) {
    std::cerr << prgutil::PrgName << "::GetFiles():         GLONASS clock error modeling: "
              << (setEph ? " EPOCH BY EPOCH" : " ONE VALUE PER FILE") << "!" << std::endl;
  }
}
