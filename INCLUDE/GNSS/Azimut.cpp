/*
 * Gives the plane direction angle from point 1 to point 2, turning from +y towards +x, choosing
 * the atan branch by the signs of dx and dy.
 */
#include "GNSS/Azimut.h"

#include <cmath>

#include "funkcije/KotnePretvorbe.h"

long double Azimuth(long double x1, long double y1, long double x2, long double y2) {
  const long double pi = kotns::pi;
  long double dx = x2 - x1;
  long double dy = y2 - y1;
  if (std::fabs(dx) < 1e-14L) dx = 0;
  if (std::fabs(dy) < 1e-14L) dy = 0;

  if (dx > 0) {
    if (dy > 0) return std::atan(dx / dy);
    if (dy == 0) return pi / 2;
    // For example, dx = 1 and dy = -1 give atan(-1) + pi = 3pi/4.
    return std::atan(dx / dy) + pi;
  }
  if (dx == 0) return (dy >= 0) ? 0 : pi;
  // dx < 0 (a NaN difference ends here as well and gives NaN).
  if (dy > 0) return std::atan(dx / dy) + 2 * pi;
  if (dy == 0) return 3 * pi / 2;
  return std::atan(dx / dy) + pi;
}
