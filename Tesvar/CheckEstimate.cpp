#include "CheckEstimate.h"

#include <algorithm>
#include <vector>

#include "DDObsTypes.h"
#include "GNSSf2/NoEstimate.h"
#include "funkcije/KotnePretvorbe.h"

namespace {
constexpr double kRadToDeg = 57.29577951308232;
}  // namespace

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
    c.maxElevation = std::max(c.maxElevation, static_cast<double>(e * kRadToDeg));
    if (e > mask) ++c.aboveMask;
  }
  noestimate::FileSpan obs{"SINGLE DIFFERENCES FILE", gc.sdfile, mjd(), mjd()};
  if (d.GetNEpoch() > 0) {
    obs.first = d.epoch(0);
    obs.last = d.epoch(d.GetNEpoch() - 1);
  }
  std::vector<noestimate::FileSpan> orbits = noestimate::OrbitSpans(gc.isPEph, gc.pephM, gc.sp3file);
  noestimate::AddNavSpans({gc.isGPSnav, gc.isGLNnav, gc.isGALnav, gc.gpsnav, gc.glnnav, gc.galnav, gc.gnavfile,
                           gc.rnavfile, gc.enavfile},
                          orbits);
  noestimate::Fail(noestimate::Reason(c, gc.NObs > 0, gc.MinElevation, obs, orbits));
}
