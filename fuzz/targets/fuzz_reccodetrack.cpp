// Receiver code-tracking list: class and name lookups of a few receiver
// types (the list is read at every lookup).

#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"
#include "GNSS/RecCodeTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "reclist.txt");
  for (const char* receiver : {"LEICA SR530", "ASHTECH Z-XII3T", "TRIMBLE NETR9", ""}) {
    fuzzharness::Run([&] {
      RecCodeTrack rc;
      rc.SetFile(path.c_str());
      rc.GetRecCodeTrack(receiver);
      rc.CheckRecName(receiver);
      rc.GetRecType(receiver);
    });
  }
  return 0;
}
