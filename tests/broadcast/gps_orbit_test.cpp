// GPS broadcast orbits: positions and clocks against an implementation of the
// IS-GPS-200 user algorithm written here from its equations and against IGS
// precise orbits and clocks of the same day, the light-time solution against
// a closed-form case, and the choice of the record.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "GNSS/GPSbEph.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "nav_test_util.h"

namespace {

using navtest::D19;
using navtest::Fixture;

// ---------------------------------------------------------------------------
// Time as GPS seconds since 1980-01-06 00:00 (long double), from the
// proleptic Gregorian day count, independent of the library's calendar code.
long double DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<long double>(era * 146097 + doe - 719468);  // days since 1970-01-01
}

long double GpsSeconds(int y, int mo, int d, int h, int mi, long double s) {
  const long double days = DaysFromCivil(y, mo, d) - DaysFromCivil(1980, 1, 6);
  return days * 86400.0L + h * 3600.0L + mi * 60.0L + s;
}

mjd ToMjd(long double gpsSec) {
  const long double days = std::floor(gpsSec / 86400.0L);
  return mjd(44244u + static_cast<uint32_t>(days), gpsSec - days * 86400.0L);
}

// ---------------------------------------------------------------------------
// One broadcast record as read here from the fixed columns of the file.
struct Ephemeris {
  int prn = 0;
  long double toc = 0;  // s, GPS seconds
  std::array<long double, 28> v{};
};

long double Num(const std::string& line, std::size_t pos) {
  std::string f = pos < line.size() ? line.substr(pos, 19) : std::string();
  for (char& ch : f)
    if (ch == 'D' || ch == 'd') ch = 'E';
  return std::strtold(f.c_str(), nullptr);
}

std::vector<Ephemeris> ParseNav(const std::string& path) {
  const std::vector<std::string> lines = navtest::ReadLines(path);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find("END OF HEADER") == std::string::npos) ++i;
  std::vector<Ephemeris> out;
  for (++i; i + 7 < lines.size(); i += 8) {
    const std::string& l = lines[i];
    Ephemeris e;
    e.prn = std::atoi(l.substr(0, 3).c_str());
    const int yy = std::atoi(l.substr(3, 2).c_str());
    e.toc = GpsSeconds(yy < 80 ? 2000 + yy : 1900 + yy, std::atoi(l.substr(6, 2).c_str()),
                       std::atoi(l.substr(9, 2).c_str()), std::atoi(l.substr(12, 2).c_str()),
                       std::atoi(l.substr(15, 2).c_str()), std::strtold(l.substr(17, 5).c_str(), nullptr));
    for (int k = 0; k < 3; ++k) e.v[k] = Num(l, 22 + 19 * k);
    for (int j = 1; j < 8; ++j)
      for (int k = 0; k < 4 && 3 + 4 * (j - 1) + k < 28; ++k) e.v[3 + 4 * (j - 1) + k] = Num(lines[i + j], 3 + 19 * k);
    out.push_back(e);
  }
  return out;
}

// The record of prn nearest to t (a tie takes the earlier one).
const Ephemeris* Nearest(const std::vector<Ephemeris>& all, int prn, long double t) {
  const Ephemeris* best = nullptr;
  for (const Ephemeris& e : all)
    if (e.prn == prn && (best == nullptr || std::fabs(t - e.toc) < std::fabs(t - best->toc))) best = &e;
  return best;
}

struct SatState {
  long double x, y, z;  // m
  long double poly;     // s, clock polynomial
  long double dtr;      // s, relativistic correction
};

