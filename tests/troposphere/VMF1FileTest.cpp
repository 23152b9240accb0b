#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "troposphere/TropTestUtil.h"

using troptest::ErrorFrame;
using troptest::Fixture;
using troptest::Lit;
using troptest::WarningFrame;
using troptest::WriteTemp;

namespace {

gTM_VMF1 ReadZenith(const std::string& path) {
  gTM_VMF1 m;
  m.SetFile(path.c_str());
  m.ReadFile();
  return m;
}

}  // namespace

TEST(gTM_VMF1, ReadsRecordsAndInterpolatesInTime) {
  gTM_VMF1 m = ReadZenith(Fixture("vmf1_points.txt"));
  EXPECT_EQ(m.GetSeries().GetNPoints(), 8);  // the comment, indented and empty lines are no records
  EXPECT_EQ(m.GetSeries().GetNRec(), 4);
  m.SetPoint("WTZR");
  EXPECT_EQ(m.GetIXH(), 0);
  EXPECT_EQ(m.GetIXW(), 1);

  // zh: 2.10, 2.11, 2.13, 2.12 at 0, 6, 12, 18 h; zw: 0.10, 0.12, 0.11, 0.09.
  struct Row {
    const char* what;
    uint32_t day;
    long double sec;
    double zh, zw;
  } rows[] = {
      {"before the series: first value", 55054, 43200, 2.10, 0.10},
      {"on the first node", 55055, 0, 2.10, 0.10},
      {"between nodes: linear", 55055, 10800, 2.105, 0.11},
      {"on an inner node", 55055, 21600, 2.11, 0.12},
      {"a quarter into the third interval", 55055, 48600, 2.1275, 0.105},
      {"on the last node", 55055, 64800, 2.12, 0.09},
      {"after the series: last value", 55057, 0, 2.12, 0.09},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gTropDelay td;
    td.mfdry = 3;
    m.GetZenithDelay(td, mjd(r.day, r.sec));
    EXPECT_NEAR(static_cast<double>(td.tdry), r.zh, 1e-12);
    EXPECT_NEAR(static_cast<double>(td.twet), r.zw, 1e-12);
    EXPECT_EQ(td.mfdry, 3.0L);
  }
}

TEST(gTM_VMF1, CubicInterpolationWhenSelected) {
  gTM_VMF1 m = ReadZenith(Fixture("vmf1_points.txt"));
  m.SetPoint("WTZR");
  const int16_t old = gTMns::intType;
  gTMns::intType = gTMns::CUBIC;
  gTropDelay td;
  // Mid-way in the second interval, with a node on each side: the Hermite
  // cubic with central-difference tangents (0.015 and 0.005 per interval)
  // gives 0.5 (2.11 + 2.13) + (0.015 - 0.005) / 8.
  m.GetZenithDelay(td, mjd(55055, 32400.0L));
  EXPECT_NEAR(static_cast<double>(td.tdry), 2.12 + 0.01 / 8, 1e-12);
  // In the first interval there is no node before it: linear.
  m.GetZenithDelay(td, mjd(55055, 10800.0L));
  EXPECT_NEAR(static_cast<double>(td.tdry), 2.105, 1e-12);
  gTMns::intType = old;
}

TEST(gTM_VMF1, LaterRecordWinsAndNamesAreExact) {
  gTM_VMF1 m = ReadZenith(Fixture("vmf1_points.txt"));
  m.SetPoint("ONSA");
  gTropDelay td;
  m.GetZenithDelay(td, mjd(55055, 43200.0L));
  EXPECT_NEAR(static_cast<double>(td.tdry), 2.45, 1e-12);  // "ZH" after "zh"
  EXPECT_NEAR(static_cast<double>(td.twet), 0.20, 1e-12);  // a single value holds everywhere

  // A name that differs in case is another point: both warnings, zero delays,
  // and only the first time for that point.
  const std::string file = Fixture("vmf1_points.txt");
  testing::internal::CaptureStderr();
  m.SetPoint("wtzr");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            WarningFrame("ZENITH HYDROSTATIC DELAYS FOR POINT wtzr NOT IN FILE " + file) +
                WarningFrame("ZENITH WETT DELAYS FOR POINT wtzr NOT IN FILE " + file));
  m.GetZenithDelay(td, mjd(55055, 0.0L));
  EXPECT_EQ(td.tdry, 0.0L);
  EXPECT_EQ(td.twet, 0.0L);
  testing::internal::CaptureStderr();
  for (int k = 0; k < 3; ++k) m.SetPoint("wtzr");
  m.SetPoint("OTHR");  // only a record of another label: a new point warns
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            WarningFrame("ZENITH HYDROSTATIC DELAYS FOR POINT OTHR NOT IN FILE " + file) +
                WarningFrame("ZENITH WETT DELAYS FOR POINT OTHR NOT IN FILE " + file));
}

