// Satellite problem file: reading and problem lookups.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/SatCRX.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "satcrx.txt");
  fuzzharness::Run([&] {
    SatCRX s;
    s.SetFile(path.c_str());
    s.ReadFile();
    // Four satellite numbers, each asked at noon of three MJD days: twelve lookups in all.
    for (int16_t sat : {1, 5, 105, 211})
      for (uint32_t day : {53462u, 55272u, 58849u}) {
        // Reset before each lookup, so a lookup that writes nothing leaves zeros rather than the
        // previous answer.
        int16_t problem = 0, action = 0;
        s.GetSatelliteProblem(sat, mjd(day, 43200.0L), problem, action);
      }
  });
  return 0;
}
