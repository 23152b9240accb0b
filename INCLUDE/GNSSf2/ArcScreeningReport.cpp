/*
 * Prints the L4 threshold line, converting each bound part from metres to millimetres with the
 * factor 1000.
 */
#include "GNSSf2/ArcScreeningReport.h"

#include <iomanip>
#include <iostream>

#include "GNSSf2/ArcScreening.h"

void PrintL4Threshold(bool constant, long double dL40, long double ddL4, long double interval,
                      long double maxGap) {
  // For the linear method, dL40 0.03 m, ddL4 0.01 m and maxGap 100 s give 10.0 + 100.0 = 110.0 mm.
  const arcscrns::L4Bound b =
      constant ? arcscrns::L4StepBound(dL40, ddL4, interval) : arcscrns::L4SlipBound(dL40, ddL4, maxGap);
  std::ostream& o = std::cout;
  o << "   Threshold for L4 linear combination: " << std::fixed << std::setprecision(1) << std::setw(6)
    << 1000.0L * b.constant << " + " << std::setw(6) << 1000.0L * b.growing << " = " << std::setw(6)
    << 1000.0L * b.Sum() << " mm";
  if (constant)
    o << " (step of " << interval << " s)";
  else
    o << " (second difference)";
  o << std::endl;
}
