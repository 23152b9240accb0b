// Connection of ambiguity arcs: cycle slips injected into a synthetic series
// of single differences are found, repaired and the arcs merged; pairs that
// must not connect stay apart; the a-priori values follow the repaired data.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AmbTestUtil.h"
#include "ConAmbiguities.h"
#include "GNSS/mGNSSc.h"

using namespace ambtest;

namespace {

constexpr long double l1 = GPSc::lamb1;  // m
constexpr long double l2 = GPSc::lamb2;  // m
constexpr long double gam = GPSc::alpha;  // (f1/f2)^2

// Clean observations of one record: phases in cycles, codes and
// combinations in metres.
struct Obs {
  long double C1, P2, L1, L2;
  long double L3() const { return GPSc::LCion1 * l1 * L1 - GPSc::LCion2 * l2 * L2; }
  long double L4() const { return l1 * L1 - l2 * L2; }
  long double MW() const {
    return GPSc::LCwl1 * l1 * L1 - GPSc::LCwl2 * l2 * L2 - (GPSc::LCnl1 * C1 + GPSc::LCnl2 * P2);
  }
};

// One GPS satellite (3) through arcs of 40 epochs at 30 s, separated by the
// given gaps (seconds from the last epoch of one arc to the first of the
// next). Range and ionosphere are smooth in time; codes carry 0.1 m and
// phases 1 mm of noise. slips[a] are the L1 and L2 cycles added to arc a and
// every later arc (a slip stays in the data).
struct SlipScene : Scene {
  std::vector<Obs> clean;
  std::vector<Arc> arcs;

  SlipScene(const std::vector<long double>& gaps, const std::vector<std::pair<long double, long double>>& slips) {
    const int32_t nArc = static_cast<int32_t>(gaps.size()) + 1;
    std::vector<long double> times;
    std::vector<std::vector<int16_t>> sats;
    long double t = 0;
    for (int32_t a = 0; a < nArc; ++a) {
      if (a > 0) t += gaps[static_cast<std::size_t>(a - 1)] - 30.0L;
      arcs.push_back({3, a * 40, a * 40 + 39});
      for (int32_t e = 0; e < 40; ++e, t += 30.0L) {
        times.push_back(t);
        sats.push_back({3});
      }
    }
    Build(times, sats);
    SetArcs(arcs);
    std::mt19937 rng(92);
    std::normal_distribution<double> code(0.0, 0.1), phase(0.0, 0.001);
    long double s1 = 0, s2 = 0;
    for (int32_t e = 0; e < d.neph; ++e) {
      if (e % 40 == 0 && e > 0) {
        s1 += slips[static_cast<std::size_t>(e / 40 - 1)].first;
        s2 += slips[static_cast<std::size_t>(e / 40 - 1)].second;
      }
      const long double tt = times[static_cast<std::size_t>(e)];
      const long double rho = 1234.567L + 0.3L * tt + 1e-4L * tt * tt;  // m
      const long double ion = 2.0L + 1e-3L * tt - 2e-7L * tt * tt;     // m at L1
      Obs o{rho + ion + code(rng), rho + gam * ion + code(rng), (rho - ion + phase(rng)) / l1 + 12.0L,
            (rho - gam * ion + phase(rng)) / l2 - 7.0L};
      clean.push_back(o);
      Obs x = o;
      x.L1 += s1;
      x.L2 += s2;
      d.C1(e) = x.C1;
      d.P2(e) = x.P2;
      d.L1(e) = x.L1;
      d.L2(e) = x.L2;
      d.L3(e) = x.L3();
      d.L4(e) = x.L4();
      d.MW(e) = x.MW();
    }
    gc().ifL1 = gc().ifL2 = gc().ifL3 = true;
    gc().isGLN = gc().isGAL = false;
  }

  std::string Run() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ConAmbiguities(gc());
    err = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
  }

