#ifndef GNSS_GNSSPCLK_H
#define GNSS_GNSSPCLK_H

// Satellite clocks of a precise clock file in the RINEX clock format, read
// into a table of epochs by satellites; a satellite's clock offset at any
// epoch by cubic Lagrange interpolation over four consecutive clock epochs.
// The caller first sets the epoch index (SetEpochIndex), by a full search or
// by stepping from the previous index, then asks for the clocks of that epoch.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/ReaderSteps.h"
#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// What the clock file can say about a satellite at an epoch.
enum class ClockAnswer {
  FORMED,        // the clock was interpolated
  NOT_HELD,      // the file has no clock of the satellite at all
  OUTSIDE_FILE,  // the epoch lies outside the file's epochs
  NOT_SERVED,    // the file holds the satellite, but a node of the window is
                 // missing or the epoch lies in a gap longer than the interval
};

class GNSSpClk {
 public:
  GNSSpClk();

  // Keeps the path (at most 255 characters); the file is not opened here.
  void SetFile(const char* file);
  // Reads the whole file. An empty, truncated or damaged file ends the run
  // with the program's error frame.
  void ReadFile();

  int32_t GetNEpoch() const { return nepoch; }
  int32_t GetNSatList() const { return nsat; }
  int32_t GetEpochIx() const { return EpochIx; }
  // Clock epoch i (bounds-tested).
  const mjd& GetEpoch(int32_t i) const { return epoch(i); }

  // t lies within the file's epochs (kCoverSlack included): outside them
  // the file gives no clock, and no other product's clock may stand in for
  // its satellites there.
  bool Covers(const mjd& t) const;
  // The program warning that nOut of the nAll epochs of file obsFile (of
  // kind obsKind, e.g. "OBSERVATION FILE") lie outside the file's epochs and
  // are not used; none when nOut is 0.
  void ReportEpochsOutside(int32_t nOut, int32_t nAll, const char* obsKind, const std::string& obsFile) const;

  // Epoch index i with epoch(i) <= reph < epoch(i + 1), by a full search.
  void SetEpochIndex(const mjd& reph);
  // The same by stepping from a previous index.
  void SetEpochIndex(const mjd& reph, int32_t EpochIxOld);
  // Clock offset (s) of satellite prn at reph into dt, with DTisOK true; on
  // a node that holds a value, that value even when another node of the
  // window is missing. When the satellite or one of the four node values is
  // missing, reph lies between two nodes farther apart than the file's
  // interval, or the file does not cover reph (never extrapolated), dt is
  // left as it was and DTisOK is false. The answer says which.
  ClockAnswer GetSatelliteClock(const int16_t& prn, const mjd& reph, long double& dt);

  // The program warning, once per satellite and reading of the file, that
  // the file cannot serve satellite prn at reph (NOT_SERVED: its records are
  // not used there) or has no clock of it (NOT_HELD: the orbit file's clock
  // stands in); other answers draw none.
  void ReportAnswer(int16_t prn, const mjd& reph, ClockAnswer answer);

  bool DTisOK;  // the last interpolation gave a value

 private:
  void ReadFileHeader(std::istream& in, int32_t& lineNo);
  // Epoch order and count of the records read.
  void CheckData();
  void ReadFileData(std::istream& in, int32_t& lineNo);
  [[noreturn]] void ReadError(const char* what, int32_t lineNo) const;
  // The header ends (at the end of the file) before it is complete: the
  // header frame naming the file and its last line lineNo (0: none).
  [[noreturn]] void HeaderError(int32_t lineNo) const;

  char clkfile[256];           // path of the file
  char type;                   // file type letter of the first header line
  float version;               // format version
  int32_t nepoch;              // clock epochs
  int16_t nsat;                // satellites of the header list
  matrix<int16_t> satList;     // nsat x 1, satellite numbers in header order (-1: unknown system)
  matrix<int16_t> satIx;       // 700 x 1, column of each satellite number, -1 when not listed
  std::vector<bool> held;      // nsat, the column holds at least one clock value
  std::vector<bool> reported;  // 700, satellites whose answer has been reported
  matrix<mjd> epoch;           // nepoch x 1, clock epochs in time order
  matrix<long double> SatClk;  // s, nepoch x nsat clock offsets; 999.999 where the file gives none
  long double interval;        // s, smallest spacing of consecutive epochs
  long double intervalUnit;    // min, the same spacing
  int nPtsInt;                 // half-width of the window (2: four epochs)
  int32_t EpochIx;             // current epoch index
  long double Lfact[4];        // min^3, Lagrange denominators of the last window's nodes
  long double T[4];            // min^3, Lagrange numerators of the last interpolation
  long double DX;              // min, time of the last interpolation from its first node
  int32_t IxI[4];              // epoch indices of the last window's nodes
};

#endif
