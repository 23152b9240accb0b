// Millisecond-jump repair on real single differences with phase resets of
// single satellites: epochs cut from a 130 km day (steered receiver clocks,
// no clock jumps) around a 20 ms reset of G31 in both phases (15000 s) and a
// 5 ms reset of G7 (48210 s). A reset of one satellite is a cycle slip for
// the arc screening, never a clock jump applied to every satellite.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arcs_fixture.h"

using namespace arctest;

namespace {

// m, one millisecond of light travel
constexpr long double kMs = 299792.458L;

// Epochs of a C1 P2 L1 L2 single-differences file, seconds of day kept.
std::vector<Ep> ReadEpochs(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line) && line.find("END OF HEADER") == std::string::npos) {
  }
  std::vector<Ep> eps;
  while (std::getline(in, line)) {
    std::istringstream ep(line);
    int n = 0;
    long mjdDay = 0;
    long double sec = 0;
    if (!(ep >> n >> mjdDay >> sec)) break;
    Ep e{sec, {}};
    for (int j = 0; j < n && std::getline(in, line); ++j) {
      std::istringstream r(line);
      int16_t s = 0;
      long double c1 = 0, p2 = 0, l1 = 0, l2 = 0;
      r >> s >> c1 >> p2 >> l1 >> l2;
      e.recs.push_back({s, {c1, p2, l1, l2}});
    }
    eps.push_back(e);
  }
  return eps;
}

}  // namespace

TEST(CombinationsResets, SingleSatellitePhaseResetIsNoClockJump) {
  const std::vector<Ep> eps = ReadEpochs(std::string(TEST_DATA_DIR) + "/preprocessing/ebre_garr_resets_2010077.sd");
  ASSERT_EQ(eps.size(), 6u);
  Data t({H::C1, H::P2, H::L1, H::L2}, eps);
  std::vector<long double> L1(static_cast<std::size_t>(t.d.nobs)), L2(L1.size());
  for (int32_t k = 0; k < t.d.nobs; ++k) {
    L1[static_cast<std::size_t>(k)] = t.d.L1(k).GetObs();
    L2[static_cast<std::size_t>(k)] = t.d.L2(k).GetObs();
  }
  int32_t n = -1;
  t.d.CorrMSJumps(n);
  // Averaged over the ten pairs, the 20 ms of G31 alone would read as a 2 ms
  // clock jump (and the 5 ms of G7 over nine pairs as 1 ms).
  EXPECT_EQ(n, 0);
  for (int32_t k = 0; k < t.d.nobs; ++k) {
    EXPECT_EQ(t.d.L1(k).GetObs(), L1[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(t.d.L2(k).GetObs(), L2[static_cast<std::size_t>(k)]) << k;
  }
  // The resets stay in the phases, as steps of whole milliseconds.
  const long double dG31 = (t.d.L1(t.Row(1, 31)).GetObs() - t.d.L1(t.Row(0, 31)).GetObs()) * GPSc::lamb1;
  EXPECT_NEAR(static_cast<double>(dG31 / kMs), 20.0, 0.01);
  const long double dG7 = (t.d.L2(t.Row(4, 7)).GetObs() - t.d.L2(t.Row(3, 7)).GetObs()) * GPSc::lamb2;
  EXPECT_NEAR(static_cast<double>(dG7 / kMs), 5.0, 0.01);
}

// A real clock jump on the same data is still found and removed: 1 ms added
// to the codes of every satellite from the second epoch on, the epoch where
// G31 resets (one pair of ten disagrees).
TEST(CombinationsResets, ClockJumpTogetherWithOneReset) {
  std::vector<Ep> eps = ReadEpochs(std::string(TEST_DATA_DIR) + "/preprocessing/ebre_garr_resets_2010077.sd");
  ASSERT_EQ(eps.size(), 6u);
  eps.resize(3);
  for (std::size_t i = 1; i < 3; ++i) {
    for (Rec& r : eps[i].recs) {
      r.v[0] += kMs;
      r.v[1] += kMs;
    }
  }
  Data t({H::C1, H::P2, H::L1, H::L2}, eps);
  const long double before = t.d.L1(t.Row(1, 3)).GetObs();
  int32_t n = -1;
  t.d.CorrMSJumps(n);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(static_cast<double>((t.d.L1(t.Row(1, 3)).GetObs() - before) * GPSc::lamb1), static_cast<double>(kMs),
              1e-6);
}
