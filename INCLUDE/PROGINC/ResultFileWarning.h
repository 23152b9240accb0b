#ifndef PROGINC_RESULTFILEWARNING_H
#define PROGINC_RESULTFILEWARNING_H

// Program warnings about an optional result file, so that a run never
// reports as written a file that is not on disk; the run goes on without it
// and keeps its report, but each file warned about is recorded, and the end
// of the run (EndRun) fails a run that lost one.

#include <string>
#include <vector>

// "<WHAT> CAN NOT BE OPENED [name] - NO <CONTENTS> WRITTEN!"
void WarnResultFileNotOpened(const char* what, const std::string& name, const char* contents);

// "<WHAT> COULD NOT BE WRITTEN COMPLETELY [name]!"
void WarnResultFileIncomplete(const char* what, const std::string& name);

// The result files warned about so far, each once, as "<WHAT> [name]".
const std::vector<std::string>& LostResultFiles();

#endif
