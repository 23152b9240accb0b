// The choices a caller makes in the arc screening: how many elevation
// columns a usable record needs, and the Melbourne-Wuebbena outlier factor,
// weights and end trimming, on a one-receiver record table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "GNSSf2/ArcScreening.h"
#include "GNSSf2/ArcScreeningReport.h"
#include "funkcije/KotnePretvorbe.h"
#include "reckernels/record_table.h"

namespace {

using rectest::Table;

bool Same(const AmbArc& a, const AmbArc& b) {
  return a.sat == b.sat && a.first == b.first && a.firstRec == b.firstRec && a.last == b.last && a.count == b.count;
}

// Satellite 5 alone over 40 epochs with a smooth L4 (m).
void SmoothL4(Table& t) {
  t.L4.Resize(t.nsatall, 1, gnssobs());
  for (int32_t k = 0; k < t.nsatall; ++k) t.L4(k) = 1.0L + 0.001L * k;
}

// The second elevation column lies below the mask: one receiver (one column)
// sees the whole track as one arc, a pair of receivers (two) none; a record
// without an elevation row is below the mask.
TEST(RecordArcs, ElevationColumnsOfTheUsableTest) {
  Table t(rectest::Repeat({5}, 40));
  SmoothL4(t);
  matrix<long double> E(40, 2, 0.5L);  // rad
  for (int32_t k = 0; k < 40; ++k) E(k, 1) = 0.1L;
  struct Row {
    int32_t cols;
    std::vector<AmbArc> arcs;
  } rows[] = {{1, {{5, 0, 0, 39, 40}}}, {2, {}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cols);
    std::vector<AmbArc> arcs;
    arcscrns::ScreenL4Linear(t, arcscrns::ElevMask{E, 0.2L, r.cols}, 10, 0.05L, 0.02L, 1.5L, arcs);
    ASSERT_EQ(arcs.size(), r.arcs.size());
    for (std::size_t a = 0; a < arcs.size(); ++a) EXPECT_TRUE(Same(arcs[a], r.arcs[a]));
  }
  const matrix<long double> shortE(20, 1, 0.5L);
  std::vector<AmbArc> arcs;
  arcscrns::ScreenL4(t, arcscrns::ElevMask{shortE, 0.2L, 1}, 10, 0.05L, 0.02L, 1.5L, arcs);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(Same(arcs[0], AmbArc{5, 0, 0, 19, 20}));
}

// Bit 0 of a phase's loss-of-lock indicator (lock lost, a slip possible)
// starts a new arc at its epoch though L4 runs on smoothly; other bits do not.
// The phases are L1 and the second carrier of the satellite's combinations:
// L2 for GPS 5, L7 for Galileo 205. Both L4 screenings cut alike; a rest
// shorter than 10 epochs is no arc.
TEST(RecordArcs, FlaggedPhaseStartsANewArc) {
  const AmbArc g5{5, 0, 0, 39, 40}, e205{205, 0, 0, 39, 40};
  const AmbArc g5a{5, 0, 0, 19, 20}, g5b{5, 20, 40, 39, 20};
  const AmbArc e205a{205, 0, 0, 19, 20}, e205b{205, 20, 40, 39, 20};
  struct Row {
    const char* name;
    matrix<gnssobs> Table::*phase;
    int16_t sat;
    int32_t epoch;
    uint16_t lli;
    std::vector<AmbArc> arcs;
  } rows[] = {
      {"no flag", &Table::L1, 5, 20, 0, {g5, e205}},
      {"L1 lost lock", &Table::L1, 5, 20, 1, {g5a, g5b, e205}},
      {"L2 lost lock under AS", &Table::L2, 5, 20, 5, {g5a, g5b, e205}},
      {"L2 AS only", &Table::L2, 5, 20, 4, {g5, e205}},
      {"L1 wavelength factor", &Table::L1, 5, 20, 2, {g5, e205}},
      {"L7 of a GPS satellite", &Table::L7, 5, 20, 1, {g5, e205}},
      {"Galileo L7", &Table::L7, 205, 20, 1, {g5, e205a, e205b}},
      {"Galileo L2", &Table::L2, 205, 20, 1, {g5, e205}},
      {"first epoch", &Table::L1, 5, 0, 1, {g5, e205}},
      {"short rest", &Table::L1, 5, 33, 1, {{5, 0, 0, 32, 33}, e205}},
  };
  const matrix<long double> E(80, 1, 0.5L);  // rad
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Table t(rectest::Repeat({5, 205}, 40));
    SmoothL4(t);
    const int32_t k = 2 * r.epoch + (r.sat == 5 ? 0 : 1);
    (t.*r.phase)(k).SetObs(1.0e6L);
    (t.*r.phase)(k).SetLli(r.lli);
    for (bool linear : {true, false}) {
      SCOPED_TRACE(linear ? "linear" : "constant");
      std::vector<AmbArc> arcs;
      const arcscrns::ElevMask m{E, 0.2L, 1};
      if (linear)
        arcscrns::ScreenL4Linear(t, m, 10, 0.05L, 0.02L, 1.5L, arcs);
      else
        arcscrns::ScreenL4(t, m, 10, 0.05L, 0.02L, 1.5L, arcs);
      ASSERT_EQ(arcs.size(), r.arcs.size());
      for (std::size_t a = 0; a < arcs.size(); ++a) EXPECT_TRUE(Same(arcs[a], r.arcs[a])) << a;
    }
  }
}

