// Kolmir's kinematic solution of the BJFS day (2020-001, GPS, 30 s, code and
// phase with troposphere nodes) against its own static solution, with the
// residual file, the pseudo-range correction file and the clock file of the
// same run; the clock file, which holds the estimated clocks only, read
// back by a second run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

std::vector<std::string> Args(const std::vector<std::string>& more) {
  std::vector<std::string> a = BjfsInputArgs({"-pv" + Shared("products-2013054/igs08_1719.atx"), "-tmGPT2,GLPT2",
                                              "-csG", "-lPc3,L3", "-ti02:00:00"});
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Records of a residual file, walked from its layout alone (little-endian
// counts; header 2 + 2 n bytes, epoch head 20 bytes, record 41 bytes); -1
// when the walk does not end exactly at the end of the file.
int64_t ResidualRecords(const std::string& file, int32_t& nsat, int32_t& nblocks) {
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u8 = [&](std::size_t p) { return static_cast<uint32_t>(static_cast<unsigned char>(b[p])); };
  if (b.size() < 2) return -1;
  nsat = static_cast<int16_t>(u8(0) | u8(1) << 8);
  std::size_t p = 2 + 2 * static_cast<std::size_t>(nsat);
  int64_t n = 0;
  nblocks = 0;
  while (p + 20 <= b.size()) {
    const int32_t c = static_cast<int32_t>(u8(p + 16) | u8(p + 17) << 8 | u8(p + 18) << 16 | u8(p + 19) << 24);
    if (c <= 0) return -1;
    p += 20 + 41 * static_cast<std::size_t>(c);
    n += c;
    ++nblocks;
  }
  return p == b.size() ? n : -1;
}

long Field(const std::string& report, const std::string& label) {
  std::istringstream in(After(report, label));
  long v = -1;
  in >> v;
  return v;
}

// The three rows of estimated ECEF coordinates, m.
std::vector<double> StaticPosition(const std::string& report) {
  std::vector<double> p;
  const std::string ecef = report.substr(report.find("ECEF COORDINATES:"));
  for (const char* row : {"    X: ", "    Y: ", "    Z: "}) {
    std::istringstream in(After(ecef, row));
    double apr = 0, corr = 0, est = NAN;
    in >> apr >> corr >> est;
    p.push_back(est);
  }
  return p;
}

}  // namespace

TEST(BjfsKinematic, EpochsScatterAroundTheStaticSolution) {
  for (const std::string& f : {Bjfs("bjfs0010.20o"), Shared("products-2013054/igs08_1719.atx")})
    if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  const std::string dir = ScratchDir();
  const Result r = RunProgram(KOLMIR_EXE,
                              Args({"-xSTA,KIN", "-gpk" + dir + "/kin.plt", "-fp" + dir + "/res.bin",
                                    "-pc" + dir + "/prc.txt", "-cf" + dir + "/clk.txt"}),
                              dir);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(Has(r.out, "KINEMATIC SOLUTION:"));

  // North, east, up of every epoch against the static position once the
  // solution has converged (after the first hour). The orbit file's last
  // node is 23:45:00: the 29 epochs after it have no satellite position and
  // no line.
  const std::vector<std::string> plot = Lines(dir + "/kin.plt");
  ASSERT_EQ(plot.size(), 2852u);
  double sn = 0, se = 0, su = 0;
  int n = 0;
  for (std::size_t i = 1; i < plot.size(); ++i) {
    std::istringstream in(plot[i]);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 25u) << plot[i];
    if (v[1] < 3600) continue;
    sn += v[19] * v[19];
    se += v[20] * v[20];
    su += v[21] * v[21];
    ++n;
  }
  ASSERT_EQ(n, 2731);
  EXPECT_LT(std::sqrt(sn / n), 0.05);
  EXPECT_LT(std::sqrt(se / n), 0.05);
  EXPECT_LT(std::sqrt(su / n), 0.10);

  // One residual record for every observation of the static solution.
  int32_t nsat = 0, nblocks = 0;
  EXPECT_EQ(ResidualRecords(dir + "/res.bin", nsat, nblocks), Field(r.out, "  # of OBS        :"));
  EXPECT_EQ(nblocks, 2851);
  EXPECT_GT(nsat, 0);

  EXPECT_EQ(Lines(dir + "/prc.txt").size(), 2u);

  // The clock file holds the estimated clocks only: one line for each epoch
  // with observations, none for the 29 epochs after the orbit file's last
  // node (no line reads 0 there).
  const std::vector<std::string> clk = Lines(dir + "/clk.txt");
  ASSERT_EQ(clk.size(), 2u + 2851u);
  for (std::size_t i = 2; i < clk.size(); ++i) {
    const std::vector<std::string> w = Words(clk[i]);
    ASSERT_EQ(w.size(), 3u) << clk[i];
    ASSERT_NE(w[2], "0.000000") << clk[i];
  }
  EXPECT_EQ(Words(clk.back())[1], "85500.000");

  // The clock file as the a-priori clocks of a second run: its epochs take
  // their clocks, the 29 others are processed as without the file, and that
  // run writes the same file and position.
  const std::string dir2 = dir + "/again";
  fs::create_directories(dir2);
  const Result r2 = RunProgram(KOLMIR_EXE, Args({"-xSTA", "-ic" + dir + "/clk.txt", "-cf" + dir2 + "/clk.txt"}), dir2);
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_TRUE(Has(r2.out, WarningLine("Kolmir", "APRIORI CLOCK ERROR FILE HOLDS NO CLOCK FOR 29 OF 2880 RINEX EPOCHS - "
                                                "THESE ARE PROCESSED AS WITHOUT THE FILE!")));
  EXPECT_FALSE(Has(r2.out, "NOT USING RECEIVER CLOCK ERROR FILE"));
  EXPECT_TRUE(Has(r2.out, "Apriori receiver clock error file   : " + dir + "/clk.txt"));
  EXPECT_EQ(ReadAll(dir2 + "/clk.txt"), ReadAll(dir + "/clk.txt"));
  const std::vector<double> p1 = StaticPosition(r.out), p2 = StaticPosition(r2.out);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(p2[k], p1[k], 1e-3);
}
