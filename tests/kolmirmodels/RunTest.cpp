// Kolmir's corrections step in a run: the sky plot file, a file that cannot
// be created, and GLONASS satellites outside the slots of the channel
// tables.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/ProgramRun.h"
#include "kolmirinputs/MiniRinex.h"

using namespace progrun;

namespace {

std::string Sp3() { return Shared("bjfs-2020001/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

Result RunMini(const minirinex::Spec& spec, const std::string& dir, const std::vector<std::string>& more) {
  WriteFile(dir + "/mini.20o", minirinex::Text(spec));
  std::vector<std::string> args = {"-rmini.20o", "-ep" + Sp3(), "-lC1"};
  args.insert(args.end(), more.begin(), more.end());
  return RunProgram(KOLMIR_EXE, args, dir);
}

}  // namespace

// R33 has no row in the GLONASS tables: one warning names it, it gets no
// model and no sky plot line; the other satellites go on. (The reader
// itself refuses R00.) Three usable satellites an epoch cannot give a
// position: the run ends in the static solution with the singular-matrix
// frame, after the corrections step has written its sky plot.
TEST(KolmirCorrectionsRun, GlonassOutsideSlotsAndSkyPlot) {
  if (!Exists(Sp3())) GTEST_SKIP() << "BJFS SP3 not found";
  minirinex::Spec spec;
  spec.sats = {"G05", "G13", "R33", "R05"};
  const std::string dir = ScratchDir();
  Result r = RunMini(spec, dir, {"-csGR", "-spsky.txt"});
  ASSERT_EQ(r.status, 1) << r.err << r.out;
  EXPECT_NE(r.out.find("Matrix is SINGULAR!"), std::string::npos) << r.out;
  EXPECT_EQ(Count(r.err, "GLONASS SATELLITES OUTSIDE SLOTS 1-32 NOT PROCESSED: R33!"), 1) << r.err;
  const std::string sky = ReadAll(dir + "/sky.txt");
  std::istringstream in(sky);
  std::vector<int> sats;
  int day = 0, sat = 0;
  double sod = 0, elv = 0, azm = 0;
  while (in >> day >> sod >> sat >> elv >> azm) {
    EXPECT_EQ(day, 58849);
    EXPECT_GE(azm, 0.0);
    EXPECT_LT(azm, 360.0);
    sats.push_back(sat);
  }
  const std::vector<int> perEpoch = {5, 13, 105};
  ASSERT_EQ(sats.size(), 4 * perEpoch.size()) << sky;
  for (std::size_t i = 0; i < sats.size(); ++i) EXPECT_EQ(sats[i], perEpoch[i % perEpoch.size()]);
  // Fixed widths 6, 8, 6, 8, 8; G05 of the first epoch as the independent
  // SP3 computation of bench/skyplot-check.py gives it.
  EXPECT_EQ(sky.substr(0, sky.find('\n')), " 58849     0.0     5   44.35   71.79");
}

// A sky plot file that cannot be created is named in a warning; the run
// goes on to the end of its report and then fails.
TEST(KolmirCorrectionsRun, SkyPlotFileNotWritable) {
  if (!Exists(Sp3())) GTEST_SKIP() << "BJFS SP3 not found";
  const std::string dir = ScratchDir();
  Result r = RunMini({}, dir, {"-csG", "-spnodir/sky.txt"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Has(r.err, ErrorLine("Kolmir", "RESULT FILE NOT WRITTEN: SKY PLOT FILE [nodir/sky.txt]!"))) << r.err;
  EXPECT_EQ(Count(r.err, "SKY PLOT FILE CAN NOT BE OPENED [nodir/sky.txt]"), 1) << r.err;
  EXPECT_TRUE(Has(r.out, "MODELING GNSS BIASES:"));
}
