// Kolmir on the README sample (BJFS, 2020-01-01 14:00-18:00, GPS, WUM
// orbits, WHU 30 s clocks, ERP) with one product changed the way real
// products go wrong: a product serves only the epochs it covers, a value it
// marks as missing is never used, and a chosen input that cannot serve is
// named. Each variant is cut from the sample's own files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"
#include "common/TestText.h"

using namespace progrun;

namespace {

const char* const kPrg = "Kolmir";
const std::string kSample = std::string(EXAMPLES_DIR) + "/bjfs-2020001/";
const char* const kObs = "bjfs0010.20o";
const char* const kSp3 = "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3";
const char* const kClk = "WHU5MGXFIN_20200010000_01D_30S_CLK.CLK";
const char* const kErp = "WUM0MGXFIN_20200010000_01D_01D_ERP.ERP";
// m, the sample's estimate (examples/bjfs-2020001/expected).
const double kXyz[3] = {-2148744.5563, 4426641.1571, 4044655.7951};

using Lines = std::vector<std::string>;

Lines SampleLines(const char* name) {
  std::istringstream in(ReadAll(kSample + name));
  Lines L;
  for (std::string l; std::getline(in, l);) L.push_back(l);
  return L;
}

void WriteLines(const std::string& path, const Lines& L) {
  std::string text;
  for (const std::string& l : L) text += l + "\n";
  WriteFile(path, text);
}

// The sample's clock file with each record line passed through edit; a
// record edit returns false to leave the line out.
void WriteClock(const std::string& path, const std::function<bool(std::string&)>& edit) {
  Lines out;
  for (std::string l : SampleLines(kClk))
    if (l.compare(0, 3, "AS ") != 0 || edit(l)) out.push_back(l);
  WriteLines(path, out);
}

// hh mm ss of a clock record.
bool At(const std::string& rec, int h, int m, int s) {
  return std::stoi(rec.substr(19, 2)) == h && std::stoi(rec.substr(22, 2)) == m &&
         std::lround(std::stod(rec.substr(25, 9))) == s;
}
bool AtOrAfter16(const std::string& rec) { return std::stoi(rec.substr(19, 2)) >= 16; }

// The README command with the product files given (names in dir or the
// sample folder) and more arguments.
std::vector<std::string> Args(const std::string& sp3, const std::string& clk, const std::string& erp,
                              const std::vector<std::string>& more = {}) {
  std::vector<std::string> a = {"-r" + kSample + kObs};
  if (!sp3.empty()) a.push_back("-ep" + sp3);
  if (!clk.empty()) a.push_back("-ec" + clk);
  a.push_back("-eo" + erp);
  for (const char* o : {"-pvigs08_1719_bjfs.atx", "-bqbjfs.blq"}) a.push_back(std::string(o).insert(3, kSample));
  for (const char* o : {"-csG", "-lPc3,L3", "-tmSAAST,NIELL", "-ti01:00:00", "-xSTA"}) a.push_back(o);
  a.insert(a.end(), more.begin(), more.end());
  return a;
}
std::vector<std::string> Args(const std::vector<std::string>& more = {}) {
  return Args(kSample + kSp3, kSample + kClk, kSample + kErp, more);
}

double Observations(const std::string& out) { return ValueAfter(out, "  # of OBS        :"); }

// The frame of a product file of kind (path file) whose epochs (covers) do
// not serve the sample's observations, ending with why.
std::string SpanError(const std::string& kind, const std::string& file, const char* covers, const char* why) {
  return ErrorLine(kPrg, kind + " " + file + " COVERS " + covers + ", OBSERVATION FILE " + kSample + kObs +
                             " SPANS 2020-01-01 14:00:00.0 - 2020-01-01 17:59:30.0: " + why);
}

// The warning of an orbit file (path sp3) that lacks positions (what: the
// satellites and nodes), with the observations it left out (counts).
std::string LackWarning(const std::string& sp3, const char* what, const char* counts) {
  return WarningLine(kPrg, "PRECISE ORBIT FILE " + sp3 + " LACKS POSITIONS (MISSING OR 0.000000) OF " + what + ": " +
                               counts + " OBSERVATIONS OF OBSERVATION FILE " + kSample + kObs +
                               " NEED THEM AND ARE NOT USED (NO SATELLITE POSITION THERE)!");
}

bool IsG01Record(const std::string& l) { return l.compare(0, 4, "PG01") == 0; }

void ExpectNear(const std::vector<double>& x, double tol) {
  ASSERT_EQ(x.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(x[static_cast<std::size_t>(k)], kXyz[k], tol) << "coordinate " << k;
}

}  // namespace

// Epochs outside the clock file are left out with one warning naming the
// file, its span and their number, never processed with the orbit file's
// clocks; the half it serves still gives the position within centimetres.
TEST(KolmirProductSpan, ClockFileServesOnlyItsSpan) {
  const std::string dir = ScratchDir();
  const struct {
    const char* name;
    std::function<bool(std::string&)> keep;
    const char* span;
    int out;  // epochs of the 480 outside the file
  } cases[] = {
      {"to16.clk", [](std::string& l) { return !AtOrAfter16(l) || At(l, 16, 0, 0); },
       "2020-01-01 13:59:30.0 - 2020-01-01 16:00:00.0", 239},
      {"from16.clk", [](std::string& l) { return AtOrAfter16(l); }, "2020-01-01 16:00:00.0 - 2020-01-01 18:00:00.0",
       240},
  };
  const Result ref = RunProgram(KOLMIR_EXE, Args(), dir);
  ASSERT_EQ(ref.status, 0) << ref.err;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string clk = dir + "/" + c.name;
    WriteClock(clk, c.keep);
    const Result r = RunProgram(KOLMIR_EXE, Args(kSample + kSp3, clk, kSample + kErp), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string warn = WarningLine(kPrg, "PRECISE CLOCK FILE " + clk + " COVERS " + c.span + ": " +
                                                   std::to_string(c.out) + " OF 480 EPOCHS OF OBSERVATION FILE " +
                                                   kSample + kObs +
                                                   " LIE OUTSIDE IT AND ARE NOT USED (NO SATELLITE CLOCK THERE)!");
    EXPECT_TRUE(Has(r.err, warn)) << r.err;
    EXPECT_EQ(testutil::Occurrences(r.err + r.out, "LIE OUTSIDE IT"), 1) << r.err;
    EXPECT_FALSE(Has(r.err, "NOT IN EPOCH INTERVAL")) << r.err;
    // Half the epochs, about half the observations, and the orbit file's
    // clock nowhere: the position within 3 cm of the whole span's.
    EXPECT_LT(Observations(r.out), 0.56 * Observations(ref.out));
    EXPECT_GT(Observations(r.out), 0.44 * Observations(ref.out));
    ExpectNear(EstimatedXyz(r.out), 0.03);
  }
}

// A clock file of another day serves no epoch: the run ends like one with
// the orbit file of another day, naming both spans.
TEST(KolmirProductSpan, ClockFileOfAnotherDayEndsTheRun) {
  const std::string dir = ScratchDir();
  const std::string clk = dir + "/day2.clk";
  WriteClock(clk, [](std::string& l) {
    l.replace(8, 10, "2020  1  2");
    return true;
  });
  const Result r = RunProgram(KOLMIR_EXE, Args(kSample + kSp3, clk, kSample + kErp), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, "PRECISE CLOCK FILE " + clk +
                                             " COVERS 2020-01-02 13:59:30.0 - 2020-01-02 18:00:00.0, OBSERVATION FILE " +
                                             kSample + kObs +
                                             " SPANS 2020-01-01 14:00:00.0 - 2020-01-01 17:59:30.0: NO SATELLITE "
                                             "CLOCK FOR ANY OBSERVATION - NOTHING TO ESTIMATE!")))
      << r.err;
  EXPECT_FALSE(Has(r.out, "ECEF COORDINATES:"));
  EXPECT_FALSE(HasEndLine(r.out, kPrg));
}

