// Command line of Kolmir: every line of the input is one argument after the
// program name. Arguments that redirect the console streams into files (-wo,
// -we) are left out, so that a fuzz run never creates files of random names.

#include <cstddef>
#include <cstdint>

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
  fuzzharness::CommandLine cl("Kolmir", data, size);

  RINEXHeader rh;
  RINEXData rd(rh);
  RINEX rx(rh, rd);
  IONEXHeader ih;
  IONEXData id(ih);
  IONEX ix(ih, id);
  fuzzharness::Run([&] {
    MurdelC gc(rh, rd, rx, ih, id, ix);
    ParseArguments(gc, cl.argc(), cl.argv.data());
    // The check settles and refuses what the parser let through.
    if (gc.GetRunProg()) CheckArguments(gc);
  });
  return 0;
}
