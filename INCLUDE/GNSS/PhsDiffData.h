#ifndef GNSS_PHSDIFFDATA_H
#define GNSS_PHSDIFFDATA_H

// Observation records of the single-differences file. Records are stored flat,
// epoch after epoch: the records of epoch i are the nsat(i) rows that start at
// the sum of nsat(j) for j < i, and row k of sat and of every observation or
// combination table describes the same satellite at the same epoch. A value
// of 0 is a missing observation. The preprocessing steps correct the tables
// in place.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "GNSS/PhsDiffHeader.h"
#include "GNSS/ReadTextLine.h"
#include "GNSS/gnssobs.h"
#include "GNSS/gnssobsshort.h"
#include "GNSS/mjd.h"
#include "GNSSf2/AmbArc.h"
#include "matrix/matrix.h"

class PhsDiffData {
 public:
  // Longest line of the data part, in characters.
  static constexpr int kMaxDataLine = 1023;
  // Most satellite lines one epoch block may announce (three digits).
  static constexpr int32_t kMaxEpochSat = 999;

  // The values of one epoch line: satellite count, MJD day and second of
  // day, rover epoch offset and the two receiver clock errors (us, as written).
  struct EpochLine {
    int32_t nsat = 0;
    int32_t day = 0;
    long double sec = 0;   // s of day
    long double dtRB = 0;  // us
    long double clkB = 0;  // us
    long double clkR = 0;  // us
  };

  explicit PhsDiffData(PhsDiffHeader& h);
  PhsDiffData(const PhsDiffData&) = delete;
  PhsDiffData& operator=(const PhsDiffData&) = delete;

  void SetNRecords(int32_t ne, int32_t ns) {
    neph = ne;
    nobs = ns;
  }
  int32_t GetNEpoch() const { return neph; }
  int32_t GetNObs() const { return nobs; }
  // Number of distinct satellites, and the i-th of them in ascending order.
  int32_t GetNSat() const { return satList.NRow(); }
  int16_t GetEphNSat(int32_t i) const { return nsat(i); }
  int16_t GetSat(int32_t i) const { return satList(i); }
  mjd GetMJD(int32_t i) const { return epoch(i); }
  // More than 10 % of the records belong to the system (and it is present).
  bool HasGPSObs() const { return HasSystemObs(0, 99); }
  bool HasGLONASSObs() const { return HasSystemObs(101, 199); }
  bool HasGALILEOObs() const { return HasSystemObs(201, 299); }
  bool HasBDSObs() const { return HasSystemObs(301, 399); }
  void SetAmbFile(const char* af) { AmbFile = af != nullptr ? af : ""; }

  using AmbArc = ::AmbArc;

  // --- Millisecond jumps and linear combinations ---
  // Finds the epochs where code minus phase steps by whole milliseconds of
  // light travel (receiver clock jumps) and shifts the GPS and GLONASS phases
  // L1, L2 of that epoch on by the running total; nMSJumps = epochs with a jump.
  void CorrMSJumps(int32_t& nMSJumps);
  // Ionosphere-free code from C1 (P1) and P2, Galileo C7, into PC3 (PP3).
  void SetLC_PC3();
  void SetLC_PP3();
  // Ionosphere-free phase L3 and geometry-free phase L4 from L1 and L2,
  // Galileo L7.
  void SetLC_L3();
  void SetLC_L4();
  // Melbourne-Wuebbena combination with C1 (UseC1) or P1 as the first code.
  void SetLC_MW(bool UseC1);
  // C1 minus L1 phase range, and wide-lane phase.
  void SetLC_CL1();
  void SetLC_L5();

