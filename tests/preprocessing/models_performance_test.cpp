// Cost of the per-observation models and the antenna corrections on the 1 s
// data set (one hour, 3600 epochs, 33324 records): it grows with the number of
// records, not with their square, and an hour takes about a second.

#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "models_pipeline.h"

using namespace pptest;

namespace {

// The first n epochs of the single-differences file, as a scratch file.
std::string FirstEpochs(const std::string& sd, int n) {
  const std::string text = ReadText(sd);
  std::size_t at = text.find("END OF HEADER");
  at = text.find('\n', at) + 1;
  for (int i = 0; i < n && at < text.size(); ++i) {
    const int nsat = std::stoi(text.substr(at, 3));
    for (int k = 0; k <= nsat; ++k) at = text.find('\n', at) + 1;
  }
  const std::string path = Scratch("first_" + std::to_string(n) + ".sd");
  WriteText(path, text.substr(0, at));
  return path;
}

// Processor seconds of both steps on the file: processor time, not wall
// time, so that other jobs on a loaded machine do not count.
double StepSeconds(const std::string& sd, int32_t& records) {
  const std::string dir = Shared("upc-2010077/");
  auto p = Prepare({"-r" + sd, "-eg" + dir + "brdc0770.10n", "-pv" + dir + "igs05.atx", "-st", "-tmGPT2,GLPT2",
                    "-g2" + dir + "gpt2_5.grd", "-ik" + dir + "brdc0770.10n", "-ti01:00:00", "-tg", "-csG",
                    "-lC1,P2,L1,L2"});
  EXPECT_FALSE(p->stopped);
  const std::clock_t t0 = std::clock();
  p->Models();
  p->Antenna();
  const std::clock_t t1 = std::clock();
  EXPECT_FALSE(p->stopped);
  records = p->sdd.GetNObs();
  for (int32_t k = 0; k < records; ++k) EXPECT_TRUE(p->gc.OKSAT(k)) << k;
  return static_cast<double>(t1 - t0) / CLOCKS_PER_SEC;
}

}  // namespace

TEST(ModelsPerformance, CostGrowsWithTheRecords) {
  const std::string sd = Shared("upc-2010077/UPC1_UPC2_2010077.sd");
  if (!Exists(sd)) GTEST_SKIP() << "shared data set upc-2010077 not present";
  const std::string quarter = FirstEpochs(sd, 900);
  int32_t nQuarter = 0, nHour = 0;
  const double tQuarter = StepSeconds(quarter, nQuarter);
  const double tHour = StepSeconds(sd, nHour);
  std::remove(quarter.c_str());
  EXPECT_EQ(nHour, 33324);
  std::printf("models and antenna corrections: %d records %.3f s, %d records %.3f s\n", nQuarter, tQuarter, nHour,
              tHour);
#if !defined(__SANITIZE_ADDRESS__)
  // Time per record no larger for four times the records, with room for noise.
  EXPECT_LT(tHour, 1.5 * tQuarter * nHour / nQuarter + 0.2);
  EXPECT_LT(tHour, 6.0);
#endif
}
