// Ambiguity clusters and reference ambiguities: clusters against a brute-force
// union of overlapping arcs, reference choice, reduction and the report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AmbTestUtil.h"
#include "SetRefSatellite.h"

using namespace ambtest;

namespace {

using Span = std::pair<int32_t, int32_t>;

// Brute force: every arc its own group; two groups whose spans share at
// least one epoch are joined, until no pair does. Sorted by start.
std::vector<Span> UnionOfArcs(const std::vector<Arc>& arcs, int sLabel) {
  // Only arcs of one system are kept: satellites above sLabel and at most sLabel + 99, so label
  // 100 keeps 101 to 199 and label 0 keeps 1 to 99.
  std::vector<Span> g;
  for (const Arc& a : arcs)
    if (a.sat > sLabel && a.sat <= sLabel + 99) g.emplace_back(a.e0, a.e1);
  // Join until a whole pass finds no overlapping pair; each join restarts the scan because the
  // erase shifts the later groups.
  bool joined = true;
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < g.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < g.size() && !joined; ++j)
        if (g[i].first <= g[j].second && g[j].first <= g[i].second) {
          g[i] = {std::min(g[i].first, g[j].first), std::max(g[i].second, g[j].second)};
          // Group j is merged into i, so it is removed; i keeps the widened span.
          g.erase(g.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
  }
  // Pairs sort by start, then by end, matching the order the expected lists are written in.
  std::sort(g.begin(), g.end());
  return g;
}

// Calls the library routine on arcs laid out as its tables expect; neph defaults to 1000, more
// than the largest last epoch the random test can make (400 + 80).
std::vector<Span> Clusters(const std::vector<Arc>& arcs, int sLabel, int32_t neph = 1000) {
  // Only columns 0 and 2, first and last epoch, are filled; the other two stay 0.
  matrix<int32_t> index(static_cast<int32_t>(arcs.size()), 4, 0);
  matrix<int16_t> sats(static_cast<int32_t>(arcs.size()), 1, 0);
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    sats(static_cast<int32_t>(i)) = arcs[i].sat;
    index(static_cast<int32_t>(i), 0) = arcs[i].e0;
    index(static_cast<int32_t>(i), 2) = arcs[i].e1;
  }
  matrix<int32_t> cl;
  // A value the routine cannot leave behind by chance, so the row check below proves it set the
  // count.
  int32_t n = -5;
  SetAmbClusters(neph, cl, n, index, sats, sLabel);
  EXPECT_EQ(cl.NRow(), n);
  std::vector<Span> out;
  for (int32_t c = 0; c < n; ++c) {
    EXPECT_EQ(cl.NCol(), 4);
    // Columns 2 and 3 must still hold -1 after the clusters are built.
    EXPECT_EQ(cl(c, 2), -1);
    EXPECT_EQ(cl(c, 3), -1);
    out.emplace_back(cl(c, 0), cl(c, 1));
  }
  return out;
}

}  // namespace

