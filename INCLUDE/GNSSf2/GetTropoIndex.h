#ifndef GNSSF2_GETTROPOINDEX_H
#define GNSSF2_GETTROPOINDEX_H

// Look-up of the troposphere node interval of an epoch, shared by the
// double-difference and the point-positioning solutions.

#include <cstdint>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// itro = the first k below Length(TI) - 1 with TI(k) <= t < TI(k + 1) (the
// mjd comparisons: the lower bound admits an epoch up to 1e-14 s early, the
// upper one is strict); -1 when t lies before the first node, at or after the
// last one, or TI holds fewer than two nodes.
void GetTropoIndex(const mjd& t, const matrix<mjd>& TI, int32_t& itro);

#endif
