#include "GNSS/PoleTide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "tides/TidesTestUtil.h"

using tidetest::ErrorFrame;
using tidetest::Fixture;
using tidetest::WriteTemp;

namespace {

constexpr long double kPi = 3.141592653589793L;

PoleTide Read(const std::string& path) {
  PoleTide pt;
  pt.SetFile(path.c_str());
  pt.ReadFile();
  return pt;
}

flh Deg(long double fi, long double la) { return flh(fi * kPi / 180, la * kPi / 180, 0); }

}  // namespace

TEST(PoleTide, ReadsIgsErpVersion2) {
  // The real WUM final ERP file of 2020-01-01 (one record, 1e-6 arcsec, 0.1 us).
  PoleTide pt = Read(Fixture("wum_2020001_erp2.erp"));
  ASSERT_EQ(pt.GetNEpoch(), 1);
  EXPECT_EQ(pt.GetVersion(), 2);
  EXPECT_TRUE(pt.GetEpoch(0) == mjd(58849, 43200.0L));
  EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::X)), 0.075685, 1e-15);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::Y)), 0.282557, 1e-15);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::UT1UTC)), -0.1773789, 1e-15);

  // One record: a constant pole, however far the epoch.
  neu d;
  pt.SetCalcEpoch(mjd(58900, 0));
  pt.SetMeanPole();
  testing::internal::CaptureStderr();
  pt.GetPoleTide(mjd(58900, 0), Deg(39.6, 115.9), d);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pt.GetXi(), pt.GetValue(0, PoleTide::X));
  EXPECT_EQ(pt.GetYi(), pt.GetValue(0, PoleTide::Y));
}

TEST(PoleTide, ReadsSharedErpFiles) {
  const struct {
    const char* name;
    long double mjdDec, x, y, ut;
  } files[] = {
      {"bjfs-2020001/WUM0MGXFIN_20193650000_01D_01D_ERP.ERP", 58848.5L, 0.077468L, 0.282086L, -0.1770421L},
      {"bjfs-2020001/WUM0MGXFIN_20200020000_01D_01D_ERP.ERP", 58850.5L, 0.073640L, 0.282922L, -0.1778638L},
  };
  for (const auto& f : files) {
    const std::string path = tidetest::Shared(f.name);
    if (!tidetest::Exists(path)) GTEST_SKIP() << "shared data not present: " << path;
    PoleTide pt = Read(path);
    ASSERT_EQ(pt.GetNEpoch(), 1);
    EXPECT_EQ(pt.GetVersion(), 2);
    EXPECT_NEAR(static_cast<double>(pt.GetEpoch(0).GetMJDDec()), static_cast<double>(f.mjdDec), 1e-12);
    EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::X)), static_cast<double>(f.x), 1e-15);
    EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::Y)), static_cast<double>(f.y), 1e-15);
    EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::UT1UTC)), static_cast<double>(f.ut), 1e-15);
  }
}

TEST(PoleTide, InterpolatesVersion1Records) {
  // Three daily records with a short line between the second and the third
  // and a blank line at the end: both are skipped by the counting and the
  // reading pass alike, so the third record is neither lost nor zero.
  PoleTide pt = Read(Fixture("erp_v1.erp"));
  ASSERT_EQ(pt.GetNEpoch(), 3);
  EXPECT_EQ(pt.GetVersion(), 1);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(2, PoleTide::X)), 0.106, 1e-15);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(2, PoleTide::Y)), 0.212, 1e-15);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(1, PoleTide::UT1UTC)), -0.011, 1e-15);

  const struct {
    const char* name;
    mjd t;
    long double x, y;
    const char* warning;
  } rows[] = {
      {"at a record", mjd(55272, 43200), 0.102L, 0.204L, nullptr},
      {"half-way, records 1 and 2", mjd(55272, 0), 0.101L, 0.202L, nullptr},
      {"between records 2 and 3", mjd(55273, 0), 0.104L, 0.208L, nullptr},
      {"23 h after the last", mjd(55274, 39600), 0.106L + 0.004L * 23 / 24, 0.212L + 0.008L * 23 / 24, nullptr},
      {"25 h after the last", mjd(55274, 46800), 0.106L + 0.004L * 25 / 24, 0.212L + 0.008L * 25 / 24,
       "ERP FILE - GETTING INDEX - INPUT EPOCH OUT OF DATA INTERVAL (>1day)"},
      {"2 days before the first", mjd(55269, 43200), 0.100L - 0.004L, 0.200L - 0.008L,
       "ERP FILE - GETTING INDEX - INPUT EPOCH OUT OF DATA INTERVAL (<1day)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    neu d;
    pt.SetCalcEpoch(r.t);
    pt.SetMeanPole();
    testing::internal::CaptureStderr();
    pt.GetPoleTide(r.t, Deg(46.9, 7.5), d);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NEAR(static_cast<double>(pt.GetXi()), static_cast<double>(r.x), 1e-14);
    EXPECT_NEAR(static_cast<double>(pt.GetYi()), static_cast<double>(r.y), 1e-14);
    if (r.warning == nullptr)
      EXPECT_EQ(err, "");
    else
      EXPECT_NE(err.find(tidetest::WarningText(r.warning)), std::string::npos) << err;
  }
}

