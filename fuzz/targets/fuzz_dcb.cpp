// Monthly code-bias file (P1-P2, P1-C1, P2-C2): reading and bias lookups.
// The validity month comes from the file name, so the first input byte
// chooses one of a few names.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/DCB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  static const char* const names[4] = {"P1C11401.DCB", "P1P21006_ALL.DCB", "P2C2.DCB", "P1C1_ALL.DCB"};
  const std::string path = fuzzharness::WriteInput(data, size, names[size > 0 ? data[0] % 4 : 0]);
  fuzzharness::Run([&] {
    DCB d;
    d.SetFile(path.c_str());
    d.ReadFile();
    for (int16_t s : {1, 2, 32, 107}) {
      long double val = 0, rms = 0;
      d.GetDCB(s, val, rms);
      d.GetDCBVAL(s);
      d.GetDCBRMS(s);
    }
  });
  return 0;
}