TEST(AmbClusters, LayoutsEqualUnionOfOverlappingArcs) {
  struct Case {
    const char* what;
    std::vector<Arc> arcs;
    int sLabel;
    std::vector<Span> expected;  // written out by hand
  };
  const std::vector<Case> cases = {
      {"three satellites, two clusters", {{5, 0, 100}, {7, 50, 300}, {9, 301, 400}}, 0, {{0, 300}, {301, 400}}},
      {"arcs sharing an epoch join", {{3, 0, 10}, {4, 10, 20}}, 0, {{0, 20}}},
      {"arcs that merely touch do not", {{3, 0, 10}, {4, 11, 20}}, 0, {{0, 10}, {11, 20}}},
      {"nested arc", {{3, 0, 100}, {4, 10, 50}, {5, 101, 120}}, 0, {{0, 100}, {101, 120}}},
      {"table order is not time order", {{9, 301, 400}, {3, 0, 10}, {7, 50, 300}, {5, 0, 100}}, 0, {{0, 300}, {301, 400}}},
      {"chain bridged by a later row", {{1, 0, 10}, {2, 20, 30}, {3, 5, 25}}, 0, {{0, 30}}},
      {"a gap no arc covers", {{1, 0, 10}, {2, 0, 12}, {1, 40, 60}, {2, 61, 70}}, 0, {{0, 12}, {40, 60}, {61, 70}}},
      {"other systems are not mixed in", {{1, 0, 10}, {105, 5, 50}, {205, 11, 40}}, 0, {{0, 10}}},
      {"GLONASS arcs by their own label", {{1, 0, 10}, {105, 5, 50}, {110, 51, 60}, {205, 11, 40}}, 100, {{5, 50}, {51, 60}}},
      {"Galileo", {{1, 0, 10}, {205, 11, 40}, {299, 30, 41}}, 200, {{11, 41}}},
      {"a system without arcs has no cluster", {{1, 0, 10}}, 100, {}},
      {"no arc at all", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both the brute force and the routine are checked against the hand-written spans, so each
    // case also tests the brute force the random test relies on.
    EXPECT_EQ(UnionOfArcs(c.arcs, c.sLabel), c.expected);
    EXPECT_EQ(Clusters(c.arcs, c.sLabel), c.expected);
  }
}

TEST(AmbClusters, RandomLayoutsEqualUnionOfOverlappingArcs) {
  // A fixed seed makes every trial reproducible from its number.
  std::mt19937 rng(20050402);
  // Satellite numbers 1 to 32 all fall under label 0, and spans may be a single epoch (length 0).
  std::uniform_int_distribution<int> nArcs(1, 25), start(0, 400), len(0, 80), prn(1, 32);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Arc> arcs;
    const int n = nArcs(rng);
    for (int i = 0; i < n; ++i) {
      const int s = start(rng);
      arcs.push_back({static_cast<int16_t>(prn(rng)), s, s + len(rng)});
    }
    // ASSERT stops at the first differing trial and names it.
    ASSERT_EQ(Clusters(arcs, 0), UnionOfArcs(arcs, 0)) << "trial " << trial;
  }
}

namespace {

// GPS satellites 3, 5, 7 over 20 epochs at 30 s; arcs 3: 0-19, 5: 0-9,
// 7: 5-19 (one cluster) with L1 and L2 everywhere unless a test removes them.
struct RefScene : Scene {
  RefScene() {
    // Epoch e lies at 36000 + 30 e seconds of day 53462, with records in the order 3, 5, 7, so
    // record k of epoch e is 3 e plus the satellite's place.
    Uniform(20, 30.0L, {3, 5, 7});
    SetArcs({{3, 0, 19}, {5, 0, 9}, {7, 5, 19}});
    // Every record gets nonzero L1 and L2 (0 means missing), so every record counts as
    // dual-frequency.
    for (int32_t k = 0; k < d.nobs; ++k) {
      d.L1(k) = 1000.0L + k;
      d.L2(k) = 800.0L + k;
      d.MW(k) = 5.0L;
    }
    TesvarC& g = gc();
    g.isGLN = g.isGAL = false;
    g.ifL1 = g.ifL2 = true;
    // A-priori values chosen so the reductions give round numbers: 12.5 - 10 = 2.5, -4 - 10 = -14,
    // 3 - 1 = 2 and 9 - 7.25 = 1.75.
    g.xAmbL1(0) = 10.0L;
    g.xAmbL1(1) = 12.5L;
    g.xAmbL1(2) = -4.0L;
    g.xAmbL2(0) = 1.0L;
    g.xAmbL2(1) = 2.0L;
    g.xAmbL2(2) = 3.0L;
    g.xAmbMW.Resize(3, 1, 0.0L);
    g.sAmbMW.Resize(3, 1, 0.0L);
    g.xAmbMW(0) = 7.25L;
    g.xAmbMW(1) = 9.0L;
    g.xAmbMW(2) = 3.0L;
    g.sAmbMW(0) = 0.03L;
    g.sAmbMW(1) = 0.04L;
    g.sAmbMW(2) = 0.05L;
  }
  // stderr is kept in err and stdout returned, so tests can check warnings and the report apart.
  std::string Run() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SetRefSatellite(gc());
    err = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
  }
  std::string err;
};

}  // namespace

