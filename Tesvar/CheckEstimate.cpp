#include "CheckEstimate.h"

#include <algorithm>
#include <vector>

#include "DDObsTypes.h"
#include "GNSSf2/NoEstimate.h"
#include "GNSSf2/NoEstimateOf.h"
#include "funkcije/KotnePretvorbe.h"

void CheckFloatEstimate(const TesvarC& gc) {
  const bool crdOK = gc.IsUnkOK(0) && gc.IsUnkOK(1) && gc.IsUnkOK(2);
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
    for (int t = 0; t < kNTypes; ++t) has = has || (Selected(gc, t) && HeaderHas(gc.sdh, t, s) && HasObs(Obs(d, t, s), k));
    if (!has) continue;
    ++c.withObs;
    if (!gc.OKSAT(k)) continue;
    ++c.positioned;
    // Both receivers must see the satellite above the mask.
    const long double e = std::min(gc.ELV(k, 0), gc.ELV(k, 1));
    c.maxElevation = std::max(c.maxElevation, static_cast<double>(rad2deg(e)));
    if (e > mask) ++c.aboveMask;
  }
  noestimate::FailWithReason(gc, d, c, "SINGLE DIFFERENCES FILE", gc.sdfile);
}
