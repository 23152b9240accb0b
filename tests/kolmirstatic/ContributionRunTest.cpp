// A chosen system or phase type that contributes no observation is named:
// the system is left out with one warning (no clock bias, no undefined
// unknown), GLONASS phases without a channel draw one warning with the
// remedy, and a chosen L3 with no observation in the solution fails the run
// after the complete report. On 20 BJFS epochs with Galileo added
// (bjfs_ge_20ep.20o), 20 epochs of GPS and GLONASS (bjfs_gr_20ep.20o) and
// the day's products.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

const std::string kGE = Fixture("estimate/bjfs_ge_20ep.20o");
const std::string kGR = Fixture("estimate/bjfs_gr_20ep.20o");
const std::string kDay = "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3";

std::vector<std::string> Args(const std::string& obs, const std::string& sp3, const std::vector<std::string>& more) {
  std::vector<std::string> a = {"-r" + obs,
                                "-ep" + sp3,
                                "-ec" + Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"),
                                "-eo" + Bjfs("WUM0MGXFIN_20200010000_01D_01D_ERP.ERP"),
                                "-bq" + Bjfs("ocnload.blq"),
                                "-g2" + Bjfs("gpt2_5.grd"),
                                "-tmGPT2,GLPT2",
                                "-xSTA",
                                "-pv" + Shared("products-2013054/igs08_1719.atx")};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// A satellite problem file with one open entry (from the first epoch of the
// day on) of problem code problem for each satellite number.
std::string ProblemFile(const std::string& dir, int problem, const std::vector<int>& sats) {
  std::string text = "SATELLITE PROBLEMS\n-\n\nSATELLITE  PROBLEM  ACTION     FROM                 TO\n NUMBER\n\n";
  for (const int s : sats) {
    char line[96];
    std::snprintf(line, sizeof line, "%4d          %d      0          2020 01 01 00 00 00\n", s, problem);
    text += line;
  }
  const std::string path = dir + "/problems.crx";
  WriteFile(path, text);
  return path;
}

const std::vector<int> kGpsOfGE = {2, 5, 13, 15, 20, 21, 24, 29, 30};

// The day's orbit file with every Galileo position written as 0.000000, the
// mark of a missing node: the file holds Galileo satellites and positions
// none of them.
std::string GalileoWithoutPositions(const std::string& dir) {
  std::istringstream in(ReadAll(Bjfs(kDay)));
  std::string text;
  for (std::string l; std::getline(in, l);) {
    const std::string zero = "      0.000000";  // one coordinate field of 14 columns
    if (l.compare(0, 2, "PE") == 0 && l.size() >= 46) l = l.substr(0, 4) + zero + zero + zero + l.substr(46);
    text += l + "\n";
  }
  const std::string path = dir + "/no_galileo_positions.sp3";
  WriteFile(path, text);
  return path;
}

class KolmirContribution : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& f : {Bjfs(kDay), Shared("products-2013054/igs08_1719.atx")})
      if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  }
};

}  // namespace

