// Receiver clock file: reading and epoch lookups.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/ClkErr.h"

// Reads the input as a receiver clock file, then finds its first, middle and last epochs again by
// their own times (0.5 s tolerance, from index n-1), skipping negative indices of an empty file,
// and seeks one fixed epoch from index 7.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "clkerr.txt");
  fuzzharness::Run([&] {
    ClkErr c;
    c.SetFile(path.c_str());
    c.ReadFile();
    const int32_t n = c.GetNEpoch();
    for (int32_t i : {0, n / 2, n - 1}) {
      if (i < 0) continue;
      const mjd t = c.GetMJD(i);
      const int32_t k = c.FindEpoch(t, 0.5L, n - 1);
      if (k >= 0) c.GetClkErr(k);
    }
    c.FindEpoch(mjd(55272, 10.0L), 1.0L, 7);
  });
  return 0;
}
