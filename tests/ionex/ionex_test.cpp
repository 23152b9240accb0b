// IONEX ionosphere maps: reading, node values, interpolation, the
// not-available value, the exponent, the time argument across midnight and
// the frames of damaged files.

#include "GNSS/IONEX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/TEC.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "common/TestText.h"

namespace fs = std::filesystem;

namespace {

const std::string kSmall = std::string(TEST_DATA_DIR) + "/ionex/small.ionex";
const std::string kExcerpt = std::string(TEST_DATA_DIR) + "/ionex/codg_excerpt.15i";
const std::string kFull = std::string(SHARED_DATA_DIR) + "/zimm-2015235/corg2350.15i";

// 40.3e16 / f1^2 with f1 = 1575.42 MHz, m per TEC unit on GPS L1.
const long double kMetrePerTECU = 40.3e16L / (1575.42e6L * 1575.42e6L);

mjd Epoch(int y, int mo, int d, int h, int mi, long double s = 0.0L) {
  return ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                           static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s));
}

struct Ionex {
  IONEXHeader h;
  IONEXData d{h};
  IONEX x{h, d};
  explicit Ionex(const std::string& path) {
    x.SetFile(path);
    x.ReadFile();
  }
  // Vertical TEC in TEC units (elevation 90 deg), bilinear/linear type.
  long double Vertical(const mjd& t, long double beta, long double la, int32_t type = 1, int32_t tecv = 0) {
    const long double elev = 90.0L;
    const int32_t unit = 1;
    return x.CalcIonDelay(t, beta, la, elev, unit, type, tecv);
  }
};

// The node value of the hand-made file: map k, row r (0 at 50N), column c.
long double SmallNode(int k, int r, int c) { return (100.0L * k + 10.0L * r + c) / 10.0L; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path Scratch() {
  fs::path dir = fs::temp_directory_path() /
                 ("ionex_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::create_directories(dir);
  return dir;
}

std::string Write(const fs::path& dir, const std::string& name, const std::string& text) {
  const fs::path p = dir / name;
  std::ofstream(p) << text;
  return p.string();
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const std::size_t k = s.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) s.replace(k, from.size(), to);
  return s;
}

// Independent reading of one latitude row of TEC map `map` (1-based) of an
// IONEX file: the integer values of the row whose header holds latitude lat.
std::vector<long> RowOfMap(const std::string& path, int map, double lat) {
  std::ifstream in(path);
  std::string line;
  int current = 0;
  bool inRow = false;
  std::vector<long> row;
  while (std::getline(in, line)) {
    if (line.find("START OF TEC MAP") != std::string::npos) ++current;
    if (current != map) continue;
    if (line.find("LAT/LON1/LON2/DLON/H") != std::string::npos) {
      if (inRow) break;
      inRow = std::fabs(std::stod(line.substr(2, 6)) - lat) < 1e-9;
      continue;
    }
    if (inRow) {
      if (line.find("END OF TEC MAP") != std::string::npos) break;
      std::istringstream w(line);
      long v;
      while (w >> v) row.push_back(v);
    }
  }
  return row;
}

}  // namespace

TEST(Ionex, SmallFileHeaderGridAndBiases) {
  testing::internal::CaptureStderr();
  Ionex io(kSmall);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // every label known

  EXPECT_EQ(io.h.nMaps, 3);
  EXPECT_EQ(io.h.interval, 3600);
  EXPECT_EQ(io.h.exponent, -1);
  EXPECT_EQ(io.h.type, "IONOSPHERE MAPS");
  EXPECT_EQ(io.h.pgm, "HANDMADE");
  EXPECT_EQ(io.h.MapFun, "COSZ");
  EXPECT_EQ(io.d.neph, 3);
  EXPECT_EQ(io.d.nhgt, 1);
  EXPECT_EQ(io.d.nlat, 3);
  EXPECT_EQ(io.d.nlon, 5);
  EXPECT_TRUE(io.d.EPH(0) == Epoch(2015, 8, 23, 22, 0));
  EXPECT_TRUE(io.d.EPH(2) == Epoch(2015, 8, 24, 0, 0));
  EXPECT_TRUE(io.h.lastEph == Epoch(2015, 8, 24, 0, 0));

  // Bias lines: ns in the file, s in the model; C05 has no number here.
  EXPECT_EQ(io.h.nSat, 3);
  EXPECT_EQ(io.h.nStats, 1);
  const uint16_t g01 = 1, r02 = 102, g05 = 5, c05 = 305;
  const int16_t g01s = 1;
  EXPECT_DOUBLE_EQ(static_cast<double>(io.x.GetDCB(g01)), -7.720e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(io.x.GetDCB(g01s)), -7.720e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(io.x.GetDCB(r02)), 0.466e-9);
  EXPECT_EQ(io.x.GetDCB(g05), 0.0L);
  EXPECT_EQ(io.x.GetDCB(c05), 0.0L);
}