  // Largest difference of the repaired phases and combinations from the
  // clean series over the epochs [e0, e1].
  long double MaxError(int32_t e0, int32_t e1) const {
    long double m = 0;
    for (int32_t e = e0; e <= e1; ++e) {
      const Obs& o = clean[static_cast<std::size_t>(e)];
      m = std::max(m, std::fabs(d.L1(e).GetObs() - o.L1));
      m = std::max(m, std::fabs(d.L2(e).GetObs() - o.L2));
      m = std::max(m, std::fabs(d.L3(e).GetObs() - o.L3()));
      m = std::max(m, std::fabs(d.L4(e).GetObs() - o.L4()));
      m = std::max(m, std::fabs(d.MW(e).GetObs() - o.MW()));
    }
    return m;
  }

  std::string err;
};

// The later line of a connected pair as the report prints it.
std::string FixedLine(int id, const std::string& epochs, int32_t count, long double wl, long double dl2,
                      long double dl1) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << std::setw(8) << id << std::string(10, ' ') << epochs << std::setw(10)
    << count << std::setw(10) << "YES" << std::setw(12) << static_cast<double>(wl) << std::setw(8) << ""
    << std::setw(10) << "YES" << std::setw(12) << static_cast<double>(dl2) << std::setw(8) << "" << std::setw(12)
    << static_cast<double>(dl1) << "   FIXED\n";
  return s.str();
}

}  // namespace

TEST(ConAmbiguities, InjectedSlipsAreRepairedAndArcsMerged) {
  struct Case {
    long double dL1, dL2;  // cycles
  };
  // +1 and +3 cycles on L1 alone, a slip on both frequencies (wide lane 2,
  // L2 -3, L1 -1), no slip at all, and a receiver's phase reset of millions
  // of cycles (L4 and the wide lane move by 1.8e6 m and 9.5e6 m).
  for (const Case c : {Case{1, 0}, Case{3, 0}, Case{-1, -3}, Case{0, 0}, Case{17242354, 6180029}}) {
    SCOPED_TRACE(testing::Message() << "slip L1 " << static_cast<double>(c.dL1) << " L2 " << static_cast<double>(c.dL2));
    SlipScene s({60}, {{c.dL1, c.dL2}});
    const std::string out = s.Run();
    TesvarC& g = s.gc();
    ASSERT_EQ(g.AmbSat.NRow(), 1) << out;
    EXPECT_EQ(g.nAmbL1, 1);
    EXPECT_EQ(g.nAmbL3, 1);
    EXPECT_EQ(g.AmbIndex(0, 0), 0);
    EXPECT_EQ(g.AmbIndex(0, 1), 0);
    EXPECT_EQ(g.AmbIndex(0, 2), 79);
    EXPECT_EQ(g.AmbIndex(0, 3), 80);
    EXPECT_EQ(g.nAmbCorrL1, 1);
    EXPECT_EQ(g.nAmbCorrL2, 1);
    EXPECT_EQ(g.nAmbCorrL3, 1);
    EXPECT_LT(static_cast<double>(s.MaxError(0, 79)), 1e-7);
    EXPECT_TRUE(Has(out, FixedLine(2, " 53462 37230.0     53462 38400.0", 40, c.dL1 - c.dL2, c.dL2, c.dL1))) << out;
    EXPECT_TRUE(Has(out, "  # of possible ambiguities to fix    :    1\n  # of fixed/connected ambiguities    :    1\n"));

    // A-priori values of the merged arc from the repaired data.
    long double m1 = 0, m3 = 0;
    for (int32_t e = 0; e < 80; ++e) {
      m1 += l1 * s.clean[static_cast<std::size_t>(e)].L1 - s.clean[static_cast<std::size_t>(e)].C1;
      m3 += s.clean[static_cast<std::size_t>(e)].L3() - s.clean[static_cast<std::size_t>(e)].C1;
    }
    EXPECT_NEAR(static_cast<double>(g.xAmbL1(0)), static_cast<double>(m1 / 80), 1e-7);
    EXPECT_NEAR(static_cast<double>(g.xAmbL3(0)), static_cast<double>(m3 / 80), 1e-7);
  }
}

