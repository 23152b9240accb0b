/*
 * Computes a station's solid Earth tide displacement in Earth-fixed metres from the Sun, Moon and
 * station directions set beforehand. GetDisplacement forms the in-phase degree-2 and degree-3
 * term, then calls the five correction steps in turn, each leaving its result in the shared DXCOR,
 * which is added at once. The step-1 corrections read FAC2SUN and FAC2MON, which GetDisplacement
 * sets first, and the step-2 corrections read T, which is set just before them. A step called on
 * its own uses whatever values the last GetDisplacement left. Rne2Xyz turns every local radial,
 * north, east result into X, Y, Z.
 */
#include "GNSS/SolidEarthTide.h"

#include <cmath>

#include "GNSS/TimeConverse.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// rad per degree, as the Conventions' routines use it.
constexpr long double kDeg2Rad = 0.017453292519943295L;

// IERS Conventions (2010), Table 7.3a: diurnal band, in-phase and
// out-of-phase corrections for the frequency dependence of the Love and
// Shida numbers (routine STEP2DIU): multipliers of s, h, p, N', p_s, then
// radial sine, radial cosine, transverse sine, transverse cosine (mm).
constexpr long double kDatDiu[31][9] = {
    {-3, 0, 2, 0, 0, -0.01L, 0, 0, 0},
    {-3, 2, 0, 0, 0, -0.01L, 0, 0, 0},
    {-2, 0, 1, -1, 0, -0.02L, 0, 0, 0},
    {-2, 0, 1, 0, 0, -0.08L, 0, -0.01L, 0.01L},
    {-2, 2, -1, 0, 0, -0.02L, 0, 0, 0},
    {-1, 0, 0, -1, 0, -0.10L, 0, 0, 0},
    {-1, 0, 0, 0, 0, -0.51L, 0, -0.02L, 0.03L},
    {-1, 2, 0, 0, 0, 0.01L, 0, 0, 0},
    {0, -2, 1, 0, 0, 0.01L, 0, 0, 0},
    {0, 0, -1, 0, 0, 0.02L, 0, 0, 0},
    {0, 0, 1, 0, 0, 0.06L, 0, 0, 0},
    {0, 0, 1, 1, 0, 0.01L, 0, 0, 0},
    {0, 2, -1, 0, 0, 0.01L, 0, 0, 0},
    {1, -3, 0, 0, 1, -0.06L, 0, 0, 0},
    {1, -2, 0, -1, 0, 0.01L, 0, 0, 0},
    {1, -2, 0, 0, 0, -1.23L, -0.07L, 0.06L, 0.01L},
    {1, -1, 0, 0, -1, 0.02L, 0, 0, 0},
    {1, -1, 0, 0, 1, 0.04L, 0, 0, 0},
    {1, 0, 0, -1, 0, -0.22L, 0.01L, 0.01L, 0},
    {1, 0, 0, 0, 0, 12.00L, -0.80L, -0.67L, -0.03L},
    {1, 0, 0, 1, 0, 1.73L, -0.12L, -0.10L, 0},
    {1, 0, 0, 2, 0, -0.04L, 0, 0, 0},
    {1, 1, 0, 0, -1, -0.50L, -0.01L, 0.03L, 0},
    {1, 1, 0, 0, 1, 0.01L, 0, 0, 0},
    {0, 1, 0, 1, -1, -0.01L, 0, 0, 0},
    {1, 2, -2, 0, 0, -0.01L, 0, 0, 0},
    {1, 2, 0, 0, 0, -0.11L, 0.01L, 0.01L, 0},
    {2, -2, 1, 0, 0, -0.01L, 0, 0, 0},
    {2, 0, -1, 0, 0, -0.02L, 0, 0, 0},
    {3, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, 0, 0, 1, 0, 0, 0, 0, 0},
};

