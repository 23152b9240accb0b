// Ambiguity arc screening of one receiver's records through the shared
// screening kernels.

#include <algorithm>
#include <cstddef>

#include "GNSS/RINEXData.h"
#include "GNSSf2/ArcScreening.h"

namespace {

// One elevation per record.
constexpr int32_t kElevColumns = 1;
// Sigma multiple beyond which an MW value leaves the level of its arc.
constexpr long double kMWOutlier = 6.0L;

}  // namespace

void RINEXData::ScreenL4Linear(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                               long double dL40, long double ddL4, long double MaxTimeGap, int32_t& NAmbAll) {
  arcscrns::ScreenL4Linear(*this, arcscrns::ElevMask{Elev, MinElev, kElevColumns}, MinObsAmb, dL40, ddL4,
                           MaxTimeGap, AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void RINEXData::ScreenL4(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb, long double dL40,
                         long double ddL4, long double MaxTimeGap, int32_t& NAmbAll) {
  arcscrns::ScreenL4(*this, arcscrns::ElevMask{Elev, MinElev, kElevColumns}, MinObsAmb, dL40, ddL4, MaxTimeGap,
                     AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void RINEXData::ScreenMW(long double RMS, int32_t MinObsAmb, const matrix<long double>& E, int32_t& NAmbAll) {
  // A kept arc keeps its L4 span and count: the arc step counts its records
  // itself.
  const arcscrns::MWRule rule{RMS, kMWOutlier, &E, false};
  arcscrns::ScreenMW(*this, rule, MinObsAmb, static_cast<std::size_t>(std::max(NAmbAll, 0)), AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}
