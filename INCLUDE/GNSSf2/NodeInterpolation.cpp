/*
 * Interpolates linearly between the two nodes around an epoch.
 */
#include "GNSSf2/NodeInterpolation.h"

#include "GNSSf2/GetTropoIndex.h"

NodeWeights NodeWeightsAt(const mjd& t, const matrix<mjd>& nodes) {
  NodeWeights w;
  GetTropoIndex(t, nodes, w.k);
  if (w.k < 0) return w;
  // The weights sum to 1, e.g. nodes 0 and 2 h with t = 0.5 h give w1 = 0.75 and w2 = 0.25.
  const long double dT = nodes(w.k + 1) - nodes(w.k);
  w.w1 = (nodes(w.k + 1) - t) / dT;
  w.w2 = (t - nodes(w.k)) / dT;
  return w;
}

long double InterpolateNodes(const NodeWeights& w, const matrix<long double>& x) {
  return w.w1 * x(w.k) + w.w2 * x(w.k + 1);
}

void NodeColumns(const NodeWeights& w, const matrix<int32_t>& ix, int32_t col[2]) {
  col[0] = ix(w.k);
  col[1] = ix(w.k + 1);
}
