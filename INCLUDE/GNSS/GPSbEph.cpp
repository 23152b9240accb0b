#include "GNSS/GPSbEph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/Azimut.h"
#include "GNSS/GPSws.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "funkcije/Trig80.h"

namespace {
// Kepler's equation E = M + e sin E by fixed-point iteration from E = 0 (at
// most 99 passes succeed; false beyond), giving sin E and cos E. The passes
// run on E less the multiple of pi/2 nearest to M, reduced once: E stays
// within e of M, so no pass needs an argument reduction of its own. The
// reduced angle must stay where the sine's polynomial is exact (about 0.9
// rad): orbits of larger eccentricity, and arguments the reduction does not
// serve (NaN goes through), take the plain passes.
bool SolveKepler(long double M, long double e, long double& sinE, long double& cosE) {
  trig80::Reduced base;
  const bool reduced = e <= 0.1L && trig80::Reduce(M, base);
  if (!reduced) base = trig80::Reduced{M, 0.0L, 0};
  auto sine = [&](long double angle) {
    return reduced ? trig80::SinOfReduced(trig80::Reduced{angle, 0.0L, base.quadrant}) : trig80::Sin(angle);
  };
  // The first pass from E = 0 gives E = M.
  long double angle = base.hi;
  long double delta = std::fabs(M);
  int32_t pass = 2;
  while (delta > 1e-14L) {
    const long double next = base.hi + (base.lo + e * sine(angle));
    delta = std::fabs(next - angle);
    angle = next;
    if (++pass > 100) return false;
  }
  if (reduced)
    trig80::SinCosOfReduced(trig80::Reduced{angle, 0.0L, base.quadrant}, sinE, cosE);
  else
    trig80::SinCos(angle, sinE, cosE);
  return true;
}

// An evaluation epoch dt (s) from its record's epoch lies outside the span
// the broadcast elements are fitted for: no position is formed there.
bool OutsideValidity(long double dt) { return dt > GPSbEph::ValidSpan || dt < -GPSbEph::ValidSpan; }

enum class LightTimeEnd { CONVERGED, NO_POSITION, TOO_MANY_PASSES };

// The light-time iteration for a receiver at prec receiving at eph: pass(t)
// forms psat, the satellite at emission epoch t, or returns false. Each pass
// turns the receiver into the Earth-fixed frame of the emission epoch (ps)
// and takes the travel time from the range rho (m) until the range changes
// by less than 0.01 mm; ephr is the emission epoch of a pass.
template <typename Pass>
LightTimeEnd SolveLightTime(const mjd& eph, const xyz& prec, long double omega, mjd& ephr, xyz& ps, xyzt& psat,
                            long double& rho, Pass pass) {
  long double thres = 1.0L;   // m
  long double tau = -0.075L;  // s, travel time with the sign of emission minus reception
  int32_t n = 0;
  ephr = eph;
  while (thres > 1e-5L) {
    ephr += tau;
    if (!pass(static_cast<const mjd&>(ephr))) return LightTimeEnd::NO_POSITION;
    ps = prec.RotateZ(-tau * omega);
    rho = (ps - psat).GetLength();
    thres = std::fabs(tau * GPSc::c + rho);
    tau = -rho / GPSc::c;
    ephr = eph;
    if (++n > 10) return LightTimeEnd::TOO_MANY_PASSES;
  }
  return LightTimeEnd::CONVERGED;
}
}  // namespace

GPSbEph::GPSbEph()
    : PSisOK(true),
      Relativity(0.0L),
      nsatall(0),
      // IS-GPS-200, 20.3.3.4.3: WGS 84 values of mu and Omega_e dot, and F.
      GMz(3.986005e14L),
      OMEGAz(7.2921151467e-5L),
      RelK(-4.442807633e-10L) {}

void GPSbEph::SetFile(const char* file) { navig = file != nullptr ? file : ""; }

void GPSbEph::ReadFile() {
  std::ifstream in(navig);
  if (!in) GPSbEphError(("CANNOT OPEN NAVIGATION FILE " + navig + "!").c_str());
  int32_t lineNo = 0;
  ghead.ReadHeader(in, navig.c_str(), lineNo);
  gdata.ReadRecords(in, navig.c_str(), lineNo);
  nsatall = gdata.nsatall;
  recIndex.Build(gdata.sat, gdata.mjdo, static_cast<int32_t>(gdata.nsatall));
  notListed.clear();
  outsideReported.clear();
}

int32_t GPSbEph::FindRecord(uint16_t st, const mjd& t) const {
  const int32_t n = static_cast<int32_t>(gdata.nsatall);
  if (recIndex.Covers(n)) return recIndex.Find(st, t, gdata.mjdo);
  return ChooseRecordByScan(gdata.sat, gdata.mjdo, n, st, t);
}

