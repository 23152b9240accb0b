#ifndef TESVAR_RESCHECK_H
#define TESVAR_RESCHECK_H

// Residual outlier check of the float solution: an epoch screening of the
// phase misclosures and a test of every double-difference misclosure against
// the type's a-posteriori standard deviation. Rejected observations get
// their outlier flag and stay out of every later solution.

#include <cstdint>

#include "TesvarC.h"
#include "matrix/matrix.h"

void ResCheck(TesvarC& gc);

// Weighted robust test of the present entries (isP) of f(0 .. n-1) with the
// weights p: a robust mean (weights p / (1 + r^2), r the deviation in m, at
// most 51 passes), the weighted spread about it, and for every present entry
// the standardized deviation; isO(i) is true where its magnitude exceeds
// fthres, false elsewhere and for absent entries. True when an entry was
// flagged. One present entry has no spread and is never flagged.
bool CheckOutliersf(const matrix<long double>& f, const matrix<long double>& p, const matrix<bool>& isP,
                    int32_t n, long double fthres, matrix<bool>& isO);

#endif
