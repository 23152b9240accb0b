// Arc screening (geometry-free and Melbourne-Wuebbena), the ambiguity
// set-up with its a-priori values and phase removal, and the arc look-up,
// on generated tracks whose cycle slips, gaps and jumps are known.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "GNSSf2/GetAmbIndex.h"
#include "SetAmbiguities.h"
#include "SetLinearCombinations.h"
#include "arcs_fixture.h"

using namespace arctest;

namespace {

const std::vector<int16_t> kTypes = {H::C1, H::P2, H::L1, H::L2};

// rad, the 10 deg mask of the screening tests
constexpr long double kMask = 10.0L * 3.141592653589793L / 180.0L;

// GPS satellite s at epoch i: a slowly changing range and ionosphere, 0.3 m
// of code noise and 1 mm of phase noise.
Rec GpsRec(int16_t s, int32_t i, long double N1 = 100000, long double N2 = 80000) {
  const Band b = GpsBand();
  Obs2 o = Make(b, 20000 + 37.5L * i + 100 * s, 2 + 0.002L * i, N1, N2);
  o.C1 += 0.3L * Noise(i, s);
  o.P2 += 0.3L * Noise(i, s + 50);
  o.L1 += 0.001L * Noise(i, s + 100) / b.lam1();
  o.L2 += 0.001L * Noise(i, s + 150) / b.lam2();
  return {s, {o.C1, o.P2, o.L1, o.L2}};
}

// Epochs 0 .. n-1 at dt seconds with the given satellites on every epoch.
std::vector<Ep> Track(int32_t n, long double dt, const std::vector<int16_t>& sats) {
  std::vector<Ep> eps;
  for (int32_t i = 0; i < n; ++i) {
    Ep e{dt * i, {}};
    for (int16_t s : sats) e.recs.push_back(GpsRec(s, i));
    eps.push_back(e);
  }
  return eps;
}

using Arc = std::tuple<int32_t, int32_t, int32_t>;  // first epoch, last epoch, count

std::vector<Arc> ArcsOf(const Data& t, int16_t s) {
  std::vector<Arc> a;
  for (const PhsDiffData::AmbArc& r : t.d.AmbArcs)
    if (r.sat == s) a.emplace_back(r.first, r.last, r.count);
  return a;
}

// Every arc record's first record is where its first epoch's block starts.
void ExpectBlockStarts(const Data& t) {
  for (const PhsDiffData::AmbArc& r : t.d.AmbArcs) {
    int32_t k = 0;
    for (int32_t e = 0; e < r.first; ++e) k += t.d.nsat(e);
    EXPECT_EQ(r.firstRec, k) << r.sat << " " << r.first;
  }
}

}  // namespace

