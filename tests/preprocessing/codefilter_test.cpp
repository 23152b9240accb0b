// The code filter: the polynomial normal equations against closed forms,
// arcs and degrees, blunders above and below the fit limit, the systems'
// second codes, the report rules, and a blunder injected into the example
// file read by the file reader.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "C1P2Filter.h"
#include "GNSSf2/GNSS_PolyNormalSystem.h"
#include "arcs_fixture.h"
#include "matrix/chr.h"

using namespace arctest;

// Exact data on a parabola, a line and a constant: the solution reproduces
// the coefficients, every residual is 0, removing the observations again
// empties the system, and the residual cofactor equals 1/p - a^T Q a
// formed here with the explicit inverse of a 2 x 2 normal matrix.
TEST(CodeFilterFit, NormalSystemClosedForms) {
  const long double coef[3][3] = {{3.0L, 0, 0}, {-1.5L, 4.0L, 0}, {0.25L, -2.0L, 7.0L}};
  for (int32_t r = 0; r <= 2; ++r) {
    SCOPED_TRACE(r);
    matrix<long double> N(r + 1, r + 1), t(r + 1, 1), X(r + 1, 1);
    long double fpf = 0;
    auto f = [&](long double x) {
      long double y = 0;
      for (int32_t i = 0; i <= r; ++i) y += coef[r][i] * std::pow(x, static_cast<long double>(r - i));
      return y;
    };
    const long double xs[] = {0.0L, 0.5L, 1.25L, 2.0L, 3.5L};
    for (long double x : xs) UpdateNormalSystem(x, f(x), 1.0L + x, r, N, t, fpf);
    chr<long double> c;
    c.dcmp(N);
    X = c.solve(t);
    for (int32_t i = 0; i <= r; ++i) EXPECT_NEAR(static_cast<double>(X(i)), static_cast<double>(coef[r][i]), 1e-12);
    for (long double x : xs) EXPECT_NEAR(static_cast<double>(GetResidual(f(x), x, X, r)), 0.0, 1e-12);
    for (long double x : xs) ReduceNormalSystem(x, f(x), 1.0L + x, r, N, t, fpf);
    for (int32_t i = 0; i <= r; ++i) {
      EXPECT_NEAR(static_cast<double>(t(i)), 0.0, 1e-12);
      for (int32_t j = 0; j <= r; ++j) EXPECT_NEAR(static_cast<double>(N(i, j)), 0.0, 1e-12);
    }
    EXPECT_NEAR(static_cast<double>(fpf), 0.0, 1e-10);
  }
  // Line through two weighted points: Q = N^-1 by hand.
  matrix<long double> N(2, 2), t(2, 1), Q(2, 2);
  long double fpf = 0;
  UpdateNormalSystem(1.0L, 5.0L, 2.0L, 1, N, t, fpf);
  UpdateNormalSystem(3.0L, 6.0L, 1.0L, 1, N, t, fpf);
  // N = [[2+9, 2+3], [2+3, 2+1]] = [[11, 5], [5, 3]], det 8
  EXPECT_EQ(N(0, 0), 11.0L);
  EXPECT_EQ(N(0, 1), 5.0L);
  EXPECT_EQ(N(1, 0), 5.0L);
  EXPECT_EQ(N(1, 1), 3.0L);
  EXPECT_EQ(fpf, 2 * 25.0L + 36.0L);
  Q(0, 0) = 3.0L / 8;
  Q(0, 1) = Q(1, 0) = -5.0L / 8;
  Q(1, 1) = 11.0L / 8;
  // a = (2, 1): a^T Q a = (4*3 - 2*2*5 + 11) / 8 = 3/8
  EXPECT_NEAR(static_cast<double>(GetResidualQ(0.5L, 2.0L, Q, 1)), 2.0 - 3.0 / 8.0, 1e-15);
  // Any other degree: only fpf changes, residual and cofactor are 0.
  matrix<long double> N3(3, 3), t3(3, 1);
  long double f3 = 0;
  UpdateNormalSystem(2, 3, 1, 3, N3, t3, f3);
  EXPECT_EQ(f3, 9.0L);
  EXPECT_EQ(N3(0, 0), 0.0L);
  EXPECT_EQ(GetResidual(1, 2, t3, 3), 0.0L);
  EXPECT_EQ(GetResidualQ(1, 2, N3, 3), 0.0L);
}

