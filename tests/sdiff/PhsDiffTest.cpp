#include "GNSS/PhsDiff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "sdiff/SdiffTestUtil.h"

using sdtest::ErrorFrame;
using sdtest::Fixture;

namespace {

// The three objects as main holds them.
struct SdFile {
  PhsDiffHeader h;
  PhsDiffData d{h};
  PhsDiff sd{h, d};
};

std::unique_ptr<SdFile> Read(const std::string& path) {
  auto f = std::make_unique<SdFile>();
  f->sd.SetFile(path.c_str());
  f->sd.ReadFile();
  return f;
}

// Reads a file whose reading prints warnings; returns the standard error text.
std::unique_ptr<SdFile> ReadQuiet(const std::string& path, std::string& err) {
  testing::internal::CaptureStderr();
  auto f = Read(path);
  err = testing::internal::GetCapturedStderr();
  return f;
}

const matrix<gnssobs>& Table(const PhsDiffData& d, const std::string& type) {
  if (type == "C1") return d.C1;
  if (type == "P1") return d.P1;
  if (type == "P2") return d.P2;
  if (type == "L1") return d.L1;
  if (type == "L2") return d.L2;
  ADD_FAILURE() << "no table for " << type;
  return d.C1;
}

double Obs(const matrix<gnssobs>& t, int k) { return static_cast<double>(t(k).GetObs()); }

}  // namespace

