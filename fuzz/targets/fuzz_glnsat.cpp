// GLONASS frequency channel file: reading and channel lookups.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/GLNSat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "glnsat.txt");
  fuzzharness::Run([&] {
    GLNSat g;
    g.SetFile(path.c_str());
    g.ReadFile();
    // Twelve lookups: each of four satellite numbers at 43200 s of each of three MJD days; the
    // returned channels are dropped, since only the run itself is under test.
    for (int16_t s : {101, 103, 124, 1})
      for (uint32_t day : {55197u, 55272u, 58849u}) g.GetFreqNum(s, mjd(day, 43200.0L));
  });
  return 0;
}