namespace {

const std::vector<int16_t> kTypes = {H::C1, H::P2, H::L1, H::L2, H::C7, H::L7};

// One satellite's codes: C1 from a smooth range, the second code (P2, or C7
// for Galileo) with an ionospheric difference of about 4 m that varies
// slowly and 0.3 m of noise.
Rec CodeRec(int16_t s, int32_t i, long double tHours) {
  const long double c1 = 21000000.0L + 500 * i;
  const long double c2 = c1 + 4 + 0.3L * std::sin(tHours) + 0.3L * Noise(i, s);
  if (s > 200) return {s, {c1, 0, 0, 0, c2, 0}};
  return {s, {c1, c2, 0, 0, 0, 0}};
}

// Epochs at the given seconds with the satellites on every epoch.
Data* Make(const std::vector<long double>& secs, const std::vector<int16_t>& sats) {
  std::vector<Ep> eps;
  for (std::size_t i = 0; i < secs.size(); ++i) {
    Ep e{secs[i], {}};
    for (int16_t s : sats) e.recs.push_back(CodeRec(s, static_cast<int32_t>(i), secs[i] / 3600));
    eps.push_back(e);
  }
  return new Data(kTypes, eps);
}

std::vector<long double> Every(long double dt, int32_t n, long double t0 = 0) {
  std::vector<long double> s;
  for (int32_t i = 0; i < n; ++i) s.push_back(t0 + dt * i);
  return s;
}

// The arc lines of the report: number, satellite, epochs and statistics.
std::vector<std::string> ArcLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  bool table = false;
  int rules = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("   ---", 0) == 0) {
      table = ++rules == 1;
      continue;
    }
    if (table && !l.empty()) lines.push_back(l);
  }
  return lines;
}

}  // namespace

// Degrees by arc length (59 min constant, 3 h line, 5 h parabola), arcs cut
// by gaps longer than 3600 s (exactly 3600 s keeps the arc), the report of
// every arc and the totals.
TEST(CodeFilter, ArcsDegreesAndReport) {
  // Epochs: every minute of the first hour, 1 h 10 min 1 s, 1 h 59 min and
  // every minute from 2 h to 5 h.
  std::vector<long double> secs = Every(60, 60);
  secs.push_back(4201);
  secs.push_back(7140);
  for (long double x : Every(60, 181, 7200)) secs.push_back(x);
  // Satellite 3: the first 59 min; 5: 2 h to 5 h; 8: the first hour, 1 h
  // 59 min (exactly 3600 s after 59 min) and 2 h to 5 h; 11: the first ten
  // minutes and from 1 h 10 min 1 s on (3601 s later).
  auto has = [](int16_t s, long double t) {
    switch (s) {
      case 3: return t < 3600;
      case 5: return t >= 7200;
      case 8: return t < 3600 || t >= 7140;
      default: return t <= 600 || t >= 4201;
    }
  };
  std::vector<Ep> eps;
  for (std::size_t i = 0; i < secs.size(); ++i) {
    Ep e{secs[i], {}};
    for (int16_t s : {3, 5, 8, 11})
      if (has(s, secs[i])) e.recs.push_back(CodeRec(s, static_cast<int32_t>(i), secs[i] / 3600));
    eps.push_back(e);
  }
  Data t(kTypes, eps);
  t.gc.verbose = false;
  const std::string out = CaptureOut([&] { C1P2Filter(t.gc); });
  const std::vector<std::string> arcs = ArcLines(out);
  ASSERT_EQ(arcs.size(), 5u) << out;
  // Satellite 3: 59 min, constant.
  EXPECT_EQ(arcs[0], "       1   G 3     55000     0.0     55000  3540.0                  60         0     0.0%           0");
  // Satellite 5: 3 h, straight line.
  EXPECT_EQ(arcs[1], "       2   G 5     55000  7200.0     55000 18000.0                 181         0     0.0%           1");
  // Satellite 8: one arc of 5 h (the 3600 s gap keeps it), parabola.
  EXPECT_EQ(arcs[2], "       3   G 8     55000     0.0     55000 18000.0                 242         0     0.0%           2");
  // Satellite 11: cut by the 3601 s gap.
  EXPECT_EQ(arcs[3].substr(0, 50), "       4   G11     55000     0.0     55000   600.0");
  EXPECT_EQ(arcs[4].substr(0, 50), "       5   G11     55000  4201.0     55000 18000.0");
  EXPECT_NE(out.find("FILTERING  P2/C7-C1 OBSERVATIONS:\n=================================\n\n"
                     "  Outlier detection threshold         :    4.0 * STD_V\n\n"
                     "      ID   PRN       START EPOCH         END EPOCH                #OBS     OUTLIERS-STATS  POLYNOMIAL\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  Number of P2-C1 outliers        :          0  [  0.0%]\n\n\n"), std::string::npos) << out;
}

