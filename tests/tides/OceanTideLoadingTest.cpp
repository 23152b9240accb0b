#include "GNSS/OceanTideLoading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <tuple>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "tides/TidesTestUtil.h"

using tidetest::ErrorFrame;
using tidetest::Fixture;
using tidetest::WriteTemp;

namespace {

const char* const kHeader =
    "$$ Ocean loading displacement\n$$\n$$ COLUMN ORDER:  M2  S2  N2  K2  K1  O1  P1  Q1  MF  MM SSA\n$$ END HEADER\n";

// One block in the usual eleven-line layout, with the given radial row.
std::string Block(const std::string& name, const std::string& radial = "  .00100 .00000 .00000 .00000 .00000 .00000 "
                                                                      ".00000 .00000 .00000 .00000 .00000") {
  const std::string zeros = "  .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000\n";
  const std::string phases = "     0.0    0.0    0.0    0.0    0.0    0.0    0.0    0.0    0.0    0.0    0.0\n";
  return "$$\n  " + name + "\n$$ comment\n$$ comment\n$$ " + name +
         ",                      RADI TANG  lon/lat:   11.9264   57.3958    0.000\n" + radial + "\n" + zeros + zeros +
         phases + phases + phases;
}

OceanTideLoading Read(const std::string& path) {
  OceanTideLoading otl;
  otl.SetFile(path.c_str());
  otl.ReadFile();
  return otl;
}

}  // namespace

// The test case of the IERS Conventions (2010) program HARDISP for Onsala,
// printed as dU dS dW (m) to 1e-6 m: 2009-06-25 00:00 UTC, then hourly from
// 01:10:45 UTC. With the published harmonic table every component agrees to
// the last printed digit.
TEST(OceanTideLoading, ReproducesHardispOnsalaTestCase) {
  OceanTideLoading otl = Read(Fixture("onsala_hardisp.blq"));
  ASSERT_EQ(otl.GetNStation(), 1);
  otl.SetStation("ONSALA");
  const struct {
    ymdhms t;
    long double dU, dS, dW;
  } rows[] = {{ymdhms(2009, 6, 25, 0, 0, 0), 0.003513L, -0.001893L, -0.001513L},
              {ymdhms(2009, 6, 25, 1, 10, 45), 0.003094L, -0.001538L, -0.000895L},
              {ymdhms(2009, 6, 25, 2, 10, 45), 0.001812L, -0.000950L, -0.000193L},
              {ymdhms(2009, 6, 25, 3, 10, 45), 0.000218L, -0.000248L, 0.000421L},
              {ymdhms(2009, 6, 25, 4, 10, 45), -0.001104L, 0.000404L, 0.000741L},
              {ymdhms(2009, 6, 25, 5, 10, 45), -0.001668L, 0.000863L, 0.000646L}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.t.GetHour()));
    neu d;
    otl.GetDisplacement(ymdhms2mjd(r.t), d);
    EXPECT_NEAR(static_cast<double>(d.GetU()), static_cast<double>(r.dU), 1e-6);
    EXPECT_NEAR(static_cast<double>(-d.GetN()), static_cast<double>(r.dS), 1e-6);
    EXPECT_NEAR(static_cast<double>(-d.GetE()), static_cast<double>(r.dW), 1e-6);
  }
}