// IERS Conventions (2010), Table 7.3b: long-period band (routine STEP2LON):
// multipliers of s, h, p, N', p_s, then radial cosine, north cosine, radial
// sine, north sine (mm).
constexpr long double kDatLon[5][9] = {
    {0, 0, 0, 1, 0, 0.47L, 0.23L, 0.16L, 0.07L},
    {0, 2, 0, 0, 0, -0.20L, -0.12L, -0.11L, -0.05L},
    {1, 0, -1, 0, 0, -0.11L, -0.08L, -0.09L, -0.04L},
    {2, 0, 0, 0, 0, -0.13L, -0.11L, -0.15L, -0.07L},
    {2, 0, 0, 1, 0, -0.05L, -0.05L, -0.06L, -0.03L},
};

// Horner form of c0 + c1 t + c2 t^2 + c3 t^3 + c4 t^4; with t in Julian centuries this gives each
// fundamental argument in degrees.
long double Poly(long double t, long double c0, long double c1, long double c2, long double c3, long double c4) {
  return c0 + (c1 + (c2 + (c3 + c4 * t) * t) * t) * t;
}

}  // namespace

// Fixes the Love and Shida numbers, mass ratios and Earth radius; every geometry and scale member
// starts at 0 until the setters and GetDisplacement fill it.
SolidEarthTide::SolidEarthTide()
    : RSUN(0),
      RMON(0),
      RSTA(0),
      H20(0.6078L),
      L20(0.0847L),
      H3(0.292L),
      L3(0.015L),
      MASS_RATIO_SUN(332946.0482L),
      MASS_RATIO_MOON(0.0123000371L),
      RE(6378136.6L),
      SINPHI(0),
      COSPHI(0),
      SINLA(0),
      COSLA(0),
      DHI(0),
      DLI(0),
      L1D(0),
      L1SD(0),
      FAC2SUN(0),
      FAC2MON(0),
      FAC3SUN(0),
      FAC3MON(0),
      T(0),
      twopi(2.0L * kotns::pi16) {
  // Each model holds its own copy of the constant tables, which STEP2DIU and STEP2LON read row by
  // row.
  for (int i = 0; i < 31; ++i)
    for (int j = 0; j < 9; ++j) DATDIU[i][j] = kDatDiu[i][j];
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 9; ++j) DATLON[i][j] = kDatLon[i][j];
}

void SolidEarthTide::SetSunPosition(const xyz& Pos, const long double& Mag) {
  XSUN = Pos;
  RSUN = Mag;
}

void SolidEarthTide::SetMoonPosition(const xyz& Pos, const long double& Mag) {
  XMON = Pos;
  RMON = Mag;
}

void SolidEarthTide::SetStaPosition(const xyz& Pos, const long double& Mag) {
  XSTA = Pos;
  RSTA = Mag;
  const long double x = Pos.GetX(), y = Pos.GetY();
  // Pos is a unit vector, so its Z is the sine of the geocentric latitude and the length of its
  // equatorial projection is the cosine.
  SINPHI = Pos.GetZ();
  COSPHI = std::sqrt(x * x + y * y);
  if (COSPHI > 0) {
    SINLA = y / COSPHI;
    COSLA = x / COSPHI;
  } else {
    // On the polar axis every longitude is the same point.
    SINLA = 0;
    COSLA = 1;
  }
}

// Rotates local radial, north and east components to Earth-fixed axes; at latitude 0, longitude 0
// (SINPHI 0, COSPHI 1, SINLA 0, COSLA 1), radial goes to X, east to Y and north to Z.
xyz SolidEarthTide::Rne2Xyz(long double DR, long double DN, long double DE) const {
  return xyz(DR * COSLA * COSPHI - DE * SINLA - DN * SINPHI * COSLA,
             DR * SINLA * COSPHI + DE * COSLA - DN * SINPHI * SINLA, DR * SINPHI + DN * COSPHI);
}

