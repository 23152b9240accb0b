#ifndef TESTS_PREPROCESSING_ARCS_FIXTURE_H
#define TESTS_PREPROCESSING_ARCS_FIXTURE_H

// Single-difference data built in memory for the tests of the code filter,
// the linear combinations and the arc screening: a state object whose data
// hold exactly the epochs and records a test describes, and a generator of
// consistent two-frequency observations from a range, an ionospheric delay
// and integer ambiguities.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"
#include "TesvarC.h"

namespace arctest {

using H = PhsDiffHeader;

// One satellite line: the number and one value per type of the data's type
// list (0 = missing).
struct Rec {
  int16_t sat;
  std::vector<long double> v;
};
// One epoch: seconds from the start of the first day, and its records.
struct Ep {
  long double sec;
  std::vector<Rec> recs;
};

inline matrix<gnssobs>* Table(PhsDiffData& d, int16_t code) {
  switch (code) {
    case H::C1: return &d.C1;
    case H::P1: return &d.P1;
    case H::P2: return &d.P2;
    case H::L1: return &d.L1;
    case H::L2: return &d.L2;
    case H::C7: return &d.C7;
    case H::L7: return &d.L7;
    default: return nullptr;
  }
}

// The objects of main with data filled from the description; every record
// starts at 0.8 rad elevation at both stations.
struct Data {
  PhsDiffHeader h;
  PhsDiffData d{h};
  PhsDiff f{h, d};
  IONEXHeader ih;
  IONEXData id{ih};
  IONEX ix{ih, id};
  TesvarC gc{h, d, f, ih, id, ix};

  Data(const std::vector<int16_t>& types, const std::vector<Ep>& eps, uint32_t day = 55000) {
    prgutil::PrgName = "Tesvar";
    const int32_t ntype = static_cast<int32_t>(types.size());
    h.nobs = static_cast<int16_t>(ntype);
    h.obs.Resize(ntype, 1);
    for (int32_t j = 0; j < ntype; ++j) {
      h.obs(j) = types[static_cast<std::size_t>(j)];
      *h.TypeFlag(types[static_cast<std::size_t>(j)]) = true;
    }
    h.HasObservations = true;
    int32_t nobs = 0;
    for (const Ep& e : eps) nobs += static_cast<int32_t>(e.recs.size());
    const int32_t neph = static_cast<int32_t>(eps.size());
    d.SetNRecords(neph, nobs);
    d.epoch.Resize(neph, 1);
    d.nsat.Resize(neph, 1);
    d.dtR_B.Resize(neph, 1, 0.0L);
    d.clkErB.Resize(neph, 1, 0.0L);
    d.clkErR.Resize(neph, 1, 0.0L);
    d.sat.Resize(nobs, 1);
    for (int16_t t : types) Table(d, t)->Resize(nobs, 1);
    std::set<int16_t> sats;
    int32_t k = 0;
    for (int32_t i = 0; i < neph; ++i) {
      const Ep& e = eps[static_cast<std::size_t>(i)];
      // Seconds beyond the first day run on into the next days.
      const long double days = std::floor(e.sec / 86400.0L);
      d.epoch(i) = mjd(day + static_cast<uint32_t>(days), e.sec - 86400.0L * days);
      d.nsat(i) = static_cast<int16_t>(e.recs.size());
      for (const Rec& r : e.recs) {
        d.sat(k) = r.sat;
        sats.insert(r.sat);
        for (int32_t j = 0; j < ntype && j < static_cast<int32_t>(r.v.size()); ++j)
          (*Table(d, types[static_cast<std::size_t>(j)]))(k) = r.v[static_cast<std::size_t>(j)];
        ++k;
      }
    }
    d.satList.Resize(static_cast<int32_t>(sats.size()), 1);
    int32_t n = 0;
    for (int16_t s : sats) d.satList(n++) = s;
    h.interval = 0.0f;
    for (int32_t i = 1; i < neph; ++i) {
      const float dt = static_cast<float>(d.epoch(i) - d.epoch(i - 1));
      if (i == 1 || dt < h.interval) h.interval = dt;
    }
    gc.ELV.Resize(nobs, 2, 0.8L);
    gc.isGPS = gc.isGLN = gc.isGAL = true;
  }

  // Row of satellite s at epoch i, -1 when absent.
  int32_t Row(int32_t i, int16_t s) const {
    int32_t k = 0;
    for (int32_t e = 0; e < i; ++e) k += d.nsat(e);
    for (int32_t j = 0; j < d.nsat(i); ++j)
      if (d.sat(k + j) == s) return k + j;
    return -1;
  }
};

// Carrier frequencies (Hz) of a satellite system.
struct Band {
  long double f1, f2;
  long double lam1() const { return GPSc::c / f1; }
  long double lam2() const { return GPSc::c / f2; }
  long double gamma() const { return (f1 / f2) * (f1 / f2); }
};
inline Band GpsBand() { return {1575.42e6L, 1227.60e6L}; }
inline Band GalBand() { return {1575.42e6L, 1207.14e6L}; }
// GLONASS channel k (ICD: 1602 + 0.5625 k MHz, 1246 + 0.4375 k MHz).
inline Band GlnBand(int k) { return {1602.0e6L + 0.5625e6L * k, 1246.0e6L + 0.4375e6L * k}; }

// Code and phase of one satellite from the range rho (m), the L1
// ionospheric delay I (m) and the ambiguities N1, N2 (cycles): C1 = P1 =
// rho + I, P2 = rho + gamma I, L1 = (rho - I)/lam1 + N1, L2 = (rho - gamma
// I)/lam2 + N2.
struct Obs2 {
  long double C1, P2, L1, L2;
};
inline Obs2 Make(const Band& b, long double rho, long double I, long double N1, long double N2) {
  return {rho + I, rho + b.gamma() * I, (rho - I) / b.lam1() + N1, (rho - b.gamma() * I) / b.lam2() + N2};
}

// A small deterministic noise sequence in [-1, 1].
inline long double Noise(int32_t i, int32_t seed = 1) {
  return std::sin(12.9898L * (i + 1) * seed + 78.233L * seed) * 0.999L;
}

// Zero GLONASS per-slot tables (their state at the start of a run); tests
// that set a channel put them back with this.
inline void ClearGlonass() {
  GLONASSc::freq = 0.0L;
  GLONASSc::lamb = 0.0L;
  GLONASSc::lambWL = 0.0L;
  GLONASSc::lambNL = 0.0L;
  GLONASSc::alphaG = 0.0L;
}

// Runs f with the standard output captured and returns it.
template <class F>
std::string CaptureOut(F f) {
  ::testing::internal::CaptureStdout();
  f();
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace arctest

#endif
