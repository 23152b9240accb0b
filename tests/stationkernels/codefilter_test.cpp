// The code filter's arc kernel: degree by arc length, fit and outlier test
// on differences with a known line and noise, and the arcs of a record table.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSSf2/CodeArcFilter.h"
#include "reckernels/record_table.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

TEST(CodeArcFilter, DegreeByArcLength) {
  const CodeArcLimits lim;
  const struct {
    long double hours;
    int32_t degree;
  } rows[] = {{0, 0}, {1, 0}, {1.001L, 1}, {4, 1}, {4.001L, 2}, {24, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.hours));
    EXPECT_EQ(CodeArcDegree(r.hours, lim), r.degree);
  }
}

TEST(CodeArcFilter, WeightFloorsAtMinimumElevation) {
  const long double minE = kPi / 6;  // 30 deg: sin^2 = 1/4
  EXPECT_NEAR(static_cast<double>(CodeDiffWeight(0.0L, minE)), 0.25, 1e-15);
  EXPECT_NEAR(static_cast<double>(CodeDiffWeight(-1.0L, minE)), 0.25, 1e-15);
  EXPECT_NEAR(static_cast<double>(CodeDiffWeight(kPi / 2, minE)), 1.0, 1e-15);
}

// n differences over less than an hour: 2 m plus noise of +-0.1 m.
std::vector<CodeDiffPoint> Line(int32_t n) {
  std::vector<CodeDiffPoint> pts;
  for (int32_t j = 0; j < n; ++j)
    pts.push_back({j / 60.0L, 2.0L + (j % 2 == 0 ? 0.1L : -0.1L), 1.0L});
  return pts;
}

TEST(CodeArcFilter, FitFlagsOnlyTheOutliers) {
  const CodeArcLimits lim;
  struct Row {
    const char* what;
    std::vector<int32_t> bad;  // points moved
    long double by;            // m
    int32_t nFit;
  } rows[] = {
      {"clean arc", {}, 0, 60},
      {"one jump of 5 m", {17}, 5.0L, 60},
      {"beyond 50 m: left out of the fit, still tested", {30}, 100.0L, 59},
      {"two beyond 50 m", {3, 40}, -80.0L, 58},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<CodeDiffPoint> pts = Line(60);
    for (int32_t j : r.bad) pts[static_cast<std::size_t>(j)].y += r.by;
    CodeArc arc;
    const std::vector<bool> out = FitCodeArc(arc, 59 / 60.0L, pts, lim);
    EXPECT_EQ(arc.degree, 0);
    EXPECT_EQ(arc.nFit, r.nFit);
    EXPECT_EQ(arc.nOut, static_cast<int32_t>(r.bad.size()));
    for (int32_t j : r.bad) EXPECT_TRUE(out[static_cast<std::size_t>(j)]) << j;
  }
}

TEST(CodeArcFilter, TooFewOrNoRedundancy) {
  const CodeArcLimits lim;
  // A parabola (arc longer than 4 h) needs three points; with exactly three
  // it is solved but nothing can be tested.
  std::vector<CodeDiffPoint> pts = {{0, 1, 1}, {3, 50, 1}, {6, 1, 1}};
  CodeArc arc;
  EXPECT_EQ(FitCodeArc(arc, 6, pts, lim), std::vector<bool>(3, false));
  EXPECT_EQ(arc.degree, 2);
  EXPECT_EQ(arc.nFit, 3);
  EXPECT_EQ(arc.nOut, 0);
  // Two within 50 m: not solved.
  pts[1].y = 51;
  EXPECT_EQ(FitCodeArc(arc, 6, pts, lim), std::vector<bool>(3, false));
  EXPECT_EQ(arc.nFit, 0);
  EXPECT_EQ(arc.nOut, 0);
}

// A record table with the tables the arc search reads.
struct CodeTable : rectest::Table {
  using rectest::Table::Table;
  int32_t GetNSat() const { return satList.NRow(); }
  int16_t GetSat(int32_t i) const { return satList(i); }
  int16_t GetEphNSat(int32_t i) const { return nsat(i); }
  mjd GetMJD(int32_t i) const { return epoch(i); }
};

TEST(CodeArcFilter, ArcsSplitAtGapsPerSatellite) {
  // Epochs at 0, 30 min, 90 min (a gap of 1 h exactly), 151 min (a gap
  // above 1 h), 152 min.
  CodeTable d(rectest::Repeat({3, 211, 350}, 5));
  const long double minutes[] = {0, 30, 90, 151, 152};
  for (int32_t i = 0; i < 5; ++i) d.epoch(i) = mjd(58000, 60.0L * minutes[i]);
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    d.C1(k) = 2e7L;
    d.P2(k) = 2e7L + 1;
    d.C7(k) = 2e7L + 2;
  }
  // Galileo at 30 min lacks C7: its gap from 0 to 90 min opens a new arc.
  d.C7(3 * 1 + 1) = 0.0L;
  const CodeArcLimits lim;
  const std::vector<CodeArc> arcs = FindCodeArcs(d, [](int32_t s) { return satsys::Selected(s, true, true, true); }, lim);
  struct Want {
    int16_t sat;
    int32_t first, firstRec, last;
  } want[] = {{3, 0, 0, 2}, {3, 3, 9, 4}, {211, 0, 0, 0}, {211, 2, 6, 2}, {211, 3, 9, 4}};
  ASSERT_EQ(arcs.size(), std::size(want));
  for (std::size_t a = 0; a < arcs.size(); ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(arcs[a].sat, want[a].sat);
    EXPECT_EQ(arcs[a].first, want[a].first);
    EXPECT_EQ(arcs[a].firstRec, want[a].firstRec);
    EXPECT_EQ(arcs[a].last, want[a].last);
  }
  // Galileo differences are C7 - C1, the others P2 - C1.
  long double y = 0;
  ASSERT_TRUE(CodeDifference(d, 211, 1 + 3 * 2, y));
  EXPECT_EQ(y, 2.0L);
  ASSERT_TRUE(CodeDifference(d, 3, 0, y));
  EXPECT_EQ(y, 1.0L);
  EXPECT_FALSE(CodeDifference(d, 350, 2, y));
  // A satellite not selected has no arcs.
  EXPECT_TRUE(FindCodeArcs(d, [](int32_t s) { return satsys::IsGAL(s); }, lim).size() == 3);
}

}  // namespace
