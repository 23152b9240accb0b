// BLQ ocean tide loading file: reading, then the station selection and the
// displacement of the first stations.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "GNSS/OceanTideLoading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "ocnload.blq");
  fuzzharness::Run([&] {
    OceanTideLoading otl;
    otl.SetFile(path.c_str());
    otl.ReadFile();
    for (int32_t i = 0; i < otl.GetNStation() && i < 3; ++i) {
      const std::string name = otl.GetStation(i).GetName();
      otl.SetStation(name.c_str());
      neu d;
      otl.GetDisplacement(mjd(58849, 43200.0L), d);
    }
    otl.SetStation("NO SUCH STATION");
  });
  return 0;
}
