/*
 * Computes the prime-vertical radius of curvature for a latitude.
 */
#include "funkcije/PolmeriUkrivljenosti.h"

#include <cmath>

long double PolmerN(long double fi, long double a, long double e) {
  long double es = e * std::sin(fi);
  return a / std::sqrt((1.0L + es) * (1.0L - es));
}
