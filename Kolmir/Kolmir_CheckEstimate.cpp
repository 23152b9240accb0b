#include "Kolmir_CheckEstimate.h"

#include <algorithm>
#include <array>
#include <cstdio>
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
#include "PROGINC/ProgramUtil.h"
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

using RawCounts = std::vector<std::pair<std::string, long>>;

RawCounts NoneCounted(const std::vector<Raw>& raw) {
  RawCounts counts;
  for (const Raw& r : raw) counts.emplace_back(r.name, 0L);
  return counts;
}

// Counts each raw type record k holds; true when it holds them all.
bool CountRaw(const std::vector<Raw>& raw, int32_t k, RawCounts& counts) {
  bool all = true;
  for (std::size_t j = 0; j < raw.size(); ++j) {
    const bool has = Has(raw[j], k);
    if (has) ++counts[j].second;
    all = all && has;
  }
  return all;
}

// Why a chosen system contributes no observation to the solution; types
// when the cause is that no record holds a chosen type (the one cause that
// ends the run here when every system has it).
struct Fault {
  std::string text;
  bool types = false;
};

// The raw types (of raw) that no record holds: named with the problem list
// when the list removed every one of them.
std::string TypeFault(const MurdelC& gc, int32_t sys, const std::vector<Raw>& raw, const RawCounts& counts) {
  std::string removed;
  for (std::size_t j = 0; j < raw.size(); ++j)
    if (counts[j].second <= 0 && gc.scrxRemoved.Of(sys, raw[j].name) > 0)
      removed += (removed.empty() ? "" : ", ") + counts[j].first;
  if (removed.empty()) return noestimate::MissingTypes(counts, kSystemName[sys], gc.rnxfile);
  return "SATELLITE PROBLEM FILE " + gc.scrxfile + " REMOVED EVERY " + removed + " OBSERVATION OF " +
         kSystemName[sys] + " IN FILE " + gc.rnxfile;
}

bool PreciseOrbitHolds(const MurdelC& gc, int32_t sys) {
  for (int32_t j = 0; j < gc.pephM.GetNSatList(); ++j)
    if (satsys::Index(gc.pephM.GetSatList(j)) == sys) return true;
  return false;
}

// The first cause in the order of the preprocessing: no record with the raw
// types of a chosen type (a code type when any code type is chosen), no
// satellite position and clock for any of them, none above the elevation
// mask. Empty when the system has an observation to contribute.
Fault SystemFault(const MurdelC& gc, int32_t sys) {
  const RINEXData& d = gc.rnxd;
  const long double mask = ElevationMask(gc.MinElevation);
  bool anyCode = false;
  for (int t = 0; t < statobs::L3; ++t) anyCode = anyCode || Chosen(gc, t);
  std::string first;
  long complete = 0, positioned = 0, aboveMask = 0;
  double maxElevation = -90.0;  // deg
  for (int t = 0; t < statobs::kNTypes; ++t) {
    if (!Chosen(gc, t) || (anyCode && t == statobs::L3)) continue;
    const std::vector<Raw> raw = RawOf(gc, t, sys);
    RawCounts counts = NoneCounted(raw);
    long completeOfType = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(d.GetNObs()); ++k) {
      if (satsys::Index(d.sat(k)) != sys || !CountRaw(raw, k, counts)) continue;
      ++completeOfType;
      if (k >= gc.OKSAT.NRow() || !gc.OKSAT(k)) continue;
      ++positioned;
      maxElevation = std::max(maxElevation, static_cast<double>(rad2deg(gc.ELV(k))));
      if (gc.ELV(k) > mask) ++aboveMask;
    }
    complete += completeOfType;
    if (completeOfType == 0 && first.empty()) first = TypeFault(gc, sys, raw, counts);
  }
  const std::string name = kSystemName[sys];
  if (complete == 0) return {first, true};
  if (positioned == 0) {
    if (gc.isPEph && !PreciseOrbitHolds(gc, sys))
      return {"PRECISE ORBIT FILE " + gc.sp3file + " HOLDS NO " + name + " SATELLITE", false};
    return {"NO SATELLITE POSITION AND CLOCK FOR ANY " + name + " OBSERVATION OF FILE " + gc.rnxfile, false};
  }
  if (aboveMask == 0) {
    char text[160];
    std::snprintf(text, sizeof text, "ELEVATION MASK OF %.1f DEG LEAVES NO %s OBSERVATION (HIGHEST AT %.1f DEG)",
                  gc.MinElevation, name.c_str(), maxElevation);
    return {text, false};
  }
  return {};
}