// IS-GPS-200, Table 20-IV and 20.3.3.3.3.1, written from the published equations.
SatState IsGps200(const Ephemeris& eph, long double t) {
  const long double mu = 3.986005e14L, OmegaE = 7.2921151467e-5L, F = -4.442807633e-10L;
  const auto& v = eph.v;
  const long double af0 = v[0], af1 = v[1], af2 = v[2], Crs = v[4], dn = v[5], M0 = v[6], Cuc = v[7],
                    e = v[8], Cus = v[9], sqrtA = v[10], toe = v[11], Cic = v[12], Omega0 = v[13],
                    Cis = v[14], i0 = v[15], Crc = v[16], omega = v[17], OmegaDot = v[18], IDOT = v[19],
                    week = v[21];
  const long double A = sqrtA * sqrtA;
  const long double n = std::sqrt(mu / (A * A * A)) + dn;
  const long double tk = t - (week * 604800.0L + toe);
  const long double Mk = M0 + n * tk;
  long double Ek = Mk;
  for (int it = 0; it < 50; ++it) {  // Newton's method on Kepler's equation
    const long double d = (Ek - e * std::sin(Ek) - Mk) / (1.0L - e * std::cos(Ek));
    Ek -= d;
    if (std::fabs(d) < 1e-16L) break;
  }
  const long double nuk = std::atan2(std::sqrt(1.0L - e * e) * std::sin(Ek), std::cos(Ek) - e);
  const long double Phik = nuk + omega;
  const long double duk = Cus * std::sin(2 * Phik) + Cuc * std::cos(2 * Phik);
  const long double drk = Crs * std::sin(2 * Phik) + Crc * std::cos(2 * Phik);
  const long double dik = Cis * std::sin(2 * Phik) + Cic * std::cos(2 * Phik);
  const long double uk = Phik + duk;
  const long double rk = A * (1.0L - e * std::cos(Ek)) + drk;
  const long double ik = i0 + dik + IDOT * tk;
  const long double xk1 = rk * std::cos(uk), yk1 = rk * std::sin(uk);
  const long double Omegak = Omega0 + (OmegaDot - OmegaE) * tk - OmegaE * toe;
  SatState s;
  s.x = xk1 * std::cos(Omegak) - yk1 * std::cos(ik) * std::sin(Omegak);
  s.y = xk1 * std::sin(Omegak) + yk1 * std::cos(ik) * std::cos(Omegak);
  s.z = yk1 * std::sin(ik);
  const long double dt = t - eph.toc;
  s.poly = af0 + af1 * dt + af2 * dt * dt;
  s.dtr = F * e * sqrtA * std::sin(Ek);
  return s;
}

// ---------------------------------------------------------------------------
// Constructed GPS files.
using Values = std::array<long double, 28>;

// A circular equatorial orbit without harmonic terms, referenced to week 1728
// (2013-02-17) and the given second of week.
Values Circular(long double sow, long double af0) {
  Values v{};
  v[0] = af0;
  v[6] = 0.3L;        // M0, rad
  v[10] = 5153.7L;    // sqrt(A), m^1/2
  v[11] = sow;        // TOE
  v[13] = 1.0L;       // OMEGA0, rad
  v[21] = 1728.0L;    // week
  return v;
}

std::vector<std::string> Record(int prn, int h, int mi, const Values& v) {
  char head[32];
  std::snprintf(head, sizeof(head), "%2d 13  2 23 %2d %2d  0.0", prn, h, mi);
  std::vector<std::string> out{std::string(head) + D19(v[0]) + D19(v[1]) + D19(v[2])};
  for (int j = 0; j < 6; ++j) out.push_back("   " + D19(v[3 + 4 * j]) + D19(v[4 + 4 * j]) + D19(v[5 + 4 * j]) + D19(v[6 + 4 * j]));
  out.push_back("   " + D19(v[27]) + D19(4.0L));
  return out;
}

std::vector<std::string> Header() {
  return {navtest::HeaderLine("     2              NAVIGATION DATA", "RINEX VERSION / TYPE"),
          navtest::HeaderLine("", "END OF HEADER")};
}

std::string WriteGps(const std::string& name, const std::vector<std::vector<std::string>>& recs) {
  std::vector<std::string> lines = Header();
  for (const auto& r : recs) lines.insert(lines.end(), r.begin(), r.end());
  return navtest::WriteTemp(name, lines);
}

const long double kSow0200 = 6 * 86400.0L + 7200.0L;  // 2013-02-23 02:00, second of week 1728
const long double kT0200 = GpsSeconds(2013, 2, 23, 2, 0, 0);

// ---------------------------------------------------------------------------

TEST(GpsOrbit, FollowsIsGps200OnRealRecords) {
  const std::string path = Fixture("brdc0540_excerpt.13n");
  const std::vector<Ephemeris> all = ParseNav(path);
  ASSERT_EQ(all.size(), 40u);
  GPSbEph nav;
  nav.SetFile(path.c_str());
  nav.ReadFile();

  const long double day0 = GpsSeconds(2013, 2, 23, 0, 0, 0);
  int n = 0;
  for (int prn : {1, 3, 11}) {
    for (long double t = day0 + 97.0L; t < day0 + 86400.0L; t += 1021.0L) {
      const Ephemeris* eph = Nearest(all, prn, t);
      ASSERT_NE(eph, nullptr);
      xyzt pos;
      long double tgd = 0;
      const mjd tm = ToMjd(t);
      nav.CalcSatPosition(static_cast<uint16_t>(prn), tm, tm, pos, &tgd, 0, 0);
      const SatState s = IsGps200(*eph, t);
      EXPECT_NEAR(pos.GetX(), s.x, 1e-4) << "G" << prn << " t=" << static_cast<double>(t - day0);
      EXPECT_NEAR(pos.GetY(), s.y, 1e-4);
      EXPECT_NEAR(pos.GetZ(), s.z, 1e-4);
      EXPECT_NEAR(pos.GetT(), s.poly + s.dtr, 1e-15);
      EXPECT_NEAR(nav.GetRelativity(), -s.dtr, 1e-17);
      EXPECT_EQ(tgd, eph->v[25]);
      ++n;
    }
  }
  EXPECT_GT(n, 240);
}

