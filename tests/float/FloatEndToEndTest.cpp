// The float solution end to end: Tesvar on the example data set (3.3 km
// GEONET baseline, one hour at 30 s) and on the UPC pair of the shared data
// (38 m, one hour at 1 s): convergence and redundancy of the code solution,
// float baselines against the fixed solution and a published baseline,
// injected blunders flagged by the outlier check, and runs without any
// float observation.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tesvar/TesvarRun.h"

using namespace tvtest;

namespace {

const char* const kSd = "3040_0759_2005092.sd";

std::vector<std::string> Geonet(const std::string& sd, const std::string& types) {
  return {"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-l" + types, "-xSTA"};
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Baseline components of one solution table of the report: Cartesian
// estimates (m) and the local estimates in brackets (m).
struct Baseline {
  bool found = false;
  double xyz[3] = {0, 0, 0};
  double neu[3] = {0, 0, 0};
};

// The table after the first occurrence of `after` in the report.
Baseline Table(const std::string& rep, const std::string& after) {
  Baseline b;
  std::size_t from = rep.find(after);
  if (from == std::string::npos) return b;
  const char* rows[3] = {"    DX:", "    DY:", "    DZ:"};
  for (int c = 0; c < 3; ++c) {
    std::size_t at = rep.find(rows[c], from);
    if (at == std::string::npos) return b;
    std::string line = rep.substr(at, rep.find('\n', at) - at);
    std::vector<std::string> w = Words(line);
    if (w.size() < 4) return b;
    b.xyz[c] = std::stod(w[3]);
    std::size_t o = line.find('['), e = line.find(']');
    if (o == std::string::npos || e == std::string::npos) return b;
    b.neu[c] = std::stod(line.substr(o + 1, e - o - 1));
    from = at;
  }
  b.found = true;
  return b;
}

Baseline Float(const std::string& rep) { return Table(rep, "FLOAT SOLUTION OF UNKNOWNS:"); }
Baseline Fixed(const std::string& rep) {
  return Table(rep, "PROCESSING OF PHASE/CODE DOUBLE DIFFERENCE GNSS DATA - FIXED SOLUTION:");
}

double Dist(const Baseline& a, const Baseline& b) {
  double s = 0;
  for (int c = 0; c < 3; ++c) s += (a.xyz[c] - b.xyz[c]) * (a.xyz[c] - b.xyz[c]);
  return std::sqrt(s);
}

double MaxComponent(const Baseline& a, const Baseline& b) {
  double m = 0;
  for (int c = 0; c < 3; ++c) m = std::max(m, std::fabs(a.xyz[c] - b.xyz[c]));
  return m;
}

// The correction norms of the iterations of the last float solution.
std::vector<double> Iterations(const std::string& rep) {
  std::vector<double> d;
  std::size_t at = rep.rfind("ESTIMATING GNSS UNKNOWNS WITH DOUBLE DIFFERENCES (FLOAT SOLUTION):");
  std::size_t end = rep.find("FLOAT SOLUTION OF UNKNOWNS:", at);
  if (at == std::string::npos) return d;
  const std::string prefix = "  Processing iteration                :";
  for (std::size_t p = rep.find(prefix, at); p != std::string::npos && p < end; p = rep.find(prefix, p + 1)) {
    std::vector<std::string> w = Words(rep.substr(p, rep.find('\n', p) - p));
    d.push_back(std::stod(w.back()));
  }
  return d;
}

// The first number after the label.
long Count(const std::string& rep, const std::string& label) {
  std::string rest = After(rep, label);
  std::vector<std::string> w = Words(rest);
  return w.empty() ? -1 : std::stol(w[0]);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// The single-differences file with delta added to the values of columns
// cols of satellite sat in epoch ep (fields of 17 characters after the
// 3-character satellite number).
std::string Inject(const std::string& dir, const std::string& name, int ep, int sat, const std::vector<int>& cols,
                   const std::vector<double>& delta) {
  std::istringstream in(ReadAll(Examples(kSd)));
  std::ostringstream out;
  std::string line;
  bool header = true;
  int epoch = -1, left = 0;
  while (std::getline(in, line)) {
    if (header) {
      if (line.compare(0, 13, "END OF HEADER") == 0) header = false;
    } else if (left > 0) {
      --left;
      if (epoch == ep && std::stoi(line.substr(0, 3)) == sat)
        for (std::size_t c = 0; c < cols.size(); ++c) {
          const std::size_t at = 3 + 17 * static_cast<std::size_t>(cols[c]);
          char buf[32];
          std::snprintf(buf, sizeof buf, "%17.3f", std::stod(line.substr(at, 17)) + delta[c]);
          line.replace(at, 17, buf);
        }
    } else if (Words(line).size() == 6) {
      ++epoch;
      left = std::stoi(Words(line)[0]);
    }
    out << line << "\n";
  }
  const std::string path = dir + "/" + name;
  WriteFile(path, out.str());
  return path;
}

// Records of the binary residual file: satellite, type code (0 C1 ... 6
// L1, 7 L2), seconds of day, residual (m) and outlier flag.
struct ResRecord {
  int sat, type;
  double second, residual;
  bool flag;
};

long double Ext80(const unsigned char* b) {
  long double v = 0;
  std::memcpy(&v, b, 10);  // x86 extended precision: the file's own layout
  return v;
}

std::vector<ResRecord> ReadResiduals(const std::string& path) {
  std::vector<ResRecord> r;
  const std::string d = ReadAll(path);
  const auto* u = reinterpret_cast<const unsigned char*>(d.data());
  auto i16 = [&](std::size_t p) { return static_cast<int16_t>(u[p] | (u[p + 1] << 8)); };
  auto i32 = [&](std::size_t p) {
    return static_cast<int32_t>(u[p] | (u[p + 1] << 8) | (u[p + 2] << 16) | (static_cast<uint32_t>(u[p + 3]) << 24));
  };
  if (d.size() < 2) return r;
  std::size_t p = 2 + 2 * static_cast<std::size_t>(i16(0));
  while (p + 20 <= d.size()) {
    const double sec = static_cast<double>(Ext80(u + p + 4));
    const int32_t n = i32(p + 16);
    p += 20;
    for (int32_t j = 0; j < n && p + 41 <= d.size(); ++j, p += 41)
      r.push_back({i16(p), i16(p + 2), sec, static_cast<double>(Ext80(u + p + 4)), u[p + 40] != 0});
  }
  return r;
}

bool Flagged(const std::vector<ResRecord>& recs, int sat, int type, double second) {
  for (const ResRecord& x : recs)
    if (x.sat == sat && x.type == type && std::fabs(x.second - second) < 0.5) return x.flag;
  return false;
}

}  // namespace

// Code only: a few iterations, the redundancy as observations less the
// three coordinates, and a baseline within 0.35 m of the fixed solution of
// code and phase of the same data.
TEST(FloatEndToEnd, CodeOnlyConverges) {
  std::string dir = ScratchDir();
  Result code = RunTesvar(Geonet(Examples(kSd), "C1"), dir);
  ASSERT_EQ(code.status, 0) << code.err;
  const std::vector<double> it = Iterations(code.out);
  ASSERT_FALSE(it.empty());
  EXPECT_LE(it.size(), 3u);
  EXPECT_LT(it.back(), 0.005);
  const long obs = Count(code.out, "  # of OBS        :");
  EXPECT_EQ(obs, 948);
  EXPECT_EQ(Count(code.out, "  # of REDUNDANCY :"), obs - 3);

  Result phase = RunTesvar(Plus(Geonet(Examples(kSd), "C1,P2,L1,L2"), {"-faROUND"}), dir);
  ASSERT_EQ(phase.status, 0) << phase.err;
  const Baseline c = Float(code.out), f = Fixed(phase.out);
  ASSERT_TRUE(c.found && f.found);
  EXPECT_LT(Dist(c, f), 0.35);
}

// Code and phase: float baselines of L1 + L2 and of L3 within 3 cm of the
// fixed solution, each in two iterations, with finite a-posteriori
// statistics.
TEST(FloatEndToEnd, CodeAndPhaseNearFixed) {
  std::string dir = ScratchDir();
  Result l12 = RunTesvar(Plus(Geonet(Examples(kSd), "C1,P2,L1,L2"), {"-faROUND"}), dir);
  ASSERT_EQ(l12.status, 0) << l12.err;
  Result l3 = RunTesvar(Geonet(Examples(kSd), "C1,P2,L3"), dir);
  ASSERT_EQ(l3.status, 0) << l3.err;
  const Baseline fixed = Fixed(l12.out);
  ASSERT_TRUE(fixed.found);
  for (const Result* r : {&l12, &l3}) {
    const Baseline f = Float(r->out);
    ASSERT_TRUE(f.found);
    EXPECT_LT(MaxComponent(f, fixed), 0.03);
    const std::vector<double> it = Iterations(r->out);
    EXPECT_LE(it.size(), 3u);
    EXPECT_LT(it.back(), 1e-4);  // the second correction: linearisation error only
    EXPECT_FALSE(Has(r->out, "nan")) << r->out;
    std::vector<std::string> w = Words(After(r->out, "  REF. STD. APOSTERIORI                          :"));
    ASSERT_FALSE(w.empty());
    EXPECT_GT(std::stod(w[0]), 0.0);
  }
}

// A 5 m blunder on one code and 0.2 m on the two phases of one satellite
// in one epoch: with -bt4 the outlier check flags them (residual file), a
// second float solution runs, and the baseline stays with that of the
// clean data under the same check.
TEST(FloatEndToEnd, InjectedBlundersFlagged) {
  std::string dir = ScratchDir();
  const int ep = 60, sat = 19;
  const double second = 1800.0;  // epoch 60 at 30 s
  struct Case {
    const char* types;
    std::vector<int> cols;
    std::vector<double> delta;
    std::vector<int> flaggedTypes;
    double tol;  // m
  } cases[] = {
      {"C1", {0}, {5.0}, {0}, 0.01},
      // 0.2 m in both phases (cycles of each wavelength): the geometry-free
      // combination is unchanged, so the arc screening keeps the epoch.
      {"L1,L2", {2, 3}, {0.2 / 0.19029367279836488, 0.2 / 0.24421021342456826}, {6, 7}, 0.003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.types);
    Result clean = RunTesvar(Plus(Geonet(Examples(kSd), c.types), {"-bt4"}), dir);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::string sd = Inject(dir, std::string("blunder_") + c.types[1] + ".sd", ep, sat, c.cols, c.delta);
    Result bad = RunTesvar(Plus(Geonet(sd, c.types), {"-bt4", "-fpres.bin"}), dir);
    ASSERT_EQ(bad.status, 0) << bad.err;
    EXPECT_EQ(Occurrences(bad.out, "ESTIMATING GNSS UNKNOWNS WITH DOUBLE DIFFERENCES (FLOAT SOLUTION):"), 2u);
    const std::vector<ResRecord> res = ReadResiduals(dir + "/res.bin");
    ASSERT_FALSE(res.empty());
    for (int t : c.flaggedTypes) EXPECT_TRUE(Flagged(res, sat, t, second)) << "type " << t;
    const Baseline a = Float(clean.out), b = Float(bad.out);
    ASSERT_TRUE(a.found && b.found);
    EXPECT_LT(MaxComponent(a, b), c.tol);
  }
}

// Data with L1 as the only phase, and a Melbourne-Wuebbena-only selection:
// no observation enters the float solution, and the run ends with the reason
// instead of the a-priori baseline. With C1 beside L1 the codes estimate,
// and the L1 without arcs fails the run after the report.
TEST(FloatEndToEnd, WithoutFloatObservationsEndsWithTheReason) {
  std::string dir = ScratchDir();
  std::istringstream in(ReadAll(Examples(kSd)));
  std::ostringstream out;
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    if (header) {
      if (Has(line, "# & TYPES OF OBS")) line = "# & TYPES OF OBS:  2  C1 L1";
      if (line.compare(0, 13, "END OF HEADER") == 0) header = false;
    } else if (Words(line).size() == 5) {
      line = line.substr(0, 20) + line.substr(37, 17);  // satellite, C1, L1
    }
    out << line << "\n";
  }
  WriteFile(dir + "/l1only.sd", out.str());
  const std::string noEstimate = " - NOTHING TO ESTIMATE! ****";
  Result l1 = RunTesvar(Geonet(dir + "/l1only.sd", "L1"), dir);
  EXPECT_EQ(l1.status, 1);
  EXPECT_TRUE(Has(l1.err, "**** Tesvar: Error -> NO OBSERVATIONS OF THE CHOSEN TYPES AND SYSTEMS LEFT AFTER "
                          "PREPROCESSING OF SINGLE DIFFERENCES FILE " + dir + "/l1only.sd" + noEstimate))
      << l1.err;
  EXPECT_FALSE(HasEndLine(l1.out));
  // The codes estimate; the chosen L1, without arcs, fails the run after
  // the report.
  Result c1 = RunTesvar(Geonet(dir + "/l1only.sd", "C1,L1"), dir);
  EXPECT_EQ(c1.status, 1) << c1.err;
  EXPECT_TRUE(Has(c1.out, "  ECEF COORDINATES:"));
  EXPECT_TRUE(Has(c1.err, "CHOSEN TYPE L1 CONTRIBUTED NO OBSERVATION TO THE SOLUTION"));
  EXPECT_FALSE(HasEndLine(c1.out));
  Result mw = RunTesvar(Geonet(Examples(kSd), "MW"), dir);
  EXPECT_EQ(mw.status, 1);
  EXPECT_TRUE(Has(mw.out, "NO OBSERVATION ENTERED THE FLOAT SOLUTION!"));
  EXPECT_TRUE(Has(mw.err, "**** Tesvar: Error -> NO OBSERVATION TYPE OF THE SOLUTION CHOSEN [-l option]" + noEstimate))
      << mw.err;
  EXPECT_FALSE(HasEndLine(mw.out));
}

// The troposphere constraint needs a positive sigma: the option refuses any
// other value.
TEST(FloatEndToEnd, TroposphereSigmaMustBePositive) {
  std::string dir = ScratchDir();
  for (const std::string value : {"0", "-0.01", "nan"}) {
    Result r =
        RunTesvar(Plus(Geonet(Examples(kSd), "L1,L2"), {"-tmSAAST,NIELL", "-ti01:00:00ROVER", "-ts" + value}), dir);
    EXPECT_EQ(r.status, 1) << value;
    EXPECT_TRUE(Has(r.err, ErrorLine("OPTION -ts VALUE \"" + value + "\" NOT VALID [ use -tsMETRES; a number above 0 ]!")))
        << r.err;
  }
}

// The UPC pair: the float baselines of L1 + L2 and of L3 within 3 cm of the
// published baseline (E -27.4170, N -26.2341, U -0.0304 m, 37.95 m).
TEST(FloatEndToEnd, UpcPublishedBaseline) {
  const std::string sd = Shared("upc-2010077/UPC1_UPC2_2010077.sd");
  const std::string nav = Shared("upc-2010077/brdc0770.10n");
  if (!Exists(sd) || !Exists(nav)) GTEST_SKIP() << "shared data upc-2010077 not present";
  std::string dir = ScratchDir();
  const double neu[3] = {-26.2341, -27.4170, -0.0304};
  for (const char* types : {"C1,P2,L1,L2", "C1,P2,L3"}) {
    SCOPED_TRACE(types);
    Result r = RunTesvar({"-r" + sd, "-eg" + nav, "-csG", std::string("-l") + types, "-xSTA"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const Baseline f = Float(r.out);
    ASSERT_TRUE(f.found);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.neu[c], neu[c], 0.03) << c;
    const double len = std::sqrt(f.xyz[0] * f.xyz[0] + f.xyz[1] * f.xyz[1] + f.xyz[2] * f.xyz[2]);
    EXPECT_NEAR(len, 37.95, 0.03);
  }
}
