#ifndef GNSSF2_GNSS_WEIGHTEDMEANOUTLIERS_H
#define GNSSF2_GNSS_WEIGHTEDMEANOUTLIERS_H

// Weighted mean of an arc's values with one outlier pass: the mean and the
// variance of unit weight of all values test every value by
// |v - mean| / sqrt(var (1/p - 1/sum p)); a value whose test exceeds the
// threshold (strictly) is an outlier, and the mean and its deviation are
// formed again from the accepted values only. Outliers are not tested again
// against the second mean. The sums are taken relative to the first value so
// that the squares keep their digits.

#include <cstdint>
#include <limits>
#include <vector>

#include "GNSSf2/GNSS_WeightedValue.h"

struct OutlierMean {
  long double mean = 0;   // m, of the accepted values; 0 when none is accepted
  long double sigma = 0;  // m, deviation of the mean; not a number below two accepted values
  long double vv = 0;     // m^2, weighted sum of squared residuals of the accepted values
  long double sumP = 0;   // sum of the accepted weights
  int32_t nAccepted = 0;
  int32_t nOutliers = 0;
  std::vector<bool> outlier;  // per value, in the order given
  // m, deviation of a value of weight 1 (reference deviation), from the
  // accepted values.
  long double RefSigma() const;
};

// A value larger than fitBound in magnitude is left out of the first mean but
// tested; when no value lies within the bound nothing is accepted or tested.
OutlierMean WeightedMeanOutliers(const std::vector<WeightedValue>& values, long double threshold,
                                 long double fitBound = std::numeric_limits<long double>::infinity());

#endif
