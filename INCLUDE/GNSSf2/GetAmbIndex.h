#ifndef GNSSF2_GETAMBINDEX_H
#define GNSSF2_GETAMBINDEX_H

// Arc look-up of the ambiguity tables, shared by the baseline and the
// point-positioning programs.

#include <cstdint>

#include "matrix/matrix.h"

// The arc of satellite prn at epoch index ieph: iamb = the first row a below
// namb (in row order) with AP(a) = prn and AI(a, 0) <= ieph <= AI(a, 2), or -1
// when there is none. Rows beyond the tables are never read, so a namb larger
// than the tables only means "all rows". Changes nothing else, never fails.
void GetAmbIndex(int16_t prn, int32_t ieph, const matrix<int32_t>& AI, const matrix<int16_t>& AP, int32_t namb,
                 int32_t& iamb);

#endif
