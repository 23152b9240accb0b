#ifndef TESVAR_DDOBSTYPES_H
#define TESVAR_DDOBSTYPES_H

// The eight observation types and three satellite systems of the
// double-difference solutions, and the members of TesvarC, PhsDiffHeader and
// PhsDiffData that belong to each: one place that ties a type to its
// selection flag, header flag, observation table, misclosure vector, flags
// and variance, so that the solutions and the outlier check agree.

#include <cstdint>

#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/SystemCoefficients.h"
#include "TesvarC.h"
#include "matrix/matrix.h"

namespace ddobs {

// Types in the order in which the groups form their double differences and
// the reports list them.
enum Type : int { C1 = 0, P1 = 1, P2 = 2, PC3 = 3, PP3 = 4, L1 = 5, L2 = 6, L3 = 7 };
constexpr int kNTypes = 8;
// Order in which one record enters the groups (phases last, L3 first).
constexpr int kEntryOrder[kNTypes] = {C1, P1, P2, PC3, PP3, L3, L1, L2};

enum System : int { GPS = satsys::kGPS, GLN = satsys::kGLN, GAL = satsys::kGAL };
constexpr int kNSys = satsys::kNSys;

inline bool IsPhase(int t) { return t == L1 || t == L2 || t == L3; }

inline bool SystemOn(const TesvarC& gc, int s) {
  return s == GPS ? gc.isGPS : (s == GLN ? gc.isGLN : (s == GAL ? gc.isGAL : false));
}

inline bool Selected(const TesvarC& gc, int t) {
  switch (t) {
    case C1: return gc.ifC1;
    case P1: return gc.ifP1;
    case P2: return gc.ifP2;
    case PC3: return gc.ifPc3;
    case PP3: return gc.ifPp3;
    case L1: return gc.ifL1;
    case L2: return gc.ifL2;
    default: return gc.ifL3;
  }
}

// The header provides the type for the system; Galileo's second frequency
// is E5b, so its P2 and L2 are the file's C7 and L7.
inline bool HeaderHas(const PhsDiffHeader& h, int t, int s) {
  switch (t) {
    case C1: return h.iC1;
    case P1: return h.iP1;
    case P2: return s == GAL ? h.iC7 : h.iP2;
    case PC3: return h.iPC3;
    case PP3: return h.iPP3;
    case L1: return h.iL1;
    case L2: return s == GAL ? h.iL7 : h.iL2;
    default: return h.iL3;
  }
}

// Observation table of the type (codes and combinations in m, L1/L2/L7 in
// cycles).
inline const matrix<gnssobs>& Obs(const PhsDiffData& d, int t, int s) {
  switch (t) {
    case C1: return d.C1;
    case P1: return d.P1;
    case P2: return s == GAL ? d.C7 : d.P2;
    case PC3: return d.PC3;
    case PP3: return d.PP3;
    case L1: return d.L1;
    case L2: return s == GAL ? d.L7 : d.L2;
    default: return d.L3;
  }
}

// Observation k of the table is there and not missing.
inline bool HasObs(const matrix<gnssobs>& o, int32_t k) { return k < o.NRow() && !o(k).IsNull(); }

// m, single-difference misclosures of the type, one row per record.
inline matrix<long double>& Misclosure(TesvarC& gc, int t) {
  switch (t) {
    case C1: return gc.fc1;
    case P1: return gc.fp1;
    case P2: return gc.fp2;
    case PC3: return gc.fc3;
    case PP3: return gc.fp3;
    case L1: return gc.fl1;
    case L2: return gc.fl2;
    default: return gc.fl3;
  }
}

// The observation took part in a solution.
inline matrix<bool>& Used(TesvarC& gc, int t) {
  switch (t) {
    case C1: return gc.ifOc1;
    case P1: return gc.ifOp1;
    case P2: return gc.ifOp2;
    case PC3: return gc.ifOc3;
    case PP3: return gc.ifOp3;
    case L1: return gc.ifOl1;
    case L2: return gc.ifOl2;
    default: return gc.ifOl3;
  }
}

// The observation is an outlier and stays out of every later solution.
inline matrix<bool>& Outlier(TesvarC& gc, int t) {
  switch (t) {
    case C1: return gc.ifXc1;
    case P1: return gc.ifXp1;
    case P2: return gc.ifXp2;
    case PC3: return gc.ifXc3;
    case PP3: return gc.ifXp3;
    case L1: return gc.ifXl1;
    case L2: return gc.ifXl2;
    default: return gc.ifXl3;
  }
}

// m^2, variance of the single difference of the type in the system.
inline long double Variance(const TesvarC& gc, int t, int s) {
  static constexpr long double TesvarC::*kVar[kNTypes][kNSys] = {
      {&TesvarC::sigC1G, &TesvarC::sigC1R, &TesvarC::sigC1E},
      {&TesvarC::sigP1G, &TesvarC::sigP1R, &TesvarC::sigP1E},
      {&TesvarC::sigP2G, &TesvarC::sigP2R, &TesvarC::sigP2E},
      {&TesvarC::sigPc3G, &TesvarC::sigPc3R, &TesvarC::sigPc3E},
      {&TesvarC::sigPp3G, &TesvarC::sigPp3R, &TesvarC::sigPp3E},
      {&TesvarC::sigL1G, &TesvarC::sigL1R, &TesvarC::sigL1E},
      {&TesvarC::sigL2G, &TesvarC::sigL2R, &TesvarC::sigL2E},
      {&TesvarC::sigL3G, &TesvarC::sigL3R, &TesvarC::sigL3E}};
  return gc.*kVar[t][s];
}

// The a-posteriori variance factor of the type.
inline long double& VarianceFactor(TesvarC& gc, int t) {
  switch (t) {
    case C1: return gc.s0apost_C1;
    case P1: return gc.s0apost_P1;
    case P2: return gc.s0apost_P2;
    case PC3: return gc.s0apost_Pc3;
    case PP3: return gc.s0apost_Pp3;
    case L1: return gc.s0apost_L1;
    case L2: return gc.s0apost_L2;
    default: return gc.s0apost_L3;
  }
}

// Ambiguity members of a phase type: values (m), columns and row count.
inline matrix<long double>& AmbValues(TesvarC& gc, int t) {
  return t == L1 ? gc.xAmbL1 : (t == L2 ? gc.xAmbL2 : gc.xAmbL3);
}
inline matrix<int32_t>& AmbColumns(TesvarC& gc, int t) {
  return t == L1 ? gc.ixAmbL1 : (t == L2 ? gc.ixAmbL2 : gc.ixAmbL3);
}
inline int32_t AmbCount(const TesvarC& gc, int t) {
  return t == L1 ? gc.nAmbL1 : (t == L2 ? gc.nAmbL2 : gc.nAmbL3);
}

// Frequency factors of a first-order ionospheric delay given at 1575.42 MHz
// (alpha1, alpha2) and carrier wavelengths (m) of a record's satellite.
struct SysConst {
  long double alpha1 = 1, alpha2 = 1;
  long double lamb1 = 0, lamb2 = 0;  // m
};

inline SysConst Constants(int32_t sat, int s) {
  SysConst c;
  if (s == GPS) {
    c.alpha2 = GPSc::alpha;
    c.lamb1 = GPSc::lamb1;
    c.lamb2 = GPSc::lamb2;
  } else if (s == GLN) {
    const int32_t row = sat - 101;
    c.alpha1 = syscoefns::GlnAlpha(sat, 0);
    c.alpha2 = syscoefns::GlnAlpha(sat, 1);
    c.lamb1 = GLONASSc::lamb(row, 0);
    c.lamb2 = GLONASSc::lamb(row, 1);
  } else {
    c.alpha2 = GALILEOc::alpha;
    c.lamb1 = GALILEOc::lamb1;
    c.lamb2 = GALILEOc::lamb2;
  }
  return c;
}

// The factor of the L1 ionospheric delay in the misclosure of type t: codes
// are delayed, phases advanced, the ionosphere-free types hold none (0).
inline long double IonFactor(int t, const SysConst& sc) {
  switch (t) {
    case C1:
    case P1: return sc.alpha1;
    case P2: return sc.alpha2;
    case L1: return -sc.alpha1;
    case L2: return -sc.alpha2;
    default: return 0.0L;
  }
}

// m: modelled minus observed single difference of one record, from the
// geometric range plus troposphere (rangeTrop), the L1 ionospheric delay dI,
// the observation o (m for codes and L3, cycles for L1 and L2) and, for
// phases, the a-priori ambiguity of arc a. Shared by the float and the fixed
// solution so both form the same misclosure.
inline long double SdMisclosure(const TesvarC& gc, int t, const SysConst& sc, long double rangeTrop, long double dI,
                                long double o, int32_t a) {
  long double f = rangeTrop;
  switch (t) {
    case C1:
    case P1:
    case P2: f += IonFactor(t, sc) * dI - o; break;
    case PC3:
    case PP3: f -= o; break;
    case L1: f += IonFactor(t, sc) * dI - sc.lamb1 * o + gc.xAmbL1(a); break;
    case L2: f += IonFactor(t, sc) * dI - sc.lamb2 * o + gc.xAmbL2(a); break;
    default: f += -o + gc.xAmbL3(a); break;
  }
  return f;
}

}  // namespace ddobs

#endif
