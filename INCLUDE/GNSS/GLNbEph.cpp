/*
 * Reads a GLONASS navigation file through the header and record classes and turns one record into
 * a satellite state at a requested epoch. ReadFile fills rhead and rdata and builds the per-slot
 * index that GetDataIndex searches. CalcSatPosition forms the clock offset and integrates position
 * and velocity from the record's reference epoch with fixed-step Runge-Kutta. The two light-time
 * overloads call it at the emission epoch and turn the receiver into the frame of that epoch.
 * PSisOK and Relativity hold the result of the last evaluation, and refused limits each slot's
 * refusal warning to one report per file read.
 */
#include "GNSS/GLNbEph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/TimeConverse.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"

// Integration starts at 30 s steps; PSisOK describes only the most recent evaluation once one has
// run.
GLNbEph::GLNbEph()
    : PSisOK(true),
      diffinterval(30.0L),
      nsatall(0),
      // GLONASS ICD: PZ-90 constants of the equations of motion.
      GMz(3.9860044e14L),
      OMEGAz(7.292115e-5L),
      aE(6378136.0L),
      C20(-1.08263e-3L),
      Relativity(0.0L),
      x0(0.0L), y0(0.0L), z0(0.0L),
      vx0(0.0L), vy0(0.0L), vz0(0.0L),
      asx(0.0L), asy(0.0L), asz(0.0L),
      Xp(6, 1, 0.0L), D1(6, 1, 0.0L), D2(6, 1, 0.0L), D3(6, 1, 0.0L), D4(6, 1, 0.0L), tmp(6, 1, 0.0L) {}

void GLNbEph::SetFile(const char* file) { navig = file != nullptr ? file : ""; }

void GLNbEph::ReadFile() {
  std::ifstream in(navig);
  if (!in) GLNbEphError(("CANNOT OPEN NAVIGATION FILE " + navig + "!").c_str());
  int32_t lineNo = 0;
  // The header reader advances lineNo past the header, so the record reader numbers its lines from
  // where the header ended.
  rhead.ReadHeader(in, navig.c_str(), lineNo);
  rdata.ReadRecords(in, navig.c_str(), lineNo);
  nsatall = rdata.nsatall;
  // The index must be built after the records are read. GetDataIndex scans the tables instead when
  // the index does not cover the record count.
  recIndex.Build(rdata.sat, rdata.mjdo, rdata.nsatall);
  // A new file starts with no reported slots, so its refusals are shown again.
  refused.clear();
}

// The negated range test also rejects NaN. At the default 30 s, an evaluation at the 960 s limit
// allows ceil(960/30) + 2 = 34 steps.
void GLNbEph::SetIntegrationStep(long double h) {
  // Below a millisecond the step count of the longest span would not be countable.
  if (!(h >= 1e-3L && h <= MaxSpan)) GLNbEphError("INTEGRATION STEP NOT VALID!");
  diffinterval = h;
}

int32_t GLNbEph::GetDataIndex(int16_t st, const mjd& t) {
  const int32_t n = rdata.nsatall;
  const int32_t k =
      recIndex.Covers(n) ? recIndex.Find(st, t, rdata.mjdo) : ChooseRecordByScan(rdata.sat, rdata.mjdo, n, st, t);
  // A slot without records clears PSisOK through Refuse and is warned about only once, however
  // often it is asked for.
  if (k < 0) {
    char msg[96];
    std::snprintf(msg, sizeof(msg), "SAT: R%02d IS NOT LISTED IN GLONASS NAVIGATION FILE!!!", static_cast<int>(st));
    Refuse(st, msg);
  }
  return k;
}

// The x and y rows add the centrifugal (w2 X) and Coriolis (2 Omega v) terms of the frame rotating
// about z, so the z row has none. K carries the C20 term, and A = 5 z^2 / r^2 sets its latitude
// dependence.
void GLNbEph::DiffEqTwoBody(const matrix<long double>& x, long double ax, long double ay, long double az,
                            matrix<long double>& y) const {
  const long double X = x(0), Y = x(1), Z = x(2);
  const long double vx = x(3), vy = x(4), vz = x(5);
  const long double r2 = X * X + Y * Y + Z * Z;
  const long double r = std::sqrt(r2);
  const long double r3 = r2 * r;
  const long double A = 5.0L * Z * Z / r2;
  const long double K = 1.5L * C20 * (GMz / r2) * (aE / r) * (aE / r);
  const long double w2 = OMEGAz * OMEGAz;
  y(0) = vx;
  y(1) = vy;
  y(2) = vz;
  y(3) = ax - GMz * X / r3 + K * (X / r) * (1.0L - A) + w2 * X + 2.0L * OMEGAz * vy;
  y(4) = ay - GMz * Y / r3 + K * (Y / r) * (1.0L - A) + w2 * Y - 2.0L * OMEGAz * vx;
  y(5) = az - GMz * Z / r3 + K * (Z / r) * (3.0L - A);
}