  // --- Arc screening ---
  // The arc records are kept in AmbArcs (memory of the process, never a file
  // in the working directory); NAmbAll is always the number of records held.
  // Cuts every satellite's L4 track at gaps longer than MaxTimeGap (s) and at
  // cycle slips; a record is usable when its L4 is present and both
  // elevations Elev(k, 0), Elev(k, 1) (rad) exceed MinElev (rad). dL40, ddL4
  // in m. Replaces AmbArcs; count = epochs spanned.
  void ScreenL4Linear(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb, long double dL40,
                      long double ddL4, long double MaxTimeGap, int32_t& NAmbAll);
  // Keeps the first NAmbAll arcs whose Melbourne-Wuebbena scatter is at most
  // RMS (m) and splits the others at jumps of the combination.
  void ScreenMW(long double RMS, int32_t MinObsAmb, int32_t& NAmbAll);
  // Search steps of the L4 screening; (iS, ioS), (iL, ioL), (iAL, ioAL) are
  // pairs of an epoch index and the index of the first record of that epoch.
  bool FirstSatObsL4(int16_t prn, int32_t& iS, int32_t& ioS, const matrix<long double>& E, long double me) const;
  void LastSatObsL4(int16_t prn, int32_t iS, int32_t ioS, int32_t& iL, int32_t& ioL, const matrix<long double>& E,
                    long double me, long double MaxDt) const;
  bool FindContStart(int16_t prn, int32_t& iS, int32_t& ioS, int32_t iL, long double dVL4Max,
                     long double dL4Max) const;
  bool FindCSlipL4(int16_t prn, int32_t iS, int32_t ioS, int32_t iL, int32_t& iAL, int32_t& ioAL,
                   long double dAL4Max) const;
  // Constant-threshold L4 screening; count = observations of the arc.
  void ScreenL4(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb, long double dL40,
                long double ddL4, long double MaxTimeGap, int32_t& NAmbAll);
  // Screening on the C1-minus-L1 combination with the base elevation
  // Elev(k, 0) alone: gap limit intMult * interval + 0.7 s, step limit
  // lam1Mult L1 wavelengths; count = observations of the arc.
  void ScreenCL1(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb, long double lam1Mult,
                 long double intMult, int32_t& NAmbAll);

  // Satellite numbers the processing handles: GPS 1-99, GLONASS 101-132 (the
  // 32 slots of the GLONASS tables), Galileo 201-299. Lines of other satellites
  // are skipped on reading.
  static bool IsUsedSat(int32_t sat);
  // Numbers of the system numbering (hundreds = system); a number outside it
  // is a damaged line.
  static bool IsSatNumber(int32_t sat) { return sat >= 0 && sat <= 699; }

  // Layout rules shared by the counting pass of PhsDiff and the data reader,
  // so that both see the same epochs and records.
  // The next line of the data part that is not blank; false at the end of
  // the stream. refused is TOO_LONG for a line over kMaxDataLine characters,
  // NUL_BYTE for a line holding a zero byte, else OK. lineNo, when given,
  // counts every line read, blank ones too.
  static bool NextDataLine(std::istream& is, std::string& line, LineStatus& refused, int32_t* lineNo = nullptr);
  // The six numbers of an epoch line; false unless the line is exactly them
  // with a satellite count of 0 to kMaxEpochSat.
  static bool ParseEpochLine(const std::string& line, EpochLine& e);
  // The satellite number at the start of a satellite line (offsets 0-2).
  static bool ParseSatNumber(const std::string& line, int32_t& sat);

  int32_t neph;            // number of epochs
  int32_t nobs;            // number of satellite records of all epochs
  matrix<mjd> epoch;       // neph rows, epoch of each block (base time tag)
  matrix<int16_t> nsat;    // neph rows, records of each epoch
  matrix<int16_t> sat;     // nobs rows, satellite number of each record
  matrix<int16_t> satList; // distinct satellite numbers, ascending

  // nobs rows each when the header lists the type, else empty; codes in m,
  // phases in cycles.
  matrix<gnssobs> C1, P1, P2, L1, L2, C5, L5, C2, C7, L7, C8, L8;
  matrix<gnssobsshort> D1, D2;  // Hz

  // Linear combinations, nobs rows once formed, in m.
  matrix<gnssobs> PC1, PC3, PP3, L3, L4, MW, PC4, PP4, LC5, CL1;

  matrix<long double> dtR_B;   // neph rows, rover epoch minus base epoch, s
  matrix<long double> clkErB;  // neph rows, base receiver clock error, s
  matrix<long double> clkErR;  // neph rows, rover receiver clock error, s

  // Per-epoch GPS and GLONASS epoch flags and orbit counters; no step of the
  // double-difference processing fills them.
  matrix<int16_t> IsEpochOKG, IsEpochOKR;
  int32_t NBadEphSat, NBadEphObs, NOKEph;

  std::string AmbFile;  // path of the ambiguity-arc file
  std::vector<AmbArc> AmbArcs;  // arc records of the last screening
  PhsDiffHeader& rhead;  // header whose type list the records follow

 private:
  bool HasSystemObs(int32_t first, int32_t last) const;
};

// Reads the epoch blocks that follow the header into tables sized by
// SetNRecords; a damaged block ends the run with the program's error frame.
std::istream& operator>>(std::istream& is, PhsDiffData& d);
// Writes the epoch blocks in the layout the reader takes.
std::ostream& operator<<(std::ostream& os, const PhsDiffData& d);

#endif