TEST(Ionex, NodeValuesExactAndNotAvailableKept) {
  Ionex io(kSmall);
  for (int k = 0; k < 3; ++k)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) {
        // The first row of a map (50N) is stored at the highest index.
        const long double v = io.d.TECVAL(k, 0, 2 - r, c);
        if (k == 1 && r == 1 && c == 2) {
          EXPECT_FALSE(TEC::IsAvailable(v)) << "9999 read as a value";
          continue;
        }
        EXPECT_EQ(v, SmallNode(k, r, c)) << k << " " << r << " " << c;
        const long double rms = io.d.TECRMS(k, 0, 2 - r, c);
        EXPECT_EQ(rms, ((100 * k + 10 * r + c) / 10 + 1) / 10.0L);
      }
  // Delay at nodes (zenith, TEC units) is the node value itself.
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 22, 0), 45.0L, 5.0L), SmallNode(0, 1, 1));
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 23, 0), 40.0L, 0.0L), SmallNode(1, 2, 0));
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 22, 0), 50.0L, 20.0L), SmallNode(0, 0, 4));
}

TEST(Ionex, BetweenNodesBilinearInSpaceLinearInTimeWithMapping) {
  Ionex io(kSmall);
  // 22:30 at 42N 16E: maps 0 and 1 (dsec 0.5), cell rows 40N (r 2) and 45N
  // (r 1), columns 15E (c 3) and 20E (c 4); dbeta 0.4, dla 0.2.
  const long double b = 2.0L / 5.0L, a = 1.0L / 5.0L;
  auto grid = [&](int k) {
    return (1 - a) * (1 - b) * SmallNode(k, 2, 3) + a * (1 - b) * SmallNode(k, 2, 4) +
           (1 - a) * b * SmallNode(k, 1, 3) + a * b * SmallNode(k, 1, 4);
  };
  const long double vert = 0.5L * grid(0) + 0.5L * grid(1);
  const mjd t = Epoch(2015, 8, 23, 22, 30);
  EXPECT_NEAR(static_cast<double>(io.Vertical(t, 42.0L, 16.0L)), static_cast<double>(vert), 1e-15);

  // Slant delay in metres at 30 deg elevation: single layer at 450 km over
  // a 6371 km sphere.
  const long double elev = 30.0L, la = 16.0L, beta = 42.0L;
  int32_t unit = 0, type = 1, tecv = 0;
  const long double sinzp = 6371.0L / 6821.0L * std::sin(60.0L * 3.141592653589793L / 180.0L);
  const long double expected = vert / std::sqrt(1.0L - sinzp * sinzp) * kMetrePerTECU;
  EXPECT_NEAR(static_cast<double>(io.x.CalcIonDelay(t, beta, la, elev, unit, type, tecv)),
              static_cast<double>(expected), 1e-12);
  // Elevation 0: cos z' = sqrt(1 - (6371/6821)^2); TEC units.
  const long double e0 = 0.0L;
  unit = 1;
  EXPECT_NEAR(static_cast<double>(io.x.CalcIonDelay(t, beta, la, e0, unit, type, tecv)),
              static_cast<double>(vert / std::sqrt(1.0L - (6371.0L / 6821.0L) * (6371.0L / 6821.0L))), 1e-12);
}