// Geometry-free screening at 30 s (gap limit 60.5 s, 15 epochs) and 1 s
// (15.5 s, 120 epochs): cycle slips, gaps of the file, elevations below the
// mask, short and noisy tracks. Satellite 9 is under test; satellite 2 runs
// alongside so that record and block indices differ.
TEST(ArcsScreenL4, CutsAtSlipsGapsAndMask) {
  struct Case {
    const char* name;
    long double dt;   // s
    int32_t n;        // epochs
    long double gap;  // s, extra pause before epoch 30
    std::function<void(Data&)> edit;
    std::vector<Arc> expected;
  };
  auto slipAt = [](int32_t k0, long double cycles) {
    return [=](Data& t) {
      for (int32_t i = k0; i < t.d.neph; ++i) t.d.L1(t.Row(i, 9)) += cycles;
    };
  };
  const std::vector<Case> cases = {
      {"clean", 30, 60, 0, [](Data&) {}, {{0, 59, 60}}},
      {"one-cycle slip", 30, 60, 0, slipAt(30, 1), {{0, 29, 30}, {30, 59, 30}}},
      {"slip leaving a short rest", 30, 60, 0, slipAt(50, 1), {{0, 49, 50}}},
      {"gap of the file", 30, 60, 61, [](Data&) {}, {{0, 29, 30}, {30, 59, 30}}},
      {"gap within the limit", 30, 60, 30, [](Data&) {}, {{0, 59, 60}}},
      {"rover below the mask", 30, 60, 0, [](Data& t) { t.gc.ELV(t.Row(40, 9), 1) = 0.1L; },
       {{0, 39, 40}, {41, 59, 19}}},
      {"track too short", 30, 14, 0, [](Data&) {}, {}},
      {"noisy everywhere", 30, 60, 0,
       [](Data& t) {
         for (int32_t i = 0; i < t.d.neph; ++i) t.d.L1(t.Row(i, 9)) += 1.5L * Noise(i, 7);
       },
       {}},
      {"1 s clean", 1, 300, 0, [](Data&) {}, {{0, 299, 300}}},
      {"1 s one-cycle slip", 1, 300, 0, slipAt(150, 1), {{0, 149, 150}, {150, 299, 150}}},
      {"1 s gap", 1, 300, 16, [](Data&) {}, {{30, 299, 270}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Ep> eps = Track(c.n, c.dt, {2, 9});
    for (std::size_t i = 30; i < eps.size(); ++i) eps[i].sec += c.gap;
    Data t(kTypes, eps);
    c.edit(t);
    t.d.SetLC_L4();
    const long double dt = t.h.GetInterval();
    const long double gap = dt < 2 ? 15 * dt + 0.5L : 2 * dt + 0.5L;
    const int32_t minObs = dt < 2 ? 120 : 15;
    int32_t n = -1;
    t.d.ScreenL4Linear(t.gc.ELV, kMask, minObs, 0.05L, 0.02L, gap, n);
    EXPECT_EQ(n, static_cast<int32_t>(t.d.AmbArcs.size()));
    EXPECT_EQ(ArcsOf(t, 9), c.expected);
    ExpectBlockStarts(t);
  }
}

// Melbourne-Wuebbena screening of one arc of 60 epochs (15 values at
// least): a quiet arc is kept as it is; a jump of the level splits it into
// pieces, each counted with its accepted values less one; a single spike
// keeps it whole; two spikes a wide lane apart drop the first. Missing
// values (a code removed by the code filter) are left out of the scatter
// and of the split alike; at the ends of an arc they end it.
TEST(ArcsScreenMW, KeepsQuietArcsAndSplitsJumps) {
  struct Case {
    const char* name;
    std::function<void(Data&)> edit;  // changes MW after it is formed
    std::vector<Arc> expected;
  };
  auto add = [](std::vector<std::pair<int32_t, long double>> at) {
    return [=](Data& t) {
      for (auto [i, v] : at) t.d.MW(t.Row(i, 9)) = t.d.MW(t.Row(i, 9)).GetObs() + v;
    };
  };
  auto jumpFrom = [](int32_t k0, long double v) {
    return [=](Data& t) {
      for (int32_t i = k0; i < t.d.neph; ++i) t.d.MW(t.Row(i, 9)) = t.d.MW(t.Row(i, 9)).GetObs() + v;
    };
  };
  const std::vector<Case> cases = {
      {"quiet", [](Data&) {}, {{0, 59, 60}}},
      {"small spike, scatter below the limit", add({{20, 5}}), {{0, 59, 60}}},
      {"jump of the level", jumpFrom(30, 4.3L), {{0, 29, 29}, {30, 58, 28}}},
      {"single large spike", add({{20, 8}}), {{0, 58, 57}}},
      {"two spikes a wide lane apart", add({{20, 5}, {21, 8}}), {{0, 19, 19}, {22, 58, 36}}},
      {"missing values inside a jumping arc",
       [&](Data& t) {
         jumpFrom(30, 4.3L)(t);
         for (int32_t i = 10; i <= 12; ++i) t.d.MW(t.Row(i, 9)) = 0.0L;
       },
       {{0, 29, 26}, {30, 58, 28}}},
      {"missing values inside a quiet arc",
       [](Data& t) {
         for (int32_t i = 10; i <= 12; ++i) t.d.MW(t.Row(i, 9)) = 0.0L;
       },
       {{0, 59, 60}}},
      // A receiver resetting one satellite's phases by whole milliseconds
      // moves L1 and L2 by equal metres: L4 stays smooth and the codes of
      // those epochs are gone, so only the epochs with a value are trusted.
      {"missing values at the ends of a quiet arc",
       [](Data& t) {
         for (int32_t i : {0, 1, 58, 59}) t.d.MW(t.Row(i, 9)) = 0.0L;
       },
       {{2, 57, 56}}},
      {"trimmed arc shorter than the minimum",
       [](Data& t) {
         for (int32_t i = 14; i < 60; ++i) t.d.MW(t.Row(i, 9)) = 0.0L;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data t(kTypes, Track(60, 30, {2, 9}));
    t.d.SetLC_MW(true);
    c.edit(t);
    t.d.AmbArcs = {{2, 0, 0, 59, 60}, {9, 0, 0, 59, 60}};
    int32_t n = 2;
    t.d.ScreenMW(0.86L, 15, n);
    EXPECT_EQ(n, static_cast<int32_t>(t.d.AmbArcs.size()));
    EXPECT_EQ(ArcsOf(t, 2), (std::vector<Arc>{{0, 59, 60}}));
    EXPECT_EQ(ArcsOf(t, 9), c.expected);
  }
}

// The count handed to the Melbourne-Wuebbena screening is the number of
// records it reads; it never reports records it was not given.
TEST(ArcsScreenMW, ReadsOnlyTheCountedRecords) {
  Data t(kTypes, Track(20, 30, {2, 9}));
  t.d.SetLC_MW(true);
  t.d.AmbArcs = {{2, 0, 0, 19, 20}, {9, 0, 0, 19, 20}};
  int32_t n = 1;
  t.d.ScreenMW(0.86L, 15, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ArcsOf(t, 9).size(), 0u);
  n = 5;
  t.d.ScreenMW(0.86L, 15, n);
  EXPECT_EQ(n, 1);
}

// The screenings that no step calls: constant thresholds on L4 and on C1
// minus L1.
TEST(ArcsScreenOther, ConstantThresholdScreenings) {
  std::vector<Ep> eps = Track(60, 30, {2, 9});
  Data t(kTypes, eps);
  for (int32_t i = 30; i < 60; ++i) t.d.L1(t.Row(i, 9)) += 10;  // 1.9 m in L4 and in C1 - L1
  t.d.SetLC_L4();
  t.d.SetLC_CL1();
  int32_t n = -1;
  // The L4 drift of 1.3 mm per epoch stays below 0.05 + 0.02 sqrt(29) m.
  t.d.ScreenL4(t.gc.ELV, kMask, 15, 0.05L, 0.02L, 60.5L, n);
  EXPECT_EQ(ArcsOf(t, 9), (std::vector<Arc>{{0, 29, 30}, {30, 59, 30}}));
  EXPECT_EQ(n, 3);
  // C1 - L1 moves by at most 0.6 m of code noise per epoch: within 5 L1
  // wavelengths (0.95 m); the slip is not.
  t.d.ScreenCL1(t.gc.ELV, kMask, 15, 5, 1, n);
  EXPECT_EQ(ArcsOf(t, 9), (std::vector<Arc>{{0, 29, 30}, {30, 59, 30}}));
  EXPECT_EQ(ArcsOf(t, 2), (std::vector<Arc>{{0, 59, 60}}));
}

// The arc limits follow the data interval, row by row.
TEST(ArcsSetAmbiguities, LimitsFromTheInterval) {
  const struct {
    long double dt;
    long double gap;
    int32_t minObs;
  } rows[] = {{1, 15.5L, 120}, {2, 20.5L, 60}, {3, 24.5L, 40}, {5, 25.5L, 30}, {15, 45.5L, 25}, {20, 40.5L, 15},
              {30, 60.5L, 15}};
  for (const auto& r : rows) {
    Data t(kTypes, Track(3, r.dt, {2}));
    t.gc.ifL1 = true;
    const std::string out = CaptureOut([&] { SetAmbiguities(t.gc); });
    EXPECT_EQ(t.gc.MaxAmbTimeGap, r.gap) << r.dt;
    EXPECT_EQ(t.gc.MinObsAmb, r.minObs) << r.dt;
  }
}

namespace {

// Sixty epochs at 30 s: satellite 2 clean; satellite 9 with a one-cycle
// slip at epoch 30 and below the mask at the base in epochs 0 to 4;
// satellite 14 without C1; Galileo satellite 205 (system switched off)
// always below the mask.
struct MixedSet {
  Data t;
  MixedSet() : t({H::C1, H::P2, H::L1, H::L2, H::C7, H::L7}, Eps()) {
    for (int32_t i = 0; i < t.d.neph; ++i) {
      if (i >= 30) t.d.L1(t.Row(i, 9)) += 1;
      if (i < 5) t.gc.ELV(t.Row(i, 9), 0) = 0.05L;
      t.d.C1(t.Row(i, 14)) = 0.0L;
      t.gc.ELV(t.Row(i, 205), 0) = 0.0L;
    }
    t.gc.isGAL = false;
    t.gc.MinElevation = 10;
  }
  static std::vector<Ep> Eps() {
    std::vector<Ep> eps;
    for (int32_t i = 0; i < 60; ++i) {
      Ep e{30.0L * i, {}};
      for (int16_t s : {2, 9, 14}) {
        Rec r = GpsRec(s, i);
        r.v.resize(6, 0.0L);
        e.recs.push_back(r);
      }
      const Obs2 o = Make(GalBand(), 25000, 2, 5000, 4000);
      e.recs.push_back({205, {o.C1, 0, o.L1, 0, o.P2, o.L2}});
      eps.push_back(e);
    }
    return eps;
  }
};

}  // namespace

// The set-up end to end on generated data: arcs, a-priori values against
// their closed forms (lam1 N1 - 2 I, lam2 N2 - (gamma + 1) I and the
// ionosphere-free ambiguity less I, averaged over the arc), rejection of an
// arc without C1, the report, and the removal of every phase no arc covers.
TEST(ArcsSetAmbiguities, AprioriValuesReportAndRemoval) {
  MixedSet s;
  TesvarC& gc = s.t.gc;
  gc.ifC1 = gc.ifP2 = gc.ifL1 = gc.ifL2 = gc.ifL3 = true;
  std::string out = CaptureOut([&] {
    SetLinearCombinations(gc);
    SetAmbiguities(gc);
  });
  out = out.substr(out.find("DETERMINING PHASE AMBIGUITIES:"));

  // Arcs: satellite 2 whole, satellite 9 from epoch 5 to the slip and after
  // it; satellite 14 is screened but has no C1 for its a-priori values.
  ASSERT_EQ(gc.nAmbL1, 3);
  EXPECT_EQ(gc.nAmbL2, 3);
  EXPECT_EQ(gc.nAmbL3, 3);
  const int16_t sats[] = {2, 9, 9};
  const int32_t idx[3][4] = {{0, 0, 59, 60}, {5, 20, 29, 25}, {30, 120, 59, 30}};
  const Band b = GpsBand();
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(gc.AmbSat(r), sats[r]);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(gc.AmbIndex(r, c), idx[r][c]) << r << " " << c;
    long double I = 0;  // m, mean ionosphere of the arc
    for (int32_t i = idx[r][0]; i <= idx[r][2]; ++i) I += 2 + 0.002L * i;
    I /= idx[r][2] - idx[r][0] + 1;
    const long double N1 = 100000 + (r == 2 ? 1 : 0), N2 = 80000;
    // The code noise averages out only so far: 0.3 m / sqrt(n) and less.
    EXPECT_NEAR(static_cast<double>(gc.xAmbL1(r)), static_cast<double>(b.lam1() * N1 - 2 * I), 0.1);
    EXPECT_NEAR(static_cast<double>(gc.xAmbL2(r)), static_cast<double>(b.lam2() * N2 - (b.gamma() + 1) * I), 0.1);
    EXPECT_NEAR(static_cast<double>(gc.xAmbL3(r)),
                static_cast<double>(GPSc::c * (b.f1 * N1 - b.f2 * N2) / (b.f1 * b.f1 - b.f2 * b.f2) - I), 0.1);
  }

  EXPECT_NE(out.find("   Number of L4 ambiguities           :    4\n"), std::string::npos) << out;
  EXPECT_NE(out.find("   Number of MW ambiguities           :    4\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Testing all ambiguities - # of OK   :    3\n\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  A-PRIORI VALUES OF AMBIGUITIES:\n  -------------------------------\n\n"
                     "      ID   PRN       START EPOCH         END EPOCH      L1 AMB [m]      L2 AMB [m]      L3 AMB [m]"
                     "  #OBS/AMB\n   " +
                     std::string(47 + 58, '-') + "\n       1   G 2     55000     0.0     55000  1770.0"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n\n       2   G 9     55000   150.0     55000   870.0"), std::string::npos) << out;

  // Removed: satellite 9 in epochs 0-4 and satellite 14 everywhere; the
  // Galileo records keep their phases.
  EXPECT_NE(out.find("  Removing unusable phase observations:     65\n\n\n"), std::string::npos) << out;
  for (int32_t i = 0; i < 60; ++i) {
    const int32_t k9 = s.t.Row(i, 9), k14 = s.t.Row(i, 14), kE = s.t.Row(i, 205);
    EXPECT_EQ(s.t.d.L1(k9).IsNull(), i < 5);
    EXPECT_EQ(s.t.d.L2(k9).IsNull(), i < 5);
    EXPECT_EQ(s.t.d.L3(k9).IsNull(), i < 5);
    EXPECT_EQ(s.t.d.L4(k9).IsNull(), i < 5);
    EXPECT_EQ(s.t.d.MW(k9).IsNull(), i < 5);
    EXPECT_TRUE(s.t.d.L1(k14).IsNull() && s.t.d.L2(k14).IsNull() && s.t.d.L4(k14).IsNull());
    EXPECT_FALSE(s.t.d.L1(kE).IsNull() || s.t.d.L7(kE).IsNull());
    EXPECT_FALSE(s.t.d.C1(k9).IsNull());  // codes stay
  }
  EXPECT_TRUE(s.t.d.AmbArcs.empty());
}

// Only L3 selected: the table has the L3 column alone and all three counts
// equal the number of arcs; the count column is the number of L3 values.
TEST(ArcsSetAmbiguities, OnlyL3) {
  Data t(kTypes, Track(40, 30, {2, 9}));
  t.gc.ifL3 = true;
  t.gc.ifC1 = true;
  std::string out = CaptureOut([&] {
    SetLinearCombinations(t.gc);
    SetAmbiguities(t.gc);
  });
  EXPECT_EQ(t.gc.nAmbL1, 2);
  EXPECT_EQ(t.gc.nAmbL2, 2);
  EXPECT_EQ(t.gc.nAmbL3, 2);
  EXPECT_EQ(t.gc.xAmbL1(0), 0.0L);
  EXPECT_NE(t.gc.xAmbL3(0), 0.0L);
  EXPECT_NE(out.find("         END EPOCH      L3 AMB [m]  #OBS/AMB\n   " + std::string(47 + 26, '-') + "\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(t.gc.AmbIndex(1, 3), 40);
}

// Without a phase type the step does nothing.
TEST(ArcsSetAmbiguities, NothingWithoutPhases) {
  Data t(kTypes, Track(40, 30, {2}));
  t.gc.ifC1 = true;
  const std::string out = CaptureOut([&] { SetAmbiguities(t.gc); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(t.gc.MinObsAmb, 120);
  EXPECT_EQ(t.gc.nAmbL1, 0);
}

// The look-up: first row in table order, both ends of an arc included, -1
// outside every arc, and rows beyond the given count or beyond the tables
// never read.
TEST(ArcsGetAmbIndex, FirstCoveringRow) {
  matrix<int32_t> AI(4, 4, 0);
  matrix<int16_t> AP(4, 1, 0);
  const int32_t rows[4][3] = {{10, 0, 20}, {15, 0, 30}, {0, 0, 9}, {0, 0, 100}};
  const int16_t sats[4] = {5, 5, 5, 7};
  for (int r = 0; r < 4; ++r) {
    AI(r, 0) = rows[r][0];
    AI(r, 2) = rows[r][2];
    AP(r) = sats[r];
  }
  const struct {
    int16_t sat;
    int32_t eph, namb, expected;
  } cases[] = {{5, 10, 4, 0},  {5, 20, 4, 0},  {5, 21, 4, 1},  {5, 9, 4, 2},  {5, 31, 4, -1},
               {7, 50, 4, 3},  {7, 50, 3, -1}, {5, 25, 1, -1}, {5, 15, 99, 0}, {6, 15, 4, -1}};
  for (const auto& c : cases) {
    int32_t ia = -2;
    GetAmbIndex(c.sat, c.eph, AI, AP, c.namb, ia);
    EXPECT_EQ(ia, c.expected) << c.sat << " " << c.eph << " " << c.namb;
  }
}
