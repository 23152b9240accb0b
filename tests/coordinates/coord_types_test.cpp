// Value types xyz, xyzt, neu, neut, flh, flht: arithmetic, tolerant equality,
// range frames of the geodetic types, reading and printing by the settings.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "GNSS/flh.h"
#include "GNSS/flht.h"
#include "GNSS/neu.h"
#include "GNSS/neut.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "frame_capture.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
// Multiplying degrees by kDeg gives radians, and dividing radians by it gives degrees; for
// example, 46.5 * kDeg is about 0.81158 rad.
constexpr long double kDeg = kPi / 180;

// Print and read settings are process-wide: every test leaves them as found.
class CoordSettings : public ::testing::Test {
 protected:
  // Copies every setting the fixture's tests change before the body runs. TearDown writes each one
  // back, so later tests in the same process see the values found here.
  void SetUp() override {
    xyzSaved = {xyzns::NDec, xyzns::Width};
    xyzUnit = xyzns::Unit;
    neuSaved = {neuns::NDecNE, neuns::NDecU, neuns::WidthNE, neuns::WidthU, neuns::Unit, neuns::PrintType};
    flhSaved = {flhns::NDecFL, flhns::NDecH, flhns::WidthFL, flhns::WidthH, flhns::Unit};
    flhtUnit = flhtns::Unit;
  }
  void TearDown() override {
    xyzns::NDec = xyzSaved[0];
    xyzns::Width = xyzSaved[1];
    xyzns::Unit = xyzUnit;
    neuns::NDecNE = neuSaved[0];
    neuns::NDecU = neuSaved[1];
    neuns::WidthNE = neuSaved[2];
    neuns::WidthU = neuSaved[3];
    neuns::Unit = neuSaved[4];
    neuns::PrintType = neuSaved[5];
    flhns::NDecFL = flhSaved[0];
    flhns::NDecH = flhSaved[1];
    flhns::WidthFL = flhSaved[2];
    flhns::WidthH = flhSaved[3];
    flhns::Unit = flhSaved[4];
    flhtns::Unit = flhtUnit;
  }
  // Saved values are indexed in the order SetUp lists them: xyzSaved holds NDec then Width,
  // neuSaved holds NDecNE, NDecU, WidthNE, WidthU, Unit, PrintType, and flhSaved holds NDecFL,
  // NDecH, WidthFL, WidthH, Unit.
  std::array<uint16_t, 2> xyzSaved{};
  long double xyzUnit = 1;
  std::array<uint16_t, 6> neuSaved{};
  std::array<uint16_t, 5> flhSaved{};
  uint16_t flhtUnit = 0;
};

// Checks each component to within tol after narrowing both sides to double; a tol of 0 demands
// that the two doubles be equal, as the negated unit vector below requires.
void ExpectXyz(const xyz& v, long double x, long double y, long double z, long double tol = 1e-15L) {
  EXPECT_NEAR(static_cast<double>(v.GetX()), static_cast<double>(x), static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(v.GetY()), static_cast<double>(y), static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(v.GetZ()), static_cast<double>(z), static_cast<double>(tol));
}

