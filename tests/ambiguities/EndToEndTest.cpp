// Tesvar end to end through the ambiguity steps: cycle slips injected into
// the example data are repaired and leave the baseline where it was, the
// Melbourne-Wuebbena double differences of the UPC pair lie close to
// integers with one reference per cluster, and runs without any usable arc
// (Melbourne-Wuebbena alone, single-frequency data) go to the end.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tesvar/TesvarRun.h"

using namespace tvtest;

namespace {

const char* const kSd = "3040_0759_2005092.sd";

std::vector<std::string> Args(const std::string& sd, const std::string& nav, const std::string& types) {
  return {"-r" + sd, "-eg" + nav, "-csG", "-l" + types, "-xSTA"};
}

// The example file with L1 of satellite sat raised by slip(epoch) cycles.
template <class F>
std::string WithSlips(const std::string& dir, int sat, F slip) {
  std::istringstream in(ReadAll(Examples(kSd)));
  std::ostringstream out;
  bool header = true;
  int epoch = -1;
  for (std::string line; std::getline(in, line);) {
    if (header) {
      header = !Has(line, "END OF HEADER");
    } else if (Words(line).size() == 6) {
      ++epoch;
    } else if (line.size() >= 54 && std::stoi(line.substr(0, 3)) == sat && slip(epoch) != 0) {
      // Columns: satellite (3), then C1, P2, L1, L2 in fields of 17.
      char field[32];
      std::snprintf(field, sizeof field, "%17.3f", std::stod(line.substr(37, 17)) + slip(epoch));
      line.replace(37, 17, field);
    }
    out << line << "\n";
  }
  const std::string path = dir + "/slips.sd";
  WriteFile(path, out.str());
  return path;
}

// Estimated baseline components (m) of the first (float) report.
std::vector<double> Baseline(const std::string& out) {
  std::vector<double> b;
  for (const char* c : {"    DX:", "    DY:", "    DZ:"}) {
    const std::vector<std::string> w = Words(After(out, c));
    b.push_back(w.size() > 2 ? std::stod(w[2]) : NAN);
  }
  return b;
}

// Lines of the section that starts with title, up to the next empty line
// after its table rule.
std::vector<std::string> Section(const std::string& out, const std::string& title, int nLines) {
  std::vector<std::string> lines;
  std::size_t at = out.find(title);
  if (at == std::string::npos) return lines;
  std::istringstream in(out.substr(at));
  for (std::string l; nLines-- > 0 && std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace

TEST(AmbiguitiesEndToEnd, InjectedCycleSlipsAreRepaired) {
  const std::string dir = ScratchDir();
  const std::string nav = Examples("30400920.05n");
  // G11: +1 cycle on L1 from epoch 40, 3 more from epoch 80.
  const std::string slipped = WithSlips(dir, 11, [](int e) { return e >= 80 ? 4 : (e >= 40 ? 1 : 0); });
  const Result clean = RunTesvar(Args(Examples(kSd), nav, "C1,P2,L1,L2"), dir);
  const Result r = RunTesvar(Args(slipped, nav, "C1,P2,L1,L2"), dir);
  ASSERT_EQ(clean.status, 0) << clean.err;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(HasEndLine(r.out));

  // Both breaks found by the arc screening, both connected with the
  // injected slips.
  std::vector<std::string> fixed;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);)
    if (l.size() > 8 && l.compare(l.size() - 8, 8, "   FIXED") == 0) fixed.push_back(l);
  ASSERT_EQ(fixed.size(), 2u) << r.out;
  const std::vector<std::string> w1 = Words(fixed[0]), w2 = Words(fixed[1]);
  EXPECT_EQ(w1[w1.size() - 2], "1.00");
  EXPECT_EQ(w2[w2.size() - 2], "4.00");
  EXPECT_EQ(After(r.out, "  # of fixed/connected ambiguities    : "), "   2");
  EXPECT_EQ(After(clean.out, "  # of fixed/connected ambiguities    : "), "   0");

  // The merged tables hold as many arcs as the clean run's, and the float
  // baseline stays within 1 mm of the clean one.
  EXPECT_EQ(After(r.out, "  L1 ambiguity parameters             : "),
            After(clean.out, "  L1 ambiguity parameters             : "));
  const std::vector<double> b0 = Baseline(clean.out), b1 = Baseline(r.out);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b1[static_cast<std::size_t>(i)], b0[static_cast<std::size_t>(i)], 0.001);
}

