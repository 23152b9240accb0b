// The clock-jump, combination, epoch-check and a-priori clock sections of
// real Kolmir runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ProgramRun.h"
#include "kolmirinputs/MiniRinex.h"

using namespace progrun;

namespace {

std::string Bjfs(const std::string& name) { return Shared("bjfs-2020001/" + name); }

}  // namespace

// A clean day: no clock step, every epoch good, every epoch with a clock
// until the last node of the orbit file (23:45:00); the 29 epochs after it
// have no satellite position (no extrapolation) and so no clock.
TEST(KolmirClocksRun, BjfsDay) {
  const std::string sp3 = Bjfs("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3");
  const std::string clk = Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK");
  if (!Exists(Bjfs("bjfs0010.20o")) || !Exists(sp3) || !Exists(clk)) GTEST_SKIP() << "BJFS data not found";
  const Result r = RunProgram(KOLMIR_EXE, {"-r" + Bjfs("bjfs0010.20o"), "-ep" + sp3, "-ec" + clk, "-csG", "-lPc3,L3"},
                              ScratchDir());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "  Correcting observations for MS jumps: 0\n  Observations linear combinations    :\n"
                         "     P3[C1,P2/C7] Linear combination!\n"));
  EXPECT_TRUE(Has(r.out, "  Testing consecutive epochs in RINEX:  OK\n"));
  EXPECT_TRUE(Has(r.out, "  Checking for problematic epochs    :  NO PROBLEM\n"));
  EXPECT_TRUE(Has(r.out, "  # of OK epochs:        2880\n"));
  EXPECT_TRUE(Has(r.out, "    # of GPS EPOCHS            :               2851\n"
                         "    # of ALL GNSS OK EPOCHS    :               2851\n"));
  EXPECT_TRUE(Has(r.out, "    EPOCH:    2852 [ 2020-01-01 23:45:30.0]     NO GPS OBSERVATIONS!\n"));
  EXPECT_TRUE(Has(r.out, "    EPOCH:    2880 [ 2020-01-01 23:59:30.0]     NO GPS OBSERVATIONS!\n"));
  EXPECT_FALSE(Has(r.out, "    EPOCH:    2851 ["));
}

// A file whose third epoch repeats the time of the second stops at the
// epoch check.
TEST(KolmirClocksRun, RepeatedEpochStopsTheRun) {
  const std::string sp3 = Bjfs("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3");
  if (!Exists(sp3)) GTEST_SKIP() << "BJFS SP3 not found";
  minirinex::Spec spec;
  std::string text = minirinex::Text(spec);
  const std::string second = " 20  1  1  0  0 30.0000000", third = " 20  1  1  0  1  0.0000000";
  ASSERT_NE(text.find(third), std::string::npos);
  text.replace(text.find(third), third.size(), second);
  const std::string dir = ScratchDir();
  WriteFile(dir + "/mini.20o", text);
  const Result r = RunProgram(KOLMIR_EXE, {"-rmini.20o", "-ep" + sp3, "-lC1"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.out, "  Testing consecutive epochs in RINEX:  PROBLEM - ABORTING PROCESSING!!!!\n"));
  EXPECT_TRUE(Has(r.err, "**** Kolmir: Error -> RINEX FILE HAS EPOCHS THAT ARE NOT CONSECUTIVE [mini.20o]! ****"))
      << r.err;
}
