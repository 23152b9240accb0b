#ifndef KOLMIR_KOLMIR_RESCHECK_H
#define KOLMIR_KOLMIR_RESCHECK_H

#include <cstdint>

#include "MurdelC.h"
#include "matrix/matrix.h"

// Residual outlier check of the static solution: every observation that
// entered it is tested against ThresBlunder times its residual's standard
// deviation; the flagged ones get their excluded flag.
void ResCheck(MurdelC& gc);

// Residual cofactor of record k with weight p: 1/p minus the cofactor of the
// adjusted observation from the stored design row B, iB (-1 = absent slot)
// and Qxx. The eliminated epoch clock takes no part.
long double GetQVV(const matrix<long double>& B, const matrix<int32_t>& iB, const matrix<long double>& Qxx, int32_t k,
                   long double p);

#endif
