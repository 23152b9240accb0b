#ifndef GNSS_OCEANTIDELOADING_H
#define GNSS_OCEANTIDELOADING_H

// Ocean tide loading displacement from a BLQ file, as the IERS Conventions
// (2010) routine HARDISP gives it at one epoch: the 11 given constituents are
// extended to 342 harmonics of the tide-generating potential by spline
// interpolation of the loading admittance within the long-period, diurnal
// and semidiurnal bands, and the harmonics are summed. The epoch is taken
// as UTC when the astronomical arguments are formed.

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/otlData.h"
#include "matrix/matrix.h"

namespace otlns {
constexpr int32_t NCONSTITUENTS = 11;  // constituents of a BLQ block
constexpr int32_t NPREDICTED = 342;    // harmonics of the admittance interpolation
constexpr int32_t NCON = 20;           // capacity of the list of given constituents
}  // namespace otlns

// Reads one station block; a line that contains "$$ END TABLE" where a block
// would begin leaves blk untouched. A damaged or truncated block ends the run
// with "OCEAN TIDE LOADING FILE CORRUPTED!".
std::istream& operator>>(std::istream& is, otlData& blk);

class OceanTideLoading {
 public:
  OceanTideLoading();

  // Stores the path (at most 511 characters; a longer one ends the run).
  void SetFile(const char* ptfile);
  // Counts the station blocks, sizes the table and reads every block.
  void ReadFile();
  // The counting and the reading pass of ReadFile.
  void CheckData(std::ifstream& in);
  void ReadData(std::ifstream& in);

  int32_t GetNStation() const { return nstation; }
  const otlData& GetStation(int32_t i) const { return OTL(i); }
  int32_t GetStationIndex() const { return ixOTide; }

  // Selects the first block whose name equals stat exactly. Without one,
  // every displacement is 0 until another station is selected, and the
  // warning is given the first time that name is asked for.
  void SetStation(const char* stat);

  // DXOTL (m): north, east, up at eph; all 0 when no block is selected.
  // Switches the standard output stream to fixed notation, precision 14.
  void GetDisplacement(const mjd& eph, neu& DXOTL);

  // Phases (deg) and frequencies (cycles per day) of the six Doodson
  // arguments at eph, and from them the frequency and phase of every harmonic.
  void SetDoodsonPhasFreq(const mjd& eph);
  // Frequency (cycles per day) and phase (deg, 0 <= PHASE < 360) of harmonic
  // KK at the epoch of the last SetDoodsonPhasFreq.
  void TDFRPH(int32_t KK, long double& FREQ, long double& PHASE) const;
  // The two steps of HARDISP in their published form, for one component at
  // a time (GetDisplacement sums the same series for all three at once).
  // Amplitudes (m), frequencies (cycles per day) and phases (deg, at most
  // 180) of the 342 harmonics of one component from its 11 amplitudes (m)
  // and stored phases (deg), at the epoch of the last SetDoodsonPhasFreq.
  void ADMINT(const mjd& eph, const matrix<long double>& AMPIN, const matrix<long double>& PHIN,
              matrix<long double>& AMPOUT, matrix<long double>& FOUT, matrix<long double>& POUT);
  // The harmonic series HC (A cos P, -A sin P per row) at its first epoch;
  // OM (rad per step) and SCR set up the recursion of equally spaced epochs,
  // of which only the first value is taken.
  long double RECURS(const matrix<long double>& HC, const matrix<long double>& OM, matrix<long double>& SCR) const;

  // Doodson numbers and amplitudes of the harmonics (for checks of the table).
  int32_t GetIDD(int32_t i, int32_t k) const { return IDD[i][k]; }
  long double GetTAMP(int32_t k) const { return TAMP[k]; }
  int32_t GetIDT(int32_t i, int32_t k) const { return IDT[i][k]; }

 private:
  char file[512];                // path of the BLQ file
  int32_t nstation;              // number of station blocks
  int32_t ixOTide;               // selected block; -1 when none
  matrix<otlData> OTL;           // nstation x 1, the blocks in file order
  std::vector<std::string> warnedStations;  // names already reported as missing

  int32_t IDT[6][11];            // Doodson numbers of the 11 BLQ constituents
  long double TAMP[otlns::NPREDICTED];  // amplitudes of the tide-generating potential (signed)
  int32_t IDD[6][otlns::NPREDICTED];    // Doodson numbers of the harmonics

  // Harmonic k of each given constituent l, in the order of l (fixed tables).
  int32_t nGiven;
  int32_t givenL[otlns::NCON], givenK[otlns::NCON];
  // m: admittance of the given constituents of the selected block, up, east,
  // north; real and imaginary parts scaled by the potential amplitude.
  long double admRe[3][otlns::NCON], admIm[3][otlns::NCON];
  // Harmonics at the epoch of the last SetDoodsonPhasFreq.
  long double HF[otlns::NPREDICTED];  // cycles per day
  long double HP[otlns::NPREDICTED];  // deg, 0 <= HP < 360
  // Cosine and sine of the potential's argument of each harmonic (HP with
  // the band's phase shift) at the current epoch.
  long double cosArg[otlns::NPREDICTED], sinArg[otlns::NPREDICTED];

  // Work of the admittance splines at one epoch (reused, sized once).
  matrix<long double> RF;        // cycles per day, K x 1, given frequencies sorted ascending
  matrix<int32_t> IXRF;          // K x 1, permutation of the sort
  matrix<long double> X[3], R[3], I[3], SR[3], SI[3];  // per band: nodes, admittance, second derivatives

  // The admittance of the selected block (at SetStation).
  void SetAdmittance();
  // Sorted frequencies, the nodes of the three bands and the harmonics'
  // arguments at the current epoch.
  void SetBands(int32_t& NLP);
  // One component c (0 up, 1 east, 2 north): the 342 harmonics of its
  // admittance, summed at the current epoch (m).
  long double HarmonicSum(int c, int32_t NLP);

  long double D[6];              // deg, Doodson arguments at the epoch
  long double DD[6];             // cycles per day, their rates
};

#endif