// A 60 m difference is left out of the fit and removed by the test; a 40 m
// one is fitted (and, being far off the others, removed as well). Galileo
// loses C7 and never P2; GPS loses P2; C1 stays.
TEST(CodeFilter, BlundersAndSecondCodes) {
  struct Case {
    int16_t sat;
    long double blunder;  // m
    int32_t fitted;
  } cases[] = {{4, 60, 59}, {4, 40, 60}, {204, 60, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sat) + " " + std::to_string(static_cast<int>(c.blunder)));
    std::unique_ptr<Data> t(Make(Every(30, 60), {2, c.sat}));
    const int32_t k = t->Row(25, c.sat);
    matrix<gnssobs>& second = c.sat > 200 ? t->d.C7 : t->d.P2;
    const long double c1 = t->d.C1(k).GetObs();
    second(k) = second(k).GetObs() + c.blunder;
    const std::string out = CaptureOut([&] { C1P2Filter(t->gc); });
    EXPECT_TRUE(second(k).IsNull());
    EXPECT_EQ(t->d.C1(k).GetObs(), c1);
    if (c.sat > 200) {
      EXPECT_EQ(t->d.P2(k).GetObs(), 0.0L);  // never filled for Galileo
    }
    int32_t removed = 0;
    for (int32_t r = 0; r < t->d.GetNObs(); ++r) removed += (t->d.sat(r) > 200 ? t->d.C7(r) : t->d.P2(r)).IsNull();
    EXPECT_EQ(removed, 1);
    const std::vector<std::string> arcs = ArcLines(out);
    ASSERT_EQ(arcs.size(), 2u);
    char stats[64];
    std::snprintf(stats, sizeof(stats), "%20d%10d", c.fitted, 1);
    EXPECT_EQ(arcs[1].substr(50, 30), stats) << out;
    EXPECT_EQ(arcs[1].substr(0, 14), c.sat > 200 ? "       2   E 4" : "       2   G 4");
  }
}

// Nothing to do or nothing to tell: no report without C1 or without a
// second code, none when the totals of fitted and removed differences are
// equal (a single difference per arc), and such an arc keeps its code.
TEST(CodeFilter, SilentCases) {
  {
    std::unique_ptr<Data> t(Make(Every(30, 20), {2}));
    t->h.iC1 = false;
    const long double p2 = t->d.P2(3).GetObs();
    t->d.P2(3) = p2 + 500;
    EXPECT_EQ(CaptureOut([&] { C1P2Filter(t->gc); }), "");
    EXPECT_FALSE(t->d.P2(3).IsNull());
  }
  {
    std::unique_ptr<Data> t(Make(Every(30, 20), {2}));
    t->h.iP2 = t->h.iC7 = false;
    EXPECT_EQ(CaptureOut([&] { C1P2Filter(t->gc); }), "");
  }
  {
    // One usable difference per satellite: degree 0, no redundancy.
    std::unique_ptr<Data> t(Make(Every(30, 1), {2, 5}));
    EXPECT_NE(CaptureOut([&] { C1P2Filter(t->gc); }).find("       1   G 2     55000     0.0     55000     0.0"
                                                           "                   1         0     0.0%           0"),
              std::string::npos);
    EXPECT_FALSE(t->d.P2(0).IsNull());
  }
  {
    // Only differences above 50 m: none fitted, none tested, no report.
    std::unique_ptr<Data> t(Make(Every(30, 10), {2}));
    for (int32_t k = 0; k < 10; ++k) t->d.P2(k) = t->d.P2(k).GetObs() + 100;
    EXPECT_EQ(CaptureOut([&] { C1P2Filter(t->gc); }), "");
    EXPECT_FALSE(t->d.P2(0).IsNull());
  }
  {
    // A system not processed is not filtered.
    std::unique_ptr<Data> t(Make(Every(30, 30), {2}));
    t->gc.isGPS = false;
    t->d.P2(5) = t->d.P2(5).GetObs() + 60;
    EXPECT_EQ(CaptureOut([&] { C1P2Filter(t->gc); }), "");
    EXPECT_FALSE(t->d.P2(5).IsNull());
  }
}