// Both real files against a scan of their text and the counts of their
// READMEs (written by the tool that made them).
TEST(PhsDiff, RealFilesAgreeWithTextScan) {
  struct Row {
    const char* file;
    int32_t neph, nobs, missing;  // README: "epochs, records" and "missing values"
    std::vector<int16_t> sats;    // README: the satellites of the file
    float interval;               // README: "spacing min"
    const char* name[2];
    const char* number;
    const char* receiver;
    const char* antenna;
    const char* serial;
    double baseline;              // README: "baseline length (header positions)", m
  } rows[] = {
      {"geonet-0759-3040-2005092/3040_0759_2005092.sd", 120, 948, 52, {1, 3, 4, 7, 8, 11, 19, 20, 23, 24, 28},
       29.999f, {"3040", "0759"}, "", "TRIMBLE 5700", "TRM29659.00     NONE", "", 3335.425},
      {"upc-2010077/UPC1_UPC2_2010077.sd", 3600, 33324, 2154, {3, 6, 7, 11, 14, 16, 18, 19, 21, 22, 24, 26},
       1.0f, {"UPC1", "UPC2"}, "Unknown", "SEPT POLARX2", "-                   ", "Unknown", 37.946},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const std::string path = sdtest::Shared(r.file);
    if (!sdtest::Exists(path)) GTEST_SKIP() << "real data absent: " << path;
    const sdtest::Scan s = sdtest::ScanFile(path);
    auto f = Read(path);
    const PhsDiffHeader& h = f->h;
    const PhsDiffData& d = f->d;

    // Counts: the reader, the text scan and the README agree.
    EXPECT_EQ(d.GetNEpoch(), r.neph);
    EXPECT_EQ(d.GetNObs(), r.nobs);
    EXPECT_EQ(static_cast<int32_t>(s.sec.size()), r.neph);
    EXPECT_EQ(static_cast<int32_t>(s.recs.size()), r.nobs);
    EXPECT_EQ(f->sd.nepoch, r.neph);
    EXPECT_EQ(f->sd.nobsall, r.nobs);
    ASSERT_EQ(d.GetNSat(), static_cast<int32_t>(r.sats.size()));
    for (int32_t i = 0; i < d.GetNSat(); ++i) EXPECT_EQ(d.GetSat(i), r.sats[i]);
    EXPECT_TRUE(d.HasGPSObs());
    EXPECT_FALSE(d.HasGLONASSObs());
    EXPECT_FALSE(d.HasGALILEOObs());
    EXPECT_NEAR(h.GetInterval(), r.interval, 1e-4);

    // Header.
    EXPECT_TRUE(h.IsValid);
    EXPECT_TRUE(h.HasObservations);
    EXPECT_EQ(h.diffLevel, 1);
    ASSERT_EQ(h.GetNObs(), s.types.size());
    for (int k = 0; k < h.nobs; ++k) EXPECT_STREQ(PhsDiffHeader::TypeName(h.obs(k)), s.types[k].c_str());
    EXPECT_TRUE(h.HasC1());
    EXPECT_TRUE(h.HasP2());
    EXPECT_TRUE(h.iL1 && h.iL2);
    EXPECT_FALSE(h.HasC2() || h.HasC7() || h.HasL7());
    for (int st = 0; st < 2; ++st) {
      EXPECT_STREQ(h.mname[st], r.name[st]);
      EXPECT_STREQ(h.mnumber[st], r.number);
      EXPECT_STREQ(h.rectype[st], r.receiver);
      EXPECT_STREQ(h.anttype[st], r.antenna);
      EXPECT_STREQ(h.antserial[st], r.serial);
    }
    for (const std::string& line : s.header) {
      if (line.rfind("XYZ POSITION", 0) != 0) continue;
      const std::vector<std::string> t = sdtest::Tokens(line.substr(17));
      ASSERT_EQ(t.size(), 6u);
      for (int st = 0; st < 2; ++st) {
        EXPECT_EQ(h.X0(st).GetX(), std::strtold(t[3 * st].c_str(), nullptr));
        EXPECT_EQ(h.X0(st).GetY(), std::strtold(t[3 * st + 1].c_str(), nullptr));
        EXPECT_EQ(h.X0(st).GetZ(), std::strtold(t[3 * st + 2].c_str(), nullptr));
      }
    }
    EXPECT_NEAR(static_cast<double>((h.X0(1) - h.X0(0)).GetLength()), r.baseline, 0.0005);
    EXPECT_EQ(h.Dp(0).GetLength(), 0.0L);

    // Epochs and clock terms.
    int mismatches = 0;
    for (int32_t i = 0; i < d.GetNEpoch() && mismatches < 5; ++i) {
      const mjd t = d.GetMJD(i);
      if (std::fabs(static_cast<double>(t.GetSecond()) - s.sec[i]) > 1e-9 ||
          std::fabs(static_cast<double>(d.dtR_B(i)) - s.clk[0][i] * 1e-6) > 1e-15 ||
          std::fabs(static_cast<double>(d.clkErB(i)) - s.clk[1][i] * 1e-6) > 1e-15 ||
          std::fabs(static_cast<double>(d.clkErR(i)) - s.clk[2][i] * 1e-6) > 1e-15) {
        ADD_FAILURE() << "epoch " << i;
        ++mismatches;
      }
    }
    // Every record: satellite, epoch and every value in its type's table.
    std::vector<int> perEpoch(s.sec.size(), 0);
    int32_t missing = 0;
    for (int32_t k = 0; k < d.GetNObs() && mismatches < 5; ++k) {
      const sdtest::Scan::Rec& rec = s.recs[k];
      ++perEpoch[rec.epoch];
      bool ok = d.sat(k) == rec.sat && rec.v.size() == s.types.size();
      for (std::size_t c = 0; ok && c < s.types.size(); ++c) {
        const matrix<gnssobs>& t = Table(d, s.types[c]);
        ok = std::fabs(Obs(t, k) - rec.v[c]) < 1e-6 && t(k).GetLli() == 0 && t(k).GetSs() == 0;
        if (t(k).IsNull()) ++missing;
      }
      if (!ok) {
        ADD_FAILURE() << "record " << k << " (satellite " << rec.sat << ")";
        ++mismatches;
      }
    }
    EXPECT_EQ(missing, r.missing);
    for (int32_t i = 0; i < d.GetNEpoch(); ++i) EXPECT_EQ(d.GetEphNSat(i), perEpoch[i]) << "epoch " << i;
  }
}

