#ifndef GNSS_GPSBEPH_H
#define GNSS_GPSBEPH_H

// GPS broadcast orbits and clocks from a RINEX 2 navigation file, read
// completely into memory; the Galileo navigation file is read by the same
// class (its records carry the satellite numbers 201-299). For one satellite
// and one epoch it evaluates the Earth-fixed position and the clock offset
// from the broadcast Keplerian elements and clock polynomial, and for a
// receiver the light-time solution with the Earth's rotation.

#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/GPSbEphData.h"
#include "GNSS/GPSbEphHeader.h"
#include "GNSS/SatRecordIndex.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "matrix/matrix.h"

class GPSbEph {
 public:
  // Empty records, Relativity 0.
  GPSbEph();

  // Keeps the path; the file is not opened here.
  void SetFile(const char* file);
  // Reads header and records. A missing, empty or damaged file ends the run
  // with the frame of the class that found the fault.
  void ReadFile();

  // Number of records read.
  uint32_t GetNSat() const { return nsatall; }
  // s, periodic relativistic clock term of the last evaluation: the negative
  // of the term that the clock offset includes.
  long double GetRelativity() const { return Relativity; }
  // The distinct satellite numbers of the file, ascending.
  const matrix<int16_t>& GetSatList() const { return gdata.satList; }
  // Epoch of record i (toc, GPS time).
  const mjd& GetMJD(int32_t i) const { return gdata.mjdo(i); }
  // Row of the record of satellite st for epoch t: the satellite's first
  // record before it, its last after it, else the nearer of the two records
  // around t (a tie takes the earlier); -1 when the satellite has no record.
  // Indexed after ReadFile; tables changed by hand are scanned.
  int32_t FindRecord(uint16_t st, const mjd& t) const;

  // Orbit and clock of satellite st at t0 from the record chosen for tindex:
  // pos = Earth-fixed position (m) and clock offset (s, the relativistic term
  // included, TGD not applied); *tgdout = TGD of the record (s) when not null.
  // Sets PSisOK: false, with pos left as it was, for a satellite without a
  // record in the file (the class warning once per satellite) and for t0
  // more than 8000 s from the record (the program warning once per
  // satellite).
  // w != 0 draws the class warning when t0 lies more than 2 h from the record
  // epoch; izpis has no effect.
  void CalcSatPosition(uint16_t st, const mjd& t0, const mjd& tindex, xyzt& pos, long double* tgdout,
                       uint16_t w, uint16_t izpis);
  // Light-time solution for a receiver at prec (Earth-fixed, m) receiving at
  // eph: the geometric range (m) from the receiver, turned into the
  // Earth-fixed frame of the emission epoch, to the satellite at emission;
  // psat = that satellite position (m) and clock offset (s). Every pass uses
  // the record chosen for tindex. -1, with PSisOK false, when no position can
  // be formed.
  long double CalcSatPosition(uint16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                              long double* tgd, uint16_t w, uint16_t iz);
  // Range with the travel time taken from the pseudorange P (m) instead of
  // the iteration; -1 with PSisOK false as above.
  long double CalcSatPosition(uint16_t sati, const mjd& eph, const mjd& tindex, const xyz& prec, xyzt& psat,
                              const gnssobs& P, long double* tgd, uint16_t w, uint16_t iz);

  // The reference epoch of the record an evaluation used last: the
  // light-time passes of one range ask for the same record several times.
  struct ToeCache {
    int32_t record = -1;
    long double week = -1.0L, sow = -1.0L;  // s
    mjd toe;
  };
  // The light-time solution of CalcSatPosition for a receiver at prec
  // receiving at eph (the record chosen for eph) without any message and
  // without changing this object: true with the same rho and psat, or false,
  // forming nothing, wherever that call would draw a message or form no
  // position (a satellite without records, an emission epoch more than 8000 s
  // from its record, a record without a valid orbit, no convergence).
  // Several threads may call it at once, each with a cache of its own.
  bool QuietRange(uint16_t sati, const mjd& eph, const xyz& prec, ToeCache& cache, xyzt& psat,
                  long double& rho) const;

  GPSbEphHeader ghead;  // header
  GPSbEphData gdata;    // records; callers read sat and the TGD column directly
  bool PSisOK;          // the position of the last evaluation could be formed; read after each call

  // s, farthest distance of an evaluation from its record's epoch: the
  // broadcast elements are fitted for two hours either side, and beyond that
  // the orbit drifts off by tens of metres and more.
  static constexpr long double ValidSpan = 8000.0L;

 private:
  // FindRecord; a satellite without records draws the class warning once
  // and gives -1.
  int32_t GetDataIndex(uint16_t st, const mjd& t);
  // Record k holds a usable orbit: sqrt(A) > 0, 0 <= e < 1, a week and toe
  // in range (a record without one would turn into non-numbers silently).
  bool HoldsOrbit(int32_t k) const;
  // Position and clock of record k at t0 (see CalcSatPosition) and the
  // relativistic term (s) it includes; false when Kepler's equation does not
  // converge.
  bool OrbitAt(int32_t k, const mjd& t0, ToeCache& cache, xyzt& pos, long double& relativity) const;
  // The program warning for an evaluation of satellite st at t0, dt (s)
  // from its nearest record, once per satellite.
  void ReportOutside(uint16_t st, const mjd& t0, long double dt);
  void GPSbEphWarning(const char* text) const;
  [[noreturn]] void GPSbEphError(const char* text) const;
  // Debugging aid: "GPSbEph:: ", name and value on the standard output stream.
  void PrintParameter(const char* name, long double value) const;

  std::string navig;         // path of the navigation file
  long double Relativity;    // s, see GetRelativity
  uint32_t nsatall;          // number of records read
  long double GMz;           // m^3/s^2, Earth's gravitational constant (IS-GPS-200)
  long double OMEGAz;        // rad/s, Earth's rotation rate (IS-GPS-200)
  long double RelK;          // s/m^1/2, relativistic clock constant F (IS-GPS-200)
  xyz ps;                    // m, receiver turned by the Earth's rotation in the last light-time pass
  mjd ephr;                  // emission epoch of the current light-time pass
  SatRecordIndex recIndex;   // rows of each satellite, built by ReadFile
  std::vector<uint16_t> notListed;  // satellites without records that have been reported
  std::vector<uint16_t> outsideReported;  // satellites evaluated too far from their records, reported
  ToeCache lastToe;  // of CalcSatPosition
};

#endif