// Why the phases of system sys give no L3, before the arcs are formed: no
// record holds both phases, or GLONASS phases have no channel; empty when
// they can.
std::string PhaseFault(const MurdelC& gc, int32_t sys) {
  const RINEXData& d = gc.rnxd;
  if (sys == satsys::kGLN) {
    const std::string why = noestimate::GlonassChannelReasonOf(gc, d);
    if (!why.empty()) return why;
  }
  const std::vector<Raw> raw = RawOf(gc, statobs::L3, sys);
  RawCounts counts = NoneCounted(raw);
  for (int32_t k = 0; k < static_cast<int32_t>(d.GetNObs()); ++k)
    if (satsys::Index(d.sat(k)) == sys && CountRaw(raw, k, counts)) return "";
  return TypeFault(gc, sys, raw, counts);
}

// Leaves out, with one warning each, the systems with a fault; the report
// then tells the systems used.
void DropSystems(MurdelC& gc, const Fault (&fault)[satsys::kNSys], const bool (&drop)[satsys::kNSys]) {
  bool* used[satsys::kNSys] = {&gc.isGPS, &gc.isGLN, &gc.isGAL};
  bool* dcb[satsys::kNSys] = {&gc.isGPSxdcb, &gc.isGLNxdcb, &gc.isGALxdcb};
  bool any = false;
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    if (!drop[s]) continue;
    any = true;
    *used[s] = false;
    *dcb[s] = false;
    const std::string msg = fault[s].text + " - NOT USING " + kSystemName[s] + " OBSERVATIONS IN PROCESSING!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  }
  if (!any) return;
  // The settings were reported before the file was read: the systems that
  // are really used.
  ReportSatelliteSystems("  Satellite systems used in processing:", gc.isGPS, gc.isGLN, gc.isGAL);
  std::cout << std::endl;
}

}  // namespace

void UseObservedSystems(MurdelC& gc) {
  const bool used[satsys::kNSys] = {gc.isGPS, gc.isGLN, gc.isGAL};
  Fault fault[satsys::kNSys];
  std::string all;
  bool typed = false, clean = false;
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    if (!used[s]) continue;
    fault[s] = SystemFault(gc, s);
    if (fault[s].types) all += (all.empty() ? "" : "; ") + fault[s].text;
    else typed = true;
    clean = clean || fault[s].text.empty();
  }
  if (!typed) noestimate::Fail(all + " - NOTHING TO ESTIMATE!");
  if (gc.ifL3)
    for (int32_t s = 0; s < satsys::kNSys; ++s) gc.phaseFault[s] = used[s] ? PhaseFault(gc, s) : "";
  // When no system has an observation to contribute, the solution itself
  // ends the run with the reason of the whole file.
  bool drop[satsys::kNSys] = {};
  for (int32_t s = 0; s < satsys::kNSys; ++s)
    drop[s] = used[s] && !fault[s].text.empty() && (fault[s].types || clean);
  DropSystems(gc, fault, drop);
}

void CheckPhaseUsed(MurdelC& gc) {
  if (!gc.ifL3 || !(gc.ifEstSta || gc.ifEstKin)) return;
  const RINEXData& d = gc.rnxd;
  for (int32_t k = 0; k < static_cast<int32_t>(d.GetNObs()) && k < gc.ifOl3.NRow(); ++k)
    if (gc.ifOl3(k) && !gc.ifXl3(k)) return;
  // Why, in the order of the preprocessing: no record with both phases (or
  // no channel for GLONASS phases), no arc long enough, all left out later.
  const bool sys[satsys::kNSys] = {gc.isGPS, gc.isGLN, gc.isGAL};
  std::string why;
  bool phases = false;
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    if (!sys[s]) continue;
    if (gc.phaseFault[s].empty()) phases = true;
    else why += (why.empty() ? "" : "; ") + gc.phaseFault[s];
  }
  if (phases) {
    why = gc.nAmb == 0 ? noestimate::NoArcReason(gc.MinObsAmb, gc.MaxAmbTimeGap)
                       : noestimate::ArcsLeftOutReason(gc.nAmb, "L3 OBSERVATION");
  }
  FailAtEnd(noestimate::PhaseTypeFault("L3", why));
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
  c.removedByList = gc.scrxRemoved.Total(gc.isGPS, gc.isGLN, gc.isGAL);
  noestimate::FailWithReason(gc, d, c, "OBSERVATION FILE", gc.rnxfile,
                             noestimate::ClockSpans(gc.isPEph && gc.isPclk, gc.pclkM, gc.pclkfile));
}
