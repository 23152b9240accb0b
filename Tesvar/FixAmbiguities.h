#ifndef TESVAR_FIXAMBIGUITIES_H
#define TESVAR_FIXAMBIGUITIES_H

// Ambiguity fixing by rounding (option -faROUND). L1 and L2 ambiguities are
// rounded one at a time, and every accepted integer conditions the whole
// solution (unknowns, cofactors, rover position, troposphere, the other
// ambiguities) before the next one is judged; then the Melbourne-Wuebbena
// (wide-lane) ambiguities are rounded; then the ionosphere-free ambiguities
// are fixed through their fixed wide lanes. Runs only with fixing requested
// and at least one ambiguity.

#include <cstdint>

#include "TesvarC.h"
#include "matrix/matrix.h"

void FixAmbiguities(TesvarC& gc);

// Conditions the unknowns on unknown ix being observed without error at a
// value g away from its current one [m]: x += g Q(:,ix) / Q(ix,ix) and
// Q -= Q(:,ix) Q(ix,:) / Q(ix,ix), all terms from Q before the update. dX
// (NUnk rows) receives the correction of every unknown and col (NUnk rows)
// serves as work space; both are sized by the caller. Costs O(NUnk^2).
void ConditionOnAmbiguity(matrix<long double>& xAll, matrix<long double>& QxxAll, int32_t ix, long double g,
                          matrix<long double>& dX, matrix<long double>& col);

#endif
