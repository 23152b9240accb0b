#ifndef GNSSF2_GNSS_WEIGHTEDVALUE_H
#define GNSSF2_GNSS_WEIGHTEDVALUE_H

// One observation of an arc with its weight: what the weighted means of the
// ambiguity steps are formed from, and the elevation weight they share.

struct WeightedValue {
  long double l;  // m
  long double p;  // weight
};

// rad; below it an observation is down-weighted.
long double LowElevationLimit();

// Weight of an observation at elevation el (rad): 2 sin(el) below 30
// degrees, else 1; 2 sin(el) is 1 at 30 degrees, so the weight is continuous.
long double LowElevationWeight(long double el);

#endif