// G17 without its 15:00:00 value: only that epoch's record goes (one
// warning), the epochs on the nodes beside it keep their own values.
TEST(KolmirProductSpan, MissingClockValueCostsOnlyItsEpoch) {
  const std::string dir = ScratchDir();
  const std::string clk = dir + "/g17.clk";
  WriteClock(clk, [](std::string& l) { return !(l.compare(0, 6, "AS G17") == 0 && At(l, 15, 0, 0)); });
  const Result ref = RunProgram(KOLMIR_EXE, Args(), dir);
  const Result r = RunProgram(KOLMIR_EXE, Args(kSample + kSp3, clk, kSample + kErp), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testutil::Occurrences(r.err, "CANNOT GIVE THE CLOCK OF SATELLITE"), 1) << r.err;
  EXPECT_TRUE(Has(r.err, "CANNOT GIVE THE CLOCK OF SATELLITE G17 AT 2020-01-01 15:00:00.0")) << r.err;
  // One record: its Pc3 and its L3.
  EXPECT_EQ(Observations(r.out), Observations(ref.out) - 2);
  ExpectNear(EstimatedXyz(r.out), 0.002);
}

// The sample's orbit file lacking positions: G17's X alone 0.000000 at
// 16:00 (a missing node, never a position 131 km off), G01's records gone
// with G01 still listed in the header, and G01 gone from the header too.
// Each time the satellite is left out where a position needs what the file
// lacks, with one warning naming it, the nodes met (or that the file does not
// hold it) and the observations left out; the position stays within a
// centimetre. A complete file says nothing.
TEST(KolmirProductSpan, OrbitFileLackingPositionsSaysSo) {
  const std::string dir = ScratchDir();
  const Result ref = RunProgram(KOLMIR_EXE, Args(), dir);
  ASSERT_EQ(ref.status, 0) << ref.err;
  EXPECT_FALSE(Has(ref.err + ref.out, "LACKS POSITIONS")) << ref.err;
  const struct {
    const char* name;
    std::function<void(Lines&)> edit;
    const char* what;    // the satellites and nodes the warning names
    const char* counts;  // observations left out of those the run formed
    double lostOver;     // the solution has more than this many observations fewer
  } cases[] = {
      // The 14-node window of every epoch within 3.5 hours of the node holds it.
      {"x0.sp3",
       [](Lines& L) {
         bool at16 = false;
         for (std::string& l : L) {
           if (!l.empty() && l[0] == '*') at16 = l.compare(0, 31, "*  2020  1  1 16  0  0.00000000") == 0;
           if (at16 && l.compare(0, 4, "PG17") == 0) l.replace(4, 14, "      0.000000");
         }
       },
       "G17 AT 2020-01-01 16:00:00.0", "420 OF 4840", 0},
      // Its 471 records, each with a Pc3 and nearly each with an L3.
      {"nog01.sp3", [](Lines& L) { L.erase(std::remove_if(L.begin(), L.end(), IsG01Record), L.end()); },
       "G01 AT 2020-01-01 12:15:00.0 - 2020-01-01 19:30:00.0", "471 OF 4840", 800},
      {"nog01header.sp3",
       [](Lines& L) {
         L.erase(std::remove_if(L.begin(), L.end(), IsG01Record), L.end());
         // The 17 satellite fields of each of the first two list lines.
         std::string sats = L[2].substr(9, 51) + L[3].substr(9, 51);
         sats.erase(sats.find("G01"), 3);
         sats += "  0";
         L[2] = "+   31   " + sats.substr(0, 51);
         L[3] = "+        " + sats.substr(51, 51);
       },
       "G01 (NOT IN THE FILE)", "471 OF 4840", 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lines L = SampleLines(kSp3);
    c.edit(L);
    ASSERT_NE(L, SampleLines(kSp3));
    const std::string sp3 = dir + "/" + c.name;
    WriteLines(sp3, L);
    const Result r = RunProgram(KOLMIR_EXE, Args(sp3, kSample + kClk, kSample + kErp), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.err, LackWarning(sp3, c.what, c.counts))) << r.err;
    EXPECT_EQ(testutil::Occurrences(r.err + r.out, "LACKS POSITIONS"), 1) << r.err;
    EXPECT_LT(Observations(r.out), Observations(ref.out) - c.lostOver);
    ExpectNear(EstimatedXyz(r.out), 0.01);
  }
}

