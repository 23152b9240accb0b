// RINEX 2 observation file: header and data readers, the code copies, the
// linear combinations, the system tests and the writer.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/RINEX.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "rinexobs.o");
  fuzzharness::Run([&] {
    RINEXHeader head;
    RINEXData records(head);
    RINEX rnx(head, records);
    rnx.SetFile(path.c_str());
    rnx.ReadFile();
    rnx.copyC2toP2();
    records.SetLC_PC3();
    records.SetLC_PP3();
    records.SetLC_L3();
    records.SetLC_L4();
    records.SetLC_MW(true);
    records.SetLC_CL1();
    records.SetLC_PC4();
    records.HasGPSObs();
    records.HasGLONASSObs();
    records.HasGALILEOObs();
    rnx.PrintFile();
  });
  return 0;
}
