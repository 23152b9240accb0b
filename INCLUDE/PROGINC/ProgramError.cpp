#include "PROGINC/ProgramError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <streambuf>
#include <vector>

namespace prgutil {

const char* PrgName = "Tesvar";

namespace {
FatalHandler fatalHandler = nullptr;
// The program's error frame has been written since the last fatal end.
bool frameShown = false;

// The console buffers of the process (<iostream> makes the streams before
// this file's statics); a stream that has another buffer was redirected.
std::streambuf* const consoleOut = std::cout.rdbuf();
std::streambuf* const consoleErr = std::cerr.rdbuf();

// Both console streams end in one file: they share a buffer, or neither was
// redirected inside the program and their descriptors name the same file (a
// terminal, or 2>&1).
bool OneConsoleFile() {
  if (std::cout.rdbuf() == std::cerr.rdbuf()) return true;
  if (std::cout.rdbuf() != consoleOut || std::cerr.rdbuf() != consoleErr) return false;
  struct stat out {}, err {};
  if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
  return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}
}  // namespace

void SetFatalHandler(FatalHandler handler) { fatalHandler = handler; }

void FatalExit(const char* cause) {
  // A class or reader of the library ends with a frame of its own: the
  // program's frame follows it, so that every fatal end names the program.
  if (!frameShown)
    ProgramErrorFrame(PrgName, cause != nullptr ? cause : "PROCESSING STOPPED BY THE ERROR REPORTED ABOVE!");
  frameShown = false;
  std::cout.flush();
  std::cerr.flush();
  if (fatalHandler != nullptr) fatalHandler();
  std::exit(1);
}

void MarkErrorFrame() { frameShown = true; }

void ShowFrame(const std::string& text) {
  // The report first, flushed, so that a shared file keeps the order.
  std::cout << text << std::flush;
  if (!OneConsoleFile()) std::cerr << text << std::flush;
}

std::ostringstream FrameText() {
  std::ostringstream os;
  os.flags(std::cout.flags());
  os.precision(std::cout.precision());
  os.fill(std::cout.fill());
  os.imbue(std::cout.getloc());
  return os;
}

}  // namespace prgutil

std::string ProgramErrorText(const char* prog, const char* error) {
  return std::string("\n**** ") + prog + ": Error -> " + error + " ****\n     Exiting " + prog + " ... \n\n";
}

namespace {

// Frames of ProgramWarningKept not yet in the report.
std::vector<std::string>& KeptFrames() {
  static std::vector<std::string> frames;
  return frames;
}

std::string WarningFrame(const char* prog, const char* warn) {
  return std::string("\n#### ") + prog + ": Warning -> " + warn + " ####\n     Continuing " + prog + " ... \n\n";
}

}  // namespace

void ProgramError(const char* prog, const char* error) {
  ProgramErrorFrame(prog, error);
  prgutil::FatalExit();
}

std::string FileNamedText(const char* msg, const std::string& path) {
  std::string text(msg);
  static const std::string opened = "CAN NOT BE OPENED";
  const std::size_t at = text.find(opened);
  if (at != std::string::npos) return text.insert(at + opened.size(), " [" + path + "]");
  if (!text.empty() && text.back() == '!') text.pop_back();
  return text + " [" + path + "]!";
}

void ProgramErrorFile(const char* prog, const char* error, const std::string& path, int lineNo) {
  std::string text(error);
  if (lineNo > 0) {
    if (!text.empty() && text.back() == '!') text.pop_back();
    text += " (LINE " + std::to_string(lineNo) + ")!";
  }
  ProgramError(prog, FileNamedText(text.c_str(), path).c_str());
}

void ProgramErrorSource(const char* prog, const char* error, const std::string& path, int lineNo) {
  if (path.empty()) ProgramError(prog, error);
  ProgramErrorFile(prog, error, path, lineNo);
}

void ProgramErrorFrame(const char* prog, const char* error) {
  prgutil::MarkErrorFrame();
  prgutil::ShowFrame(ProgramErrorText(prog, error));
}

void ProgramWarning(const char* prog, const char* warn) {
  std::cerr << WarningFrame(prog, warn) << std::flush;
}

void ProgramWarningCout(const char* prog, const char* warn) { prgutil::ShowFrame(WarningFrame(prog, warn)); }

void ProgramWarningKept(const char* prog, const char* warn) {
  const std::string frame = WarningFrame(prog, warn);
  std::cerr << frame << std::flush;
  KeptFrames().push_back(frame);
}

void ProgramWarningsKept() {
  std::vector<std::string>& frames = KeptFrames();
  if (!prgutil::OneConsoleFile())
    for (const std::string& f : frames) std::cout << f;
  std::cout << std::flush;
  frames.clear();
}
