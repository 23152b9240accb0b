// The code copies and the code-bias filters of the two code pairs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "Kolmir_C1P1Copy.h"
#include "Kolmir_C1P1Filter.h"
#include "Kolmir_C2P2Copy.h"
#include "Kolmir_C2P2Filter.h"
#include "kolmircodes/CodesState.h"

namespace {

using codestest::Range;
using codestest::State;
using Table = matrix<gnssobs> RINEXData::*;

// One twin: its step, its target and other code, and the sign that makes
// the filtered difference sign (other - target).
struct Twin {
  const char* name;
  void (*filter)(MurdelC&);
  Table target, other;
  long double sign;
  const char* title;
};

const Twin kTwins[] = {
    {"C1P1", C1P1Filter, &RINEXData::C1, &RINEXData::P1, 1.0L, "FILTERING  C1/P1 OBSERVATIONS:"},
    {"C2P2", C2P2Filter, &RINEXData::P2, &RINEXData::C2, -1.0L, "FILTERING  C2/P2 OBSERVATIONS:"},
};

// Known bias per satellite plus noise of 10 cm, elevations from 10 to 80
// degrees, and planted faults: a 3 m blunder (G01, epoch 10), a 60 m
// difference that the first mean leaves out (G02, epoch 20), a record with
// only the target code (G03, epoch 30) and one with only the other code
// (G03, epoch 31). Each estimate must match the weighted mean of the
// accepted differences computed here, and the rewritten target codes must
// follow from it.
TEST(CodeBiasFilter, KnownBiasesNoiseAndBlunders) {
  const std::vector<int16_t> sats{1, 2, 3};
  const long double bias[] = {0.55L, -1.25L, 2.10L};  // m, other - target times the sign
  const int32_t ne = 120;
  for (const Twin& tw : kTwins) {
    SCOPED_TRACE(tw.name);
    State st(arcstest::Constant(ne, sats), 30.0f);
    RINEXData& d = st.rnxd;
    matrix<gnssobs>& target = d.*tw.target;
    matrix<gnssobs>& other = d.*tw.other;
    codestest::Noise noise(0.10L);
    std::vector<long double> sumP(3, 0.0L), sumPd(3, 0.0L);
    std::vector<long double> t0(static_cast<std::size_t>(d.GetNObs())), o0(t0.size());
    for (int32_t k = 0; k < d.GetNObs(); ++k) {
      const int32_t i = k / 3, s = k % 3;
      st.gc.ELV(k) = (10.0L + 70.0L * i / ne) * 3.14159265358979323846L / 180.0L;
      long double diff = bias[s] + noise();
      const bool blunder = (s == 0 && i == 10) || (s == 1 && i == 20);
      if (s == 0 && i == 10) diff += 3.0L;
      if (s == 1 && i == 20) diff = 60.0L;
      t0[k] = Range(k);
      o0[k] = Range(k) + tw.sign * diff;
      if (!(s == 2 && i == 31)) target(k) = t0[k];
      if (!(s == 2 && i == 30)) other(k) = o0[k];
      if (!blunder && !(s == 2 && (i == 30 || i == 31))) {
        sumP[s] += codestest::Weight(st.gc.ELV(k));
        sumPd[s] += codestest::Weight(st.gc.ELV(k)) * diff;
      }
    }
    st.Run(tw.filter);

    EXPECT_NE(st.out.find(tw.title), std::string::npos);
    EXPECT_NE(st.out.find("observations:        356"), std::string::npos) << st.out;
    EXPECT_NE(st.out.find("outliers        :          2  [  0.6%]"), std::string::npos) << st.out;
    for (int32_t k = 0; k < d.GetNObs(); ++k) {
      const int32_t i = k / 3, s = k % 3;
      const long double x = sumPd[s] / sumP[s];
      SCOPED_TRACE("epoch " + std::to_string(i) + " sat " + std::to_string(s + 1));
      EXPECT_NEAR(x, bias[s], 0.03L);
      if ((s == 0 && i == 10) || (s == 1 && i == 20)) {
        EXPECT_TRUE(target(k).IsNull());
        EXPECT_TRUE(other(k).IsNull());
      } else if (s == 2 && i == 30) {
        EXPECT_EQ(target(k).GetObs(), t0[k]);  // nothing to combine with
      } else if (s == 2 && i == 31) {
        EXPECT_NEAR(target(k).GetObs(), o0[k] - tw.sign * x, 1e-7L);
        EXPECT_EQ(other(k).GetObs(), o0[k]);
      } else {
        EXPECT_NEAR(target(k).GetObs(), (t0[k] + o0[k] - tw.sign * x) / 2.0L, 1e-7L);
        EXPECT_EQ(other(k).GetObs(), o0[k]);
      }
    }
  }
}

// A satellite with one common record keeps it: the bias is that difference
// and the combined target code is the target code itself.
TEST(CodeBiasFilter, SingleCommonRecordIsKept) {
  State st(arcstest::Constant(3, {5}), 30.0f);
  RINEXData& d = st.rnxd;
  d.C1(1) = Range(1);
  d.P1(1) = Range(1) + 0.8L;
  d.P1(2) = Range(2) + 0.8L;
  st.Run(C1P1Filter);
  EXPECT_NEAR(d.C1(1).GetObs(), Range(1), 1e-7L);
  EXPECT_NEAR(d.C1(2).GetObs(), Range(2), 1e-7L);
  EXPECT_NE(st.out.find("       1   G 5              0.8000"), std::string::npos) << st.out;
}

// Gates: without the switch, or (filters only) without Pc3, Pp3 and L3, or
// without both codes in the header, a step changes and prints nothing; the
// copies need no observation type.
TEST(CodeSteps, GatesLeaveEverythingUntouched) {
  struct Row {
    const char* name;
    void (*step)(MurdelC&);
    bool pf, pc3, p1InHeader;
    bool runs;
  };
  const Row rows[] = {
      {"copy without -pf", C1P1Copy, false, true, true, false},
      {"filter without -pf", C1P1Filter, false, true, true, false},
      {"copy with -pf, C1 only", C1P1Copy, true, false, true, true},
      {"filter with -pf, C1 only", C1P1Filter, true, false, true, false},
      {"copy without P1 in the header", C1P1Copy, true, true, false, false},
      {"filter without P1 in the header", C1P1Filter, true, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    State st(arcstest::Constant(4, {7}), 30.0f);
    st.gc.doCopyFilterC = r.pf;
    st.gc.ifPc3 = r.pc3;
    st.rnxh.iP1 = r.p1InHeader;
    st.gc.verbose = true;
    for (int32_t k = 0; k < 4; ++k) st.rnxd.P1(k) = Range(k);
    st.Run(r.step);
    EXPECT_EQ(!st.out.empty(), r.runs);
    EXPECT_EQ(!st.err.empty(), r.runs);
    EXPECT_EQ(st.rnxd.C1(3).IsNull(), !r.runs);
  }
}

// C1 is copied from P1 only for a satellite that never has both; a satellite
// of a switched-off system is neither copied nor listed. The twin fills P2
// from C2 in the same way.
TEST(CodeCopy, OnlySatellitesWithoutCommonRecords) {
  State st(arcstest::Constant(3, {1, 2, 105}), 30.0f);
  RINEXData& d = st.rnxd;
  // G01: both once, then P1 only; G02: C1 and P1 never together; R05: P1 only.
  d.C1(0) = Range(0);
  d.P1(0) = Range(0) + 0.4L;
  d.P1(3) = Range(3) + 0.4L;
  d.C1(1) = Range(1);
  d.P1(4) = Range(4) + 0.4L;
  d.P1(7) = Range(7) + 0.4L;
  d.P1(2) = Range(2);
  st.gc.isGLN = false;
  st.gc.verbose = true;
  st.Run(C1P1Copy);
  EXPECT_TRUE(d.C1(3).IsNull());
  EXPECT_EQ(d.C1(4).GetObs(), d.P1(4).GetObs());
  EXPECT_EQ(d.C1(7).GetObs(), d.P1(7).GetObs());
  EXPECT_EQ(d.C1(1).GetObs(), Range(1));
  EXPECT_TRUE(d.C1(2).IsNull());
  EXPECT_EQ(st.err, "Kolmir::C1P1Copy(): COPYING P1/C1 ONLY OBSERVATIONS INTO C1!\n");
  const std::string expected =
      "      ID   PRN      #C1 COPIED FROM P1\n"
      "   -----------------------------------\n"
      "       1   G 1\n"
      "       2   G 2                       2\n"
      "   -----------------------------------\n"
      "\n"
      "  Number of all P1/C1 copied to C1:          2\n"
      "  Number of problematic satellites:          1\n";
  EXPECT_NE(st.out.find("COPYING  C1/P1 TO C1 OBSERVATIONS:"), std::string::npos) << st.out;
  EXPECT_NE(st.out.find(expected), std::string::npos) << st.out;
  // The count's field leaves its precision on the stream for later reports.
  EXPECT_EQ(std::cout.precision(), 24);
  std::cout.precision(6);

  State tw(arcstest::Constant(2, {4}), 30.0f);
  tw.rnxd.C2(0) = Range(0);
  tw.rnxd.C2(1) = Range(1);
  tw.rnxd.P2(1) = Range(1) + 0.2L;
  tw.Run(C2P2Copy);
  EXPECT_TRUE(tw.rnxd.P2(0).IsNull());
  EXPECT_TRUE(tw.out.empty());
  tw.rnxd.P2(1) = 0.0L;
  tw.Run(C2P2Copy);
  EXPECT_EQ(tw.rnxd.P2(0).GetObs(), Range(0));
  EXPECT_NE(tw.out.find("  Number of all C2/P2 copied to P2:          2"), std::string::npos) << tw.out;
}

}  // namespace
