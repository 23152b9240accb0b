// Station coordinate file: lookups of a station, the list of all points and
// the constraint sections.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "GNSS/gCRD.h"

// Writes the input as a station coordinate file and drives gCRD through four runs, each on a fresh
// object, so a refusal in one reader still lets the others be tried: station lookups with and
// without serial number and epoch, the point list with positions, velocities and epochs, the
// absolute and relative constraints, and the DH and DNE constraints with the fixed stations, each
// section found by its name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string path = fuzzharness::WriteInput(data, size, "stations.crd");
  const mjd t(58849, 43200.0L);
  fuzzharness::Run([&] {
    gCRD crd;
    crd.SetFile(path.c_str());
    xyz vel;
    crd.GetCRD("BJFS", "21601M001", t, vel);
    crd.GetCRD("ABCD", "", t);
    crd.GetCRD("SHORT");
  });
  fuzzharness::Run([&] {
    gCRD crd;
    crd.SetFile(path.c_str());
    matrix<std::string> PT;
    matrix<xyz> POS, VEL;
    matrix<mjd> EPH;
    crd.ReadCRDs(PT, POS, VEL, EPH);
  });
  fuzzharness::Run([&] {
    gCRD crd;
    crd.SetFile(path.c_str());
    matrix<std::string> PT;
    matrix<xyz> SIG;
    crd.ReadABSConst(PT, SIG, "ABSOLUTE CONSTRAINTS");
    crd.ReadRELConst(PT, SIG, "RELATIVE CONSTRAINTS");
  });
  fuzzharness::Run([&] {
    gCRD crd;
    crd.SetFile(path.c_str());
    matrix<std::string> PT;
    matrix<long double> SIG;
    crd.ReadDHConst(PT, SIG, "DH CONSTRAINTS");
    crd.ReadDNEConst(PT, SIG, "DNE CONSTRAINTS");
    crd.ReadFixedStat(PT, "FIXED STATIONS");
  });
  return 0;
}
