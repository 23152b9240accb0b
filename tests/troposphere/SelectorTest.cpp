#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "PROGINC/ArgumentChecks.h"
#include "troposphere/TropTestUtil.h"

using troptest::Deg;
using troptest::ErrorFrame;
using troptest::Fixture;
using troptest::Lit;
using troptest::WarningFrame;

namespace {

std::string ModelName(const gTropModel& t) {
  char s[31];
  t.GetTropModel(s);
  return s;
}

std::string MappName(const gTropModel& t) {
  char s[42];
  t.GetTropMappF(s);
  return s;
}

}  // namespace

TEST(gTropModel, CodesNamesAndWhichFilesTheyNeed) {
  gTropModel t;
  EXPECT_EQ(ModelName(t), "Saastamoinen");
  EXPECT_EQ(MappName(t), "Niell");
  const char* models[] = {"Saastamoinen", "Hopfield", "GPT", "GPT2", "VIENNA"};
  const char* mapps[] = {"Niell", "Chao", "Davis", "Marini", "UNB3", "VMF1", "GPT2"};
  for (int16_t k = 0; k < 5; ++k) {
    t.SetTropModel(k);
    EXPECT_EQ(ModelName(t), models[k]);
  }
  for (int16_t k = 0; k < 7; ++k) {
    t.SetMappFunction(k);
    EXPECT_EQ(MappName(t), mapps[k]);
  }

  struct Row {
    int16_t tm, mf;
    bool vmf1, gpt2;
  } rows[] = {{0, 0, false, false}, {3, 0, false, true}, {4, 0, true, false},
              {0, 5, true, false},  {3, 5, true, true},  {3, 6, false, true}, {1, 6, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.tm << " " << r.mf);
    t.SetTropModel(r.tm);
    t.SetMappFunction(r.mf);
    EXPECT_EQ(t.NeedsVMF1File(), r.vmf1);
    EXPECT_EQ(t.NeedsGPT2File(), r.gpt2);
  }
}

TEST(gTropModel, InvalidCodesWarnAndTakeTheDefault) {
  gTropModel t;
  t.SetTropModel(2);
  t.SetMappFunction(3);
  testing::internal::CaptureStderr();
  t.SetTropModel(7);
  t.SetMappFunction(-1);
  t.SetInterpType(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            WarningFrame("TROPOSPHERE MODEL NOT SET CORRECTLY - USING DEFAULT: SAASTAMOINEN!") +
                WarningFrame("TROPOSPHERE MAPPING FUNCTION NOT SET CORRECTLY - USING DEFAULT: NIELL!") +
                WarningFrame("INTERPOLATION ALGORITHM OF VMF1 DATA NOT SET CORRECTLY - USING DEFAULT: LINEAR!"));
  EXPECT_EQ(ModelName(t), "Saastamoinen");
  EXPECT_EQ(MappName(t), "Niell");
}

// The calling order of the per-observation step; each call writes only its
// own pair of fields, and the result equals the chosen model and function
// called directly.
TEST(gTropModel, ForwardsToTheChosenPair) {
  const flh pos(Deg(46.05L), Deg(14.5L), 350.0L);
  const mjd t(55055, 3600.0L);
  const long double E = Deg(12.0L);

  gTropModel sel;
  sel.SetTropModel(gTMns::HOPFIELD);
  sel.SetMappFunction(gTMns::UNB3);
  testing::internal::CaptureStderr();
  sel.SetPoint("ANY");  // no file-based part chosen: nothing happens
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  sel.SetAtmParams(pos);
  gTropDelay td;
  td.mfdry = 5;
  td.mfwet = 6;
  sel.GetZenithDelay(td, pos, t);
  EXPECT_EQ(td.mfdry, 5.0L);
  EXPECT_EQ(td.mfwet, 6.0L);
  const long double tdry = td.tdry, twet = td.twet;
  sel.GetMappFunction(td, pos, t, E);
  EXPECT_EQ(td.tdry, tdry);
  EXPECT_EQ(td.twet, twet);

  gTM_Hopfield h;
  gMF_UNB3 u;
  h.SetAtmParams(pos);
  u.SetAtmParams(pos);
  gTropDelay direct;
  h.GetZenithDelay(direct, pos);
  u.GetMappFunction(direct, E);
  EXPECT_EQ(td.tdry, direct.tdry);
  EXPECT_EQ(td.twet, direct.twet);
  EXPECT_EQ(td.mfdry, direct.mfdry);
  EXPECT_EQ(td.mfwet, direct.mfwet);
  EXPECT_EQ(td.DelayDry(), direct.tdry * direct.mfdry);
}

