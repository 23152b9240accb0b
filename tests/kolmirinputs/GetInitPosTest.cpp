// Kolmir's station: the receiver properties of BJFS as its header and the
// ANTEX file give them, the stop on an implausible a-priori position, the
// daily data quantity, and the surface test behind that stop.

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GNSS/antexNew.h"
#include "GNSS/elipsoid.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/StationGeometry.h"
#include "common/ProgramRun.h"
#include "kolmirinputs/MiniRinex.h"

using namespace progrun;

namespace {

const char* const kPrg = "Kolmir";

std::string Bjfs(const std::string& name) { return Shared("bjfs-2020001/" + name); }
const std::string kSp3 = "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3";

Result RunMini(const minirinex::Spec& spec, const std::string& dir, std::vector<std::string> more) {
  WriteFile(dir + "/mini.20o", minirinex::Text(spec));
  std::vector<std::string> args = {"-rmini.20o", "-ep" + Bjfs(kSp3), "-lC1", "-csG"};
  args.insert(args.end(), more.begin(), more.end());
  return RunProgram(KOLMIR_EXE, args, dir);
}

// The three numbers after prefix on the first line that starts with it.
std::vector<double> Numbers(const std::string& text, const std::string& prefix) {
  std::istringstream in(After(text, prefix));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

}  // namespace

// BJFS: marker, antenna and receiver from the header (README of the data
// set), the antenna type found in the ANTEX file, and the reference point
// 0.0465 m up the ellipsoid normal from the header position.
TEST(KolmirReceiverProperties, Bjfs) {
  const std::string atxFile = Shared("products-2013054/igs08_1719.atx");
  if (!Exists(Bjfs(kSp3)) || !Exists(atxFile)) GTEST_SKIP() << "BJFS data or ANTEX not found";
  const std::string dir = ScratchDir();
  Result r = RunProgram(KOLMIR_EXE, {"-r" + Bjfs("bjfs0010.20o"), "-ep" + Bjfs(kSp3), "-lC1", "-csG", "-md100"},
                        dir);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string& o = r.out;
  EXPECT_TRUE(Has(o, "GETTING STATION DATA PROPERTIES:\n================================\n"));
  const std::string antenna = "TRM59900.00     SCIS";
  const std::pair<const char*, std::string> lines[] = {
      {"  MARKER NAME / MARKER NUMBER         : ", "BJFS / 21601M001"},
      {"  GNSS antenna type / serial          : ", antenna + " / 5317361110          "},
      {"  GNSS receiver type / serial         : ", "TRIMBLE NETR9 / 5310K42306"},
      {"  GNSS observation data interval      : ", " 23:59:30.0  [86370.0 s]"},
      {"                 Number of epochs     : ", "    2880"},
      // A full day at 30 s covers it whole, so -md100 passes: each epoch
      // stands for its interval, (86370 + 30) / 864 and 2880 x 30 x 100 / 86400.
      {"  Quantity of daily GNSS data span    : ", "   100.0%"},
      {"  Number of daily GNSS data           : ", "   100.0%"},
      {"  RINEX header eccentricity [NEU]     :", "      0.0000      0.0000    0.0465"},
  };
  for (const auto& l : lines) EXPECT_EQ(After(o, l.first), l.second) << l.first;

  antex atx;
  atx.SetFile(atxFile);
  atx.ReadFile();
  atx.SetAntenna(antenna.c_str());
  EXPECT_GE(atx.GetAtxIndex(), 0) << "antenna type of the header not in the ANTEX file";

  const std::string cart = "              CARTESIAN COORDINATES   : ";
  const std::vector<double> marker = Numbers(o, cart);
  ASSERT_EQ(marker.size(), 3u);
  EXPECT_NEAR(marker[0], -2148744.6531, 1e-4);
  EXPECT_NEAR(marker[1], 4426641.5827, 1e-4);
  EXPECT_NEAR(marker[2], 4044656.5218, 1e-4);
  const std::string phc = o.substr(o.find("  A-priori PHASE CENTER coordinates"));
  const std::vector<double> arp = Numbers(phc, cart);
  ASSERT_EQ(arp.size(), 3u);
  // Up = (cos B cos L, cos B sin L, sin B) at 39.609 N, 115.892 E (README).
  const double d2r = 3.141592653589793 / 180, B = 39.609 * d2r, L = 115.892 * d2r, up = 0.0465;
  EXPECT_NEAR(arp[0] - marker[0], up * std::cos(B) * std::cos(L), 2e-4);
  EXPECT_NEAR(arp[1] - marker[1], up * std::cos(B) * std::sin(L), 2e-4);
  EXPECT_NEAR(arp[2] - marker[2], up * std::sin(B), 2e-4);
}

// A header without a usable position (and no coordinate file) stops the run
// with the frame naming the file, before any geometry is formed.
TEST(KolmirReceiverProperties, ImplausiblePositionStops) {
  if (!Exists(Bjfs(kSp3))) GTEST_SKIP() << "BJFS data not found";
  // m: zeros, and BJFS lifted by about 300 km along its geocentric direction
  const double positions[][3] = {{0, 0, 0}, {-2249926, 4635092, 4235126}};
  for (const auto& p : positions) {
    SCOPED_TRACE(p[0]);
    minirinex::Spec s;
    for (int k = 0; k < 3; ++k) s.position[k] = p[k];
    const std::string dir = ScratchDir();
    Result r = RunMini(s, dir, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, "STATION BJFS HAS NO PLAUSIBLE A-PRIORI POSITION (APPROX POSITION XYZ OF "
                                           "RINEX FILE mini.20o OR APRIORI COORDINATE FILE) - NOT WITHIN 100 KM OF "
                                           "THE EARTH'S SURFACE!")))
        << r.err;
    EXPECT_FALSE(Has(r.out, "  A-priori coordinates (stabilization):"));
    EXPECT_FALSE(Has(r.out + r.err, "nan"));
  }
}

