// VMF1 point-series file: reading, point selection and the zenith delays
// before, inside and after the series.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/TroposphereModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "vmf1_points.txt");
  fuzzharness::Run([&] {
    gTM_VMF1 vmf1;
    vmf1.SetFile(path.c_str());
    vmf1.ReadFile();
    // The series is taken by const reference and interpolated directly, besides the lookups
    // through the model below.
    const gVMF1File& series = vmf1.GetSeries();
    // At most four points, each at a quarter into MJD 55055 and at MJD 1e9, far beyond any series.
    for (int32_t i = 0; i < series.GetNPoints() && i < 4; ++i) {
      series.Interpolate(i, 55055.25L);
      series.Interpolate(i, 1e9L);
    }
    // Each point name is selected in turn, the last an empty name, then asked at three times of
    // MJD 55055 and once on MJD 60000.
    for (const char* point : {"WTZR", "ZIMM", ""}) {
      vmf1.SetPoint(point);
      gTropDelay td;
      for (long double sec : {0.0L, 10000.0L, 86399.0L}) vmf1.GetZenithDelay(td, mjd(55055, sec));
      vmf1.GetZenithDelay(td, mjd(60000, 0.0L));
    }
  });
  return 0;
}