TEST(Ionex, EpochAcrossMidnightUsesTheFullEpoch) {
  Ionex io(kSmall);
  // The third map is at 0:00 of the next day: its seconds of day are 0,
  // yet it is the last map, not one before the first.
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 24, 0, 0), 40.0L, 0.0L), SmallNode(2, 2, 0));
  // 23:45 lies between maps 1 and 2 (dsec 0.75).
  const long double v = 0.25L * SmallNode(1, 2, 0) + 0.75L * SmallNode(2, 2, 0);
  EXPECT_NEAR(static_cast<double>(io.Vertical(Epoch(2015, 8, 23, 23, 45), 40.0L, 0.0L)), static_cast<double>(v),
              1e-15);
  // 0:30 of the next day, half an interval beyond the last map: maps 1 and
  // 2 extrapolated (dsec 1.5).
  const long double ex = -0.5L * SmallNode(1, 2, 0) + 1.5L * SmallNode(2, 2, 0);
  EXPECT_NEAR(static_cast<double>(io.Vertical(Epoch(2015, 8, 24, 0, 30), 40.0L, 0.0L)), static_cast<double>(ex),
              1e-15);
  // The seconds form counts from 0:00 of the first map's day.
  const long double secd = 86400.0L, beta = 40.0L, la = 0.0L, elev = 90.0L;
  int32_t unit = 1, type = 1, tecv = 0;
  EXPECT_EQ(io.x.CalcIonDelay(secd, beta, la, elev, unit, type, tecv), SmallNode(2, 2, 0));
}

TEST(Ionex, NotAvailableNodeNeverEntersTheValue) {
  Ionex io(kSmall);
  // 23:00 at 46N 11E: the cell of map 1 has no value at 45N 10E; the other
  // three nodes share its weight.
  const long double b = 0.2L, a = 0.2L;
  const long double w12 = a * (1 - b), w21 = (1 - a) * b, w22 = a * b;
  const long double expected =
      (w12 * SmallNode(1, 1, 3) + w21 * SmallNode(1, 0, 2) + w22 * SmallNode(1, 0, 3)) / (w12 + w21 + w22);
  const long double got = io.Vertical(Epoch(2015, 8, 23, 23, 0), 46.0L, 11.0L);
  EXPECT_NEAR(static_cast<double>(got), static_cast<double>(expected), 1e-15);
  EXPECT_LT(got, 20.0L);  // nothing near 999.9

  // Exactly on the missing node, at its map's epoch, there is no value at all.
  EXPECT_EXIT(io.Vertical(Epoch(2015, 8, 23, 23, 0), 45.0L, 10.0L), ::testing::ExitedWithCode(1),
              "IONEX MAPS HOLD NO VALUE \\(9999\\)");
  // Half an hour earlier the earlier map carries it alone on that node.
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 22, 30), 45.0L, 10.0L), SmallNode(0, 1, 2));
}

TEST(Ionex, ExponentHonoured) {
  const fs::path dir = Scratch();
  const std::string text = ReadText(kSmall);
  // Header exponent -2: every value a hundredth.
  {
    Ionex io(Write(dir, "e2.ionex", Replace(text, "    -1                                                      EXPONENT",
                                             "    -2                                                      EXPONENT")));
    EXPECT_EQ(io.d.TECVAL(2, 0, 0, 4), 224.0L / 100.0L);
    EXPECT_EQ(io.d.TECVAL(0, 0, 2, 1), 1.0L / 100.0L);
  }
  // Exponent 0: the values are TEC units as they stand.
  {
    Ionex io(Write(dir, "e0.ionex", Replace(text, "    -1                                                      EXPONENT",
                                             "     0                                                      EXPONENT")));
    EXPECT_EQ(io.d.TECVAL(2, 0, 0, 4), 224.0L);
  }
  // An EXPONENT record inside the data applies to the values after it.
  {
    const std::string rec = "    -3                                                      EXPONENT            \n";
    const std::string key = "  2015     8    24     0     0     0                        EPOCH OF CURRENT MAP\n";
    Ionex io(Write(dir, "ein.ionex", Replace(text, key, key + rec)));
    EXPECT_EQ(io.d.TECVAL(1, 0, 2, 1), 101.0L / 10.0L);    // before the record
    EXPECT_EQ(io.d.TECVAL(2, 0, 0, 4), 224.0L / 1000.0L);  // after it
  }
  fs::remove_all(dir);
}