// Satellite 3 has 20 dual-frequency records, 7 has 15 (epochs 5 to 19) and 5 has 10, so row 0 must
// become the reference.
TEST(SetRefSatellite, MostDualFrequencyRecordsIsReferenceAndValuesReduce) {
  RefScene s;
  TesvarC& g = s.gc();
  const std::string out = s.Run();
  ASSERT_EQ(g.nAmbClustersG, 1);
  EXPECT_EQ(g.AmbClustersG(0, 0), 0);
  EXPECT_EQ(g.AmbClustersG(0, 1), 19);
  // Column 2 holds the arc count of the cluster and column 3 the row of its reference arc.
  EXPECT_EQ(g.AmbClustersG(0, 2), 3);
  EXPECT_EQ(g.AmbClustersG(0, 3), 0);  // satellite 3: 20 dual-frequency records
  EXPECT_TRUE(g.isRefSat(0));
  EXPECT_FALSE(g.isRefSat(1));
  EXPECT_FALSE(g.isRefSat(2));
  EXPECT_EQ(g.nRefSat, 1);
  // The reference's own value is reduced by itself to zero.
  EXPECT_NEAR(static_cast<double>(g.xAmbL1(0)), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(g.xAmbL1(1)), 2.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(g.xAmbL1(2)), -14.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(g.xAmbL2(2)), 2.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(g.xAmbMW(1)), 1.75, 1e-15);
  // Reference sigma: sqrt(2) times its own; others combine with it.
  EXPECT_NEAR(static_cast<double>(g.sAmbMW(0)), 0.03 * std::sqrt(2.0), 1e-15);
  // A reduced sigma is the root sum square with the reference's: sqrt(0.0009 + 0.0025) is about
  // 0.0583.
  EXPECT_NEAR(static_cast<double>(g.sAmbMW(2)), std::sqrt(0.03 * 0.03 + 0.05 * 0.05), 1e-15);
  EXPECT_EQ(s.err, "");

  EXPECT_TRUE(Has(out, "   Number of GPS ambiguity clusters    :    1\n"));
  EXPECT_FALSE(Has(out, "Number of GLONASS"));
  EXPECT_FALSE(Has(out, "GLONASS AMBIGUITY CLUSTERS"));
  EXPECT_TRUE(Has(out, "      ID       START EPOCH         END EPOCH    #AMB/CLUSTER           PRN  #OBS/AMB\n"));
  // The last epoch is 36000 + 19 x 30 = 36570 s; the 3 is the cluster's arc count and 20 the
  // reference's record count.
  EXPECT_TRUE(Has(out, "       1     53462 36000.0     53462 36570.0               3       1   G 3        20\n"))
      << out;
  // Final table: L1 and L2 columns, the reference row and a reduced row.
  EXPECT_TRUE(Has(out, "      ID    AC   PRN       START EPOCH         END EPOCH      L1 AMB [m]      L2 AMB [m]     "
                       "MW AMB [cy] : STD[cy]  #OBS/AMB\n"));
  // 53 + 3 x 16 + 20 = 121 dashes, one 16-wide column each for L1, L2 and MW.
  EXPECT_TRUE(Has(out, "   " + std::string(53 + 16 * 3 + 20, '-') + "\n"));
  // The reference row leaves its value columns blank, 16 x 2 + 36 - 26 = 42 spaces, before the
  // marker.
  EXPECT_TRUE(Has(out, "       1     1   G 3     53462 36000.0     53462 36570.0" + std::string(16 * 2 + 36 - 26, ' ') +
                           " ** REFERENCE SATELLITE **\n"));
  // Satellite 5 ends at 36000 + 9 x 30 = 36270 s; its sigma sqrt(0.03 x 0.03 + 0.04 x 0.04) is
  // exactly 0.05, and it has 10 records.
  EXPECT_TRUE(Has(out, "       2     1   G 5     53462 36000.0     53462 36270.0          2.5000          1.0000"
                       "          1.7500    0.0500        10\n"))
      << out;
}

