/*
 * These tests check the Klobuchar ionosphere model: IonKlobuchar reads a RINEX 2 navigation header
 * through operator>> or ReadFile, and CalcIonDelay is compared with IcdDelay, an independent
 * IS-GPS-200 implementation. IcdDelay takes coefficients that ParseCoefficients extracts from the
 * raw header with sscanf. A Branches record collects, across every file and case, which branches
 * of the model ran, and the test requires all six. Death tests feed damaged headers and match the
 * exact error frame printed before exit code 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "GNSS/IonKlobuchar.h"
#include "ionosphere/IonosphereTestUtil.h"

using iontest::Fixture;
using iontest::Lit;

namespace {

// Coefficients read from the header line by the C library, independently of
// the reader under test: the D exponents become E.
bool ParseCoefficients(const std::string& header, const char* label, double (&c)[4]) {
  // The function scans the header text line by line and stops at the first line containing the
  // label. It returns false when the label is absent or when fewer than four numbers parse.
  std::istringstream in(header);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(label) == std::string::npos) continue;
    // Only columns 0-59 hold the numbers, since the label starts at column 60. The D-to-E swap is
    // needed because sscanf does not accept Fortran D exponents, e.g. 0.4657D-08 becomes
    // 0.4657E-08.
    std::string s = line.substr(0, 60);
    for (char& ch : s)
      if (ch == 'D' || ch == 'd') ch = 'E';
    return std::sscanf(s.c_str(), "%lf %lf %lf %lf", &c[0], &c[1], &c[2], &c[3]) == 4;
  }
  return false;
}

// The function collects lines up to and including END OF HEADER. An unopened file yields an empty
// string, which makes ParseCoefficients fail at the ASSERT.
std::string HeaderOf(const std::string& path) {
  std::ifstream in(path);
  std::string line, h;
  while (std::getline(in, line)) {
    h += line + "\n";
    if (line.find("END OF HEADER") != std::string::npos) break;
  }
  return h;
}

// Which branches of the model a case went through.
struct Branches {
  // IcdDelay sets these flags as it passes each branch.
  bool day = false, night = false, phiClamp = false, ampClamp = false, perClamp = false, wrap = false;
};

// IS-GPS-200, 20.3.3.5.2.5 and figure 20-4: single-frequency ionospheric
// correction, written independently of the library with angles in radians
// for the trigonometry and semicircles for the polynomials.
double IcdDelay(const double (&alpha)[4], const double (&beta)[4], double latDeg, double lonDeg, double elDeg,
                double azDeg, double gpsSod, Branches& b) {
  const double kPi = 3.14159265358979323846;
  // 45 degrees of elevation is 0.25 semicircles.
  const double el = elDeg / 180.0;            // semicircles
  const double az = azDeg * kPi / 180.0;      // radians
  // psi is the Earth-central angle in semicircles. At el 0.25 it is 0.0137/0.36 - 0.022, about
  // 0.01606.
  const double psi = 0.0137 / (el + 0.11) - 0.022;
  double phiI = latDeg / 180.0 + psi * std::cos(az);
  // The limit of 0.416 semicircles is about 74.9 degrees. copysign keeps the hemisphere of the
  // pierce point.
  if (std::fabs(phiI) > 0.416) {
    phiI = std::copysign(0.416, phiI);
    b.phiClamp = true;
  }
  // phiI is in semicircles, so the cosine takes phiI * pi.
  const double lamI = lonDeg / 180.0 + psi * std::sin(az) / std::cos(phiI * kPi);
  const double phiM = phiI + 0.064 * std::cos((lamI - 1.617) * kPi);
  // One semicircle of longitude equals 43200 s of local time. The wrap flag is set before fmod
  // folds t back into the day.
  double t = 4.32e4 * lamI + gpsSod;
  if (t >= 86400.0 || t < 0.0) b.wrap = true;
  t = std::fmod(t, 86400.0);
  // fmod keeps the sign of its first argument, so a negative time such as -1000 needs 86400 added
  // to become 85400.
  if (t < 0.0) t += 86400.0;
  double amp = 0.0, per = 0.0;
  // Horner's scheme from the highest coefficient gives a0 + a1 phiM + a2 phiM^2 + a3 phiM^3.
  for (int n = 3; n >= 0; --n) {
    amp = amp * phiM + alpha[n];
    per = per * phiM + beta[n];
  }
  if (amp < 0.0) {
    amp = 0.0;
    b.ampClamp = true;
  }
  if (per < 72000.0) {
    per = 72000.0;
    b.perClamp = true;
  }
  // The phase is in radians and is 0 at 50400 s of local time, where the day term peaks.
  const double x = 2.0 * kPi * (t - 50400.0) / per;
  // The obliquity factor F at 90 degrees (el 0.5) is 1 + 16 * 0.03^3 = 1.000432, the value used in
  // the zero-coefficient test.
  const double f = 1.0 + 16.0 * std::pow(0.53 - el, 3.0);
  double seconds = 0.0;
  // At |x| of 1.57 or more, only the constant 5 ns term remains.
  if (std::fabs(x) < 1.57) {
    seconds = f * (5.0e-9 + amp * (1.0 - x * x / 2.0 + std::pow(x, 4.0) / 24.0));
    b.day = true;
  } else {
    seconds = f * 5.0e-9;
    b.night = true;
  }
  // Seconds are turned into metres by the speed of light.
  return seconds * 299792458.0;
}

struct Case {
  // lat, lon, el and az are in degrees; sod is GPS seconds of day.
  double lat, lon, el, az, sod;
};

// Mid-latitude day and night, low elevation, high northern and southern
// geomagnetic latitudes (clamps), the equator, and local times that wrap
// around the day.
const Case kCases[] = {
    {46.0, 14.5, 45.0, 120.0, 3600.0},   {46.0, 14.5, 45.0, 200.0, 46800.0}, {46.0, 14.5, 5.0, 270.0, 43200.0},
    {40.8, 0.5, 15.0, 30.0, 50400.0},    {75.0, -40.0, 20.0, 0.0, 57600.0},  {-70.0, 140.0, 25.0, 180.0, 10800.0},
    {0.0, -60.0, 60.0, 90.0, 64800.0},   {-33.9, 18.4, 90.0, 0.0, 41000.0},  {10.0, -170.0, 30.0, 300.0, 1000.0},
    {35.0, 170.0, 12.0, 60.0, 80000.0},  {62.0, 25.0, 35.0, 10.0, 39600.0},  {-45.0, 170.0, 50.0, 225.0, 82800.0},
};

}  // namespace

TEST(IonKlobuchar, ReadsTheNavigationHeader) {
  std::ifstream in(Fixture("nav_header.txt"));
  IonKlobuchar k;
  in >> k;
  // The values come from the fixture file's header lines.
  EXPECT_FLOAT_EQ(k.GetVersion(), 2.0f);
  EXPECT_EQ(k.GetType(), "NAVIGATION DATA");
  EXPECT_EQ(k.GetPgm(), "CCRINEXN V1.6.0 UX");
  EXPECT_EQ(k.GetRunBy(), "CDDIS");
  EXPECT_EQ(k.GetDate(), "02-JUL-10 15:33");
  const double alpha[4] = {0.4657e-08, 0.1490e-07, -0.5960e-07, -0.1192e-06};
  const double beta[4] = {0.8192e+05, 0.8192e+05, -0.6554e+05, -0.5243e+06};
  for (int j = 0; j < 4; ++j) {
    EXPECT_DOUBLE_EQ(static_cast<double>(k.GetAlfa(j)), alpha[j]);
    EXPECT_DOUBLE_EQ(static_cast<double>(k.GetBeta(j)), beta[j]);
  }
  EXPECT_DOUBLE_EQ(static_cast<double>(k.GetA0()), -0.838190317154e-08);
  EXPECT_DOUBLE_EQ(static_cast<double>(k.GetA1()), -0.213162820728e-13);
  EXPECT_EQ(k.GetT(), 503808);
  EXPECT_EQ(k.GetW(), 566);
  EXPECT_EQ(k.GetLeaps(), 15);
  // The stream stands at the first data record.
  std::string next;
  std::getline(in, next);
  EXPECT_EQ(next.substr(0, 22), " 1 10  7  1  0  0  0.0");
}

TEST(IonKlobuchar, DelayEqualsIsGps200OnRealCoefficients) {
  // The fixture is always used; the shared navigation files join only when they open.
  std::vector<std::string> files = {Fixture("nav_header.txt")};
  const std::string shared = SHARED_DATA_DIR;
  for (const char* f : {"/products-2010182/brdc1820.10n", "/products-2013054/brdc0540.13n",
                        "/bjfs-2020001/brdc0010.20n", "/upc-2010077/brdc0770.10n",
                        "/geonet-0759-3040-2005092/30400920.05n"})
    if (std::ifstream(shared + f).good()) files.push_back(shared + f);

  // seen gathers branches over all files and cases, so one case per branch is enough.
  Branches seen;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const std::string header = HeaderOf(path);
    double alpha[4], beta[4];
    ASSERT_TRUE(ParseCoefficients(header, "ION ALPHA", alpha));
    ASSERT_TRUE(ParseCoefficients(header, "ION BETA", beta));
    std::ifstream in(path);
    IonKlobuchar k;
    in >> k;
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon << " " << c.el << " " << c.az << " " << c.sod);
      Branches b;
      const double expected = IcdDelay(alpha, beta, c.lat, c.lon, c.el, c.az, c.sod, b);
      // IcdDelay works in double precision, so the library result must agree within 1e-9 m.
      EXPECT_NEAR(k.CalcIonDelay(c.lat, c.lon, c.el, c.az, c.sod), expected, 1e-9);
      seen.day |= b.day;
      seen.night |= b.night;
      seen.phiClamp |= b.phiClamp;
      seen.ampClamp |= b.ampClamp;
      seen.perClamp |= b.perClamp;
      seen.wrap |= b.wrap;
    }
  }
  // The cases went through every branch of the model.
  EXPECT_TRUE(seen.day);
  EXPECT_TRUE(seen.night);
  EXPECT_TRUE(seen.phiClamp);
  EXPECT_TRUE(seen.ampClamp);
  EXPECT_TRUE(seen.perClamp);
  EXPECT_TRUE(seen.wrap);
}

TEST(IonKlobuchar, ZeroCoefficientsGiveTheNightTimeTermEverywhere) {
  // The expectations show that a default-constructed reader has zero coefficients. The amplitude
  // is then 0 and the period is clamped to 72000, so day and night both give F * 5 ns whatever the
  // time.
  const IonKlobuchar k;
  const double c5ns = 5e-9 * 299792458.0;
  struct Row {
    double el, f;  // F = 1 + 16 (0.53 - E)^3, E in semicircles
  } rows[] = {{90.0, 1.000432}, {30.0, 1.0 + 16.0 * std::pow(0.53 - 1.0 / 6.0, 3.0)}, {5.0, 1.0 + 16.0 * std::pow(0.53 - 5.0 / 180.0, 3.0)}};
  for (const Row& r : rows) {
    for (double sod : {0.0, 50400.0, 86399.0}) {
      SCOPED_TRACE(::testing::Message() << r.el << " " << sod);
      EXPECT_NEAR(k.CalcIonDelay(46.0, 14.5, r.el, 45.0, sod), r.f * c5ns, 1e-12);
      EXPECT_NEAR(k.CalcIonDelay(-30.0, -120.0, r.el, 300.0, sod), r.f * c5ns, 1e-12);
    }
  }
  // 1.000432 * 5e-9 * 299792458 is about 1.4996 m at zenith.
  EXPECT_NEAR(k.CalcIonDelay(0.0, 0.0, 90.0, 0.0, 0.0), 1.4996, 1e-4);
}

TEST(IonKlobuchar, PiercePointLatitudeIsLimitedTo0416Semicircles) {
  std::ifstream in(Fixture("nav_header.txt"));
  IonKlobuchar k;
  in >> k;
  // Looking north from 80 and from 88 degrees both put the pierce point at
  // the limit, and nothing else of the model depends on the station latitude.
  for (double sod : {20000.0, 50400.0, 70000.0})
    EXPECT_EQ(k.CalcIonDelay(80.0, 10.0, 40.0, 0.0, sod), k.CalcIonDelay(88.0, 10.0, 40.0, 0.0, sod));
  // Azimuth 180 pushes phiI south past -0.416, so both southern stations clamp to the same value.
  EXPECT_EQ(k.CalcIonDelay(-80.0, 10.0, 40.0, 180.0, 50400.0), k.CalcIonDelay(-88.0, 10.0, 40.0, 180.0, 50400.0));
}

TEST(IonKlobuchar, UnknownHeaderLabelWarnsAndReadingGoesOn) {
  std::string header = iontest::ReadAll(Fixture("nav_header.txt"));
  // 9 characters plus 51 spaces put the label at column 60. The line is inserted before the ION
  // ALPHA line, so the ION BETA check shows that reading went on past the warning.
  const std::string extra = std::string("some text") + std::string(51, ' ') + "MY OWN LABEL\n";
  header.insert(header.find("    0.4657D-08"), extra);
  std::istringstream in(header);
  IonKlobuchar k;
  testing::internal::CaptureStdout();
  in >> k;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### IonKlobuchar: Warning -> MY OWN LABEL -> UNKNOWN HEADER LABEL ####\n"
            "     Continuing IonKlobuchar ... \n");
  EXPECT_DOUBLE_EQ(static_cast<double>(k.GetBeta(3)), -0.5243e+06);
}

TEST(IonKlobucharDeathTest, DamagedHeadersEndRunWithFrame) {
  const std::string nav = iontest::ReadAll(Fixture("nav_header.txt"));
  // without drops every line containing the label, which yields a header lacking that record.
  auto without = [&](const std::string& label) {
    std::istringstream in(nav);
    std::string line, out;
    while (std::getline(in, line))
      if (line.find(label) == std::string::npos) out += line + "\n";
    return out;
  };
  std::string badAlpha = nav;
  // The replacement keeps the same length, so the columns stay aligned and only the value is
  // damaged.
  badAlpha.replace(badAlpha.find("0.4657D-08"), 10, "0.46X7D-08");
  std::string obs = nav;
  obs.replace(obs.find("NAVIGATION DATA"), 16, "OBSERVATION DATA");
  const auto frame = [](const std::string& m) { return Lit("**** Klobuchar iono: Error -> " + m + " ****"); };
  struct Row {
    const char* name;
    std::string content;
    std::string frame;
  } rows[] = {
      {"empty", "", frame("NAVIGATION FILE IS EMPTY!")},
      {"truncated", nav.substr(0, nav.find("    15 ")), frame("NAVIGATION FILE HEADER ENDS BEFORE THE END OF HEADER LINE!")},
      {"garbage", "hello world\n\x01\x02\x03 binary junk\n", frame("NAVIGATION FILE HEADER ENDS BEFORE THE END OF HEADER LINE!")},
      {"not navigation data", obs, frame("FILE VERSION IS NOT \"NAVIGATION DATA\"!!")},
      {"garbage coefficient", badAlpha, frame("ION ALPHA LINE OF THE NAVIGATION FILE HEADER IS NOT VALID!")},
      {"no ION BETA", without("ION BETA"), frame("NAVIGATION FILE HEADER HAS NO ION ALPHA AND ION BETA LINES!")},
      {"no version line", without("RINEX VERSION"), frame("NAVIGATION FILE HEADER HAS NO RINEX VERSION / TYPE LINE!")},
      {"over-long line", std::string(120, 'x') + "\n" + nav, frame("NAVIGATION FILE HEADER LINE LONGER THAN 99 CHARACTERS!")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::istringstream in(r.content);
    IonKlobuchar k;
    // CoutToCerr runs in the child process inside the exit statement, since EXPECT_EXIT matches
    // only the child's stderr.
    EXPECT_EXIT((iontest::CoutToCerr(), in >> k), ::testing::ExitedWithCode(1), r.frame);
  }
  // The path does not exist, so the stream fails to open and reading ends with the can-not-be-read
  // frame.
  std::ifstream missing("/nonexistent/brdc0010.20n");
  IonKlobuchar k;
  EXPECT_EXIT(missing >> k, ::testing::ExitedWithCode(1), frame("NAVIGATION FILE CAN NOT BE READ!"));
}

// Read from a named file, a coefficient takes the decimal form of every
// product field, its D exponent applied: one beyond the double range (it
// would turn the model into infinity and drop the observations) or in a
// hexadecimal form is damage, and the frame names the file and the line.
TEST(IonKlobucharDeathTest, DamagedCoefficientNamesTheFileAndTheLine) {
  const std::string nav = iontest::ReadAll(Fixture("nav_header.txt"));
  struct Row {
    const char* name;
    const char* from;
    const char* to;
    const char* what;
  } rows[] = {
      {"overflowing alpha", "0.4657D-08", "0.4657D999", "ION ALPHA VALUE 1 NOT VALID (LINE 4)"},
      {"hexadecimal alpha", "0.1490D-07", "  0x1fD-07", "ION ALPHA VALUE 2 NOT VALID (LINE 4)"},
      {"overflowing beta", "-0.6554D+05", "-0.6554D999", "ION BETA VALUE 3 NOT VALID (LINE 5)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string text = nav;
    // Each row edits one coefficient of the fixture text.
    const std::size_t at = text.find(r.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(r.from), r.to);
    // The row index, taken as &r - rows, makes every temporary file name distinct.
    const std::string path = iontest::WriteTemp(std::string("klob_") + std::to_string(&r - rows) + ".n", text);
    IonKlobuchar k;
    EXPECT_EXIT((iontest::CoutToCerr(), k.ReadFile(path)), ::testing::ExitedWithCode(1),
                Lit("**** Klobuchar iono: Error -> NAVIGATION FILE " + path + " - " + r.what + " ****"));
  }
  // A RINEX 3 file keeps its coefficients in IONOSPHERIC CORR lines, which
  // the reader does not take: the frame says that it reads a RINEX 2 header.
  const std::string rinex3 =
      "     3.04           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE\n"
      "GPSA   1.1176E-08  7.4506E-09 -5.9605E-08 -5.9605E-08       IONOSPHERIC CORR\n"
      "GPSB   9.0112E+04  0.0000E+00 -1.9661E+05 -6.5536E+04       IONOSPHERIC CORR\n"
      "                                                            END OF HEADER\n";
  // The header is a RINEX 3.04 one whose only coefficient records are IONOSPHERIC CORR lines.
  const std::string path3 = iontest::WriteTemp("klob_rinex3.rnx", rinex3);
  IonKlobuchar k3;
  EXPECT_EXIT((iontest::CoutToCerr(), k3.ReadFile(path3)), ::testing::ExitedWithCode(1),
              Lit("**** Klobuchar iono: Error -> NAVIGATION FILE " + path3 +
                  " - RINEX VERSION 3.04: ONLY A RINEX 2 HEADER (ION ALPHA AND ION BETA LINES) IS READ (LINE 1) ****"));
  // The valid file gives the coefficients the stream reader gives.
  IonKlobuchar fromFile, fromStream;
  // ReadFile and operator>> must give identical coefficients for the valid file.
  fromFile.ReadFile(Fixture("nav_header.txt"));
  std::istringstream in(nav);
  in >> fromStream;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(fromFile.GetAlfa(k), fromStream.GetAlfa(k));
    EXPECT_EQ(fromFile.GetBeta(k), fromStream.GetBeta(k));
  }
}