TEST(Ionex, UnknownHeaderLabelWarnsAndCrLfLinesRead) {
  const fs::path dir = Scratch();
  std::string text = ReadText(kSmall);
  text = Replace(text, "  6371.0", std::string("  1.2345").append(52, ' ') + "SOMETHING NEW       \n  6371.0");
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  testing::internal::CaptureStderr();
  Ionex io(Write(dir, "crlf.ionex", crlf));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "\n#### IONEXHeader: Warning -> SOMETHING NEW        -> UNKNOWN HEADER LABEL ####\n"
                 "     Continuing IONEXHeader ... \n\n");
  EXPECT_EQ(io.h.MapFun, "COSZ");
  EXPECT_EQ(io.d.TECVAL(2, 0, 0, 4), SmallNode(2, 2, 4));
  fs::remove_all(dir);
}

TEST(Ionex, NearestTypeAndTypeFallbackToRotatedMaps) {
  Ionex io(kSmall);
  // Nearest node: 22:20 (dsec 1/3 -> map 0), 43N (dbeta 0.6 -> 45N), 12.4E (dla 0.48 -> 10E).
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 22, 20), 43.0L, 12.4L, 0), SmallNode(0, 1, 2));

  // Rotated maps (type 2) at 22:12 (dsec 0.2): the earlier map is read 0.2 h
  // of Earth rotation east (+3 deg), the later one 0.8 h west (-12 deg).
  const mjd t = Epoch(2015, 8, 23, 22, 12);
  const long double beta = 42.0L, b = 0.4L;
  int32_t type = 2, unit = 1, tecv = 0;
  const long double elev = 90.0L;
  // From 17E: 20E (the grid's east end, last cell with dla 1) and 5E (a node).
  const long double east = (1 - b) * SmallNode(0, 2, 4) + b * SmallNode(0, 1, 4);
  const long double west = (1 - b) * SmallNode(1, 2, 1) + b * SmallNode(1, 1, 1);
  const long double la17 = 17.0L;
  EXPECT_NEAR(static_cast<double>(io.x.CalcIonDelay(t, beta, la17, elev, unit, type, tecv)),
              static_cast<double>(0.8L * east + 0.2L * west), 1e-15);
  // From 5E the later map would be read at -7 deg, west of the grid: the
  // table refuses the index.
  const long double la5 = 5.0L;
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        io.x.CalcIonDelay(t, beta, la5, elev, unit, type, tecv);
      },
      ::testing::ExitedWithCode(1), "TEC::ERROR:\n\n\tOperator:   \\(\\)\nLongitude index not in range: ");

  // An unknown type warns and falls back to the rotated maps (type 2).
  int32_t bad = 7;
  testing::internal::CaptureStderr();
  const long double got = io.x.CalcIonDelay(t, beta, la17, elev, unit, bad, tecv);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(bad, 2);
  EXPECT_NE(err.find("IONEX DELAY TYPE INCORRECT - USING TYPE 3!"), std::string::npos);
  EXPECT_NEAR(static_cast<double>(got), static_cast<double>(0.8L * east + 0.2L * west), 1e-15);
}

TEST(Ionex, PointsOutsideTheMapsEndTheRun) {
  Ionex io(kSmall);
  const mjd t = Epoch(2015, 8, 23, 22, 0);
  struct Case {
    mjd t;
    long double beta, la;
    const char* frame;
  } cases[] = {
      {Epoch(2015, 8, 23, 20, 0), 45.0L, 5.0L, "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER \\[iT1<-1\\]!"},
      {Epoch(2015, 8, 24, 3, 0), 45.0L, 5.0L, "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER \\[iT1\\]!"},
      {t, 30.0L, 5.0L, "LATITUDE FOR IONOSPHERE DELAY INPROPER \\[iB1<-1\\]!"},
      {t, 60.0L, 5.0L, "LATITUDE FOR IONOSPHERE DELAY INPROPER \\[iB1\\]!"},
      {t, std::nanl(""), 5.0L, "LATITUDE FOR IONOSPHERE DELAY INPROPER \\[iB1\\]!"},
      {t, 45.0L, 30.0L, "LONGITUDE FOR IONOSPHERE DELAY INPROPER \\[iL1\\]!"},
  };
  for (const Case& c : cases)
    EXPECT_EXIT(io.Vertical(c.t, c.beta, c.la), ::testing::ExitedWithCode(1), c.frame);

  // One interval before the first map: map 0 and 1 extrapolated (dsec -1);
  // half an interval before: dsec -0.5.
  EXPECT_NEAR(static_cast<double>(io.Vertical(Epoch(2015, 8, 23, 21, 0), 40.0L, 0.0L)),
              static_cast<double>(2.0L * SmallNode(0, 2, 0) - SmallNode(1, 2, 0)), 1e-15);
  EXPECT_NEAR(static_cast<double>(io.Vertical(Epoch(2015, 8, 23, 21, 30), 40.0L, 0.0L)),
              static_cast<double>(1.5L * SmallNode(0, 2, 0) - 0.5L * SmallNode(1, 2, 0)), 1e-15);
}

