#ifndef KOLMIR_KOLMIR_PROCCLOCK_H
#define KOLMIR_KOLMIR_PROCCLOCK_H

#include "MurdelC.h"

// Passes FindOutliers takes at most; the re-weighted mean of real clock
// values settles within a few.
constexpr long kFindOutliersMaxPass = 100;

// A-priori receiver clock of every epoch (dtAll, m) from the codes: code
// minus range plus satellite clock, averaged robustly.
void ProcClock(MurdelC& gc);

// Re-weighted mean (m) of f[0] .. f[n-1], weights 1 / (r^2 + 1) from the
// residuals r (m) to the mean of the pass before, from the plain mean on;
// fo[i] = |f[i] - mean| > ThresBlunder. n >= 1. Stops when the mean moves
// less than 0.1 mm, or after kFindOutliersMaxPass passes: then *atLimit
// (when given) is set true.
long double FindOutliers(long double* f, bool* fo, long& n, long double ThresBlunder, bool* atLimit = nullptr);

#endif
