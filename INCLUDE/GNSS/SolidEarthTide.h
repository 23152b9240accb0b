#ifndef GNSS_SOLIDEARTHTIDE_H
#define GNSS_SOLIDEARTHTIDE_H

// Solid Earth tide displacement of a station, IERS Conventions (2010),
// section 7.1.1, in the form of the Conventions' routine DEHANTTIDEINEL:
// step 1 in the time domain (degree 2 and 3, out-of-phase corrections of the
// diurnal and semidiurnal bands, latitude dependence of the Love numbers) and
// step 2 in the frequency domain (31 diurnal and 5 long-period constituents).
// No permanent tide term is added or removed.
//
// The caller gives the Earth-fixed unit vectors and distances of the Sun,
// the Moon and the station; they stay until they are set again. The epoch is
// taken as UTC when the time argument is formed.

#include "GNSS/LuniSolarPosition.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"

class SolidEarthTide {
 public:
  // Constants and both step-2 tables; the scale factors are 0 and the
  // positions unset.
  SolidEarthTide();

  // Unit vector (Earth-fixed) and geocentric distance (m) of the body.
  void SetSunPosition(const xyz& Pos, const long double& Mag);
  void SetMoonPosition(const xyz& Pos, const long double& Mag);
  // Unit vector and geocentric distance (m) of the station. A station on the
  // polar axis has no longitude; it is given longitude 0 there.
  void SetStaPosition(const xyz& Pos, const long double& Mag);

  // DXTIDE (m, Earth-fixed X, Y, Z) is overwritten with the displacement at
  // eph from the positions set last.
  void GetDisplacement(const mjd& eph, xyz& DXTIDE);

  // The correction steps of GetDisplacement; each overwrites DXCOR (m).
  void ST1IDIU();
  void ST1ISEM();
  void ST1L1();
  void STEP2DIU(const mjd& eph);
  void STEP2LON();

  const xyz& GetDXCOR() const { return DXCOR; }
  // Julian centuries of TT since J2000.0 of the last GetDisplacement.
  long double GetT() const { return T; }

 private:
  // Radial, north and east components at the station turned Earth-fixed.
  xyz Rne2Xyz(long double DR, long double DN, long double DE) const;
  // Astronomical arguments of step 2 (deg, reduced modulo 360) at T; FHR in
  // hours of the day.
  void Arguments(long double FHR, long double& TAU, long double& S, long double& H, long double& P,
                 long double& ZNS, long double& PS) const;

  xyz XSUN, XMON, XSTA;        // Earth-fixed unit vectors towards Sun, Moon and station
  long double RSUN, RMON, RSTA;  // m, geocentric distances
  xyz DXCOR;                   // m, correction of the step evaluated last
  long double H20, L20;        // nominal degree-2 Love and Shida numbers
  long double H3, L3;          // degree-3 Love and Shida numbers
  long double MASS_RATIO_SUN;  // mass of the Sun / mass of the Earth
  long double MASS_RATIO_MOON; // mass of the Moon / mass of the Earth
  long double RE;              // m, equatorial radius of the Earth
  long double SINPHI, COSPHI;  // sine, cosine of the geocentric latitude of the station
  long double SINLA, COSLA;    // sine, cosine of the longitude of the station
  long double DHI, DLI;        // out-of-phase coefficients of the step being evaluated
  long double L1D, L1SD;       // latitude-dependence coefficients, diurnal and semidiurnal
  long double FAC2SUN, FAC2MON, FAC3SUN, FAC3MON;  // m, degree-2 and 3 scale factors
  long double T;               // Julian centuries of TT since J2000.0
  long double DATDIU[31][9];   // diurnal step-2 constituents: 5 multipliers, 4 amplitudes (mm)
  long double DATLON[5][9];    // long-period step-2 constituents: 5 multipliers, 4 amplitudes (mm)
  LuniSolarPosition lst;       // Sun and Moon series (kept with the model, not used by it)
  long double twopi;           // rad, 2 pi
};

#endif