// Product files that serve no observation epoch: an IONEX file of another
// day, and an ERP file of another year (two records, 2010), which is never
// extrapolated over years with a warning per evaluation. Each is refused
// with both spans before any processing.
TEST(KolmirProductSpan, ProductFileOfAnotherDayIsRefused) {
  const std::string dir = ScratchDir();
  const std::string ionex = std::string(TEST_DATA_DIR) + "/ionex/small.ionex";
  Lines L = SampleLines(kErp);
  ASSERT_EQ(L.size(), 5u);
  L[4].replace(0, 8, "55349.50");
  L.push_back("55350.50" + L[4].substr(8));
  const std::string erp = dir + "/y2010.erp";
  WriteLines(erp, L);
  const struct {
    std::vector<std::string> args;
    std::string kind, file;
    const char* covers;
    const char* why;
    const char* notSaid;  // the old per-evaluation message
  } cases[] = {
      {Args({"-ii" + ionex}), "IONEX FILE", ionex, "2015-08-23 22:00:00.0 - 2015-08-24 00:00:00.0",
       "THE MAPS DO NOT REACH THE OBSERVATIONS (NO IONOSPHERE DELAY THERE)!", "INPROPER"},
      {Args(kSample + kSp3, kSample + kClk, erp), "EARTH ROTATION PARAMETER FILE", erp,
       "2010-06-02 12:00:00.0 - 2010-06-03 12:00:00.0",
       "THE POLE WOULD BE EXTRAPOLATED MORE THAN SEVEN DAYS BEYOND THE FILE'S RECORDS!", "OUT OF DATA INTERVAL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Result r = RunProgram(KOLMIR_EXE, c.args, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, SpanError(c.kind, c.file, c.covers, c.why))) << r.err;
    EXPECT_FALSE(Has(r.err, c.notSaid));
    EXPECT_FALSE(Has(r.out, "MODELING GNSS BIASES:"));
  }
}

// A Klobuchar coefficient beyond the double range (0.7451D999) in the
// navigation file of -ik: the run ends with the frame naming the file and the
// line, before any processing.
TEST(KolmirProductSpan, DamagedKlobucharCoefficientNamesFileAndLine) {
  ExpectDamagedKlobucharNamed(
      [](const std::vector<std::string>& more, const std::string& dir) { return RunProgram(KOLMIR_EXE, Args(more), dir); },
      "MODELING GNSS BIASES:");
}

// The previous day's daily ERP file: its one record (2019-12-31 12:00) lies
// 26 to 30 hours before the observations. Used, with one warning in the
// report naming the file and both spans; the pole a day older moves the
// position by a tenth of a millimetre at most, while leaving -eo out moves
// X, Y, Z by 1.4 to 2.2 mm.
TEST(KolmirProductSpan, EarthRotationFileOfThePreviousDayServesWithAWarning) {
  const std::string dir = ScratchDir();
  std::string erp = Bjfs("WUM0MGXFIN_20193650000_01D_01D_ERP.ERP");
  if (!testutil::Exists(erp)) {
    // Without the shared file: the sample's record a day earlier.
    Lines L = SampleLines(kErp);
    ASSERT_EQ(L.size(), 5u);
    L[4].replace(0, 8, "58848.50");
    erp = dir + "/previous.erp";
    WriteLines(erp, L);
  }
  const Result ref = RunProgram(KOLMIR_EXE, Args(), dir);
  ASSERT_EQ(ref.status, 0) << ref.err;
  const Result r = RunProgram(KOLMIR_EXE, Args(kSample + kSp3, kSample + kClk, erp), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, WarningLine(kPrg, "EARTH ROTATION PARAMETER FILE " + erp +
                                               " COVERS 2019-12-31 12:00:00.0 - 2019-12-31 12:00:00.0, OBSERVATION "
                                               "FILE " +
                                               kSample + kObs +
                                               " SPANS 2020-01-01 14:00:00.0 - 2020-01-01 17:59:30.0: THE POLE IS "
                                               "EXTRAPOLATED MORE THAN ONE DAY BEYOND THE FILE'S RECORDS!")))
      << r.out;
  EXPECT_EQ(testutil::Occurrences(r.err, "Warning -> EARTH ROTATION"), 1) << r.err;
  EXPECT_FALSE(Has(r.err, "OUT OF DATA INTERVAL"));
  EXPECT_EQ(Observations(r.out), Observations(ref.out));
  const std::vector<double> x = EstimatedXyz(r.out), x0 = EstimatedXyz(ref.out);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(x[k], x0[k], 0.00015) << "coordinate " << k;
}