// The two HARDISP steps in their published form (ADMINT per component:
// amplitude and phase of every harmonic; RECURS: the sum of A cos P) against
// GetDisplacement, which expands A cos(P + arg) and sums the three components
// at once: the same series, to rounding, over a day at Onsala.
TEST(OceanTideLoading, PublishedStepsGiveTheSameDisplacement) {
  OceanTideLoading otl = Read(Fixture("onsala_hardisp.blq"));
  otl.SetStation("ONSALA");
  const otlData& blk = otl.GetStation(0);
  const long double deg = 3.141592653589793L / 180.0L;
  for (int h = 0; h < 24; h += 5) {
    SCOPED_TRACE(h);
    const mjd t = ymdhms2mjd(ymdhms(2009, 6, 25, h, 10, 45));
    neu fast;
    otl.GetDisplacement(t, fast);
    otl.SetDoodsonPhasFreq(t);
    long double sum[3];
    for (int c = 0; c < 3; ++c) {
      matrix<long double> amp(11, 1), phs(11, 1), A, F, P;
      for (int k = 0; k < 11; ++k) {
        amp(k) = c == 0 ? blk.AMP(k).GetU() : c == 1 ? blk.AMP(k).GetE() : blk.AMP(k).GetN();
        phs(k) = c == 0 ? blk.PHS(k).GetU() : c == 1 ? blk.PHS(k).GetE() : blk.PHS(k).GetN();
      }
      otl.ADMINT(t, amp, phs, A, F, P);
      matrix<long double> HC(A.NRow(), 2), OM(A.NRow(), 1), SCR(A.NRow(), 3);
      for (int32_t j = 0; j < A.NRow(); ++j) {
        HC(j, 0) = A(j) * std::cos(P(j) * deg);
        HC(j, 1) = -A(j) * std::sin(P(j) * deg);
        OM(j) = 2.0L * 3.141592653589793L * F(j);
      }
      sum[c] = otl.RECURS(HC, OM, SCR);
    }
    EXPECT_NEAR(static_cast<double>(fast.GetU()), static_cast<double>(sum[0]), 1e-15);
    EXPECT_NEAR(static_cast<double>(fast.GetE()), static_cast<double>(-sum[1]), 1e-15);
    EXPECT_NEAR(static_cast<double>(fast.GetN()), static_cast<double>(-sum[2]), 1e-15);
    EXPECT_GT(std::fabs(fast.GetU()), 1e-5L);
  }
}

// Every row of the compiled harmonic table against a copy of the published
// arrays IDD and TAMP.
TEST(OceanTideLoading, HarmonicTableMatchesPublishedArrays) {
  const std::string path = tidetest::Shared("iers-tables/hardisp_admittance.txt");
  if (!tidetest::Exists(path)) GTEST_SKIP() << "shared data not present: " << path;
  std::ifstream in(path);
  const OceanTideLoading otl;
  std::string line;
  int k = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_LT(k, otlns::NPREDICTED);
    std::istringstream row(line);
    int idd[6];
    std::string amp;
    for (int& v : idd) row >> v;
    row >> amp;
    ASSERT_FALSE(row.fail()) << line;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(otl.GetIDD(i, k), idd[i]) << "row " << k + 1 << " multiplier " << i + 1;
    EXPECT_EQ(otl.GetTAMP(k), std::strtold(amp.c_str(), nullptr)) << "row " << k + 1;
    ++k;
  }
  EXPECT_EQ(k, otlns::NPREDICTED);
}

