// Ellipsoids, Cartesian <-> geodetic conversions, local frames, azimuth and
// elevation, satellite body axes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GNSS/Azimut.h"
#include "GNSS/GNSSSatBasis.h"
#include "GNSS/SatAzimuthZenit.h"
#include "GNSS/elipsoid.h"
#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "PROGINC/ProgramError.h"
#include "frame_capture.h"
#include "matrix/matrix.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kDeg = kPi / 180;
constexpr double kPiD = 3.141592653589793;

elipsoid Ellipsoid(int32_t n) {
  elipsoid e;
  e.Set(n);
  return e;
}

// Geodetic coordinates by the closed-form solution of Vermeille (J. Geodesy
// 76, 2002), an independent route to the iterative conversion under test.
void Vermeille(long double x, long double y, long double z, long double a, long double e2, long double& lat,
               long double& lon, long double& h) {
  const long double e4 = e2 * e2;
  const long double rho2 = x * x + y * y;
  const long double p = rho2 / (a * a);
  const long double q = (1 - e2) / (a * a) * z * z;
  const long double r = (p + q - e4) / 6;
  const long double s = e4 * p * q / (4 * r * r * r);
  const long double t = std::cbrt(1 + s + std::sqrt(s * (2 + s)));
  const long double u = r * (1 + t + 1 / t);
  const long double v = std::sqrt(u * u + e4 * q);
  const long double w = e2 * (u + v - q) / (2 * v);
  const long double k = std::sqrt(u + v + w * w) - w;
  const long double D = k * std::sqrt(rho2) / (k + e2);
  lat = 2 * std::atan(z / (D + std::sqrt(D * D + z * z)));
  lon = 2 * std::atan(y / (x + std::sqrt(rho2)));
  h = (k + e2 - 1) / k * std::sqrt(D * D + z * z);
}

// Metric distance between two geodetic positions on ellipsoid el, m.
long double GeodeticGap(const flh& a, const flh& b, const elipsoid& el) {
  return (flh2xyz(a, el) - flh2xyz(b, el)).GetLength();
}

TEST(Ellipsoid, TableValues) {
  struct Row {
    int32_t n;
    long double a;
    double invf;
  };
  // Defining constants: GRS80 (Moritz 1980), WGS84 (NIMA TR8350.2),
  // PZ-90 (GLONASS ICD), Bessel 1841, and a sphere of the mean Earth radius.
  const Row rows[] = {{elipsoidns::GRS80, 6378137, 298.257222101},
                      {elipsoidns::WGS84, 6378137, 298.257223563},
                      {elipsoidns::PZ90, 6378136, 298.257839303},
                      {elipsoidns::BESSEL, 6377397.155L, 299.1528128},
                      {elipsoidns::SPHERE, 6371000, 0}};
  for (const Row& r : rows) {
    const elipsoid e = Ellipsoid(r.n);
    EXPECT_EQ(e.GetA(), r.a);
    const long double f = r.invf == 0 ? 0.0L : static_cast<long double>(1.0 / r.invf);
    EXPECT_EQ(e.GetF(), f);
    EXPECT_NEAR(static_cast<double>(e.GetESQR()), static_cast<double>(2 * f - f * f), 1e-19);
    EXPECT_NEAR(static_cast<double>(e.GetE() * e.GetE()), static_cast<double>(e.GetESQR()), 1e-18);
    EXPECT_NEAR(static_cast<double>(e.GetB()), static_cast<double>(r.a * (1 - f)), 1e-9);
  }
  // GRS80: b = 6356752.3141 m, e^2 = 0.00669438002290, e'^2 = 0.00673949677548
  // (Moritz, Geodetic Reference System 1980).
  const elipsoid g = Ellipsoid(elipsoidns::GRS80);
  EXPECT_NEAR(static_cast<double>(g.GetB()), 6356752.3141, 1e-4);
  EXPECT_NEAR(static_cast<double>(g.GetESQR()), 0.00669438002290, 1e-14);
  EXPECT_NEAR(static_cast<double>(g.GetE2() * g.GetE2()), 0.00673949677548, 1e-14);
  EXPECT_NEAR(static_cast<double>(g.GetF2()), static_cast<double>((g.GetA() - g.GetB()) / g.GetB()), 1e-18);
  // Copies carry both members.
  const elipsoid c(g);
  EXPECT_EQ(c.GetA(), g.GetA());
  EXPECT_EQ(c.GetF(), g.GetF());
}