// Writing the file and reading it back gives the same tables.
TEST(PhsDiff, WrittenFileReadsBackUnchanged) {
  const std::string path = sdtest::Shared("geonet-0759-3040-2005092/3040_0759_2005092.sd");
  if (!sdtest::Exists(path)) GTEST_SKIP() << "real data absent: " << path;
  auto a = Read(path);
  testing::internal::CaptureStdout();
  a->sd.PrintFile();
  const std::string text = testing::internal::GetCapturedStdout();
  // The writer has no antenna serial line, so the copy holds blank serials.
  EXPECT_EQ(text.find("ANTENNA SERIAL"), std::string::npos);
  auto b = Read(sdtest::WriteTemp("roundtrip.sd", text));
  EXPECT_STREQ(b->h.mname[1], "0759");
  EXPECT_STREQ(b->h.anttype[0], "TRM29659.00     NONE");
  EXPECT_TRUE(b->h.X0 == a->h.X0);
  EXPECT_TRUE(b->h.obs == a->h.obs);
  EXPECT_TRUE(b->d.epoch == a->d.epoch);
  EXPECT_TRUE(b->d.nsat == a->d.nsat);
  EXPECT_TRUE(b->d.sat == a->d.sat);
  for (int32_t k = 0; k < a->d.GetNObs(); ++k) {
    ASSERT_EQ(b->d.C1(k).GetObs(), a->d.C1(k).GetObs()) << k;
    ASSERT_EQ(b->d.P2(k).GetObs(), a->d.P2(k).GetObs()) << k;
    ASSERT_EQ(b->d.L1(k).GetObs(), a->d.L1(k).GetObs()) << k;
    ASSERT_EQ(b->d.L2(k).GetObs(), a->d.L2(k).GetObs()) << k;
  }
  for (int32_t i = 0; i < a->d.GetNEpoch(); ++i) {
    ASSERT_NEAR(static_cast<double>(b->d.clkErB(i)), static_cast<double>(a->d.clkErB(i)), 1e-12);
    ASSERT_NEAR(static_cast<double>(b->d.clkErR(i)), static_cast<double>(a->d.clkErR(i)), 1e-12);
    ASSERT_NEAR(static_cast<double>(b->d.dtR_B(i)), static_cast<double>(a->d.dtR_B(i)), 1e-12);
  }
  EXPECT_EQ(b->h.GetInterval(), a->h.GetInterval());
}

