// Kolmir on the README sample (BJFS, 2020-01-01 14:00-18:00) with other
// troposphere choices: each runs within centimetres of SAAST,NIELL or ends
// with a frame that names what it lacks, never on zero delays or
// coefficients.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/ProgramRun.h"

using namespace progrun;

namespace {

const std::string kSample = std::string(EXAMPLES_DIR) + "/bjfs-2020001/";

// The README command with -tm pair and more arguments.
std::vector<std::string> Args(const std::string& pair, const std::vector<std::string>& more = {}) {
  std::vector<std::string> a = {"-r" + kSample + "bjfs0010.20o"};
  for (const char* o : {"-epWUM0MGXFIN_20200010000_01D_15M_ORB.SP3", "-ecWHU5MGXFIN_20200010000_01D_30S_CLK.CLK",
                        "-eoWUM0MGXFIN_20200010000_01D_01D_ERP.ERP", "-pvigs08_1719_bjfs.atx", "-bqbjfs.blq"})
    a.push_back(std::string(o).insert(3, kSample));
  for (const char* o : {"-csG", "-lPc3,L3", "-ti01:00:00", "-xSTA"}) a.push_back(o);
  a.push_back("-tm" + pair);
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Six-hourly records of BJFS from day0 (MJD) on: zh of the standard
// atmosphere, zw, and ah, aw near those of the GPT2 grid at BJFS.
std::string Vmf1File(const char* point, int day0) {
  std::string text;
  const struct {
    const char* label;
    const char* value;
  } rows[] = {{"zh", "2.2930"}, {"zw", "0.1000"}, {"ah", "0.001250"}, {"aw", "0.000580"}};
  for (const auto& r : rows) {
    text += std::string(point) + " " + r.label + " 5";
    for (int k = 0; k < 5; ++k)
      text += " " + std::to_string(day0 + k / 4) + " " + std::to_string(21600 * (k % 4)) + " " + r.value;
    text += "\n";
  }
  return text;
}

}  // namespace

// Marini and Murray's fraction lies within 2 % of Niell at 5 deg: the
// position moves by millimetres, not by the metres of a wrong coefficient.
TEST(KolmirTroposphere, MariniNearNiell) {
  const std::string dir = ScratchDir();
  const Result niell = RunProgram(KOLMIR_EXE, Args("SAAST,NIELL"), dir);
  const Result marini = RunProgram(KOLMIR_EXE, Args("SAAST,MARINI"), dir);
  ASSERT_EQ(niell.status, 0) << niell.err;
  ASSERT_EQ(marini.status, 0) << marini.err;
  const std::vector<double> a = EstimatedXyz(niell.out), b = EstimatedXyz(marini.out);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(b[k], a[k], 0.03) << "coordinate " << k;
}

// A VMF1 file serves the run only with the station's records over the
// data; one that lacks the station or holds another day ends the run with
// the file, the station and the spans named.
TEST(KolmirTroposphere, Vmf1FileMustServeStationAndSpan) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/good.vmf", Vmf1File("BJFS", 58849));
  WriteFile(dir + "/other.vmf", Vmf1File("WTZR", 58849));
  WriteFile(dir + "/late.vmf", Vmf1File("BJFS", 58859));
  const Result ref = RunProgram(KOLMIR_EXE, Args("SAAST,NIELL"), dir);
  ASSERT_EQ(ref.status, 0) << ref.err;
  for (const char* pair : {"VIENNA,NIELL", "SAAST,VMF1", "VIENNA,VMF1"}) {
    SCOPED_TRACE(pair);
    const Result r = RunProgram(KOLMIR_EXE, Args(pair, {"-vmgood.vmf"}), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> a = EstimatedXyz(ref.out), b = EstimatedXyz(r.out);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(b[k], a[k], 0.03) << "coordinate " << k;
  }
  const struct {
    const char* pair;
    const char* file;
    std::string msg;
  } refused[] = {
      {"VIENNA,NIELL", "other.vmf",
       "ZENITH HYDROSTATIC DELAYS FOR POINT BJFS NOT IN VMF1 TROPOSPHERE MODEL FILE other.vmf!"},
      {"SAAST,VMF1", "other.vmf",
       "HYDROSTATIC COEFFICINETS A FOR POINT BJFS NOT IN VMF1 TROPOSPHERE MODEL FILE other.vmf!"},
      {"SAAST,VMF1", "late.vmf",
       "HYDROSTATIC COEFFICINETS A FOR POINT BJFS IN VMF1 TROPOSPHERE MODEL FILE late.vmf COVER 2020-01-11 00:00:00.0 "
       "- 2020-01-12 00:00:00.0, OBSERVATION FILE " + kSample + "bjfs0010.20o SPANS 2020-01-01 14:00:00.0 - "
       "2020-01-01 17:59:30.0!"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.pair) + " " + c.file);
    const Result r = RunProgram(KOLMIR_EXE, Args(c.pair, {std::string("-vm") + c.file}), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine("Kolmir", c.msg))) << r.err;
    EXPECT_FALSE(Has(r.out, "SUCCESFULLY ENDED"));
  }
}
