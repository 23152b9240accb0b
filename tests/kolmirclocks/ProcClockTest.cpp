// A-priori receiver clocks: the robust mean, which records and codes give
// values, and the report section.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GNSS/mGNSSc.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "Kolmir_ProcClock.h"
#include "funkcije/KotnePretvorbe.h"
#include "kolmir/KolmirState.h"
#include "kolmirclocks/RecordFixture.h"

namespace {

struct Mean {
  long double m;
  std::vector<bool> flags;
  bool atLimit;
};

Mean Robust(std::vector<long double> f, long double thres) {
  std::unique_ptr<bool[]> fo(new bool[f.size()]);
  long n = static_cast<long>(f.size());
  Mean r{};
  r.m = FindOutliers(f.data(), fo.get(), n, thres, &r.atLimit);
  EXPECT_EQ(n, static_cast<long>(f.size()));
  for (std::size_t k = 0; k < f.size(); ++k) r.flags.push_back(fo[k]);
  return r;
}

// Cauchy-weighted mean: one value 10 m off hardly moves it, a blunder not at
// all, and only the blunder is flagged.
TEST(ProcClock, RobustMeanCases) {
  std::vector<long double> f(9, 0.0L);
  f.push_back(10.0L);
  Mean r = Robust(f, 1000.0L);
  EXPECT_NEAR(static_cast<double>(r.m), 0.0111, 0.00005);
  EXPECT_EQ(r.flags, std::vector<bool>(10, false));
  EXPECT_FALSE(r.atLimit);

  f.back() = 2000.0L;
  r = Robust(f, 1000.0L);
  EXPECT_LT(std::fabs(r.m), 0.0001L);
  std::vector<bool> one(10, false);
  one.back() = true;
  EXPECT_EQ(r.flags, one);

  r = Robust({123.456L}, 1000.0L);
  EXPECT_EQ(r.m, 123.456L);
  EXPECT_FALSE(r.flags[0]);
}

// A value that is not a number never lets the mean settle: the passes stop
// at the limit and say so.
TEST(ProcClock, RobustMeanStopsAtPassLimit) {
  const Mean r = Robust({1.0L, std::numeric_limits<long double>::quiet_NaN(), 2.0L}, 1000.0L);
  EXPECT_TRUE(r.atLimit);
}

constexpr long double kRange = 20000000.0L;  // m
constexpr long double kSatClk = 1.0e-4L;     // s
const xyz kRec(6378137.0L, 0.0L, 0.0L);

// A state whose records all see their satellite kRange away at 45 degrees
// elevation with satellite clock kSatClk, so a code gives the value v as
// code = kRange - c kSatClk + v.
struct ClockState {
  kolmirtest::State st;
  explicit ClockState(const std::vector<std::vector<short>>& epochs) {
    clocktest::Build(st.rnxh, st.rnxd, epochs);
    MurdelC& gc = st.gc;
    const int32_t n = static_cast<int32_t>(st.rnxd.nsatall);
    gc.OKSAT.Resize(n, 1, true);
    gc.ELV.Resize(n, 1, kotns::pi / 4.0L);
    gc.SAT_POS.Resize(n, 1, xyzt(kRec.GetX() + kRange, 0.0L, 0.0L, kSatClk));
    gc.RecPosFC = kRec;
    gc.isGPS = gc.isGLN = gc.isGAL = true;
    gc.verbose = false;
  }
  void Code(matrix<gnssobs>& t, int32_t k, long double v) { t(k) = kRange - GPSc::c * kSatClk + v; }
  clocktest::Captured Run() {
    return clocktest::Capture([&] { ProcClock(st.gc); });
  }
};

// Which records and which codes give values: the mask is strict, a record
// without satellite position gives none, each listed present code one.
TEST(ProcClock, ValuesOfOneEpoch) {
  struct Row {
    const char* name;
    bool p1Listed, okSat, atMask;
    std::vector<long double> values;  // what the epoch's mean is formed from
  } rows[] = {
      {"C1, P1, P2 listed", true, true, false, {1.0L, 2.0L, 6.0L, 0.0L, 0.0L, 0.0L}},
      {"P1 not listed", false, true, false, {1.0L, 6.0L, 0.0L, 0.0L}},
      {"first record without position", true, false, false, {0.0L, 0.0L, 0.0L}},
      {"first record at the mask", true, true, true, {0.0L, 0.0L, 0.0L}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClockState cs({{3, 5}});
    MurdelC& gc = cs.st.gc;
    cs.st.rnxh.iP1 = r.p1Listed;
    cs.Code(cs.st.rnxd.C1, 0, 1.0L);
    cs.Code(cs.st.rnxd.P1, 0, 2.0L);
    cs.Code(cs.st.rnxd.P2, 0, 6.0L);
    for (auto* t : {&cs.st.rnxd.C1, &cs.st.rnxd.P1, &cs.st.rnxd.P2}) cs.Code(*t, 1, 0.0L);
    gc.OKSAT(0) = r.okSat;
    if (r.atMask) gc.ELV(0) = ElevationMask(gc.MinElevation);
    cs.Run();
    ASSERT_EQ(gc.dtAll.NRow(), 1);
    EXPECT_NEAR(static_cast<double>(gc.dtAll(0)), static_cast<double>(Robust(r.values, 1000.0L).m), 1e-9);
  }
}

TEST(ProcClock, ReportOfMissingSystems) {
  // Epoch 1: GPS only; epoch 2: Galileo only; epoch 3: nothing usable.
  ClockState cs({{3, 5}, {211}, {7}});
  MurdelC& gc = cs.st.gc;
  gc.isGLN = false;
  for (int32_t k = 0; k < 3; ++k) cs.Code(cs.st.rnxd.C1, k, 50.0L);
  gc.OKSAT(3) = false;
  const std::string out = cs.Run().out;
  EXPECT_NE(out.find("DETERMINATION OF A-PRIORI CLOCK ERORRS:"), std::string::npos);
  EXPECT_NE(out.find("    EPOCH:       2 ["), std::string::npos);
  EXPECT_NE(out.find("]     NO GPS OBSERVATIONS!\n    EPOCH:       3 ["), std::string::npos);
  EXPECT_EQ(out.find("NO GLONASS"), std::string::npos);
  EXPECT_EQ(out.find("GLONASS EPOCHS"), std::string::npos);
  EXPECT_NE(out.find("]     NO GALILEO OBSERVATIONS!\n\n\n  # of ALL EPOCHS IN RINEX FILE: "
                     "                 3\n    # of GPS EPOCHS            :                  1\n"
                     "    # of GALILEO EPOCHS        :                  1\n"
                     "    # of ALL GNSS OK EPOCHS    :                  2\n"
                     "  # of EXCEEDED F VALUES :          0\n"
                     "  # of ESTIMATED OUTLIERS:          0\n\n"),
            std::string::npos);
  EXPECT_NEAR(static_cast<double>(gc.dtAll(1)), 50.0, 1e-9);
  EXPECT_EQ(gc.dtAll(2), 0.0L);
}

// 30 satellites with four codes each: 120 values in one epoch, one of them
// a blunder that is flagged and does not move the clock.
TEST(ProcClock, EpochWithMoreThanHundredValues) {
  std::vector<short> sats;
  for (short s = 1; s <= 30; ++s) sats.push_back(s);
  ClockState cs({sats});
  cs.st.rnxh.iC7 = true;
  for (int32_t k = 0; k < 30; ++k)
    for (auto* t : {&cs.st.rnxd.C1, &cs.st.rnxd.P1, &cs.st.rnxd.P2, &cs.st.rnxd.C7})
      cs.Code(*t, k, 1234.5L + 0.01L * (k % 5));
  cs.Code(cs.st.rnxd.C7, 29, 1234.5L + 5000.0L);
  const std::string out = cs.Run().out;
  EXPECT_NEAR(static_cast<double>(cs.st.gc.dtAll(0)), 1234.52, 0.001);
  EXPECT_NE(out.find("  # of EXCEEDED F VALUES :          1\n  # of ESTIMATED OUTLIERS:          1\n"),
            std::string::npos);
}

TEST(ProcClock, NoEpoch) {
  ClockState cs({});
  const std::string out = cs.Run().out;
  EXPECT_EQ(cs.st.gc.dtAll.NRow(), 0);
  EXPECT_NE(out.find("  # of ALL EPOCHS IN RINEX FILE:                  0\n"), std::string::npos);
  EXPECT_EQ(out.find("EPOCH: "), std::string::npos);
}

}  // namespace