TEST(CoordTypes, XyzArithmeticAndProducts) {
  const xyz a(1, 2, 3);
  const xyz b(4, -5, 6);
  ExpectXyz(a + b, 5, -3, 9);
  ExpectXyz(a - b, -3, 7, -3);
  ExpectXyz(a * 2.0L, 2, 4, 6);
  ExpectXyz(2.0L * a, 2, 4, 6);
  // Scalar product: 4 - 10 + 18 = 12.
  EXPECT_EQ(a * b, 1 * 4 - 2 * 5 + 3 * 6);
  // The vector product of (1, 2, 3) and (4, -5, 6) is (27, 6, -13).
  ExpectXyz(CrossP(a, b), 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4);
  // The vector product is perpendicular to both factors.
  EXPECT_EQ(CrossP(a, b) * a, 0);
  EXPECT_EQ(CrossP(a, b) * b, 0);
  // ElementP multiplies component by component, and sqrt on the next line takes the root of each
  // component.
  ExpectXyz(ElementP(a, b), 4, -10, 18);
  ExpectXyz(sqrt(xyz(4, 9, 16)), 2, 3, 4);
  xyz c(a);
  // (1, 2, 3) times 3 is (3, 6, 9), then halved to (1.5, 3, 4.5).
  c *= 3;
  c /= 2;
  ExpectXyz(c, 1.5, 3, 4.5);
  // The length is the root of 4 + 9 + 36 = 49.
  EXPECT_NEAR(static_cast<double>(xyz(2, 3, 6).GetLength()), 7.0, 1e-15);

  // Mixed forms with a satellite position use its position part only.
  const xyzt s(10, 20, 30, 99);
  // The clock term 99 of s plays no part in any of these results.
  ExpectXyz(a + s, 11, 22, 33);
  ExpectXyz(s + a, 11, 22, 33);
  ExpectXyz(a - s, -9, -18, -27);
  ExpectXyz(s - a, 9, 18, 27);
  // Scalar product with the position only: 1*10 + 2*20 + 3*30 = 140.
  EXPECT_EQ(a * s, 10 + 40 + 90);
  xyz d;
  // Assigning an xyzt copies its three position components.
  d = s;
  ExpectXyz(d, 10, 20, 30);
  d += s;
  ExpectXyz(d, 20, 40, 60);
  d -= s;
  ExpectXyz(d, 10, 20, 30);
}

TEST(CoordTypes, ToleranceOfEquality) {
  const xyz a(1, 2, 3);
  // A difference of 5e-15 counts as equal and 2e-14 does not, so the tolerance lies between the
  // two.
  EXPECT_TRUE(a == xyz(1, 2 + 5e-15L, 3));
  EXPECT_FALSE(a == xyz(1, 2 + 2e-14L, 3));
  EXPECT_TRUE(a != xyz(1, 2 + 2e-14L, 3));
  // For the four-component types the fourth term is compared as well.
  EXPECT_TRUE(xyzt(1, 2, 3, 4) == xyzt(1, 2, 3, 4 + 5e-15L));
  EXPECT_FALSE(xyzt(1, 2, 3, 4) == xyzt(1, 2, 3, 4 + 2e-14L));  // the clock term counts
  EXPECT_TRUE(neu(1, 2, 3) == neu(1 + 5e-15L, 2, 3));
  EXPECT_FALSE(neu(1, 2, 3) == neu(1, 2, 3 + 2e-14L));
  EXPECT_FALSE(neut(1, 2, 3, 4) == neut(1, 2, 3, 4 + 2e-14L));
  EXPECT_TRUE(flh(0.1L, 0.2L, 3) == flh(0.1L, 0.2L + 5e-15L, 3));
  EXPECT_FALSE(flht(0.1L, 0.2L, 3, 0) == flht(0.1L, 0.2L, 3, 2e-14L));
}

TEST(CoordTypes, XyztScalesPositionOnly) {
  xyzt a(1, 2, 3, 4);
  // sqrt(14) comes from 1 + 4 + 9; the clock term 4 is left out of the length.
  EXPECT_NEAR(static_cast<double>(a.GetLength()), std::sqrt(14.0), 1e-15);
  // Scaling changes x, y and z and leaves the clock term at 4.
  a *= 2;
  EXPECT_EQ(a, xyzt(2, 4, 6, 4));
  a /= 4;
  EXPECT_EQ(a, xyzt(0.5L, 1, 1.5L, 4));
  // (3, 4, 0) has length 5, and the factor -1 flips the direction; the clock term of the result is
  // 0, not 9.
  const xyzt u = xyzt(3, 4, 0, 9).GetUnitVector(-1);
  EXPECT_EQ(u, xyzt(-0.6L, -0.8L, 0, 0));
  // The rotation turns the position and keeps the clock term 7.
  const xyzt r = xyzt(1, 0, 0, 7).RotateZ(kPi / 2);
  EXPECT_NEAR(static_cast<double>(r.GetX()), 0, 1e-18);
  EXPECT_NEAR(static_cast<double>(r.GetY()), 1, 1e-18);
  EXPECT_EQ(r.GetT(), 7);
  // Sum and difference of two xyzt do combine the clock terms: 4 + 1 and 4 - 1.
  EXPECT_EQ(xyzt(1, 2, 3, 4) + xyzt(1, 1, 1, 1), xyzt(2, 3, 4, 5));
  EXPECT_EQ(xyzt(1, 2, 3, 4) - xyzt(1, 1, 1, 1), xyzt(0, 1, 2, 3));
}