// G07 of nav at dt seconds from 2013-02-23 02:00 against the published
// equations on its record e.
void ExpectIsGps200(GPSbEph& nav, const Ephemeris& e, long double dt) {
  xyzt pos;
  const mjd t = ToMjd(kT0200 + dt);
  nav.CalcSatPosition(7, t, t, pos, nullptr, 0, 0);
  const SatState s = IsGps200(e, kT0200 + dt);
  EXPECT_NEAR(pos.GetX(), s.x, 1e-4) << "dt=" << static_cast<double>(dt);
  EXPECT_NEAR(pos.GetY(), s.y, 1e-4);
  EXPECT_NEAR(pos.GetZ(), s.z, 1e-4);
  EXPECT_NEAR(pos.GetT(), s.poly + s.dtr, 1e-16);
}

TEST(GpsOrbit, RecordWithTocApartFromToeAndAllTerms) {
  // toe 16 s after toc: the orbit runs from toe, the clock from toc.
  const std::vector<Ephemeris> real = ParseNav(Fixture("brdc0540_excerpt.13n"));
  Values v = real.at(5).v;
  v[0] = 1.5e-4L;
  v[1] = 2.0e-11L;
  v[2] = 3.0e-18L;
  v[11] = kSow0200 + 16.0L;
  v[21] = 1728.0L;
  const std::string path = WriteGps("toc_toe.n", {Record(7, 2, 0, v)});
  GPSbEph nav;
  nav.SetFile(path.c_str());
  nav.ReadFile();
  // The written values carry 12 decimals: take them back as the file has them.
  const Ephemeris e = ParseNav(path).at(0);
  ASSERT_EQ(e.toc, kT0200);
  for (long double dt : {-3000.0L, 0.0L, 16.0L, 2500.0L}) ExpectIsGps200(nav, e, dt);
}

TEST(GpsOrbit, EccentricOrbitsFollowIsGps200) {
  // Kepler's equation takes another route above eccentricity 0.1: both
  // sides, with mean anomalies in every quadrant.
  const std::vector<Ephemeris> real = ParseNav(Fixture("brdc0540_excerpt.13n"));
  for (const long double ecc : {0.0L, 0.05L, 0.1L, 0.3L, 0.6L}) {
    for (const long double m0 : {-3.0L, -1.2L, 0.4L, 2.5L}) {
      SCOPED_TRACE(static_cast<double>(ecc));
      SCOPED_TRACE(static_cast<double>(m0));
      Values v = real.at(5).v;
      v[6] = m0;
      v[8] = ecc;
      v[11] = kSow0200;
      v[21] = 1728.0L;
      const std::string path = WriteGps("eccentric.n", {Record(7, 2, 0, v)});
      GPSbEph nav;
      nav.SetFile(path.c_str());
      nav.ReadFile();
      const Ephemeris e = ParseNav(path).at(0);
      for (long double dt : {-3000.0L, 0.0L, 2500.0L}) ExpectIsGps200(nav, e, dt);
    }
  }
}

