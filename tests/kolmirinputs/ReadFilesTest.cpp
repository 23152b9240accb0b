// Kolmir reading its inputs, run as a program: the counts of the real BJFS
// products, the fatal stops on the observation data, the dropped systems,
// the a-priori clock file and the C2 copy.

#include <cstdio>
#include <string>
#include <vector>

#include "common/ProgramRun.h"
#include "kolmirinputs/MiniRinex.h"

using namespace progrun;

namespace {

const char* const kPrg = "Kolmir";

std::string Bjfs(const std::string& name) { return Shared("bjfs-2020001/" + name); }
const std::string kSp3 = "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3";

Result RunKolmir(const std::vector<std::string>& args, const std::string& dir) {
  return RunProgram(KOLMIR_EXE, args, dir);
}

// Kolmir on a small observation file in dir with the BJFS orbits; more
// arguments after these.
Result RunMini(const minirinex::Spec& spec, const std::string& dir, std::vector<std::string> more = {}) {
  WriteFile(dir + "/mini.20o", minirinex::Text(spec));
  std::vector<std::string> args = {"-rmini.20o", "-ep" + Bjfs(kSp3), "-lC1"};
  args.insert(args.end(), more.begin(), more.end());
  return RunKolmir(args, dir);
}

std::string Log(const std::string& text) { return std::string(kPrg) + "::ReadFiles():        " + text + "\n"; }

#define REQUIRE_BJFS() \
  if (!Exists(Bjfs(kSp3))) GTEST_SKIP() << "BJFS data not found in " << Bjfs("")

}  // namespace

// Every reader's count on the real files of the day equals a count of the
// file made without the reader; each command is given beside its value.
TEST(KolmirReadFiles, BjfsCountsMatchTheFiles) {
  REQUIRE_BJFS();
  const std::string atx = Shared("products-2013054/igs08_1719.atx");
  if (!Exists(atx)) GTEST_SKIP() << "ANTEX not found: " << atx;
  const std::string dir = ScratchDir();
  Result r = RunKolmir({"-v", "-r" + Bjfs("bjfs0010.20o"), "-ep" + Bjfs(kSp3),
                        "-ec" + Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"),
                        "-eo" + Bjfs("WUM0MGXFIN_20200010000_01D_01D_ERP.ERP"), "-bq" + Bjfs("ocnload.blq"),
                        "-cb2" + Bjfs("P1C12001_RINEX.DCB"), "-cb3" + Bjfs("P2C22001_RINEX.DCB"),
                        "-g2" + Bjfs("gpt2_5.grd"), "-tmGPT2,GLPT2", "-pv" + atx, "-csG", "-lPc3,L3", "-xSTA"},
                       dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(HasEndLine(r.out, kPrg));
  const std::vector<std::string> lines = {
      // awk over the data part: lines shaped " yy mm dd hh mm ss.sssssss  f nn..." give 2880 epochs
      // and their satellite counts (columns 30-32) sum to 29074; the header lists 7 types.
      "reading RINEX file - 2880 epochs, 29074 C1 observations, 7 obs types",
      // grep -c '^\*' gives 96 epochs; the header line "+  109" lists 109 satellites.
      "reading MULTI-GNSS PRECISE EPHEMERIS file - 96 epochs 109 satellites",
      // distinct epochs of the "AS " lines: 2880; "# OF SOLN SATS" 80 (G 32, E 22, C 26).
      "reading MULTI-GNSS PRECISE SATELLITE CLOCK file - 2880 epochs 80 satellites",
      // one data line (MJD 58849.50) below the two column-title lines.
      "reading EARTH ROTATION PARAMETERS file - 1 epochs ",
      // 454 "lon/lat:" comment lines, and 2724 value rows outside the +cmc/-cmc block = 454 x 6.
      "reading OCEAN LOADING TIDE file - 454 stations ",
      // "TYPE / SERIAL NO" lines: 71 BLOCK ... G, 84 GLONASS ... R, no Galileo, 242 receiver antennas.
      "reading ANTEX file - 71 GPS SWs  84 GLONASS SWs  0 GALILEO SWs  242 RECs",
      "reading P1C1 DCB file!",
      "reading P2C2 DCB file!",
      "reading GPT2 TROP. MODEL/MAPP. FUNCTION file!",
  };
  std::size_t at = 0;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const std::size_t found = r.err.find(Log(line));
    EXPECT_NE(found, std::string::npos) << r.err;
    EXPECT_GT(found, at);  // in the order of the readers
    at = found == std::string::npos ? at : found;
  }
  EXPECT_FALSE(Has(r.out, "NOT USING"));
}