void SolidEarthTide::GetDisplacement(const mjd& eph, xyz& DXTIDE) {
  // IERS Conventions (2010), eq. 7.5 and 7.6 (routine DEHANTTIDEINEL), with
  // unit vectors, so the station distance does not enter.
  const long double SCSUN = XSUN * XSTA;
  const long double SCMON = XMON * XSTA;

  // Latitude dependence of the degree-2 numbers: at the equator c = 1 - 1.5 = -0.5, so H2 = 0.6078
  // + 0.0003 = 0.6081 and L2 = 0.0847 - 0.0001 = 0.0846; at a pole c = 1, giving 0.6072 and
  // 0.0849.
  const long double c = 1.0L - 1.5L * COSPHI * COSPHI;
  const long double H2 = H20 - 0.0006L * c;
  const long double L2 = L20 + 0.0002L * c;

  const long double P2SUN = 3.0L * (H2 / 2.0L - L2) * SCSUN * SCSUN - H2 / 2.0L;
  const long double P2MON = 3.0L * (H2 / 2.0L - L2) * SCMON * SCMON - H2 / 2.0L;
  const long double P3SUN = 2.5L * (H3 - 3.0L * L3) * SCSUN * SCSUN * SCSUN + 1.5L * (L3 - H3) * SCSUN;
  const long double P3MON = 2.5L * (H3 - 3.0L * L3) * SCMON * SCMON * SCMON + 1.5L * (L3 - H3) * SCMON;
  const long double X2SUN = 3.0L * L2 * SCSUN;
  const long double X2MON = 3.0L * L2 * SCMON;
  const long double X3SUN = 1.5L * L3 * (5.0L * SCSUN * SCSUN - 1.0L);
  const long double X3MON = 1.5L * L3 * (5.0L * SCMON * SCMON - 1.0L);

  // Scale factors in metres: mass ratio times RE times (RE / distance)^3 for degree 2, and one
  // more factor RE / distance for degree 3. RSUN and RMON start at 0, so both distances must be
  // set before this call.
  const long double qs = RE / RSUN, qm = RE / RMON;
  FAC2SUN = MASS_RATIO_SUN * RE * qs * qs * qs;
  FAC2MON = MASS_RATIO_MOON * RE * qm * qm * qm;
  FAC3SUN = FAC2SUN * qs;
  FAC3MON = FAC2MON * qm;

  // Each term has a part along the body's direction (X2, X3) and a part along the station's
  // direction (P2, P3).
  DXTIDE = FAC2SUN * (X2SUN * XSUN + P2SUN * XSTA) + FAC2MON * (X2MON * XMON + P2MON * XSTA) +
           FAC3SUN * (X3SUN * XSUN + P3SUN * XSTA) + FAC3MON * (X3MON * XMON + P3MON * XSTA);

  // The step-1 corrections must follow the scale factors above, which they read; each call
  // replaces DXCOR, so its value is added straight away.
  ST1IDIU();
  DXTIDE += DXCOR;
  ST1ISEM();
  DXTIDE += DXCOR;
  ST1L1();
  DXTIDE += DXCOR;

  // The epoch is taken as UTC: 19 s + (GPS - UTC) is TAI - UTC, 32.184 s
  // more gives TT.
  const long double dtt = static_cast<long double>(LeapSecond(eph)) + 19.0L + 32.184L;
  // Julian centuries from MJD 51544.5 (J2000.0) plus the TT - UTC offset; with GPS - UTC of 18 s
  // the offset is 18 + 19 + 32.184 = 69.184 s, about 2.2e-8 centuries.
  T = (eph.GetMJDDec() - 51544.5L) / 36525.0L + dtt / (36525.0L * 86400.0L);

  // STEP2DIU and STEP2LON read T through Arguments, so they must come after T is set.
  STEP2DIU(eph);
  DXTIDE += DXCOR;
  STEP2LON();
  DXTIDE += DXCOR;
}

void SolidEarthTide::ST1IDIU() {
  // IERS Conventions (2010), eq. 7.10 and 7.11: out-of-phase, diurnal band.
  DHI = -0.0025L;
  DLI = -0.0007L;
  // cos 2phi from the sine and cosine of latitude, as the north term needs.
  const long double COS2PHI = COSPHI * COSPHI - SINPHI * SINPHI;
  long double DR = 0, DN = 0, DE = 0;
  // Sun and Moon go through one loop; only the degree-2 scale factors enter these corrections.
  const xyz* body[2] = {&XSUN, &XMON};
  const long double fac[2] = {FAC2SUN, FAC2MON};
  for (int b = 0; b < 2; ++b) {
    const long double x = body[b]->GetX(), y = body[b]->GetY(), z = body[b]->GetZ();
    DR += -3.0L * DHI * SINPHI * COSPHI * fac[b] * z * (x * SINLA - y * COSLA);
    DN += -3.0L * DLI * COS2PHI * fac[b] * z * (x * SINLA - y * COSLA);
    DE += -3.0L * DLI * SINPHI * fac[b] * z * (x * COSLA + y * SINLA);
  }
  DXCOR = Rne2Xyz(DR, DN, DE);
}

