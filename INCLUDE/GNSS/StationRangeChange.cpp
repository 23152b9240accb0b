/*
 * Range change is minus the displacement's line-of-sight component.
 */
#include "GNSS/StationRangeChange.h"

#include <cmath>

long double StationRangeChange(const xyz& d, const xyz& e) { return -(d * e); }

long double StationRangeChange(const neu& d, long double E, long double A) {
  const long double cosE = std::cos(E);
  // North, east, up unit vector; at elevation 90 degrees the change is minus the up shift.
  const xyz e(cosE * std::cos(A), cosE * std::sin(A), std::sin(E));
  return StationRangeChange(xyz(d.GetN(), d.GetE(), d.GetU()), e);
}
