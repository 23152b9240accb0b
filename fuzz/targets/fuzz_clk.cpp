// RINEX clock file: reading, then the interpolated clock of every listed
// satellite number at a few epochs.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/GNSSpClk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "igs17286.clk");
  fuzzharness::Run([&] {
    GNSSpClk clk;
    clk.SetFile(path.c_str());
    clk.ReadFile();
    // Epochs of the shared data sets and of the fixtures.
    const mjd epochs[3] = {mjd(56343, 3600.0L), mjd(55378, 43215.0L), mjd(58849, 100.0L)};
    for (const mjd& t : epochs) {
      clk.SetEpochIndex(t);
      clk.SetEpochIndex(t, clk.GetEpochIx() + 3);
      for (int16_t s : {1, 2, 5, 13, 101, 203, 699}) {
        long double dt = 0;
        clk.GetSatelliteClock(s, t, dt);
      }
    }
  });
  return 0;
}
