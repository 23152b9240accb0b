#ifndef KOLMIR_KOLMIR_PROCSTATIC_H
#define KOLMIR_KOLMIR_PROCSTATIC_H

// The iterated static least-squares solution: receiver position, inter-system
// clock biases, satellite code biases, troposphere nodes and L3 ambiguities,
// with the receiver clock of every epoch eliminated epoch by epoch.
//
// The clock rows of the epochs are kept sparse: an epoch's observations touch
// only the coordinates, their system's clock bias, their satellites' code
// biases and ambiguities and two troposphere and four gradient nodes, so a row
// holds about 10 + 2 x satellites columns whatever the number of unknowns.
// The terms a dense row would add besides are exact zeros.

#include <cstdint>
#include <vector>

#include "MurdelC.h"
#include "matrix/matrix.h"

// Slots of one design row: coordinates 0-2, clock bias 3, code bias 4,
// ambiguity 5, troposphere 6-7, north gradients 8-9, east gradients 10-11.
constexpr int32_t kNSlots = 12;

// The clock row of one epoch: the non-zero elements of N21 (column, value),
// N22 and t2.
struct EpochClockRow {
  std::vector<int32_t> col;
  std::vector<long double> n21;
  long double n22 = 0.0L;
  long double t2 = 0.0L;
};

// Clock rows of all epochs, with a scratch index from column to element of the
// row being filled (-1 where the row has no element).
struct ClockRows {
  std::vector<EpochClockRow> rows;
  std::vector<int32_t> pos;
  // nEpoch empty rows for nUnk unknowns.
  void Reset(int32_t nEpoch, int32_t nUnk);
  // Element of column c in row r, created at 0 when absent. The row being
  // filled must be closed with Close(r) before another row is filled.
  long double& At(int32_t r, int32_t c);
  void Close(int32_t r);
};

// Adds one observation (coefficients B, columns iB, -1 = absent slot,
// misclosure f in m, weight p) of epoch ieph: N and t over the slots (both
// triangles of N; slots naming the same column add up), the epoch's clock row
// with the clock's implicit coefficient -1.
void SetCRDNormalSystem(matrix<long double>& N, matrix<long double>& t, const long double* B, long double f,
                        long double p, const int32_t* iB, ClockRows& clk, int32_t ieph);

// Adds the clock-elimination terms of epoch ieph to N (upper triangle) and t,
// when its clock diagonal exceeds 1e-12 in magnitude.
void SetElimNormalSystem(matrix<long double>& N, matrix<long double>& t, const ClockRows& clk, int32_t ieph);

// Code-bias column ixdcb of satellite prn in the list prnList (first nsat
// rows) from ixbSAT, -1 when none; k = its position in the list, nsat when
// absent.
void GetIndexSatDCB(int16_t prn, const matrix<short>& prnList, const matrix<int32_t>& ixbSAT, int32_t nsat,
                    int32_t& ixdcb, int32_t& k);

// The reduced system NFin, tall = (Nc - Nt, tc - tt) over the first
// Nc.NRow() unknowns, leaving the border beyond them alone. An unknown whose
// diagonal is below 1e-6 gets diagonal 1 and IsUnkOK false and is counted in
// nUndef.
void ReduceNormalSystem(const matrix<long double>& Nc, const matrix<long double>& Nt, const matrix<long double>& tc,
                        const matrix<long double>& tt, matrix<long double>& NFin, matrix<long double>& tall,
                        matrix<bool>& IsUnkOK, int32_t& nUndef);

// The epoch's clock is estimated: its observations give N22 >= 1e-5.
bool ClockEstimated(const EpochClockRow& row);

// Epoch clocks from the correction x: dt(i) += (t2 - N21 x) / N22 for every
// epoch whose clock is estimated, dt(i) = 0 for the others; nClk = the epochs
// estimated. Returns the sum of t2^2 / N22 over them, the clocks' part of
// v'Pv.
long double BackSubstituteClocks(const ClockRows& clk, const matrix<long double>& x, matrix<long double>& dt,
                                 int32_t& nClk);

void ProcStatic(MurdelC& gc);

#endif
