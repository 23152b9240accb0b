// Linear combinations, system presence and clock jumps of RINEXData, through
// the record-table kernels shared with the other observation tables.

#include "GNSS/RINEXData.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/ClockJumps.h"
#include "GNSSf2/LinearCombinations.h"
#include "GNSSf2/SystemPresence.h"

namespace {

// A code difference b - a: first part from a with b (every record), then
// Galileo records from a with the E5b code bG when the file has it.
void CodeDifference(RINEXData& d, const matrix<gnssobs>& a, bool hasA, const matrix<gnssobs>& b, bool hasB,
                    const matrix<gnssobs>* bG, bool hasBG, matrix<gnssobs>& out, bool& flag) {
  using namespace rectabns;
  const int32_t n = static_cast<int32_t>(d.GetNObs());
  if (hasA && hasB) {
    flag = true;
    lincombns::FormRecords(d, a, b, out, [](int32_t, long double x, long double y) { return GNSS_P4(x, y); });
  }
  if (hasA && hasBG && bG != nullptr) {
    flag = true;
    if (out.NRow() != n) Clear(out, n);
    for (int32_t k = 0; k < n; ++k)
      if (satsys::IsGAL(d.sat(k)))
        out(k) = Present(a, k) && Present(*bG, k) ? GNSS_P4(Obs(a, k), Obs(*bG, k)) : 0.0L;
  }
}

}  // namespace

// GLONASS PC3 keeps the fixed 9:7 factors; PP3 takes the GLONASS row.
void RINEXData::SetLC_PC3() { lincombns::SetLC_PC3(*this, lincombns::GlnP3::Fixed); }
void RINEXData::SetLC_PP3() { lincombns::SetLC_PP3(*this, lincombns::GlnP3::GlcRow); }
void RINEXData::SetLC_L3() { lincombns::SetLC_L3(*this); }
// Small L4 values are stored as computed.
void RINEXData::SetLC_L4() { lincombns::SetLC_L4(*this, false); }
void RINEXData::SetLC_MW(bool UseC1) { lincombns::SetLC_MW(*this, UseC1); }
void RINEXData::SetLC_CL1() { lincombns::SetLC_CL1(*this, true); }

void RINEXData::SetLC_PC1() {
  CodeDifference(*this, C1, rhead.iC1, P1, rhead.iP1, nullptr, false, PC1, rhead.iPC1);
}
void RINEXData::SetLC_PC4() { CodeDifference(*this, C1, rhead.iC1, P2, rhead.iP2, &C7, rhead.iC7, PC4, rhead.iPC4); }
void RINEXData::SetLC_PP4() { CodeDifference(*this, P1, rhead.iP1, P2, rhead.iP2, &C7, rhead.iC7, PP4, rhead.iPP4); }

void RINEXData::SetLC_CLI() {
  if (!rhead.iL1 || !rhead.iC1) return;
  rhead.iCLI = true;
  lincombns::FormRecords(*this, C1, L1, CLI, [](int32_t s, long double c1, long double l1) {
    if (s >= 300) return 0.0L;
    GLC::lamb1 = satsys::IsGLN(s) ? syscoefns::GlnLamb(s, 0) : GPSc::lamb1;
    return GNSS_CLI(c1, l1);
  });
}

bool RINEXData::HasSystem(int32_t first, int32_t last) const {
  return sysobsns::HasSystemObs(*this, static_cast<int32_t>(nsatall), first, last);
}
bool RINEXData::HasGPSObs() const { return HasSystem(1, 99); }
bool RINEXData::HasGLONASSObs() const { return HasSystem(101, 199); }
bool RINEXData::HasGALILEOObs() const { return HasSystem(201, 299); }

// GLONASS phases follow the jump from its own epoch on, as GPS phases do.
void RINEXData::CorrMSJumps(long& nMSJumps) {
  int32_t n = 0;
  clkjumpns::CorrMSJumps(*this, n, true);
  nMSJumps = n;
}