TEST(ConAmbiguities, ChainOfThreeArcsWithTwoSlips) {
  // +1 cycle on L1 at the first break and 3 more at the second: the third arc
  // is judged after the second was repaired, so its slip is 4 against the
  // first arc's level.
  SlipScene s({60, 90}, {{1, 0}, {3, 0}});
  const std::string out = s.Run();
  TesvarC& g = s.gc();
  ASSERT_EQ(g.AmbSat.NRow(), 1) << out;
  EXPECT_EQ(g.AmbIndex(0, 2), 119);
  EXPECT_EQ(g.nAmbCorrL1, 2);
  EXPECT_LT(static_cast<double>(s.MaxError(0, 119)), 1e-7);
  EXPECT_TRUE(Has(out, FixedLine(2, " 53462 37230.0     53462 38400.0", 40, 1, 0, 1))) << out;
  EXPECT_TRUE(Has(out, FixedLine(3, " 53462 38490.0     53462 39660.0", 40, 4, 0, 4))) << out;
  EXPECT_TRUE(Has(out, "  # of fixed/connected ambiguities    :    2\n"));
}

TEST(ConAmbiguities, PairsThatMustNotConnect) {
  // Half a cycle on L1 and L2: the wide lane is whole, L2 is not.
  {
    SlipScene s({60}, {{0.5L, 0.5L}});
    const std::string out = s.Run();
    EXPECT_EQ(s.gc().AmbSat.NRow(), 2);
    EXPECT_FALSE(Has(out, "   FIXED\n"));
    EXPECT_TRUE(Has(out, "       YES        0.00                NO        -.--                -.--\n")) << out;
    EXPECT_EQ(s.gc().nAmbCorrL1, 0);
    // Nothing repaired: the later arc keeps its half cycles.
    EXPECT_NEAR(static_cast<double>(s.d.L1(40).GetObs() - s.clean[40].L1), 0.5, 1e-9);
  }
  // Gap of exactly 300 s: no candidate, no heading, no merge.
  {
    SlipScene s({300}, {{1, 0}});
    const std::string out = s.Run();
    EXPECT_EQ(s.gc().AmbSat.NRow(), 2);
    EXPECT_FALSE(Has(out, "STATUS"));
    EXPECT_TRUE(Has(out, "\n   " + std::string(137, '-') + "\n\n  # of possible ambiguities to fix    :    0\n"));
    // The a-priori values are recomputed all the same.
    EXPECT_NE(s.gc().xAmbL1(1), 0.0L);
  }
  // 299 s is a candidate.
  {
    SlipScene s({299}, {{1, 0}});
    s.Run();
    EXPECT_EQ(s.gc().AmbSat.NRow(), 1);
  }
  // Consecutive arcs of two satellites are never a pair.
  {
    SlipScene s({60}, {{0, 0}});
    s.gc().AmbSat(1) = 5;
    s.d.sat = 3;
    for (int32_t k = 40; k < 80; ++k) s.d.sat(k) = 5;
    const std::string out = s.Run();
    EXPECT_EQ(s.gc().AmbSat.NRow(), 2);
    EXPECT_FALSE(Has(out, "STATUS"));
  }
}

