#include "PROGINC/ProgramError.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

namespace prgutil {

const char* PrgName = "Tesvar";

namespace {
FatalHandler fatalHandler = nullptr;
}

void SetFatalHandler(FatalHandler handler) { fatalHandler = handler; }

void FatalExit() {
  std::cout.flush();
  std::cerr.flush();
  if (fatalHandler != nullptr) fatalHandler();
  std::exit(1);
}

}  // namespace prgutil

namespace {

void ErrorFrame(std::ostream& os, const char* prog, const char* error) {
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
