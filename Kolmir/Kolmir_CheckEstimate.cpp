#include "Kolmir_CheckEstimate.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/NoEstimate.h"
#include "GNSSf2/NoEstimateOf.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/SettingsReport.h"
#include "StaticObsTypes.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

const char* const kSystemName[satsys::kNSys] = {"GPS", "GLONASS", "GALILEO"};

struct Raw {
  const char* name;
  const matrix<gnssobs>* obs;
  bool listed;
};

// The raw observations type t of system sys is formed from (Galileo's
// second frequency is E5b: C7, L7).
std::vector<Raw> RawOf(const MurdelC& gc, int t, int32_t sys) {
  const RINEXHeader& h = gc.rnxh;
  const RINEXData& d = gc.rnxd;
  const bool gal = sys == satsys::kGAL;
  const Raw c1{"C1", &d.C1, h.iC1}, p1{"P1", &d.P1, h.iP1}, p2{"P2", &d.P2, h.iP2};
  const Raw code2 = gal ? Raw{"C7", &d.C7, h.iC7} : p2;
  switch (t) {
    case statobs::C1: return {c1};
    case statobs::P1: return {p1};
    case statobs::P2: return {p2};
    case statobs::PC3: return {c1, code2};
    case statobs::PP3: return {p1, code2};
    default: return {{"L1", &d.L1, h.iL1}, gal ? Raw{"L7", &d.L7, h.iL7} : Raw{"L2", &d.L2, h.iL2}};
  }
}

bool Chosen(const MurdelC& gc, int t) {
  const bool on[statobs::kNTypes] = {gc.ifC1, gc.ifP1, gc.ifP2, gc.ifPc3, gc.ifPp3, gc.ifL3};
  return on[t];
}

bool Has(const Raw& r, int32_t k) { return r.listed && rectabns::Present(*r.obs, k); }

// Why system sys contributes nothing, or empty when it has records of a
// chosen type (a code type when any code type is chosen).
std::string SystemFault(const MurdelC& gc, int32_t sys) {
  const RINEXData& d = gc.rnxd;
  bool anyCode = false;
  for (int t = 0; t < statobs::L3; ++t) anyCode = anyCode || Chosen(gc, t);
  std::string first;
  for (int t = 0; t < statobs::kNTypes; ++t) {
    if (!Chosen(gc, t) || (anyCode && t == statobs::L3)) continue;
    const std::vector<Raw> raw = RawOf(gc, t, sys);
    std::vector<std::pair<std::string, long>> counts;
    for (const Raw& r : raw) counts.emplace_back(r.name, 0L);
    long complete = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(d.GetNObs()); ++k) {
      if (satsys::Index(d.sat(k)) != sys) continue;
      bool all = true;
      for (std::size_t j = 0; j < raw.size(); ++j) {
        const bool has = Has(raw[j], k);
        if (has) ++counts[j].second;
        all = all && has;
      }
      if (all) ++complete;
    }
    if (complete > 0) return "";
    if (first.empty()) first = noestimate::MissingTypes(counts, kSystemName[sys], gc.rnxfile);
  }
  return first;
}

}  // namespace

void UseObservedSystems(MurdelC& gc) {
  bool* used[satsys::kNSys] = {&gc.isGPS, &gc.isGLN, &gc.isGAL};
  bool* dcb[satsys::kNSys] = {&gc.isGPSxdcb, &gc.isGLNxdcb, &gc.isGALxdcb};
  std::string fault[satsys::kNSys], all;
  bool left = false;
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    if (!*used[s]) continue;
    fault[s] = SystemFault(gc, s);
    if (fault[s].empty()) left = true;
    else all += (all.empty() ? "" : "; ") + fault[s];
  }
  if (!left) noestimate::Fail(all + " - NOTHING TO ESTIMATE!");
  if (all.empty()) return;
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    if (fault[s].empty()) continue;
    *used[s] = false;
    *dcb[s] = false;
    const std::string msg = fault[s] + " - NOT USING " + kSystemName[s] + " OBSERVATIONS IN PROCESSING!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  }
  // The settings were reported before the file was read: the systems that
  // are really used.
  ReportSatelliteSystems("  Satellite systems used in processing:", gc.isGPS, gc.isGLN, gc.isGAL);
  std::cout << std::endl;
}

void CheckStaticEstimate(MurdelC& gc) {
  const bool crdOK = gc.IsUnkOK(gc.ixX) && gc.IsUnkOK(gc.ixY) && gc.IsUnkOK(gc.ixZ);
  if (gc.NObs > 0 && (crdOK || !gc.ifEstSta)) return;
  const RINEXData& d = gc.rnxd;
  const std::array<statobs::TypeTables, statobs::kNTypes> T = statobs::Tables(gc);
  const long double mask = ElevationMask(gc.MinElevation);
  noestimate::RecordCounts c;
  for (int32_t k = 0; k < static_cast<int32_t>(d.GetNObs()); ++k) {
    const int32_t sat = d.sat(k);
    if (!satsys::Selected(sat, gc.isGPS, gc.isGLN, gc.isGAL) || !satsys::IsUsed(sat)) continue;
    bool has = false;
    for (const statobs::TypeTables& ty : T) has = has || (ty.on && !(*ty.obs)(k).IsNull());
    if (!has) continue;
    ++c.withObs;
    if (!gc.OKSAT(k)) continue;
    ++c.positioned;
    c.maxElevation = std::max(c.maxElevation, static_cast<double>(rad2deg(gc.ELV(k))));
    if (gc.ELV(k) > mask) ++c.aboveMask;
  }
  noestimate::FailWithReason(gc, d, c, "OBSERVATION FILE", gc.rnxfile,
                             noestimate::ClockSpans(gc.isPEph && gc.isPclk, gc.pclkM, gc.pclkfile));
}
