#ifndef GNSSF2_SETTROPOINTERVALS_H
#define GNSSF2_SETTROPOINTERVALS_H

// Node epochs of the piecewise-linear zenith-delay model of both programs.

#include <cstdint>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// Nodes every tI seconds on a grid shifted by tS seconds against the start of
// the day of eS: the first node is the last grid node at or before eS, the
// last one the first node strictly later than eE (so there are at least two).
// tropoEpochs is resized to nTEpochs x 1. The shift is taken modulo the
// interval, so that the first node never lies after eS or more than one
// interval before it. An interval that is not a positive number, or a shift
// that is not a number, ends the run with the program's error frame.
void SetTropoIntervals(const mjd& eS, const mjd& eE, long double tI, long double tS, matrix<mjd>& tropoEpochs,
                       int32_t& nTEpochs);

// Gradient nodes over the span of the zenith-delay nodes: nGradInt equal
// intervals (0 = one per zenith-delay interval, then set to that count),
// gradInterval in s, gradEpochs resized to nGradInt + 1 nodes from the first
// zenith-delay node on.
void SetTropoGradEpochs(const matrix<mjd>& tropoEpochs, int32_t& nGradInt, long double& gradInterval,
                        matrix<mjd>& gradEpochs);

#endif
