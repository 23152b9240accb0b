/*
 * Checks myDCB, which reads a bias file. The file has a reference epoch line, an R line with the
 * receiver's P1C1 and P2C1 biases and rms, and S lines with the same four values per satellite.
 * After SetFile and ReadFile, GetDCB returns all four values for a satellite, GetDCBVAL only the
 * biases, and GetDCBRMS only the rms. An unlisted satellite gives a warning and zeros. A damaged,
 * empty or unopenable file ends the run with exit code 1.
 */
#include "GNSS/myDCB.h"

#include <gtest/gtest.h>

#include "stationfiles/StationFilesTestUtil.h"

using sftest::ErrorFrame;
using sftest::Fixture;
using sftest::WriteTemp;

TEST(myDCB, ReadsReceiverAndSatelliteBiases) {
  myDCB d;
  d.SetFile(Fixture("rimbel_dcb.txt").c_str());
  d.ReadFile();
  // Day 55378 at 43200 s, so the epoch lies at noon.
  EXPECT_TRUE(d.GetRefEpoch() == mjd(55378, 43200.0L));
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetRecP1C1()), 1.25);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetRecP1C1rms()), 0.01);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetRecP2C1()), -0.75);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetRecP2C1rms()), 0.02);
  // The three S lines of the fixture become three satellites; the R line is not counted.
  ASSERT_EQ(d.GetNSat(), 3);

  // The system letter in column 6 gives the satellite number: G 5, R 105, E 205.
  struct Row {
    int16_t sat;
    double p1c1, p1c1rms, p2c1, p2c1rms;
  } rows[] = {{5, 0.5, 0.03, -1.5, 0.04}, {105, 2.5, 0.05, 3.5, 0.06}, {205, -4.5, 0.07, 5.5, 0.08}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sat);
    long double v1 = 0, s1 = 0, v2 = 0, s2 = 0;
    // Each row reads the same satellite through all three getters, which must agree.
    d.GetDCB(r.sat, v1, s1, v2, s2);
    EXPECT_DOUBLE_EQ(static_cast<double>(v1), r.p1c1);
    EXPECT_DOUBLE_EQ(static_cast<double>(s1), r.p1c1rms);
    EXPECT_DOUBLE_EQ(static_cast<double>(v2), r.p2c1);
    EXPECT_DOUBLE_EQ(static_cast<double>(s2), r.p2c1rms);
    d.GetDCBVAL(r.sat, v1, v2);
    EXPECT_DOUBLE_EQ(static_cast<double>(v1), r.p1c1);
    EXPECT_DOUBLE_EQ(static_cast<double>(v2), r.p2c1);
    d.GetDCBRMS(r.sat, s1, s2);
    EXPECT_DOUBLE_EQ(static_cast<double>(s1), r.p1c1rms);
    EXPECT_DOUBLE_EQ(static_cast<double>(s2), r.p2c1rms);
  }

  testing::internal::CaptureStderr();
  // The outputs start at 1, so the zero sum shows that the unlisted satellite 7 overwrote them.
  long double v1 = 1, s1 = 1, v2 = 1, s2 = 1;
  d.GetDCB(7, v1, s1, v2, s2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\n#### Tesvar: Warning -> SATELLITE: 07 NOT LISTED IN DCB VALUES - SETTING 0.0s VALUES! ####\n"
            "     Continuing Tesvar ... \n\n");
  EXPECT_EQ(v1 + s1 + v2 + s2, 0.0L);
}

TEST(myDCBDeathTest, DamagedFilesEndRunWithFrame) {
  // A valid satellite line; its first 25 characters end in the middle of the values.
  const std::string s5 = "S     G05     0.5000     0.0300    -1.5000     0.0400\n";
  struct Row {
    const char* name;
    std::string content;
    // For the reference second of 90000, beyond the 86400 s of a day, the frame is a pattern: a
    // wildcard covers the scratch directory before the file name's tail.
    std::string frame;
  } rows[] = {
      {"empty", "", ErrorFrame("DCB FILE IS EMPTY")},
      {"truncated satellite line", "# biases\n" + s5.substr(0, 25) + "\n",
       ErrorFrame("DCB FILE - LINE 2 IS NOT A VALID BIAS LINE")},
      {"garbage value", "R             1.2500     0.01x0    -0.7500     0.0200\n",
       ErrorFrame("DCB FILE - LINE 1 IS NOT A VALID BIAS LINE")},
      {"garbage PRN", "S     Gx5     0.5000     0.0300    -1.5000     0.0400\n",
       ErrorFrame("DCB FILE - LINE 1 IS NOT A VALID BIAS LINE")},
      {"garbage reference epoch", "#REFERECNE EPOCH: 553x8 43200.0\n",
       ErrorFrame("DCB FILE - LINE 1 IS NOT A VALID REFERENCE EPOCH")},
      {"over-long line", s5 + sftest::LongLine(520), ErrorFrame("DCB FILE - LINE 2 LONGER THAN 511 CHARACTERS")},
      {"reference second beyond the day", "#REFERECNE EPOCH: 55378 90000.0\n",
       ErrorFrame("DCB FILE - LINE 1 IS NOT A VALID REFERENCE EPOCH [") + ".*" +
           sftest::Lit("mydcb_reference second beyond the day]!")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    myDCB d;
    // SetFile takes the scratch path of each row, and ReadFile runs in the death-test child with
    // stdout sent to stderr.
    d.SetFile(WriteTemp(std::string("mydcb_") + r.name, r.content).c_str());
    EXPECT_EXIT((sftest::CoutToCerr(), d.ReadFile()), ::testing::ExitedWithCode(1), r.frame);
  }
  myDCB missing;
  // Unlike SatCRX, myDCB's SetFile accepts a missing path; only ReadFile ends the run.
  missing.SetFile("/nonexistent/rimbel.dcb");
  EXPECT_EXIT(missing.ReadFile(), ::testing::ExitedWithCode(1), ErrorFrame("DCB FILE CAN NOT BE OPENED"));
}