TEST(AmbiguitiesEndToEnd, MelbourneWuebbenaDoubleDifferencesNearIntegers) {
  const std::string sd = Shared("upc-2010077/UPC1_UPC2_2010077.sd");
  if (!Exists(sd)) GTEST_SKIP() << "shared data set upc-2010077 not present";
  const std::string dir = ScratchDir();
  const Result r = RunTesvar(Args(sd, Shared("upc-2010077/brdc0770.10n"), "C1,P2,L1,L2"), dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const int nClusters = std::stoi(After(r.out, "   Number of GPS ambiguity clusters    : "));
  EXPECT_GE(nClusters, 1);
  int nRef = 0, nLong = 0;
  for (const std::string& l : Section(r.out, "FINAL DOUBLE DIFFERENCES AMBIGUITIES", 60)) {
    if (Has(l, "** REFERENCE SATELLITE **")) {
      ++nRef;
      continue;
    }
    const std::vector<std::string> w = Words(l);
    if (w.size() < 8 || l.find("   G") == std::string::npos) continue;
    const double mw = std::stod(w[w.size() - 3]);
    const double sig = std::stod(w[w.size() - 2]);
    const int n = std::stoi(w[w.size() - 1]);
    if (n < 1000) continue;  // long arcs: a well-determined mean
    ++nLong;
    EXPECT_LT(std::fabs(mw - std::round(mw)), 0.15) << l;
    EXPECT_LT(sig, 0.03) << l;
  }
  EXPECT_EQ(nRef, nClusters);
  EXPECT_GE(nLong, 6);
}

TEST(AmbiguitiesEndToEnd, RunsWithoutUsableArcsGoToTheEnd) {
  const std::string dir = ScratchDir();
  const std::string nav = Examples("30400920.05n");
  // Melbourne-Wuebbena alone: the arc set-up keeps no arc, so every system
  // has zero clusters. Without C1 nothing is estimated: the run then fails
  // after the float solution, with the reason.
  for (const char* types : {"MW", "C1,MW"}) {
    SCOPED_TRACE(types);
    const bool estimates = std::string(types) != "MW";
    const Result r = RunTesvar(Args(Examples(kSd), nav, types), dir);
    ASSERT_EQ(r.status, estimates ? 0 : 1) << r.err;
    EXPECT_EQ(HasEndLine(r.out), estimates);
    EXPECT_EQ(Has(r.err, "NO OBSERVATION TYPE OF THE SOLUTION CHOSEN"), !estimates) << r.err;
    EXPECT_EQ(After(r.out, "   Number of GPS ambiguity clusters    : "), "   0");
  }
  // Single-frequency data (C1 and L1 only).
  std::istringstream in(ReadAll(Examples(kSd)));
  std::ostringstream out;
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    if (header) {
      if (Has(line, "# & TYPES OF OBS")) line = "# & TYPES OF OBS:  2  C1 L1";
      header = !Has(line, "END OF HEADER");
    } else if (Words(line).size() == 5) {
      line = line.substr(0, 20) + line.substr(37, 17);
    }
    out << line << "\n";
  }
  WriteFile(dir + "/l1.sd", out.str());
  // No arc without a second phase: the chosen L1 contributes nothing, and the
  // run fails after its complete report.
  const Result r = RunTesvar(Args(dir + "/l1.sd", nav, "C1,L1"), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine("CHOSEN TYPE L1 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: PHASE ARCS ARE "
                                   "SCREENED WITH L1 AND L2 TOGETHER AND SINGLE DIFFERENCES FILE " + dir +
                                   "/l1.sd HAS NO SECOND PHASE!")))
      << r.err;
  EXPECT_TRUE(Has(r.out, "  ECEF COORDINATES:"));
  EXPECT_FALSE(HasEndLine(r.out));
}

TEST(AmbiguitiesEndToEnd, WindUpAndEclipsingRun) {
  const std::string dir = ScratchDir();
  std::vector<std::string> a = Args(Examples(kSd), Examples("30400920.05n"), "C1,P2,L1,L2,L3");
  a.push_back("-pv" + Examples("igs05_gps_trm29659.atx"));
  a.push_back("-wu");
  a.push_back("-cc");
  const Result r = RunTesvar(a, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(HasEndLine(r.out));
  // G11 is corrected from the first epoch to the last in one segment.
  const std::string base = After(r.out, "       6   G11     53462     0.0     53462  3570.0");
  ASSERT_FALSE(base.empty()) << r.out;
  EXPECT_TRUE(Has(r.out, "  PHASE WIND-UP BIAS FOR ROVER STATION: 0759\n"));
  EXPECT_TRUE(Has(r.out, "  Minimum Sun-Earth angle at satellite:   14.0\n"));
}