TEST(CoordTypes, RotationsAndUnitVectors) {
  // Right-handed rotations of the basis vectors by +90 deg.
  ExpectXyz(xyz(1, 0, 0).RotateZ(kPi / 2), 0, 1, 0, 1e-18L);
  ExpectXyz(xyz(0, 1, 0).RotateX(kPi / 2), 0, 0, 1, 1e-18L);
  ExpectXyz(xyz(0, 0, 1).RotateY(kPi / 2), 1, 0, 0, 1e-18L);
  // A rotation keeps the length and undoes with the opposite angle.
  const xyz v(1234.5L, -678.9L, 4321.0L);
  // Rotating back applies the opposite angles in reverse order, since rotations about different
  // axes do not commute.
  const xyz w = v.RotateX(0.3L).RotateY(-1.1L).RotateZ(2.7L);
  EXPECT_NEAR(static_cast<double>(w.GetLength()), static_cast<double>(v.GetLength()), 1e-12);
  const xyz back = w.RotateZ(-2.7L).RotateY(1.1L).RotateX(-0.3L);
  ExpectXyz(back, v.GetX(), v.GetY(), v.GetZ(), 1e-12L);

  // Sun-distance components in metres: the scaled form keeps full precision.
  const xyz sun(1.2e11L, -8.0e10L, 3.5e10L);
  const xyz u = sun.GetUnitVector(1);
  EXPECT_NEAR(static_cast<double>(u.GetLength()), 1.0, 1e-18);
  ExpectXyz(u, sun.GetX() / sun.GetLength(), sun.GetY() / sun.GetLength(), sun.GetZ() / sun.GetLength(), 1e-18L);
  // With tolerance 0, the -1 form must be the exact negation of the +1 form.
  ExpectXyz(sun.GetUnitVector(-1), -u.GetX(), -u.GetY(), -u.GetZ(), 0);
  // The zero vector has no direction; it stays zero rather than NaN.
  ExpectXyz(xyz().GetUnitVector(1), 0, 0, 0, 0);
}

TEST(CoordTypes, NeuOperations) {
  neu a(3, 4, 12);
  // 9 + 16 + 144 = 169, so the length is 13.
  EXPECT_NEAR(static_cast<double>(a.GetLength()), 13.0, 1e-15);
  EXPECT_EQ(a + neu(1, 1, 1), neu(4, 5, 13));
  EXPECT_EQ(a - neu(1, 1, 1), neu(2, 3, 11));
  EXPECT_EQ(a * 2.0L, neu(6, 8, 24));
  EXPECT_EQ(2.0L * a, neu(6, 8, 24));
  EXPECT_EQ(ElementP(a, neu(2, 3, 4)), neu(6, 12, 48));
  EXPECT_EQ(sqrt(neu(9, 16, 144)), neu(3, 4, 12));
  // (3, 4, 12) halved is (1.5, 2, 6).
  a /= 2;
  EXPECT_EQ(a, neu(1.5L, 2, 6));
  EXPECT_EQ(neut(1, 2, 3, 4) + neut(1, 1, 1, 1), neut(2, 3, 4, 5));
  EXPECT_EQ(neut(1, 2, 3, 4) - neut(1, 1, 1, 1), neut(0, 1, 2, 3));
}

// --- range frames of the geodetic types -------------------------------------

