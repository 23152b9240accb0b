// Kolmir's static solution of the BJFS day (2020-001, GPS, 30 s) against the
// reference marker position of the data set: code only, and code with phase
// and estimated troposphere with the residual check and its second run.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

std::vector<std::string> Args(const std::vector<std::string>& more) {
  std::vector<std::string> a =
      BjfsInputArgs({"-pv" + Shared("products-2013054/igs08_1719.atx"), "-tmGPT2,GLPT2", "-csG", "-xSTA"});
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Estimated position minus the reference (README: the IGS14 SINEX value
// moved to 2020.0 by the station velocity) in north, east, up, m.
struct Neu {
  double n = NAN, e = NAN, u = NAN;
};
Neu Offset(const std::string& report) {
  const double ref[3] = {-2148744.558, 4426641.166, 4044655.804};
  double est[3];
  const char* const row[3] = {"    X: ", "    Y: ", "    Z: "};
  for (int k = 0; k < 3; ++k) {
    std::istringstream in(After(report.substr(report.find("ECEF COORDINATES:")), row[k]));
    double apr = 0, corr = 0;
    if (!(in >> apr >> corr >> est[k])) return {};
  }
  const double f = 39.609 * M_PI / 180, l = 115.892 * M_PI / 180;
  const double dx = est[0] - ref[0], dy = est[1] - ref[1], dz = est[2] - ref[2];
  Neu d;
  d.n = -std::sin(f) * std::cos(l) * dx - std::sin(f) * std::sin(l) * dy + std::cos(f) * dz;
  d.e = -std::sin(l) * dx + std::cos(l) * dy;
  d.u = std::cos(f) * std::cos(l) * dx + std::cos(f) * std::sin(l) * dy + std::sin(f) * dz;
  return d;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

class BjfsStatic : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& f : {Bjfs("bjfs0010.20o"), Shared("products-2013054/igs08_1719.atx")})
      if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  }
};

}  // namespace

TEST_F(BjfsStatic, CodeOnlyWithinHalfAMetre) {
  const Result r = RunProgram(KOLMIR_EXE, Args({"-lPc3"}), ScratchDir());
  ASSERT_EQ(r.status, 0) << r.err;
  const Neu d = Offset(r.out);
  EXPECT_LT(std::sqrt(d.n * d.n + d.e * d.e + d.u * d.u), 0.5) << d.n << " " << d.e << " " << d.u;
  EXPECT_EQ(After(r.out, "  # of EPOCHS     : "), "      2880");
  EXPECT_EQ(Count(r.out, "ESTIMATING GNSS UNKNOWNS WITH PPP:"), 1);
}

TEST_F(BjfsStatic, CodeAndPhaseWithinCentimetres) {
  const Result r = RunProgram(KOLMIR_EXE, Args({"-lPc3,L3", "-ti02:00:00", "-bt4"}), ScratchDir());
  ASSERT_EQ(r.status, 0) << r.err;
  const Neu d = Offset(r.out);
  EXPECT_LT(std::fabs(d.n), 0.03) << d.n;
  EXPECT_LT(std::fabs(d.e), 0.03) << d.e;
  EXPECT_LT(std::fabs(d.u), 0.06) << d.u;
  // The check flagged phases, so the solution ran once more, and only once.
  EXPECT_NE(After(r.out, "   # of Phase residual outliers       : ").substr(0, 10), "         0");
  EXPECT_EQ(Count(r.out, "ESTIMATING GNSS UNKNOWNS WITH PPP:"), 2);
  EXPECT_EQ(Count(r.out, "OUTLIER DETECTION AND ELIMINATION - OBSERVATION CORRECTIONS CHECK:"), 1);
  // Two short pieces that the receiver's slip flags cut off, G25 03:24-03:34
  // and G26 12:01-12:08, lie wholly in eclipse seasons, whose phases are
  // removed: those two ambiguities stay undetermined, every other unknown is
  // determined.
  EXPECT_EQ(Count(r.out, "UNDETERMINED"), 2);
}
