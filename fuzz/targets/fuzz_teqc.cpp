// teqc compact multipath file: reading, then every value, epoch and
// satellite of the tables read.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "teqc/CompactTEQC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "mp1.mp1");
  fuzzharness::Run([&] {
    CompactTEQC c;
    c.SetFile(path.c_str());
    c.ReadFile();
    // The flat index of each epoch's first value, walked through the counts,
    // must end at the number of values.
    long k = 0;
    for (long i = 0; i < c.NEph(); ++i) {
      c.GetEpoch(i);
      for (unsigned short j = 0; j < c.GetNSat(i); ++j, ++k) {
        c.GetSat(k);
        c.GetObs(k);
        c.GetSlip(k);
      }
    }
    if (k != c.NObs()) __builtin_trap();
    const matrix<unsigned short>& list = c.GetSatList();
    for (int32_t j = 1; j < list.NRow(); ++j)
      if (!(list(j - 1) < list(j))) __builtin_trap();
  });
  return 0;
}