TEST(SetRefSatellite, TieKeepsLowerRowAndGalileoCountsE5b) {
  // Equal dual-frequency counts: the lower row wins.
  {
    RefScene s;
    // Satellites 5 and 3 have 10 records each in epochs 0 to 9, satellite 7 has 15, so row 2 wins
    // outright; the MW tables are refilled with zeros.
    s.SetArcs({{5, 0, 9}, {3, 0, 9}, {7, 5, 19}});
    s.gc().xAmbMW.Resize(3, 1, 0.0L);
    s.gc().sAmbMW.Resize(3, 1, 0.0L);
    s.Run();
    ASSERT_EQ(s.gc().nAmbClustersG, 1);
    EXPECT_EQ(s.gc().AmbClustersG(0, 3), 2);  // satellite 7 has 15 records, the others 10
  }
  {
    RefScene s;
    // With only the two 10-record arcs, row 0 (satellite 5) wins over row 1 even though satellite
    // 3 sorts lower.
    s.SetArcs({{5, 0, 9}, {3, 0, 9}});
    s.gc().xAmbMW.Resize(2, 1, 0.0L);
    s.gc().sAmbMW.Resize(2, 1, 0.0L);
    s.Run();
    EXPECT_EQ(s.gc().AmbClustersG(0, 3), 0);
  }
  // Galileo: L1 with L7 counts, L2 plays no part.
  {
    Scene s;
    // Two Galileo satellites over 10 epochs: 211 has L1 and L2 but no L7 and counts 0, 212 has L7
    // in 3 epochs and counts 3.
    s.Uniform(10, 30.0L, {211, 212});
    s.SetArcs({{211, 0, 9}, {212, 0, 9}});
    TesvarC& g = s.gc();
    g.isGPS = g.isGLN = false;
    g.ifL1 = g.ifL2 = true;
    g.xAmbMW.Resize(2, 1, 0.0L);
    g.sAmbMW.Resize(2, 1, 0.0L);
    for (int32_t e = 0; e < 10; ++e) {
      s.d.L1(s.Rec(e, 211)) = 1.0L;
      s.d.L2(s.Rec(e, 211)) = 1.0L;  // not an E5b phase
      s.d.L1(s.Rec(e, 212)) = 1.0L;
      if (e < 3) s.d.L7(s.Rec(e, 212)) = 1.0L;
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SetRefSatellite(g);
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "");
    ASSERT_EQ(g.nAmbClustersE, 1);
    // So the reference is row 1, satellite 212.
    EXPECT_EQ(g.AmbClustersE(0, 3), 1);
  }
}

TEST(SetRefSatellite, EverySelectedSystemWithoutArcsHasZeroClusters) {
  // Mended: GLONASS and Galileo are selected but have no arc; the run goes on
  // and reports zero clusters for them.
  RefScene s;
  TesvarC& g = s.gc();
  g.isGLN = g.isGAL = true;
  const std::string out = s.Run();
  EXPECT_EQ(g.nAmbClustersG, 1);
  EXPECT_EQ(g.nAmbClustersR, 0);
  EXPECT_EQ(g.nAmbClustersE, 0);
  // A system without arcs gets an empty table as well as a zero count.
  EXPECT_EQ(g.AmbClustersR.NRow(), 0);
  EXPECT_TRUE(Has(out, "   Number of GLONASS ambiguity clusters:    0\n"));
  EXPECT_TRUE(Has(out, "GALILEO AMBIGUITY CLUSTERS AND REFERENCE SATELLITES:"));
  // Only the GPS cluster contributes a reference.
  EXPECT_EQ(g.nRefSat, 1);
}

