// IGS ERP file: reading, the mean pole and the pole tide at the record
// epochs and beyond them.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/PoleTide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "wum0mgxfin.erp");
  fuzzharness::Run([&] {
    PoleTide pt;
    pt.SetFile(path.c_str());
    pt.ReadFile();
    const flh station(0.8036L, 0.2531L, 300.0L);
    const int32_t n = pt.GetNEpoch();
    for (int32_t i : {0, n / 2, n - 1}) {
      if (i < 0) continue;
      mjd t = pt.GetEpoch(i);
      pt.SetCalcEpoch(t);
      pt.SetMeanPole();
      neu d;
      pt.GetPoleTide(t, station, d);
      t += 3.0L * 86400.0L;
      pt.GetPoleTide(t, station, d);
    }
  });
  return 0;
}
