// The combinations step: what it corrects and forms for each selection, and
// its report section.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GNSS/mGNSSc.h"
#include "Kolmir_SetLinCombinations.h"
#include "kolmir/KolmirState.h"
#include "kolmirclocks/RecordFixture.h"

namespace {

constexpr long double kMs = 299792.458L;  // m

// Three epochs of four GPS satellites; the codes (not the phases) step by
// +1 ms at epoch 1 and again at epoch 2.
struct Steps {
  kolmirtest::State st;
  Steps() {
    clocktest::Build(st.rnxh, st.rnxd, std::vector<std::vector<short>>(3, {3, 5, 7, 9}));
    for (int32_t k = 0; k < 12; ++k) {
      const int32_t i = k / 4;
      const long double rho = 21000000.0L + 500.0L * k;  // m
      for (auto* t : {&st.rnxd.C1, &st.rnxd.P1, &st.rnxd.P2}) (*t)(k) = rho + i * kMs;
      st.rnxd.L1(k) = rho / GPSc::lamb1;
      st.rnxd.L2(k) = rho / GPSc::lamb2;
    }
  }
  std::string Run(bool pc3, bool pp3, bool l3) {
    st.gc.ifPc3 = pc3;
    st.gc.ifPp3 = pp3;
    st.gc.ifL3 = l3;
    return clocktest::Capture([&] { SetLinearCombinations(st.gc); }).out;
  }
};

const char* kTitle = "SETTING LINEAR COMBINATION OF OBSERVATIONS:";

TEST(SetLinCombinations, CodeOnly) {
  Steps s;
  const std::string out = s.Run(true, false, false);
  EXPECT_NE(out.find(kTitle), std::string::npos);
  EXPECT_EQ(out.substr(out.find("  Observations")),
            "  Observations linear combinations    :\n     P3[C1,P2/C7] Linear combination!\n\n\n");
  EXPECT_EQ(out.find("MS jumps"), std::string::npos);
  EXPECT_TRUE(s.st.rnxh.iPC3);
  EXPECT_FALSE(s.st.rnxh.iL3);
}

// With L3 the two steps are removed first, so L3 follows the codes: PC3 - L3
// is the same at every epoch.
TEST(SetLinCombinations, PhaseWithTwoJumps) {
  for (bool pc3 : {true, false}) {
    SCOPED_TRACE(pc3);
    Steps s;
    const std::string out = s.Run(pc3, !pc3, true);
    EXPECT_NE(out.find("  Correcting observations for MS jumps: 2\n  Observations linear combinations    :\n"),
              std::string::npos);
    EXPECT_NE(out.find(pc3 ? "     Melbourne-Wuebbena[L1,L2/L7,C1,P2/C7] Linear combination!\n\n\n"
                           : "     Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!\n\n\n"),
              std::string::npos);
    const RINEXData& d = s.st.rnxd;
    const matrix<gnssobs>& p3 = pc3 ? d.PC3 : d.PP3;
    for (int32_t k = 0; k < 12; ++k)
      EXPECT_NEAR(static_cast<double>(p3(k).GetObs() - d.L3(k).GetObs()), 0.0, 1e-6) << k;
    EXPECT_TRUE(s.st.rnxh.iL4);
    EXPECT_TRUE(s.st.rnxh.iMW);
  }
}

}  // namespace