// A clock file with broadcast orbits only replaces nothing: one warning,
// the settings show no clock file, and the result is that of the run
// without it.
TEST(KolmirProductSpan, ClockFileWithBroadcastOrbitsIsNamedAsUnused) {
  const std::string nav = Bjfs("brdc0010.20n");
  if (!Exists(nav)) GTEST_SKIP() << "shared data absent: " << nav;
  const std::string dir = ScratchDir();
  const Result with = RunProgram(KOLMIR_EXE, Args("", kSample + kClk, kSample + kErp, {"-eg" + nav}), dir);
  const Result without = RunProgram(KOLMIR_EXE, Args("", "", kSample + kErp, {"-eg" + nav}), dir);
  ASSERT_EQ(with.status, 0) << with.err;
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(testutil::Occurrences(with.err, "Warning ->"), testutil::Occurrences(without.err, "Warning ->") + 1);
  WarnedOnceInBoth(with, WarningLine(kPrg, "PRECISE SATELLITE CLOCK FILE " + kSample + kClk +
                                               " NOT USED: IT REPLACES THE CLOCKS OF A PRECISE ORBIT FILE [-ep], "
                                               "AND THE BROADCAST ORBITS KEEP THEIR OWN CLOCKS!"));
  EXPECT_EQ(After(with.out, "  MULTI-GNSS precise clock file       :"), "  ---");
  EXPECT_EQ(EstimatedXyz(with.out), EstimatedXyz(without.out));
}

