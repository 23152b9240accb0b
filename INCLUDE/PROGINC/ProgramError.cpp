#include "PROGINC/ProgramError.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

namespace prgutil {

const char* PrgName = "Tesvar";

namespace {
FatalHandler fatalHandler = nullptr;
// The program's error frame has been written since the last fatal end.
bool frameShown = false;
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

}  // namespace prgutil

namespace {

void ErrorFrame(std::ostream& os, const char* prog, const char* error) {
  prgutil::MarkErrorFrame();
  os << std::endl;
  os << "**** " << prog << ": Error -> " << error << " ****" << std::endl;
  os << "     Exiting " << prog << " ... " << std::endl;
  os << std::endl;
}

void WarningFrame(std::ostream& os, const char* prog, const char* warn) {
  os << std::endl;
  os << "#### " << prog << ": Warning -> " << warn << " ####" << std::endl;
  os << "     Continuing " << prog << " ... " << std::endl;
  os << std::endl;
}

}  // namespace

void ProgramError(const char* prog, const char* error) {
  ProgramErrorFrame(prog, error);
  prgutil::FatalExit();
}

void ProgramErrorFrame(const char* prog, const char* error) { ErrorFrame(std::cerr, prog, error); }

void ProgramErrorCout(const char* prog, const char* error) {
  ErrorFrame(std::cout, prog, error);
  prgutil::FatalExit();
}

void ProgramWarning(const char* prog, const char* warn) { WarningFrame(std::cerr, prog, warn); }

void ProgramWarningCout(const char* prog, const char* warn) { WarningFrame(std::cout, prog, warn); }