TEST_F(KolmirContribution, SystemWithoutObservationInTheSolutionIsLeftOut) {
  struct Case {
    std::string what, sp3;  // empty: the day's file without Galileo positions
    std::vector<int> problems;  // satellites of a problem list (code 2); none: no list
    std::vector<std::string> more;
    std::string cause;
    int removed;  // observations the list removes
  };
  const std::string gpsOnly = Fixture("estimate/wum_gps_0000_0345.sp3");
  const Case cases[] = {
      {"no orbit", gpsOnly, {}, {}, "PRECISE ORBIT FILE " + gpsOnly + " HOLDS NO GALILEO SATELLITE", 0},
      {"orbit without positions", "", {}, {},
       "NO SATELLITE POSITION AND CLOCK FOR ANY GALILEO OBSERVATION OF FILE " + kGE, 0},
      {"all removed by the list", Bjfs(kDay), {203, 205, 236}, {},
       "SATELLITE PROBLEM FILE problems.crx REMOVED EVERY C1 OBSERVATION OF GALILEO IN FILE " + kGE, 60},
      // GPS keeps satellites above 69 degrees; G01, the list's one entry,
      // is not in the file.
      {"all below the mask", Bjfs(kDay), {1}, {"-me69"},
       "ELEVATION MASK OF 69.0 DEG LEAVES NO GALILEO OBSERVATION (HIGHEST AT 65.3 DEG)", 0},
  };
  // The list served when it removed anything, also from the system that its
  // removals then dropped from the run.
  const std::string listUnused =
      WarningLine("Kolmir", "GPS AND GLONASS SATELLITE PROBLEM FILE problems.crx NOT USED: IT REMOVED NO OBSERVATION "
                            "OF THE SATELLITES AND SPAN OF THE RUN!");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The GPS solution the run must give.
    std::vector<std::string> gps = {"-csG", "-lC1"};
    gps.insert(gps.end(), c.more.begin(), c.more.end());
    const Result g = RunProgram(KOLMIR_EXE, Args(kGE, Bjfs(kDay), gps), ScratchDir());
    ASSERT_EQ(g.status, 0) << g.err;
    const std::string dir = ScratchDir();
    std::vector<std::string> more = {"-csGE", "-lC1"};
    more.insert(more.end(), c.more.begin(), c.more.end());
    if (!c.problems.empty()) {
      ProblemFile(dir, 2, c.problems);
      more.push_back("-sxproblems.crx");
    }
    const std::string sp3 = c.sp3.empty() ? GalileoWithoutPositions(dir) : c.sp3;
    const Result r = RunProgram(KOLMIR_EXE, Args(kGE, sp3, more), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string warn =
        WarningLine("Kolmir", c.cause + " - NOT USING GALILEO OBSERVATIONS IN PROCESSING!");
    ASSERT_TRUE(Has(r.out, warn)) << r.out;
    EXPECT_EQ(r.out.find("NOT USING GALILEO"), r.out.rfind("NOT USING GALILEO"));
    EXPECT_EQ(After(r.out.substr(r.out.find(warn)), "  Satellite systems used in processing:"), " GPS");
    EXPECT_EQ(After(r.out, "  # of SYS DT BIAS:"), "          0");
    EXPECT_EQ(After(r.out, "  # of UNDEF UNKS :"), "          0");
    for (const char* row : {"    X: ", "    Y: ", "    Z: "}) EXPECT_EQ(After(r.out, row), After(g.out, row));
    if (c.problems.empty()) continue;
    EXPECT_EQ(ValueAfter(r.out, "  Number of problematic observations  :"), c.removed);
    if (c.removed > 0) {
      EXPECT_FALSE(Has(r.out + r.err, " NOT USED: ")) << r.out;
    } else {
      WarnedOnceInBoth(r, listUnused);
    }
  }
  // The highest Galileo elevation named above: a mask just under it keeps
  // Galileo observations in the solution.
  const Result under = RunProgram(KOLMIR_EXE, Args(kGE, Bjfs(kDay), {"-csGE", "-lC1", "-me65.2"}), ScratchDir());
  ASSERT_EQ(under.status, 0) << under.err;
  EXPECT_FALSE(Has(under.out, "NOT USING GALILEO"));
  EXPECT_GT(ValueAfter(under.out.substr(under.out.find("  # of OBS        :")), "    E: "), 0.0);
}

TEST_F(KolmirContribution, ProblemListThatRemovesEveryCodeIsNamed) {
  const std::string dir = ScratchDir();
  ProblemFile(dir, 2, kGpsOfGE);
  const Result r = RunProgram(KOLMIR_EXE, Args(kGE, Bjfs(kDay), {"-csG", "-lPc3,L3", "-sxproblems.crx"}), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine("Kolmir", "SATELLITE PROBLEM FILE problems.crx REMOVED EVERY C1, P2 OBSERVATION "
                                             "OF GPS IN FILE " + kGE + " - NOTHING TO ESTIMATE!")))
      << r.err;
  EXPECT_FALSE(Has(r.out, "ECEF COORDINATES:"));
}