// The crafted file: fixed-width fields, blank lines, skipped satellites and
// the data interval.
TEST(PhsDiff, CraftedFileFieldsAndLayout) {
  std::string err;
  auto f = ReadQuiet(Fixture("good.sd"), err);
  const PhsDiffHeader& h = f->h;
  const PhsDiffData& d = f->d;

  // Header texts keep their blanks; lengths as declared.
  EXPECT_STREQ(h.mname[0], "BASE");
  EXPECT_STREQ(h.mname[1], "ROVER");
  EXPECT_STREQ(h.mnumber[0], "12345");
  EXPECT_STREQ(h.mnumber[1], "");
  EXPECT_STREQ(h.rectype[1], "LEICA GRX1200+GNSS");
  EXPECT_STREQ(h.anttype[0], "TRM29659.00     NONE");
  EXPECT_STREQ(h.anttype[1], "LEIAR25.R3      LEIT");
  EXPECT_STREQ(h.antserial[1], "B02");
  EXPECT_EQ(h.X0(1).GetZ(), 4200527.6623L);
  EXPECT_EQ(h.Dp(0).GetN(), 0.1L);
  EXPECT_EQ(h.Dp(0).GetU(), 1.234L);
  EXPECT_EQ(h.Dp(1).GetU(), 0.5L);
  EXPECT_TRUE(h.iS1);  // listed, read and dropped
  EXPECT_TRUE(h.HasC7() && h.HasL7() && h.HasP1());

  // Satellites 150 and 305 are outside the processed ranges: their records
  // are skipped, with one warning for both.
  EXPECT_EQ(err, "\n#### Tesvar: Warning -> SINGLE DIFFERENCES FILE - 2 RECORDS OF SATELLITES OUTSIDE GPS 1-99, "
                 "GLONASS 101-132, GALILEO 201-299 SKIPPED (SATELLITES 150 305)! ####\n     Continuing Tesvar ... \n\n");
  // The blank lines between and after the blocks are no epochs.
  ASSERT_EQ(d.GetNEpoch(), 4);
  ASSERT_EQ(d.GetNObs(), 16);
  const int16_t sats[] = {3, 7, 105, 211};
  ASSERT_EQ(d.GetNSat(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.GetSat(i), sats[i]);
    EXPECT_EQ(d.GetEphNSat(i), 4);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(d.sat(4 * i + j), sats[j]);
  }
  // Epochs at 0, 30, 45 and 75 s: the smallest spacing, not the first.
  EXPECT_EQ(h.GetInterval(), 15.0f);
  EXPECT_TRUE(d.GetMJD(3) == mjd(55000, 75.0L));
  // Microseconds in the file, seconds in the tables.
  EXPECT_EQ(d.dtR_B(1), 1.5L * 1e-6L);
  EXPECT_EQ(d.clkErB(0), -12.5L * 1e-6L);
  EXPECT_EQ(d.clkErR(3), 3.25L * 1e-6L);

  // Values by satellite s, epoch e: C1 = 1000 s + 10 e + 0.111, ... (the
  // generator of the fixture); record 4 is satellite 3 at 30 s with a blank C1.
  EXPECT_EQ(Obs(d.C1, 4), 0.0);
  EXPECT_EQ(Obs(d.P1, 4), 3010.222);
  EXPECT_EQ(Obs(d.L7, 4), 30100.777);
  // Record 5 (satellite 7 at 30 s) carries only C1, P1 and P2.
  EXPECT_EQ(Obs(d.P2, 5), 7010.333);
  EXPECT_EQ(Obs(d.L1, 5), 0.0);
  EXPECT_EQ(Obs(d.L7, 5), 0.0);
  // Record 11 (satellite 211 at 45 s) follows the skipped satellite 305.
  EXPECT_EQ(Obs(d.C1, 11), 211020.111);
  EXPECT_EQ(Obs(d.C7, 11), 211020.666);
  // Types the file lacks have empty tables.
  EXPECT_EQ(d.L5.NRow(), 0);
  EXPECT_EQ(d.C2.NRow(), 0);
  EXPECT_EQ(d.D1.NRow(), 0);
  EXPECT_EQ(d.L3.NRow(), 0);

  // Systems: GPS 8, GLONASS 4, Galileo 4 of 16 records.
  EXPECT_TRUE(d.HasGPSObs());
  EXPECT_TRUE(d.HasGLONASSObs());
  EXPECT_TRUE(d.HasGALILEOObs());
  EXPECT_FALSE(d.HasBDSObs());
}

