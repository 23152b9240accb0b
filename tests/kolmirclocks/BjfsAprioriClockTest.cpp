// A-priori receiver clocks of a real day against an independent code
// solution: per epoch, the median clock value of the same codes at the same
// a-priori position with the broadcast orbits and clocks instead of the
// precise ones.
// The codes carry the ionosphere (P2 1.65 times the C1 and P1 delay) and the
// troposphere uncorrected, so one epoch's values spread over tens of metres;
// the 1 m scale of the re-weighting settles on a cluster of them, which
// scatters the a-priori clock by metres around the median. (With the
// position free as well, that atmosphere moves the height and with it the
// clock: no check of a value that holds the position.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "GNSS/GPSbEph.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SatelliteRange.h"
#include "Kolmir_ApplyCorrections.h"
#include "Kolmir_CheckArguments.h"
#include "Kolmir_GetInitPos.h"
#include "Kolmir_ProcClock.h"
#include "Kolmir_ReadFiles.h"
#include "Kolmir_SetFiles.h"
#include "funkcije/KotnePretvorbe.h"
#include "kolmir/KolmirState.h"
#include "kolmirclocks/RecordFixture.h"

namespace {

std::string Shared(const std::string& rel) { return std::string(SHARED_DATA_DIR) + "/bjfs-2020001/" + rel; }

// rad, elevation over the geocentric horizon: close enough for a mask.
long double Elevation(const xyz& rec, const xyzt& sat) {
  const long double dx = sat.GetX() - rec.GetX(), dy = sat.GetY() - rec.GetY(), dz = sat.GetZ() - rec.GetZ();
  const long double r = std::sqrt(rec.GetX() * rec.GetX() + rec.GetY() * rec.GetY() + rec.GetZ() * rec.GetZ());
  const long double rho = std::sqrt(dx * dx + dy * dy + dz * dz);
  return std::asin((dx * rec.GetX() + dy * rec.GetY() + dz * rec.GetZ()) / (r * rho));
}

// m, receiver clock of epoch i as the median of the values of every present
// C1, P1, P2 of the GPS satellites above the mask, with the broadcast orbits
// and clocks, at the position rec; false without a value.
bool CodeSolution(const RINEXData& d, const RINEXHeader& h, GPSbEph& nav, int32_t i, int32_t io, const xyz& rec,
                  long double mask, long double& clock) {
  OrbitSources src;
  src.gpsnav = &nav;
  std::vector<long double> v;  // m
  for (int32_t k = io; k < io + d.nsat(i); ++k) {
    const int32_t s = d.sat(k);
    long double dist = 0.0L;
    xyzt ps;
    if (!satsys::IsGPS(s) || !SatelliteRange(src, s, d.epoch(i), rec, dist, ps) || !(Elevation(rec, ps) > mask))
      continue;
    for (const auto& [t, listed] : {std::pair{&d.C1, h.iC1}, {&d.P1, h.iP1}, {&d.P2, h.iP2}}) {
      if (!listed || !rectabns::Present(*t, k)) continue;
      v.push_back(rectabns::Obs(*t, k) - dist + ps.GetT() * GPSc::c);
    }
  }
  if (v.empty()) return false;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  clock = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0L;
  return true;
}

// The program's own path up to the clocks: inputs with the precise orbits
// and the 30 s clock file, station, per-record models, then the a-priori
// clocks.
TEST(ProcClock, BjfsAgreesWithIndependentCodeSolution) {
  const std::string obs = Shared("bjfs0010.20o"), sp3 = Shared("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"),
                    clk = Shared("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"), brdc = Shared("brdc0010.20n");
  for (const std::string& f : {obs, sp3, clk, brdc})
    if (!std::ifstream(f).good()) GTEST_SKIP() << "shared data absent: " << f;
  kolmirtest::State st;
  st.Parse({"-r" + obs, "-ep" + sp3, "-ec" + clk, "-csG", "-lPc3,L3"});
  MurdelC& gc = st.gc;
  clocktest::Capture([&] {
    CheckArguments(gc);
    SetFiles(gc);
    ReadFiles(gc);
    GetReceiverProperties(gc);
    ApplyCorrections(gc);
    ProcClock(gc);
  });
  const RINEXData& d = st.rnxd;
  ASSERT_EQ(gc.dtAll.NRow(), d.nepochall);
  GPSbEph nav;
  nav.SetFile(brdc.c_str());
  nav.ReadFile();
  const xyz arp = gc.RecPosFC;

  const long double mask = ElevationMask(gc.MinElevation);
  std::vector<double> diff;  // m, a-priori minus independent clock
  for (int32_t io = 0, i = 0; i < d.nepochall; io += d.nsat(i), ++i) {
    long double clk = 0.0L;
    if (gc.dtAll(i) == 0.0L || !CodeSolution(d, st.rnxh, nav, i, io, arp, mask, clk)) continue;
    diff.push_back(static_cast<double>(gc.dtAll(i) - clk));
  }
  ASSERT_GT(diff.size(), 2700u);
  double sum = 0, maxAbs = 0;
  for (double x : diff) {
    sum += x;
    maxAbs = std::max(maxAbs, std::fabs(x));
  }
  const double mean = sum / static_cast<double>(diff.size());
  double ss = 0;
  for (double x : diff) ss += (x - mean) * (x - mean);
  const double rms = std::sqrt(ss / static_cast<double>(diff.size()));
  std::cout << "a-priori minus independent clock over " << diff.size() << " epochs: mean " << mean
            << " m, deviation " << rms << " m, largest " << maxAbs << " m" << std::endl;
  // Measured: mean 0.0 m, deviation 4.9 m, largest 14.9 m. The medians of
  // the values from the precise and from the broadcast products alone differ
  // by 4.3 m rms (the 30 s clocks are phase clocks, with satellite biases of
  // their own), so the bounds say "metres", not "decimetres".
  EXPECT_LT(std::fabs(mean), 3.0);
  EXPECT_LT(rms, 6.0);
  EXPECT_LT(maxAbs, 20.0);
}

}  // namespace