TEST_F(KolmirContribution, GlonassPhasesNeedAChannel) {
  const std::string warn = WarningLine(
      "Kolmir",
      "GLONASS PHASES NEED FREQUENCY CHANNELS: GIVE A CHANNEL FILE WITH -gf (NAVIGATION FILES ARE NOT READ WITH "
      "PRECISE ORBITS -ep) - NOT USING GLONASS PHASE OBSERVATIONS!");
  // With GPS: the GLONASS codes still count, the warning says what is lost.
  const Result gr = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csGR", "-lPc3,L3"}), ScratchDir());
  ASSERT_EQ(gr.status, 0) << gr.err;
  ASSERT_TRUE(Has(gr.out, warn)) << gr.out;
  EXPECT_EQ(gr.out.find("NEED FREQUENCY CHANNELS"), gr.out.rfind("NEED FREQUENCY CHANNELS"));
  // A warning of the report reaches the terminal too.
  EXPECT_EQ(gr.err.find("NEED FREQUENCY CHANNELS"), gr.err.rfind("NEED FREQUENCY CHANNELS"));
  EXPECT_TRUE(Has(gr.err, "NEED FREQUENCY CHANNELS"));
  // With the channel file the phases are used: more ambiguities, and an L3
  // of a wrong channel would not pass the arc screening at this precision.
  const std::string channels = "-gf" + Fixture("estimate/bjfs_gr_channels.txt");
  const Result gf = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csGR", "-lPc3,L3", channels}), ScratchDir());
  ASSERT_EQ(gf.status, 0) << gf.err;
  EXPECT_FALSE(Has(gf.out, "NEED FREQUENCY CHANNELS"));
  EXPECT_GT(ValueAfter(gf.out, "  # of AMBIGUITIES:"), ValueAfter(gr.out, "  # of AMBIGUITIES:"));
  EXPECT_LT(ValueAfter(gf.out, "  REF. STD. APOSTERIORI - L3                     :"), 20.0);
  // Without phases chosen nothing is lost: no warning.
  const Result code = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csGR", "-lPc3"}), ScratchDir());
  ASSERT_EQ(code.status, 0) << code.err;
  EXPECT_FALSE(Has(code.out, "NEED FREQUENCY CHANNELS"));
}

