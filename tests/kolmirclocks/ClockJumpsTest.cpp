// Receiver clock jumps of RINEXData: a table of synthetic receivers whose
// codes step by whole milliseconds, and a real day with an injected step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GNSS/RINEX.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/ClockJumps.h"
#include "GNSSf2/SystemCoefficients.h"
#include "kolmirclocks/RecordFixture.h"

namespace {

constexpr long double kMs = 299792.458L;  // m
constexpr short kGln = 102;               // GLONASS slot 2, channel -4
constexpr short kGal = 205;

long double Lamb(short s, int32_t col) {
  if (s < 100) return col == 0 ? GPSc::lamb1 : GPSc::lamb2;
  if (s < 200) return syscoefns::GlnLamb(s, col);
  return col == 0 ? GALILEOc::lamb1 : GALILEOc::lamb5;
}

struct Case {
  const char* name;
  std::vector<std::vector<short>> epochs;
  std::vector<int32_t> codeMs;  // receiver clock of each epoch, ms: moves the codes only
  // (epoch, satellite) -> extra code step in C1 and P2 (m) and extra P2 (m)
  std::map<std::pair<int32_t, short>, std::pair<long double, long double>> extra;
  int32_t nJumps;
  std::vector<int32_t> gpsMs;  // expected shift of GPS phases, ms
  std::vector<int32_t> glnMs;  // expected shift of GLONASS phases, ms
};

void SetGlonassChannels() {
  GLONASSc::lamb.Resize(satsys::kGLNSlots, 2, 0.0L);
  GLONASSc::lamb(kGln - 101, 0) = GLONASSc::c / (GLONASSc::freq10 - 4 * GLONASSc::dfreq10);
  GLONASSc::lamb(kGln - 101, 1) = GLONASSc::c / (GLONASSc::freq20 - 4 * GLONASSc::dfreq20);
}

// m, geometric range of satellite s at epoch i
long double Rho(short s, int32_t i) { return 20000000.0L + 1000.0L * s + 80.0L * i; }

}  // namespace

// The cases of a receiver stepping its clock; GLONASS phases follow the step
// from its own epoch on, as GPS phases do; Galileo neither counts nor moves.
TEST(ClockJumps, MillisecondStepsTable) {
  SetGlonassChannels();
  const std::vector<short> all = {3, 5, 7, 9, kGln, kGal};
  const std::vector<std::vector<short>> five(5, all);
  const std::vector<Case> cases = {
      {"one +1 ms step at epoch 2", five, {0, 0, 1, 1, 1}, {}, 1, {0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}},
      {"+1 ms then -1 ms cancel", five, {0, 1, 1, 0, 0}, {}, 2, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}},
      {"+2 ms step", five, {0, 0, 0, 2, 2}, {}, 1, {0, 0, 0, 2, 2}, {0, 0, 0, 2, 2}},
      // Two good pairs and one whose P2 step is 15 m off its C1 step and 2 ms
      // larger: taken into the mean, the step would not be whole.
      {"code disagreement left out",
       std::vector<std::vector<short>>(4, {3, 5, 9}),
       {0, 0, 1, 1},
       {{{2, 9}, {2 * kMs, 15.0L}}},
       1,
       {0, 0, 1, 1},
       {0, 0, 0, 0}},
      {"no satellite common with the epoch before",
       {{3, 5, 7}, {3, 5, 7}, {11, 13, 15}, {11, 13, 15}},
       {0, 0, 1, 1},
       {},
       0,
       {0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"only Galileo common: no step",
       {{3, 5, kGal}, {7, 9, kGal}, {11, 13, kGal}},
       {0, 1, 1},
       {},
       0,
       {0, 0, 0},
       {0, 0, 0}},
      {"no step", five, {0, 0, 0, 0, 0}, {}, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RINEXHeader h;
    RINEXData d(h);
    clocktest::Build(h, d, c.epochs);
    int32_t k = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(c.epochs.size()); ++i) {
      for (short s : c.epochs[static_cast<std::size_t>(i)]) {
        const long double clk = c.codeMs[static_cast<std::size_t>(i)] * kMs;
        const auto e = c.extra.find({i, s});
        const long double codeExtra = e == c.extra.end() ? 0.0L : e->second.first;
        const long double p2Extra = e == c.extra.end() ? 0.0L : e->second.second;
        d.C1(k) = Rho(s, i) + clk + codeExtra;
        d.P2(k) = Rho(s, i) + clk + codeExtra + p2Extra;
        d.L1(k) = Rho(s, i) / Lamb(s, 0);
        d.L2(k) = Rho(s, i) / Lamb(s, 1);
        ++k;
      }
    }
    long n = -1;
    d.CorrMSJumps(n);
    EXPECT_EQ(n, c.nJumps);
    k = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(c.epochs.size()); ++i) {
      for (short s : c.epochs[static_cast<std::size_t>(i)]) {
        SCOPED_TRACE("epoch " + std::to_string(i) + " sat " + std::to_string(s));
        int32_t ms = 0;
        if (s < 100) ms = c.gpsMs[static_cast<std::size_t>(i)];
        if (s > 100 && s < 200) ms = c.glnMs[static_cast<std::size_t>(i)];
        EXPECT_NEAR(d.L1(k).GetObs(), (Rho(s, i) + ms * kMs) / Lamb(s, 0), 1e-6L);
        EXPECT_NEAR(d.L2(k).GetObs(), (Rho(s, i) + ms * kMs) / Lamb(s, 1), 1e-6L);
        ++k;
      }
    }
  }
}