TEST(PoleTide, MeanPoleIsContinuousAt2010) {
  // 2010.0 is 10 Julian years after MJD 51544: the cubic model up to and
  // including it, the linear one after; both give 99.654 mas, 352.605 mas.
  PoleTide pt;
  pt.SetCalcEpoch(mjd(55196, 43200));
  pt.SetMeanPole();
  const long double xc = pt.GetXp(), yc = pt.GetYp();
  EXPECT_NEAR(static_cast<double>(xc), 0.099654, 1e-12);
  EXPECT_NEAR(static_cast<double>(yc), 0.352605, 1e-12);
  pt.SetCalcEpoch(mjd(55196, 43200.001L));
  pt.SetMeanPole();
  EXPECT_NEAR(static_cast<double>(pt.GetXp()), 0.023513 + 0.0076141 * 10, 1e-10);
  EXPECT_NEAR(static_cast<double>(pt.GetXp() - xc), 0.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(pt.GetYp() - yc), 0.0, 1.1e-6);  // the published models differ by 1 uas
}

TEST(PoleTide, DisplacementFromTheWobble) {
  // One record (0.3", 0.4") at 2020.0: mean pole 0.175795", 0.346317", so
  // m1 = 0.124205", m2 = -0.053683".
  PoleTide pt = Read(WriteTemp("one.erp", "  MJD  X  Y  UT1-UTC\n units\n58849.00  30000  40000  0\n"));
  const mjd t(58849, 0);
  pt.SetCalcEpoch(t);
  pt.SetMeanPole();
  const long double m1 = 0.124205L, m2 = -0.053683L;
  const long double s2 = std::sqrt(0.5L);
  const struct {
    const char* name;
    long double fi, la, n, e, u;
  } rows[] = {
      // IERS Conventions (2010), eq. 7.26 by hand.
      {"45N 90E", 45, 90, 0, 0.009L * s2 * m1, 0.033L * 0.053683L},
      {"equator 0E", 0, 0, -0.009L * m1, 0, 0},
      {"60N 0E", 60, 0, -0.009L * -0.5L * m1, 0.009L * std::sqrt(0.75L) * -m2, -0.033L * std::sqrt(0.75L) * m1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    neu d(9, 9, 9);
    pt.GetPoleTide(t, Deg(r.fi, r.la), d);
    EXPECT_NEAR(static_cast<double>(d.GetN()), static_cast<double>(r.n), 1e-12);
    EXPECT_NEAR(static_cast<double>(d.GetE()), static_cast<double>(r.e), 1e-12);
    EXPECT_NEAR(static_cast<double>(d.GetU()), static_cast<double>(r.u), 1e-12);
  }

  // A pole equal to the mean pole moves nothing.
  PoleTide mean = Read(WriteTemp("mean.erp", "  MJD  X  Y  UT1-UTC\n units\n58849.00  17579.5  34631.7  0\n"));
  mean.SetCalcEpoch(t);
  mean.SetMeanPole();
  neu d;
  mean.GetPoleTide(t, Deg(39.6, 115.9), d);
  EXPECT_NEAR(static_cast<double>(d.GetLength()), 0.0, 1e-12);
}

TEST(PoleTide, VersionTwoOnTheFirstLineOnly) {
  PoleTide pt = Read(WriteTemp("v2.erp", "version 2\nsome source\n  MJD  X  Y  UT1-UTC\n units\n58849.50  75685  282557  -1773789\n"));
  EXPECT_EQ(pt.GetVersion(), 2);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::X)), 0.075685, 1e-15);
  EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::UT1UTC)), -0.1773789, 1e-15);
}

TEST(PoleTide, VersionOfTheFirstLine) {
  // The units follow the version: a version read wrongly scales the pole
  // tenfold. A first line that begins with the word "version", in any case,
  // names it.
  const std::string rest = "source\n  MJD  X  Y  UT1-UTC\n units\n58849.50  75685  282557  -1773789\n";
  const struct {
    const char* first;
    int16_t version;
  } rows[] = {{"version 1", 1}, {"VERSION 2", 2}, {"Version 2", 2}, {"  version 2   ", 2},
              {"version 2 (IGS)", 2}, {"some title", 1}, {"versions of the pole", 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.first);
    PoleTide pt = Read(WriteTemp("version.erp", std::string(r.first) + "\n" + rest));
    EXPECT_EQ(pt.GetVersion(), r.version);
    EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::X)), r.version == 2 ? 0.075685 : 0.75685, 1e-15);
  }
}