TEST(PhsDiff, SmallVariants) {
  {
    SCOPED_TRACE("exactly 10 % GLONASS records is not enough");
    auto f = Read(Fixture("tenpercent.sd"));
    EXPECT_EQ(f->d.GetNObs(), 10);
    EXPECT_TRUE(f->d.HasGPSObs());
    EXPECT_FALSE(f->d.HasGLONASSObs());
    EXPECT_FALSE(f->d.HasGALILEOObs());
  }
  {
    SCOPED_TRACE("C2 copied to P2");
    auto f = Read(Fixture("c2only.sd"));
    EXPECT_FALSE(f->h.HasP2());
    EXPECT_TRUE(f->h.HasC2());
    EXPECT_EQ(f->d.P2.NRow(), 0);
    f->sd.copyC2toP2();
    EXPECT_TRUE(f->h.HasP2());
    ASSERT_EQ(f->d.P2.NRow(), 2);
    EXPECT_EQ(Obs(f->d.P2, 0), 2.5);
    EXPECT_EQ(Obs(f->d.P2, 1), 12.5);
    // A second call changes nothing.
    f->d.P2(0) = 7.0L;
    f->sd.copyC2toP2();
    EXPECT_EQ(Obs(f->d.P2, 0), 7.0);
  }
  {
    SCOPED_TRACE("END OF HEADER 0: no records");
    auto f = Read(Fixture("noobs.sd"));
    EXPECT_FALSE(f->h.HasObservations);
    EXPECT_EQ(f->d.GetNEpoch(), 0);
    EXPECT_EQ(f->d.GetNObs(), 0);
    EXPECT_EQ(f->d.GetNSat(), 0);
    EXPECT_FALSE(f->d.HasGPSObs() || f->d.HasGLONASSObs() || f->d.HasGALILEOObs());
  }
  {
    SCOPED_TRACE("DOUBLE_DIFFERENCES without a level line is read as level 1");
    auto f = Read(Fixture("double_nolevel.sd"));
    EXPECT_EQ(f->h.diffLevel, 1);
    EXPECT_EQ(f->d.GetNObs(), 2);
    EXPECT_EQ(Obs(f->d.C1, 1), 2.0);
  }
  {
    SCOPED_TRACE("an unknown type's column is dropped, not stored as C1");
    std::string err;
    auto f = ReadQuiet(Fixture("unknowntype.sd"), err);
    EXPECT_NE(err.find("UNKNOWN OBSERVATION TYPES X9 NOT USED!"), std::string::npos) << err;
    EXPECT_EQ(f->h.obs(1), PhsDiffHeader::UNKNOWN_TYPE);
    EXPECT_EQ(Obs(f->d.C1, 0), 21000000.5);
    EXPECT_EQ(Obs(f->d.C1, 1), 21000001.5);
    EXPECT_EQ(Obs(f->d.L1, 1), 110000001.25);
  }
}

