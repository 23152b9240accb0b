#ifndef GNSS_GNSSPEPH_H
#define GNSS_GNSSPEPH_H

// Precise orbits of an SP3 file (position records, SP3-a to SP3-d), read
// completely into memory: the Earth-fixed position, velocity and clock of any
// satellite at any epoch of the file by Lagrange interpolation, and the
// light-time solution for a receiver.
//
// Every position record is stored under the epoch of its epoch line and the
// satellite it names, so a file whose records come in another order than the
// header's satellite list, or that lacks a record, is read correctly; a
// missing record is a missing node of the interpolation, never another
// satellite's position. A record with any coordinate 0.000000 (the SP3 mark
// of a bad or absent value) is a missing node too.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/ReaderSteps.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "matrix/matrix.h"

class antex;

class GNSSpEph {
 public:
  GNSSpEph();

  // Keeps the path (at most 255 characters); the file is not opened here.
  void SetFile(const char* file);
  // Reads the whole file. An empty, truncated or damaged file (epoch blocks
  // out of time order among the faults) ends the run with the program's
  // error frame naming the file and the fault.
  void ReadFile();

  int32_t GetNEpoch() const { return nepoch; }
  int16_t GetNSatList() const { return nsat; }
  int16_t GetNSat() const { return nsat; }
  // Satellite number of the record stored at index i (0 where the file has no
  // record).
  int16_t GetSat(int32_t i) const { return sat(i); }
  // Satellite of column k of the header list (-1 for a satellite of a system
  // the programs do not know).
  int16_t GetSatList(int32_t k) const { return satList(k); }
  const xyzt& GetSatPos(int32_t i) const { return sPos(i); }
  const xyzt& GetSatPosSig(int32_t i) const { return sPosSig(i); }
  long double GetPositionBase() const { return posBase; }
  long double GetClockBase() const { return clkBase; }
  const mjd& GetMJD(int32_t i) const { return epoch(i); }
  // Half-widths of the position and clock windows (nodes = 2 x half-width);
  // the denominators are formed again when the file has been read.
  void SetNInterpPoints(int nPos, int nTime);

  // Position (m) and clock (s) of satellite sati at ephCalc into psat, velocity
  // (m/s, clock term 0) into vsat; sets PSisOK and DTisOK. An epoch that the
  // file does not cover is never extrapolated: both flags false, nothing
  // written, and the program warning naming the file once per file.
  void CalcSatPosition(uint16_t sati, const mjd& ephCalc, xyzt& psat, xyzt& vsat);
  // Light-time solution for a receiver at prec (m) receiving at ephCalc: the
  // geometric range (m), or -1 when the position cannot be formed; psat at
  // emission with the relativistic clock term removed.
  long double CalcSatPosition(uint16_t sati, const mjd& ephCalc, const xyz& prec, xyzt& psat,
                              xyzt& vsat);
  // Range with the travel time taken from a pseudorange P (m); -1 when the
  // position cannot be formed.
  long double CalcSatPosition(uint16_t sati, const mjd& ephCalc, const xyz& prec, xyzt& psat,
                              xyzt& vsat, const gnssobs& P);

  // The last position could not be formed because the file lacks the
  // satellite, or a node of its interpolation window is missing or 0.000000.
  bool Lacked() const { return lastLacked; }
  // nOut of the nAll observations of kind obsKind (e.g. "OBSERVATION FILE")
  // in obsFile were left out for such a lack: one program warning naming the
  // satellites and the nodes met missing. Nothing when nOut is 0.
  void ReportLacks(int32_t nOut, int32_t nAll, const char* obsKind, const std::string& obsFile) const;

  // Moves every stored GPS and GLONASS position from the centre of mass to the
  // antenna phase centre given by the satellite offsets of atx.
  void ApplyAntennaOffset(antex& atx, bool print);

  // Read by the callers after each evaluation.
  bool DTisOK;             // the clock of the last evaluation could be formed
  bool PSisOK;             // the position of the last evaluation could be formed
  long double Relativity;  // s, periodic relativistic clock term 2 r.v / c^2 of the last light-time solution

 private:
  void CountSomeLines();
  // Header up to the first epoch line, which is left in line.
  void ReadFileHeader(std::istream& in, std::string& line, int32_t& lineNo);
  // Records from the epoch line in line to the end of the file.
  void ReadFileData(std::istream& in, std::string& line, int32_t& lineNo);
  void SetLfact();
  // Column of a satellite in the header list, -1 when it is not listed.
  int32_t SatColumn(int16_t s) const;
  // t lies within the file's epochs; else false, reported once per file.
  bool Covers(const mjd& t);
  [[noreturn]] void ReadError(const char* what, int32_t lineNo) const;

  char sp3file[256];        // path of the file
  char version;             // version letter of the file
  char flag;                // position (P) or position and velocity (V) file
  int32_t nepoch;           // number of epochs (header)
  int32_t nSatListLines;    // satellite-list lines of the header
  int32_t nComments;        // comment lines of the header
  int32_t nEpochLines;      // epoch lines found in the whole file
  int64_t nBytes;           // bytes of the file up to its EOF line
  EpochCoverage coverage;   // epochs outside the file, reported once
  bool lastLacked = false;  // see Lacked()
  std::vector<int16_t> notListed;  // satellites asked for that the header does not list
  std::vector<bool> missingMet;    // nepoch*nsat: a missing node that some window needed
  int16_t nsat;             // satellites of the header list
  matrix<int16_t> satList;     // nsat x 1, satellite numbers in header order
  matrix<int16_t> satListSig;  // nsat x 1, accuracy exponents of the header list
  std::vector<int32_t> column; // header column of each satellite number, -1 when not listed
  mjd StartEpoch;              // first epoch of the file
  matrix<int16_t> sat;         // (nepoch*nsat) x 1, satellite of each stored record
  matrix<mjd> epoch;           // nepoch x 1, first epoch + i x interval
  matrix<xyzt> sPos;           // (nepoch*nsat) x 1, position (m) and clock (s)
  matrix<xyzt> sPosSig;        // (nepoch*nsat) x 1, standard deviations (m, s)
  long double interval;        // s, epoch spacing
  long double posBase;         // base of the position accuracy codes (mm)
  long double clkBase;         // base of the clock accuracy codes (ps)
  int nPtsPos;                 // half-width of the position window (7: 14 nodes)
  int nPtsTime;                // half-width of the clock window (2: 4 nodes)
  matrix<long double> Lfact;    // hours^(2 nPtsPos - 1), Lagrange denominators of the position nodes
  matrix<long double> LfactDT;  // hours^(2 nPtsTime - 1), Lagrange denominators of the clock nodes
  // Position nodes of a satellite's last window divided by their Lagrange
  // denominators (m / hours^(2 nPtsPos - 1)); first is -1 before any.
  struct NodeQuotients {
    int32_t first = -1;
    long double q[20][3];
  };
  std::vector<NodeQuotients> quotients;  // nsat, per header column
  long double OMEGAz;           // rad/s, Earth's rotation rate
  xyz ps;                       // m, receiver turned by the Earth's rotation in the last pass
  mjd ephr;                     // emission epoch of the current pass
};

#endif
