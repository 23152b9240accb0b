#ifndef PROGINC_PROGRAMUTIL_H
#define PROGINC_PROGRAMUTIL_H

// Start and end of a run: the run timer, the end line of the report and the
// exit status.

#include <string>

#include "funkcije/CppCas.h"

namespace prgutil {
// The run timer, started by StartProg and stopped by EndProg.
extern CppCas ctm;
}  // namespace prgutil

// Starts the run timer; with verbose, writes on the standard error stream an
// empty line and the program name directly followed by line.
void StartProg(bool verbose, const char* line);
// Stops the run timer; with PrintCout, prints the end sub-title with the
// elapsed processor seconds; with verbose, also the end line on the standard
// error stream (which stays in fixed notation with 3 decimals).
void EndProg(bool verbose, bool PrintCout);

// Records a fault found while the report is still written (a chosen input
// that contributed nothing): the report goes on to its end, and EndRun fails
// the run with reason. Each reason once.
void FailAtEnd(const std::string& reason);

// The end of a run. When every result file and the report and log files
// took everything and no fault was recorded: EndProg with the end line.
// Otherwise no end line: an error frame in the report and on the standard
// error stream names the faults and the result files not written (the report
// before it stays complete), and the end of the console redirection names a
// report or log file that lost a write. Returns the exit status: 0, or 1 when
// a fault was recorded or a result or redirection file was lost.
int EndRun(bool verbose);

#endif
