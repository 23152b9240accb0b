#ifndef KOLMIR_ARCFILTERS_H
#define KOLMIR_ARCFILTERS_H

// What the Melbourne-Wuebbena check and the L3 filter share: the records of
// an arc, the start of an arc's report line, values that may be missing, and
// the summary of the outlier counts.

#include <cstdint>
#include <ostream>
#include <vector>

#include "GNSSf2/GNSS_WeightedMeanOutliers.h"
#include "GNSSf2/GNSS_WeightedValue.h"
#include "MurdelC.h"

// Records of the arc's satellite, epoch by epoch over the arc.
std::vector<int32_t> ArcRecords(const MurdelC& gc, int32_t iA);

// The values of arc iA that value(k, p) gives (true when record k holds one,
// with its weight in p.p and its value in p.l), tested by the weighted mean
// with one outlier pass; recs are their records, in the order of the test.
struct ArcTest {
  OutlierMean m;
  std::vector<int32_t> recs;
};
template <class Value>
ArcTest TestArc(const MurdelC& gc, int32_t iA, long double threshold, Value value) {
  std::vector<WeightedValue> values;
  ArcTest t;
  WeightedValue v{};
  for (int32_t k : ArcRecords(gc, iA))
    if (value(k, v)) {
      values.push_back(v);
      t.recs.push_back(k);
    }
  t.m = WeightedMeanOutliers(values, threshold);
  return t;
}

// Accepted residuals and counts over all arcs.
struct ArcTotals {
  long double svv = 0.0L;  // m^2
  int32_t nAll = 0, nOutliers = 0;
  void Add(const OutlierMean& m);
  // m^2, variance of unit weight; not a number below two accepted values.
  long double Variance() const;
};

// An empty line before the first arc of a satellite, then the ID, the
// satellite (nothing outside the three systems) and the arc's epochs.
void PrintArcHead(std::ostream& o, const MurdelC& gc, int32_t iA);

// v with dec decimals in width w, or the placeholder when v is not a number.
void PrintValue(std::ostream& o, long double v, int w, int dec, const char* none);

// The totals after the table; prec and code are m, not numbers when too
// few values were accepted.
struct FilterTotals {
  const char* all;       // label of the accepted count
  const char* outliers;  // label of the outlier count
  const char* precision; // label of the precision of the tested values
  int32_t nAll, nOutliers;
  long double prec, code;  // m
};
void PrintFilterTotals(std::ostream& o, const FilterTotals& t);

#endif
