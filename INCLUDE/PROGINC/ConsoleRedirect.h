#ifndef PROGINC_CONSOLEREDIRECT_H
#define PROGINC_CONSOLEREDIRECT_H

// The console streams written into files (options -wo and -we): the rules
// for the two names, the hand-over of the buffers, and the check at the end
// of the run that the files took everything written to them.

#include <fstream>
#include <string>

// A name that is set but empty is dropped with a warning (the stream stays
// on the terminal); two equal names give the error file ".CERR" appended.
// The warnings are written before any stream is redirected.
void SettleRedirectNames(const char* prog, bool& isCoutFile, std::string& CoutFile, bool& isCerrFile,
                         std::string& CerrFile);

// Opens the files that are set (truncating them) and hands their buffers to
// the console streams. Both files are opened before either stream is handed
// over, so a file that cannot be opened is reported on the terminal (error
// frame, exit status 1). The check of EndConsoleRedirect also runs at
// process exit, so that a fatal end still reports a file that was lost.
void RedirectConsole(const char* prog, bool isCoutFile, const std::string& CoutFile, bool isCerrFile,
                     const std::string& CerrFile, std::ofstream& coutStream, std::ofstream& cerrStream);

// False when a redirection file has already lost a write (both streams are
// flushed first): the run cannot end successfully. True without redirection.
bool ConsoleRedirectIntact();

// Gives the console streams their buffers back and closes the redirection
// files. A file that did not take everything written to it (a full disk)
// is named in an error frame on the terminal, and in the report file when
// that took everything; the result is false. Only the first call does
// anything; true without redirection.
bool EndConsoleRedirect();

#endif
