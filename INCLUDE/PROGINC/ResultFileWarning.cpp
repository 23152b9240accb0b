/*
 * Warns on the standard error stream about a result file that could not be opened or fully
 * written. Each file is recorded as "WHAT [name]" in one process-wide list, which EndRun reads
 * through LostResultFiles.
 */
#include "PROGINC/ResultFileWarning.h"

#include <algorithm>

#include "PROGINC/ProgramError.h"

namespace {

std::vector<std::string>& Lost() {
  static std::vector<std::string> files;
  return files;
}

void Record(const char* what, const std::string& name) {
  const std::string file = std::string(what) + " [" + name + "]";
  std::vector<std::string>& lost = Lost();
  // Both warnings use the same key, so a file warned about twice is listed once.
  if (std::find(lost.begin(), lost.end(), file) == lost.end()) lost.push_back(file);
}

}  // namespace

void WarnResultFileNotOpened(const char* what, const std::string& name, const char* contents) {
  const std::string msg =
      std::string(what) + " CAN NOT BE OPENED [" + name + "] - NO " + contents + " WRITTEN!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
  Record(what, name);
}

void WarnResultFileIncomplete(const char* what, const std::string& name) {
  const std::string msg = std::string(what) + " COULD NOT BE WRITTEN COMPLETELY [" + name + "]!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
  Record(what, name);
}

const std::vector<std::string>& LostResultFiles() { return Lost(); }