TEST(GpsOrbit, RelativisticTermIsTwoRDotVOverC2) {
  // The eccentricity form of IS-GPS-200 equals -2 r.v / c^2 of the Keplerian
  // orbit; r.v is the same in the Earth-fixed frame (v differs by omega x r,
  // which is normal to r). The velocity comes from a central difference.
  const std::string path = Fixture("brdc0540_excerpt.13n");
  GPSbEph nav;
  nav.SetFile(path.c_str());
  nav.ReadFile();
  const long double c = 299792458.0L;
  for (long double t : {GpsSeconds(2013, 2, 23, 1, 10, 0), GpsSeconds(2013, 2, 23, 13, 40, 0)}) {
    xyzt p, pm, pp;
    const mjd tm = ToMjd(t), tm1 = ToMjd(t - 0.5L), tp1 = ToMjd(t + 0.5L);
    nav.CalcSatPosition(3, tm, tm, p, nullptr, 0, 0);
    const long double rel = nav.GetRelativity();
    nav.CalcSatPosition(3, tm1, tm, pm, nullptr, 0, 0);
    nav.CalcSatPosition(3, tp1, tm, pp, nullptr, 0, 0);
    const long double rv = p.GetX() * (pp.GetX() - pm.GetX()) + p.GetY() * (pp.GetY() - pm.GetY()) +
                           p.GetZ() * (pp.GetZ() - pm.GetZ());
    EXPECT_GT(std::fabs(rel), 1e-9L);  // G03 has e = 0.016: tens of ns
    EXPECT_NEAR(rel, 2.0L * rv / (c * c), 1e-10);  // the harmonic terms: 0.1 %
  }
}

// ---------------------------------------------------------------------------
// Precise orbits and clocks of the same day: the broadcast orbit refers to the
// antenna phase centre and the precise one to the centre of mass, and the
// clocks to two time scales, so positions agree at the metre level and clocks
// after removal of the common offset of each epoch at the level of a few ns.

struct OrbitStats {
  int n = 0;
  long double rms = 0, max = 0, clkRms = 0;
};

OrbitStats CompareWithSp3(const std::string& navPath, const std::string& sp3Path) {
  GPSbEph nav;
  nav.SetFile(navPath.c_str());
  nav.ReadFile();
  const std::vector<Ephemeris> all = ParseNav(navPath);

  OrbitStats st;
  long double sum2 = 0, clkSum2 = 0;
  int nclk = 0;
  long double epoch = -1;
  std::vector<long double> clkDiff;
  auto flushEpoch = [&]() {
    if (clkDiff.size() < 2) {
      clkDiff.clear();
      return;
    }
    long double mean = 0;
    for (long double d : clkDiff) mean += d;
    mean /= clkDiff.size();
    for (long double d : clkDiff) clkSum2 += (d - mean) * (d - mean);
    nclk += static_cast<int>(clkDiff.size());
    clkDiff.clear();
  };
  for (const std::string& l : navtest::ReadLines(sp3Path)) {
    if (l.rfind("*  ", 0) == 0) {
      flushEpoch();
      int y, mo, d, h, mi;
      double s;
      std::sscanf(l.c_str() + 1, "%d %d %d %d %d %lf", &y, &mo, &d, &h, &mi, &s);
      epoch = GpsSeconds(y, mo, d, h, mi, s);
    } else if (l.rfind("PG", 0) == 0 && epoch > 0) {
      const int prn = std::atoi(l.substr(2, 2).c_str());
      double x, y, z, clk;
      if (std::sscanf(l.c_str() + 4, "%lf %lf %lf %lf", &x, &y, &z, &clk) != 4) continue;
      // Unhealthy records (G27 on 2013-02-23) and satellites whose precise
      // clock is marked bad carry no usable orbit.
      const Ephemeris* e = Nearest(all, prn, epoch);
      if (e == nullptr || std::fabs(e->toc - epoch) > 7200.0L || e->v[24] != 0.0L || clk >= 999999.0) continue;
      xyzt pos;
      const mjd t = ToMjd(epoch);
      nav.CalcSatPosition(static_cast<uint16_t>(prn), t, t, pos, nullptr, 0, 0);
      const long double d = std::sqrt(std::pow(pos.GetX() - x * 1e3L, 2) + std::pow(pos.GetY() - y * 1e3L, 2) +
                                      std::pow(pos.GetZ() - z * 1e3L, 2));
      sum2 += d * d;
      st.max = std::max(st.max, d);
      ++st.n;
      // Precise clocks leave the periodic relativistic term to the user, as
      // the broadcast polynomial does: polynomial = clock + Relativity.
      clkDiff.push_back((pos.GetT() + nav.GetRelativity()) - clk * 1e-6L);
    }
  }
  flushEpoch();
  st.rms = std::sqrt(sum2 / st.n);
  st.clkRms = std::sqrt(clkSum2 / nclk);
  return st;
}

TEST(GpsOrbit, AgreesWithPreciseOrbitExcerpt) {
  const OrbitStats st = CompareWithSp3(Fixture("brdc0540_excerpt.13n"), Fixture("igs17286_excerpt.sp3"));
  EXPECT_GT(st.n, 250);
  EXPECT_LT(st.rms, 2.5L);
  EXPECT_LT(st.max, 6.0L);
  EXPECT_LT(st.clkRms, 5e-9L);
}

