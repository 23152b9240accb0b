// Kolmir's C1 and P2 code filter: its gate, texts, Galileo's C7 and a table
// of arcs beyond a few hundred.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Kolmir_C1P2Filter.h"
#include "kolmircodes/CodesState.h"

namespace {

using codestest::Range;
using codestest::State;

// GPS and Galileo in a file with C1 and C7 but no P2: only the Galileo
// satellite gets an arc, and its 8 m blunder removes C7 alone.
TEST(KolmirC1P2Filter, GalileoSecondCodeAndTexts) {
  State st(arcstest::Constant(60, {3, 211}), 30.0f);
  RINEXData& d = st.rnxd;
  st.rnxh.iP2 = false;
  st.rnxh.iC7 = true;
  st.gc.isGAL = true;
  st.gc.verbose = true;
  codestest::Noise noise(0.2L);
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    d.C1(k) = Range(k);
    d.C7(k) = Range(k) + 3.0L + noise() + (k == 41 ? 8.0L : 0.0L);
  }
  d.P2 = matrix<gnssobs>();  // a type the file lacks has no table
  st.Run(C1P2Filter);
  EXPECT_EQ(st.err, "Kolmir::C1P2Filter(): FILTERING P2/C7 OBSERVATIONS!\n");
  EXPECT_NE(st.out.find("FILTERING  P2/C7-C1/P1 OBSERVATIONS:"), std::string::npos);
  EXPECT_NE(st.out.find("       1   E11     58849     0.0     58849  1770.0                  60         1     1.7%"
                        "           0"),
            std::string::npos)
      << st.out;
  EXPECT_EQ(st.out.find("   G 3"), std::string::npos);
  EXPECT_TRUE(d.C7(41).IsNull());
  EXPECT_EQ(d.C1(41).GetObs(), Range(41));
  EXPECT_FALSE(d.C7(39).IsNull());
}

// Without Pc3, Pp3 and L3 the step does nothing, whatever the copy switch.
TEST(KolmirC1P2Filter, NeedsAnIonosphereFreeType) {
  State st(arcstest::Constant(30, {3}), 30.0f);
  st.gc.ifPc3 = false;
  st.gc.verbose = true;
  for (int32_t k = 0; k < 30; ++k) {
    st.rnxd.C1(k) = Range(k);
    st.rnxd.P2(k) = Range(k) + (k == 10 ? 40.0L : 2.0L);
  }
  st.Run(C1P2Filter);
  EXPECT_TRUE(st.out.empty());
  EXPECT_TRUE(st.err.empty());
  EXPECT_FALSE(st.rnxd.P2(10).IsNull());
}

// Epochs more than an hour apart make every record an arc of its own: 14
// satellites over the 24 epochs of a day give 336 arcs, more than a fixed
// table of 300 held, and each is solved with one difference.
TEST(KolmirC1P2Filter, MoreThan300Arcs) {
  State st(arcstest::Constant(24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), 3601.0f);
  for (int32_t k = 0; k < st.rnxd.GetNObs(); ++k) {
    st.rnxd.C1(k) = Range(k);
    st.rnxd.P2(k) = Range(k) + 4.0L;
  }
  st.Run(C1P2Filter);
  EXPECT_NE(st.out.find("\n     336   G14"), std::string::npos);
  EXPECT_NE(st.out.find("  Number of all P2-C1 observations:        336"), std::string::npos) << st.out.substr(0, 600);
}

}  // namespace