TEST(EllipsoidDeathTest, UnknownNumberEndsTheRun) {
  const std::string frame =
      "\n**** " + std::string(prgutil::PrgName) + ": Error -> Improper ELLIPSOID setting! ****\n     Exiting " +
      std::string(prgutil::PrgName) + " ... \n\n";
  for (int32_t n : {5, -1, 1000}) {
    elipsoid e;
    EXPECT_EXIT(e.Set(n), ::testing::ExitedWithCode(1), coordtest::Exactly(frame)) << n;
  }
}

TEST(Geodetic, SpecialPoints) {
  const elipsoid grs = Ellipsoid(elipsoidns::GRS80);
  flh p = xyz2flh(xyz(6378137, 0, 0), grs);
  EXPECT_EQ(p.GetF(), 0);
  EXPECT_EQ(p.GetL(), 0);
  EXPECT_NEAR(static_cast<double>(p.GetH()), 0, 1e-9);
  p = xyz2flh(xyz(-6378137, 0, 0), grs);
  EXPECT_EQ(p.GetL(), -static_cast<long double>(kPiD));  // y is not positive
  p = xyz2flh(xyz(0, 6378137, 0), grs);
  EXPECT_NEAR(static_cast<double>(p.GetL()), kPiD / 2, 1e-18);
  p = xyz2flh(xyz(-1, 1, 0) * 4.5e6L, grs);
  EXPECT_NEAR(static_cast<double>(p.GetL()), 3 * kPiD / 4, 1e-18);
  p = xyz2flh(xyz(-1, -1, 0) * 4.5e6L, grs);
  EXPECT_NEAR(static_cast<double>(p.GetL()), -3 * kPiD / 4, 1e-18);

  // Exactly on the polar axis: latitude +-90 deg, height above the pole, and
  // a result that passes the range test when copied.
  for (int32_t n = elipsoidns::GRS80; n <= elipsoidns::SPHERE; n++) {
    const elipsoid el = Ellipsoid(n);
    for (long double h : {0.0L, 1234.5678L, 2.02e7L}) {
      const flh north = xyz2flh(xyz(0, 0, el.GetB() + h), el);
      const flh south = xyz2flh(xyz(0, 0, -el.GetB() - h), el);
      EXPECT_NEAR(static_cast<double>(north.GetF()), kPiD / 2, 1e-15);
      EXPECT_NEAR(static_cast<double>(south.GetF()), -kPiD / 2, 1e-15);
      EXPECT_NEAR(static_cast<double>(north.GetH()), static_cast<double>(h), 1e-6);
      EXPECT_NEAR(static_cast<double>(south.GetH()), static_cast<double>(h), 1e-6);
      const flh copy(north);
      EXPECT_EQ(copy, north);
    }
  }
}

TEST(Geodetic, RoundTripsOnAllEllipsoids) {
  const long double lats[] = {-90, -89.9999999L, -60, -0.5L, 0, 23.4L, 45, 89.99999L, 90};
  const long double lons[] = {-180, -135, -1e-9L, 0, 15.5L, 90, 179.99L};
  const long double heights[] = {-500, 0, 1500.25L, 20.2e6L, 42.0e6L};
  for (int32_t n = elipsoidns::GRS80; n <= elipsoidns::SPHERE; n++) {
    const elipsoid el = Ellipsoid(n);
    long double worst = 0;
    for (long double la : lats) {
      for (long double lo : lons) {
        for (long double h : heights) {
          flh g;
          g.Set(la * kDeg, lo * kDeg, h);
          const xyz c = flh2xyz(g, el);
          const flh back = xyz2flh(c, el);
          // Height directly, the angles as distances on the ellipsoid.
          const long double dh = std::fabs(back.GetH() - h);
          const long double gap = GeodeticGap(back, g, el);
          const long double again = (flh2xyz(back, el) - c).GetLength();
          worst = std::max({worst, dh, gap, again});
          ASSERT_LT(static_cast<double>(std::max({dh, gap, again})), 1e-4)
              << "ellipsoid " << n << " lat " << static_cast<double>(la) << " lon " << static_cast<double>(lo)
              << " h " << static_cast<double>(h);
          // Latitude and longitude themselves, away from the poles.
          if (std::fabs(la) < 89) {
            EXPECT_NEAR(static_cast<double>(back.GetF()), static_cast<double>(la * kDeg), 1e-14);
            // -180 deg comes back as +180 deg: compare modulo 2pi.
            EXPECT_NEAR(static_cast<double>(std::remainder(back.GetL() - lo * kDeg, 2 * kPi)), 0, 1e-14);
          }
        }
      }
    }
    EXPECT_LT(static_cast<double>(worst), 1e-6) << "ellipsoid " << n;
  }
}