// PSisOK is cleared on every refusal, but the warning appears only the first time a slot is
// refused.
void GLNbEph::Refuse(int16_t st, const char* text) {
  PSisOK = false;
  if (std::find(refused.begin(), refused.end(), st) != refused.end()) return;
  refused.push_back(st);
  GLNbEphWarning(text);
}

void GLNbEph::RefusePosition(int16_t st, const mjd& t0, long double dt, const char* why) {
  PSisOK = false;
  // An already reported slot returns before its message is formatted.
  if (std::find(refused.begin(), refused.end(), st) != refused.end()) return;
  const ymdhms e = mjd2ymdhms(t0);
  char msg[256];
  std::snprintf(msg, sizeof(msg), "SAT: R%02d [%4d-%02d-%02d %02d:%02d:%04.1lf] -> DT = %.2lf h: %s - POSITION NOT FORMED!",
                static_cast<int>(st), e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour(), e.GetMinute(),
                static_cast<double>(e.GetSecond()), static_cast<double>(dt / 3600.0L), why);
  Refuse(st, msg);
}

void GLNbEph::CalcSatPosition(int16_t st, const mjd& t0, const mjd& tindex, xyzt& pos, xyzt& vel,
                              int16_t warning) {
  const int32_t k = GetDataIndex(st, tindex);
  // Setting PSisOK here lets a successful call clear an earlier refusal.
  PSisOK = k >= 0;
  if (!PSisOK) return;
  const long double TauC = rhead.GetTauC();
  mjd tb = rdata.mjdo(k);
  tb += TauC;
  // tb is the record epoch moved by TauC, and dt is in seconds. For example, t0 ten minutes after
  // tb gives dt = 600.
  const long double dt = t0 - tb;

  // GLONASS ICD, 3.3.3 and RINEX 2.11, 8.3: t_sv - t = -TauN + GammaN (t - tb);
  // the file holds -TauN and +GammaN, and -TauC of the header moves the
  // offset to UTC. The broadcast terms already hold the relativistic effect.
  const long double dts =
      rdata.data(k, GLNbEphData::TAUN) + rdata.data(k, GLNbEphData::GAMMAN) * dt + TauC;

  // The optional warning uses the same 960 s limit as the refusal below, so it always comes just
  // before a refusal.
  if (warning != 0 && std::fabs(dt) > ValidSpan) {
    const ymdhms e = mjd2ymdhms(t0);
    char msg[160];
    std::snprintf(msg, sizeof(msg), "SAT: R%02d [%4d-%02d-%02d %02d:%02d:%04.1lf] -> DT = %6.2lf min PARAMETER TO BIG [>16 min]",
                  static_cast<int>(st), e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour(), e.GetMinute(),
                  static_cast<double>(e.GetSecond()), static_cast<double>(dt / 60.0L));
    GLNbEphWarning(msg);
  }
  // Records come every 30 min, so a complete file serves every epoch within
  // 15 min; farther out the broadcast state, integrated with its lunisolar
  // acceleration held constant, drifts by metres within the hour.
  if (std::fabs(dt) > ValidSpan) {
    RefusePosition(st, t0, dt, "MORE THAN 16 min FROM THE NEAREST RECORD");
    return;
  }

  // The record holds km, km/s and km/s^2; everything after this works in metres.
  x0 = rdata.data(k, GLNbEphData::X0) * 1000.0L;
  y0 = rdata.data(k, GLNbEphData::Y0) * 1000.0L;
  z0 = rdata.data(k, GLNbEphData::Z0) * 1000.0L;
  vx0 = rdata.data(k, GLNbEphData::XD0) * 1000.0L;
  vy0 = rdata.data(k, GLNbEphData::YD0) * 1000.0L;
  vz0 = rdata.data(k, GLNbEphData::ZD0) * 1000.0L;
  asx = rdata.data(k, GLNbEphData::XDDS) * 1000.0L;
  asy = rdata.data(k, GLNbEphData::YDDS) * 1000.0L;
  asz = rdata.data(k, GLNbEphData::ZDDS) * 1000.0L;
  // A record without an orbit (zero position) would integrate into
  // non-numbers; the Earth's radius is a safe lower bound of any orbit.
  if (!(std::sqrt(x0 * x0 + y0 * y0 + z0 * z0) > aE)) {
    RefusePosition(st, t0, dt, "RECORD HOLDS NO ORBIT");
    return;
  }
  Xp(0) = x0;
  Xp(1) = y0;
  Xp(2) = z0;
  Xp(3) = vx0;
  Xp(4) = vy0;
  Xp(5) = vz0;

  // A negative dt integrates backward with negative steps; dt = -600 takes 20 steps of -30 s.
  const long double sign = dt < 0.0L ? -1.0L : 1.0L;
  long double h = sign * diffinterval;  // s
  mjd ti = tb;                          // integration epoch
  // The cap allows two steps more than the span needs. For dt = 95 and h = 30, that is ceil(3.17)
  // + 2 = 6, while the loop uses 4 (30, 30, 30, 5).
  const int64_t maxSteps = static_cast<int64_t>(std::ceil(std::fabs(dt) / diffinterval)) + 2;
  int64_t steps = 0;
  for (;;) {
    const long double rest = t0 - ti;
    // The last step is shortened to land exactly on t0; in the example above it becomes 5 s.
    if (std::fabs(rest) < std::fabs(h)) h = rest;
    const bool reached = sign > 0.0L ? (ti >= t0) : (ti <= t0);
    // The 1e-8 s floor stops the loop when rounding in the mjd sums leaves only a negligible
    // remainder.
    if (reached || std::fabs(h) < 1e-8L) break;

    // Classical fourth-order Runge-Kutta step.
    DiffEqTwoBody(Xp, asx, asy, asz, D1);
    for (int32_t j = 0; j < 6; ++j) tmp(j) = Xp(j) + D1(j) * h / 2.0L;
    DiffEqTwoBody(tmp, asx, asy, asz, D2);
    for (int32_t j = 0; j < 6; ++j) tmp(j) = Xp(j) + D2(j) * h / 2.0L;
    DiffEqTwoBody(tmp, asx, asy, asz, D3);
    for (int32_t j = 0; j < 6; ++j) tmp(j) = Xp(j) + D3(j) * h;
    DiffEqTwoBody(tmp, asx, asy, asz, D4);
    for (int32_t j = 0; j < 6; ++j)
      Xp(j) += D1(j) * h / 6.0L + D2(j) * h / 3.0L + D3(j) * h / 3.0L + D4(j) * h / 6.0L;

    ti += h;
    if (++steps > maxSteps) {
      RefusePosition(st, t0, dt, "INTEGRATION DID NOT REACH THE EPOCH");
      return;
    }
  }

  // Velocity carries 0 in its time slot; the clock offset dts goes with the position.
  vel.Set(Xp(3), Xp(4), Xp(5), 0.0L);
  pos.Set(Xp(0), Xp(1), Xp(2), dts);
  const long double c = GLONASSc::c;
  // Each factor is divided by c before multiplying, giving 2 r.v / c^2 in seconds.
  Relativity = 2.0L * ((Xp(3) / c) * (Xp(0) / c) + (Xp(4) / c) * (Xp(1) / c) + (Xp(5) / c) * (Xp(2) / c));
}

