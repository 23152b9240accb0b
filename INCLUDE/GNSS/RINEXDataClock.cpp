// Receiver clock repairs of RINEXData that the point positioning does not
// call: single-frequency clock jumps, epochs off their nominal grid, and
// epochs written twice.

#include <cmath>
#include <cstdint>

#include "GNSS/RINEXData.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/ClockJumps.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SystemCoefficients.h"

void RINEXData::CorrMSJumpsSF(long& nMSJumps) {
  using namespace rectabns;
  nMSJumps = 0;
  const int32_t neph = static_cast<int32_t>(nepochall);
  int32_t io0 = 0;  // first record of epoch i - 1
  for (int32_t i = 1; i < neph; ++i) {
    const int32_t io1 = io0 + nsat(i - 1);
    int32_t nVotes = 0;
    long double jump = 0.0L;  // m
    for (int32_t a = io0; a < io1; ++a) {
      long double lam1 = 0.0L, lam2 = 0.0L;
      if (!clkjumpns::JumpWavelengths(sat(a), lam1, lam2) || lam1 <= syscoefns::kMinLamb) continue;
      const int32_t b = RecordOf(*this, sat(a), i, io1);
      if (b < 0 || !Present(C1, a) || !Present(L1, a) || !Present(C1, b) || !Present(L1, b)) continue;
      const long double dC1 = Obs(C1, b) - Obs(C1, a);
      const long double dL1 = (Obs(L1, b) - Obs(L1, a)) * lam1;
      const long double x = (dC1 - dL1) / clkjumpns::kMsRange;  // ms
      // Whole milliseconds to 10 ns: a clock step, not noise or a slip.
      if (std::fabs(x) > 0.5L && std::fabs(x - std::round(x)) * 100000.0L < 1.0L) {
        ++nVotes;
        jump = std::round(x) * clkjumpns::kMsRange;
      }
    }
    if (nVotes > 1) {
      ++nMSJumps;
      for (int32_t k = io1; k < io1 + nsat(i); ++k) {
        long double lam1 = 0.0L, lam2 = 0.0L;
        if (!clkjumpns::JumpWavelengths(sat(k), lam1, lam2) || lam1 <= syscoefns::kMinLamb) continue;
        if (rhead.iL1 && Present(L1, k)) L1(k) += jump / lam1;
        if (rhead.iL2 && Present(L2, k) && lam2 != 0.0L) L2(k) += jump / lam2;
      }
    }
    io0 = io1;
  }
}

void RINEXData::Corr4ClockError() {
  const long double interval = rhead.GetInterval();  // s
  if (!(interval > 0.0L)) return;
  matrix<gnssobs>* codes[] = {&C1, &P1, &P2, &C5};
  const bool listed[] = {rhead.iC1, rhead.iP1, rhead.iP2, rhead.iC5};
  int32_t io = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(nepochall); ++i) {
    const long double q = epoch(i).GetSecond() / interval;
    const long double dt = (std::round(q) - q) * interval;  // s
    epoch(i) += dt;
    // The codes follow the receiver clock: the same shift in light travel.
    for (int32_t k = io; k < io + nsat(i); ++k)
      for (int32_t c = 0; c < 4; ++c)
        if (listed[c] && rectabns::Present(*codes[c], k)) (*codes[c])(k) += dt * GPSc::c;
    io += nsat(i);
  }
}

void RINEXData::CorrRNX_Leap0Red() {
  const int32_t neph = static_cast<int32_t>(nepochall);
  if (neph < 2) return;
  int32_t w = 0;  // row of the merged epoch being written
  for (int32_t i = 1; i < neph; ++i) {
    if (epoch(i) == epoch(w)) {
      nsat(w) = static_cast<short>(nsat(w) + nsat(i));
      continue;
    }
    ++w;
    epoch(w) = epoch(i);
    flag(w) = flag(i);
    nsat(w) = nsat(i);
    if (IfTimeCorr && TCorr.NRow() > i) TCorr(w) = TCorr(i);
  }
  const int32_t removed = neph - (w + 1);
  nepochall = w + 1;
  iend = iend > removed ? iend - removed : 0;
}
