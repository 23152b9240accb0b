#ifndef GNSSF2_NODEINTERPOLATION_H
#define GNSSF2_NODEINTERPOLATION_H

// A piece-wise linear function of time given at nodes (troposphere zenith
// delays and gradients): the weights of the two nodes around an epoch, and
// the value and the unknown columns of those nodes. Serves the
// double-difference solutions (both stations) and the point positioning.

#include <cstdint>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// Node interval k of an epoch (as GetTropoIndex, -1 for none) and the weights
// of its nodes k (w1) and k + 1 (w2).
struct NodeWeights {
  int32_t k = -1;
  long double w1 = 0.0L, w2 = 0.0L;
};
NodeWeights NodeWeightsAt(const mjd& t, const matrix<mjd>& nodes);

// The value interpolated from the node values x; w.k must be a node interval.
long double InterpolateNodes(const NodeWeights& w, const matrix<long double>& x);

// The unknown columns ix of the two nodes into col.
void NodeColumns(const NodeWeights& w, const matrix<int32_t>& ix, int32_t col[2]);

#endif
