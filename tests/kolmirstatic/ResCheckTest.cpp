// Thresholds of the residual check on one hand-made record: a code at and
// just above ThresBlunder x sqrt(s0 qv), a code whose residual cofactor is
// negative, and a phase whose cofactor is negative and so is tested against
// the elevation-scaled L3 scatter.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "Kolmir_ResCheck.h"
#include "kolmir/KolmirState.h"

namespace {

struct Row {
  const char* what;
  bool phase;
  long double q00;  // cofactor of the coordinate column
  long double q11;  // cofactor of the ambiguity column; large makes qv < 0
  long double f;    // m, misclosure
  bool flagged;
};

// One record of GPS satellite 1 at epoch 0, in arc 0 (column 1); its design
// row has coordinate coefficient 0.5 in column 0 and the ambiguity's -1.
bool Flagged(const Row& r) {
  kolmirtest::State st;
  MurdelC& gc = st.gc;
  RINEXData& d = st.rnxd;
  d.SetNRecords(1, 1);
  d.nsat.Resize(1, 1, 1);
  d.sat.Resize(1, 1, 1);
  d.satList.Resize(1, 1, 1);
  gc.isThresBlunder = true;
  gc.ThresBlunder = 3.0L;
  gc.s0apost = 4.0L;
  gc.s0apost_L3 = 0.01L;
  gc.sigL3G = 0.001L;
  gc.NObs = 1;
  gc.WGHT.Resize(1, 1, 1.0L);
  gc.ELV.Resize(1, 1, 3.141592653589793L / 6.0L);
  gc.p0Pc3G = gc.p0L3G = 1.0L;
  gc.mB.Resize(1, 12, 0.0L);
  gc.mIB.Resize(1, 12, -1);
  gc.mB(0, 0) = 0.5L;
  gc.mIB(0, 0) = 0;
  gc.mB(0, 5) = -1.0L;
  gc.QxxAll.Resize(2, 2, 0.0L);
  gc.QxxAll(0, 0) = r.q00;
  gc.QxxAll(1, 1) = r.q11;
  gc.nAmb = 1;
  gc.AmbSat.Resize(1, 1, 1);
  gc.AmbIndex.Resize(1, 4, 0);
  gc.ixAmb.Resize(1, 1, 1);
  for (auto* m : {&gc.ifOc3, &gc.ifXc3, &gc.ifOl3, &gc.ifXl3}) m->Resize(1, 1, false);
  gc.fc3.Resize(1, 1, 0.0L);
  gc.fl3.Resize(1, 1, 0.0L);
  if (r.phase) {
    gc.ifL3 = st.rnxh.iL3 = true;
    gc.ifOl3(0) = true;
    gc.fl3(0) = r.f;
  } else {
    gc.ifPc3 = st.rnxh.iPC3 = true;
    gc.ifOc3(0) = true;
    gc.fc3(0) = r.f;
  }
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  ResCheck(gc);
  std::cout.rdbuf(saved);
  const bool flag = r.phase ? gc.ifXl3(0) : gc.ifXc3(0);
  EXPECT_EQ(gc.NObsOutl, flag ? 1 : 0);
  EXPECT_EQ(r.phase ? gc.NObsOutlGPh : gc.NObsOutlGCd, flag ? 1 : 0);
  return flag;
}

}  // namespace

TEST(ResCheckTest, Thresholds) {
  // Code: qv = 1/p - 0.5^2 Qxx(0,0) = 0.75; threshold 3 sqrt(4 x 0.75).
  const long double codeT = 3.0L * std::sqrt(4.0L * 0.75L);
  // Phase with Qxx(1,1) = 10: qv = 1 - 0.25 - 10 < 0, so the threshold is
  // 3 sqrt(0.01) / sin(30 deg) = 0.6.
  const Row rows[] = {
      {"code at the threshold", false, 1.0L, 0.0L, codeT, false},
      {"code above the threshold", false, 1.0L, 0.0L, codeT * 1.000001L, true},
      {"code below minus the threshold", false, 1.0L, 0.0L, -codeT * 1.000001L, true},
      // qv = 1 - 0.25 x 8 < 0: no real standard deviation, never flagged.
      {"code with a negative cofactor", false, 8.0L, 0.0L, 1000.0L, false},
      {"phase below the fallback", true, 1.0L, 10.0L, 0.59L, false},
      {"phase above the fallback", true, 1.0L, 10.0L, 0.61L, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Flagged(r), r.flagged);
  }
}