TEST(OceanTideLoading, HarmonicTableHasHardispLayout) {
  const OceanTideLoading otl;
  std::set<std::tuple<int, int, int, int, int, int>> seen;
  int band[3] = {0, 0, 0};
  for (int k = 0; k < otlns::NPREDICTED; ++k) {
    seen.insert({otl.GetIDD(0, k), otl.GetIDD(1, k), otl.GetIDD(2, k), otl.GetIDD(3, k), otl.GetIDD(4, k),
                 otl.GetIDD(5, k)});
    const int b = otl.GetIDD(0, k);
    ASSERT_TRUE(b >= 0 && b <= 2);
    // Semidiurnal first, then diurnal, then long-period.
    EXPECT_EQ(b, k < 109 ? 2 : (k < 263 ? 1 : 0)) << k;
    ++band[b];
    EXPECT_NE(otl.GetTAMP(k), 0.0L);
  }
  EXPECT_EQ(seen.size(), 342u);  // every Doodson sextuple once
  EXPECT_EQ(band[2], 109);
  EXPECT_EQ(band[1], 154);
  EXPECT_EQ(band[0], 79);
  // Each BLQ constituent is the harmonic of the same Doodson numbers.
  const int harmonic[11] = {0, 1, 2, 3, 109, 110, 111, 112, 263, 264, 265};
  for (int l = 0; l < 11; ++l)
    for (int i = 0; i < 6; ++i) EXPECT_EQ(otl.GetIDD(i, harmonic[l]), otl.GetIDT(i, l)) << l;
  const struct {
    int k;
    int idd[6];
    long double tamp;
  } rows[] = {{0, {2, 0, 0, 0, 0, 0}, 0.632208L},    {1, {2, 2, -2, 0, 0, 0}, 0.294107L},
              {5, {2, 0, 0, 0, -1, 0}, -0.023589L},  {109, {1, 1, 0, 0, 0, 0}, 0.368645L},
              {110, {1, -1, 0, 0, 0, 0}, -0.262232L}, {263, {0, 2, 0, 0, 0, 0}, -0.066607L},
              {265, {0, 0, 2, 0, 0, 0}, -0.030988L}, {341, {0, 6, -4, 0, 0, 0}, -0.000051L}};
  for (const auto& r : rows) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(otl.GetIDD(i, r.k), r.idd[i]) << r.k;
    EXPECT_EQ(otl.GetTAMP(r.k), r.tamp) << r.k;
  }
}

TEST(OceanTideLoading, DoodsonPhasesAndFrequencies) {
  OceanTideLoading otl;
  otl.SetDoodsonPhasFreq(ymdhms2mjd(ymdhms(2009, 6, 25, 0, 0, 0)));
  long double f, p;
  // Closed forms: M2 1.932274 cycles/day, K1 1.002738, Ssa 2/365.2422.
  otl.TDFRPH(0, f, p);
  EXPECT_NEAR(static_cast<double>(f), 1.9322736, 1e-6);
  EXPECT_TRUE(p >= 0 && p < 360);
  otl.TDFRPH(109, f, p);
  EXPECT_NEAR(static_cast<double>(f), 1.0027379, 1e-6);
  otl.TDFRPH(265, f, p);
  EXPECT_NEAR(static_cast<double>(f), 2.0 / 365.2422, 1e-8);
}

TEST(OceanTideLoading, AdmittanceSpreadsOverTheBand) {
  // All 66 values 0: every harmonic amplitude and the displacement are 0.
  std::string zero = Block("ZERO", "  .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000");
  OceanTideLoading otl = Read(WriteTemp("zero.blq", std::string(kHeader) + zero + Block("M2ONLY")));
  const mjd t = ymdhms2mjd(ymdhms(2015, 8, 23, 6, 0, 0));
  neu d(1, 1, 1);
  otl.SetStation("ZERO");
  otl.GetDisplacement(t, d);
  EXPECT_EQ(d.GetN(), 0.0L);
  EXPECT_EQ(d.GetE(), 0.0L);
  EXPECT_EQ(d.GetU(), 0.0L);

  // Only the M2 radial amplitude (1 mm, phase 0): the up component is not a
  // pure M2 wave, since the other semidiurnal harmonics share its admittance.
  otl.SetStation("M2ONLY");
  long double maxDiff = 0;
  for (int h = 0; h < 24; h += 3) {
    mjd th = t;
    th += static_cast<long double>(h * 3600);
    otl.GetDisplacement(th, d);
    long double f, p;
    otl.SetDoodsonPhasFreq(th);
    otl.TDFRPH(0, f, p);
    const long double pure = 0.001L * std::cos(p * 3.141592653589793L / 180.0L);
    maxDiff = std::max(maxDiff, std::fabs(d.GetU() - pure));
    EXPECT_LT(std::fabs(d.GetU()), 0.0013L);
    EXPECT_EQ(d.GetN(), 0.0L);
  }
  EXPECT_GT(maxDiff, 1e-5L);
}

