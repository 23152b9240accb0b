/*
 * Reads GPT2 grid files into gTM_GPT2 and checks the interpolated pressure, temperature, vapour
 * pressure, ah, aw and zenith delays three ways: against the IERS Vienna reference, against the
 * same model with longitudes written another way, and against node values computed straight from
 * the cell lines. Every test follows the call order ReadGrid sets up, SetFile then ReadFile,
 * before Evaluate calls SetAtmParams and GetZenithDelay. Damaged grids and an unread model must
 * end the process with exit code 1 and the exact error frame. The gpt2_grd test changes the shared
 * gpt2_grdns::scale and restores it before its death tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "troposphere/TropTestUtil.h"

using troptest::Deg;
using troptest::ErrorFrame;
using troptest::Fixture;
using troptest::Lit;
using troptest::ReadAll;
using troptest::WriteTemp;

namespace {

// A grid that fails to read ends the process inside ReadFile, so the death tests below call this
// helper directly.
gTM_GPT2 ReadGrid(const std::string& path) {
  gTM_GPT2 m;
  m.SetFile(path.c_str());
  m.ReadFile();
  return m;
}

struct Eval {
  long double tdry, twet, p, T, e, ah, aw;
};

// SetAtmParams runs before GetZenithDelay and the getters, so the pressure, temperature and
// coefficients returned are those of this station; the epoch is 0 h of the given MJD.
Eval Evaluate(gTM_GPT2& m, long double latDeg, long double lonDeg, long double h, uint32_t day) {
  const flh pos(Deg(latDeg), Deg(lonDeg), h);
  m.SetAtmParams(pos);
  gTropDelay td;
  m.GetZenithDelay(td, pos, mjd(day, 0.0L));
  return {td.tdry, td.twet, m.GetPressure(), m.GetTemperature(), m.GetVapourPressure(), m.GetCoeffAH(),
          m.GetCoeffAW()};
}

// One tolerance is scaled per quantity; with tol 1e-12 the pressure may differ by 1e-9, T and e by
// 1e-10, ah and aw by 1e-15 and the delays by 1e-12.
void ExpectSame(const Eval& a, const Eval& b, double tol) {
  EXPECT_NEAR(static_cast<double>(a.p), static_cast<double>(b.p), tol * 1e3);
  EXPECT_NEAR(static_cast<double>(a.T), static_cast<double>(b.T), tol * 1e2);
  EXPECT_NEAR(static_cast<double>(a.e), static_cast<double>(b.e), tol * 1e2);
  EXPECT_NEAR(static_cast<double>(a.ah), static_cast<double>(b.ah), tol * 1e-3);
  EXPECT_NEAR(static_cast<double>(a.aw), static_cast<double>(b.aw), tol * 1e-3);
  EXPECT_NEAR(static_cast<double>(a.tdry), static_cast<double>(b.tdry), tol);
  EXPECT_NEAR(static_cast<double>(a.twet), static_cast<double>(b.twet), tol);
}

// IERS Conventions 2010 software, gpt2.f test case: Vienna, MJD 56141, 5-deg
// grid, time variation on.
void ExpectVienna(gTM_GPT2& m) {
  const Eval v = Evaluate(m, 48.20L, 16.37L, 156.0L, 56141);
  EXPECT_NEAR(static_cast<double>(v.p), 1002.555031899637, 1e-8);
  EXPECT_NEAR(static_cast<double>(v.T), 22.12127418859323, 1e-8);
  EXPECT_NEAR(static_cast<double>(v.e), 15.62530065639288, 1e-8);
  EXPECT_NEAR(static_cast<double>(v.ah), 0.001264668783781, 1e-14);
  EXPECT_NEAR(static_cast<double>(v.aw), 0.000572557214095, 1e-14);
  // Saastamoinen-type delays from the interpolated values.
  const long double g = TropGravityFactor(Deg(48.20L), 156.0L);
  // The delays must follow from the same interpolated values the model reports, so the tolerance
  // is at rounding level: tdry = 0.002277 p / g.
  EXPECT_NEAR(static_cast<double>(v.tdry), static_cast<double>(0.002277L * v.p / g), 1e-15);
  EXPECT_NEAR(static_cast<double>(v.twet),
              static_cast<double>(0.002277L * (1255.0L / (v.T + 273.15L) + 0.05L) * v.e / g), 1e-15);
}

// Returns the first readable gpt2_5.grd among the shared data sets; the file is opened only to
// test that it exists. The empty string makes the whole-grid test skip.
std::string SharedGrid() {
  for (const char* dir : {"upc-2010077", "catalonia-ebre-garr-2010077", "bjfs-2020001"}) {
    const std::string p = std::string(SHARED_DATA_DIR) + "/" + dir + "/gpt2_5.grd";
    if (std::FILE* f = std::fopen(p.c_str(), "r")) {
      std::fclose(f);
      return p;
    }
  }
  return "";
}

}  // namespace

// The excerpt holds the two grid rows around Vienna (52.5 and 47.5 deg) of the
// published 5-deg grid, so the reference values hold on it as on the whole grid.
TEST(gTM_GPT2, ViennaOnGridExcerpt) {
  // The excerpt holds 2 latitude rows of 72 longitudes each at 5-deg spacing.
  gTM_GPT2 m = ReadGrid(Fixture("gpt2_excerpt.grd"));
  EXPECT_EQ(m.GetNLat(), 2);
  EXPECT_EQ(m.GetNLon(), 72);
  ExpectVienna(m);
}

TEST(gTM_GPT2, ViennaOnWholeGrid) {
  const std::string path = SharedGrid();
  if (path.empty()) GTEST_SKIP() << "gpt2_5.grd not found under " << SHARED_DATA_DIR;
  gTM_GPT2 m = ReadGrid(path);
  // 36 rows by 72 columns is the full 5-deg grid.
  EXPECT_EQ(m.GetNLat(), 36);
  EXPECT_EQ(m.GetNLon(), 72);
  ExpectVienna(m);
  // West of Greenwich (the grid file runs -177.5 .. 177.5 deg): a station near
  // Madrid gets plausible values, not weights far outside [0, 1].
  const Eval w = Evaluate(m, 40.4L, -3.7L, 650.0L, 56141);
  // Loose bounds: wrong longitude weights would give values far outside them.
  EXPECT_GT(w.p, 900.0L);
  EXPECT_LT(w.p, 960.0L);
  EXPECT_GT(w.T, 10.0L);
  EXPECT_LT(w.T, 35.0L);
}

// The same cells written with longitudes 0..360 and with -180..180 give the
// same model, and a station's longitude may be given either way.
TEST(gTM_GPT2, LongitudeTakenOntoTheGridAxis) {
  gTM_GPT2 a = ReadGrid(Fixture("gpt2_excerpt.grd"));
  gTM_GPT2 b = ReadGrid(Fixture("gpt2_excerpt_0360.grd"));
  struct Row {
    long double lon, same;  // the same meridian written another way
  } rows[] = {{-2.0L, 358.0L}, {-100.3L, 259.7L}, {-179.0L, 181.0L}, {1.0L, 1.0L}, {179.0L, 179.0L}, {16.37L, 16.37L}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.lon));
    const Eval ea = Evaluate(a, 50.0L, r.lon, 200.0L, 56141);
    // The same grid with both spellings, then the 0..360 grid with each spelling, all against the
    // first result.
    ExpectSame(ea, Evaluate(a, 50.0L, r.same, 200.0L, 56141), 1e-12);
    ExpectSame(ea, Evaluate(b, 50.0L, r.lon, 200.0L, 56141), 1e-12);
    ExpectSame(ea, Evaluate(b, 50.0L, r.same, 200.0L, 56141), 1e-12);
  }
}

// On a grid node the value is the node's own. The first cell line of the
// excerpt is the node (52.5, 2.5); the line of (47.5, -2.5) has ah
// 1.2353 -0.0169 -0.0102 0.0006 0.0014 (thousandths) - both checked against
// the time series formula at MJD 51544 + 365 (D = 364.5 days).
TEST(gTM_GPT2, NodesWestOfGreenwichAndOnTheLastColumnAndRow) {
  gTM_GPT2 a = ReadGrid(Fixture("gpt2_excerpt.grd"));
  gTM_GPT2 b = ReadGrid(Fixture("gpt2_excerpt_0360.grd"));
  std::istringstream excerpt(ReadAll(Fixture("gpt2_excerpt.grd")));
  std::string line;
  std::vector<std::vector<long double>> cells;
  // Skips the header; each later line becomes its list of numbers, latitude and longitude first.
  std::getline(excerpt, line);
  while (std::getline(excerpt, line)) {
    std::istringstream ls(line);
    std::vector<long double> v;
    long double x;
    while (ls >> x) v.push_back(x);
    cells.push_back(v);
  }
  const uint32_t day = 51544 + 365;
  // With day 51909, D = 51909 - 51544.5 = 364.5 days, and w is the annual phase.
  const long double D = day - 51544.5L, w = 2.0L * kotns::pi * D / 365.25L;
  // Words 24 to 28 of a cell line are the ah mean and its annual and semiannual cosine and sine
  // terms in thousandths, hence the division by 1000.
  auto ahAt = [&](long double lat, long double lon) {
    for (const auto& c : cells)
      if (c[0] == lat && c[1] == lon)
        return (c[24] + c[25] * std::cos(w) + c[26] * std::sin(w) + c[27] * std::cos(2 * w) +
                c[28] * std::sin(2 * w)) /
               1000.0L;
    // A missing cell is recorded as a failure and 0 is returned so that the remaining rows still
    // run.
    ADD_FAILURE() << "no cell " << static_cast<double>(lat) << " " << static_cast<double>(lon);
    return 0.0L;
  };
  struct Row {
    const char* what;
    long double lat, lon, cellLat, cellLon;
  } rows[] = {
      {"west of Greenwich", 47.5L, -2.5L, 47.5L, -2.5L},
      {"last column of a -180..180 grid", 47.5L, 177.5L, 47.5L, 177.5L},
      {"northernmost row (upper index clamped)", 52.5L, 12.5L, 52.5L, 12.5L},
      {"southernmost row", 47.5L, 62.5L, 47.5L, 62.5L},
      {"north of the grid: edge row, in longitude only", 60.0L, 2.5L, 52.5L, 2.5L},
      {"south of the grid", 10.0L, -177.5L, 47.5L, -177.5L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const long double ah = ahAt(r.cellLat, r.cellLon);
    EXPECT_NEAR(static_cast<double>(Evaluate(a, r.lat, r.lon, 0.0L, day).ah), static_cast<double>(ah), 1e-15);
    EXPECT_NEAR(static_cast<double>(Evaluate(b, r.lat, r.lon, 0.0L, day).ah), static_cast<double>(ah), 1e-15);
  }
  // On the last column of a 0..360 grid (357.5) and exactly north of it.
  EXPECT_NEAR(static_cast<double>(Evaluate(b, 52.5L, 357.5L, 0.0L, day).ah), static_cast<double>(ahAt(52.5L, -2.5L)),
              1e-15);
  // Half-way between the last column and the first: the mean of the two.
  const long double mid = (ahAt(52.5L, -2.5L) + ahAt(52.5L, 2.5L)) / 2.0L;
  // Longitude 0 lies half-way between 357.5 (-2.5) and 2.5, so across the wrap each node weighs
  // 0.5.
  EXPECT_NEAR(static_cast<double>(Evaluate(b, 52.5L, 0.0L, 0.0L, day).ah), static_cast<double>(mid), 1e-15);
  EXPECT_NEAR(static_cast<double>(Evaluate(a, 52.5L, 0.0L, 0.0L, day).ah), static_cast<double>(mid), 1e-15);
}

TEST(gpt2_grd, ElementsAndScaledStreams) {
  gpt2_grd g;
  // A fresh element holds 5 zeros.
  EXPECT_EQ(g.N, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g(i), 0.0L);
  const long double oldScale = gpt2_grdns::scale;
  // The scale multiplies on input: the fifth value, 5, is stored as 0.005 at index B2.
  gpt2_grdns::scale = 0.001L;
  std::istringstream in("1 2 3 4 5");
  in >> g;
  EXPECT_NEAR(static_cast<double>(g(gTM_GPT2::B2)), 0.005, 1e-18);
  std::ostringstream out;
  // On output the scale multiplies again: 0.001 times 1000 prints as 1.00, each field 10 wide with
  // 2 decimals under std::fixed.
  gpt2_grdns::scale = 1000.0L;
  out << std::fixed << g;
  EXPECT_EQ(out.str(), "      1.00      2.00      3.00      4.00      5.00");
  // Restored before the death tests so that later tests see the original scale.
  gpt2_grdns::scale = oldScale;

  // Only indices 0 to 4 are valid; 5 and -1 both exit with this exact frame.
  EXPECT_EXIT(g(5), ::testing::ExitedWithCode(1), Lit(ErrorFrame("GRD::OPERATOR() INPUT INDEX NOT IN RAGNE!")));
  EXPECT_EXIT(g(-1), ::testing::ExitedWithCode(1), Lit(ErrorFrame("GRD::OPERATOR() INPUT INDEX NOT IN RAGNE!")));
}

// Damaged grids: each ends the run with the grid frame, never a crash or a
// model built from zeros.
TEST(gTM_GPT2, DamagedGridFilesEndTheRun) {
  const std::string good = ReadAll(Fixture("gpt2_excerpt.grd"));
  std::vector<std::string> lines;
  {
    std::istringstream s(good);
    std::string l;
    while (std::getline(s, l)) lines.push_back(l);
  }
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
  };
  auto without = [&](std::size_t k) {
    std::vector<std::string> v = lines;
    v.erase(v.begin() + static_cast<long>(k));
    return join(v);
  };
  // Line k with its word i replaced.
  auto word = [&](std::size_t k, std::size_t i, const std::string& text) {
    std::istringstream ls(lines[k]);
    std::string w, out;
    for (std::size_t j = 0; ls >> w; ++j) out += " " + (j == i ? text : w);
    return out;
  };
  auto replaced = [&](std::size_t k, const std::string& text) {
    std::vector<std::string> v = lines;
    v[k] = text;
    return join(v);
  };
  // Rows in increasing latitude: the 47.5 row first.
  std::vector<std::string> flipped(lines.begin(), lines.begin() + 1);
  flipped.insert(flipped.end(), lines.begin() + 73, lines.end());
  flipped.insert(flipped.end(), lines.begin() + 1, lines.begin() + 73);

  // Every damaged-grid message starts with this text; the row message then names the check that
  // failed and, where given, the data line number.
  const std::string c = "GRID DATA FILE FOR GPT2 TROPOSHPERE MODEL CORRUPTED ";
  struct Row {
    const char* name;
    std::string content;
    std::string msg;
  } rows[] = {
      {"empty", "", c + "(READING HEADER)!"},
      {"header only", lines[0] + "\n", c + "(READING 1. DATA LINE)!"},
      {"one data line", lines[0] + "\n" + lines[1] + "\n", c + "(READING 2. DATA LINE)!"},
      {"garbage second line", replaced(2, "  52.5   abc"), c + "(READING 2. DATA LINE)!"},
      {"latitudes 1 - 2", replaced(2, "  47.5    7.5"), c + "(LATITUDE 1 - 2)!"},
      {"longitudes 1 - 2", replaced(2, "  52.5    2.5"), c + "(LONGITUDE 1 <= LONGITUDE 2)!"},
      {"garbage later line", replaced(40, "garbage"), c + "(READING 40. DATA LINE)!"},
      {"missing cell", without(100), c + "(#LONGITUDE, #LATITUDE)!"},
      {"latitudes increase", join(flipped), c + "(#LONGITUDE, #LATITUDE)!"},
      {"truncated cell line", replaced(30, lines[30].substr(0, 60)), c + "(READING 30. DATA LINE)!"},
      {"extra word", replaced(30, lines[30] + " x"), c + "(READING 30. DATA LINE)!"},
      {"not a number among the values", replaced(30, word(30, 5, "nan")), c + "(READING 30. DATA LINE)!"},
      {"garbage among the values", replaced(30, word(30, 20, "1.2.3")), c + "(READING 30. DATA LINE)!"},
      {"cell off the grid", replaced(30, word(30, 1, "148.7")), c + "(30. DATA LINE NOT ON THE GRID)!"},
      {"repeated cell", replaced(30, lines[31]), c + "(31. DATA LINE REPEATS A GRID POINT)!"},
      {"over-long line", replaced(10, lines[10] + std::string(5000, ' ')), c + "(10. DATA LINE TOO LONG)!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row writes its own temporary file, named after the row.
    const std::string path = WriteTemp(std::string("grid_") + r.name, r.content);
    EXPECT_EXIT(ReadGrid(path), ::testing::ExitedWithCode(1), Lit(ErrorFrame(r.msg)));
  }
  // A file that cannot be opened gives the same message as an empty one.
  EXPECT_EXIT(ReadGrid("/nonexistent/gpt2.grd"), ::testing::ExitedWithCode(1),
              Lit(ErrorFrame(c + "(READING HEADER)!")));
  // A model used without its grid stops instead of reading an empty table.
  gTM_GPT2 unread;
  // SetAtmParams needs the grid, so it exits with its own message when ReadFile was never called.
  EXPECT_EXIT(unread.SetAtmParams(flh(0.5L, 0.2L, 0.0L)), ::testing::ExitedWithCode(1),
              Lit(ErrorFrame("GRID DATA FOR GPT2 TROPOSPHERE MODEL NOT READ!")));
}
