// Kolmir runs that can estimate nothing end with the reason and exit status
// 1, never with the a-priori position as the estimate; a chosen system
// without observations of the chosen types is left out of the solution with
// one warning. On 20 BJFS epochs (GPS with P1, Galileo without P1 and E5b)
// and the day's products.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

const std::string kFixture = Fixture("estimate/bjfs_ge_20ep.20o");

std::vector<std::string> Args(const std::string& obs, const std::string& sp3, const std::vector<std::string>& more) {
  std::vector<std::string> a = {"-r" + obs,
                                "-ep" + Bjfs(sp3),
                                "-ec" + Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"),
                                "-eo" + Bjfs("WUM0MGXFIN_20200010000_01D_01D_ERP.ERP"),
                                "-bq" + Bjfs("ocnload.blq"),
                                "-g2" + Bjfs("gpt2_5.grd"),
                                "-tmGPT2,GLPT2",
                                "-pv" + Shared("products-2013054/igs08_1719.atx")};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

const char* const kDay1 = "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3";
const char* const kDay2 = "WUM0MGXFIN_20200020000_01D_15M_ORB.SP3";

class KolmirNoEstimate : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& f : {Bjfs(kDay1), Bjfs(kDay2), Shared("products-2013054/igs08_1719.atx")})
      if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  }
};

}  // namespace

TEST_F(KolmirNoEstimate, EndsWithTheReasonAndStatus1) {
  struct Case {
    std::string obs, sp3;
    std::vector<std::string> more;
    std::string error;
  };
  const std::string day2 = Bjfs(kDay2);
  const Case cases[] = {
      // The day itself carries no GPS P1.
      {Bjfs("bjfs0010.20o"), kDay1, {"-csG", "-lPp3,L3", "-xSTA"},
       "NO P1 OBSERVATIONS OF GPS IN FILE " + Bjfs("bjfs0010.20o") + " - NOTHING TO ESTIMATE!"},
      {kFixture, kDay1, {"-csE", "-lPp3,L3", "-xSTA"},
       "NO P1, C7 OBSERVATIONS OF GALILEO IN FILE " + kFixture + " - NOTHING TO ESTIMATE!"},
      {kFixture, kDay2, {"-csG", "-lPc3,L3", "-xSTA"},
       "PRECISE ORBIT FILE " + day2 + " COVERS 2020-01-02 00:00:00.0 - 2020-01-02 23:45:00.0, OBSERVATION FILE " +
           kFixture + " SPANS 2020-01-01 00:00:00.0 - 2020-01-01 00:09:30.0: NO SATELLITE POSITION FOR ANY "
           "OBSERVATION - NOTHING TO ESTIMATE!"},
      {kFixture, kDay1, {"-csG", "-lPc3,L3", "-xSTA", "-me89"},
       "ELEVATION MASK OF 89.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT "},
      // Kinematic only: the epochs take the static solution's observations.
      {kFixture, kDay1, {"-csG", "-lPc3,L3", "-xKIN", "-me89"},
       "ELEVATION MASK OF 89.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT "},
  };
  for (const Case& c : cases) {
    const Result r = RunProgram(KOLMIR_EXE, Args(c.obs, c.sp3, c.more), ScratchDir());
    SCOPED_TRACE(c.error);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "**** Kolmir: Error -> " + c.error)) << r.err;
    EXPECT_FALSE(HasEndLine(r.out, "Kolmir"));
    EXPECT_FALSE(Has(r.out, "ECEF COORDINATES:"));
    EXPECT_FALSE(Has(r.out, "KINEMATIC SOLUTION:"));
  }
}

TEST_F(KolmirNoEstimate, MaskNamesTheHighestSatelliteAndOneSatelliteDeterminesNothing) {
  const Result r = RunProgram(KOLMIR_EXE, Args(kFixture, kDay1, {"-csG", "-lPc3", "-xSTA", "-me89"}), ScratchDir());
  ASSERT_EQ(r.status, 1);
  const double e = ValueAfter(r.err, "ELEVATION MASK OF 89.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT ");
  EXPECT_GT(e, 10.0);
  EXPECT_LT(e, 89.0);
  // Just under it only that satellite is left: one code per epoch goes
  // into the epoch's clock and leaves the coordinates undetermined.
  const std::string mask = "-me" + std::to_string(static_cast<int>(e) - 1);
  const Result one = RunProgram(KOLMIR_EXE, Args(kFixture, kDay1, {"-csG", "-lPc3", "-xSTA", mask}), ScratchDir());
  EXPECT_EQ(one.status, 1);
  EXPECT_TRUE(Has(one.err, ErrorLine("Kolmir", "THE OBSERVATIONS DO NOT DETERMINE THE COORDINATES (SINGULAR NORMAL "
                                               "EQUATIONS) - NO ESTIMATE!")))
      << one.err;
  EXPECT_FALSE(Has(one.out, "ECEF COORDINATES:"));
}

TEST_F(KolmirNoEstimate, SystemWithoutChosenTypesIsLeftOut) {
  const Result gre = RunProgram(KOLMIR_EXE, Args(kFixture, kDay1, {"-csGRE", "-lPp3,L3", "-xSTA"}), ScratchDir());
  ASSERT_EQ(gre.status, 0) << gre.err;
  const std::string warn = WarningLine("Kolmir", "NO P1, C7 OBSERVATIONS OF GALILEO IN FILE " + kFixture +
                                                     " - NOT USING GALILEO OBSERVATIONS IN PROCESSING!");
  // One warning, and no other line about it.
  ASSERT_TRUE(Has(gre.out, warn)) << gre.out;
  EXPECT_EQ(gre.out.find("GALILEO IN FILE"), gre.out.rfind("GALILEO IN FILE"));
  // The terminal shows the warning of the report as well, once.
  EXPECT_EQ(gre.err.find("GALILEO IN FILE"), gre.err.rfind("GALILEO IN FILE"));
  EXPECT_TRUE(Has(gre.err, warn));
  // The systems used, told again after the warning.
  EXPECT_EQ(After(gre.out.substr(gre.out.find(warn)), "  Satellite systems used in processing:"), " GPS");
  EXPECT_FALSE(Has(gre.out, "NO GALILEO OBSERVATIONS!"));
  EXPECT_FALSE(Has(gre.out, "GPS-GAL:"));
  EXPECT_EQ(After(gre.out, "  # of SYS DT BIAS:"), "          0");
  EXPECT_EQ(After(gre.out, "  # of UNDEF UNKS :"), "          0");
  // The solution is the GPS one.
  const Result g = RunProgram(KOLMIR_EXE, Args(kFixture, kDay1, {"-csG", "-lPp3,L3", "-xSTA"}), ScratchDir());
  ASSERT_EQ(g.status, 0) << g.err;
  for (const char* row : {"    X: ", "    Y: ", "    Z: "}) EXPECT_EQ(After(gre.out, row), After(g.out, row));
}
