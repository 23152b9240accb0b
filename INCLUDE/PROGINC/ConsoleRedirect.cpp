#include "PROGINC/ConsoleRedirect.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace {

struct Redirection {
  const char* prog = nullptr;
  std::streambuf* console[2] = {nullptr, nullptr};  // cout, cerr before the hand-over
  std::ofstream* file[2] = {nullptr, nullptr};
  std::string name[2];                              // of the files, for the frames
  const char* stream[2] = {"COUT", "CERR"};
  bool active = false;
};

Redirection& State() {
  static Redirection r;
  return r;
}

void EndAtExit() { EndConsoleRedirect(); }

// The error frame of a redirection file that did not take everything
// written to it (k: 0 the report, 1 the log).
std::string LostFrame(int k) {
  const Redirection& r = State();
  const std::string what =
      std::string(r.stream[k]) + " REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [" + r.name[k] + "]!";
  return ProgramErrorText(r.prog, what.c_str());
}

}  // namespace

void SettleRedirectNames(const char* prog, bool& isCoutFile, std::string& CoutFile, bool& isCerrFile,
                         std::string& CerrFile) {
  if (isCerrFile && CerrFile.empty()) {
    ProgramWarning(prog, "CERR REDIRECTION FILE SET WITHOUT FILENAME: CERR GOES TO TERMINAL!");
    isCerrFile = false;
  }
  if (isCoutFile && CoutFile.empty()) {
    ProgramWarning(prog, "COUT REDIRECTION FILE SET WITHOUT FILENAME: COUT GOES TO TERMINAL!");
    isCoutFile = false;
  }
  if (isCoutFile && isCerrFile && CoutFile == CerrFile) {
    ProgramWarning(prog, "COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO CERR FILENAME!");
    CerrFile += ".CERR";
  }
}

void RedirectConsole(const char* prog, bool isCoutFile, const std::string& CoutFile, bool isCerrFile,
                     const std::string& CerrFile, std::ofstream& coutStream, std::ofstream& cerrStream) {
  if (!isCoutFile && !isCerrFile) return;
  if (isCerrFile) {
    cerrStream.open(CerrFile, std::ios::out | std::ios::trunc);
    if (!cerrStream.is_open()) ProgramErrorFile(prog, "CERR REDIRECTION FILE CAN NOT BE OPENED!", CerrFile);
  }
  if (isCoutFile) {
    coutStream.open(CoutFile, std::ios::out | std::ios::trunc);
    if (!coutStream.is_open()) ProgramErrorFile(prog, "COUT REDIRECTION FILE CAN NOT BE OPENED!", CoutFile);
  }
  Redirection& r = State();
  r.prog = prog;
  r.console[0] = std::cout.rdbuf();
  r.console[1] = std::cerr.rdbuf();
  r.file[0] = isCoutFile ? &coutStream : nullptr;
  r.file[1] = isCerrFile ? &cerrStream : nullptr;
  r.name[0] = CoutFile;
  r.name[1] = CerrFile;
  r.active = true;
  std::atexit(EndAtExit);
  if (isCerrFile) std::cerr.rdbuf(cerrStream.rdbuf());
  if (isCoutFile) std::cout.rdbuf(coutStream.rdbuf());
}

bool ConsoleRedirectIntact() {
  const Redirection& r = State();
  if (!r.active) return true;
  std::cout.flush();
  std::cerr.flush();
  return !(r.file[0] != nullptr && std::cout.bad()) && !(r.file[1] != nullptr && std::cerr.bad());
}

bool EndConsoleRedirect() {
  Redirection& r = State();
  if (!r.active) return true;
  r.active = false;
  std::cout.flush();
  std::cerr.flush();
  // A write that failed during the run left its console stream bad, even
  // when the final close of the file succeeds.
  bool lost[2] = {std::cout.bad(), std::cerr.bad()};
  // A report file that took everything names the lost log itself; the
  // terminal is told below.
  const bool reportNames = r.file[0] != nullptr && !lost[0];
  if (reportNames && r.file[1] != nullptr && lost[1]) std::cout << LostFrame(1) << std::flush;
  std::cout.rdbuf(r.console[0]);
  std::cerr.rdbuf(r.console[1]);
  std::cout.clear();
  std::cerr.clear();
  bool ok = true;
  for (int k = 0; k < 2; ++k) {
    if (r.file[k] == nullptr) continue;
    r.file[k]->close();
    if (!lost[k] && !r.file[k]->fail()) continue;
    // The run's status follows from the caller (main returns 1, a fatal
    // end has already chosen 1).
    ok = false;
    prgutil::MarkErrorFrame();
    if (reportNames)
      std::cerr << LostFrame(k) << std::flush;
    else
      prgutil::ShowFrame(LostFrame(k));
  }
  return ok;
}
