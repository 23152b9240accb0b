#ifndef GNSSF2_GETAMBINDEX_H
#define GNSSF2_GETAMBINDEX_H

// Arc look-up of the ambiguity tables, shared by the baseline and the
// point-positioning programs.

#include <cstdint>
#include <vector>

#include "matrix/matrix.h"

// The arc of satellite prn at epoch index ieph: iamb = the first row a below
// namb (in row order) with AP(a) = prn and AI(a, 0) <= ieph <= AI(a, 2), or -1
// when there is none. Rows beyond the tables are never read, so a namb larger
// than the tables only means "all rows". Changes nothing else, never fails.
void GetAmbIndex(int16_t prn, int32_t ieph, const matrix<int32_t>& AI, const matrix<int16_t>& AP, int32_t namb,
                 int32_t& iamb);

// The arc of every record at once, as GetAmbIndex gives it, through the arc
// index by satellite (AmbArcIndex): nRec
// records (satellites in sat), epoch after epoch, nsat(i) of them in epoch i of
// nEpoch; -1 for a record without an arc or beyond the epochs.
std::vector<int32_t> ArcOfRecords(const matrix<int16_t>& nsat, int32_t nEpoch, const matrix<int16_t>& sat,
                                  int32_t nRec, const matrix<int32_t>& AI, const matrix<int16_t>& AP, int32_t namb);

#endif
