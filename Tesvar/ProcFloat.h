#ifndef TESVAR_PROCFLOAT_H
#define TESVAR_PROCFLOAT_H

// Iterated least-squares float solution of the baseline from the double
// differences, and the double-difference routines that the float, fixed and
// kinematic solutions share.
//
// The routines work on the buffers of one observation group (one observation
// type of one satellite system) in one epoch: row i of a buffer is one single
// difference. Whether row i holds an observation is told by the presence
// flags isP(i), never guessed from the value: a real misclosure may lie
// within a tenth of a millimetre of zero, and a row without observation may
// hold anything. Only the first n rows are used; the buffers may be larger.

#include <cstdint>
#include <vector>

#include "TesvarC.h"
#include "matrix/matrix.h"

// The spread of the present entries of f(0 .. n-1): fdiff = largest minus
// smallest (m); true when fdiff > fthres. No present entry: fdiff = 0, false.
bool CheckValuesf(const matrix<long double>& f, const matrix<bool>& isP, int32_t n, long double fthres,
                  long double& fdiff);

// Robust mean of the present entries of f(0 .. n-1) with the weights
// 1 / (1 + r^2) (r the deviation from the current mean, m); isO(i) of every
// present row is set to whether it lies more than fthres from the mean before
// the last update, absent rows keep their isO. At most 51 passes. True when a
// row was flagged; false without present rows.
bool CheckOutliersf(const matrix<long double>& f, const matrix<bool>& isP, int32_t n, long double fthres,
                    matrix<bool>& isO);

// Turns the single-difference cofactors on the diagonal of S (zero elsewhere)
// into the cofactor matrix of the double differences against row ir: s(i) +
// s(ir) on the diagonal and s(ir) between two present rows; the reference row
// and absent rows get a 1 on the diagonal and zeros beside it.
void SetDDiffS(matrix<long double>& S, const matrix<bool>& isP, int32_t n, int32_t ir);

// Rows i1 .. i2-1 of B and f minus row ir, for the present rows other than
// ir; row ir of B and f becomes 0. The first form works on every column of B,
// the second on the listed columns only (the others must be zero in the rows
// concerned).
void SetDDiff(matrix<long double>& B, matrix<long double>& f, const matrix<bool>& isP, int32_t i1, int32_t i2,
              int32_t ir);
void SetDDiff(matrix<long double>& B, matrix<long double>& f, const matrix<bool>& isP, int32_t i1, int32_t i2,
              int32_t ir, const std::vector<int32_t>& cols);

// f times the quadratic product of column ax of A and column bx of B with the
// symmetric P over the first n rows; only the diagonal and the upper triangle
// of P are read.
long double aTPbFF(const matrix<long double>& A, const matrix<long double>& P, const matrix<long double>& B,
                   int32_t ax, int32_t bx, int32_t n, long double f);

// Adds B^T P B to N and B^T P f to t over the first n rows, for the columns i
// of B with IX(i) = -1 (active in the epoch); the others are skipped.
void SetNormalSytem(matrix<long double>& N, matrix<long double>& t, const matrix<long double>& B,
                    const matrix<long double>& P, const matrix<long double>& f, const matrix<int32_t>& IX,
                    int32_t n);

// The same sums for a compact design matrix Bc of n rows whose column a
// belongs to the unknown cols[a]; P is n x n and symmetric (upper triangle
// read). This is the form the solutions use: its cost follows the columns
// active in the epoch, not the number of unknowns.
void SetNormalSytem(matrix<long double>& N, matrix<long double>& t, const matrix<long double>& Bc,
                    const matrix<long double>& P, const matrix<long double>& f, const std::vector<int32_t>& cols,
                    int32_t n);

// Marks every column from index 3 on as not taking part (-2); the coordinate
// columns 0, 1, 2 keep their value.
void ResetIx(matrix<int32_t>& Ix);

// The float solution step.
void ProcFloat(TesvarC& gc);

#endif