// The example file, read by the file reader, with 60 m added to P2 of
// satellite 19 at its 61st epoch: the filter removes exactly that code.
TEST(CodeFilter, BlunderInjectedIntoTheExampleFile) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/geonet-0759-3040-2005092/3040_0759_2005092.sd");
  std::ostringstream all;
  all << in.rdbuf();
  std::istringstream lines(all.str());
  std::string text, line;
  int epochIndex = -1;
  bool done = false;
  while (std::getline(lines, line)) {
    std::istringstream w(line);
    std::vector<std::string> words;
    for (std::string x; w >> x;) words.push_back(x);
    if (words.size() == 6) ++epochIndex;
    // Field 2 (P2) of the satellite line: offsets 20-36.
    if (!done && epochIndex == 60 && words.size() == 5 && words[0] == "19") {
      char field[32];
      std::snprintf(field, sizeof(field), "%17.3f", std::stod(line.substr(20, 17)) + 60.0);
      line.replace(20, 17, field);
      done = true;
    }
    text += line + "\n";
  }
  ASSERT_TRUE(done);
  const std::string path = ::testing::TempDir() + "/codefilter_" + std::to_string(getpid()) + ".sd";
  std::ofstream(path, std::ios::binary) << text;

  prgutil::PrgName = "Tesvar";
  PhsDiffHeader h;
  PhsDiffData d(h);
  PhsDiff f(h, d);
  f.SetFile(path.c_str());
  f.ReadFile();
  std::remove(path.c_str());
  IONEXHeader ih;
  IONEXData id(ih);
  IONEX ix(ih, id);
  TesvarC gc(h, d, f, ih, id, ix);
  gc.isGPS = true;
  matrix<gnssobs> before = d.P2;
  const std::string out = CaptureOut([&] { C1P2Filter(gc); });
  int32_t removed = 0;
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    if (!before(k).IsNull() && d.P2(k).IsNull()) {
      ++removed;
      EXPECT_EQ(d.sat(k), 19);
      int32_t first60 = 0;
      for (int32_t i = 0; i < 60; ++i) first60 += d.nsat(i);
      EXPECT_GE(k, first60);
      EXPECT_LT(k, first60 + d.nsat(60));
    } else {
      EXPECT_EQ(d.P2(k).GetObs(), before(k).GetObs());
    }
  }
  EXPECT_EQ(removed, 1);
  EXPECT_NE(out.find("  Number of P2-C1 outliers        :          1"), std::string::npos) << out;
}

// More arcs than a fixed table of 300 rows would hold: 320 single
// observations of one satellite, each 3601 s after the one before, are 320
// arcs, all reported.
TEST(CodeFilter, TableGrowsBeyond300Arcs) {
  std::unique_ptr<Data> t(Make(Every(3601, 320), {7}));
  const std::string out = CaptureOut([&] { C1P2Filter(t->gc); });
  const std::vector<std::string> arcs = ArcLines(out);
  ASSERT_EQ(arcs.size(), 320u);
  EXPECT_EQ(arcs.back().substr(0, 14), "     320   G 7");
  EXPECT_NE(out.find("  Number of all P2-C1 observations:        320\n"), std::string::npos);
}