TEST(GpsOrbit, AgreesWithPreciseOrbitWholeDays) {
  const std::vector<std::pair<std::string, std::string>> days = {
      {"products-2013054/brdc0540.13n", "products-2013054/igs17286.sp3"},
      {"products-2010182/brdc1820.10n", "products-2010182/igs15904.sp3"}};
  for (const auto& d : days) {
    const std::string nav = navtest::Shared(d.first), sp3 = navtest::Shared(d.second);
    if (!navtest::Exists(nav) || !navtest::Exists(sp3)) GTEST_SKIP() << "shared data " << d.first << " not present";
    const OrbitStats st = CompareWithSp3(nav, sp3);
    SCOPED_TRACE(d.first);
    EXPECT_GT(st.n, 2500);
    EXPECT_LT(st.rms, 2.5L);
    EXPECT_LT(st.max, 8.0L);
    EXPECT_LT(st.clkRms, 5e-9L);
  }
}

// ---------------------------------------------------------------------------
// Light-time solution on a circular equatorial orbit: the satellite moves on
// the equator at the Earth-fixed rate n - omegaE, so in the inertial frame of
// the reception epoch its direction is closed-form, and the travel time
// follows from a one-dimensional fixed point taken to full precision.

TEST(GpsOrbit, LightTimeGivesGeometricRangeOnClosedFormCase) {
  const Values v = Circular(kSow0200, 0.0L);
  const std::string path = WriteGps("circular.n", {Record(9, 2, 0, v)});
  GPSbEph nav;
  nav.SetFile(path.c_str());
  nav.ReadFile();

  const long double mu = 3.986005e14L, we = 7.2921151467e-5L, c = 299792458.0L;
  const long double A = v[10] * v[10];
  const long double n = std::sqrt(mu / A) / A;
  // Earth-fixed longitude of the satellite at GPS second t.
  auto lambda = [&](long double t) {
    const long double tk = t - kT0200;
    return v[6] + n * tk + v[13] - we * tk - we * v[11];
  };
  const long double R = 6378137.0L;
  const std::vector<std::array<long double, 3>> receivers = {
      {R, 0, 0}, {0, R, 0}, {R * std::cos(0.7L) * std::cos(2.1L), R * std::cos(0.7L) * std::sin(2.1L), R * std::sin(0.7L)},
      {-R * 0.6L, -R * 0.8L, 0}};
  const long double tr = kT0200 + 1234.5L;
  long double maxSagnac = 0;
  for (const auto& rc : receivers) {
    long double tau = 0.07L;
    long double rho = 0;
    for (int it = 0; it < 40; ++it) {
      const long double beta = lambda(tr - tau) - we * tau;  // inertial direction at emission
      rho = std::sqrt(std::pow(rc[0] - A * std::cos(beta), 2) + std::pow(rc[1] - A * std::sin(beta), 2) + rc[2] * rc[2]);
      tau = rho / c;
    }
    xyzt psat;
    long double tgd = -1;
    const mjd t = ToMjd(tr);
    const long double got = nav.CalcSatPosition(9, t, t, xyz(rc[0], rc[1], rc[2]), psat, &tgd, 0, 0);
    EXPECT_NEAR(got, rho, 1e-3);
    const long double lam = lambda(tr - tau);
    EXPECT_NEAR(psat.GetX(), A * std::cos(lam), 1e-3);
    EXPECT_NEAR(psat.GetY(), A * std::sin(lam), 1e-3);
    EXPECT_NEAR(psat.GetZ(), 0.0L, 1e-6);
    EXPECT_EQ(tgd, 0.0L);
    const long double noRotation = std::sqrt(std::pow(rc[0] - psat.GetX(), 2) + std::pow(rc[1] - psat.GetY(), 2) +
                                             std::pow(rc[2] - psat.GetZ(), 2));
    maxSagnac = std::max(maxSagnac, std::fabs(noRotation - rho));

    // The pseudorange form with the exact travel time gives the same range.
    gnssobs P;
    P = got;
    xyzt psat2;
    EXPECT_NEAR(nav.CalcSatPosition(9, t, t, xyz(rc[0], rc[1], rc[2]), psat2, P, nullptr, 0, 0), rho, 1e-3);
  }
  // The case is sensitive to the Earth-rotation term (tens of metres).
  EXPECT_GT(maxSagnac, 10.0L);
}