TEST(OceanTideLoading, ReadsRealBlqLayouts) {
  // Onsala service file: a centre-of-mass section after the header, blocks
  // with blank-padded names and a doubled "$$" line.
  OceanTideLoading a = Read(Fixture("ocnload_excerpt.blq"));
  ASSERT_EQ(a.GetNStation(), 2);
  EXPECT_STREQ(a.GetStation(0).GetName(), "AUT0");
  const otlData& b = a.GetStation(1);
  EXPECT_STREQ(b.GetName(), "BJFS");
  EXPECT_NEAR(static_cast<double>(b.AMP(0).GetU()), 0.00199, 1e-12);
  EXPECT_NEAR(static_cast<double>(b.AMP(4).GetE()), 0.00105, 1e-12);
  EXPECT_NEAR(static_cast<double>(b.AMP(10).GetN()), 0.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(b.PHS(0).GetU()), -118.6, 1e-12);
  EXPECT_NEAR(static_cast<double>(b.PHS(10).GetN()), -24.9, 1e-12);
  EXPECT_NEAR(static_cast<double>(b.stapos.GetL() * 180 / 3.141592653589793L), 115.892, 1e-9);
  EXPECT_NEAR(static_cast<double>(b.stapos.GetF() * 180 / 3.141592653589793L), 39.609, 1e-9);

  // GOTIC2 file: nine-line blocks, no height, no "$$ END TABLE".
  OceanTideLoading g = Read(Fixture("oload_gsi_excerpt.blq"));
  ASSERT_EQ(g.GetNStation(), 2);
  EXPECT_STREQ(g.GetStation(1).GetName(), "000842");
  EXPECT_NEAR(static_cast<double>(g.GetStation(1).AMP(0).GetU()), 0.00942, 1e-12);
  EXPECT_NEAR(static_cast<double>(g.GetStation(1).PHS(10).GetN()), -7.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(g.GetStation(1).stapos.GetH()), 0.0, 1e-12);
}

TEST(OceanTideLoading, ReadsSharedBlqFilesWhole) {
  const std::string bjfs = tidetest::Shared("bjfs-2020001/ocnload.blq");
  if (!tidetest::Exists(bjfs)) GTEST_SKIP() << "shared data not present: " << bjfs;
  // 454 station blocks (one, ZIM3, without its name line: its name comes
  // from its position line).
  OceanTideLoading a = Read(bjfs);
  EXPECT_EQ(a.GetNStation(), 454);
  testing::internal::CaptureStderr();
  a.SetStation("ZIM3");
  a.SetStation("BJFS");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NEAR(static_cast<double>(a.GetStation(a.GetStationIndex()).AMP(0).GetU()), 0.00199, 1e-12);
  neu d;
  a.GetDisplacement(ymdhms2mjd(ymdhms(2020, 1, 1, 12, 0, 0)), d);
  EXPECT_LT(d.GetLength(), 0.02L);
  EXPECT_GT(d.GetLength(), 0.0L);

  OceanTideLoading z = Read(tidetest::Shared("zimm-2015235/ocean_loading.blq"));
  EXPECT_EQ(z.GetNStation(), 60);
  OceanTideLoading g = Read(tidetest::Shared("geonet-0759-3040-2005092/oload_gsi.blq"));
  EXPECT_EQ(g.GetNStation(), 1197);
  OceanTideLoading n = Read(tidetest::Shared("geonet-0759-3040-2005092/geonet_0759_3040.blq"));
  ASSERT_EQ(n.GetNStation(), 2);
  EXPECT_STREQ(n.GetStation(0).GetName(), "3040");
  EXPECT_STREQ(n.GetStation(1).GetName(), "0759");
}