TEST(Geodetic, AgreesWithClosedForm) {
  // Brussels IGS station BRUX/BRUS (ITRF, m) and a spread of other points on
  // and far above the Earth, against Vermeille's closed form.
  const xyz points[] = {xyz(4027893.7L, 307045.6L, 4919474.9L),  xyz(4194423.0L, 1162702.0L, 4647245.0L),
                        xyz(-2409150.0L, -4478573.0L, 3838617.0L), xyz(-4052052.0L, 4212836.0L, -2545105.0L),
                        xyz(1130773.0L, -4831253.0L, 3994200.0L),  xyz(15e6L, -20e6L, 8e6L),
                        xyz(-100.0L, 50.0L, -6356000.0L)};
  for (int32_t n = elipsoidns::GRS80; n <= elipsoidns::SPHERE; n++) {
    const elipsoid el = Ellipsoid(n);
    for (const xyz& c : points) {
      long double lat = 0, lon = 0, h = 0;
      Vermeille(c.GetX(), c.GetY(), c.GetZ(), el.GetA(), el.GetESQR(), lat, lon, h);
      const flh g = xyz2flh(c, el);
      EXPECT_NEAR(static_cast<double>(g.GetF()), static_cast<double>(lat), 1e-13);
      EXPECT_NEAR(static_cast<double>(g.GetL()), static_cast<double>(lon), 1e-15);
      EXPECT_NEAR(static_cast<double>(g.GetH()), static_cast<double>(h), 1e-5);
    }
  }
  // BRUX on GRS80: 50 deg 47' 53.x" N, 4 deg 21' 33.x" E, about 150 m.
  const flh brux = xyz2flh(points[0], Ellipsoid(elipsoidns::GRS80));
  EXPECT_NEAR(static_cast<double>(brux.GetF() / kDeg), 50.798, 0.001);
  EXPECT_NEAR(static_cast<double>(brux.GetL() / kDeg), 4.359, 0.001);
  EXPECT_NEAR(static_cast<double>(brux.GetH()), 150, 5);
}

TEST(Geodetic, ClockTermVariants) {
  const elipsoid el = Ellipsoid(elipsoidns::WGS84);
  const flht g(0.7L, -1.2L, 20.2e6L, 1.25e-4L);
  const xyzt c = flht2xyzt(g, el);
  EXPECT_EQ(c.GetT(), g.GetT());
  flh gp;
  gp.Set(g.GetF(), g.GetL(), g.GetH());
  const xyz cp = flh2xyz(gp, el);
  EXPECT_EQ(c, xyzt(cp.GetX(), cp.GetY(), cp.GetZ(), g.GetT()));
  const flht back = xyzt2flht(c, el);
  EXPECT_EQ(back.GetT(), g.GetT());
  EXPECT_NEAR(static_cast<double>(back.GetF()), 0.7, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.GetL()), -1.2, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.GetH()), 20.2e6, 1e-6);
}

// --- local frame ------------------------------------------------------------

void ExpectNeu(const neu& v, long double n, long double e, long double u, double tol) {
  EXPECT_NEAR(static_cast<double>(v.GetN()), static_cast<double>(n), tol);
  EXPECT_NEAR(static_cast<double>(v.GetE()), static_cast<double>(e), tol);
  EXPECT_NEAR(static_cast<double>(v.GetU()), static_cast<double>(u), tol);
}