// Every optional file that cannot be opened: the run goes on as without it,
// and the warning names the path as typed, on the terminal and in the report
// under the input files.
TEST(KolmirProductSpan, UnopenableOptionalFilesAreNamedInTheReport) {
  const std::vector<UnopenedFile> cases = {
      {{"-ecWHU5.clk"}, "  MULTI-GNSS precise clock file       : ",
       "PRECISE MULTI-GNSS SATELLITE CLOCK FILE CAN NOT BE OPENED [WHU5.clk]!"},
      {{"-icrec.clk"}, "  Apriori receiver clock error file   : ",
       "APRIORI RECEIVER CLOCK ERROR FILE CAN NOT BE OPENED [rec.clk]!"},
      {{"-sxsat.crx"}, "  Satellite problem file              : ",
       "GPS AND GLONASS SATELLITE PROBLEM FILE CAN NOT BE OPENED [sat.crx]!"},
      {{"-mp1mp1.txt"}, "  Multipath on P1/C1 file             : ", "MULTIPATH FILE (P1) CAN NOT BE OPENED [mp1.txt]!"},
      {{"-mp2mp2.txt"}, "  Multipath on P2 file                : ", "MULTIPATH FILE (P2) CAN NOT BE OPENED [mp2.txt]!"},
      {{"-vmvmf.txt"}, "  VMF1 mapping function / model file  : ",
       "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE CAN NOT BE OPENED [vmf.txt]!"},
      {{"-g2gpt2.grd"}, "  GPT2 mapping function / model file  : ",
       "GPT2 TROPOSPHERE MODEL FILE CAN NOT BE OPENED [gpt2.grd]!"},
      {{"-ikbrdc.20n"}, "  Ionosphere Klobuchar model file     : ",
       "KLOBUCHAR IONOSPHERE FILE CAN NOT BE OPENED [brdc.20n]!"},
      {{"-imdizeda.ion"}, "  Ionosphere DiZeda model file        : ",
       "DIZEDA IONOSPHERE FILE CAN NOT BE OPENED [dizeda.ion]!"},
      {{"-eoWUM.erp"}, "  Earth rotation parameters file      : ",
       "EARTH ROTATION PARAMETERS FILE CAN NOT BE OPENED [WUM.erp]!"},
      {{"-bqbjfs.BLQ"}, "  Ocean tide loading file (BLQ)       : ",
       "OCEAN LOADING TIDE FILE (BLQ) CAN NOT BE OPENED [bjfs.BLQ]!"},
      {{"-acbjfs.crd"}, "  Apriori coordinate file             : ",
       "APRIORI COORDINATE FILE CAN NOT BE OPENED [bjfs.crd] - USING RINEX VALUES!"},
  };
  ExpectUnopenedFilesNamed(
      cases, [](const std::vector<std::string>& more) { return RunProgram(KOLMIR_EXE, Args(more), ScratchDir()); },
      kPrg, "  Multipath on P2 file                : ");
}