// The bound the report line states is the one that cuts, in 30 s data with
// the default thresholds and the 150.5 s gap: the linear method bounds an L4
// second difference by 0.05/3 + 0.02 sqrt(150.5) = 0.26202 m, the constant
// one a step by 0.05 + 0.02 sqrt(29) = 0.15770 m. A jump of L4 at epoch 20
// 1 mm under the bound leaves one arc, 1 mm over it gives two.
TEST(RecordArcs, ReportedL4BoundIsTheOneApplied) {
  const long double interval = 30.0L, gap = 150.5L;  // s
  const long double slip = 0.05L / 3.0L + 0.02L * std::sqrt(150.5L);  // m
  const long double step = 0.05L + 0.02L * std::sqrt(29.0L);         // m
  EXPECT_NEAR(arcscrns::L4SlipBound(0.05L, 0.02L, gap).Sum(), slip, 1e-15L);
  EXPECT_NEAR(arcscrns::L4StepBound(0.05L, 0.02L, interval).Sum(), step, 1e-15L);
  const struct {
    bool constant;
    long double jump;  // m, beyond the smooth rise of 1 mm per epoch
    std::size_t arcs;
    const char* line;
  } rows[] = {
      {false, slip - 0.001L, 1, "   Threshold for L4 linear combination:   16.7 +  245.4 =  262.0 mm (second difference)\n"},
      {false, slip + 0.001L, 2, nullptr},
      {true, step - 0.002L, 1, "   Threshold for L4 linear combination:   50.0 +  107.7 =  157.7 mm (step of 30.0 s)\n"},
      {true, step, 2, nullptr},
  };
  const matrix<long double> E(40, 1, 0.5L);  // rad
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.constant ? "constant " : "linear ") << r.jump);
    Table t(rectest::Repeat({5}, 40));
    SmoothL4(t);
    for (int32_t i = 0; i < 40; ++i) t.epoch(i) = mjd(58000, 3600.0L + interval * i);
    for (int32_t k = 20; k < 40; ++k) t.L4(k).SetObs(t.L4(k).GetObs() + r.jump);
    std::vector<AmbArc> arcs;
    const arcscrns::ElevMask m{E, 0.2L, 1};
    if (r.constant)
      arcscrns::ScreenL4(t, m, 10, 0.05L, 0.02L, gap, arcs);
    else
      arcscrns::ScreenL4Linear(t, m, 10, 0.05L, 0.02L, gap, arcs);
    EXPECT_EQ(arcs.size(), r.arcs);
    if (r.line == nullptr) continue;
    testing::internal::CaptureStdout();
    PrintL4Threshold(r.constant, 0.05L, 0.02L, interval, gap);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), r.line);
  }
}

