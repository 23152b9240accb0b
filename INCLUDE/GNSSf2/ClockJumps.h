#ifndef GNSSF2_CLOCKJUMPS_H
#define GNSSF2_CLOCKJUMPS_H

// Receiver clock jumps: a receiver that steps its clock by whole
// milliseconds moves every code by that much light travel while the phases
// keep running. The jump is found from epoch-to-epoch steps of code minus
// phase and the phases are shifted on by it, so that code and phase agree
// again before any combination is formed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SystemCoefficients.h"

namespace clkjumpns {

// m, one millisecond of light travel: the step of a receiver clock jump.
constexpr long double kMsRange = 299792.458L;
// Most satellite numbers a record may carry (0 to 699).
constexpr int32_t kNSatNumbers = 700;

// m, L1 and L2 wavelengths of a GPS satellite or of a GLONASS slot (0 while
// its channel is unknown); false for the other systems.
bool JumpWavelengths(int32_t s, long double& lam1, long double& lam2);

// Receiver clock step, in whole milliseconds, common to nearly all of the
// code-minus-phase steps (m) of one epoch pair; 0 when there is none.
// Reorders steps.
long double CommonMsJump(std::vector<double>& steps);

// The correction on any record table with the members nsat, sat, the gnssobs
// tables C1, P2, L1, L2, the header flags rhead.iL1, rhead.iL2 and the
// accessors GetNEpoch(), GetNObs(). GPS and GLONASS records take part and are
// corrected; nMSJumps = epochs with a jump. glnFromJump: GLONASS phases are
// corrected from the jump epoch on, as GPS phases; without it they stay as
// read at the jump epoch itself (so MW and L3 of GLONASS spike there).
template <class Data>
void CorrMSJumps(Data& d, int32_t& nMSJumps, bool glnFromJump = false) {
  using namespace rectabns;
  using namespace syscoefns;
  nMSJumps = 0;
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  const int32_t nobs = static_cast<int32_t>(d.GetNObs());
  if (neph <= 0 || nobs <= 0) return;
  // m, correction of each epoch: the jump found between it and the epoch before
  std::vector<long double> Lcorr(static_cast<std::size_t>(neph), 0.0L);
  // First record of each satellite number in the current epoch (-1: none),
  // so that a pair is found without searching the epoch.
  std::vector<int32_t> recOf(kNSatNumbers, -1);
  std::vector<double> steps;

  int32_t io0 = 0;  // first record of epoch i - 1
  for (int32_t i = 1; i < neph; ++i) {
    const int32_t io1 = io0 + d.nsat(i - 1);
    const int32_t end1 = std::min(io1 + static_cast<int32_t>(d.nsat(i)), nobs);
    for (int32_t k = end1 - 1; k >= io1; --k)
      if (d.sat(k) >= 0 && d.sat(k) < kNSatNumbers) recOf[d.sat(k)] = k;

    // m, code-minus-phase step of each counting pair, mean of the L1/C1 and
    // L2/P2 steps
    steps.clear();
    for (int32_t a = io0; a < io1 && a < nobs; ++a) {
      const int32_t s = d.sat(a);
      if (s < 0 || s >= kNSatNumbers || recOf[s] < 0) continue;
      const int32_t b = recOf[s];
      long double lam1 = 0.0L, lam2 = 0.0L;
      if (!JumpWavelengths(s, lam1, lam2) || std::fabs(lam1) <= kMinLamb) continue;
      if (!Present(d.C1, a) || !Present(d.L1, a) || !Present(d.L2, a) || !Present(d.P2, a) || !Present(d.C1, b) ||
          !Present(d.L1, b) || !Present(d.L2, b) || !Present(d.P2, b))
        continue;
      const double dC1 = static_cast<double>(Obs(d.C1, b) - Obs(d.C1, a));
      const double dP2 = static_cast<double>(Obs(d.P2, b) - Obs(d.P2, a));
      const double dL1 = static_cast<double>((Obs(d.L1, b) - Obs(d.L1, a)) * lam1);
      const double dL2 = static_cast<double>((Obs(d.L2, b) - Obs(d.L2, a)) * lam2);
      // Phases that agree with each other and codes that agree with each
      // other: what remains of code minus phase is the clock step.
      if (std::fabs(dL2 - dL1) < 1.0 && std::fabs(dP2 - dC1) < 10.0) {
        steps.push_back(((dC1 - dL1) + (dP2 - dL2)) / 2.0);
      }
    }
    for (int32_t k = io1; k < end1; ++k)
      if (d.sat(k) >= 0 && d.sat(k) < kNSatNumbers) recOf[d.sat(k)] = -1;

    const long double J = CommonMsJump(steps);
    if (std::fabs(J) > 0.1L) {
      ++nMSJumps;
      Lcorr[static_cast<std::size_t>(i)] = J * kMsRange;
    }
    io0 = io1;
  }

  // Every later epoch keeps the shift: phases get the running total.
  long double C = 0.0L;  // m
  int32_t k = 0;
  for (int32_t e = 0; e < neph; ++e) {
    C += Lcorr[static_cast<std::size_t>(e)];
    const bool jumpEpoch = !glnFromJump && std::fabs(Lcorr[static_cast<std::size_t>(e)]) > 0.1L;
    const int32_t end = std::min(k + static_cast<int32_t>(d.nsat(e)), nobs);
    for (; k < end; ++k) {
      if (C == 0.0L) continue;
      const int32_t s = d.sat(k);
      long double lam1 = 0.0L, lam2 = 0.0L;
      if (!JumpWavelengths(s, lam1, lam2)) continue;
      if (satsys::IsGLN(s) && (jumpEpoch || std::fabs(lam1) <= kMinLamb)) continue;
      if (d.rhead.iL1 && Present(d.L1, k)) d.L1(k) += C / lam1;
      if (d.rhead.iL2 && Present(d.L2, k) && lam2 != 0.0L) d.L2(k) += C / lam2;
    }
  }
}

}  // namespace clkjumpns

#endif
