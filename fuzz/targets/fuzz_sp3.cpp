// SP3 precise orbit file: reading, then the interpolated orbit of the listed
// satellites at a few epochs inside and just outside the file.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/GNSSpEph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "igs17286.sp3");
  fuzzharness::Run([&] {
    GNSSpEph sp3;
    sp3.SetFile(path.c_str());
    sp3.ReadFile();
    const xyz receiver(4194423.0L, 1162702.0L, 4647245.0L);
    const int32_t n = sp3.GetNEpoch();
    const int32_t at[3] = {0, n / 2, n - 1};
    for (int32_t k = 0; k < sp3.GetNSatList() && k < 4; ++k) {
      const int16_t s = sp3.GetSatList(k);
      if (s <= 0) continue;
      for (int32_t i : at) {
        mjd t = sp3.GetMJD(i);
        t += 450.0L;
        xyzt psat, vsat;
        sp3.CalcSatPosition(static_cast<uint16_t>(s), t, psat, vsat);
        sp3.CalcSatPosition(static_cast<uint16_t>(s), t, receiver, psat, vsat);
      }
    }
  });
  return 0;
}