TEST(OceanTideLoading, StationSelection) {
  // Blanks around a name do not matter; case does; the first of two blocks
  // with one name is used.
  const std::string file = std::string(kHeader) + Block("   ONSA   ") +
                           Block("ONSA", "  .00200 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000 .00000") +
                           "$$ END TABLE\n";
  OceanTideLoading otl = Read(WriteTemp("select.blq", file));
  ASSERT_EQ(otl.GetNStation(), 2);
  otl.SetStation("ONSA");
  EXPECT_EQ(otl.GetStationIndex(), 0);

  const mjd t = ymdhms2mjd(ymdhms(2010, 3, 18, 0, 0, 0));
  testing::internal::CaptureStderr();
  neu d(1, 1, 1);
  for (int epoch = 0; epoch < 3; ++epoch) {
    otl.SetStation("onsa");
    otl.GetDisplacement(t, d);
    otl.SetStation("GARR");
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(otl.GetStationIndex(), -1);
  EXPECT_EQ(d.GetLength(), 0.0L);
  // One warning per missing station, not one per epoch.
  EXPECT_EQ(tidetest::Count(err, "STATION NAME -onsa- NOT LISTED IN BLQ FILE > SETTING ALL DISPLACEMENTS TO ZERO!"), 1u);
  EXPECT_EQ(tidetest::Count(err, "STATION NAME -GARR- NOT LISTED IN BLQ FILE > SETTING ALL DISPLACEMENTS TO ZERO!"), 1u);
  EXPECT_EQ(tidetest::Count(err, "Warning ->"), 2u);
}

TEST(OceanTideLoading, EvaluationLeavesFourteenDecimalsOnStandardOutput) {
  OceanTideLoading otl = Read(Fixture("onsala_hardisp.blq"));
  otl.SetStation("ONSALA");
  const std::ios::fmtflags flags = std::cout.flags();
  const std::streamsize prec = std::cout.precision();
  neu d;
  otl.GetDisplacement(ymdhms2mjd(ymdhms(2009, 6, 25, 0, 0, 0)), d);
  testing::internal::CaptureStdout();
  std::cout << 0.5L;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0.50000000000000");
  std::cout.flags(flags);
  std::cout.precision(prec);
}

TEST(OceanTideLoading, WriterLayoutReadsBack) {
  OceanTideLoading a = Read(Fixture("ocnload_excerpt.blq"));
  std::ostringstream out;
  out << kHeader << a.GetStation(1) << "$$ END TABLE\n";
  std::cout.unsetf(std::ios::floatfield);
  EXPECT_NE(out.str().find("$$ BJFS,                      RADI TANG  lon/lat:  115.8920   39.6090    0.000\n"
                           "  .00199 .00099 .00052"),
            std::string::npos);
  OceanTideLoading b = Read(WriteTemp("written.blq", out.str()));
  ASSERT_EQ(b.GetNStation(), 1);
  for (int k = 0; k < 11; ++k) {
    EXPECT_NEAR(static_cast<double>(b.GetStation(0).AMP(k).GetE()), static_cast<double>(a.GetStation(1).AMP(k).GetE()), 1e-12);
    EXPECT_NEAR(static_cast<double>(b.GetStation(0).PHS(k).GetN()), static_cast<double>(a.GetStation(1).PHS(k).GetN()), 1e-12);
  }
}

// The position comment serves no computation: whatever it holds, the file is
// read, each number from its column (0, 10, 20 after the label) up to the
// first character that cannot continue it, 0 where none begins.
TEST(OceanTideLoading, PositionCommentNeverEndsRun) {
  const std::string standard = "   11.9264   57.3958    0.000";
  const struct {
    const char* name;
    std::string position;  // the text after "lon/lat:"
    double lon, lat, h;    // deg, deg, m
  } rows[] = {
      {"usual layout", standard, 11.9264, 57.3958, 0.0},
      {"height with a tail", "   11.9264   57.3958    0.000m", 11.9264, 57.3958, 0.0},
      {"comma after the height", "   11.9264   57.3958    0.000,", 11.9264, 57.3958, 0.0},
      // Each comma moves the later numbers one column on: the latitude
      // column holds the first comma, so no number begins there.
      {"comma after each number", "   11.9264,  57.3958,   0.000,", 11.9264, 0.0, 0.0},
      {"no numbers", "", 0.0, 0.0, 0.0},
      {"words", "   unknown", 0.0, 0.0, 0.0},
      {"impossible latitude", "   11.9264   97.3958    0.000", 11.9264, 0.0, 0.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::string block = Block("ONSA");
    block.replace(block.find(standard), standard.size(), r.position);
    const OceanTideLoading otl =
        Read(WriteTemp(std::string("position_") + std::to_string(&r - rows) + ".blq", kHeader + block));
    ASSERT_EQ(otl.GetNStation(), 1);
    const flh& pos = otl.GetStation(0).GetPosition();
    EXPECT_NEAR(static_cast<double>(pos.GetL()) * 180 / M_PI, r.lon, 1e-9);
    EXPECT_NEAR(static_cast<double>(pos.GetF()) * 180 / M_PI, r.lat, 1e-9);
    EXPECT_NEAR(static_cast<double>(pos.GetH()), r.h, 1e-9);
  }
}

TEST(OceanTideLoadingDeathTest, DamagedFilesEndRunWithFrame) {
  // Every frame names the file, and the line where the damage lies.
  auto frame = [](const char* what, const std::string& path, int line) {
    return ErrorFrame(std::string("OCEAN TIDE LOADING FILE ") + what +
                      (line > 0 ? " (LINE " + std::to_string(line) + ")" : std::string()) + " [" + path + "]!");
  };
  const std::string block = Block("ONSA");
  const std::string cut = block.substr(0, block.find("     0.0"));  // radial phases and below missing
  struct Row {
    const char* name;
    std::string content;
    const char* what;
    int line;  // 0: no line named
  } rows[] = {
      {"empty", "", "CAN NOT BE READ", 0},
      {"no end of header", "$$ Ocean loading displacement\n$$ just comments\n", "CAN NOT BE READ", 0},
      {"garbage", "this is no BLQ file\n\x01\x02\x03\n", "CAN NOT BE READ", 0},
      // Header 4 lines, the block's first value row is line 10.
      {"garbage value", kHeader + block.substr(0, block.find(".00100")) + "zz" + block.substr(block.find(".00100") + 2),
       "CORRUPTED", 10},
      {"short value row", std::string(kHeader) + "  ONSA\n  .00100 .00000\n", "CORRUPTED", 6},
      {"over-long line", kHeader + block + std::string(600, '$') + "\n", "CORRUPTED", 16},
      {"over-long name", std::string(kHeader) + "  " + std::string(70, 'N') + "\n", "CORRUPTED", 5},
      {"unclosed section", std::string(kHeader) + "+cmc\n* table\n", "CORRUPTED", 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("bad_") + std::to_string(&r - rows) + ".blq", r.content);
    OceanTideLoading otl;
    otl.SetFile(path.c_str());
    EXPECT_EXIT(otl.ReadFile(), ::testing::ExitedWithCode(1), frame(r.what, path, r.line));
  }
  // A block cut short by the end of the file is counted with a warning, and
  // reading it ends the run at the file's last line.
  const std::string truncated = WriteTemp("bad_truncated.blq", kHeader + cut);
  OceanTideLoading otl;
  otl.SetFile(truncated.c_str());
  EXPECT_EXIT(otl.ReadFile(), ::testing::ExitedWithCode(1),
              tidetest::Lit(tidetest::WarningText("PROBLEM READING BLQ FILE: STATION NUMBER   1 [ONSA]!")) + "(.|\n)*" +
                  frame("CORRUPTED", truncated, 12));
  OceanTideLoading missing;
  missing.SetFile("/nonexistent/ocean.blq");
  EXPECT_EXIT(missing.ReadFile(), ::testing::ExitedWithCode(1), frame("CAN NOT BE READ", "/nonexistent/ocean.blq", 0));
  OceanTideLoading longName;
  EXPECT_EXIT(longName.SetFile(std::string(600, 'a').c_str()), ::testing::ExitedWithCode(1),
              ErrorFrame("OCEAN TIDE LOADING FILE NAME LONGER THAN 511 CHARACTERS!"));
}
