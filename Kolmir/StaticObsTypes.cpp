/*
 * Builds the per-type tables of the static solution from the state object's flags and matrices. It
 * also gives each type its a-priori weight and ionosphere factor by satellite system.
 */
#include "StaticObsTypes.h"

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/SystemCoefficients.h"

namespace statobs {

std::array<TypeTables, kNTypes> Tables(MurdelC& gc) {
  RINEXHeader& h = gc.rnxh;
  RINEXData& d = gc.rnxd;
  std::array<TypeTables, kNTypes> t;
  // A type is on only when it is selected and also listed in the RINEX header.
  t[C1] = {gc.ifC1 && h.iC1, &d.C1, &gc.fc1, &gc.ifOc1, &gc.ifXc1, gc.isdcbC1, &gc.ixdcbC1, &gc.dcbC1};
  t[P1] = {gc.ifP1 && h.iP1, &d.P1, &gc.fp1, &gc.ifOp1, &gc.ifXp1, gc.isdcbP1, &gc.ixdcbP1, &gc.dcbP1};
  t[P2] = {gc.ifP2 && h.iP2, &d.P2, &gc.fp2, &gc.ifOp2, &gc.ifXp2, gc.isdcbP2, &gc.ixdcbP2, &gc.dcbP2};
  t[PC3] = {gc.ifPc3 && h.iPC3, &d.PC3, &gc.fc3, &gc.ifOc3, &gc.ifXc3, gc.isdcbPc3, &gc.ixdcbPc3, &gc.dcbPc3};
  t[PP3] = {gc.ifPp3 && h.iPP3, &d.PP3, &gc.fp3, &gc.ifOp3, &gc.ifXp3, gc.isdcbPp3, &gc.ixdcbPp3, &gc.dcbPp3};
  // L3 estimates no code bias: dcbOn is false and its bias pointers are null.
  t[L3] = {gc.ifL3 && h.iL3, &d.L3, &gc.fl3, &gc.ifOl3, &gc.ifXl3, false, nullptr, nullptr};
  return t;
}

long double Weight(const MurdelC& gc, int t, int32_t sys) {
  switch (t) {
    case C1: return gc.p0C;
    case P1:
    case P2: return gc.p0P;
    // Any system other than GLONASS or Galileo takes the GPS weight.
    case PC3: return sys == satsys::kGLN ? gc.p0Pc3R : (sys == satsys::kGAL ? gc.p0Pc3E : gc.p0Pc3G);
    case PP3: return sys == satsys::kGLN ? gc.p0Pp3R : (sys == satsys::kGAL ? gc.p0Pp3E : gc.p0Pp3G);
    default: return sys == satsys::kGLN ? gc.p0L3R : (sys == satsys::kGAL ? gc.p0L3E : gc.p0L3G);
  }
}

long double IonFactor(int t, int32_t sat) {
  if (t != C1 && t != P1 && t != P2) return 0.0L;
  const int col = t == P2 ? 1 : 0;
  // GLONASS factors depend on the satellite, so they come from the per-satellite table: column 0
  // for C1 and P1, column 1 for P2.
  if (satsys::IsGLN(sat)) return syscoefns::GlnAlpha(sat, col);
  if (col == 0) return 1.0L;
  // Squares of the frequency ratios L1/L2 and E1/E5b, as doubles.
  return static_cast<long double>(satsys::IsGAL(sat) ? 1.7032461936225225 : 1.6469444444444448);
}

}  // namespace statobs
