#include "PROGINC/ResultFileWarning.h"

#include "PROGINC/ProgramError.h"

void WarnResultFileNotOpened(const char* what, const std::string& name, const char* contents) {
  const std::string msg =
      std::string(what) + " CAN NOT BE OPENED [" + name + "] - NO " + contents + " WRITTEN!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
}

void WarnResultFileIncomplete(const char* what, const std::string& name) {
  const std::string msg = std::string(what) + " COULD NOT BE WRITTEN COMPLETELY [" + name + "]!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
}