// Mapping code 6 uses the ah and aw of the GPT2 zenith model; without it
// (zenith model 0) they are 0 and the wet function is 1/sin E.
TEST(gTropModel, GPT2MappingTakesTheGridCoefficients) {
  const flh pos(Deg(48.20L), Deg(16.37L), 156.0L);
  const mjd t(56141, 0.0L);
  const long double E = Deg(15.0L);

  gTropModel sel;
  sel.SetTropModel(gTMns::SAASTAMOINEN);
  sel.SetMappFunction(gTMns::GPT2MF);
  sel.SetAtmParams(pos);
  gTropDelay td;
  sel.GetZenithDelay(td, pos, t);
  sel.GetMappFunction(td, pos, t, E);
  EXPECT_NEAR(static_cast<double>(td.mfwet), static_cast<double>(1.0L / std::sin(E)), 1e-14);

  gTropModel g2;
  g2.SetTropModel(gTMns::GPT2);
  g2.SetMappFunction(gTMns::GPT2MF);
  g2.SetGPT2File(Fixture("gpt2_excerpt.grd").c_str());
  g2.ReadFile();
  g2.SetAtmParams(pos);
  g2.GetZenithDelay(td, pos, t);
  g2.GetMappFunction(td, pos, t, E);
  gMF_VMF1 v;
  gTropDelay direct;
  // ah and aw of the IERS gpt2.f test case at Vienna.
  v.GetMappFunction(direct, pos, t, E, 0.001264668783781L, 0.000572557214095L);
  EXPECT_NEAR(static_cast<double>(td.mfdry), static_cast<double>(direct.mfdry), 1e-12);
  EXPECT_NEAR(static_cast<double>(td.mfwet), static_cast<double>(direct.mfwet), 1e-12);
}

// With a VMF1 file and a GPT2 grid both given, each file goes only to the
// parts that read its format: GPT2 zenith delays with VMF1 mapping functions
// from the point file.
TEST(gTropModel, EachFileGoesToItsOwnModel) {
  const flh pos(0.6708665767L, 0.3L, 824.17L);
  const mjd t(55055, 0.0L);
  gTropModel sel;
  sel.SetTropModel(gTMns::GPT2);
  sel.SetMappFunction(gTMns::VMF1);
  sel.SetGPT2File(Fixture("gpt2_excerpt.grd").c_str());
  sel.SetVMF1File(Fixture("vmf1_points.txt").c_str());
  sel.ReadFile();
  sel.SetPoint("WTZR");
  sel.SetAtmParams(pos);
  gTropDelay td;
  sel.GetZenithDelay(td, pos, t);
  EXPECT_GT(td.tdry, 1.5L);
  EXPECT_LT(td.tdry, 2.5L);
  sel.GetMappFunction(td, pos, t, kotns::pi / 2.0L - 1.278564131L);
  EXPECT_NEAR(static_cast<double>(td.mfdry), 3.425088087972572, 1e-12);

  // VMF1 zenith delays and VMF1 mapping functions from one point file.
  gTropModel v;
  v.SetTropModel(gTMns::VMF1TM);
  v.SetMappFunction(gTMns::VMF1);
  v.SetGPT2File("/nonexistent/never-read.grd");
  v.SetVMF1File(Fixture("vmf1_points.txt").c_str());
  v.ReadFile();
  v.SetPoint("WTZR");
  v.SetAtmParams(pos);
  v.GetZenithDelay(td, pos, t);
  v.GetMappFunction(td, pos, t, kotns::pi / 2.0L - 1.278564131L);
  EXPECT_NEAR(static_cast<double>(td.tdry), 2.10, 1e-12);
  EXPECT_NEAR(static_cast<double>(td.twet), 0.10, 1e-12);
  EXPECT_NEAR(static_cast<double>(td.mfwet), 3.448299714692572, 1e-12);
}

// A chosen file that cannot be read ends the run.
TEST(gTropModel, UnreadableChosenFileEndsTheRun) {
  gTropModel a;
  a.SetTropModel(gTMns::SAASTAMOINEN);
  a.SetMappFunction(gTMns::VMF1);
  a.SetVMF1File("/nonexistent/vmf1.txt");
  EXPECT_EXIT(a.ReadFile(), ::testing::ExitedWithCode(1),
              Lit(ErrorFrame("VMF1 TROPOSPHERE MODEL FILE /nonexistent/vmf1.txt CAN NOT BE READ!")));
  gTropModel b;
  b.SetTropModel(gTMns::GPT2);
  b.SetVMF1File(Fixture("vmf1_points.txt").c_str());
  EXPECT_EXIT(b.ReadFile(), ::testing::ExitedWithCode(1),
              Lit(ErrorFrame("GRID DATA FILE FOR GPT2 TROPOSHPERE MODEL CORRUPTED (READING HEADER)!")));
}

