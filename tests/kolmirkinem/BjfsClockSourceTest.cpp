// Kolmir on the BJFS day with the WHU clock file, which lacks the 00:00:00
// values of G21 and G29: their records of the first epoch have no clock (the
// SP3 clock of the orbit product differs by decimetres and once put the
// first two kinematic epochs 1.1 m off), with one warning each; at 00:00:30
// the file's own value of that node serves them again.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"
#include "common/TestText.h"

using namespace progrun;

TEST(BjfsClockSource, NoOrbitFileClockWhereTheClockFileLacksANode) {
  for (const std::string& f : {Bjfs("bjfs0010.20o"), Shared("products-2013054/igs08_1719.atx")})
    if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  const std::string dir = ScratchDir();
  const Result r = RunProgram(KOLMIR_EXE,
                              BjfsInputArgs({"-pv" + Shared("products-2013054/igs08_1719.atx"), "-tmGPT2,GLPT2",
                                             "-csG", "-lPc3,L3", "-ti02:00:00", "-xSTA,KIN",
                                             "-gpk" + dir + "/kin.plt"}),
                              dir);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_EQ(testutil::Occurrences(r.err, "CANNOT GIVE THE CLOCK OF SATELLITE"), 2) << r.err;
  for (const char* sat : {"G21", "G29"})
    EXPECT_TRUE(Has(r.err, std::string("CANNOT GIVE THE CLOCK OF SATELLITE ") + sat + " AT 2020-01-01 00:00:00.0"))
        << r.err;

  // North, east and up of the first two epochs from the static position:
  // within the decimetre of the epochs that follow.
  std::ifstream in(dir + "/kin.plt");
  std::string line;
  std::getline(in, line);
  for (int epoch = 0; epoch < 2; ++epoch) {
    ASSERT_TRUE(std::getline(in, line));
    std::istringstream row(line);
    std::vector<double> v;
    for (double x; row >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 25u) << line;
    EXPECT_EQ(v[1], 30.0 * epoch);
    // GPS observations of the epoch: at 00:00:00 without the code and phase
    // of G21 and G29, and without one phase whose arc the receiver's
    // loss-of-lock flag leaves too short to keep, 11; at 00:00:30 with them,
    // 15, as at 00:01:00 (the first epoch whose window holds no missing node).
    EXPECT_EQ(v[3], epoch == 0 ? 11.0 : 15.0) << "GPS observations of the epoch";
    for (int k = 19; k <= 21; ++k) EXPECT_LT(std::fabs(v[k]), 0.1) << line;
  }
}