// The observations' span is tested against the maps before any delay, by
// the same time test: the three maps of 22:00 to 24:00 serve from just
// after 20:00 to just before 01:00; beyond, the run ends naming the file,
// its maps' span and the observations' span.
TEST(Ionex, ObservationSpanTestedAgainstTheMaps) {
  Ionex io(kSmall);
  io.x.CheckCovers(Epoch(2015, 8, 23, 20, 0, 1.0L), Epoch(2015, 8, 24, 0, 59, 59.0L), "OBSERVATION FILE", "obs.15o");
  const std::string head = "IONEX FILE " + kSmall +
                           " COVERS 2015-08-23 22:00:00.0 - 2015-08-24 00:00:00.0, "
                           "OBSERVATION FILE obs.15o SPANS ";
  const std::string tail = ": THE MAPS DO NOT REACH THE OBSERVATIONS (NO IONOSPHERE DELAY THERE)! ****";
  EXPECT_EXIT(io.x.CheckCovers(Epoch(2015, 8, 23, 20, 0), Epoch(2015, 8, 23, 23, 0), "OBSERVATION FILE", "obs.15o"),
              ::testing::ExitedWithCode(1),
              testutil::Lit(head + "2015-08-23 20:00:00.0 - 2015-08-23 23:00:00.0" + tail));
  EXPECT_EXIT(io.x.CheckCovers(Epoch(2015, 8, 23, 22, 0), Epoch(2015, 8, 24, 1, 0), "OBSERVATION FILE", "obs.15o"),
              ::testing::ExitedWithCode(1),
              testutil::Lit(head + "2015-08-23 22:00:00.0 - 2015-08-24 01:00:00.0" + tail));
}

TEST(Ionex, RealExcerptWithoutRmsMaps) {
  Ionex io(kExcerpt);
  EXPECT_EQ(io.d.neph, 2);
  EXPECT_EQ(io.d.nlat, 71);
  EXPECT_EQ(io.d.nlon, 73);
  // The row at 47.5N of the second map, read independently, node by node.
  const std::vector<long> row = RowOfMap(kExcerpt, 2, 47.5);
  ASSERT_EQ(row.size(), 73u);
  const int b = static_cast<int>(std::lround((47.5 - -87.5) / 2.5));
  for (int l = 0; l < 73; ++l) EXPECT_EQ(io.d.TECVAL(1, 0, b, l), row[l] / 10.0L) << l;
  // Grid edges: 87.5N is the last latitude cell with dbeta 1; 180E the last
  // longitude cell with dla 1, -180 the first with dla 0.
  const std::vector<long> north = RowOfMap(kExcerpt, 1, 87.5);
  ASSERT_EQ(north.size(), 73u);
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 0, 0), 87.5L, -180.0L), north[0] / 10.0L);
  EXPECT_EQ(io.Vertical(Epoch(2015, 8, 23, 0, 0), 87.5L, 180.0L), north[72] / 10.0L);
  // No RMS maps: asking for them ends the run rather than giving zeros.
  EXPECT_EXIT(io.Vertical(Epoch(2015, 8, 23, 0, 30), 47.5L, 7.5L, 1, 1), ::testing::ExitedWithCode(1),
              "IONEX MAPS HOLD NO VALUE");
}