// Iterates the emission epoch. Each pass resets ephr to eph and applies only the newest tau, then
// measures thres = |tau c + rho|, the gap between the assumed and the computed travel distance.
// From tau = -0.075 s (about -22,484,434 m), a range of 20,000,000 m gives a gap of about
// 2,484,434 m and next tau of about -0.0667 s. The loop stops once the gap is below 1e-5 m.
long double GLNbEph::CalcSatPosition(int16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                                     xyzt& vsat, int16_t warning) {
  long double thres = 1.0L;   // m
  long double tau = -0.075L;  // s, emission minus reception
  long double rho = 0.0L;     // m
  int32_t n = 0;
  ephr = eph;
  while (thres > 1e-5L) {
    ephr += tau;
    CalcSatPosition(sati, ephr, tindex, psat, vsat, warning);
    if (!PSisOK) return -1.0L;
    // The receiver in the Earth-fixed frame of the emission epoch.
    ps = prec.RotateZ(-tau * OMEGAz);
    rho = (ps - psat).GetLength();
    thres = std::fabs(tau * GLONASSc::c + rho);
    tau = -rho / GLONASSc::c;
    ephr = eph;
    // After 500 passes the last range is returned with a warning, and PSisOK stays true.
    if (++n > 500) {
      GLNbEphWarning("GLNbEph::CalcSatPosition():      TO MANY ITERATIONS: > 500!!");
      break;
    }
  }
  return rho;
}

// This is a single pass: any clock error or delay contained in P shifts the emission epoch
// directly. Here tau is positive, so OMEGAz * tau turns the receiver the same way as the iterative
// overload.
long double GLNbEph::CalcSatPosition(int16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                                     xyzt& vsat, const gnssobs& P, int16_t warning) {
  const long double tau = P.GetObs() / GLONASSc::c;
  ephr = eph;
  ephr += -tau;
  CalcSatPosition(sati, ephr, tindex, psat, vsat, warning);
  if (!PSisOK) return -1.0L;
  ps = prec.RotateZ(OMEGAz * tau);
  return (ps - psat).GetLength();
}

void GLNbEph::GLNbEphWarning(const char* text) const {
  prgutil::ShowFrame(std::string("\n#### GLNbEph: Warning -> ") + text + " ####\n     Continuing GLNbEph ... \n");
}

// FatalExit ends the run after the frame is shown.
void GLNbEph::GLNbEphError(const char* text) const {
  prgutil::ShowFrame(std::string("\n**** GLNbEph: Error -> ") + text + " ****\n     Exiting GLNbEph ... \n");
  prgutil::FatalExit();
}

void GLNbEph::PrintParameter(const char* name, long double value) const {
  std::cout << "GLNbEph:: " << std::setw(10) << name << ": " << std::scientific << std::setprecision(15)
            << std::setw(30) << value << std::endl;
  // Only the floating notation is reset; the precision of 15 stays set on std::cout.
  std::cout.unsetf(std::ios::fixed | std::ios::scientific);
}
