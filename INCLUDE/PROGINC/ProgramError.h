#ifndef PROGINC_PROGRAMERROR_H
#define PROGINC_PROGRAMERROR_H

// Program-level error and warning frames, and the one way a fatal frame ends
// the process.

namespace prgutil {

// Name of the running program ("Tesvar" or "Kolmir"), used by the library's
// readers and models in their frames; each program's main sets it first.
extern const char* PrgName;

// Ends the process after a fatal frame: flushes both console streams and
// exits with status 1. A harness (fuzzing, tests) may replace the ending with
// one that throws; the default never returns. When no program error frame
// was written since the last fatal end (a library class ended with its own
// frame), the program's frame with cause is written first; without a cause
// it points to the frame above.
using FatalHandler = void (*)();
void SetFatalHandler(FatalHandler handler);
[[noreturn]] void FatalExit(const char* cause = nullptr);
// Notes that the program's error frame has been written.
void MarkErrorFrame();

}  // namespace prgutil

// Frames on the standard error stream: an empty line, "**** prog: Error -> msg ****",
// "     Exiting prog ... " and an empty line, then exit status 1.
[[noreturn]] void ProgramError(const char* prog, const char* error);
// The error frame alone, for a caller that ends the process itself (an exit
// handler, or one that reports several failures before ending).
void ProgramErrorFrame(const char* prog, const char* error);
// The same frame on the standard output stream.
[[noreturn]] void ProgramErrorCout(const char* prog, const char* error);
// "#### prog: Warning -> msg ####", "     Continuing prog ... "; returns.
void ProgramWarning(const char* prog, const char* warn);
// The warning frame printed into the report (standard output).
void ProgramWarningCout(const char* prog, const char* warn);

#endif