TEST(Ionex, RealDailyFile) {
  if (!fs::exists(kFull)) GTEST_SKIP() << "real IONEX file not present: " << kFull;
  Ionex io(kFull);
  // The declared maps on the declared grid.
  EXPECT_EQ(io.h.nMaps, 25);
  EXPECT_EQ(io.d.neph, 25);
  EXPECT_EQ(io.d.nhgt, 1);
  EXPECT_EQ(io.d.nlat, 71);
  EXPECT_EQ(io.d.nlon, 73);
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(static_cast<double>(io.d.EPH(i) - io.d.EPH(0)), 3600.0 * i, 1e-9);
  EXPECT_TRUE(io.d.EPH(24) == Epoch(2015, 8, 24, 0, 0));
  EXPECT_EQ(io.h.nSat, 55);  // "# OF SATELLITES" 55: 31 GPS, 24 GLONASS
  const uint16_t g01 = 1, r24 = 124;
  EXPECT_DOUBLE_EQ(static_cast<double>(io.x.GetDCB(g01)), -7.720e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(io.x.GetDCB(r24)), 6.246e-9);

  // Rows of the first, a middle and the last map reproduced exactly.
  for (int map : {1, 13, 25})
    for (double lat : {87.5, 47.5, 45.0, -87.5}) {
      const std::vector<long> row = RowOfMap(kFull, map, lat);
      ASSERT_EQ(row.size(), 73u);
      const int b = static_cast<int>(std::lround((lat + 87.5) / 2.5));
      for (int l = 0; l < 73; ++l) EXPECT_EQ(io.d.TECVAL(map - 1, 0, b, l), row[l] / 10.0L);
    }

  // Zimmerwald, 46.0N (iB1 = 53, dbeta 0.4) 7.465E, 12:20: bilinear in the
  // maps of 12:00 and 13:00 from the rows read independently.
  const long double beta = 46.0L, la = 7.465L;
  const long double dbeta = 0.4L, dla = (la - 5.0L) / 5.0L, dsec = 1.0L / 3.0L;
  auto cell = [&](int map) {
    const std::vector<long> s = RowOfMap(kFull, map, 45.0), n = RowOfMap(kFull, map, 47.5);
    const int l = (5 + 180) / 5;
    return ((1 - dla) * (1 - dbeta) * s[l] + dla * (1 - dbeta) * s[l + 1] + (1 - dla) * dbeta * n[l] +
            dla * dbeta * n[l + 1]) /
           10.0L;
  };
  const long double expected = (1 - dsec) * cell(13) + dsec * cell(14);
  EXPECT_NEAR(static_cast<double>(io.Vertical(Epoch(2015, 8, 23, 12, 20), beta, la)), static_cast<double>(expected),
              1e-12);
  // The last map serves the end of the day: 23:59:30 lies between maps 23 and 24.
  const long double late = io.Vertical(Epoch(2015, 8, 23, 23, 59, 30.0L), beta, la);
  EXPECT_GT(late, 0.0L);
  EXPECT_LT(late, 100.0L);
}

