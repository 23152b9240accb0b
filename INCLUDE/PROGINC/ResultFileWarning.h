#ifndef PROGINC_RESULTFILEWARNING_H
#define PROGINC_RESULTFILEWARNING_H

// Program warnings about an optional result file, so that a run never
// reports as written a file that is not on disk; the run goes on without it.

#include <string>

// "<WHAT> CAN NOT BE OPENED [name] - NO <CONTENTS> WRITTEN!"
void WarnResultFileNotOpened(const char* what, const std::string& name, const char* contents);

// "<WHAT> COULD NOT BE WRITTEN COMPLETELY [name]!"
void WarnResultFileIncomplete(const char* what, const std::string& name);

#endif
