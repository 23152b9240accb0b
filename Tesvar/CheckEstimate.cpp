/*
 * Two checks at the end of a solution turn an empty or undetermined result into a failure that
 * gives a reason. CheckFloatEstimate counts the single-difference records at each stage (with a
 * selected observation, with a satellite position, above the mask at both receivers) and passes
 * the counts to FailWithReason. CheckPhaseUsed builds one reason for each selected phase type that
 * has no observations and reports the reasons through FailAtEnd.
 */
#include "CheckEstimate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DDObsTypes.h"
#include "GNSSf2/NoEstimate.h"
#include "GNSSf2/NoEstimateOf.h"
#include "PROGINC/ProgramUtil.h"
#include "funkcije/KotnePretvorbe.h"

void CheckFloatEstimate(const TesvarC& gc) {
  const bool crdOK = gc.IsUnkOK(0) && gc.IsUnkOK(1) && gc.IsUnkOK(2);
  // The check passes when there are observations and either the coordinate unknowns 0, 1 and 2 are
  // determined or static coordinates are not estimated.
  if (gc.NObs > 0 && (crdOK || !gc.ifEstSta)) return;
  using namespace ddobs;
  const PhsDiffData& d = gc.sdd;
  const long double mask = ElevationMask(gc.MinElevation);
  noestimate::RecordCounts c;
  c.typeChosen = false;
  for (int t = 0; t < kNTypes; ++t) c.typeChosen = c.typeChosen || Selected(gc, t);
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    const int s = satsys::Index(d.sat(k));
    if (s < 0 || !SystemOn(gc, s)) continue;
    bool has = false;
    // A record counts when at least one selected type is in the header for the satellite's system
    // and is present at this record.
    for (int t = 0; t < kNTypes; ++t) has = has || (Selected(gc, t) && HeaderHas(gc.sdh, t, s) && HasObs(Obs(d, t, s), k));
    if (!has) continue;
    ++c.withObs;
    // The counts nest (withObs >= positioned >= aboveMask), because each later count only sees
    // records that passed the earlier tests.
    if (!gc.OKSAT(k)) continue;
    ++c.positioned;
    // Both receivers must see the satellite above the mask.
    const long double e = std::min(gc.ELV(k, 0), gc.ELV(k, 1));
    c.maxElevation = std::max(c.maxElevation, static_cast<double>(rad2deg(e)));
    if (e > mask) ++c.aboveMask;
  }
  c.removedByList = gc.scrxRemoved.Total(gc.isGPS, gc.isGLN, gc.isGAL);
  noestimate::FailWithReason(gc, d, c, "SINGLE DIFFERENCES FILE", gc.sdfile);
}

void CheckPhaseUsed(const TesvarC& gc) {
  using namespace ddobs;
  const char* const name[kNTypes] = {"C1", "P1", "P2", "Pc3", "Pp3", "L1", "L2", "L3"};
  const int32_t arcs[kNTypes] = {0, 0, 0, 0, 0, gc.nAmbL1, gc.nAmbL2, gc.nAmbL3};
  // Types with the same reason are named together.
  std::vector<std::pair<std::string, std::string>> faults;  // names, why
  // GLONASS alone without a channel for any of its satellites.
  const std::string glonassWhy =
      gc.isGLN && !gc.isGPS && !gc.isGAL ? noestimate::GlonassChannelReasonOf(gc, gc.sdd) : std::string();
  // Only the phase types L1 to L3 are checked here; code types never fail at this point.
  for (int t = L1; t <= L3; ++t) {
    if (!Selected(gc, t) || gc.NObsType[t] > 0) continue;
    std::string why;
    // The GLONASS-only reason takes precedence over every other reason for all three types.
    if (!glonassWhy.empty()) {
      why = glonassWhy;
    } else if (arcs[t] == 0 && !gc.sdh.iL2 && !gc.sdh.iL7) {
      why = "PHASE ARCS ARE SCREENED WITH L1 AND L2 TOGETHER AND SINGLE DIFFERENCES FILE " + gc.sdfile +
            " HAS NO SECOND PHASE";
    } else if (arcs[t] == 0) {
      why = noestimate::NoArcReason(gc.MinObsAmb, gc.MaxAmbTimeGap);
      const int32_t removed = gc.scrxRemoved.Phases(gc.isGPS, gc.isGLN, gc.isGAL);
      if (removed > 0)
        why += " (SATELLITE PROBLEM FILE " + gc.scrxfile + " REMOVED " + std::to_string(removed) +
               " PHASE OBSERVATIONS)";
    } else {
      why = noestimate::ArcsLeftOutReason(arcs[t], "OBSERVATION");
    }
    // Only adjacent entries merge: L1 and L2 with one reason become "L1, L2", but L1 and L3 with
    // equal reasons split by a different L2 stay two faults.
    if (!faults.empty() && faults.back().second == why) faults.back().first += std::string(", ") + name[t];
    else faults.emplace_back(name[t], why);
  }
  for (const auto& f : faults) FailAtEnd(noestimate::PhaseTypeFault(f.first, f.second));
}