int32_t GPSbEph::GetDataIndex(uint16_t st, const mjd& t) {
  const int32_t k = FindRecord(st, t);
  // Real files leave out a satellite that is unhealthy all day: its
  // observations are not used, the run goes on.
  if (k < 0 && std::find(notListed.begin(), notListed.end(), st) == notListed.end()) {
    notListed.push_back(st);
    // The Galileo file is read by this class with the numbers 201-299.
    const bool galileo = satsys::IsGAL(st);
    char msg[96];
    std::snprintf(msg, sizeof(msg), galileo ? "SAT: E%02d IS NOT LISTED IN GALILEO NAVIGATION FILE!!!"
                                            : "SAT: G%02d IS NOT LISTED IN GPS NAVIGATION FILE!!!",
                  static_cast<int>(satsys::InSystem(st)));
    GPSbEphWarning(msg);
  }
  return k;
}

bool GPSbEph::HoldsOrbit(int32_t k) const {
  const long double e = gdata.data(k, GPSbEphData::E);
  const long double week = gdata.data(k, GPSbEphData::GPSW);
  const long double toeSow = gdata.data(k, GPSbEphData::TOE);
  return gdata.data(k, GPSbEphData::AS) > 0.0L && e >= 0.0L && e < 1.0L && week >= 0.0L && week < 12000.0L &&
         toeSow >= 0.0L && toeSow < 604800.0L;
}

bool GPSbEph::OrbitAt(int32_t k, const mjd& t0, ToeCache& cache, xyzt& pos, long double& relativity) const {
  auto P = [this, k](int32_t col) { return gdata.data(k, col); };
  const long double dt = t0 - gdata.mjdo(k);
  const long double e = P(GPSbEphData::E);
  const long double sqrtA = P(GPSbEphData::AS);
  const long double week = P(GPSbEphData::GPSW);
  const long double toeSow = P(GPSbEphData::TOE);

  // IS-GPS-200, Table 20-IV: user algorithm for the ephemeris.
  const long double A = sqrtA * sqrtA;
  const long double n = std::sqrt(GMz / A) / A + P(GPSbEphData::DN);
  if (k != cache.record || week != cache.week || toeSow != cache.sow) {
    cache.toe = GPSws2mjd(GPSws(static_cast<uint16_t>(week), toeSow));
    cache.record = k;
    cache.week = week;
    cache.sow = toeSow;
  }
  const long double tk = t0 - cache.toe;
  const long double M = P(GPSbEphData::M0) + n * tk;

  // Each sine and cosine is evaluated once and reused below.
  long double sinE, cosE;
  if (!SolveKepler(M, e, sinE, cosE)) return false;
  // IS-GPS-200, 20.3.3.3.3.1: relativistic correction dtr = F e sqrt(A) sin Ek.
  const long double dtr = RelK * e * sqrtA * sinE;
  relativity = -dtr;
  // IS-GPS-200, 20.3.3.3.3.1: clock polynomial, measured from toc.
  const long double dts = P(GPSbEphData::A0) + P(GPSbEphData::A1) * dt + P(GPSbEphData::A2) * dt * dt + dtr;

  const long double nu = Azimuth(0.0L, 0.0L, std::sqrt((1.0L - e) * (1.0L + e)) * sinE, cosE - e);
  const long double phi = nu + P(GPSbEphData::W);
  long double s2, c2;
  trig80::SinCos(2.0L * phi, s2, c2);
  const long double du = P(GPSbEphData::CUS) * s2 + P(GPSbEphData::CUC) * c2;
  const long double dr = P(GPSbEphData::CRS) * s2 + P(GPSbEphData::CRC) * c2;
  const long double di = P(GPSbEphData::CIS) * s2 + P(GPSbEphData::CIC) * c2;
  const long double u = phi + du;
  const long double r = A * (1.0L - e * cosE) + dr;
  const long double i = P(GPSbEphData::I0) + di + P(GPSbEphData::IDOT) * tk;
  const long double Om = P(GPSbEphData::OMEGA) + (P(GPSbEphData::OMEGADOT) - OMEGAz) * tk - OMEGAz * toeSow;

  long double sinU, cosU, sinOm, cosOm, sinI, cosI;
  trig80::SinCos(u, sinU, cosU);
  trig80::SinCos(Om, sinOm, cosOm);
  trig80::SinCos(i, sinI, cosI);
  const long double xp = r * cosU;
  const long double yp = r * sinU;
  pos.Set(xp * cosOm - yp * cosI * sinOm, xp * sinOm + yp * cosI * cosOm, yp * sinI, dts);
  return true;
}

