// ANTEX file: reading, then the selection of every record (receiver antennas
// by name and serial number, satellites by number) and its offsets and
// variations at a few angles.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/antexNew.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "igs08.atx");
  fuzzharness::Run([&] {
    antex atx;
    atx.SetFile(path);
    atx.ReadFile();
    for (int32_t i = 0; i < atx.GetNAntenna() && i < 16; ++i) {
      const AntennaPCV rec = atx.GetRecord(i);
      if (rec.SatID > 0) {
        atx.SetSatellite(rec.SatID, rec.ValidFrom);
      } else {
        atx.SetAntenna(rec.AntennaName.c_str());
        atx.SetAntenna(rec.AntennaName.c_str(), rec.AntennaSerial.c_str(), rec.ValidFrom);
      }
      atx.IsBlockIIR();
      for (int16_t f = 0; f < 6; ++f) {
        neu off;
        atx.GetAntennaOffset(off, f);
      }
      double g1 = 0, g2 = 0, r1 = 0, r2 = 0, e1 = 0, e7 = 0;
      for (double zen : {-5.0, 0.0, 7.3, 14.0, 45.5, 90.0, 95.0})
        for (double azm : {0.0, 133.3, 359.9, 360.0})
          atx.GetAntennaPCV(zen, azm, g1, g2, r1, r2, e1, e7);
    }
  });
  return 0;
}
