#ifndef GNSS_SATRECORDINDEX_H
#define GNSS_SATRECORDINDEX_H

// Record choice of the broadcast navigation readers (GPS, Galileo, GLONASS):
// the record of a satellite that serves an epoch. The rule, over the
// satellite's records in file order: its first record when the epoch lies
// before it; the nearer of the first two consecutive records that enclose the
// epoch (a tie takes the earlier); else its last record. ChooseRecordByScan
// applies the rule by scanning every row; SatRecordIndex keeps the rows of
// each satellite once, so that a choice looks only at that satellite's rows,
// by binary search when their epochs ascend. Both give the same row.

#include <cstdint>
#include <vector>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// Row chosen for satellite st at epoch t among the first n rows of sat/epoch,
// -1 when the satellite has no row.
int32_t ChooseRecordByScan(const matrix<int16_t>& sat, const matrix<mjd>& epoch, int32_t n, int32_t st,
                           const mjd& t);

class SatRecordIndex {
 public:
  // Rows of every satellite of the first n rows, in file order. A table with
  // a negative satellite number is left unindexed (Covers is false).
  void Build(const matrix<int16_t>& sat, const matrix<mjd>& epoch, int32_t n);
  void Clear();
  // The index was built for a table of n rows.
  bool Covers(int32_t n) const { return nrec_ >= 0 && n == nrec_; }
  // Row chosen for satellite st at epoch t (the rule above), -1 when the
  // satellite has no row. epoch is the table the index was built from.
  int32_t Find(int32_t st, const mjd& t, const matrix<mjd>& epoch) const;

 private:
  std::vector<std::vector<int32_t>> rows_;  // rows of each satellite number, file order
  std::vector<char> ascending_;             // 1 when the epochs of those rows never decrease
  int32_t nrec_ = -1;                       // rows indexed, -1 when not built
};

#endif