// Damaged files: the error frame and exit status 1.
TEST(PhsDiffDeathTest, DamagedFilesEndRunWithFrame) {
  // A file whose first line names no difference level is no differences
  // file.
  const std::string firstLine =
      "OBSERVATION DIFFERENCE FILE IS NOT IN VALID FORMAT [1. LINE: [SINGLE|DOUBLE|TRIPLE]_DIFFERENCES]";
  const std::string sd = "SINGLE DIFFERENCES FILE - ";
  // msg is the whole message, or its start when it ends in a quoted piece of
  // the damaged line; every frame then names the line (0: the file as a
  // whole) and the file.
  struct Row {
    const char* file;
    std::string msg;
    int line;
    bool whole = true;
  } rows[] = {
      {"bad_empty.sd", firstLine, 0},
      {"bad_firstline.sd", firstLine, 0},
      {"bad_noendheader.sd", sd + "FILE ENDS BEFORE ITS END OF HEADER LINE", 0},
      {"bad_headerlong.sd", sd + "HEADER LINE LONGER THAN 511 CHARACTERS", 6},
      {"bad_notypes.sd", sd + "NO # & TYPES OF OBS LINE BEFORE THE OBSERVATIONS", 10},
      {"bad_dupetype.sd", sd + "OBSERVATION TYPE C1 LISTED TWICE", 9},
      {"bad_xyz.sd", sd + "XYZ POSITION LINE NOT VALID (FIELD 3)", 7},
      {"bad_anttype_short.sd", sd + "ANTENNA TYPE LINE NOT VALID (BASE TEXT DOES NOT MATCH ITS LENGTH 19)", 5},
      {"bad_anttype_longer.sd", sd + "ANTENNA TYPE OF THE BASE LONGER THAN 20 CHARACTERS", 5},
      {"bad_marker_mismatch.sd", sd + "MARKER NAME LINE NOT VALID (ROVER TEXT DOES NOT MATCH ITS LENGTH 5)", 2},
      {"bad_anttype_over20.sd", sd + "ANTENNA TYPE OF THE BASE LONGER THAN 20 CHARACTERS", 5},
      {"bad_anttype_rover.sd", sd + "ANTENNA TYPE LINE NOT VALID (ROVER TEXT DOES NOT MATCH ITS LENGTH 20)", 5},
      {"bad_marker_long.sd", sd + "MARKER NAME OF THE BASE LONGER THAN 60 CHARACTERS", 2},
      {"bad_level2.sd", sd + "OBSERVATIONS OF DIFFERENCE LEVEL 2 CAN NOT BE READ", 0},
      {"bad_truncated.sd", sd + "FILE ENDS IN EPOCH MJD 55000 30.0000000 s AFTER 1 OF 2 SATELLITE LINES", 16},
      {"bad_field.sd",
       sd + "FIELD L1 OF SATELLITE 7 IN EPOCH MJD 55000 30.0000000 s IS NOT A NUMBER [   1234567.89x   ]", 17},
      {"bad_epochline.sd",
       sd + "NOT A VALID EPOCH LINE AFTER EPOCH MJD 55000 0.0000000 s [  2  55000  thirty  0.0  -12.5  3.25]", 15},
      {"bad_absurdcount.sd", sd + "NOT A VALID EPOCH LINE AFTER EPOCH MJD 55000 0.0000000 s [5000  55000", 15, false},
      {"bad_second.sd", sd + "EPOCH OUT OF RANGE [  2  55000  86400.0000000", 15, false},
      {"bad_satnum.sd", sd + "NOT A VALID SATELLITE NUMBER IN EPOCH MJD 55000 30.0000000 s [700", 17, false},
      {"bad_satnum_text.sd", sd + "NOT A VALID SATELLITE NUMBER IN EPOCH MJD 55000 30.0000000 s [G07", 17, false},
      {"bad_extrafield.sd",
       sd + "SATELLITE 3 IN EPOCH MJD 55000 30.0000000 s HAS MORE FIELDS THAN THE 8 OBSERVATION TYPES", 16},
      {"bad_longline.sd", sd + "LINE IN EPOCH MJD 55000 30.0000000 s LONGER THAN 1023 CHARACTERS", 17},
      {"bad_order.sd", "PROBLEMS WITH CONSECUTIVE EPOCHS IN SINGLE DIFFERENCES FILE (eph(i) < eph(i-1))", 0},
      {"bad_duplicate.sd", sd + "EPOCH MJD 55000 30.0000000 s REPEATED (eph(i) = eph(i-1))", 0},
      {"bad_oneepoch.sd", sd + "HOLDS 1 EPOCH(S) - AT LEAST TWO ARE NEEDED FOR THE DATA INTERVAL", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const std::string tail =
        (r.line > 0 ? " (LINE " + std::to_string(r.line) + ")" : std::string()) + " [" + Fixture(r.file) + "]!";
    const std::string re = r.whole ? ErrorFrame(r.msg + tail)
                                   : sdtest::Lit("**** Tesvar: Error -> " + r.msg) + ".*" + sdtest::Lit(tail + " ****");
    EXPECT_EXIT(Read(Fixture(r.file)), ::testing::ExitedWithCode(1), re);
  }
  PhsDiffHeader h;
  PhsDiffData d(h);
  PhsDiff missing(h, d);
  EXPECT_EXIT(missing.SetFile("/nonexistent/file.sd"), ::testing::ExitedWithCode(1),
              ErrorFrame("PhsDiff FILE CAN NOT BE OPENED [/nonexistent/file.sd]!"));
}
