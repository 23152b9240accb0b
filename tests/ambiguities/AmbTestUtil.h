#ifndef TESTS_AMBIGUITIES_AMBTESTUTIL_H
#define TESTS_AMBIGUITIES_AMBTESTUTIL_H

// A Tesvar state object over hand-built single-difference records: epochs,
// satellites, observations, per-record geometry and ambiguity arcs, for the
// ambiguity, wind-up and eclipse steps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/mjd.h"
#include "PROGINC/ProgramError.h"
#include "TesvarC.h"

namespace ambtest {

constexpr long double kPi = 3.14159265358979323846L;
inline long double Deg(long double d) { return d * kPi / 180.0L; }

// One arc of the ambiguity tables: satellite and first and last epoch index.
struct Arc {
  int16_t sat;
  int32_t e0;
  int32_t e1;
};

class Scene {
 public:
  PhsDiffHeader h;
  PhsDiffData d{h};
  PhsDiff f{h, d};
  IONEXHeader ih;
  IONEXData id{ih};
  IONEX ix{ih, id};
  std::unique_ptr<TesvarC> gcp;

  Scene() {
    prgutil::PrgName = "Tesvar";
    gcp = std::make_unique<TesvarC>(h, d, f, ih, id, ix);
    gc().isGPS = gc().isGLN = gc().isGAL = true;
  }
  TesvarC& gc() { return *gcp; }

  // Epoch i at t0 + times[i] seconds (10:00 of MJD day0, GPS time); the records
  // of epoch i are the satellites sats[i] in that order. Every observation
  // table the steps read is sized and empty (0 = missing), the header lists
  // L1, L2, L7, L3, L4 and MW, elevations are 45 degrees at both stations
  // and every position flag is set.
  void Build(const std::vector<long double>& times, const std::vector<std::vector<int16_t>>& sats) {
    const int32_t neph = static_cast<int32_t>(times.size());
    int32_t nobs = 0;
    for (const auto& s : sats) nobs += static_cast<int32_t>(s.size());
    d.SetNRecords(neph, nobs);
    d.epoch.Resize(neph, 1);
    d.nsat.Resize(neph, 1, 0);
    d.sat.Resize(nobs, 1, 0);
    std::set<int16_t> all;
    int32_t k = 0;
    first.assign(1, 0);
    for (int32_t e = 0; e < neph; ++e) {
      long double sec = 36000.0L + times[static_cast<std::size_t>(e)];
      uint32_t day = day0;
      while (sec >= 86400.0L) {
        sec -= 86400.0L;
        ++day;
      }
      d.epoch(e) = mjd(day, sec);
      d.nsat(e) = static_cast<int16_t>(sats[static_cast<std::size_t>(e)].size());
      for (int16_t s : sats[static_cast<std::size_t>(e)]) {
        d.sat(k++) = s;
        all.insert(s);
      }
      first.push_back(k);
    }
    d.satList.Resize(static_cast<int32_t>(all.size()), 1);
    int32_t i = 0;
    for (int16_t s : all) d.satList(i++) = s;
    for (matrix<gnssobs>* t : {&d.C1, &d.P2, &d.L1, &d.L2, &d.L7, &d.L3, &d.L4, &d.MW}) t->Resize(nobs, 1, gnssobs());
    h.iC1 = h.iP2 = h.iL1 = h.iL2 = h.iL7 = h.iL3 = h.iL4 = h.iMW = true;
    TesvarC& g = gc();
    g.ELV.Resize(nobs, 2, Deg(45));
    g.OKSAT.Resize(nobs, 1, true);
    g.SAT_POS.Resize(nobs, 2);
    g.posSunUnit.Resize(neph, 1);
    g.SunMag.Resize(neph, 1, 0.0L);
  }

  // neph epochs every dt seconds, each with the same satellites.
  void Uniform(int32_t neph, long double dt, const std::vector<int16_t>& sats) {
    std::vector<long double> t;
    std::vector<std::vector<int16_t>> s;
    for (int32_t e = 0; e < neph; ++e) {
      t.push_back(e * dt);
      s.push_back(sats);
    }
    Build(t, s);
  }

  // Row of satellite sat in epoch e; -1 when the epoch has no such record.
  int32_t Rec(int32_t e, int16_t sat) const {
    for (int32_t k = first[static_cast<std::size_t>(e)]; k < first[static_cast<std::size_t>(e) + 1]; ++k)
      if (d.sat(k) == sat) return k;
    return -1;
  }

  // The ambiguity tables of the arcs, in the given order, with zero a-priori
  // values; column 3 counts the satellite's records in the span.
  void SetArcs(const std::vector<Arc>& arcs) {
    TesvarC& g = gc();
    const int32_t n = static_cast<int32_t>(arcs.size());
    g.AmbSat.Resize(n, 1, 0);
    g.AmbIndex.Resize(n, 4, 0);
    g.xAmbL1.Resize(n, 1, 0.0L);
    g.xAmbL2.Resize(n, 1, 0.0L);
    g.xAmbL3.Resize(n, 1, 0.0L);
    for (int32_t i = 0; i < n; ++i) {
      const Arc& a = arcs[static_cast<std::size_t>(i)];
      g.AmbSat(i) = a.sat;
      g.AmbIndex(i, 0) = a.e0;
      g.AmbIndex(i, 1) = first.empty() ? 0 : first[static_cast<std::size_t>(a.e0)];
      g.AmbIndex(i, 2) = a.e1;
      int32_t cnt = 0;
      if (!first.empty())
        for (int32_t e = a.e0; e <= a.e1; ++e) cnt += Rec(e, a.sat) >= 0 ? 1 : 0;
      g.AmbIndex(i, 3) = cnt;
    }
    g.nAmbL1 = g.nAmbL2 = g.nAmbL3 = n;
  }

  std::vector<int32_t> first;  // first record of every epoch, then nobs
  uint32_t day0 = 53462;       // MJD of the first epoch
};

// Lines of a captured text.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type a = 0;
  while (a <= text.size()) {
    const std::string::size_type b = text.find('\n', a);
    if (b == std::string::npos) {
      if (a < text.size()) out.push_back(text.substr(a));
      break;
    }
    out.push_back(text.substr(a, b - a));
    a = b + 1;
  }
  return out;
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first line holding part; empty when none does.
inline std::string LineWith(const std::string& text, const std::string& part) {
  for (const std::string& l : Lines(text))
    if (Has(l, part)) return l;
  return "";
}

}  // namespace ambtest

#endif