void SolidEarthTide::ST1ISEM() {
  // IERS Conventions (2010), eq. 7.12 and 7.13: out-of-phase, semidiurnal band.
  DHI = -0.0022L;
  DLI = -0.0007L;
  // cos 2lambda and sin 2lambda by the double-angle formulas, combined with the body's equatorial
  // components in A and B.
  const long double COSTWOLA = COSLA * COSLA - SINLA * SINLA;
  const long double SINTWOLA = 2.0L * COSLA * SINLA;
  long double DR = 0, DN = 0, DE = 0;
  const xyz* body[2] = {&XSUN, &XMON};
  const long double fac[2] = {FAC2SUN, FAC2MON};
  for (int b = 0; b < 2; ++b) {
    const long double x = body[b]->GetX(), y = body[b]->GetY();
    const long double A = (x * x - y * y) * SINTWOLA - 2.0L * x * y * COSTWOLA;
    const long double B = (x * x - y * y) * COSTWOLA + 2.0L * x * y * SINTWOLA;
    DR += -0.75L * DHI * COSPHI * COSPHI * fac[b] * A;
    DN += 1.5L * DLI * SINPHI * COSPHI * fac[b] * A;
    DE += -1.5L * DLI * COSPHI * fac[b] * B;
  }
  DXCOR = Rne2Xyz(DR, DN, DE);
}

void SolidEarthTide::ST1L1() {
  // IERS Conventions (2010), eq. 7.8 and 7.9: latitude dependence of the
  // Love numbers, transverse only.
  L1D = 0.0012L;
  L1SD = 0.0024L;
  const xyz* body[2] = {&XSUN, &XMON};
  const long double fac[2] = {FAC2SUN, FAC2MON};

  // First the diurnal part with L1D, then the semidiurnal part with L1SD; both are transverse, so
  // the radial input to Rne2Xyz is 0, and each sum is multiplied by 3 before the rotation.
  long double DN = 0, DE = 0;
  for (int b = 0; b < 2; ++b) {
    const long double x = body[b]->GetX(), y = body[b]->GetY(), z = body[b]->GetZ();
    DN += -L1D * SINPHI * SINPHI * fac[b] * z * (x * COSLA + y * SINLA);
    DE += L1D * SINPHI * (COSPHI * COSPHI - SINPHI * SINPHI) * fac[b] * z * (x * SINLA - y * COSLA);
  }
  xyz cor = Rne2Xyz(0, 3.0L * DN, 3.0L * DE);

  const long double COSTWOLA = COSLA * COSLA - SINLA * SINLA;
  const long double SINTWOLA = 2.0L * COSLA * SINLA;
  DN = 0;
  DE = 0;
  for (int b = 0; b < 2; ++b) {
    const long double x = body[b]->GetX(), y = body[b]->GetY();
    const long double A = (x * x - y * y) * SINTWOLA - 2.0L * x * y * COSTWOLA;
    const long double B = (x * x - y * y) * COSTWOLA + 2.0L * x * y * SINTWOLA;
    DN += -(L1SD / 2.0L) * SINPHI * COSPHI * fac[b] * B;
    DE += -(L1SD / 2.0L) * SINPHI * SINPHI * COSPHI * fac[b] * A;
  }
  cor += Rne2Xyz(0, 3.0L * DN, 3.0L * DE);
  // Both parts are gathered in cor so that DXCOR is written once, with their sum.
  DXCOR = cor;
}