// A file the run takes nothing from is named once, with the reason, on the
// terminal and in the report; the result is that of the run without it. The
// same file where the run does take from it draws no such warning.
TEST(KolmirProductSpan, GivenFileThatServesNothingSaysSo) {
  for (const char* f : {"gpt2_5.grd", "brdc0010.20n", "P1C12001_RINEX.DCB", "P2C22001_RINEX.DCB"})
    if (!Exists(Bjfs(f))) GTEST_SKIP() << "shared data absent: " << Bjfs(f);
  const std::string dir = ScratchDir();
  // The sample's receiver (TRIMBLE NETR9) tracks C1 and P2.
  WriteFile(dir + "/receivers.lst",
            "RECEIVER TYPE          #F    CODES\n--------------------   --    --\n"
            "TRIMBLE NETR9          2     C1\n                             P2\n");
  // G07 of the sample: its problems begin after the day (2021), or during it.
  for (const char* year : {"2021", "2020"})
    WriteFile(dir + "/problems" + year + ".crx",
              "SATELLITE PROBLEMS\n-\n\nSATELLITE  PROBLEM  ACTION     FROM                 TO\n NUMBER\n\n"
              "   7          3      0          " + std::string(year) + " 01 01 00 00 00\n");
  const std::string grid = Bjfs("gpt2_5.grd"), klob = Bjfs("brdc0010.20n"), p1c1 = Bjfs("P1C12001_RINEX.DCB"),
                    p2c2 = Bjfs("P2C22001_RINEX.DCB"), p1p2 = Fixture("estimate/P1P22001.DCB"),
                    vmf1 = Fixture("troposphere/vmf1_points.txt"), mp = Fixture("teqc/mp1_excerpt.mp1"),
                    channels = Fixture("estimate/bjfs_gr_channels.txt");
  // The P1-P2 biases of its GLONASS satellites only: none for this GPS run.
  {
    std::istringstream in(ReadAll(p1p2));
    std::string text;
    for (std::string l; std::getline(in, l);)
      if (l.compare(0, 1, "G") != 0) text += l + "\n";
    WriteFile(dir + "/glonass.dcb", text);
  }
  const std::string noDelay =
      " NOT USED: NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY FROM IT (IONOSPHERE-FREE Pc3, Pp3 AND L3 NEED "
      "NONE)!";
  const std::vector<GivenFile> cases = {
      {{}, {"-g2" + grid},
       "GPT2 TROPOSPHERE MODEL FILE " + grid +
           " NOT USED: NO TROPOSPHERE DELAY OR MAPPING FUNCTION WAS COMPUTED FROM IT [ -tm with GPT2 or GLPT2 uses "
           "it ]!"},
      {{"-tmGPT2,GLPT2"}, {"-g2" + grid}, ""},
      {{}, {"-ik" + klob}, "KLOBUCHAR IONOSPHERE FILE " + klob + noDelay},
      {{"-lC1"}, {"-ik" + klob}, ""},
      {{"-lC1"}, {"-cb2" + p1c1},
       "DCB FILE - P1C1 " + p1c1 +
           " NOT USED: THE RECEIVER'S CODE-TRACKING CLASS IS P1/P2, WHICH TAKES NO P1-C1 BIAS [ set the class C1/P2 "
           "or C1/X2 with -ctFILE, a receiver code-tracking list that names the receiver type ]!"},
      {{"-lC1", "-ctreceivers.lst"}, {"-cb2" + p1c1}, ""},
      {{}, {"-cb1glonass.dcb"},
       "DCB FILE - P1P2 glonass.dcb NOT USED: NO CODE OBSERVATION OF THE RUN WAS CORRECTED BY IT!"},
      {{}, {"-cb1" + p1p2}, ""},
      {{}, {"-cb3" + p2c2}, "DCB FILE - P2C2 " + p2c2 + " NOT USED: NO STEP APPLIES P2-C2 CODE BIASES!"},
      {{}, {"-sxproblems2021.crx"},
       "GPS AND GLONASS SATELLITE PROBLEM FILE problems2021.crx NOT USED: IT REMOVED NO OBSERVATION OF THE "
       "SATELLITES AND SPAN OF THE RUN!"},
      {{}, {"-sxproblems2020.crx"}, ""},
      {{}, {"-vm" + vmf1},
       "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE " + vmf1 +
           " NOT USED: NO TROPOSPHERE DELAY OR MAPPING FUNCTION WAS COMPUTED FROM IT [ -tm with VIENNA or VMF1 uses "
           "it ]!"},
      {{}, {"-gf" + channels},
       "GLONASS FREQUENCY CHANNEL FILE " + channels + " NOT USED: NO GLONASS SATELLITE IS PROCESSED!"},
      {{}, {"-mp1" + mp},
       "MULTIPATH FILE (P1) " + mp + " NOT USED: NO STEP CORRECTS OBSERVATIONS WITH MULTIPATH VALUES!"},
      {{}, {"-mp2" + mp},
       "MULTIPATH FILE (P2) " + mp + " NOT USED: NO STEP CORRECTS OBSERVATIONS WITH MULTIPATH VALUES!"},
  };
  ExpectGivenFilesServeOrSaySo(
      cases, [&dir](const std::vector<std::string>& more) { return RunProgram(KOLMIR_EXE, Args(more), dir); },
      kPrg);
  // With the class set the code biases are applied: the position moves.
  const Result plain = RunProgram(KOLMIR_EXE, Args({"-lC1"}), dir);
  const Result biased = RunProgram(KOLMIR_EXE, Args({"-lC1", "-ctreceivers.lst", "-cb2" + p1c1}), dir);
  const std::vector<double> a = EstimatedXyz(plain.out), b = EstimatedXyz(biased.out);
  EXPECT_GT(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0.001);
}