TEST(CoordTypesDeathTest, FlhRefusesImpossibleAngles) {
  using coordtest::ClassFrame;
  using coordtest::Exactly;
  // One bad position: latitude f and longitude l in radians, and the message expected in the
  // frame.
  struct Row {
    long double f, l;
    const char* msg;
  };
  // Angles are held in radians and tested in radians.
  const Row bad[] = {
      {95, 0, "LATITUDE not valid"},            // far outside any bound
      {1.6L, 0, "LATITUDE not valid"},          // just beyond 90 deg
      {-1.6L, 0, "LATITUDE not valid"},
      {0, 200, "LONGITUDE not valid"},
      {0, 7.0L, "LONGITUDE not valid"},         // beyond 360 deg
      {0, -3.2L, "LONGITUDE not valid"},        // beyond -180 deg
      {95, 200, "LATITUDE not valid"},          // latitude is tested first
      {NAN, 0, "LATITUDE not valid"},
  };
  // Each row runs twice in child processes, once through the flh constructor and once through
  // flht, and each must exit with code 1.
  for (const Row& r : bad) {
    SCOPED_TRACE(r.msg);
    // In the child, std::cout is redirected into a string buffer, so only the error stream is
    // matched. Exactly anchors the class frame plus the program frame at both ends.
    EXPECT_EXIT(
        {
          coordtest::CaptureCoutUntilExit();
          flh p(r.f, r.l, 100);
        },
        ::testing::ExitedWithCode(1), Exactly(ClassFrame("flh", r.msg)));
    EXPECT_EXIT(
        {
          coordtest::CaptureCoutUntilExit();
          flht p(r.f, r.l, 100, 1e-3L);
        },
        ::testing::ExitedWithCode(1), Exactly(ClassFrame("flht", r.msg)));
  }
}

TEST(CoordTypesDeathTest, FlhSettersDeferTheTestToTheNextCopy) {
  using coordtest::ClassFrame;
  using coordtest::Exactly;
  flh p;
  p.Set(2.0L, 0, 0);  // stored without a test
  EXPECT_EQ(p.GetF(), 2.0L);
  // Copying p runs the range test that Set skipped: 2.0 rad is beyond pi/2, about 1.5708.
  EXPECT_EXIT(
      {
        coordtest::CaptureCoutUntilExit();
        flh q(p);
      },
      ::testing::ExitedWithCode(1), Exactly(ClassFrame("flh", "LATITUDE not valid")));
  // Assignment from p runs the same test as the copy constructor.
  EXPECT_EXIT(
      {
        coordtest::CaptureCoutUntilExit();
        flh q;
        q = p;
      },
      ::testing::ExitedWithCode(1), Exactly(ClassFrame("flh", "LATITUDE not valid")));
  // An increment that carries the longitude past 360 deg.
  EXPECT_EXIT(
      {
        coordtest::CaptureCoutUntilExit();
        flh q(0, 6.0L, 0);
        q += flh(0, 0.5L, 0);
      },
      ::testing::ExitedWithCode(1), Exactly(ClassFrame("flh", "LONGITUDE not valid")));
  flht t;
  // -9.0 rad is below -pi, about -3.1416. SetL stores it, and the copy below stops the process.
  t.SetL(-9.0L);
  EXPECT_EXIT(
      {
        coordtest::CaptureCoutUntilExit();
        flht q(t);
      },
      ::testing::ExitedWithCode(1), Exactly(ClassFrame("flht", "LONGITUDE not valid")));
}

TEST(CoordTypes, FlhAcceptsEveryRealPosition) {
  // Poles as extended-precision atan gives them, both longitude conventions
  // (-180..180 deg and the 0..360 deg of ocean-loading files).
  const long double poleL = std::atan(1.0L / 0.0L);
  const flh cases[] = {flh(poleL, 0, 0),          flh(-poleL, 0, 0),          flh(0, kPi, 0),
                       flh(0, -kPi, 0),           flh(0, 254.7374L * kDeg, 0), flh(1.0L, 3.5L, 100),
                       flh(0.5L, 2 * kPi, -50)};
  // += runs the range test, as the increment case above shows, so each case must pass it and come
  // back equal after the height is added and removed.
  for (const flh& c : cases) {
    flh copy(c);
    copy += flh(0, 0, 1);
    copy -= flh(0, 0, 1);
    EXPECT_EQ(copy, c);
  }
  // All four terms add: 0.3 + 0.1, -2.0 + 0.1, 5 + 1 and 7 + 1.
  EXPECT_EQ(flht(0.3L, -2.0L, 5, 7) + flht(0.1L, 0.1L, 1, 1), flht(0.4L, -1.9L, 6, 8));
}

