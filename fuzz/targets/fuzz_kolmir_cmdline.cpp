// Command line of Kolmir: every line of the input is one argument after the
// program name. Arguments that redirect the console streams into files (-wo,
// -we) are left out, so that a fuzz run never creates files of random names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzHarness.h"
#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/RINEX.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "Kolmir_CheckArguments.h"
#include "Kolmir_GetFiles.h"
#include "MurdelC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  prgutil::PrgName = "Kolmir";
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args{"Kolmir"};
  std::size_t start = 0;
  while (start < input.size() && args.size() < 256) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    // An argument ends at its first zero byte, as it would in argv.
    const std::string arg = input.substr(start, end - start).c_str();
    const bool redirect = arg.size() >= 2 && (arg[1] == 'w' || arg[1] == 'W');
    if (!redirect) args.push_back(arg);
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  RINEXHeader rh;
  RINEXData rd(rh);
  RINEX rx(rh, rd);
  IONEXHeader ih;
  IONEXData id(ih);
  IONEX ix(ih, id);
  fuzzharness::Run([&] {
    MurdelC gc(rh, rd, rx, ih, id, ix);
    ParseArguments(gc, static_cast<int>(args.size()), argv.data());
    // The check settles and refuses what the parser let through.
    if (gc.GetRunProg()) CheckArguments(gc);
  });
  return 0;
}
