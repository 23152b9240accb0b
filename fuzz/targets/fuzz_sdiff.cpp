// Single-differences observation file: counting pass, header and records,
// the C2-to-P2 copy and the writer.

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "sdiff.sd");
  fuzzharness::Run([&] {
    PhsDiffHeader head;
    PhsDiffData records(head);
    PhsDiff sd(head, records);
    sd.SetFile(path.c_str());
    sd.ReadFile();
    sd.copyC2toP2();
    records.HasGPSObs();
    records.HasGLONASSObs();
    sd.PrintFile();
  });
  return 0;
}