// The chosen VMF1 parts must hold the station's records over the data, each
// within one step of its values; otherwise the message names the file, the
// point and, for a series too short, both spans. Parts not chosen are not
// asked for.
TEST(gTropModel, VMF1CoverageOfTheStationAndSpan) {
  const std::string file = Fixture("vmf1_points.txt");
  struct Row {
    int16_t model, mapping;
    const char* point;
    uint32_t day0;
    long double sec0;
    uint32_t day1;
    long double sec1;
    std::string msg;
  } rows[] = {
      // zh, zw 00-18 h, ah, aw 00-12 h of MJD 55055, six-hourly.
      {gTMns::VMF1TM, gTMns::VMF1, "WTZR", 55055, 0, 55055, 64800, ""},
      {gTMns::VMF1TM, gTMns::NIELL, "WTZR", 55054, 64800, 55055, 86370, ""},  // one step past each end
      {gTMns::SAASTAMOINEN, gTMns::VMF1, "WTZR", 55055, 3600, 55055, 64800, ""},
      {gTMns::SAASTAMOINEN, gTMns::NIELL, "NONE", 55000, 0, 55001, 0, ""},
      {gTMns::SAASTAMOINEN, gTMns::VMF1, "WTZR", 55055, 0, 55055, 86370,
       "HYDROSTATIC COEFFICINETS A FOR POINT WTZR IN VMF1 TROPOSPHERE MODEL FILE " + file +
           " COVER 2009-08-12 00:00:00.0 - 2009-08-12 12:00:00.0, OBSERVATION FILE obs.09o SPANS "
           "2009-08-12 00:00:00.0 - 2009-08-12 23:59:30.0!"},
      {gTMns::VMF1TM, gTMns::NIELL, "WTZR", 55056, 0, 55056, 86370,
       "ZENITH HYDROSTATIC DELAYS FOR POINT WTZR IN VMF1 TROPOSPHERE MODEL FILE " + file +
           " COVER 2009-08-12 00:00:00.0 - 2009-08-12 18:00:00.0, OBSERVATION FILE obs.09o SPANS "
           "2009-08-13 00:00:00.0 - 2009-08-13 23:59:30.0!"},
      {gTMns::VMF1TM, gTMns::NIELL, "BJFS", 55055, 0, 55055, 64800,
       "ZENITH HYDROSTATIC DELAYS FOR POINT BJFS NOT IN VMF1 TROPOSPHERE MODEL FILE " + file + "!"},
      {gTMns::VMF1TM, gTMns::NIELL, "ONSA", 55055, 0, 55055, 0, ""},  // the single zw value at its epoch
      {gTMns::SAASTAMOINEN, gTMns::VMF1, "ONSA", 55055, 0, 55055, 0,
       "HYDROSTATIC COEFFICINETS A FOR POINT ONSA NOT IN VMF1 TROPOSPHERE MODEL FILE " + file + "!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.model << "," << r.mapping << " " << r.point << " " << r.day0);
    gTropModel sel;
    sel.SetTropModel(r.model);
    sel.SetMappFunction(r.mapping);
    sel.SetVMF1File(file.c_str());
    sel.ReadFile();
    EXPECT_EQ(sel.VMF1Coverage(r.point, mjd(r.day0, r.sec0), mjd(r.day1, r.sec1), "OBSERVATION FILE", "obs.09o"),
              r.msg);
  }
}

// The library's check of the troposphere choice against the files given,
// shared by both programs' argument checks. Every model (row) and mapping
// function (group, in the order NIELL CHAO DAVIS MARINI UNB3 VMF1 GPT2MF)
// with the four file cases of each group: none, VMF1 file only, GPT2 grid
// only, both. '-' no message; V the Vienna model, M the VMF1 mapping without
// their file; G the GPT2 model without its grid; L the GPT2 mapping without
// the GPT2 model. Where two apply, the first of V, M, G, L is given.
TEST(TroposphereFileMissing, EveryModelAndMappingPair) {
  const struct {
    int16_t model;
    const char* expected;
  } rows[] = {
      // NIELL CHAO DAVIS MARINI UNB3 VMF1 GPT2MF
      {gTMns::SAASTAMOINEN, "---- ---- ---- ---- ---- M-M- LLLL"},
      {gTMns::HOPFIELD, "---- ---- ---- ---- ---- M-M- LLLL"},
      {gTMns::GPT, "---- ---- ---- ---- ---- M-M- LLLL"},
      {gTMns::GPT2, "GG-- GG-- GG-- GG-- GG-- MGM- GG--"},
      {gTMns::VMF1TM, "V-V- V-V- V-V- V-V- V-V- V-V- VLVL"},
  };
  const std::map<char, std::string> messages = {
      {'-', ""},
      {'V', "VIENNA TROPOSPHERE MODEL SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!"},
      {'M', "VMF1 TROPOSPHERE MAPPING FUNCTION SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!"},
      {'G', "GPT2 TROPOSPHERE MODEL SET WITHOUT GPT2 GRID FILE [ use -g2FILENAME ]!"},
      {'L', "GPT2 TROPOSPHERE MAPPING FUNCTION NEEDS THE GPT2 TROPOSPHERE MODEL [ use -tmGPT2,GLPT2 ]!"}};
  for (const auto& r : rows) {
    for (int16_t mapping = gTMns::NIELL; mapping <= gTMns::GPT2MF; ++mapping) {
      for (int files = 0; files < 4; ++files) {
        const bool hasVmf1 = files == 1 || files == 3, hasGpt2 = files >= 2;
        SCOPED_TRACE(::testing::Message() << r.model << "," << mapping << " vmf1 " << hasVmf1 << " gpt2 " << hasGpt2);
        EXPECT_EQ(TroposphereFileMissing(r.model, mapping, hasVmf1, hasGpt2),
                  messages.at(r.expected[5 * mapping + files]));
      }
    }
  }
}