TEST(ConAmbiguities, TooFewValuesNeverConnect) {
  // The later arc has a single MW value: its deviation is not a number.
  {
    SlipScene s({60}, {{0, 0}});
    for (int32_t e = 41; e < 80; ++e) s.d.MW(e) = 0.0L;
    const std::string out = s.Run();
    EXPECT_EQ(s.gc().AmbSat.NRow(), 2);
    EXPECT_FALSE(Has(out, "   FIXED\n"));
  }
  // The later arc has no L4 value: the fit cannot give a jump (singular
  // normal matrix), the warning is printed and the pair stays apart even
  // though the wide lane is whole.
  {
    SlipScene s({60}, {{0, 0}});
    for (int32_t e = 40; e < 80; ++e) s.d.L4(e) = 0.0L;
    long double dL4 = 0, sdL4 = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    GetL4CSlip(s.gc(), 1, dL4, sdL4);
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::isnan(dL4));
    EXPECT_TRUE(std::isnan(sdL4));
    EXPECT_TRUE(Has(err, "#### Tesvar: Warning -> PROBLEMS INVERTING MATRIX N - SINGULARITY POSSIBILITY!!! ####"));
    const std::string out = s.Run();
    EXPECT_EQ(s.gc().AmbSat.NRow(), 2);
    EXPECT_FALSE(Has(out, "   FIXED\n"));
  }
}

TEST(ConAmbiguities, JumpEstimatesAgainstTruth) {
  // Wide-lane and L4 jumps of a known slip, before any repair.
  SlipScene s({60}, {{2, -1}});
  long double dMW = 0, sdMW = 0, dL4 = 0, sdL4 = 0;
  GetMWCSlip(s.gc(), 1, GPSc::lamWL, dMW, sdMW);
  GetL4CSlip(s.gc(), 1, dL4, sdL4);
  EXPECT_NEAR(static_cast<double>(dMW), 3.0, 0.1);
  EXPECT_LT(static_cast<double>(sdMW), 0.05);
  EXPECT_GT(static_cast<double>(sdMW), 0.0);
  EXPECT_NEAR(static_cast<double>(dL4), static_cast<double>(2 * l1 + l2), 0.003);
  EXPECT_LT(static_cast<double>(sdL4), 0.003);
}

TEST(ConAmbiguities, RepairOfGalileoTouchesE5bNotL2) {
  Scene s;
  s.Uniform(4, 30.0L, {211});
  s.SetArcs({{211, 0, 1}, {211, 2, 3}});
  for (int32_t k = 0; k < 4; ++k) {
    s.d.L1(k) = 100.0L;
    s.d.L2(k) = 200.0L;
    s.d.L7(k) = 300.0L;
    s.d.L3(k) = 10.0L;
    s.d.L4(k) = 20.0L;
    s.d.MW(k) = 30.0L;
  }
  s.gc().ifL3 = true;
  RepairAmb(s.gc(), 1, 2.0L, -1.0L);
  for (int32_t k = 0; k < 4; ++k) {
    const bool later = k >= 2;
    EXPECT_EQ(s.d.L1(k).GetObs(), later ? 98.0L : 100.0L);
    EXPECT_EQ(s.d.L2(k).GetObs(), 200.0L);
    EXPECT_EQ(s.d.L7(k).GetObs(), later ? 301.0L : 300.0L);
    const long double dL3 = GALILEOc::LCion1 * GALILEOc::lamb1 * 2 + GALILEOc::LCion2 * GALILEOc::lamb2;
    const long double dL4 = GALILEOc::lamb1 * 2 + GALILEOc::lamb2;
    const long double dMW = GALILEOc::LCwl1 * GALILEOc::lamb1 * 2 + GALILEOc::LCwl2 * GALILEOc::lamb2;
    EXPECT_NEAR(static_cast<double>(s.d.L3(k).GetObs()), static_cast<double>(later ? 10 - dL3 : 10), 1e-12);
    EXPECT_NEAR(static_cast<double>(s.d.L4(k).GetObs()), static_cast<double>(later ? 20 - dL4 : 20), 1e-12);
    EXPECT_NEAR(static_cast<double>(s.d.MW(k).GetObs()), static_cast<double>(later ? 30 - dMW : 30), 1e-12);
  }
  // The coefficient set stays with the repaired satellite's system.
  EXPECT_EQ(GLC::lamb2, GALILEOc::lamb2);
  EXPECT_EQ(GLC::LCion1, GALILEOc::LCion1);
}

