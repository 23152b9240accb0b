#include "ConsoleRedirection.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace {

struct Redirect {
  std::ofstream& file;
  std::ostream& console;
  const char* stream;                    // "COUT" or "CERR", for the frames
  std::string name;                      // of the file
  std::streambuf* consoleBuf = nullptr;  // the console's own buffer while the file has its place
};

Redirect gOut{coutRedirect, std::cout, "COUT", "", nullptr};
Redirect gErr{cerrRedirect, std::cerr, "CERR", "", nullptr};

void Open(Redirect& r, const std::string& name) {
  r.file.open(name, std::ios::out | std::ios::trunc);
  if (!r.file.is_open())
    ProgramError(prgutil::PrgName, (std::string(r.stream) + " REDIRECTION FILE CAN NOT BE OPENED!").c_str());
  r.name = name;
}

void Attach(Redirect& r) {
  r.console.flush();
  r.consoleBuf = r.console.rdbuf(r.file.rdbuf());
}

// True when everything written through the console stream reached the file.
// A failed write marks the console stream, which wrote into the file's
// buffer; the final flush and close mark the file stream.
bool Detach(Redirect& r) {
  if (r.consoleBuf == nullptr) return true;
  r.console.flush();
  const bool written = !r.console.fail();
  r.console.rdbuf(r.consoleBuf);
  r.consoleBuf = nullptr;
  r.file.close();
  return written && !r.file.fail();
}

void ReportLost(const Redirect& r) {
  ProgramErrorFrame(prgutil::PrgName, (std::string(r.stream) + " REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [" +
                                       r.name + "]!")
                                          .c_str());
}

// The final flush of the console streams at exit must never write through a
// redirect stream that is already destroyed.
void EndAtExit() {
  EndConsoleRedirection();
  std::cerr.flush();
}

}  // namespace

void RedirectConsole(const TesvarC& gc) {
  if (gc.isCerrFile) Open(gErr, gc.CerrFile);
  if (gc.isCoutFile) Open(gOut, gc.CoutFile);
  if (!gc.isCerrFile && !gc.isCoutFile) return;
  static const bool registered = (std::atexit(EndAtExit), true);
  (void)registered;
  if (gc.isCerrFile) Attach(gErr);
  if (gc.isCoutFile) Attach(gOut);
}

bool EndConsoleRedirection() {
  // The error stream first: the frames below belong on the console.
  const bool errWritten = Detach(gErr);
  const bool outWritten = Detach(gOut);
  if (!outWritten) ReportLost(gOut);
  if (!errWritten) ReportLost(gErr);
  return outWritten && errWritten;
}
