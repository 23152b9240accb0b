/*
 * Builds "kind name NOT USED: reason" texts. WarnFileNotUsed keeps the warning for the report, and
 * WarnIfNotApplied shows it in the report at once.
 */
#include "PROGINC/UnusedFiles.h"

#include "PROGINC/ProgramError.h"

std::string FileNotUsedText(const char* kind, const std::string& name, const char* reason) {
  return std::string(kind) + " " + name + " NOT USED: " + reason;
}

void WarnFileNotUsed(const char* kind, const std::string& name, const char* reason) {
  ProgramWarningKept(prgutil::PrgName, FileNotUsedText(kind, name, reason).c_str());
}

bool WarnIfNotApplied(bool given, int64_t applied, const char* kind, const std::string& name, const char* reason) {
  // No warning for a file that was not given or from which at least one value was applied.
  if (!given || applied > 0) return false;
  ProgramWarningCout(prgutil::PrgName, FileNotUsedText(kind, name, reason).c_str());
  return true;
}