// The quiet light-time solution is the same solution, bit for bit, on real
// records at receivers on the ground; it forms nothing and prints nothing
// where the loud one draws a message.
TEST(GpsOrbit, QuietRangeIsTheLightTimeSolutionOrNothing) {
  const std::string path = Fixture("brdc0540_excerpt.13n");
  GPSbEph nav;
  nav.SetFile(path.c_str());
  nav.ReadFile();
  const GPSbEph& quiet = nav;
  const long double day0 = GpsSeconds(2013, 2, 23, 0, 0, 0);
  const xyz receivers[] = {xyz(4696989.6, 723994.1, 4239678.3), xyz(-2148744.3, 4426641.2, 4044655.9),
                           xyz(6378137.0, 0.0, 0.0)};
  GPSbEph::ToeCache cache;
  int n = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (int prn : {1, 3, 11})
    for (long double t = day0 + 97.0L; t < day0 + 86400.0L; t += 3607.0L)
      for (const xyz& rec : receivers) {
        const mjd tm = ToMjd(t);
        xyzt loudSat, quietSat;
        const long double loud = nav.CalcSatPosition(static_cast<uint16_t>(prn), tm, tm, rec, loudSat, nullptr, 0, 0);
        long double rho = -1;
        if (!quiet.QuietRange(static_cast<uint16_t>(prn), tm, rec, cache, quietSat, rho)) continue;
        EXPECT_EQ(rho, loud);
        EXPECT_EQ(quietSat.GetX(), loudSat.GetX());
        EXPECT_EQ(quietSat.GetY(), loudSat.GetY());
        EXPECT_EQ(quietSat.GetZ(), loudSat.GetZ());
        EXPECT_EQ(quietSat.GetT(), loudSat.GetT());
        ++n;
      }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  EXPECT_GT(n, 150);

  // Where the loud solution draws a message: a satellite without records, an
  // epoch far from every record, a record without an orbit, Kepler's
  // equation without convergence.
  Values noOrbit = Circular(kSow0200, 0.0L);
  noOrbit[10] = 0.0L;  // sqrt(A)
  Values creeping = Circular(kSow0200, 0.0L);
  creeping[8] = 0.9999L;  // eccentricity
  creeping[6] = 0.001L;
  GPSbEph built;
  built.SetFile(WriteGps("quiet.n", {Record(5, 2, 0, Circular(kSow0200, 1e-3L)), Record(6, 2, 0, noOrbit),
                                     Record(7, 2, 0, creeping)})
                    .c_str());
  built.ReadFile();
  struct Row {
    int sat;
    long double t;  // s after 02:00
  } rows[] = {{12, 0}, {5, 8100}, {5, -8100}, {6, 0}, {7, 0}};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const Row& r : rows) {
    xyzt psat(1, 2, 3, 4);
    long double rho = -1;
    EXPECT_FALSE(built.QuietRange(static_cast<uint16_t>(r.sat), ToMjd(kT0200 + r.t), xyz(6378137, 0, 0), cache, psat,
                                  rho))
        << "G" << r.sat << " t=" << static_cast<double>(r.t);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // 7500 s from the record draws no message: formed.
  xyzt psat;
  long double rho = -1;
  EXPECT_TRUE(built.QuietRange(5, ToMjd(kT0200 + 7500), xyz(6378137, 0, 0), cache, psat, rho));
  EXPECT_GT(rho, 2e7L);
}

// ---------------------------------------------------------------------------
// Record choice, seen through the clock: the records of G05 at 02:00, 04:00
// and 06:00 carry the clock biases 1, 2 and 3 ms on a circular orbit (no
// relativistic term), so the clock offset names the record used.

class GpsRecordChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    path =
        WriteGps("choice.n", {Record(5, 2, 0, Circular(kSow0200, 1e-3L)), Record(8, 2, 0, Circular(kSow0200, 9e-3L)),
                              Record(5, 4, 0, Circular(kSow0200 + 7200, 2e-3L)),
                              Record(5, 6, 0, Circular(kSow0200 + 14400, 3e-3L))});
    nav.SetFile(path.c_str());
    nav.ReadFile();
  }
  long double ClockAt(long double secondsAfter0200, long double indexAfter0200) {
    xyzt pos;
    const mjd t = ToMjd(kT0200 + secondsAfter0200), ti = ToMjd(kT0200 + indexAfter0200);
    nav.CalcSatPosition(5, t, ti, pos, nullptr, 0, 0);
    return pos.GetT();
  }
  GPSbEph nav;
  std::string path;
};