TEST(SetRefSatellite, MelbourneWuebbenaOnlyWithoutAnyArcRunsThrough) {
  // The arc set-up keeps no arc when only MW is selected: no table rows.
  Scene s;
  s.Uniform(5, 30.0L, {3});
  // No arcs at all, and MW tables of zero rows to match.
  s.SetArcs({});
  TesvarC& g = s.gc();
  g.ifMW = true;
  g.xAmbMW.Resize(0, 1);
  g.sAmbMW.Resize(0, 1);
  testing::internal::CaptureStdout();
  SetRefSatellite(g);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.nAmbClustersG + g.nAmbClustersR + g.nAmbClustersE, 0);
  EXPECT_EQ(g.nRefSat, 0);
  // No L1/L2/L3 column: the rule is 53 + 16 + 20 dashes.
  EXPECT_TRUE(Has(out, "      ID    AC   PRN       START EPOCH         END EPOCH     MW AMB [cy] : STD[cy]  #OBS/AMB\n"));
  EXPECT_TRUE(Has(out, "   " + std::string(53 + 16 + 20, '-') + "\n"));
}

TEST(SetRefSatellite, ClusterWithoutDualFrequencyArcStillGetsOneReference) {
  // Mended: L1-only data. The arc with the most L1 records becomes the
  // reference, with a warning, and the cluster's values are reduced by it.
  RefScene s;
  TesvarC& g = s.gc();
  g.ifL2 = false;
  // L2 cleared everywhere, so no record in the cluster is dual-frequency.
  for (int32_t k = 0; k < s.d.nobs; ++k) s.d.L2(k) = 0.0L;
  s.d.L1(s.Rec(0, 3)) = 0.0L;  // satellite 3: 19 L1 records, satellite 7: 15
  const std::string out = s.Run();
  ASSERT_EQ(g.nAmbClustersG, 1);
  EXPECT_EQ(g.AmbClustersG(0, 3), 0);
  EXPECT_EQ(g.nRefSat, 1);
  EXPECT_TRUE(g.isRefSat(0));
  // The reduction still subtracts the reference: 12.5 - 10 = 2.5.
  EXPECT_NEAR(static_cast<double>(g.xAmbL1(1)), 2.5, 1e-15);
  EXPECT_TRUE(Has(s.err, "#### Tesvar: Warning -> NO DUAL-FREQUENCY OBSERVATIONS IN GPS AMBIGUITY CLUSTER 1: "
                         "REFERENCE AMBIGUITY CHOSEN BY THE NUMBER OF PHASE OBSERVATIONS! ####"))
      << s.err;
  // The reference row reports its 19 L1 records.
  EXPECT_TRUE(Has(out, "   G 3        19\n")) << out;

  // Two clusters, the second without any phase record at all: its first arc.
  RefScene t;
  // Arcs 0-9 and the pair 10-19 and 12-19 do not overlap, giving clusters {0,9} and {10,19}.
  t.SetArcs({{3, 0, 9}, {5, 10, 19}, {7, 12, 19}});
  for (int32_t k = 0; k < t.d.nobs; ++k) {
    t.d.L2(k) = 0.0L;
    // first[10] is 30, three records per epoch for ten epochs, so every record from epoch 10 on
    // loses L1 and the second cluster has no phase at all.
    if (k >= t.first[10]) t.d.L1(k) = 0.0L;
  }
  t.gc().ifL2 = false;
  t.Run();
  ASSERT_EQ(t.gc().nAmbClustersG, 2);
  EXPECT_EQ(t.gc().AmbClustersG(0, 3), 0);
  // With no phase record to count, the second cluster takes its first arc, row 1 (satellite 5).
  EXPECT_EQ(t.gc().AmbClustersG(1, 3), 1);
  EXPECT_EQ(t.gc().nRefSat, 2);
  // Each cluster without dual-frequency data gets its own warning.
  EXPECT_TRUE(Has(t.err, "GPS AMBIGUITY CLUSTER 2:"));
  EXPECT_TRUE(Has(t.err, "GPS AMBIGUITY CLUSTER 1:"));
}
