#ifndef GNSSF2_AMBARCINDEX_H
#define GNSSF2_AMBARCINDEX_H

// Arc look-up by satellite: the answer of GetAmbIndex for every record in
// O(log n) instead of a scan of the whole arc table. Built once from a
// finished arc table (satellite, first and last epoch of every row); a later
// change of the table needs a new index.

#include <cstdint>
#include <vector>

#include "matrix/matrix.h"

class AmbArcIndex {
 public:
  AmbArcIndex() = default;
  // The first namb rows of AP (satellite of each arc) and AI (column 0 first
  // epoch, column 2 last epoch), as GetAmbIndex reads them.
  AmbArcIndex(const matrix<int16_t>& AP, const matrix<int32_t>& AI, int32_t namb);

  // The first row with satellite prn whose epochs include ieph, or -1: the
  // same row GetAmbIndex gives.
  int32_t Find(int16_t prn, int32_t ieph) const;

 private:
  // Rows of one satellite, in row order.
  struct Span {
    int32_t begin = 0, end = 0;  // in rows_
    bool sorted = true;          // epochs ascending and disjoint in row order
  };
  struct Row {
    int32_t first, last, row;
  };
  std::vector<Span> bySat_;  // index: satellite number
  std::vector<Row> rows_;    // grouped by satellite
};

#endif