// UT1-UTC serves no computation: the record is read whatever that column
// holds, the number the C conversion finds there (0 when none begins).
TEST(PoleTide, UnusedUt1UtcColumnNeverEndsRun) {
  const std::string head = "version 2\n  MJD  X  Y  UT1-UTC\n units\n";
  const struct {
    const char* column;
    double ut1utc;  // s
  } rows[] = {{"-1773789", -0.1773789}, {"-1773789x", -0.1773789}, {"", 0.0}, {"n/a", 0.0}, {"1e999", HUGE_VAL}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.column);
    PoleTide pt = Read(WriteTemp("ut1utc.erp", head + "58849.50  75685  282557  " + r.column + "\n"));
    ASSERT_EQ(pt.GetNEpoch(), 1);
    EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::X)), 0.075685, 1e-15);
    EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::Y)), 0.282557, 1e-15);
    if (std::isinf(r.ut1utc))
      EXPECT_TRUE(std::isinf(static_cast<double>(pt.GetValue(0, PoleTide::UT1UTC))));
    else
      EXPECT_NEAR(static_cast<double>(pt.GetValue(0, PoleTide::UT1UTC)), r.ut1utc, 1e-15);
  }
}

TEST(PoleTideDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string head = "version 2\n  MJD  X  Y  UT1-UTC\n units\n";
  const std::string rec = "58849.50  75685  282557  -1773789  4247\n";
  struct Row {
    const char* name;
    std::string content;
    std::string what;  // after "FILE <path> CORRUPTED - "; empty: canNot
  } rows[] = {
      {"empty", "", ""},
      {"garbage, no title line", "this is no ERP file\n12345 67890\n", ""},
      {"truncated record", head + rec + "58850.50  73640\n", "RECORD DOES NOT BEGIN WITH MJD, X, Y (LINE 5)!"},
      {"garbage record", head + "58849.50  75685  28x557  -1773789\n",
       "RECORD DOES NOT BEGIN WITH MJD, X, Y (LINE 4)!"},
      {"absurd MJD", head + "-58849.50  75685  282557  -1773789\n", "MJD NOT VALID (LINE 4)!"},
      // Forms the C library reads, but no ERP file writes, and a value no
      // double holds.
      {"hexadecimal pole", head + "58849.50  0x1p3  282557  -1773789\n",
       "RECORD DOES NOT BEGIN WITH MJD, X, Y (LINE 4)!"},
      {"infinite pole", head + "58849.50  75685  inf  -1773789\n",
       "RECORD DOES NOT BEGIN WITH MJD, X, Y (LINE 4)!"},
      {"overflowing pole", head + "58849.50  1e999  282557  -1773789\n",
       "RECORD DOES NOT BEGIN WITH MJD, X, Y (LINE 4)!"},
      {"records out of order", head + rec + rec, "RECORDS NOT IN INCREASING TIME ORDER (LINE 5)!"},
      {"over-long line", head + rec + std::string(600, '1') + "\n", "LINE TOO LONG (LINE 5)!"},
      {"header without records", head, "NO RECORD AFTER THE HEADER!"},
      {"header and blank lines", head + "\n   \n\n", "NO RECORD AFTER THE HEADER!"},
      {"version 3", "version 3\n" + head.substr(10) + rec, "VERSION NOT KNOWN (THE READER KNOWS VERSIONS 1 AND 2) (LINE 1)!"},
      {"version without number", "VERSION\n" + head.substr(10) + rec,
       "VERSION NOT KNOWN (THE READER KNOWS VERSIONS 1 AND 2) (LINE 1)!"},
      {"version number damaged", "version 2x\n" + head.substr(10) + rec,
       "VERSION NOT KNOWN (THE READER KNOWS VERSIONS 1 AND 2) (LINE 1)!"},
      {"control character in the first line", "ver\x01sion 2\n" + head.substr(10) + rec,
       "VERSION NOT KNOWN (THE READER KNOWS VERSIONS 1 AND 2) (LINE 1)!"},
      {"NUL byte in the first line", std::string("version\0 2\n", 11) + head.substr(10) + rec,
       "LINE HOLDS A NUL BYTE (LINE 1)!"},
      {"NUL byte in a record", head + rec + std::string("58850.50 \0 73640  282922  -1778638\n", 36),
       "LINE HOLDS A NUL BYTE (LINE 5)!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("bad_") + std::to_string(&r - rows) + ".erp", r.content);
    PoleTide pt;
    pt.SetFile(path.c_str());
    const std::string frame =
        r.what.empty() ? ErrorFrame("EARTH ROTATION PARAMETER FILE CAN NOT BE READ [" + path + "]!")
                       : ErrorFrame("EARTH ROTATION PARAMETER FILE " + path + " CORRUPTED - " + r.what);
    EXPECT_EXIT(pt.ReadFile(), ::testing::ExitedWithCode(1), frame);
  }
  PoleTide missing;
  missing.SetFile("/nonexistent/igs.erp");
  EXPECT_EXIT(missing.ReadFile(), ::testing::ExitedWithCode(1),
              ErrorFrame("EARTH ROTATION PARAMETER FILE CAN NOT BE READ [/nonexistent/igs.erp]!"));
  PoleTide longName;
  EXPECT_EXIT(longName.SetFile(std::string(300, 'a').c_str()), ::testing::ExitedWithCode(1),
              ErrorFrame("EARTH ROTATION PARAMETER FILE NAME LONGER THAN 255 CHARACTERS!"));

  // An object never read stops at the table index with the matrix frame.
  PoleTide none;
  neu d;
  EXPECT_EXIT((std::cout.rdbuf(std::cerr.rdbuf()), none.GetPoleTide(mjd(58849, 0), Deg(0, 0), d)),
              ::testing::ExitedWithCode(1), tidetest::Lit("Matrix is not set"));
}

// The file serves the epochs within a day of its records (the spacing of
// daily records) silently, those within seven days with one warning naming
// both spans (in the report and on the terminal) that the evaluations do not
// repeat; a span reaching farther ends the run with both spans.
TEST(PoleTideDeathTest, SpanNearTheRecordsWarnsFartherEndsTheRun) {
  const std::string head = "version 2\n  MJD  X  Y  UT1-UTC\n units\n";
  const std::string path = WriteTemp("span.erp", head + "58849.50  75685  282557  -1773789\n" +
                                                      "58850.50  73640  282922  -1778638\n");
  const std::string spans = "EARTH ROTATION PARAMETER FILE .* COVERS 2020-01-01 12:00:00.0 - 2020-01-02 12:00:00.0, "
                            "OBSERVATION FILE x.20o SPANS .*: THE POLE ";
  enum Outcome { kServed, kWarned, kRefused };
  // s of MJD 58849 (2020-01-01): from, to, outcome.
  struct Row {
    uint32_t d0;
    long double s0;
    uint32_t d1;
    long double s1;
    Outcome outcome;
  } rows[] = {
      {58849, 0, 58849, 86370, kServed},       // the day of the first record
      {58848, 43200, 58851, 43200, kServed},   // a day before the first to a day after the last
      {58848, 43199, 58849, 0, kWarned},       // a second more than a day before
      {58851, 43201, 58851, 43300, kWarned},   // a second more than a day after
      {58842, 43200, 58857, 43200, kWarned},   // seven days before the first to seven after the last
      {58842, 43199, 58849, 0, kRefused},      // a second more than seven days before
      {58857, 43201, 58857, 43300, kRefused},  // a second more than seven days after
      {55349, 0, 55349, 86370, kRefused},      // another year
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.d0 * 100000.0 + static_cast<double>(r.s0));
    PoleTide pt = Read(path);
    const mjd first(r.d0, r.s0), last(r.d1, r.s1);
    if (r.outcome == kRefused) {
      EXPECT_EXIT(pt.CheckCovers(first, last, "OBSERVATION FILE", "x.20o"), ::testing::ExitedWithCode(1),
                  spans + "WOULD BE EXTRAPOLATED MORE THAN SEVEN DAYS BEYOND THE FILE'S RECORDS!");
      continue;
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    pt.CheckCovers(first, last, "OBSERVATION FILE", "x.20o");
    // The pole at the farther end of the span.
    neu d;
    const mjd far = r.d0 < 58849 ? first : last;
    pt.SetCalcEpoch(far);
    pt.SetMeanPole();
    pt.GetPoleTide(far, Deg(39.6, 115.9), d);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (r.outcome == kServed) {
      EXPECT_EQ(out + err, "");
      continue;
    }
    for (const std::string& stream : {out, err}) {
      EXPECT_EQ(tidetest::Count(stream, "Warning"), 1u) << stream;
      EXPECT_TRUE(testing::internal::RE::PartialMatch(
          stream, testing::internal::RE(spans + "IS EXTRAPOLATED MORE THAN ONE DAY BEYOND THE FILE'S RECORDS!")))
          << stream;
    }
  }
}
