// Receiver and satellite code-bias file of the sibling program: reading and
// bias lookups.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/myDCB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "rimbel_dcb.txt");
  fuzzharness::Run([&] {
    myDCB d;
    d.SetFile(path.c_str());
    d.ReadFile();
    for (int16_t s : {1, 7, 105, 211}) {
      long double a = 0, b = 0, c = 0, e = 0;
      d.GetDCB(s, a, b, c, e);
      d.GetDCBVAL(s, a, c);
      d.GetDCBRMS(s, b, e);
    }
  });
  return 0;
}