// --- reading and printing ---------------------------------------------------

TEST_F(CoordSettings, XyzAndNeuPrintAndRead) {
  std::ostringstream os;
  // By default each component prints in a field of 14 with 4 decimals.
  os << xyz(4027893.7L, 307045.6L, -4919474.9L);
  EXPECT_EQ(os.str(), "  4027893.7000   307045.6000 -4919474.9000");
  xyzns::NDec = 2;
  xyzns::Width = 12;
  // In centimetres, 1.5 m prints as 150.00, in fields of 12 with 2 decimals.
  xyzns::Unit = xyzns::CM;
  os.str("");
  os << xyz(1.5L, -2.25L, 0);
  EXPECT_EQ(os.str(), "      150.00     -225.00        0.00");
  // Centimetres read back to metres.
  xyz r;
  // 1e4 cm reads as 100 m.
  std::istringstream("150 -225 1e4") >> r;
  EXPECT_EQ(r, xyz(1.5L, -2.25L, 100));

  os.str("");
  // The default neu layout puts north and east in fields of 12 and up in a field of 10, with 4
  // decimals each.
  os << neu(0.1L, 0.2L, 1.5L);
  EXPECT_EQ(os.str(), "      0.1000      0.2000    1.5000");
  neuns::PrintType = neuns::RINEX;  // up, east, north
  os.str("");
  os << neu(0.1L, 0.2L, 1.5L);
  // The RINEX layout puts each component in a field of 14.
  EXPECT_EQ(os.str(), "        1.5000        0.2000        0.1000");
  neuns::PrintType = neuns::NORINEX;
  // In millimetres, 0.1 m prints as 100.0, with the one decimal set by NDecNE and NDecU.
  neuns::Unit = neuns::MM;
  neuns::NDecNE = 1;
  neuns::NDecU = 1;
  os.str("");
  os << neu(0.1L, 0.2L, 1.5L);
  EXPECT_EQ(os.str(), "       100.0       200.0    1500.0");
  neu n;
  // Millimetre text reads back to metres.
  std::istringstream("100 200 1500") >> n;
  EXPECT_EQ(n, neu(0.1L, 0.2L, 1.5L));
}

TEST_F(CoordSettings, XyztNeutPrint) {
  std::ostringstream os;
  os << xyzt(1, 2, 3, 1.23e-4L);
  // The position prints in the xyz layout, then the clock term in a field of 12 with 6 decimals.
  EXPECT_EQ(os.str(), "        1.0000        2.0000        3.0000    0.000123");
  os.str("");
  os << neut(1, 2, 3, 0.25L);
  // neut uses the neu layout and a clock field of 10 with 6 decimals.
  EXPECT_EQ(os.str(), "      1.0000      2.0000    3.0000  0.250000");
  xyzt t;
  // Reading takes the four numbers in order, clock term last.
  std::istringstream("1 2 3 4") >> t;
  EXPECT_EQ(t, xyzt(1, 2, 3, 4));
  neut u;
  std::istringstream("1 2 3 4") >> u;
  EXPECT_EQ(u, neut(1, 2, 3, 4));
}

