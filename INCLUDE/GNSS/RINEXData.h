#ifndef GNSS_RINEXDATA_H
#define GNSS_RINEXDATA_H

// Every observation of one RINEX 2 observation file in flat tables: one row
// per epoch in the epoch tables, one row per satellite record (one satellite
// at one epoch) in the record tables, records epoch after epoch in file
// order. Record j of epoch i is row nsat(0) + ... + nsat(i-1) + j of sat and
// of every observation and combination table. A value of 0 is a missing
// observation; a table whose type the file lacks is empty (ask the header
// flags first). The processing steps correct the tables in place.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "GNSS/RINEXHeader.h"
#include "GNSS/gnssobs.h"
#include "GNSS/gnssobsshort.h"
#include "GNSS/mjd.h"
#include "GNSSf2/AmbArc.h"
#include "matrix/matrix.h"

class RINEXData {
 public:
  explicit RINEXData(RINEXHeader& rheadi);
  RINEXData(const RINEXData&) = delete;
  RINEXData& operator=(const RINEXData&) = delete;
  ~RINEXData() = default;

  void SetNRecords(unsigned long ne, unsigned long ns) {
    nepochall = static_cast<long>(ne);
    nsatall = static_cast<long>(ns);
  }
  void SetTimeCorr(bool v) { IfTimeCorr = v; }

  long GetNEpoch() const { return nepochall; }
  long GetNObs() const { return nsatall; }
  long GetNSat() const { return satList.NRow(); }
  short GetSat(long i) const { return satList(i); }
  short GetObsSat(long i) const { return sat(i); }
  short GetEphNSat(long i) const { return nsat(i); }
  mjd GetMJD(long i) const { return epoch(i); }

  // Linear combinations of every record (m), each raising its header flag:
  // ionosphere-free code from C1 (PC3) and P1 (PP3), ionosphere-free phase L3,
  // geometry-free phase L4, Melbourne-Wuebbena MW with C1 (UseC1) or P1.
  void SetLC_PC3();
  void SetLC_PP3();
  void SetLC_L3();
  void SetLC_L4();
  void SetLC_MW(bool UseC1);
  // Differences of codes and the code-phase combinations, not used by the
  // point positioning: P1 - C1, P2 - C1, P2 - P1, C1 - L1 range, (C1 + L1 range) / 2.
  void SetLC_PC1();
  void SetLC_PC4();
  void SetLC_PP4();
  void SetLC_CL1();
  void SetLC_CLI();

  // The system has records in the file, and more than 10 % of all.
  bool HasGPSObs() const;
  bool HasGLONASSObs() const;
  bool HasGALILEOObs() const;

  // Ambiguity arcs of one receiver. The arcs are kept in AmbArcs (memory of
  // the process, never a file in the working directory), satellite by
  // satellite in the order of satList and in time order; NAmbAll returns the
  // number held. A record is usable for the L4 screenings when its L4 is
  // present and Elev(k, 0) exceeds MinElev (the caller's unit). dL40, ddL4 in
  // m, MaxTimeGap in s. ScreenL4Linear counts the epochs spanned, ScreenL4
  // the observations of an arc.
  void ScreenL4Linear(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb, long double dL40,
                      long double ddL4, long double MaxTimeGap, int32_t& NAmbAll);
  void ScreenL4(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb, long double dL40,
                long double ddL4, long double MaxTimeGap, int32_t& NAmbAll);
  // Keeps the first NAmbAll arcs whose Melbourne-Wuebbena scatter (values
  // below 30 degrees of elevation E, rad, weigh less) is at most RMS (m) and
  // splits the others at jumps of the combination.
  void ScreenMW(long double RMS, int32_t MinObsAmb, const matrix<long double>& E, int32_t& NAmbAll);

  // Receiver clock jumps of whole milliseconds: shifts the GPS and GLONASS
  // phases L1, L2 on by the accumulated jump; nMSJumps = epochs with a jump.
  void CorrMSJumps(long& nMSJumps);
  // Not used by the point positioning. Single-frequency clock jumps from C1
  // and L1: only the records of an epoch with a jump are shifted.
  void CorrMSJumpsSF(long& nMSJumps);
  // Moves every epoch onto the nominal grid of the header interval and the
  // codes C1, P1, P2, C5 with it.
  void Corr4ClockError();
  // Merges epochs that repeat the time of the epoch before them into one.
  void CorrRNX_Leap0Red();

  long nepochall;          // number of epochs
  long nsatall;            // number of satellite records
  matrix<mjd> epoch;       // nepochall rows, epoch in GPS time
  matrix<char> flag;       // nepochall rows, epoch flag character
  matrix<short> nsat;      // nepochall rows, records of each epoch
  matrix<short> sat;       // nsatall rows, satellite number of each record
  matrix<short> satList;   // distinct satellite numbers, ascending
  std::vector<AmbArc> AmbArcs;  // arcs of the last screening
  matrix<long double> TCorr;  // nepochall rows when IfTimeCorr, receiver clock offset, s
  bool IfTimeCorr;         // the file carries receiver clock offsets

  // nsatall rows each when the header lists the type; codes in m, phases in cycles.
  matrix<gnssobs> C1, P1, C2, P2, C5, C6, C7, C8;
  matrix<gnssobs> L1, L2, L5, L6, L7, L8;
  matrix<gnssobsshort> D1, D2, D5, D6, D7, D8;  // Hz
  matrix<gnssobsshort> S1, S2, S5, S6, S7, S8;  // signal strength as written
  // Linear combinations, m, nsatall rows once formed.
  matrix<gnssobs> PC1, PC3, PP3, L3, L4, MW, PC4, PP4, CL1, CLI;

  // Epoch status tables and counters of the epoch check.
  matrix<short> IsEpochOKG, IsEpochOKR;
  long NBadEphSat, NBadEphObs, NOKEph;

  RINEXHeader& rhead;      // header whose type list the records follow
  mjd obslast;             // last epoch read
  long istart, iend, satstart;  // processing window: first epoch, end, first record
  long nComment;           // lines of the data section that were passed over

  // The table of a type code (null for a code without table), code and
  // phase tables in obsTable, Doppler and strength tables in shortTable.
  matrix<gnssobs>* obsTable(unsigned short code);
  matrix<gnssobsshort>* shortTable(unsigned short code);
  const matrix<gnssobs>* obsTable(unsigned short code) const;
  const matrix<gnssobsshort>* shortTable(unsigned short code) const;

  void RINEXDataReset();
  // Fatal frame "#### RINEXData: Error -> text ####"; ends the run.
  [[noreturn]] static void RINEXDataError(const std::string& text);
  static void RINEXDataWarning(const std::string& text);

 private:
  // Sizes the tables for nepochall and nsatall.
  void SetData();
  bool HasSystem(int32_t first, int32_t last) const;

  friend std::istream& operator>>(std::istream& in, RINEXData& hd);
};

// Reads the data section (the header reader must have run on the same
// stream); a damaged or cut file ends the run with the reader's frame naming
// file and line.
std::istream& operator>>(std::istream& in, RINEXData& hd);
// Writes the epochs istart .. iend-1 in RINEX 2 layout.
std::ostream& operator<<(std::ostream& out, const RINEXData& hd);

#endif