TEST(LocalFrame, HandBuiltAxes) {
  // At latitude 0, longitude 0 the local axes are: up = +X, east = +Y, north = +Z.
  const flh origin(0, 0, 0);
  ExpectNeu(g2lg(xyz(1, 0, 0), origin), 0, 0, 1, 1e-18);
  ExpectNeu(g2lg(xyz(0, 1, 0), origin), 0, 1, 0, 1e-18);
  ExpectNeu(g2lg(xyz(0, 0, 1), origin), 1, 0, 0, 1e-18);
  // At longitude 90 deg east points along -X.
  ExpectNeu(g2lg(xyz(-1, 0, 0), flh(0, kPi / 2, 0)), 0, 1, 0, 1e-18);
  // At the north pole (longitude 0) up is +Z and north points along -X.
  ExpectNeu(g2lg(xyz(0, 0, 1), flh(kPi / 2, 0, 0)), 0, 0, 1, 1e-18);
  ExpectNeu(g2lg(xyz(-1, 0, 0), flh(kPi / 2, 0, 0)), 1, 0, 0, 1e-18);
}

TEST(LocalFrame, AgreesWithNumericalSurfaceAxes) {
  // Independent local axes from central differences of flh2xyz: up along a
  // change of height, north along latitude, east along longitude.
  const elipsoid el = Ellipsoid(elipsoidns::GRS80);
  const long double f = 46.05L * kDeg, l = 14.54L * kDeg, h = 300;
  flh st;
  st.Set(f, l, h);
  const xyz p0 = flh2xyz(st, el);
  auto axis = [&](long double df, long double dl, long double dh) {
    flh plus, minus;
    plus.Set(f + df, l + dl, h + dh);
    minus.Set(f - df, l - dl, h - dh);
    return (flh2xyz(plus, el) - flh2xyz(minus, el)).GetUnitVector(1);
  };
  const xyz up = axis(0, 0, 1);
  const xyz north = axis(1e-6L, 0, 0);
  const xyz east = axis(0, 1e-6L, 0);

  const xyz v(-1234.5L, 2345.6L, 789.0L);
  const neu loc = g2lg(v, st);
  ExpectNeu(loc, v * north, v * east, v * up, 1e-8);
  // The Cartesian station form and the inverse rotation.
  ExpectNeu(g2lg(v, p0, el), loc.GetN(), loc.GetE(), loc.GetU(), 1e-9);
  const xyz back = lg2g(loc, st);
  EXPECT_NEAR(static_cast<double>((back - v).GetLength()), 0, 1e-9);
  const xyz back2 = lg2g(loc, p0, el);
  EXPECT_NEAR(static_cast<double>((back2 - v).GetLength()), 0, 1e-9);

  // Clock-term variants rotate the same way and carry dt.
  const xyzt vt(v.GetX(), v.GetY(), v.GetZ(), 3.5L);
  const flht stt(f, l, h, 0);
  const neut lt = gt2lgt(vt, stt);
  EXPECT_EQ(lt, neut(loc.GetN(), loc.GetE(), loc.GetU(), 3.5L));
  EXPECT_EQ(gt2lgt(vt, st), lt);
  const neut lt2 = gt2lgt(vt, xyzt(p0.GetX(), p0.GetY(), p0.GetZ(), 0), el);
  EXPECT_NEAR(static_cast<double>(lt2.GetU()), static_cast<double>(loc.GetU()), 1e-9);
  EXPECT_EQ(lt2.GetT(), 3.5L);
  const xyzt bt = lgt2gt(lt, stt);
  EXPECT_NEAR(static_cast<double>((xyz(bt.GetX(), bt.GetY(), bt.GetZ()) - v).GetLength()), 0, 1e-9);
  EXPECT_EQ(bt.GetT(), 3.5L);
  const xyzt bt2 = lgt2gt(lt, xyzt(p0.GetX(), p0.GetY(), p0.GetZ(), 0), el);
  EXPECT_NEAR(static_cast<double>((xyz(bt2.GetX(), bt2.GetY(), bt2.GetZ()) - v).GetLength()), 0, 1e-9);
}