TEST(ConAmbiguities, MergeOfFlaggedRows) {
  // Rows 1 and 2 join row 0, row 4 joins row 3; values of the first row of
  // each run are kept for the selected types, the others become 0.
  Scene s;
  s.Uniform(50, 30.0L, {3, 5});
  s.SetArcs({{3, 0, 9}, {3, 10, 19}, {3, 20, 29}, {5, 0, 9}, {5, 12, 49}});
  TesvarC& g = s.gc();
  g.ifL1 = true;
  for (int32_t i = 0; i < 5; ++i) {
    g.xAmbL1(i) = 1.0L + i;
    g.xAmbL2(i) = 10.0L + i;
  }
  matrix<bool> flags(5, 1, false);
  flags(1) = flags(2) = flags(4) = true;
  ConAmbIntervals(g, flags);
  ASSERT_EQ(g.nAmbL1, 2);
  EXPECT_EQ(g.nAmbL2, 2);
  EXPECT_EQ(g.AmbIndex(0, 0), 0);
  EXPECT_EQ(g.AmbIndex(0, 2), 29);
  EXPECT_EQ(g.AmbIndex(0, 3), 30);
  EXPECT_EQ(g.AmbSat(1), 5);
  EXPECT_EQ(g.AmbIndex(1, 1), 0);
  EXPECT_EQ(g.AmbIndex(1, 2), 49);
  EXPECT_EQ(g.AmbIndex(1, 3), 48);
  EXPECT_EQ(g.xAmbL1(1), 4.0L);
  EXPECT_EQ(g.xAmbL2(0), 0.0L);
}

TEST(ConAmbiguities, NoArcAtAllPrintsEmptyTables) {
  Scene s;
  s.Uniform(3, 30.0L, {3});
  s.SetArcs({});
  s.gc().ifMW = true;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ConAmbiguities(s.gc());
  testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(Has(out, "CONNECTING CONSECUTIVE AMBIGUITIES:\n" + std::string(35, '=') + "\n\n"));
  EXPECT_TRUE(Has(out, "  Maximum time gap between cons. amb  :  300.0 s\n"));
  EXPECT_TRUE(Has(out, "   Max float value precision          :   0.15 cy\n"));
  EXPECT_TRUE(Has(out, "  # of possible ambiguities to fix    :    0\n  # of fixed/connected ambiguities    :    0\n"));
  EXPECT_TRUE(Has(out, "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB\n   " + std::string(57, '-') +
                           "\n   " + std::string(57, '-') + "\n"))
      << out;
  EXPECT_EQ(s.gc().nAmbL1, 0);
}

TEST(ConAmbiguities, AprioriOfGalileoArcWithoutE5bInTheFile) {
  // L1 and L2 selected, the file has no E5b: the arc's L2 value stays 0 and
  // its count is the L1 count; the L1 value is the mean of lamb1 L1 - C1.
  Scene s;
  s.Uniform(6, 30.0L, {211});
  s.SetArcs({{211, 0, 5}});
  s.h.iL7 = false;
  s.d.L7.Resize(0, 1);
  long double sum = 0;
  for (int32_t k = 0; k < 6; ++k) {
    s.d.C1(k) = 100.0L + k;
    if (k != 2) {
      s.d.L1(k) = 1000.0L + 3 * k;
      sum += GALILEOc::lamb1 * (1000.0L + 3 * k) - (100.0L + k);
    }
  }
  TesvarC& g = s.gc();
  g.ifL1 = g.ifL2 = true;
  g.isGPS = g.isGLN = false;
  testing::internal::CaptureStdout();
  ConAmbiguities(g);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.AmbIndex(0, 3), 5);
  EXPECT_NEAR(static_cast<double>(g.xAmbL1(0)), static_cast<double>(sum / 5), 1e-9);
  EXPECT_EQ(g.xAmbL2(0), 0.0L);
  EXPECT_TRUE(Has(out, "       1   E11     53462 36000.0     53462 36150.0")) << out;
}
