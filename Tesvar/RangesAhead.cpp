#include "RangesAhead.h"

#include <algorithm>

#include "DDSolutionUtil.h"
#include "GNSS/SatSystem.h"

namespace {
// Records of one window: large enough to keep every core busy, small enough
// to stay in the caches.
constexpr int32_t kWindowRecords = 512;

bool SameEpoch(const mjd& a, const mjd& b) { return a.GetMJDay() == b.GetMJDay() && a.GetSecond() == b.GetSecond(); }
}  // namespace

RangesAhead::RangesAhead(const xyz* base, const xyz* rover) : on_{base != nullptr, rover != nullptr} {
  if (base != nullptr) pos_[0] = *base;
  if (rover != nullptr) pos_[1] = *rover;
}

void RangesAhead::Epoch(TesvarC& gc, int32_t i, int32_t k0) {
  if ((i >= e0_ && i < e1_) || (!on_[0] && !on_[1])) return;
  const PhsDiffData& d = gc.sdd;
  const int32_t neph = d.GetNEpoch();
  e0_ = e1_ = i;
  k0_ = k1_ = k0;
  jobs_.clear();
  // Epochs without records count as one record each, so that a window
  // always moves on by a bounded number of epochs.
  for (int32_t load = 0; e1_ < neph && load < kWindowRecords; ++e1_) {
    const int32_t e = e1_;
    load += std::max<int32_t>(d.nsat(e), 1);
    mjd t[2];
    ddsol::ReceiveEpochs(d, e, t[0], t[1]);
    const int32_t k1 = k1_ + d.nsat(e);
    for (int32_t k = k1_; k < k1; ++k) {
      const int32_t s = d.sat(k);
      const bool wanted = satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL);
      for (int c = 0; c < 2; ++c) {
        RangeJob job;
        // Satellite 0 is no job: a record or station not wanted stays unformed.
        job.sat = wanted && on_[c] ? s : 0;
        job.t = t[c];
        job.rec = pos_[c];
        jobs_.push_back(job);
      }
    }
    k1_ = k1;
  }
  FormRanges(ddsol::Orbits(gc), jobs_);
}

bool RangesAhead::Take(int c, int32_t k, const mjd& t, const xyz& rec, long double& dist, xyzt& psat) const {
  if (k < k0_ || k >= k1_ || (c != 0 && c != 1)) return false;
  const RangeJob& job = jobs_[static_cast<size_t>(2 * (k - k0_) + c)];
  if (!job.formed || !SameEpoch(job.t, t) || !ddsol::SamePoint(job.rec, rec)) return false;
  dist = job.dist;
  psat = job.psat;
  return true;
}