TEST(LocalFrame, CovarianceRotation) {
  // Diagonal covariance at latitude 0, longitude 0: north takes the Z
  // variance, east the Y variance, up the X variance.
  matrix<long double> S(3, 3, 0.0L);
  S(0, 0) = 4;
  S(1, 1) = 9;
  S(2, 2) = 16;
  matrix<long double> Syy(3, 3, -1.0L);
  g2lg(S, flh(0, 0, 0), Syy);
  EXPECT_NEAR(static_cast<double>(Syy(0, 0)), 16, 1e-15);
  EXPECT_NEAR(static_cast<double>(Syy(1, 1)), 9, 1e-15);
  EXPECT_NEAR(static_cast<double>(Syy(2, 2)), 4, 1e-15);
  EXPECT_NEAR(static_cast<double>(Syy(0, 1)), 0, 1e-15);

  // A full covariance against the rotation of its vectors: var(a . v) for
  // each local axis a equals a^T S a. Only the upper triangle is read, so the
  // lower one holds rubbish; a larger S and Syy keep their other elements.
  matrix<long double> F(4, 4, 777.0L);
  const long double full[3][3] = {{2.0L, 0.3L, -0.4L}, {0.3L, 1.5L, 0.2L}, {-0.4L, 0.2L, 3.0L}};
  for (int32_t i = 0; i < 3; i++)
    for (int32_t j = i; j < 3; j++) F(i, j) = full[i][j];
  matrix<long double> Out(4, 4, 5.0L);
  const flh st(0.8L, -2.1L, 100);
  g2lg(F, st, Out);
  const xyz axes[3] = {lg2g(neu(1, 0, 0), st), lg2g(neu(0, 1, 0), st), lg2g(neu(0, 0, 1), st)};
  for (int32_t i = 0; i < 3; i++) {
    for (int32_t j = 0; j < 3; j++) {
      long double expect = 0;
      for (int32_t k = 0; k < 3; k++) {
        const long double ak[3] = {axes[i].GetX(), axes[i].GetY(), axes[i].GetZ()};
        const long double bm[3] = {axes[j].GetX(), axes[j].GetY(), axes[j].GetZ()};
        for (int32_t m = 0; m < 3; m++) expect += ak[k] * full[k][m] * bm[m];
      }
      EXPECT_NEAR(static_cast<double>(Out(i, j)), static_cast<double>(expect), 1e-15) << i << "," << j;
    }
  }
  EXPECT_EQ(Out(3, 3), 5.0L);
  EXPECT_EQ(Out(0, 3), 5.0L);
  // The trace is invariant under the rotation.
  EXPECT_NEAR(static_cast<double>(Out(0, 0) + Out(1, 1) + Out(2, 2)), 6.5, 1e-15);
  const flht stt(0.8L, -2.1L, 100, 0);
  matrix<long double> Out2(3, 3);
  g2lg(F, stt, Out2);
  EXPECT_EQ(Out2(1, 2), Out(1, 2));
}

TEST(LocalFrameDeathTest, CovarianceTargetTooSmallStopsTheRun) {
  matrix<long double> S(3, 3, 1.0L);
  matrix<long double> Syy(2, 2, 0.0L);
  EXPECT_EXIT(g2lg(S, flh(0, 0, 0), Syy), ::testing::ExitedWithCode(1), "");
}

// --- azimuth and elevation --------------------------------------------------

TEST(Azimuth, Quadrants) {
  struct Row {
    long double x2, y2;
    long double expect;
  };
  const Row rows[] = {
      {0, 1, 0},
      {1, 1, kPiD / 4},
      {1, 0, kPiD / 2},
      {1, -1, 3 * kPiD / 4},
      {0, -1, kPiD},
      {-1, -1, 5 * kPiD / 4},
      {-1, 0, 3 * kPiD / 2},
      {-1, 1, 7 * kPiD / 4},
      {0, 0, 0},
      {5e-15L, 1, 0},          // below 1e-14 counts as 0
      {5e-15L, -1, kPiD},
      {-5e-15L, 0, 0},
      {1, 1e-15L, kPiD / 2},
      {-2, 1e-15L, 3 * kPiD / 2},
  };
  for (const Row& r : rows) {
    const long double a = Azimuth(0, 0, r.x2, r.y2);
    EXPECT_NEAR(static_cast<double>(a), static_cast<double>(r.expect), 1e-15)
        << static_cast<double>(r.x2) << " " << static_cast<double>(r.y2);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * kPi);
  }
  // Translation does not matter.
  EXPECT_NEAR(static_cast<double>(Azimuth(10, 20, 11, 21)), kPiD / 4, 1e-15);
}