// Too little data with -md: the stop text on the percentage line, the error
// frame naming the share and -md, status 1; without -md no percentage line.
TEST(KolmirReceiverProperties, DailyQuantity) {
  if (!Exists(Bjfs(kSp3))) GTEST_SKIP() << "BJFS data not found";
  // Four epochs at 30 s: 90 s and the last epoch's 30 s are 0.14 % of a day.
  Result r = RunMini({}, ScratchDir(), {"-md50"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.out, "  Quantity of daily GNSS data span    :      0.1%  *** PROBLEMATIC QUANTITY OF DATA ... "
                         "ABORTING PROCESS!!\n\n"))
      << r.out;
  EXPECT_FALSE(Has(r.out, "  Number of daily GNSS data"));
  EXPECT_TRUE(Has(r.err, "\n" + ErrorLine(kPrg, "DAILY DATA SPAN OF THE RINEX FILE 0.14% BELOW THE MINIMUM 50.00% SET "
                                                "BY -md!") + "\n     Exiting Kolmir ... \n"))
      << r.err;
  Result plain = RunMini({}, ScratchDir(), {});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_FALSE(Has(plain.out, "Quantity of daily GNSS data"));
}

// Heights from the closed form of flh2xyz: within 100 km of the GRS80
// surface is a position, further off or at the origin it is not.
TEST(NearEarthSurface, HeightLimit) {
  elipsoid grs80;
  grs80.Set(elipsoidns::GRS80);
  const long double d2r = 3.14159265358979323846L / 180;
  struct Row {
    long double latDeg, lonDeg, h;  // deg, deg, m
    bool near;
  };
  const Row rows[] = {
      {39.609L, 115.892L, 88, true},   {90, 0, 99.9e3L, true},      {90, 0, 100.1e3L, false},
      {0, -70, -99.9e3L, true},        {0, -70, -100.1e3L, false},  {-45, 200, 20e6L, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.latDeg);
    SCOPED_TRACE(r.h);
    const xyz p = flh2xyz(flh(r.latDeg * d2r, r.lonDeg * d2r, r.h), grs80);
    EXPECT_EQ(NearEarthSurface(p, grs80), r.near);
  }
  EXPECT_FALSE(NearEarthSurface(xyz(0, 0, 0), grs80));
  EXPECT_FALSE(NearEarthSurface(xyz(NAN, 1, 1), grs80));
}
