// Ambiguity arcs of Kolmir: the limits that follow the interval, the arc
// table, a-priori values and phase removal on a small fixture, the MW
// screening of arcs with too few values, and the arcs of a real day (BJFS
// 2020-001, GPS) against an independent reading of its phase tracks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArcsState.h"
#include "GNSS/RINEX.h"
#include "Kolmir_SetAmbiguities.h"
#include "common/ProgramRun.h"

namespace {

using arcstest::Constant;
using arcstest::State;

TEST(SetAmbiguities, LimitsFollowTheInterval) {
  const struct {
    long double interval, maxGap;  // s
    int32_t minObs;
  } rows[] = {
      {1.0L, 5.5L, 120},
      {1.5L, 8.0L, 60},  // 1.5 + 0.5 is not below 2
      {2.5L, 13.0L, 40},
      {5.0L, 25.5L, 30},
      {15.0L, 75.5L, 25},
      {19.5L, 98.0L, 15},
      {30.0L, 150.5L, 15},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.interval));
    const ArcLimits lim = AmbArcLimits(r.interval);
    EXPECT_EQ(lim.minObs, r.minObs);
    EXPECT_DOUBLE_EQ(static_cast<double>(lim.maxGap), static_cast<double>(r.maxGap));
  }
}

// 60 epochs of 30 s. G01 throughout with a cycle slip at epoch 30; G02 only
// 10 epochs (too short for an arc); G05 throughout without the code of the
// a-priori value; R05 of a system the run does not process.
struct Fixture : State {
  Fixture()
      : State([] {
          std::vector<std::vector<int16_t>> e = Constant(60, {1, 5});
          for (int i = 0; i < 10; ++i) e[static_cast<std::size_t>(i)] = {1, 2, 5, 105};
          return e;
        }(),
              30.0f) {
    gc.ifL3 = gc.ifPc3 = true;
    RINEXData& d = rnxd;
    for (int16_t s : {1, 2, 5, 105}) {
      const std::vector<int32_t> rec = Records(s);
      for (std::size_t j = 0; j < rec.size(); ++j) {
        const int32_t k = rec[j];
        const long double t = static_cast<long double>(j);
        d.L1(k) = 1.0e8L + t;
        d.L2(k) = 0.8e8L + t;
        d.L4(k) = 1.0L + 0.01L * t + (s == 1 && j >= 30 ? 0.5L : 0.0L);  // m
        d.MW(k) = 1.0L;
        if (s != 5) d.PC3(k) = 2.0e7L + 100.0L * t;
        d.L3(k) = 2.0e7L + 100.0L * t + (j < 30 ? 10.0L : 12.0L);
      }
    }
    // No satellite position: left out of the mean, kept in the data.
    const int32_t k5 = Records(1)[5];
    gc.OKSAT(k5) = false;
    d.L3(k5) = 999.0L;
  }
};

// Both L4 screenings (linear prediction, constant threshold) find the slip.
class ArcTable : public testing::TestWithParam<bool> {};

TEST_P(ArcTable, AprioriValuesAndRemoval) {
  Fixture f;
  f.gc.isL4ScreenConst = GetParam();
  f.Run(SetAmbiguities);
  const MurdelC& gc = f.gc;
  EXPECT_EQ(gc.MinObsAmb, 15);
  EXPECT_DOUBLE_EQ(static_cast<double>(gc.MaxAmbTimeGap), 150.5);
  EXPECT_TRUE(progrun::Has(f.out, "   Number of L4 ambiguities           :    3\n"));
  EXPECT_TRUE(progrun::Has(f.out, "   Number of MW ambiguities           :    3\n"));
  EXPECT_TRUE(progrun::Has(f.out, "  Testing all ambiguities - # of OK   :    2\n"));

  ASSERT_EQ(gc.nAmb, 2);
  const std::vector<int32_t> g1 = f.Records(1);
  // Epoch 30 starts after 10 epochs of 4 records and 20 of 2.
  const int32_t row[2][4] = {{0, 0, 29, 29}, {30, 80, 59, 30}};
  const long double xAmb[2] = {10.0L, 12.0L};  // m, L3 - PC3
  for (int32_t a = 0; a < 2; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(gc.AmbSat(a), 1);
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(gc.AmbIndex(a, c), row[a][c]) << c;
    EXPECT_NEAR(static_cast<double>(gc.xAmb(a)), static_cast<double>(xAmb[a]), 1e-9);
  }
  EXPECT_TRUE(f.rnxd.AmbArcs.empty());

  // G02 and G05 lose their phases (the second carrier whole), R05 keeps them.
  EXPECT_TRUE(progrun::Has(f.out, "  Removing unusable phase observations:     70\n"));
  const RINEXData& d = f.rnxd;
  for (int16_t s : {2, 5})
    for (int32_t k : f.Records(s)) {
      EXPECT_TRUE(d.L1(k).IsNull() && d.L3(k).IsNull() && d.L4(k).IsNull() && d.MW(k).IsNull()) << k;
      EXPECT_TRUE(d.L2(k).IsNull());
      EXPECT_FALSE(d.PC3(k).IsNull() && s == 2);
    }
  for (int32_t k : f.Records(105)) EXPECT_FALSE(d.L1(k).IsNull() || d.L3(k).IsNull());
  EXPECT_DOUBLE_EQ(static_cast<double>(d.L3(g1[5]).GetObs()), 999.0);

  // The table: one line per arc, epochs by the mjd output.
  EXPECT_TRUE(progrun::Has(f.out, "       1   G 1     58849     0.0     58849   870.0         10.0000        29\n"));
  EXPECT_TRUE(progrun::Has(f.out, "       2   G 1     58849   900.0     58849  1770.0         12.0000        30\n"));
}
INSTANTIATE_TEST_SUITE_P(SetAmbiguities, ArcTable, testing::Values(false, true));

