// Klobuchar coefficients from a navigation file header, then the delay at a
// few places.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzHarness.h"
#include "GNSS/IonKlobuchar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "brdc0010.20n");
  fuzzharness::Run([&] {
    std::ifstream in(path);
    IonKlobuchar k;
    in >> k;
    for (double elev : {-5.0, 0.0, 10.0, 90.0})
      for (double sod : {0.0, 50400.0, 86399.0, 1e9}) k.CalcIonDelay(46.0, 14.5, elev, 120.0, sod);
  });
  return 0;
}
