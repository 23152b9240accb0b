#ifndef KOLMIR_KOLMIR_PROCKINEMATIC_H
#define KOLMIR_KOLMIR_PROCKINEMATIC_H

#include "MurdelC.h"
#include "matrix/matrix.h"

// Position epoch by epoch: corrections to the static position and one clock
// per satellite system, from the static solution's last misclosures and
// design rows. Returns the number of epochs solved.
int32_t ProcKinematic(MurdelC& gc);

// Adds one observation to the upper triangle of the 6 x 6 epoch system:
// coordinate coefficients bx, by, bz, misclosure f [m], weight p, clock
// column ixT (3 GPS, 4 GLONASS, 5 Galileo); ff gathers f p f.
void SetNormalSystem(matrix<long double>& N, matrix<long double>& t, long double& bx, long double& by,
                     long double& bz, long double& f, long double& p, long double& ff, int& ixT);

// Solution of one epoch's system N (upper triangle filled), t with nObs
// observations of weighted square sum ff. The epoch is unsolved with fewer
// than 4 observations, more estimable unknowns than observations, or a
// singular system; then only solved is meaningful. N is left symmetric with
// the diagonal of every unknown without observations set to 1.
struct KinematicEpoch {
  bool solved = false;
  matrix<long double> x;    // 6 x 1: dX, dY, dZ [m], clocks of GPS, GLONASS, Galileo [m]
  matrix<long double> Qxx;  // 6 x 6 cofactors
  long double vtPv = 0.0L;  // m^2, weighted
  long double s0apost = 0.0L;  // m^2, 0 at zero redundancy
  int32_t nrReal = 0;       // unknowns with observations
};
KinematicEpoch SolveKinematicEpoch(matrix<long double>& N, const matrix<long double>& t, long double ff,
                                   int32_t nObs);

#endif