TEST(SetAmbiguities, WithoutL3NothingHappens) {
  Fixture f;
  f.gc.ifL3 = false;
  f.Run(SetAmbiguities);
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(f.gc.nAmb, 0);
  EXPECT_FALSE(f.rnxd.L1(f.Records(2)[0]).IsNull());
}

TEST(SetAmbiguities, AprioriFromC1WithoutIonosphereFreeCode) {
  Fixture f;
  f.gc.ifPc3 = false;
  for (int32_t k : f.Records(1)) f.rnxd.C1(k) = f.rnxd.PC3(k).GetObs() + 4.0L;
  f.Run(SetAmbiguities);
  ASSERT_EQ(f.gc.nAmb, 2);
  EXPECT_NEAR(static_cast<double>(f.gc.xAmb(0)), 6.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(f.gc.xAmb(1)), 8.0, 1e-9);
}

// An arc with fewer than two MW values has no scatter: it stays whole
// instead of dividing by zero or splitting an empty track.
TEST(ScreenMW, ArcWithFewerThanTwoValuesIsKept) {
  for (int values : {0, 1, 2}) {
    SCOPED_TRACE(values);
    State s(Constant(40, {3}), 30.0f);
    for (int32_t k = 0; k < values; ++k) s.rnxd.MW(k) = 5.0L + 3.0L * k;  // m
    s.rnxd.AmbArcs = {AmbArc{3, 0, 0, 39, 40}};
    int32_t n = 1;
    s.rnxd.ScreenMW(0.86L, 15, s.gc.ELV, n);
    // Two values 3 m apart are a scatter above the limit: split into pieces
    // too short to keep.
    ASSERT_EQ(n, values < 2 ? 1 : 0);
    if (values < 2) {
      const AmbArc& a = s.rnxd.AmbArcs[0];
      EXPECT_EQ(a.first, 0);
      EXPECT_EQ(a.last, 39);
      EXPECT_EQ(a.count, 40);
    }
  }
}

// BJFS 2020-001: every GPS phase track, elevations left out (every record
// above the mask). Expected arcs from tests/kolmirarcs/l4_tracks.py, an
// independent reading of the file: runs of consecutive epochs with L1 and L2,
// cut before a phase with bit 0 of its loss-of-lock indicator and at L4
// second differences above 0.262 m, kept from 15 epochs. The receiver flags
// hundreds of low-elevation epochs; each L4 jump of the day lies on a flagged
// epoch or one or two epochs after it.
TEST(SetAmbiguities, RealDayArcsMatchAnIndependentReading) {
  const std::string file = progrun::Shared("bjfs-2020001/bjfs0010.20o");
  if (!progrun::Exists(file)) GTEST_SKIP() << "shared data absent: " << file;
  arcstest::State s({}, 30.0f);
  s.rnx.SetFile(file.c_str());
  s.rnx.ReadFile();
  s.CombineForArcs();
  s.Run(SetAmbiguities);

  EXPECT_TRUE(progrun::Has(s.out, "   Number of L4 ambiguities           :   86\n")) << s.out;
  const struct {
    int16_t sat;
    std::vector<std::pair<int32_t, int32_t>> arcs;  // first, last epoch
  } rows[] = {
      {1, {{567, 593}, {621, 636}, {680, 700}, {714, 731}, {732, 761}, {1488, 2064}, {2065, 2107}}},
      {5, {{0, 245}, {2264, 2879}}},
      // Flags at 276 and 1688 inside runs; the L4 jumps at 1639, 1737 and
      // 1738 follow flags at 1638, 1737.
      {13, {{0, 275}, {276, 306}, {1670, 1687}, {1688, 1703}, {2508, 2879}}},
      {30, {{0, 95}, {1450, 1999}, {2000, 2035}, {2665, 2750}, {2752, 2879}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sat);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (int32_t a = 0; a < s.gc.nAmb; ++a)
      if (s.gc.AmbSat(a) == r.sat) got.emplace_back(s.gc.AmbIndex(a, 0), s.gc.AmbIndex(a, 2));
    EXPECT_EQ(got, r.arcs);
  }
}

}  // namespace