TEST(gMF_VMF1, CoefficientsFromTheFile) {
  gMF_VMF1 m;
  const std::string file = Fixture("vmf1_points.txt");
  m.SetFile(file.c_str());
  m.ReadFile();
  m.SetPoint("WTZR");
  EXPECT_EQ(m.GetIXH(), 2);
  EXPECT_EQ(m.GetIXW(), 3);
  // The first node holds the coefficients of the IERS vmf1_ht.f test case.
  gTropDelay td;
  m.GetMappFunction(td, flh(0.6708665767L, 0.0L, 824.17L), mjd(55055, 0.0L), kotns::pi / 2.0L - 1.278564131L);
  EXPECT_NEAR(static_cast<double>(td.mfdry), 3.425088087972572, 1e-12);
  EXPECT_NEAR(static_cast<double>(td.mfwet), 3.448299714692572, 1e-12);

  // A point without coefficients warns once and degenerates to 1/sin E.
  testing::internal::CaptureStderr();
  m.SetPoint("ONSA");
  m.SetPoint("ONSA");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            WarningFrame("HYDROSTATIC COEFFICINETS A FOR POINT ONSA NOT IN FILE " + file) +
                WarningFrame("WETT COEFFICINETS A FOR POINT ONSA NOT IN FILE " + file));
  const long double E = troptest::Deg(20.0L);
  m.GetMappFunction(td, flh(0.8L, 0.0L, 0.0L), mjd(55055, 0.0L), E);
  EXPECT_NEAR(static_cast<double>(td.mfwet), static_cast<double>(1.0L / std::sin(E)), 1e-14);
}

// Damaged files end the run with the VMF1 frame naming the file and the line.
TEST(gVMF1File, DamagedFilesEndTheRun) {
  struct Row {
    const char* name;
    std::string content;
    std::string what;  // "" for a whole-file frame
  } rows[] = {
      {"empty", "", ""},
      {"comments only", "# header\n  indented\n\n", ""},
      {"truncated record", "ABCD zh 3 55055 0 2.1 55055 21600 2.2\n", "LINE 1: RECORD NOT COMPLETE"},
      {"truncated triple", "ABCD zh 2 55055 0 2.1 55055 21600\n", "LINE 1: RECORD NOT COMPLETE"},
      {"no count", "# c\nABCD zh\n", "LINE 2: NUMBER OF VALUES NOT VALID"},
      {"garbage line", "ABCD zh 1 55055 0 2.1\ngarbage\n", "LINE 2: NUMBER OF VALUES NOT VALID"},
      {"zero count", "ABCD zh 0\n", "LINE 1: NUMBER OF VALUES NOT VALID"},
      {"negative count", "ABCD zh -4 1 2 3\n", "LINE 1: NUMBER OF VALUES NOT VALID"},
      {"absurd count", "ABCD zh 2000000000 55055 0 2.1\n", "LINE 1: RECORD NOT COMPLETE"},
      {"count beyond 32 bits", "ABCD zh 99999999999 55055 0 2.1\n", "LINE 1: NUMBER OF VALUES NOT VALID"},
      {"value not a number", "ABCD zh 1 55055 0 abc\n", "LINE 1: VALUE NOT A NUMBER"},
      {"day not an integer", "ABCD zh 1 55055.5 0 2.1\n", "LINE 1: VALUE NOT A NUMBER"},
      {"infinite value", "ABCD zh 1 55055 0 inf\n", "LINE 1: VALUE NOT A NUMBER"},
      {"epochs repeat", "ABCD zh 2 55055 0 2.1 55055 0 2.2\n", "LINE 1: EPOCHS NOT INCREASING"},
      {"epochs decrease", "ABCD zh 2 55056 0 2.1 55055 0 2.2\n", "LINE 1: EPOCHS NOT INCREASING"},
      {"over-long line", "ABCD zh 1 55055 0 2.1" + std::string(1u << 21, ' ') + "\n", "LINE 1: LINE TOO LONG"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("vmf1_") + r.name, r.content);
    const std::string msg = r.what.empty()
                                ? "VMF1 TROPOSPHERE MODEL FILE " + path + " HOLDS NO RECORD!"
                                : "ERROR READING VMF1 TROPOSPHERE MODEL FILE " + path + " (" + r.what + ")!";
    EXPECT_EXIT(ReadZenith(path), ::testing::ExitedWithCode(1), Lit(ErrorFrame(msg)));
  }
  EXPECT_EXIT(ReadZenith("/nonexistent/vmf1.txt"), ::testing::ExitedWithCode(1),
              Lit(ErrorFrame("VMF1 TROPOSPHERE MODEL FILE /nonexistent/vmf1.txt CAN NOT BE READ!")));
}