TEST(Ionex, DamagedFilesEndWithTheFrame) {
  const fs::path dir = Scratch();
  const std::string text = ReadText(kSmall);
  const std::size_t mapStart = text.find("     1                                                      START OF TEC MAP");
  const std::size_t rowLine = text.find("  110  111 9999  113  114");
  static const char kBinary[] = "\x01\x02\xff\xfe garbage\n\x7f\x00\x13";
  const std::size_t lastRow = text.rfind("LAT/LON1/LON2/DLON/H") + 21;
  struct Case {
    const char* name;
    std::string content;
    const char* frame;
  } cases[] = {
      {"empty", "", "IONEX FILE DAMAGED - NO \"END OF HEADER\""},
      {"header_cut", text.substr(0, text.find("   450.0 450.0")), "IONEX FILE DAMAGED - NO \"END OF HEADER\""},
      {"header_only", text.substr(0, mapStart), "\"# OF MAPS IN FILE\" IS 3 BUT THE FILE HOLDS 0 TEC MAPS"},
      // Cut in the second map: fewer maps than declared.
      {"map_cut", text.substr(0, rowLine + 10), "\"# OF MAPS IN FILE\" IS 3 BUT THE FILE HOLDS 2 TEC MAPS"},
      // Cut in the last RMS map, in a row of values and after a row header.
      {"rms_cut_values", text.substr(0, lastRow + 12), "IONEX FILE DAMAGED - FILE ENDS INSIDE A MAP"},
      {"rms_cut_row", text.substr(0, lastRow), "IONEX FILE DAMAGED - FILE ENDS INSIDE A MAP"},
      {"garbage_value", Replace(text, "  110  111 9999", "  110  1x1 9999"), "NUMBER EXPECTED IN TEC MAP VALUES"},
      // A value takes the decimal form of every product field; the frame
      // names the line.
      {"hex_value", Replace(text, "  110  111 9999", "  110 0x7f 9999"),
       "NUMBER EXPECTED IN TEC MAP VALUES .* \\(LINE [0-9]+\\)"},
      {"overflowing_value", Replace(text, "  110  111 9999", " 110 1e999 9999"), "NUMBER EXPECTED IN TEC MAP VALUES"},
      {"garbage_epoch",
       Replace(text, "  2015     8    23    23     0     0      ", "  2015    13    23    23     0     0      "),
       "IONEX FILE DAMAGED - EPOCH NOT VALID"},
      {"too_many_values", Replace(text, "  110  111 9999  113  114", "  110  111 9999  113  114  115"),
       "MORE VALUES IN A LATITUDE ROW THAN THE GRID HOLDS"},
      {"long_line", Replace(text, "HANDMADE", std::string(300, 'X')), "LINE LONGER THAN 255 CHARACTERS"},
      {"absurd_maps",
       Replace(text, "     3                                                      # OF MAPS",
               "999999                                                      # OF MAPS"),
       "IS 999999 BUT THE FILE HOLDS 3 TEC MAPS"},
      {"absurd_grid", Replace(text, "     0.0  20.0   5.0 ", "     0.0  20.0   0.0 "), "GRID NOT USABLE"},
      {"south_to_north", Replace(text, "    50.0  40.0  -5.0", "    40.0  50.0   5.0"), "GRID NOT USABLE"},
      {"no_interval",
       Replace(text, "  3600                                                      INTERVAL",
               "     0                                                      INTERVAL"),
       "\"INTERVAL\" MISSING OR NOT POSITIVE"},
      {"not_maps", Replace(text, "IONOSPHERE MAPS", "OBSERVATION DATA"),
       "FILE VERSION IS NOT \"IONOSPHERE MAPS\" \\[.*not_maps.*\\] \\(LINE 1\\)"},
      {"epochs_irregular",
       Replace(text, "  2015     8    23    23     0     0      ", "  2015     8    23    23    30     0      "),
       "MAP EPOCHS NOT SPACED BY \"INTERVAL\""},
      {"row_off_grid", Replace(text, "    45.0   0.0  20.0   5.0 450.0", "    44.0   0.0  20.0   5.0 450.0"),
       "LATITUDE ROW OF TEC MAP NOT ON THE HEADER GRID"},
      {"binary", std::string(kBinary, sizeof(kBinary) - 1), "IONEX FILE DAMAGED"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(dir, c.name, c.content);
    EXPECT_EXIT(
        {
          IONEXHeader h;
          IONEXData d(h);
          IONEX x(h, d);
          x.SetFile(path);
          x.ReadFile();
        },
        ::testing::ExitedWithCode(1), std::string("\\*\\*\\*\\* Tesvar: Error -> .*") + c.frame)
        << c.name;
  }

  // A missing file, and a long name that is kept whole in the message.
  const std::string longName = (dir / (std::string(600, 'n') + ".15i")).string();
  for (const std::string& missing : {(dir / "absent.15i").string(), longName}) {
    EXPECT_EXIT(
        {
          IONEXHeader h;
          IONEXData d(h);
          IONEX x(h, d);
          x.SetFile(missing);
          x.ReadFile();
        },
        ::testing::ExitedWithCode(1), "IONEX file can not be opened \\[.*" + missing.substr(missing.size() - 20) + "\\]!!!");
  }
  fs::remove_all(dir);
}

TEST(Ionex, TableFramesForUnsetAndOutOfRange) {
  TEC t;
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        t(0, 0, 0, 0);
      },
      ::testing::ExitedWithCode(1),
      "\n\\*{60}\nTEC::ERROR:\n\n\tOperator:   \\(\\)\nTEC object is not set:  \\[    0,    0,    0,    0\\]\n\n\\*{60}\n"
      "Exiting program...\n\n");
  TEC u(2, 1, 3, 4, 0.0L);
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        u(0, 0, 3, 0);
      },
      ::testing::ExitedWithCode(1),
      "\tOperator:   \\(\\)\nLatitude index not in range:     3 -> \\[    0,    3\\]\n\n");
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        u(-1, 0, 0, 0);
      },
      ::testing::ExitedWithCode(1), "Epoch index not in range:    -1 -> \\[    0,    2\\]");
  u(1, 0, 2, 3) = 7.5L;
  EXPECT_EQ(u(1, 0, 2, 3), 7.5L);
}
