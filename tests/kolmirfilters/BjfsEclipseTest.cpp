// The eclipse seasons Kolmir reports for the BJFS day (2020-001, GPS)
// against an independent computation in the test: satellite positions
// interpolated from the SP3 file, the Sun from the low-precision formulae of
// the Astronomical Almanac (about 0.01 degrees) turned to the Earth-fixed
// frame by the mean sidereal time, and the Sun-satellite-Earth angle folded
// to 0..90 degrees.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

using Vec = std::array<double, 3>;
constexpr double kDeg = M_PI / 180.0;
constexpr double kThres = 14.0;  // deg

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Unit(const Vec& a) {
  const double n = std::sqrt(Dot(a, a));
  return {a[0] / n, a[1] / n, a[2] / n};
}

// km, per GPS satellite: positions at the SP3 epochs (s of the day).
struct Orbits {
  std::vector<double> t;
  std::map<int, std::vector<Vec>> pos;
  explicit Orbits(const std::string& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("*  ", 0) == 0) {
        std::istringstream s(line.substr(3));
        double y, mo, d, h, mi, sec;
        s >> y >> mo >> d >> h >> mi >> sec;
        t.push_back(h * 3600 + mi * 60 + sec);
      } else if (line.rfind("PG", 0) == 0) {
        const int prn = std::stoi(line.substr(2, 2));
        std::istringstream s(line.substr(4));
        Vec p;
        s >> p[0] >> p[1] >> p[2];
        std::vector<Vec>& v = pos[prn];
        v.resize(t.size() - 1);
        v.push_back(p);
      }
    }
  }
  // m, Lagrange interpolation over the 10 nearest epochs.
  Vec At(int prn, double sec) const {
    const std::vector<Vec>& v = pos.at(prn);
    const int n = static_cast<int>(v.size());
    int first = 0;
    while (first + 10 < n && t[static_cast<std::size_t>(first + 5)] < sec) ++first;
    Vec r{0, 0, 0};
    for (int i = first; i < first + 10; ++i) {
      double l = 1;
      for (int j = first; j < first + 10; ++j)
        if (j != i) l *= (sec - t[static_cast<std::size_t>(j)]) / (t[static_cast<std::size_t>(i)] - t[static_cast<std::size_t>(j)]);
      for (int c = 0; c < 3; ++c) r[c] += l * v[static_cast<std::size_t>(i)][c] * 1000.0;
    }
    return r;
  }
};

// m, Earth-fixed Sun at GPS second sec of MJD 58849 (UT1 taken as GPS - 18 s).
Vec Sun(double sec) {
  const double n = 58849 + 2400000.5 - 2451545.0 + (sec - 18.0) / 86400.0;  // days from J2000.0
  const double L = 280.460 + 0.9856474 * n, g = (357.528 + 0.9856003 * n) * kDeg;
  const double lam = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kDeg;
  const double eps = (23.439 - 0.0000004 * n) * kDeg;
  const double R = (1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2 * g)) * 1.495978707e11;
  const Vec q{R * std::cos(lam), R * std::cos(eps) * std::sin(lam), R * std::sin(eps) * std::sin(lam)};
  const double th = std::fmod(280.46061837 + 360.98564736629 * n, 360.0) * kDeg;
  return {q[0] * std::cos(th) + q[1] * std::sin(th), -q[0] * std::sin(th) + q[1] * std::cos(th), q[2]};
}

double FoldedAngle(const Vec& P, double sec) {
  const Vec S = Sun(sec);
  const Vec s = Unit({S[0] - P[0], S[1] - P[1], S[2] - P[2]}), e = Unit({-P[0], -P[1], -P[2]});
  return std::acos(std::fabs(Dot(s, e))) / kDeg;
}

struct Season {
  double start, end;  // s of the day
};

// The eclipse table of the report by GPS satellite.
std::map<int, std::vector<Season>> ReportedSeasons(const std::string& out) {
  std::map<int, std::vector<Season>> r;
  std::istringstream in(out.substr(out.find("#ECLIPSING OBS")));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // rule
  int sat = 0;
  while (std::getline(in, line) && line.find("---") == std::string::npos) {
    if (line.substr(0, 8) != "        ") sat = std::stoi(line.substr(12, 2));
    std::istringstream s(line.substr(14));
    double d1, s1, d2, s2;
    s >> d1 >> s1 >> d2 >> s2;
    r[sat].push_back({s1, s2});
  }
  return r;
}

TEST(BjfsEclipse, SeasonsAgainstAnIndependentAngle) {
  const std::string atx = Shared("products-2013054/igs08_1719.atx");
  for (const std::string& f : {Bjfs("bjfs0010.20o"), atx})
    if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  const Result r = RunProgram(KOLMIR_EXE,
                              BjfsInputArgs({"-pv" + atx, "-tmGPT2,GLPT2", "-csG", "-xSTA", "-lPc3,L3", "-ti02:00:00"}),
                              ScratchDir());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::map<int, std::vector<Season>> seasons = ReportedSeasons(r.out);
  ASSERT_FALSE(seasons.empty());
  EXPECT_EQ(After(r.out, "  # satellites in eclipsing seasons   : "), "   " + std::to_string(seasons.size()));

  const Orbits orb(Bjfs("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"));
  // Every reported season begins and ends inside the angle.
  for (const auto& [sat, list] : seasons)
    for (const Season& s : list) {
      SCOPED_TRACE(sat);
      EXPECT_LT(FoldedAngle(orb.At(sat, s.start), s.start), kThres + 0.05) << s.start;
      EXPECT_LT(FoldedAngle(orb.At(sat, s.end), s.end), kThres + 0.05) << s.end;
    }
  // Every epoch well inside the angle with the satellite high above BJFS is
  // in a reported season.
  const Vec up = Unit({-2148744.558, 4426641.166, 4044655.804});
  const Vec R{-2148744.558, 4426641.166, 4044655.804};
  int inside = 0;
  for (const auto& [sat, unused] : orb.pos)
    for (double sec = 0; sec < 86400; sec += 30) {
      const Vec P = orb.At(sat, sec);
      if (FoldedAngle(P, sec) >= kThres - 0.1) continue;
      const Vec los = Unit({P[0] - R[0], P[1] - R[1], P[2] - R[2]});
      if (Dot(los, up) < std::sin(20 * kDeg)) continue;
      ++inside;
      bool found = false;
      const auto it = seasons.find(sat);
      if (it != seasons.end())
        for (const Season& s : it->second) found = found || (s.start <= sec && sec <= s.end);
      EXPECT_TRUE(found) << "G" << sat << " at " << sec << " s";
    }
  EXPECT_GT(inside, 100);
}

}  // namespace
