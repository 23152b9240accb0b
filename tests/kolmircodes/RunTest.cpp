// Kolmir's C1/P1 filter on a real receiver: the between-satellite P1-C1
// biases it estimates against CODE's 30-day P1-C1 solution.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/ProgramRun.h"

using namespace progrun;

namespace {

// ns per satellite (GPS PRN) of a CODE P1-C1 file.
std::map<int, double> ReadDcb(const std::string& path) {
  std::map<int, double> dcb;
  std::istringstream in(ReadAll(path));
  std::string line;
  while (std::getline(in, line))
    if (line.size() > 40 && line[0] == 'G' && std::isdigit(static_cast<unsigned char>(line[1])))
      dcb[std::stoi(line.substr(1, 2))] = std::stod(line.substr(26, 9));
  return dcb;
}

}  // namespace

// UPC2 of 2010-077 (one hour, 1 s, C1 and P1): for the satellites with at
// least 1000 differences, the estimates reduced by their mean agree with
// the CODE solution (reduced likewise) to 0.3 ns rms and 0.6 ns each. The
// CODE file is of four months later; its satellite biases drift little.
TEST(KolmirCodesRun, P1C1BiasesAgreeWithCode) {
  const std::string obs = Shared("upc-2010077/UPC20770.11o");
  const std::string nav = Shared("upc-2010077/brdc0770.10n");
  const std::string dcbFile = Shared("products-2010182/P1C1_ALL.DCB");
  if (!Exists(obs) || !Exists(nav) || !Exists(dcbFile)) GTEST_SKIP() << "upc-2010077 or products-2010182 absent";
  const std::map<int, double> dcb = ReadDcb(dcbFile);
  const Result r = RunProgram(KOLMIR_EXE, {"-r" + obs, "-eg" + nav, "-csG", "-xSTA", "-lPc3", "-pf"}, ScratchDir());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t at = r.out.find("FILTERING  C1/P1 OBSERVATIONS:");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(r.out.find("  Number of all P1-C1 observations:      33321", at), std::string::npos);

  std::istringstream table(r.out.substr(at, r.out.find("  Number of all", at) - at));
  std::string line;
  std::vector<int> prn;
  std::vector<double> est, ref;
  while (std::getline(table, line)) {
    if (line.size() < 60 || line[11] != 'G') continue;
    const int p = std::stoi(line.substr(12, 2));
    if (std::stoi(line.substr(44, 15)) < 1000 || dcb.count(p) == 0) continue;
    prn.push_back(p);
    est.push_back(std::stod(line.substr(14, 20)) / 0.299792458);  // m to ns
    ref.push_back(dcb.at(p));
  }
  ASSERT_EQ(prn.size(), 10u);
  double me = 0, mr = 0;
  for (std::size_t i = 0; i < prn.size(); ++i) {
    me += est[i] / prn.size();
    mr += ref[i] / prn.size();
  }
  double ss = 0;
  for (std::size_t i = 0; i < prn.size(); ++i) {
    const double d = (est[i] - me) - (ref[i] - mr);
    SCOPED_TRACE("G" + std::to_string(prn[i]));
    EXPECT_LT(std::fabs(d), 0.6);
    ss += d * d;
  }
  EXPECT_LT(std::sqrt(ss / prn.size()), 0.3);
}