// MW of 2 m, then 3.5 m for the rest of the arc: a step of 3.5 initial
// sigmas (0.43095920016100282 m) is a new level under the factor 3 and
// accepted under the factor 6. Count = accepted values less one.
TEST(RecordArcs, MWOutlierFactorDecidesTheSplit) {
  Table t(rectest::Repeat({5}, 40));
  t.MW.Resize(t.nsatall, 1, gnssobs());
  for (int32_t k = 0; k < t.nsatall; ++k) t.MW(k) = k == 0 ? 2.0L : 3.5L;
  struct Row {
    long double factor;
    AmbArc arc;
  } rows[] = {{3.0L, {5, 1, 1, 38, 37}}, {6.0L, {5, 0, 0, 38, 38}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.factor));
    std::vector<AmbArc> arcs = {{5, 0, 0, 39, 40}};
    arcscrns::ScreenMW(t, arcscrns::MWRule{0.1L, r.factor, nullptr, false}, 10, 1, arcs);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(Same(arcs[0], r.arc));
  }
}

// A quiet arc whose MW covers epochs 5-34 only: trimmed to them (count less
// the 10 records outside) on request, passed on unchanged otherwise.
TEST(RecordArcs, MWTrimOfAQuietArc) {
  Table t(rectest::Repeat({5}, 40));
  t.MW.Resize(t.nsatall, 1, gnssobs());
  for (int32_t k = 5; k <= 34; ++k) t.MW(k) = 3.0L + 0.01L * (k % 2);
  for (bool trim : {true, false}) {
    SCOPED_TRACE(trim);
    std::vector<AmbArc> arcs = {{5, 0, 0, 39, 40}};
    arcscrns::ScreenMW(t, arcscrns::MWRule{0.86L, 3.0L, nullptr, trim}, 10, 1, arcs);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(Same(arcs[0], trim ? AmbArc{5, 5, 5, 34, 30} : AmbArc{5, 0, 0, 39, 40}));
  }
}

// Weight 2 sin(E) below 30 degrees, 1 above; the weighted scatter of {0, 1}
// with weights {1, 1/2}: sums S = 1/2, Q = 1/2, N = 3/2, so
// sqrt((Q - S^2 / N) / (2 - 1)) = sqrt(1/3).
TEST(RecordArcs, MWWeightsAndWeightedScatter) {
  EXPECT_NEAR(arcscrns::MWWeight(deg2rad(10.0L)), 2.0L * std::sin(deg2rad(10.0L)), 1e-15L);
  EXPECT_EQ(arcscrns::MWWeight(deg2rad(45.0L)), 1.0L);
  arcscrns::MWTrack tr;
  tr.x = {0.0L, 1.0L};
  tr.w = {1.0L, 0.5L};
  EXPECT_NEAR(arcscrns::MWScatter(tr), std::sqrt(1.0L / 3.0L), 1e-15L);

  // Through ScreenMW: the low values weigh less, so the same track passes.
  Table t(rectest::Repeat({5}, 20));
  t.MW.Resize(t.nsatall, 1, gnssobs());
  matrix<long double> E(20, 1, deg2rad(60.0L));  // rad
  for (int32_t k = 0; k < 20; ++k) t.MW(k) = k % 2 == 0 ? 3.0L : 4.0L;
  for (int32_t k = 1; k < 20; k += 2) E(k, 0) = deg2rad(1.0L);
  for (bool weighted : {false, true}) {
    SCOPED_TRACE(weighted);
    std::vector<AmbArc> arcs = {{5, 0, 0, 19, 20}};
    arcscrns::ScreenMW(t, arcscrns::MWRule{0.3L, 6.0L, weighted ? &E : nullptr, false}, 5, 1, arcs);
    ASSERT_FALSE(arcs.empty());
    EXPECT_EQ(Same(arcs[0], AmbArc{5, 0, 0, 19, 20}), weighted);
  }
}

}  // namespace
