#ifndef TESVAR_CONSOLEREDIRECTION_H
#define TESVAR_CONSOLEREDIRECTION_H

// The console streams written into the files of -wo and -we, and the check
// at the end of the run that those files hold everything written to them.

#include "TesvarC.h"

// Opens the redirection files the state object names and hands them the
// buffers of the console streams. Both files are opened before either stream
// is handed over, so that a file that cannot be opened is still reported on
// the console rather than the report being lost behind a successful end.
void RedirectConsole(const TesvarC& gc);

// Gives the console streams their buffers back and closes the redirection
// files. A file that did not take everything written to it (a full disk,
// /dev/full) is named in an error frame on the console's error stream, and
// the result is false. Runs at process exit as well, so that a fatal end
// reports a lost file too; only the first call does anything.
bool EndConsoleRedirection();

#endif