// The stops of the observation checks: the error frame on the error stream
// and status 1, and nothing of a later step.
TEST(KolmirReadFiles, FatalStops) {
  REQUIRE_BJFS();
  minirinex::Spec noFirstCarrier;
  noFirstCarrier.types = {"L1", "L2", "P2"};
  struct Case {
    const char* name;
    minirinex::Spec spec;
    std::vector<std::string> args;
    std::string error;
    std::string out;  // on the standard output stream before the stop
  };
  const std::vector<Case> cases = {
      // The data start at 00:00:00 of the day after the -cd day.
      {"day before", {}, {"-csG", "-cd2019-12-31"}, "CHECKING DAILY DATA PROBLEM: GNSS DATA NOT FOR DAY 2019-12-31!", ""},
      {"day after", {}, {"-csG", "-cd2020-01-02"}, "CHECKING DAILY DATA PROBLEM: GNSS DATA NOT FOR DAY 2020-1-2!", ""},
      {"only a system the file lacks",
       {},
       {"-csR"},
       "NO OR NOT ENOUGH GNSS (G|R|E) DATA IN RINEX FILE - PROBLEMATIC RINEX FILE!",
       WarningLine(kPrg, "NO OR NOT ENOUGH GLONASS DATA IN RINEX FILE - NOT USING GLONASS OBSERVATIONS IN PROCESSING!")},
      {"neither C1 nor P1",
       noFirstCarrier,
       {"-csG"},
       "OBSERVATIONS (C1, L1) ON FIRST CARRIER ARE MISSING!",
       "  *** PROBLEMATIC DATA - FIRST CARRIER OBSERVATIONS ARE MISSING (C1, L1)!!\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = RunMini(c.spec, ScratchDir(), c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, c.error))) << r.err;
    EXPECT_TRUE(Has(r.out, c.out)) << r.out;
    EXPECT_FALSE(Has(r.out, "GETTING STATION DATA PROPERTIES:"));
  }
  // One epoch inside the day passes.
  Result r = RunMini({}, ScratchDir(), {"-csG", "-cd2020-01-01"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(HasEndLine(r.out, kPrg));
}

// A system needs more than a tenth of all records: one GPS satellite among
// ten is dropped with the warning in the report, two are kept. The made-up
// ranges determine no position: the run ends at the static solution, well
// after the reading.
TEST(KolmirReadFiles, SystemNeedsMoreThanATenth) {
  REQUIRE_BJFS();
  const std::string dropped =
      WarningLine(kPrg, "NO OR NOT ENOUGH GPS DATA IN RINEX FILE - NOT USING GPS OBSERVATIONS IN PROCESSING!");
  for (int gps : {1, 2}) {
    SCOPED_TRACE(gps);
    minirinex::Spec s;
    s.sats.clear();
    for (int k = 1; k <= 10; ++k) {
      char sat[8];
      std::snprintf(sat, sizeof sat, "%c%02d", k <= gps ? 'G' : 'R', k);
      s.sats.push_back(sat);
    }
    Result r = RunMini(s, ScratchDir(), {"-csGR"});
    EXPECT_TRUE(Has(r.out, "FINAL PROCESSING OF PHASE/CODE GNSS DATA:")) << r.err;
    EXPECT_EQ(Has(r.out, dropped), gps == 1) << r.out;
    EXPECT_FALSE(Has(r.out, "GLONASS DATA IN RINEX FILE"));
  }
}

// The a-priori clock file gives its clock to the observation epochs it
// holds; the others are processed as without the file, named in one
// warning in the report. A file without any of the epochs is not used.
TEST(KolmirReadFiles, AprioriClockFileServesTheEpochsItHolds) {
  REQUIRE_BJFS();
  const std::string unused = WarningLine(
      kPrg, "APRIORI CLOCK ERROR FILE HOLDS NO EPOCH OF THE RINEX FILE - NOT USING RECEIVER CLOCK ERROR FILE!");
  struct Case {
    const char* name;
    std::vector<int> seconds;  // epochs of the clock file, s of 2020-01-01 (MJD 58849)
    int missing;               // observation epochs without a clock; 4 = file not used
  };
  // The mini file has epochs at 0, 30, 60 and 90 s.
  const std::vector<Case> cases = {
      {"same epochs", {0, 30, 60, 90}, 0},
      {"same count, one epoch other", {30, 60, 90, 120}, 1},
      {"last epoch not estimated", {0, 30, 60}, 1},
      {"gap inside", {0, 90}, 2},
      {"none of the epochs", {300, 330}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir();
    std::string clk = "CLOCK ERROR FILE: mini.20o\nCLOCK REF. SYS. : G\n";
    for (int s : c.seconds) clk += "58849 " + std::to_string(s) + ".000 1.250000\n";
    WriteFile(dir + "/clk.txt", clk);
    Result r = RunMini({}, dir, {"-csG", "-v", "-icclk.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.err, Log("reading APRIORI RECEIVER CLOCK ERROR file - " + std::to_string(c.seconds.size()) +
                               " epochs!")));
    EXPECT_EQ(Has(r.out, unused), c.missing == 4) << r.out;
    const std::string some = "APRIORI CLOCK ERROR FILE HOLDS NO CLOCK FOR " + std::to_string(c.missing) +
                             " OF 4 RINEX EPOCHS - THESE ARE PROCESSED AS WITHOUT THE FILE!";
    EXPECT_EQ(Has(r.out, WarningLine(kPrg, some)), c.missing > 0 && c.missing < 4) << r.out;
    EXPECT_FALSE(Has(r.out, "DIFFERENT NUMBER OF EPOCHS"));
  }
}

// A damaged channel or a-priori clock file ends the run with a frame that
// names the file and the line, before any processing: a calendar date the
// file cannot hold, a slot given two channels at the first epoch, a clock
// error that would move the epoch by a day or more, a header that is not
// the clock file's.
TEST(KolmirReadFiles, DamagedChannelAndClockFilesNamed) {
  REQUIRE_BJFS();
  minirinex::Spec gr;
  gr.sats = {"G05", "G13", "R05", "R06"};
  const std::string r05 = "R05       2020 01 01 00 00  0.0                      4\n";
  const std::string r06 = "R06       2020 01 01 00 00  0.0                     -4\n";
  const std::string clkHead = "CLOCK ERROR FILE: mini.20o\nCLOCK REF. SYS. : G\n";
  struct Case {
    const char* name;
    std::string option, file, text;
    std::string error;  // the file's name in brackets follows
  };
  const std::vector<Case> cases = {
      {"month 13", "-gf", "channels.txt", r05 + "R06       2020 13 01 00 00  0.0                     -4\n",
       "GLONASS FREQUENCY CHANNEL FILE - LINE 2 IS NOT A VALID ENTRY"},
      {"slot twice", "-gf", "channels.txt", r05 + r06 + "R05       2019 12 01 00 00  0.0                      6\n",
       "GLONASS FREQUENCY CHANNEL FILE - LINES 1 AND 3 BOTH GIVE R05 A CHANNEL AT 2020-01-01 00:00:00.0 (4 AND 6)"},
      {"clock of 1e300 us", "-ic", "clk.txt", clkHead + "58849 0.000 1.25\n58849 30.000 1e300\n",
       "RECEIVER CLOCK FILE - LINE 4: CLOCK ERROR OF A DAY OR MORE"},
      {"no clock file header", "-ic", "clk.txt", "58849 0.000 1.25\n",
       "Line 1 of clock file is not >CLOCK ERROR FILE:< line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir();
    WriteFile(dir + "/" + c.file, c.text);
    Result r = RunMini(gr, dir, {"-csGR", c.option + c.file});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, c.error + " [" + c.file + "]!"))) << r.err;
    EXPECT_FALSE(Has(r.out, "FINAL PROCESSING OF PHASE/CODE GNSS DATA:"));
  }
  // The same entries touching at the first epoch are no conflict.
  const std::string dir = ScratchDir();
  WriteFile(dir + "/channels.txt", "R05       2019 12 01 00 00  0.02020 01 01 00 00   0  6\n" + r05 + r06);
  Result r = RunMini(gr, dir, {"-csGR", "-gfchannels.txt"});
  EXPECT_TRUE(Has(r.out, "    Satellite:  R 5    f. channel:        6.0\n")) << r.out << r.err;
}

// P2 is filled from C2 only when the file has no P2 of its own.
TEST(KolmirReadFiles, C2StandsInForMissingP2) {
  REQUIRE_BJFS();
  const std::string warning =
      WarningLine(kPrg, "RINEX FILE HAS ONLY C2 CODE OBSERVATIONS ON L2 - COPYING VALUES TO P2!");
  for (bool hasP2 : {false, true}) {
    SCOPED_TRACE(hasP2);
    minirinex::Spec s;
    s.types = {"L1", "L2", "C1", "C2"};
    if (hasP2) s.types.push_back("P2");
    Result r = RunMini(s, ScratchDir(), {"-csG"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Has(r.err, warning), !hasP2) << r.err;
    EXPECT_FALSE(Has(r.out, warning));
  }
}