// Without the switch (the double-difference program's way) the GLONASS
// phases stay as read at the jump epoch itself.
TEST(ClockJumps, GlonassAtTheJumpEpochOnlyWithTheSwitch) {
  SetGlonassChannels();
  for (bool fromJump : {false, true}) {
    SCOPED_TRACE(fromJump);
    RINEXHeader h;
    RINEXData d(h);
    clocktest::Build(h, d, std::vector<std::vector<short>>(3, {3, 5, kGln}));
    for (int32_t k = 0; k < 9; ++k) {
      const int32_t i = k / 3;
      const short s = d.sat(k);
      d.C1(k) = d.P2(k) = Rho(s, i) + (i >= 1 ? kMs : 0.0L);
      d.L1(k) = Rho(s, i) / Lamb(s, 0);
      d.L2(k) = Rho(s, i) / Lamb(s, 1);
    }
    int32_t n = 0;
    clkjumpns::CorrMSJumps(d, n, fromJump);
    EXPECT_EQ(n, 1);
    const long double glnAtJump = d.L1(5).GetObs() * Lamb(kGln, 0) - Rho(kGln, 1);  // m
    EXPECT_NEAR(glnAtJump, fromJump ? kMs : 0.0L, 1e-6L);
    EXPECT_NEAR(d.L1(8).GetObs() * Lamb(kGln, 0) - Rho(kGln, 2), kMs, 1e-6L);
  }
}

// A real day with a 1 ms receiver clock step injected at epoch 1000 (the GPS
// phases lag the codes by 1 ms from there on): the correction finds exactly
// that step and gives back the phases of the file as read. The file's
// GLONASS records have no channel here, so they neither count nor move.
TEST(ClockJumps, InjectedStepInBjfsRemoved) {
  const std::string path = std::string(SHARED_DATA_DIR) + "/bjfs-2020001/bjfs0010.20o";
  if (!std::ifstream(path).good()) GTEST_SKIP() << "shared data absent: " << path;
  GLONASSc::lamb.Resize(satsys::kGLNSlots, 2, 0.0L);
  RINEXHeader hc, hj;
  RINEXData clean(hc), jumped(hj);
  RINEX rc(hc, clean), rj(hj, jumped);
  rc.SetFile(path.c_str());
  rc.ReadFile();
  rj.SetFile(path.c_str());
  rj.ReadFile();

  long n = -1;
  clean.CorrMSJumps(n);
  ASSERT_EQ(n, 0) << "the file itself has clock steps";

  constexpr int32_t kJumpEpoch = 1000;
  int32_t first = 0;  // first record of the jump epoch
  for (int32_t i = 0; i < kJumpEpoch; ++i) first += jumped.nsat(i);
  for (int32_t k = first; k < jumped.nsatall; ++k) {
    if (!satsys::IsGPS(jumped.sat(k))) continue;
    if (!jumped.L1(k).IsNull()) jumped.L1(k) += -kMs / GPSc::lamb1;
    if (!jumped.L2(k).IsNull()) jumped.L2(k) += -kMs / GPSc::lamb2;
  }
  jumped.CorrMSJumps(n);
  EXPECT_EQ(n, 1);
  int32_t nDiff = 0;
  long double maxDiff = 0.0L;  // cycles
  for (int32_t k = 0; k < jumped.nsatall; ++k) {
    const long double d1 = std::fabs(jumped.L1(k).GetObs() - clean.L1(k).GetObs());
    const long double d2 = std::fabs(jumped.L2(k).GetObs() - clean.L2(k).GetObs());
    maxDiff = std::max(maxDiff, std::max(d1, d2));
    if (d1 > 1e-6L || d2 > 1e-6L) ++nDiff;
  }
  EXPECT_EQ(nDiff, 0) << "largest difference " << static_cast<double>(maxDiff) << " cycles";
  EXPECT_GT(jumped.nsatall, 20000);
}
