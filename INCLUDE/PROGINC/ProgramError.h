#ifndef PROGINC_PROGRAMERROR_H
#define PROGINC_PROGRAMERROR_H

// Program-level error and warning frames, and the one way a fatal frame ends
// the process.

#include <sstream>
#include <string>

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

// Shows a frame (whole lines of text) in the report on the standard output
// stream and on the standard error stream, so that the terminal shows every
// frame of the report even when the report goes to a file. When both streams
// reach the same file (the terminal, without redirection) it is written once.
void ShowFrame(const std::string& text);
// An empty text stream that writes numbers as the report does (its notation,
// precision and fill), for building a frame that ShowFrame shows.
std::ostringstream FrameText();

}  // namespace prgutil

// Error frames, shown by ShowFrame (report and standard error stream): an
// empty line, "**** prog: Error -> msg ****", "     Exiting prog ... " and an
// empty line, then exit status 1.
[[noreturn]] void ProgramError(const char* prog, const char* error);
// The error frame for a file that cannot be used: the path is named in
// brackets before the closing "!" of error ("... CAN NOT BE OPENED [path]!"),
// after the line " (LINE n)" when lineNo is positive.
[[noreturn]] void ProgramErrorFile(const char* prog, const char* error, const std::string& path, int lineNo = 0);
// msg naming path in brackets: right after "CAN NOT BE OPENED" when msg
// says so, else before its closing "!" ("... CAN NOT BE OPENED [path]!").
std::string FileNamedText(const char* msg, const std::string& path);
// ProgramErrorFile, or the frame of error alone when the path is not known
// (data built or read from a stream without a file).
[[noreturn]] void ProgramErrorSource(const char* prog, const char* error, const std::string& path, int lineNo = 0);
// The text of the error frame, not shown.
std::string ProgramErrorText(const char* prog, const char* error);
// The error frame alone, for a caller that ends the process itself (an exit
// handler, or one that reports several failures before ending).
void ProgramErrorFrame(const char* prog, const char* error);
// "#### prog: Warning -> msg ####", "     Continuing prog ... " and an empty
// line; returns. On the standard error stream only, outside the report.
void ProgramWarning(const char* prog, const char* warn);
// The warning frame in the report, shown by ShowFrame.
void ProgramWarningCout(const char* prog, const char* warn);
// A warning of a step that runs before the report begins (the argument
// check): on the standard error stream now, and kept for the report, which
// shows it with ProgramWarningsKept in the section it belongs to.
void ProgramWarningKept(const char* prog, const char* warn);
// The kept warnings, in the report on the standard output stream (not again
// on the standard error stream, nor at all when both streams reach one file,
// where they are already); forgets them.
void ProgramWarningsKept();

#endif
