// GPT2 grid file: reading, then the zenith delays at stations inside, on the
// edges and outside the grid.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/TroposphereModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "gpt2_5.grd");
  fuzzharness::Run([&] {
    gTM_GPT2 gpt2;
    gpt2.SetFile(path.c_str());
    gpt2.ReadFile();
    const long double deg = 3.14159265358979323846L / 180.0L;
    const long double places[4][2] = {{50.0L, 5.0L}, {52.5L, 2.5L}, {-89.0L, 359.9L}, {89.9L, -180.0L}};
    for (const auto& p : places) {
      const flh pos(p[0] * deg, p[1] * deg, 250.0L);
      gpt2.SetAtmParams(pos);
      gTropDelay td;
      gpt2.GetZenithDelay(td, pos, mjd(55055, 3600.0L));
    }
  });
  return 0;
}
