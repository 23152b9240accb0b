// Command line of Tesvar: every line of the input is one argument after the
// program name. Arguments that redirect the console streams into files (-wo,
// -we) are left out, so that a fuzz run never creates files of random names.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "ParseArgumetns.h"
#include "TesvarC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  fuzzharness::CommandLine cl("Tesvar", data, size);

  PhsDiffHeader sdh;
  PhsDiffData sdd(sdh);
  PhsDiff sd(sdh, sdd);
  IONEXHeader ih;
  IONEXData id(ih);
  IONEX ix(ih, id);
  fuzzharness::Run([&] {
    TesvarC gc(sdh, sdd, sd, ih, id, ix);
    ParseArgumetns(gc, cl.argc(), cl.argv.data());
  });
  return 0;
}