// A satellite without a channel valid at the first epoch keeps its codes
// and loses its phases, which would otherwise wreck every system's solution;
// one warning names the satellites, the file and the epochs it covers.
TEST_F(KolmirContribution, GlonassSatelliteWithoutChannelLosesItsPhases) {
  const std::string all = ReadAll(Fixture("estimate/bjfs_gr_channels.txt"));
  const auto Gf = [](const std::string& dir, const std::string& text) {
    WriteFile(dir + "/channels.txt", text);
    return std::string("-gfchannels.txt");
  };
  // R02 left out of the file: its L1 and L2 of each of the 20 epochs go,
  // the other GLONASS phases still count.
  const std::string d2 = ScratchDir();
  std::string noR02 = all;
  noR02.erase(noR02.find("R02"), noR02.find("R03") - noR02.find("R02"));
  const Result r2 = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csGR", "-lPc3,L3", Gf(d2, noR02)}), d2);
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_TRUE(Has(r2.out, "    Satellite:  R 2    f. channel:  NOT FOUND -> PHASES LEFT OUT\n")) << r2.out;
  EXPECT_TRUE(Has(r2.out,
                  " GIVES NO CHANNEL AT THE FIRST OBSERVATION EPOCH 2020-01-01 22:00:00.0 FOR R02 (NOT LISTED) - "
                  "NOT USING THEIR 40 PHASE OBSERVATIONS!"))
      << r2.out;
  EXPECT_EQ(r2.out.find("GIVES NO CHANNEL"), r2.out.rfind("GIVES NO CHANNEL"));
  EXPECT_FALSE(Has(r2.err, "k = 0"));
  EXPECT_LT(ValueAfter(r2.out, "  REF. STD. APOSTERIORI - L3                     :"), 20.0);

  // Entries of another year: no GLONASS phase at all, as without a channel
  // file; the solution is the one of that run.
  const Result none = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csGR", "-lPc3,L3"}), ScratchDir());
  ASSERT_EQ(none.status, 0) << none.err;
  std::string y2019 = all;
  for (std::size_t at = y2019.find("\nR"); at != std::string::npos; at = y2019.find("\nR", at + 1)) {
    y2019.replace(at + 11, 4, "2019");
    y2019.replace(at + 32, 19, "2019 12 31 23 59 59");
  }
  const std::string dy = ScratchDir();
  const Result ry = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csGR", "-lPc3,L3", Gf(dy, y2019)}), dy);
  ASSERT_EQ(ry.status, 0) << ry.err;
  EXPECT_TRUE(Has(ry.out, "GLONASS FREQUENCY CHANNEL FILE channels.txt (ENTRIES 2019-01-01 00:00:00.0 - 2019-12-31 "
                          "23:59:59.0) GIVES NO CHANNEL AT THE FIRST OBSERVATION EPOCH 2020-01-01 22:00:00.0 FOR R01, "
                          "R02, R03, R08, R17, R18, R23 (LISTED FOR OTHER EPOCHS ONLY) - NOT USING THEIR "))
      << ry.out;
  for (const char* row : {"    X: ", "    Y: ", "    Z: "}) EXPECT_EQ(After(ry.out, row), After(none.out, row));
  // GLONASS alone: the chosen L3 has nothing, and the reason names the file.
  const std::string dr = ScratchDir();
  const Result rr = RunProgram(KOLMIR_EXE, Args(kGR, Bjfs(kDay), {"-csR", "-lPc3,L3", Gf(dr, "# no entry\n")}), dr);
  EXPECT_EQ(rr.status, 1);
  EXPECT_TRUE(Has(rr.err, ErrorLine("Kolmir", "CHOSEN TYPE L3 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: NO GLONASS "
                                              "SATELLITE HAS A FREQUENCY CHANNEL IN GLONASS FREQUENCY CHANNEL FILE "
                                              "channels.txt!")))
      << rr.err;
}

TEST_F(KolmirContribution, ChosenL3WithoutObservationFailsAfterTheReport) {
  struct Case {
    std::string what, obs;
    std::vector<std::string> more;
    std::vector<int> phaseProblems;
    std::string why;
  };
  const Case cases[] = {
      {"GLONASS only, no channel", kGR, {"-csR", "-lPc3,L3"}, {}, "GLONASS PHASES NEED FREQUENCY CHANNELS (-gf)"},
      {"every phase removed by the list", kGE, {"-csG", "-lPc3,L3", "-sxproblems.crx"}, kGpsOfGE,
       "SATELLITE PROBLEM FILE problems.crx REMOVED EVERY L1, L2 OBSERVATION OF GPS IN FILE " + kGE},
      // The first 10 epochs of 30 s: an arc needs 15.
      {"no arc long enough", "ten.20o", {"-csG", "-lPc3,L3"}, {},
       "NO PHASE ARC OF AT LEAST 15 OBSERVATIONS WITHOUT A GAP OF MORE THAN 150.5 S OR A CYCLE SLIP ABOVE THE "
       "ELEVATION MASK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = ScratchDir();
    if (!c.phaseProblems.empty()) ProblemFile(dir, 1, c.phaseProblems);
    const std::string ge = ReadAll(kGE);
    WriteFile(dir + "/ten.20o", ge.substr(0, ge.find(" 20  1  1  0  5  0.0000000")));
    const Result r = RunProgram(KOLMIR_EXE, Args(c.obs, Bjfs(kDay), c.more), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine("Kolmir", "CHOSEN TYPE L3 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: " + c.why +
                                                   "!")))
        << r.err;
    // The report is complete, without its end line.
    EXPECT_TRUE(Has(r.out, "ECEF COORDINATES:"));
    EXPECT_FALSE(HasEndLine(r.out, "Kolmir"));
  }
}
