#ifndef GNSS_GLNBEPH_H
#define GNSS_GLNBEPH_H

// GLONASS broadcast orbits and clocks from a RINEX 2 GLONASS navigation file,
// read completely into memory. A record gives position, velocity and
// lunisolar acceleration at its reference epoch; the orbit at another epoch
// comes from a fourth-order Runge-Kutta integration of the Earth-fixed PZ-90
// equations of motion in 30 s steps. The light-time solution is the one of
// the GPS class. Satellites are named by their slot (satellite number - 100).

#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/GLNbEphData.h"
#include "GNSS/GLNbEphHeader.h"
#include "GNSS/SatRecordIndex.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "matrix/matrix.h"

class GLNbEph {
 public:
  // Empty records; the work vectors sized 6 x 1 and zero.
  GLNbEph();

  // Keeps the path; the file is not opened here.
  void SetFile(const char* file);
  // Reads header and records. A missing, empty or damaged file ends the run
  // with the frame of the class that found the fault.
  void ReadFile();

  // Number of records read.
  int32_t GetNSat() const { return nsatall; }
  // s, 2 r.v / c^2 of the last evaluation. The broadcast clock already holds
  // the relativistic effect, so this term is not applied to the clock.
  long double GetRelativity() const { return Relativity; }
  // Integration step (s, 0.001 to MaxSpan; another value ends the run).
  void SetIntegrationStep(long double h);
  // The distinct slot numbers of the file, ascending.
  const matrix<int16_t>& GetSatList() const { return rdata.satList; }
  // Epoch of record i (GPS time).
  const mjd& GetMJD(int32_t i) const { return rdata.mjdo(i); }

  // Position (m) with clock offset (s) in dt, and velocity (m/s) with dt 0, of
  // slot st at t0 from the record chosen for tindex. Sets PSisOK: false, with
  // pos and vel left as they were, when the slot has no record, t0 lies
  // more than ValidSpan from the record or the record holds no orbit. warning != 0 draws the
  // class warning when t0 lies more than 16 min from the reference epoch.
  void CalcSatPosition(int16_t st, const mjd& t0, const mjd& tindex, xyzt& pos, xyzt& vel, int16_t warning);
  // Light-time solution for a receiver at prec (Earth-fixed, m) receiving at
  // eph: the geometric range (m), psat and vsat at emission; every pass uses
  // the record chosen for tindex. -1, with PSisOK false, when no position can
  // be formed.
  long double CalcSatPosition(int16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                              xyzt& vsat, int16_t warning);
  // Range with the travel time taken from the pseudorange P (m); -1 with
  // PSisOK false as above.
  long double CalcSatPosition(int16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                              xyzt& vsat, const gnssobs& P, int16_t warning);

  GLNbEphHeader rhead;  // header
  GLNbEphData rdata;    // records; the frequency step reads sat and FRQNUM directly
  bool PSisOK;          // the position of the last evaluation could be formed; read after each call

  // s, farthest distance from the reference epoch that an evaluation
  // integrates to: 1001 steps of 30 s.
  static constexpr long double MaxSpan = 30030.0L;
  // s, farthest distance from the reference epoch at which a record still
  // serves (16 min; the records are 30 min apart).
  static constexpr long double ValidSpan = 960.0L;

 private:
  // Row of the record of slot st for epoch t, chosen as in the GPS class; -1
  // for a slot without records, with the class warning once per slot.
  int32_t GetDataIndex(int16_t st, const mjd& t);
  // GLONASS ICD, A.3.1.2: right-hand side of the equations of motion in the
  // rotating PZ-90 frame (central field, C20 term, Earth rotation) with the
  // lunisolar acceleration (ax, ay, az; m/s^2) held constant: y = dx/dt.
  void DiffEqTwoBody(const matrix<long double>& x, long double ax, long double ay, long double az,
                     matrix<long double>& y) const;
  // Refuses a position; the class warning with text once per slot.
  void Refuse(int16_t st, const char* text);
  // Refuses a position from a record that cannot serve t0.
  void RefusePosition(int16_t st, const mjd& t0, long double dt, const char* why);
  void GLNbEphWarning(const char* text) const;
  [[noreturn]] void GLNbEphError(const char* text) const;
  // Debugging aid: "GLNbEph:: ", name and value on the standard output stream.
  void PrintParameter(const char* name, long double value) const;

  std::string navig;          // path of the navigation file
  long double diffinterval;   // s, integration step
  int32_t nsatall;            // number of records read
  long double GMz;            // m^3/s^2, gravitational constant of the PZ-90 Earth
  long double OMEGAz;         // rad/s, Earth's rotation rate
  long double aE;             // m, equatorial radius
  long double C20;            // second zonal harmonic (-J2)
  long double Relativity;     // s, see GetRelativity
  long double x0, y0, z0;     // m, position of the chosen record
  long double vx0, vy0, vz0;  // m/s, velocity of the chosen record
  long double asx, asy, asz;  // m/s^2, lunisolar acceleration of the chosen record
  matrix<long double> Xp;     // integration state (m, m, m, m/s, m/s, m/s)
  matrix<long double> D1, D2, D3, D4, tmp;  // Runge-Kutta stages and work vector
  xyz ps;                     // m, receiver turned by the Earth's rotation in the last light-time pass
  mjd ephr;                   // emission epoch of the current light-time pass
  std::vector<int16_t> refused;  // slots whose refusal has been reported
  SatRecordIndex recIndex;    // rows of each slot, built by ReadFile
};

#endif
