// The residual file of the static solution on a hand-made state: which
// observations become records, epochs without any are left out, and the
// rejected flag; and the three late result files warn when they cannot be
// written.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Kolmir_PrintPRCs.h"
#include "Kolmir_PrintResStatic.h"
#include "Kolmir_ProcKinematic.h"
#include "kolmir/KolmirState.h"
#include "kolmir/UnwritableFile.h"

namespace {

// Three epochs of two records each (G05, R07); Pc3 and L3 processed, P1
// processed too but absent from the header.
void MakeState(kolmirtest::State& st, const std::string& file) {
  MurdelC& gc = st.gc;
  RINEXData& d = st.rnxd;
  gc.ifEstSta = true;
  gc.isresfile = true;
  gc.resfile = file;
  gc.ifPc3 = gc.ifL3 = gc.ifP1 = true;
  st.rnxh.iPC3 = st.rnxh.iL3 = true;
  st.rnxh.iP1 = false;
  d.SetNRecords(3, 6);
  d.epoch.Resize(3, 1);
  d.nsat.Resize(3, 1, 2);
  d.sat.Resize(6, 1);
  d.satList.Resize(3, 1);
  d.satList(0) = 5;
  d.satList(1) = 9;  // never observed: still in the header
  d.satList(2) = 107;
  for (int32_t i = 0; i < 3; ++i) {
    d.epoch(i) = mjd(58849, 30.0L * static_cast<long double>(i));
    d.sat(2 * i) = 5;
    d.sat(2 * i + 1) = 107;
  }
  gc.ELV.Resize(6, 1, 0.5L);
  gc.AZM.Resize(6, 1, 1.0L);
  for (matrix<long double>* f : {&gc.fc3, &gc.fl3, &gc.fp1}) f->Resize(6, 1, 0.25L);
  for (matrix<bool>* b : {&gc.ifOc3, &gc.ifXc3, &gc.ifOl3, &gc.ifXl3, &gc.ifOp1, &gc.ifXp1}) b->Resize(6, 1, false);
  // Epoch 0: both codes, G05 phase (rejected later). Epoch 1: nothing
  // entered. Epoch 2: R07 code.
  gc.ifOc3(0) = gc.ifOc3(1) = gc.ifOl3(0) = true;
  gc.ifXl3(0) = true;
  gc.ifOc3(5) = true;
  // P1 flags set, but the data have no P1.
  gc.ifOp1(0) = gc.ifOp1(5) = true;
}

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int32_t Int(const std::string& b, std::size_t p, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[p + k])) << (8 * k);
  return n == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
}

}  // namespace

TEST(ResidualFileTest, RecordsOfTheObservationsThatEntered) {
  kolmirtest::State st;
  const std::string file = ::testing::TempDir() + "kolmirkinem_res.bin";
  MakeState(st, file);
  PrintResStatic(st.gc);
  const std::string b = Bytes(file);
  // Header 2 + 3 x 2, two epoch blocks of 20, four records of 41.
  ASSERT_EQ(b.size(), 8u + 2 * 20 + 4 * 41);
  EXPECT_EQ(Int(b, 0, 2), 3);
  EXPECT_EQ(Int(b, 2, 2), 5);
  EXPECT_EQ(Int(b, 4, 2), 9);
  EXPECT_EQ(Int(b, 6, 2), 107);
  // Epoch 0: three records in record order, types in the order Pc3, L3.
  std::size_t p = 8;
  EXPECT_EQ(Int(b, p, 4), 58849);
  EXPECT_EQ(Int(b, p + 16, 4), 3);
  p += 20;
  const struct {
    int sat, type, rejected;
  } rec[3] = {{5, 3, 0}, {5, 5, 1}, {107, 3, 0}};
  for (const auto& r : rec) {
    EXPECT_EQ(Int(b, p, 2), r.sat);
    EXPECT_EQ(Int(b, p + 2, 2), r.type);
    EXPECT_EQ(b[p + 40], static_cast<char>(r.rejected));
    p += 41;
  }
  // Epoch 1 has no block; epoch 2 (60 s) has one record.
  EXPECT_EQ(Int(b, p + 16, 4), 1);
  EXPECT_EQ(Int(b, p + 20, 2), 107);
}

TEST(ResidualFileTest, NoFileWithoutStaticEstimation) {
  kolmirtest::State st;
  const std::string file = ::testing::TempDir() + "kolmirkinem_res_none.bin";
  std::remove(file.c_str());
  MakeState(st, file);
  st.gc.ifEstSta = false;
  PrintResStatic(st.gc);
  EXPECT_FALSE(std::ifstream(file).good());
}

TEST(ResidualFileTest, LateFilesThatCannotBeWrittenAreNamed) {
  const kolmirtest::UnwritableCase rows[] = {
      {"BINARY RESIDUAL FILE",
       [](MurdelC& gc, const std::string& f) {
         gc.resfile = f;
         PrintResStatic(gc);
       }},
      {"KINEMATIC PLOT FILE",
       [](MurdelC& gc, const std::string& f) {
         gc.ifEstKin = gc.isGNUPlotKin = true;
         gc.gnuplotKin = f;
         gc.mB.Resize(6, 12, 0.0L);
         gc.WGHT.Resize(6, 1, 1.0L);
         ProcKinematic(gc);
       }},
      {"PSEUDO-RANGE CORRECTION FILE",
       [](MurdelC& gc, const std::string& f) {
         gc.isPRCorr = true;
         gc.prcorrfile = f;
         PrintPRCs(gc);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    kolmirtest::State st;
    MakeState(st, "");
    st.gc.verbose = true;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    r.run(st.gc, kolmirtest::UnwritablePath());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    kolmirtest::ExpectNamedWarning(err, r);
    EXPECT_EQ(err.find(" RESIDUALS!"), std::string::npos) << err;
  }
}
