// DiZeda zenith ionosphere series: reading, then the value at every record
// epoch, between records and outside the series.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/diZeda.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "dizeda.txt");
  fuzzharness::Run([&] {
    diZeda dz;
    dz.SetFile(path.c_str());
    dz.ReadFile();
    const mjd t0(55000, 0.0L);
    for (long double dt : {-1e6L, 0.0L, 1800.0L, 43200.0L, 86399.0L, 1e7L}) {
      mjd t = t0;
      t += dt;
      dz.SetIonoIndex(t);
      long double d = 0;
      dz.GetIonoDelay(t, d);
      dz.SetIonoIndex(t, dz.GetIonoIndex() + 1);
      dz.GetIonoDelay(t, d);
    }
  });
  return 0;
}
