#include "funkcije/Trig80.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Distance of a from b in units of the last place of b.
long double Ulps(long double a, long double b) {
  if (a == b) return 0.0L;
  const long double mag = std::fabs(b);
  const long double ulp = std::nextafter(mag, std::numeric_limits<long double>::infinity()) - mag;
  return std::fabs(a - b) / ulp;
}

// The C library's own reduction is exact: agreement with it to one unit in
// the last place is the whole contract, over every range of angles the
// models use (anomalies, hour angles, tidal arguments in radians).
TEST(Trig80, AgreesWithTheLibraryToOneUnitInTheLastPlace) {
  std::mt19937_64 gen(20261214);
  for (const long double range : {1.0L, 10.0L, 1.0e3L, 1.0e6L, 1.0e9L}) {
    SCOPED_TRACE(static_cast<double>(range));
    std::uniform_real_distribution<double> pick(-static_cast<double>(range), static_cast<double>(range));
    long double worst = 0.0L;
    for (int i = 0; i < 200000; ++i) {
      // Values with all 64 bits of the mantissa in use.
      const long double x = static_cast<long double>(pick(gen)) * (1.0L + 0x1p-40L * i);
      long double s = 0.0L, c = 0.0L;
      trig80::SinCos(x, s, c);
      worst = std::max({worst, Ulps(trig80::Sin(x), std::sin(x)), Ulps(trig80::Cos(x), std::cos(x)),
                        Ulps(s, std::sin(x)), Ulps(c, std::cos(x))});
    }
    EXPECT_LE(worst, 1.0L);
  }
}

TEST(Trig80, ExactValuesAndTinyArguments) {
  EXPECT_EQ(trig80::Sin(0.0L), 0.0L);
  EXPECT_TRUE(std::signbit(trig80::Sin(-0.0L)));
  EXPECT_EQ(trig80::Cos(0.0L), 1.0L);
  for (const long double x : {1e-300L, -1e-30L, 1e-10L}) {
    EXPECT_EQ(trig80::Sin(x), x);
    EXPECT_EQ(trig80::Cos(x), 1.0L);
    long double s = 0.0L, c = 0.0L;
    trig80::SinCos(x, s, c);
    EXPECT_EQ(s, x);
    EXPECT_EQ(c, 1.0L);
  }
}

// Near the multiples of pi/2 the reduced angle is tiny and the result rests
// on the low parts of pi/2 (128 bits in all): one unit in the last place, or
// an absolute error below 2^-110 where the result itself is below 2^-60.
TEST(Trig80, MultiplesOfHalfPi) {
  const long double pio2 = 1.5707963267948966192313216916397514L;
  auto close = [](long double a, long double b) { return Ulps(a, b) <= 1.0L || std::fabs(a - b) < 0x1p-110L; };
  for (int k = -2000; k <= 2000; ++k) {
    SCOPED_TRACE(k);
    const long double x = k * pio2;
    const long double y = std::nextafter(x, 10000.0L);
    for (const long double a : {x, y}) {
      EXPECT_PRED2(close, trig80::Sin(a), std::sin(a));
      EXPECT_PRED2(close, trig80::Cos(a), std::cos(a));
    }
  }
}

TEST(Trig80, ArgumentsOutsideTheReductionGoToTheLibrary) {
  trig80::Reduced r{};
  EXPECT_FALSE(trig80::Reduce(std::numeric_limits<long double>::infinity(), r));
  EXPECT_FALSE(trig80::Reduce(std::numeric_limits<long double>::quiet_NaN(), r));
  EXPECT_FALSE(trig80::Reduce(1.0e30L, r));
  EXPECT_EQ(trig80::Sin(1.0e30L), std::sin(1.0e30L));
  EXPECT_EQ(trig80::Cos(-1.0e30L), std::cos(-1.0e30L));
  EXPECT_TRUE(std::isnan(trig80::Sin(std::numeric_limits<long double>::infinity())));
  long double s = 0.0L, c = 0.0L;
  trig80::SinCos(std::numeric_limits<long double>::quiet_NaN(), s, c);
  EXPECT_TRUE(std::isnan(s));
  EXPECT_TRUE(std::isnan(c));
}

TEST(Trig80, ReductionRecoversTheArgument) {
  const long double pio2 = 1.5707963267948966192313216916397514L;
  for (const long double x : {1.0L, -2.5L, 100.0L, 12345.678L, -7.0e8L}) {
    trig80::Reduced r{};
    ASSERT_TRUE(trig80::Reduce(x, r));
    EXPECT_LE(std::fabs(r.hi), pio2 / 2 * (1 + 1e-15L));
    const long double k = std::rint(x / pio2);
    EXPECT_EQ(r.quadrant, static_cast<int>(static_cast<long long>(k) & 3));
    EXPECT_NEAR(static_cast<double>(k * pio2 + r.hi + r.lo - x), 0.0, std::fabs(static_cast<double>(x)) * 1e-18);
  }
}

}  // namespace
