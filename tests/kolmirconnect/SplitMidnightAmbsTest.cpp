// Splitting of ambiguity arcs at midnight in Kolmir: the parts kept by
// their length on a small fixture, and the BJFS day (2020-001, 30 s) moved
// by 12 hours so that it runs across midnight, through the real arc steps.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GNSS/RINEX.h"
#include "Kolmir_ConAmbiguities.h"
#include "Kolmir_SetAmbiguities.h"
#include "Kolmir_SplitMidnightAmbs.h"
#include "common/ProgramRun.h"
#include "kolmirarcs/ArcsState.h"

namespace {

using arcstest::Constant;
using arcstest::State;
using Row = std::array<int32_t, 5>;  // satellite, first epoch, its first record, last epoch, count

std::vector<Row> Table(const State& s) {
  std::vector<Row> t;
  for (int32_t a = 0; a < s.gc.nAmb; ++a)
    t.push_back({s.gc.AmbSat(a), s.gc.AmbIndex(a, 0), s.gc.AmbIndex(a, 1), s.gc.AmbIndex(a, 2), s.gc.AmbIndex(a, 3)});
  return t;
}

// 60 epochs of 30 s of G01-G04, the first 20 before midnight; MinObsAmb 15
// as for 30 s data.
struct Midnight : State {
  explicit Midnight(long double start) : State(Constant(60, {1, 2, 3, 4}), 30.0f) {
    for (int32_t i = 0; i < 60; ++i) {
      rnxd.epoch(i) = mjd(58849, start);
      rnxd.epoch(i) += 30.0L * i;
    }
    gc.ifL3 = gc.splitMidnightAmbs = true;
    gc.MinObsAmb = 15;
    const std::vector<Row> arcs = {
        {1, 6, 24, 59, 50},  // 14 epochs before, 40 after
        {2, 5, 20, 59, 51},  // 15 before, 40 after
        {3, 0, 0, 19, 20},   // all before
        {4, 10, 40, 29, 20}, // 10 before, 10 after
    };
    gc.nAmb = static_cast<int32_t>(arcs.size());
    gc.AmbSat.Resize(gc.nAmb, 1);
    gc.AmbIndex.Resize(gc.nAmb, 4);
    gc.xAmb.Resize(gc.nAmb, 1);
    for (int32_t a = 0; a < gc.nAmb; ++a) {
      const Row& r = arcs[static_cast<std::size_t>(a)];
      gc.AmbSat(a) = static_cast<int16_t>(r[0]);
      for (int c = 0; c < 4; ++c) gc.AmbIndex(a, c) = r[static_cast<std::size_t>(c + 1)];
      gc.xAmb(a) = 0.5L * r[0];
    }
  }
};

TEST(SplitMidnightAmbs, PartsKeptByLength) {
  Midnight m(86400.0L - 20 * 30.0L);
  m.Run(SplitMidnightAmbs);
  const std::vector<Row> expected = {
      {1, 20, 80, 59, 40},
      {2, 5, 20, 19, 15}, {2, 20, 80, 59, 40},  // BEFORE first
      {3, 0, 0, 19, 20},
  };
  EXPECT_EQ(Table(m), expected) << m.out;
  const long double x[] = {0.5L, 1.0L, 1.0L, 1.5L};  // carried, not recomputed
  for (int32_t a = 0; a < m.gc.nAmb; ++a) EXPECT_EQ(m.gc.xAmb(a), x[a]);
  EXPECT_TRUE(progrun::Has(m.out, "  # of splitted ambiguities    :    3\n"
                                  "  # of additional ambiguities  :    1\n"
                                  "  # of removed ambiguities     :    1\n"))
      << m.out;
}

TEST(SplitMidnightAmbs, OneDayOrNoOptionLeavesTheTable) {
  // One day: the epochs 00:00 to 00:29:30.
  for (const bool oneDay : {true, false}) {
    SCOPED_TRACE(oneDay);
    Midnight m(oneDay ? 0.0L : 86400.0L - 20 * 30.0L);
    // Across midnight, but without -sm.
    if (!oneDay) m.gc.splitMidnightAmbs = false;
    const std::vector<Row> before = Table(m);
    m.Run(SplitMidnightAmbs);
    EXPECT_EQ(Table(m), before);
    EXPECT_EQ(m.out, "");
  }
}

// BJFS with every epoch 12 hours later: 12:00 to 12:00 of the next day.
TEST(SplitMidnightAmbs, RealDayAcrossMidnightIsSplit) {
  const std::string file = progrun::Shared("bjfs-2020001/bjfs0010.20o");
  if (!progrun::Exists(file)) GTEST_SKIP() << "shared data absent: " << file;
  State s({}, 30.0f);
  s.rnx.SetFile(file.c_str());
  s.rnx.ReadFile();
  RINEXData& d = s.rnxd;
  for (int32_t i = 0; i < d.GetNEpoch(); ++i) d.epoch(i) += 43200.0L;
  s.CombineForArcs();
  s.gc.splitMidnightAmbs = true;
  s.Run(SetAmbiguities);
  s.Run(ConAmbiguities);
  const std::vector<Row> before = Table(s);
  s.Run(SplitMidnightAmbs);
  const std::vector<Row> after = Table(s);

  // Midnight falls between epochs 1439 and 1440.
  const int32_t mid = 1440;
  int32_t crossing = 0, kept = 0;
  for (const Row& r : before) {
    if (r[1] >= mid || r[3] < mid) continue;
    ++crossing;
    kept += (mid - r[1] >= s.gc.MinObsAmb) + (r[3] - mid + 1 >= s.gc.MinObsAmb);
  }
  ASSERT_GT(crossing, 0);
  EXPECT_EQ(after.size(), before.size() - crossing + kept);
  for (const Row& r : after) {
    SCOPED_TRACE(r[0]);
    EXPECT_TRUE(r[3] < mid || r[1] >= mid) << r[1] << " " << r[3];
    if (r[3] == mid - 1 || r[1] == mid) {
      EXPECT_GE(r[4], s.gc.MinObsAmb);
    }
  }
  const std::string n = std::to_string(crossing);
  EXPECT_TRUE(progrun::Has(s.out, "  # of splitted ambiguities    : " + std::string(4 - n.size(), ' ') + n + "\n"))
      << s.out;
}

}  // namespace