void SolidEarthTide::Arguments(long double FHR, long double& TAU, long double& S, long double& H, long double& P,
                               long double& ZNS, long double& PS) const {
  // IERS Conventions (2010), routines STEP2DIU and STEP2LON: mean arguments
  // in degrees.
  const long double s0 = Poly(T, 218.31664563L, 481267.88194L, -0.0014663889L, 0.00000185139L, 0);
  const long double PR = Poly(T, 0, 1.396971278L, 0.000308889L, 0.000000021L, 0.000000007L);
  // TAU grows by 15 degrees per hour of the day, so FHR 12 adds 180 degrees; S is s0 plus PR.
  TAU = Poly(T, 280.4606184L, 36000.7700536L, 0.00038793L, -0.0000000258L, 0) + 15.0L * FHR - s0;
  S = s0 + PR;
  H = Poly(T, 280.46645L, 36000.7697489L, 0.00030322222L, 0.000000020L, -0.00000000654L);
  P = Poly(T, 83.35324312L, 4069.01363525L, -0.01032172222L, -0.0000124991L, 0.00000005263L);
  ZNS = Poly(T, 234.95544499L, 1934.13626197L, -0.00207561111L, -0.00000213944L, 0.0000000165L);
  PS = Poly(T, 282.93734098L, 1.71945766667L, 0.00045688889L, -0.00000001778L, -0.00000000334L);
  // fmod keeps the sign, so each argument lies in (-360, 360); the sines and cosines taken later
  // are the same either way.
  TAU = std::fmod(TAU, 360.0L);
  S = std::fmod(S, 360.0L);
  H = std::fmod(H, 360.0L);
  P = std::fmod(P, 360.0L);
  ZNS = std::fmod(ZNS, 360.0L);
  PS = std::fmod(PS, 360.0L);
}

void SolidEarthTide::STEP2DIU(const mjd& eph) {
  // IERS Conventions (2010), eq. 7.12a and 7.12b with Table 7.3a.
  const long double FHR = eph.GetSecond() / 3600.0L;
  long double TAU, S, H, P, ZNS, PS;
  Arguments(FHR, TAU, S, H, P, ZNS, PS);
  // Longitude of the station, added to each constituent's argument.
  const long double ZLA = std::atan2(XSTA.GetY(), XSTA.GetX());
  xyz sum;
  for (int j = 0; j < 31; ++j) {
    const long double* r = DATDIU[j];
    // Constituent argument: TAU plus the row's integer multiples of s, h, p, N' and p_s, turned to
    // radians.
    const long double THETAF = (TAU + r[0] * S + r[1] * H + r[2] * P + r[3] * ZNS + r[4] * PS) * kDeg2Rad;
    const long double th = THETAF + ZLA;
    const long double st = std::sin(th), ct = std::cos(th);
    const long double DR = 2.0L * SINPHI * COSPHI * (r[5] * st + r[6] * ct);
    const long double DN = (COSPHI * COSPHI - SINPHI * SINPHI) * (r[7] * st + r[8] * ct);
    const long double DE = SINPHI * (r[7] * ct - r[8] * st);
    sum += Rne2Xyz(DR, DN, DE);
  }
  // Table amplitudes are in mm; dividing by 1000 gives metres.
  sum /= 1000.0L;
  DXCOR = sum;
}

void SolidEarthTide::STEP2LON() {
  // IERS Conventions (2010), eq. 7.13a and 7.13b with Table 7.3b.
  long double TAU, S, H, P, ZNS, PS;
  // The long-period band does not depend on the time of day, so FHR is 0 and TAU is not used.
  Arguments(0, TAU, S, H, P, ZNS, PS);
  xyz sum;
  for (int j = 0; j < 5; ++j) {
    const long double* r = DATLON[j];
    const long double THETAF = (r[0] * S + r[1] * H + r[2] * P + r[3] * ZNS + r[4] * PS) * kDeg2Rad;
    const long double st = std::sin(THETAF), ct = std::cos(THETAF);
    const long double DR = (3.0L * SINPHI * SINPHI - 1.0L) / 2.0L * (r[5] * ct + r[7] * st);
    const long double DN = 2.0L * COSPHI * SINPHI * (r[6] * ct + r[8] * st);
    // Long-period displacements have no east component.
    sum += Rne2Xyz(DR, DN, 0);
  }
  sum /= 1000.0L;
  DXCOR = sum;
}