TEST_F(GpsRecordChoice, NearestRecordWithTheRulesAtTheEnds) {
  struct Row {
    long double t;    // s after 02:00
    long double af0;  // s, clock bias of the record expected
  } rows[] = {
      {-7200, 1e-3},   // before the first record: the first
      {0, 1e-3},       // on the first record
      {3599, 1e-3},    // nearer the first
      {3600, 1e-3},    // midway: the earlier record
      {3601, 2e-3},    // nearer the second
      {7200, 2e-3},    // on the second record
      {14400, 3e-3},   // on the last record
      {20000, 3e-3},   // after the last record: the last
  };
  for (const Row& r : rows) {
    testing::internal::CaptureStderr();
    EXPECT_NEAR(ClockAt(r.t, r.t), r.af0, 1e-15) << "t = " << static_cast<double>(r.t);
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(nav.GetNSat(), 4u);
  ASSERT_EQ(nav.GetSatList().NRow(), 2);
  EXPECT_EQ(nav.GetSatList()(0), 5);
  EXPECT_EQ(nav.GetSatList()(1), 8);
}

TEST_F(GpsRecordChoice, RecordChosenByTheIndexEpochNotTheEvaluationEpoch) {
  // Evaluated at 03:50 with the record chosen for 02:10: the 02:00 record.
  EXPECT_NEAR(ClockAt(6600, 600), 1e-3, 1e-15);
}

// Beyond 8000 s from the nearest record the elements no longer describe the
// orbit: no position, and one program warning per satellite and file however
// many evaluations (a file that ends hours before the data warned at every
// pass of every range).
TEST_F(GpsRecordChoice, NoPositionBeyond8000SecondsWithOneWarningPerSatellite) {
  const std::string text =
      "GPS BROADCAST EPHEMERIS: CALCULATION EPOCH NOT IN VALID INTERVAL (2H) WITH RESPECT TO EPOCHS OF DATA!";
  auto count = [&](const std::string& s) {
    int k = 0;
    for (std::size_t p = s.find(text); p != std::string::npos; p = s.find(text, p + 1)) ++k;
    return k;
  };
  testing::internal::CaptureStderr();
  ClockAt(14400 + 7500, 14400 + 7500);
  EXPECT_TRUE(nav.PSisOK);
  EXPECT_EQ(count(testing::internal::GetCapturedStderr()), 0);

  // G05 after its last record and before its first, single evaluations and
  // light-time solutions: nothing formed, pos left as it was, one warning.
  testing::internal::CaptureStderr();
  const xyzt before(1, 2, 3, 4);
  for (long double dt : {14400.0L + 8100.0L, 14400.0L + 30000.0L, -8100.0L}) {
    SCOPED_TRACE(static_cast<double>(dt));
    const mjd t = ToMjd(kT0200 + dt);
    xyzt pos = before;
    nav.CalcSatPosition(5, t, t, pos, nullptr, 0, 0);
    EXPECT_FALSE(nav.PSisOK);
    EXPECT_TRUE(pos == before);
    xyzt psat;
    EXPECT_EQ(nav.CalcSatPosition(5, t, t, xyz(6378137, 0, 0), psat, nullptr, 0, 0), -1.0L);
    EXPECT_FALSE(nav.PSisOK);
    GPSbEph::ToeCache cache;
    long double rho = 0;
    EXPECT_FALSE(nav.QuietRange(5, t, xyz(6378137, 0, 0), cache, psat, rho));
  }
  // G08 has a warning of its own.
  const mjd t8 = ToMjd(kT0200 + 8100);
  xyzt pos8;
  nav.CalcSatPosition(8, t8, t8, pos8, nullptr, 0, 0);
  EXPECT_FALSE(nav.PSisOK);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(err), 2) << err;
  EXPECT_NE(err.find("#### Tesvar: Warning -> " + text +
                     " SAT: G05 [2013-02-23 08:15:00.0] -> DT = 2.25 h: NO POSITION FORMED MORE THAN 8000 s FROM A "
                     "RECORD OF " + path + "! ####\n     Continuing Tesvar ... \n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("SAT: G08 [2013-02-23 04:15:00.0] -> DT = 2.25 h"), std::string::npos) << err;

  // Within reach again: a position; the file read again reports again.
  ClockAt(14400, 14400);
  EXPECT_TRUE(nav.PSisOK);
  nav.ReadFile();
  testing::internal::CaptureStderr();
  ClockAt(14400 + 8100, 14400 + 8100);
  EXPECT_EQ(count(testing::internal::GetCapturedStderr()), 1);
}

TEST_F(GpsRecordChoice, ClassWarningWhenAskedBeyondTwoHours) {
  testing::internal::CaptureStdout();
  xyzt pos;
  const mjd t = ToMjd(kT0200 + 14400 + 7300);
  nav.CalcSatPosition(5, t, t, pos, nullptr, 1, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### GPSbEph: Warning -> SAT: G05 [2013-02-23 08:01:40.0] -> DT =  2.03 h PARAMETER TO BIG [>2h] ####\n"
            "     Continuing GPSbEph ... \n");
  testing::internal::CaptureStdout();
  const mjd t2 = ToMjd(kT0200 + 14400 + 7100);
  nav.CalcSatPosition(5, t2, t2, pos, nullptr, 1, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A satellite the file leaves out gives no position, with one class warning
// for all its evaluations.
TEST_F(GpsRecordChoice, SatelliteWithoutRecordGivesNoPosition) {
  ClockAt(0, 0);
  xyzt pos(1, 2, 3, 4);
  const mjd t = ToMjd(kT0200);
  testing::internal::CaptureStdout();
  nav.CalcSatPosition(12, t, t, pos, nullptr, 0, 0);
  EXPECT_FALSE(nav.PSisOK);
  EXPECT_EQ(pos.GetT(), 4.0L);
  EXPECT_EQ(nav.CalcSatPosition(12, t, t, xyz(6378137, 0, 0), pos, nullptr, 0, 0), -1.0L);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### GPSbEph: Warning -> SAT: G12 IS NOT LISTED IN GPS NAVIGATION FILE!!! ####\n"
            "     Continuing GPSbEph ... \n");
  ClockAt(0, 0);
  EXPECT_TRUE(nav.PSisOK);
}

// ---------------------------------------------------------------------------

TEST(GpsOrbit, GalileoFileIsLookedUpByFullNumbers) {
  const std::string good = WriteGps("gal.n", {Record(211, 2, 0, Circular(kSow0200, 4e-4L))});
  GPSbEph gal;
  gal.SetFile(good.c_str());
  gal.ReadFile();
  xyzt pos;
  const mjd t = ToMjd(kT0200 + 60);
  gal.CalcSatPosition(211, t, t, pos, nullptr, 0, 0);
  EXPECT_NEAR(pos.GetT(), 4e-4, 1e-15);

  // A file that carries the bare PRN serves no Galileo satellite.
  GPSbEph g;
  g.SetFile(WriteGps("gal_bare.n", {Record(11, 2, 0, Circular(kSow0200, 4e-4L))}).c_str());
  g.ReadFile();
  testing::internal::CaptureStdout();
  g.CalcSatPosition(211, t, t, pos, nullptr, 0, 0);
  EXPECT_FALSE(g.PSisOK);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("SAT: E11 IS NOT LISTED IN GALILEO NAVIGATION FILE!!!"),
            std::string::npos);
}

TEST(GpsOrbit, KeplerWithoutConvergenceEndsTheRun) {
  Values v = Circular(kSow0200, 0.0L);
  v[8] = 0.9999L;  // eccentricity: the fixed point creeps
  v[6] = 0.001L;
  const std::string path = WriteGps("kepler.n", {Record(4, 2, 0, v)});
  EXPECT_EXIT(
      {
        navtest::CaptureCoutUntilExit();
        GPSbEph nav;
        nav.SetFile(path.c_str());
        nav.ReadFile();
        xyzt p;
        const mjd t = ToMjd(kT0200);
        nav.CalcSatPosition(4, t, t, p, nullptr, 0, 0);
      },
      ::testing::ExitedWithCode(1),
      navtest::Literal("\n**** GPSbEph: Error -> TO MANY ITERATIONS (E) ****\n     Exiting GPSbEph ... \n"));
}

TEST(GpsOrbit, RecordWithoutOrbitEndsTheRunInsteadOfGivingNonNumbers) {
  Values v = Circular(kSow0200, 0.0L);
  v[10] = 0.0L;  // sqrt(A)
  const std::string path = WriteGps("noorbit.n", {Record(4, 2, 0, v)});
  EXPECT_EXIT(
      {
        navtest::CaptureCoutUntilExit();
        GPSbEph nav;
        nav.SetFile(path.c_str());
        nav.ReadFile();
        xyzt p;
        const mjd t = ToMjd(kT0200);
        nav.CalcSatPosition(4, t, t, p, nullptr, 0, 0);
      },
      ::testing::ExitedWithCode(1), navtest::Literal("**** GPSbEph: Error -> SAT: G04: RECORD 1 HOLDS NO VALID ORBIT"));
}

}  // namespace
