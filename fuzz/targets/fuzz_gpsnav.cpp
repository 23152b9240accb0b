// GPS/Galileo navigation file (RINEX 2): reading, then an orbit and a
// light-time solution from the first record of every satellite.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/SatRecordIndex.h"
#include "GNSS/GPSbEph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "brdc0010.20n");
  fuzzharness::Run([&] {
    GPSbEph nav;
    nav.SetFile(path.c_str());
    nav.ReadFile();
    const matrix<int16_t>& sats = nav.GetSatList();
    // The record index must choose the row the full scan chooses.
    const int32_t n = static_cast<int32_t>(nav.GetNSat());
    SatRecordIndex index;
    // The index is built once over all n records, and is compared only while Covers(n) holds, so
    // an index that declined the table is not held to the scan.
    index.Build(nav.gdata.sat, nav.gdata.mjdo, n);
    // At most 8 satellites by 16 start records by 5 offsets, so one input costs no more than 640
    // comparisons, however long the file.
    for (int32_t k = 0; k < sats.Length() && k < 8; ++k) {
      for (int32_t i = 0; i < n && i < 16; ++i) {
        // Two hours before, one second either side of the record epoch, the epoch itself and an
        // hour after, so the choice is probed at its edges.
        for (long double dt : {-7200.0L, -1.0L, 0.0L, 1.0L, 3600.0L}) {
          mjd t = nav.GetMJD(i);
          t += dt;
          const int32_t scan = ChooseRecordByScan(nav.gdata.sat, nav.gdata.mjdo, n, sats(k), t);
          if (index.Covers(n) && index.Find(sats(k), t, nav.gdata.mjdo) != scan) __builtin_trap();
          // The navigation object's own lookup has no coverage condition: it must match the scan
          // on every probe, and a mismatch traps so the fuzzer reports it as a crash.
          if (nav.FindRecord(static_cast<uint16_t>(sats(k)), t) != scan) __builtin_trap();
        }
      }
    }
    const xyz receiver(4194423.0L, 1162702.0L, 4647245.0L);
    for (int32_t k = 0; k < sats.Length() && k < 8; ++k) {
      for (uint32_t i = 0; i < nav.GetNSat(); ++i) {
        if (nav.gdata.sat(static_cast<int32_t>(i)) != sats(k)) continue;
        const mjd t = nav.GetMJD(static_cast<int32_t>(i));
        xyzt pos;
        long double tgd = 0;
        // The first overload gives the orbit at t alone; the second also takes the receiver
        // position and fills a separate result, so both paths run on the same record.
        nav.CalcSatPosition(static_cast<uint16_t>(sats(k)), t, t, pos, &tgd, 1, 0);
        xyzt psat;
        nav.CalcSatPosition(static_cast<uint16_t>(sats(k)), t, t, receiver, psat, &tgd, 1, 0);
        // Only the satellite's first record is used; the break moves on to the next satellite.
        break;
      }
    }
  });
  return 0;
}
