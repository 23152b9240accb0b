// A-priori receiver clocks of a real day against an independent code
// solution: per epoch, the median clock value of the same codes at the known
// position with the broadcast orbits and clocks instead of the precise ones.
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

#include "GNSS/GNSSpEph.h"
#include "GNSS/GPSbEph.h"
#include "GNSS/RINEX.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SatelliteRange.h"
#include "Kolmir_ProcClock.h"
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
// and clocks, at the known position; false without a value.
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

TEST(ProcClock, BjfsAgreesWithIndependentCodeSolution) {
  const std::string obs = Shared("bjfs0010.20o"), sp3 = Shared("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"),
                    brdc = Shared("brdc0010.20n");
  for (const std::string& f : {obs, sp3, brdc})
    if (!std::ifstream(f).good()) GTEST_SKIP() << "shared data absent: " << f;
  kolmirtest::State st;
  st.rnx.SetFile(obs.c_str());
  st.rnx.ReadFile();
  GNSSpEph peph;
  peph.SetFile(sp3.c_str());
  peph.ReadFile();
  GPSbEph nav;
  nav.SetFile(brdc.c_str());
  nav.ReadFile();

  // IGS14 SINEX marker position, raised by the antenna height to the ARP.
  const xyz marker(-2148744.58526L, 4426641.15982L, 4044655.79704L);
  const long double r = std::sqrt(marker.GetX() * marker.GetX() + marker.GetY() * marker.GetY() +
                                  marker.GetZ() * marker.GetZ());
  const long double hAnt = 0.0465L;  // m
  const xyz arp(marker.GetX() * (1 + hAnt / r), marker.GetY() * (1 + hAnt / r), marker.GetZ() * (1 + hAnt / r));

  MurdelC& gc = st.gc;
  const RINEXData& d = st.rnxd;
  const int32_t nobs = static_cast<int32_t>(d.nsatall);
  gc.OKSAT.Resize(nobs, 1, false);
  gc.ELV.Resize(nobs, 1, 0.0L);
  gc.SAT_POS.Resize(nobs, 1, xyzt());
  gc.RecPosFC = arp;
  gc.isGPS = true;
  OrbitSources precise;
  precise.peph = &peph;
  for (int32_t k = 0, i = 0; i < d.nepochall; ++i)
    for (int32_t j = 0; j < d.nsat(i); ++j, ++k) {
      long double dist = 0.0L;
      xyzt ps;
      gc.OKSAT(k) = SatelliteRange(precise, d.sat(k), d.epoch(i), arp, dist, ps);
      gc.SAT_POS(k) = ps;
      gc.ELV(k) = Elevation(arp, ps);
    }
  clocktest::Capture([&] { ProcClock(gc); });
  ASSERT_EQ(gc.dtAll.NRow(), d.nepochall);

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
  // Measured: mean -1.2 m, deviation 5.0 m, largest 16.5 m.
  EXPECT_LT(std::fabs(mean), 3.0);
  EXPECT_LT(rms, 6.0);
  EXPECT_LT(maxAbs, 20.0);
}

}  // namespace
