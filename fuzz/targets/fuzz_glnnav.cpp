// GLONASS navigation file (RINEX 2): reading, then an orbit and a light-time
// solution from the first record of every slot. The record choice of the
// index is checked against the full scan (a mismatch traps).

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/SatRecordIndex.h"
#include "GNSS/GLNbEph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "brdc0010.20g");
  fuzzharness::Run([&] {
    GLNbEph nav;
    nav.SetFile(path.c_str());
    nav.ReadFile();
    const matrix<int16_t>& sats = nav.GetSatList();
    // The record index must choose the row the full scan chooses.
    const int32_t n = nav.GetNSat();
    SatRecordIndex index;
    index.Build(nav.rdata.sat, nav.rdata.mjdo, n);
    for (int32_t k = 0; k < sats.Length() && k < 8; ++k) {
      for (int32_t i = 0; i < n && i < 16; ++i) {
        for (long double dt : {-7200.0L, -1.0L, 0.0L, 1.0L, 3600.0L}) {
          mjd t = nav.GetMJD(i);
          t += dt;
          const int32_t scan = ChooseRecordByScan(nav.rdata.sat, nav.rdata.mjdo, n, sats(k), t);
          if (index.Covers(n) && index.Find(sats(k), t, nav.rdata.mjdo) != scan) __builtin_trap();
        }
      }
    }
    const xyz receiver(4194423.0L, 1162702.0L, 4647245.0L);
    for (int32_t k = 0; k < sats.Length() && k < 4; ++k) {
      for (int32_t i = 0; i < nav.GetNSat(); ++i) {
        if (nav.rdata.sat(i) != sats(k)) continue;
        mjd t = nav.GetMJD(i);
        t += 300.0L;
        xyzt pos, vel;
        nav.CalcSatPosition(sats(k), t, t, pos, vel, 1);
        xyzt psat, vsat;
        nav.CalcSatPosition(sats(k), t, t, receiver, psat, vsat, 1);
        break;
      }
    }
  });
  return 0;
}
