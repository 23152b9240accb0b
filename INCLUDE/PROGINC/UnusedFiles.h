#ifndef PROGINC_UNUSEDFILES_H
#define PROGINC_UNUSEDFILES_H

// A file the user names that the run does not use is said so, once, with
// the reason: the report would otherwise read as if the file had served.

#include <cstdint>
#include <string>

// "kind name NOT USED: reason" (reason ends with "!").
std::string FileNotUsedText(const char* kind, const std::string& name, const char* reason);
// A given file that the settings leave unused, found by the argument check:
// the warning kept for the report (ProgramWarningKept).
void WarnFileNotUsed(const char* kind, const std::string& name, const char* reason);
// A given file from which the run applied nothing (applied: the corrections
// or model values taken from it): the warning in the report and on the
// terminal. True when it warned.
bool WarnIfNotApplied(bool given, int64_t applied, const char* kind, const std::string& name, const char* reason);

#endif