TEST(SatelliteGeometry, HandBuiltDirections) {
  const elipsoid el = Ellipsoid(elipsoidns::GRS80);
  const long double a = el.GetA();
  const long double d = 2.0e7L;
  struct Row {
    xyz station;
    xyzt sat;
    long double elev, azim;  // deg
  };
  // Stations on the equator at longitude 0 (up +X, east +Y, north +Z), at
  // longitude 90 deg (east is -X) and at the north pole.
  const Row rows[] = {
      {xyz(a, 0, 0), xyzt(a + d, 0, 0, 1e-3L), 90, 0},          // zenith
      {xyz(a, 0, 0), xyzt(a, 0, d, 0), 0, 0},                   // due north on the horizon
      {xyz(a, 0, 0), xyzt(a, d, 0, 0), 0, 90},                  // due east
      {xyz(a, 0, 0), xyzt(a, 0, -d, 0), 0, 180},                // due south
      {xyz(a, 0, 0), xyzt(a, -d, 0, 0), 0, 270},                // due west
      {xyz(a, 0, 0), xyzt(a + d, d / std::sqrt(2.0L), d / std::sqrt(2.0L), 0), 45, 45},
      {xyz(a, 0, 0), xyzt(a + d, -d, 0, 0), 45, 270},
      {xyz(0, a, 0), xyzt(-d, a, 0, 0), 0, 90},
      {xyz(0, 0, el.GetB()), xyzt(0, 0, el.GetB() + d, 0), 90, 0},
  };
  for (const Row& r : rows) {
    long double E = -1, A = -1, Z = -1, A2 = -1;
    SatelliteAzimuthElevation(r.station, r.sat, el, &E, &A);
    SatelliteAzimuthZenith(r.station, r.sat, el, &Z, &A2);
    EXPECT_NEAR(static_cast<double>(E / kDeg), static_cast<double>(r.elev), 1e-9);
    EXPECT_NEAR(static_cast<double>(A / kDeg), static_cast<double>(r.azim), 1e-9);
    EXPECT_NEAR(static_cast<double>(Z / kDeg), static_cast<double>(90 - r.elev), 1e-9);
    EXPECT_EQ(A2, A);
  }

  // A satellite straight above a general station: elevation 90 deg, azimuth 0.
  flh g;
  g.Set(46.05L * kDeg, 14.54L * kDeg, 300);
  const xyz st = flh2xyz(g, el);
  g.SetH(300 + 20.2e6L);
  const xyz above = flh2xyz(g, el);
  long double E = 0, A = -1;
  SatelliteAzimuthElevation(st, xyzt(above.GetX(), above.GetY(), above.GetZ(), 0), el, &E, &A);
  EXPECT_NEAR(static_cast<double>(E), kPiD / 2, 1e-9);
  EXPECT_EQ(A, 0);
}

TEST(SatelliteGeometry, BodyAxes) {
  xyz X, Y, Z;
  GNSSSatBasis(X, Y, Z, xyzt(26.56e6L, 0, 0, 1e-4L), xyz(0, 1.496e11L, 0));
  EXPECT_NEAR(static_cast<double>((Z - xyz(-1, 0, 0)).GetLength()), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>((Y - xyz(0, 0, -1)).GetLength()), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>((X - xyz(0, 1, 0)).GetLength()), 0, 1e-15);

  // A general geometry: orthonormal right-handed set, Z to the geocentre, the
  // Sun in the X-Z plane on the +X side.
  const xyzt sat(-12.3e6L, 18.7e6L, 14.1e6L, 0);
  const xyz sun(-9.1e10L, -1.1e11L, 3.0e10L);
  GNSSSatBasis(X, Y, Z, sat, sun);
  const xyz satPos(sat.GetX(), sat.GetY(), sat.GetZ());
  for (const xyz* v : {&X, &Y, &Z}) EXPECT_NEAR(static_cast<double>(v->GetLength()), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(X * Y), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(Y * Z), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>((CrossP(X, Y) - Z).GetLength()), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>((Z + satPos.GetUnitVector(1)).GetLength()), 0, 1e-15);
  const xyz toSun = (sun - satPos).GetUnitVector(1);
  EXPECT_NEAR(static_cast<double>(toSun * Y), 0, 1e-15);
  EXPECT_GT(toSun * X, 0);
}

}  // namespace
