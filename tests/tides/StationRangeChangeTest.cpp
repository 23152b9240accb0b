#include "GNSS/StationRangeChange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long double kPi = 3.141592653589793238L;

long double Deg(long double d) { return d * kPi / 180.0L; }

}  // namespace

// Closed forms of the geometry: a station lifted by 1 cm comes 1 cm closer to
// a satellite at the zenith; moved 1 cm horizontally towards the azimuth of a
// satellite at elevation E it comes cos E cm closer; moved across that
// azimuth the range does not change to first order.
TEST(StationRangeChange, LocalDisplacementAlongTheLineOfSight) {
  const struct {
    const char* what;
    neu d;          // m
    long double E;  // deg
    long double A;  // deg
    long double dRange;  // m
  } rows[] = {
      {"up, zenith", neu(0, 0, 0.01L), 90, 0, -0.01L},
      {"up, zenith seen at another azimuth", neu(0, 0, 0.01L), 90, 237, -0.01L},
      {"down, zenith", neu(0, 0, -0.01L), 90, 0, 0.01L},
      {"north, low satellite in the north", neu(0.01L, 0, 0), 10, 0, -0.01L * std::cos(Deg(10))},
      {"east, low satellite in the east", neu(0, 0.01L, 0), 10, 90, -0.01L * std::cos(Deg(10))},
      {"south-west, satellite in the south-west", neu(-0.01L / std::sqrt(2.0L), -0.01L / std::sqrt(2.0L), 0), 15, 225,
       -0.01L * std::cos(Deg(15))},
      {"north, low satellite in the south", neu(0.01L, 0, 0), 10, 180, 0.01L * std::cos(Deg(10))},
      {"east, satellite in the north", neu(0, 0.01L, 0), 10, 0, 0},
      {"up, satellite on the horizon", neu(0, 0, 0.01L), 0, 45, 0},
      {"up, low satellite", neu(0, 0, 0.01L), 10, 300, -0.01L * std::sin(Deg(10))},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(static_cast<double>(StationRangeChange(r.d, Deg(r.E), Deg(r.A))), static_cast<double>(r.dRange),
                1e-15);
  }
}

// The Earth-fixed form (the solid Earth tide) with the same closed forms: a
// station on the equator at longitude 0, where up is x, east y and north z,
// and satellites 20000 km away.
TEST(StationRangeChange, EarthFixedDisplacementAlongTheLineOfSight) {
  const long double E = Deg(10);
  const struct {
    const char* what;
    xyz d;  // m
    xyz e;  // unit vector station -> satellite
    long double dRange;  // m
  } rows[] = {
      {"up, zenith", xyz(0.01L, 0, 0), xyz(1, 0, 0), -0.01L},
      {"north, low satellite in the north", xyz(0, 0, 0.01L), xyz(std::sin(E), 0, std::cos(E)), -0.01L * std::cos(E)},
      {"east, low satellite in the east", xyz(0, 0.01L, 0), xyz(std::sin(E), std::cos(E), 0), -0.01L * std::cos(E)},
      {"west, low satellite in the east", xyz(0, -0.01L, 0), xyz(std::sin(E), std::cos(E), 0), 0.01L * std::cos(E)},
  };
  const xyz R(6378137.0L, 0, 0);  // m
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(static_cast<double>(StationRangeChange(r.d, r.e)), static_cast<double>(r.dRange), 1e-15);
    // The range itself changes so, to first order (|d|^2 / range < 1e-11 m).
    const xyz S = R + r.e * 2.0e7L;
    const long double moved = (S - (R + r.d)).GetLength() - (S - R).GetLength();
    EXPECT_NEAR(static_cast<double>(moved), static_cast<double>(r.dRange), 1e-10);
  }
}