void GPSbEph::CalcSatPosition(uint16_t st, const mjd& t0, const mjd& tindex, xyzt& pos, long double* tgdout,
                              uint16_t w, uint16_t /*izpis*/) {
  const int32_t k = GetDataIndex(st, tindex);
  PSisOK = k >= 0;
  if (!PSisOK) return;
  const long double dt = t0 - gdata.mjdo(k);
  if (OutsideValidity(dt)) {
    PSisOK = false;
    ReportOutside(st, t0, dt);
    return;
  }
  if (w != 0 && std::fabs(dt) > 7200.0L) {
    const ymdhms e = mjd2ymdhms(t0);
    char msg[160];
    std::snprintf(msg, sizeof(msg), "SAT: G%02d [%4d-%02d-%02d %02d:%02d:%04.1lf] -> DT = %5.2lf h PARAMETER TO BIG [>2h]",
                  static_cast<int>(st), e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour(), e.GetMinute(),
                  static_cast<double>(e.GetSecond()), static_cast<double>(dt / 3600.0L));
    GPSbEphWarning(msg);
  }
  if (!HoldsOrbit(k)) {
    char msg[128];
    std::snprintf(msg, sizeof(msg), "SAT: G%02d: RECORD %d HOLDS NO VALID ORBIT (SQRT(A), E, TOE OR WEEK)!!!",
                  static_cast<int>(st), static_cast<int>(k + 1));
    GPSbEphError(msg);
  }
  if (!OrbitAt(k, t0, lastToe, pos, Relativity)) GPSbEphError("TO MANY ITERATIONS (E)");
  if (tgdout != nullptr) *tgdout = gdata.data(k, GPSbEphData::TGD);
}

long double GPSbEph::CalcSatPosition(uint16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                                     long double* tgd, uint16_t w, uint16_t iz) {
  long double rho = 0.0L;  // m
  const LightTimeEnd end = SolveLightTime(
      eph, prec, OMEGAz, ephr, ps, psat, rho, [&](const mjd& t) {
        CalcSatPosition(sati, t, tindex, psat, tgd, w, iz);
        return PSisOK;
      });
  if (end == LightTimeEnd::NO_POSITION) return -1.0L;
  if (end == LightTimeEnd::TOO_MANY_PASSES) GPSbEphWarning("GPSbEph::CalcSatPosition():      TO MANY ITERATIONS: > 10!!");
  return rho;
}

long double GPSbEph::CalcSatPosition(uint16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                                     const gnssobs& P, long double* tgd, uint16_t w, uint16_t iz) {
  const long double tau = P.GetObs() / GPSc::c;
  ephr = eph;
  ephr += -tau;
  CalcSatPosition(sati, ephr, tindex, psat, tgd, w, iz);
  if (!PSisOK) return -1.0L;
  ps = prec.RotateZ(OMEGAz * tau);
  return (ps - psat).GetLength();
}

bool GPSbEph::QuietRange(uint16_t sati, const mjd& eph, const xyz& prec, ToeCache& cache, xyzt& psat,
                         long double& rho) const {
  const int32_t k = FindRecord(sati, eph);
  if (k < 0 || !HoldsOrbit(k)) return false;
  const mjd& toc = gdata.mjdo(k);
  mjd ephr;
  xyz ps;
  long double relativity = 0.0L;  // s
  const LightTimeEnd end = SolveLightTime(eph, prec, OMEGAz, ephr, ps, psat, rho, [&](const mjd& t) {
    return !OutsideValidity(t - toc) && OrbitAt(k, t, cache, psat, relativity);
  });
  return end == LightTimeEnd::CONVERGED;
}

void GPSbEph::ReportOutside(uint16_t st, const mjd& t0, long double dt) {
  // A file that ends hours before the data would otherwise warn at every
  // evaluation: once per satellite says all there is to say.
  if (std::find(outsideReported.begin(), outsideReported.end(), st) != outsideReported.end()) return;
  outsideReported.push_back(st);
  const bool galileo = satsys::IsGAL(st);
  char head[160];
  std::snprintf(head, sizeof(head),
                "%s BROADCAST EPHEMERIS: CALCULATION EPOCH NOT IN VALID INTERVAL (2H) WITH RESPECT TO EPOCHS OF DATA! "
                "SAT: %c%02d [",
                galileo ? "GALILEO" : "GPS", galileo ? 'E' : 'G', static_cast<int>(satsys::InSystem(st)));
  char tail[96];
  std::snprintf(tail, sizeof(tail), "] -> DT = %.2lf h: NO POSITION FORMED MORE THAN %.0lf s FROM A RECORD OF ",
                static_cast<double>(dt / 3600.0L), static_cast<double>(GPSbEph::ValidSpan));
  const std::string msg = head + DateText(t0) + tail + navig + "!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
}

void GPSbEph::GPSbEphWarning(const char* text) const {
  prgutil::ShowFrame(std::string("\n#### GPSbEph: Warning -> ") + text + " ####\n     Continuing GPSbEph ... \n");
}

void GPSbEph::GPSbEphError(const char* text) const {
  prgutil::ShowFrame(std::string("\n**** GPSbEph: Error -> ") + text + " ****\n     Exiting GPSbEph ... \n");
  prgutil::FatalExit();
}

void GPSbEph::PrintParameter(const char* name, long double value) const {
  std::cout << "GPSbEph:: " << std::setw(10) << name << ": " << std::scientific << std::setprecision(15)
            << std::setw(30) << value << std::endl;
  std::cout.unsetf(std::ios::fixed | std::ios::scientific);
}
