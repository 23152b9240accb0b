#ifndef GNSSF2_GNSS_ARCCONNECTION_H
#define GNSSF2_GNSS_ARCCONNECTION_H

// Connection of two consecutive ambiguity arcs of one satellite across a
// cycle slip: the jump of the Melbourne-Wuebbena combination (weighted means
// of the two arcs' values), the jump of L4 (a quadratic in time over a window
// at the end of the earlier arc and one at the start of the later arc, with
// the jump as the fourth unknown), the integer L1 and L2 slips that both
// give, the removal of those slips from the later arc's phases, and the merge
// of the arc table. The callers choose the windows, the weights and the
// thresholds; all jumps are later arc minus earlier arc.

#include <cmath>
#include <cstdint>
#include <vector>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/SatSystem.h"
#include "GNSS/SatWavelengths.h"
#include "GNSS/ObsPresent.h"
#include "GNSSf2/GNSS_WeightedValue.h"
#include "matrix/matrix.h"

struct ArcJump {
  long double jump = 0;  // the caller's unit
  long double sd = 0;    // same unit
};

// Jump of the weighted means of the Melbourne-Wuebbena values (m) of the
// later arc against the earlier one, in cycles of the wide lane lWL (m), and
// its deviation. Not a number when either side has fewer than two values.
ArcJump MWJump(const std::vector<WeightedValue>& earlier, const std::vector<WeightedValue>& later, long double lWL);

// Normal equations of the L4 fit: unknowns (a, b, c, d) of
// l = a tau^2 + b tau + c (+ d in the later window), tau in minutes.
class L4Normals {
 public:
  void Add(long double tau, long double L4, long double p, bool later);
  struct Result {
    long double jump = 0;  // m, d
    long double sd = 0;    // m
    bool singular = false;  // the inversion found N singular; the values come from its unfinished inverse
  };
  Result Solve() const;

 private:
  matrix<long double> N_{4, 4, 0.0L};
  matrix<long double> t_{4, 1, 0.0L};
  long double ff_ = 0;  // m^2
  int32_t m_ = 0;
  // m: first L4 value of the earlier and of the later window. Each window is
  // taken relative to its own: a jump of a million metres would otherwise
  // leave the residual sum of squares, a small difference of sums near
  // 1e13 m^2, with no digits (and a negative variance).
  bool haveX0_[2] = {false, false};
  long double x0_[2] = {0, 0};
};

// The jump of a finished L4 fit for a connection step. A singular normal
// matrix draws the program's warning and gives a jump and deviation that are
// not numbers: the unfinished inverse is no solution, so such a pair is
// never joined.
ArcJump L4Jump(const L4Normals& ne);

// The L4 jump across the break between an earlier arc of epochs a0..a1 and
// a later one of b0..b1: a fit over the last n epochs of the earlier arc,
// with data or not, and the later arc's epochs up to the one that brings its
// n-th value. add(ne, e, origin, later) adds the values of epoch e, with
// times counted from epoch origin, and returns how many it added.
template <class AddEpoch>
ArcJump L4JumpAcross(int32_t a0, int32_t a1, int32_t b0, int32_t b1, int32_t n, AddEpoch add) {
  L4Normals ne;
  const int32_t origin = a1 - (n - 1) > a0 ? a1 - (n - 1) : a0;
  for (int32_t e = origin; e <= a1; ++e) add(ne, e, origin, false);
  for (int32_t e = b0, got = 0; e <= b1 && got < n; ++e) got += add(ne, e, origin, true);
  return L4Jump(ne);
}

// cycles; a pair connects when both jumps lie strictly closer to their
// integers and have strictly smaller deviations than these.
struct SlipThresholds {
  long double MWth;   // wide-lane distance from its integer
  long double sMWth;  // wide-lane deviation
  long double L2th;   // L2 distance from its integer
  long double sL2th;  // L2 deviation
};

// The integer slips of a pair from the wide-lane jump dMW, sdMW (cycles) and
// the L4 jump dL4, sdL4 (m), with L4 = lamb1 L1 - lamb2 L2 and wide lane =
// L1 - L2. Every comparison fails for a value that is not a number.
struct SlipFix {
  long double dMWF = 0;            // cycles, rounded wide-lane jump
  long double dL2 = 0, sdL2 = 0;   // cycles, float L2 jump and its deviation
  long double dL2F = 0, dL1F = 0;  // cycles, integer L2 and L1 slips
  bool isMWFixed = false, isL2Fixed = false;
  bool Connect() const { return isMWFixed && isL2Fixed; }
  // A connected pair changes the data only with a slip of a cycle or more.
  bool NeedsRepair() const { return Connect() && (std::fabs(dL1F) > 0.5L || std::fabs(dL2F) > 0.5L); }
};
SlipFix FixSlip(long double dMW, long double sdMW, long double dL4, long double sdL4, const Wavelengths& w,
                const SlipThresholds& th);

// Removes an L1 slip of dL1 and an L2 (Galileo E5b) slip of dL2 cycles from
// every record of satellite sat in epochs e0 to e1, with the matching changes
// of L3 (when withL3), L4 and MW (m) under the current GLC (see SetGLC). Data
// is any record table with the gnssobs tables L1, L2, L7, L3, L4, MW and the
// per-record sat, first(e) the first record of epoch e; hasL7: the file holds
// E5b phases.
template <class Data>
void RepairArcSlip(Data& d, const matrix<int32_t>& first, int32_t e0, int32_t e1, int32_t sat, long double dL1,
                   long double dL2, bool hasL7, bool withL3) {
  using obsrec::Present;
  const long double dObsL3 = GNSS_L3(dL1, dL2);              // m
  const long double dObsL4 = GNSS_L4(dL1, dL2);              // m
  const long double dObsMW = GNSS_MW(dL1, dL2, 0.0L, 0.0L);  // m
  const bool gal = satsys::IsGAL(sat);
  for (int32_t e = e0; e <= e1; ++e)
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (d.sat(k) != sat) continue;
      if (Present(d.L1, k)) d.L1(k) += -dL1;
      if (!gal && Present(d.L2, k)) d.L2(k) += -dL2;
      if (gal && hasL7 && Present(d.L7, k)) d.L7(k) += -dL2;
      if (withL3 && Present(d.L3, k)) d.L3(k) += -dObsL3;
      if (Present(d.L4, k)) d.L4(k) += -dObsL4;
      if (Present(d.MW, k)) d.MW(k) += -dObsMW;
    }
}

// Merges the arc table: a row whose flag in isFixAmb is set (never row 0)
// joins the row before it, which keeps its columns 0 and 1, its satellite and
// its values, takes column 2 of the joined row and adds its column 3. values
// are per-arc columns carried along; returns the new number of rows.
int32_t MergeConnectedArcs(const matrix<bool>& isFixAmb, matrix<int32_t>& AmbIndex, matrix<int16_t>& AmbSat,
                           const std::vector<matrix<long double>*>& values);

#endif
