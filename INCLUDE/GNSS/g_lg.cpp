/*
 * Converts vectors and covariances between the Earth-fixed Cartesian frame and a station's local
 * north, east, up frame. Each public overload reduces its station to latitude f and longitude l,
 * first converting a Cartesian station with xyz2flh or xyzt2flht on the given ellipsoid. It then
 * builds a fresh Rotation and applies it as is (global to local) or transposed (local to global).
 * The clock-term variants rotate the three spatial parts and reattach the time. No state is kept
 * between calls, so the sines and cosines are recomputed on every call.
 */
#include "GNSS/g_lg.h"

#include <cmath>

#include "GNSS/xyz_flh.h"

namespace {
// Rotation global -> local (rows north, east, up) at latitude f, longitude l.
struct Rotation {
  // Each row is a unit vector of the local frame written in global coordinates, so R is
  // orthonormal and its inverse is its transpose. For example, at f = 0, l = 0 the rows are north
  // (0, 0, 1), east (0, 1, 0) and up (1, 0, 0), so global x maps to up.
  long double R[3][3];
  // f and l go straight into std::sin and std::cos, so they must be in radians.
  Rotation(long double f, long double l) {
    const long double sf = std::sin(f);
    const long double cf = std::cos(f);
    const long double sl = std::sin(l);
    const long double cl = std::cos(l);
    R[0][0] = -sf * cl;
    R[0][1] = -sf * sl;
    R[0][2] = cf;
    R[1][0] = -sl;
    R[1][1] = cl;
    // East is horizontal and has no component along the polar z axis.
    R[1][2] = 0;
    R[2][0] = cf * cl;
    R[2][1] = cf * sl;
    R[2][2] = sf;
  }
  // R v
  void Forward(long double x, long double y, long double z, long double& n, long double& e, long double& u) const {
    n = R[0][0] * x + R[0][1] * y + R[0][2] * z;
    e = R[1][0] * x + R[1][1] * y + R[1][2] * z;
    u = R[2][0] * x + R[2][1] * y + R[2][2] * z;
  }
  // R^T v
  void Backward(long double n, long double e, long double u, long double& x, long double& y, long double& z) const {
    // Reads R by columns (R[k][i]) to apply the transpose without storing it.
    x = R[0][0] * n + R[1][0] * e + R[2][0] * u;
    y = R[0][1] * n + R[1][1] * e + R[2][1] * u;
    z = R[0][2] * n + R[1][2] * e + R[2][2] * u;
  }
};

neu ToLocal(const xyz& v, long double f, long double l) {
  long double n = 0, e = 0, u = 0;
  Rotation(f, l).Forward(v.GetX(), v.GetY(), v.GetZ(), n, e, u);
  return neu(n, e, u);
}

xyz ToGlobal(const neu& v, long double f, long double l) {
  long double x = 0, y = 0, z = 0;
  Rotation(f, l).Backward(v.GetN(), v.GetE(), v.GetU(), x, y, z);
  return xyz(x, y, z);
}

// Syy = R S R^T over the leading 3 x 3 blocks, S taken as symmetric from its
// diagonal and upper triangle.
void RotateCovariance(const matrix<long double>& S, long double f, long double l, matrix<long double>& Syy) {
  // Su is symmetrised first: entry (k, m) with k > m is copied from (m, k), so whatever the lower
  // triangle of S holds is ignored.
  const Rotation rot(f, l);
  long double Su[3][3];
  for (int32_t k = 0; k < 3; k++) {
    for (int32_t m = 0; m < 3; m++) Su[k][m] = (k <= m) ? S(k, m) : S(m, k);
  }
  for (int32_t i = 0; i < 3; i++) {
    for (int32_t j = 0; j < 3; j++) {
      long double sum = 0;
      for (int32_t k = 0; k < 3; k++) {
        // The double sum is (R Su R^T)(i, j) written out in full.
        for (int32_t m = 0; m < 3; m++) sum += rot.R[i][k] * Su[k][m] * rot.R[j][m];
      }
      // Only the leading 3 x 3 entries of Syy are written; any larger part of Syy keeps its old
      // values.
      Syy(i, j) = sum;
    }
  }
}
}  // namespace

neu g2lg(const xyz& vec, const flh& station) { return ToLocal(vec, station.GetF(), station.GetL()); }

neu g2lg(const xyz& vec, const xyz& station, const elipsoid& el) {
  // Only latitude and longitude of the converted station matter; its height has no effect on the
  // rotation.
  const flh g = xyz2flh(station, el);
  return ToLocal(vec, g.GetF(), g.GetL());
}

void g2lg(const matrix<long double>& S, const flh& station, matrix<long double>& Syy) {
  RotateCovariance(S, station.GetF(), station.GetL(), Syy);
}

void g2lg(const matrix<long double>& S, const flht& station, matrix<long double>& Syy) {
  RotateCovariance(S, station.GetF(), station.GetL(), Syy);
}

xyz lg2g(const neu& vec, const flh& station) { return ToGlobal(vec, station.GetF(), station.GetL()); }

xyz lg2g(const neu& vec, const xyz& station, const elipsoid& el) {
  const flh g = xyz2flh(station, el);
  return ToGlobal(vec, g.GetF(), g.GetL());
}

neut gt2lgt(const xyzt& vec, const flht& station) {
  const neu r = ToLocal(xyz(vec.GetX(), vec.GetY(), vec.GetZ()), station.GetF(), station.GetL());
  // The clock term bypasses the rotation.
  return neut(r.GetN(), r.GetE(), r.GetU(), vec.GetT());
}

neut gt2lgt(const xyzt& vec, const flh& station) {
  const neu r = ToLocal(xyz(vec.GetX(), vec.GetY(), vec.GetZ()), station.GetF(), station.GetL());
  return neut(r.GetN(), r.GetE(), r.GetU(), vec.GetT());
}

neut gt2lgt(const xyzt& vec, const xyzt& station, const elipsoid& el) {
  // The Cartesian station with its clock term is converted to geodetic, and its f and l are used.
  const flht g = xyzt2flht(station, el);
  const neu r = ToLocal(xyz(vec.GetX(), vec.GetY(), vec.GetZ()), g.GetF(), g.GetL());
  return neut(r.GetN(), r.GetE(), r.GetU(), vec.GetT());
}

xyzt lgt2gt(const neut& vec, const flht& station) {
  const xyz r = ToGlobal(neu(vec.GetN(), vec.GetE(), vec.GetU()), station.GetF(), station.GetL());
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), vec.GetT());
}

xyzt lgt2gt(const neut& vec, const xyzt& station, const elipsoid& el) {
  const flht g = xyzt2flht(station, el);
  const xyz r = ToGlobal(neu(vec.GetN(), vec.GetE(), vec.GetU()), g.GetF(), g.GetL());
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), vec.GetT());
}