TEST_F(CoordSettings, FlhReadsEveryAngleForm) {
  struct Row {
    uint16_t unit;
    const char* text;
    long double f, l;  // expected, deg
  };
  // Packed DMS reads 46.0345123 as 46 deg 03 min 45.123 s and -15.3 as -15 deg 30 min. DMSV gives
  // degrees, minutes and seconds as separate numbers, so 0 30 36 is 0.5 + 36/3600 = 0.51 deg.
  const Row rows[] = {
      {flhns::RAD, "0.5 -1.25 100", 0.5L / kDeg, -1.25L / kDeg},
      {flhns::DEG, "46.5 -15.25 100", 46.5L, -15.25L},
      {flhns::DMS, "46.0345123 -15.3 100", 46 + 3 / 60.0L + 45.123L / 3600, -15.5L},
      {flhns::DMSV, "-10 30 0 10 30 0 100", -10.5L, 10.5L},
      // An angle between -1 and 0 deg keeps its sign from the degrees text.
      {flhns::DMSV, "-0 30 0 0 30 36 100", -0.5L, 0.51L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    flhns::Unit = r.unit;
    flh p;
    std::istringstream is(r.text);
    is >> p;
    // ASSERT ends the test at the first row the stream rejects, before its values are compared.
    ASSERT_FALSE(is.fail());
    EXPECT_NEAR(static_cast<double>(p.GetF() / kDeg), static_cast<double>(r.f), 1e-12);
    EXPECT_NEAR(static_cast<double>(p.GetL() / kDeg), static_cast<double>(r.l), 1e-12);
    // The height is read as given, whatever the angle form.
    EXPECT_EQ(p.GetH(), 100);

    // flht: the same angles, the clock term last.
    flhtns::Unit = r.unit;
    flht t;
    // The same text with the clock term 0.5 appended.
    std::istringstream ist(std::string(r.text) + " 0.5");
    ist >> t;
    ASSERT_FALSE(ist.fail());
    EXPECT_NEAR(static_cast<double>(t.GetF() / kDeg), static_cast<double>(r.f), 1e-12);
    EXPECT_NEAR(static_cast<double>(t.GetL() / kDeg), static_cast<double>(r.l), 1e-12);
    EXPECT_EQ(t.GetT(), 0.5L);
  }
  // Reading stores without a range test, like Set.
  flhns::Unit = flhns::DEG;
  flh wide;
  // 95 deg latitude and 400 deg longitude both stay as read, beyond the bounds the constructor
  // tests.
  std::istringstream("95 400 0") >> wide;
  EXPECT_NEAR(static_cast<double>(wide.GetF() / kDeg), 95, 1e-12);

  // SINEX reads nothing; a malformed value fails the stream and leaves the
  // position as it was.
  flhns::Unit = flhns::SINEX;
  flh keep(0.1L, 0.2L, 3);
  // The stream state is not checked here; only the unchanged position is.
  std::istringstream("1 2 3") >> keep;
  EXPECT_EQ(keep, flh(0.1L, 0.2L, 3));
  flhns::Unit = flhns::DMSV;
  // A letter in a number, too few fields, no text, and a fractional degree beside minutes and
  // seconds: each must fail the stream and leave the position untouched.
  for (const char* text : {"1x 30 0 10 30 0 100", "10 30", "", "10.5 30 0 1 2 3 4"}) {
    SCOPED_TRACE(text);
    std::istringstream is(text);
    is >> keep;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(keep, flh(0.1L, 0.2L, 3));
  }
}

TEST_F(CoordSettings, FlhPrintsEveryAngleForm) {
  // 46 deg 03 min 45.123 s latitude, -15 deg 30 min longitude, height 123.456 m.
  const flh p((46 + 3 / 60.0L + 45.123L / 3600) * kDeg, -(15 + 30 / 60.0L) * kDeg, 123.456L);
  std::ostringstream os;
  flhns::Unit = flhns::DEG;
  os << p;
  // Fields of width WidthFL follow each other without a separator.
  EXPECT_EQ(os.str(), " 46.06253417-15.50000000  123.4560");
  // DMS prints the packed form: degrees, then minutes and seconds after the point.
  flhns::Unit = flhns::DMS;
  os.str("");
  os << p;
  EXPECT_EQ(os.str(), " 46.03451230-15.30000000  123.4560");
  flhns::Unit = flhns::DMSV;
  flhns::NDecFL = 3;
  // In DMSV, NDecFL sets the decimals of the seconds and WidthFL the whole field of each angle.
  flhns::WidthFL = 16;
  os.str("");
  os << p;
  EXPECT_EQ(os.str(), "    46  3 45.123   -15 30  0.000  123.4560");
  flhns::Unit = flhns::SINEX;  // longitude first
  os.str("");
  // The SINEX layout prints seconds and height with one decimal, although NDecFL is 3.
  os << p;
  EXPECT_EQ(os.str(), "-15 30  0.0  46  3 45.1   123.5");
  flhns::Unit = 9;  // an unknown form prints nothing
  os.str("");
  os << p;
  EXPECT_EQ(os.str(), "");
}

}  // namespace
