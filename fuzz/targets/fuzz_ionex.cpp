// IONEX file: reading, then the delay at a few places and epochs of the maps
// with each interpolation type.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "codg2350.15i");
  // Header, maps and reader live outside Run, so the maps stay readable after the reading run ends
  // and the later runs can use them.
  IONEXHeader head;
  IONEXData maps(head);
  IONEX ionex(head, maps);
  bool read = false;
  fuzzharness::Run([&] {
    ionex.SetFile(path);
    ionex.ReadFile();
    read = true;
    ionex.GetDCB(static_cast<int16_t>(1));
    ionex.GetDCB(static_cast<uint16_t>(105));
  });
  // read stays false when the reading run did not finish; with no map at all EPH(m) would have no
  // row to give, so nothing more is asked.
  if (!read || maps.neph < 1) return 0;
  const long double places[3][3] = {{46.0L, 14.5L, 35.0L}, {-10.0L, 200.0L, 80.0L}, {87.5L, -180.0L, 5.0L}};
  // With a single map all three indices are 0, and that map is probed three times.
  for (int32_t m : {0, maps.neph / 2, maps.neph - 1}) {
    for (const auto& p : places) {
      for (int32_t type = 0; type < 3; ++type) {
        // Each call pair runs on its own, so a failure for one place or type does not hide the
        // others.
        fuzzharness::Run([&] {
          mjd t = maps.EPH(m);
          t += 600.0L;
          // A copy for each call, so whatever the call does with its argument, the loop still
          // walks types 0, 1 and 2.
          int32_t ty = type;
          ionex.CalcIonDelay(t, p[0], p[1], p[2], 0, ty, 0);
          ionex.CalcIonDelay(t, p[0], p[1], p[2], 1, ty, 1);
        });
      }
    }
  }
  return 0;
}
