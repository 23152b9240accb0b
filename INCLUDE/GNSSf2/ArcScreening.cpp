#include "GNSSf2/ArcScreening.h"

#include "funkcije/KotnePretvorbe.h"

namespace arcscrns {

namespace {

// m: initial standard deviation of a Melbourne-Wuebbena level, half the GPS
// wide-lane wavelength.
constexpr long double kMWSigma0 = 0.4309592001610028L;
// m: two values further apart than one GPS wide-lane wavelength do not
// belong to one level.
constexpr long double kMWJump = 0.8619184003220056L;
// rad: below this elevation a value weighs less in the scatter of an arc.
constexpr long double kMWFullWeightElev = 30.0L / 180.0L * kotns::pi;

}  // namespace

long double MWWeight(long double elev) {
  // Low satellites carry more multipath on the codes of the combination.
  return elev < kMWFullWeightElev ? 2.0L * std::sin(std::fabs(elev)) : 1.0L;
}

long double MWScatter(const MWTrack& t) {
  const std::size_t m = t.x.size();
  // m, m^2: weighted sums of the values less the first; sum of the weights
  long double s1 = 0.0L, s2 = 0.0L, n = 0.0L;
  for (std::size_t j = 0; j < m; ++j) {
    const long double v = t.x[j] - t.x[0];
    s1 += t.w[j] * v;
    s2 += t.w[j] * v * v;
    n += t.w[j];
  }
  const long double var = (s2 - s1 * s1 / n) / static_cast<long double>(m - 1);
  return std::sqrt(std::max(var, 0.0L));
}

void SplitMWLevels(int16_t sat, const MWTrack& t, long double outlierFactor, int32_t MinObsAmb,
                   std::vector<AmbArc>& out) {
  const std::vector<long double>& x = t.x;
  const int32_t n = static_cast<int32_t>(x.size());
  int32_t count = 1, first = 0, last = 0;
  long double mean = x[0], sigma = kMWSigma0;
  auto close = [&]() {
    --count;
    if (count >= MinObsAmb) out.push_back(AmbArc{sat, t.epoch[first], t.firstRec[first], t.epoch[last], count});
  };
  for (int32_t j = 1; j < n - 1; ++j) {
    const long double d = x[j] - mean;
    if (std::fabs(d) <= outlierFactor * sigma) {
      ++count;
      mean += d / count;
      sigma = std::sqrt(sigma * sigma + (d * d - sigma * sigma) / count);
      last = j;
    } else if (std::fabs(x[j + 1] - mean) < outlierFactor * sigma) {
      last = j;
    } else {
      if (std::fabs(x[j] - x[j + 1]) >= kMWJump) ++j;
      close();
      first = last = j;
      count = 1;
      mean = x[j];
      sigma = kMWSigma0;
    }
  }
  close();
}

}  // namespace arcscrns
