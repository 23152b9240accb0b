// Kolmir run as a program: the help rule, fatal options, redirection of the
// console streams, output files that would replace an input, and a run on
// the BJFS day with every input named.

#include <string>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

const char* const kPrg = "Kolmir";

Result RunKolmir(const std::vector<std::string>& args, const std::string& dir) { return RunProgram(KOLMIR_EXE, args, dir); }

// Every input of the BJFS day.
std::vector<std::string> BjfsArgs() {
  return BjfsInputArgs({"-tmGPT2,GLPT2", "-csG", "-lPc3,L3", "-ti02:00:00", "-xSTA"});
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

}  // namespace

// The four command lines that ask only for help: the help text on the error
// stream, the end line alone on the output stream, status 0.
TEST(KolmirHelp, HelpOnlyRuns) {
  const std::vector<std::vector<std::string>> cases = {{}, {"-v"}, {"-help"}, {"-HELP", "-v"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    Result r = RunKolmir(args, ScratchDir());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(HasEndLine(r.out, kPrg));
    EXPECT_EQ(r.out.find("PROGRAM SETTINGS"), std::string::npos);
    EXPECT_TRUE(Has(r.err, "PROGRAM: Kolmir"));
    EXPECT_TRUE(Has(r.err, "-pW            Weighting"));
    EXPECT_FALSE(Has(r.err, "Error"));
  }
  // With any other option the help word is ignored and the check runs.
  Result r = RunKolmir({"-help", "-rmissing.20o"}, ScratchDir());
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(Has(r.err, "PROGRAM: Kolmir"));
  EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, "RINEX (OBSERVATION) FILE CAN NOT BE OPENED [missing.20o]!")));
}

TEST(KolmirCommandLine, FatalOptions) {
  struct Case {
    std::string arg;
    std::string error;
  };
  const std::vector<Case> cases = {
      // Each refusal quotes the argument as typed.
      {"-exfile",
       "EPHEMERIS/PRECISE CLOCKS/ERP FILE NOT SET CORRECTLY [ use -e[p|g|r|e|c|o]FILENAME ] - ARGUMENT \"-exfile\"!"},
      {"-elev10",
       "EPHEMERIS/PRECISE CLOCKS/ERP FILE NOT SET CORRECTLY [ use -e[p|g|r|e|c|o]FILENAME ] - ARGUMENT \"-elev10\"!"},
      {"-gpxplot.txt", "GNUPLOT FILE NOT SET CORRECTLY [ use -gp[k|s]FILENAME ] - ARGUMENT \"-gpxplot.txt\"!"},
      {"-GPKplot.txt", "GNUPLOT FILE NOT SET CORRECTLY [ use -gp[k|s]FILENAME ] - ARGUMENT \"-GPKplot.txt\"!"},
      {"-pWeight", "WEIGHTING OF OBSERVATIONS NOT SET CORRECTLY [ use -p[COSZ] ] - ARGUMENT \"-pWeight\"!"},
      {"-tmSAAST", "TROPOSPHERE MODEL NOT SET CORRECTLY [ use "
                   "-tm[SAAST|HOPF|VIENNA|GPT|GPT2],[NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2] ] - ARGUMENT "
                   "\"-tmSAAST\"!"},
  };
  // A date without month and day, or with a month the calendar lacks, is
  // refused with the date type's text.
  const Result date = RunKolmir({"-rOBS", "-cd2020"}, ScratchDir());
  EXPECT_EQ(date.status, 1);
  EXPECT_TRUE(Has(date.err, ErrorLine(kPrg, "MONTH not valid - ARGUMENT \"-cd2020\"!"))) << date.err;
  const Result month = RunKolmir({"-rOBS", "-cd2020-13-01"}, ScratchDir());
  EXPECT_EQ(month.status, 1);
  EXPECT_TRUE(Has(month.err, ErrorLine(kPrg, "MONTH not valid - ARGUMENT \"-cd2020-13-01\"!"))) << month.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    Result r = RunKolmir({"-rOBS", c.arg}, ScratchDir());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, c.error))) << r.err;
    EXPECT_FALSE(HasEndLine(r.out, kPrg));
  }
}

// Numeric option values that are not a number of the option's kind, or lie
// outside the range that means anything: the frame names option and value,
// status 1, nothing is reported.
TEST(KolmirCommandLine, RefusedOptionValues) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"-meabc"}, "OPTION -me VALUE \"abc\" NOT VALID [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {{"-me"}, "OPTION -me WITHOUT VALUE [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {{"-ME10abc"}, "OPTION -ME VALUE \"10abc\" NOT VALID [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {{"-mi99999999999999999999"},
       "OPTION -mi VALUE \"99999999999999999999\" NOT VALID [ use -miCOUNT; a whole number from 0 ]!"},
      {{"-aonan"}, "OPTION -ao VALUE \"nan\" NOT VALID [ use -aoDEGREES; -360 to 360 ]!"},
      {{"-mdnan"}, "OPTION -md VALUE \"nan\" NOT VALID [ use -mdPERCENT; a number ]!"},
      {{"-tc0,0"}, "OPTION -tc VALUE \"0,0\" NOT VALID [ use -tcCONSTANT[,RATE][L|C]; CONSTANT above 0 m ]!"},
      {{"-tc0.05,nan"}, "OPTION -tc VALUE \"0.05,nan\" NOT VALID [ use -tcCONSTANT[,RATE][L|C]; CONSTANT above 0 m ]!"},
      {{"-bt1e300"}, "OPTION -bt VALUE \"1e300\" NOT VALID [ use -btFACTOR; a number above 0 ]!"},
      {{"-ft1e-300"}, "OPTION -ft VALUE \"1e-300\" NOT VALID [ use -ftMETRES; a number above 0 ]!"},
      {{"-me89.999999999"}, "OPTION -me VALUE \"89.999999999\" NOT VALID [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {{"-tmSAAST,NIELL", "-ti-01:00:00"},
       "OPTION -ti VALUE \"-01:00:00\" NOT VALID [ use -tih:m:s[dh:m:s]; hours and minutes whole numbers ]!"},
      {{"-tgi"}, "OPTION -tg VALUE \"i\" NOT VALID [ use -tg[CONST|LINEAR|iCOUNT]; COUNT a whole number ]!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Result r = RunKolmir(Plus({"-rOBS"}, c.args), ScratchDir());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, c.error))) << r.err;
    EXPECT_TRUE(Has(r.err, "     Exiting Kolmir ... "));
    // The report, begun or not, shows the frame as well.
    EXPECT_EQ(r.out, r.err);
  }
}

// Settings that only the observation file shows to be impossible: each ends
// with the program's frame before any unknown is sized.
TEST(KolmirRun, BjfsRefusedAfterReading) {
  if (!Exists(Bjfs("bjfs0010.20o"))) GTEST_SKIP() << "BJFS data not found in " << Bjfs("");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"-ti00:00:01"}, "TROPOSPHERE NODE INTERVAL 1 s SHORTER THAN THE OBSERVATION INTERVAL 30 s [ -ti ]!"},
      {{"-tgi999999"}, "NUMBER OF TROPOSPHERE GRADIENT INTERVALS 999999 LARGER THAN THE DATA SPAN HOLDS (AT MOST 2879 "
                       "INTERVALS OF 30 s IN 86370 s) [ -tgi ]!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Result r = RunKolmir(Plus(BjfsArgs(), c.args), ScratchDir());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "\n" + ErrorLine(kPrg, c.error) + "\n     Exiting Kolmir ... \n")) << r.err;
    EXPECT_FALSE(HasEndLine(r.out, kPrg));
  }
}

// The same name for both streams: the error stream gets ".CERR" appended.
TEST(KolmirRedirection, SameNameAppendsCerr) {
  const std::string dir = ScratchDir();
  Result r = RunKolmir({"-v", "-rmissing.20o", "-woboth.txt", "-weboth.txt"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, WarningLine(kPrg, "COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO CERR FILENAME!")));
  EXPECT_EQ(r.out, "");
  const std::string frame = ErrorLine(kPrg, "RINEX (OBSERVATION) FILE CAN NOT BE OPENED [missing.20o]!");
  EXPECT_TRUE(Has(ReadAll(dir + "/both.txt"), frame));
  const std::string log = ReadAll(dir + "/both.txt.CERR");
  EXPECT_TRUE(Has(log, "Kolmir: ***** (PRECISE) POINT POSITIONING - STARTING APPLICATION *****"));
  EXPECT_TRUE(Has(log, frame));
}

// A redirection file that cannot be opened or written: an error frame on
// the terminal and status 1.
TEST(KolmirRedirection, UnusableFileIsAnError) {
  const std::string dir = ScratchDir();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"-wo" + dir + "/no/such/folder/out.txt",
       "COUT REDIRECTION FILE CAN NOT BE OPENED [" + dir + "/no/such/folder/out.txt]!"},
      {"-we" + dir + "/no/such/folder/err.txt",
       "CERR REDIRECTION FILE CAN NOT BE OPENED [" + dir + "/no/such/folder/err.txt]!"},
      // The run ends in the check; its frame could not reach the file.
      {"-we/dev/full", "CERR REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Result r = RunKolmir({"-rmissing.20o", c.first}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, c.second))) << r.err;
  }
}

// With the report in a file, the frame of the reader that stopped the run
// (the orbit and observation files swapped) reaches the terminal as well.
TEST(KolmirRedirection, ReaderFrameReachesTerminal) {
  const std::string sp3 = Bjfs("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3");
  if (!Exists(sp3)) GTEST_SKIP() << "BJFS data not found in " << Bjfs("");
  const std::string dir = ScratchDir();
  Result r = RunKolmir({"-r" + sp3, "-ep" + Bjfs("bjfs0010.20o"), "-csG", "-lPc3,L3", "-xSTA", "-woreport.txt"}, dir);
  EXPECT_EQ(r.status, 1);
  const std::string reader =
      "#### RINEXHeader: Error -> RINEX FILE " + sp3 + " - FIRST LINE IS NOT A RINEX VERSION / TYPE LINE (LINE 1) ####";
  EXPECT_TRUE(Has(r.err, reader)) << r.err;
  EXPECT_TRUE(Has(r.err, ErrorFrame(kPrg, "PROCESSING STOPPED BY THE ERROR REPORTED ABOVE!")));
  EXPECT_TRUE(Has(ReadAll(dir + "/report.txt"), reader));
}

// An output file, the redirection files included, that names an input is
// refused before anything is written, and the input stays as it was.
TEST(KolmirOutputFiles, OutputNamingAnInputIsRefused) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/obs.20o", "observations\n");
  WriteFile(dir + "/orb.sp3", "orbits\n");
  for (const std::string out : {"-wo", "-we", "-cf", "-fp", "-od", "-ot", "-oT", "-sp", "-pc", "-gpk", "-gps"}) {
    SCOPED_TRACE(out);
    Result r = RunKolmir({"-robs.20o", "-eporb.sp3", out + dir + "/orb.sp3"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "OUTPUT FILE WOULD OVERWRITE AN INPUT FILE")) << r.err;
    EXPECT_EQ(ReadAll(dir + "/orb.sp3"), "orbits\n");
  }
  Result r = RunKolmir({"-robs.20o", "-eporb.sp3", "-cfsame.txt", "-fpsame.txt"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "TWO OUTPUT FILES NAME THE SAME FILE")) << r.err;
}

// The whole BJFS day with every input it has: the settings report, the
// sub-titles of the steps built so far, and a clean end.
TEST(KolmirRun, BjfsDay) {
  if (!Exists(Bjfs("bjfs0010.20o"))) GTEST_SKIP() << "BJFS data not found in " << Bjfs("");
  const std::string dir = ScratchDir();
  Result r = RunKolmir(Plus(BjfsArgs(), {"-woreport.txt"}), dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(Has(r.err, "Error"));
  const std::string report = ReadAll(dir + "/report.txt");
  EXPECT_TRUE(Has(report, "          PROGRAM:            Kolmir"));
  EXPECT_TRUE(Has(report, "  Observation (RINEX) file            : " + Bjfs("bjfs0010.20o") + "\n"));
  EXPECT_TRUE(Has(report, "  GPT2 mapping function / model file  : " + Bjfs("gpt2_5.grd") + "\n"));
  EXPECT_TRUE(Has(report, "     Troposphere model                : GPT2\n"));
  EXPECT_TRUE(Has(report, "  Differential code biases            : DCB values provided by CODE\n"));
  EXPECT_TRUE(Has(report, "      Troposphere interval            : 7200.0 s\n"));
  EXPECT_TRUE(Has(report, "  File with redirected COUT content   : report.txt\n"));
  std::size_t at = 0;
  for (const std::string title : {"PREPROCESSING OF PHASE/CODE GNSS DATA:", "FINAL PROCESSING OF PHASE/CODE GNSS DATA:",
                                  "PPP PROCESSING RESULTS:"}) {
    at = report.find(title, at);
    EXPECT_NE(at, std::string::npos) << title;
  }
  EXPECT_TRUE(HasEndLine(report, kPrg));

  // The unknowns set up are the unknowns of the solution: 3 coordinates, 55
  // L3 ambiguities and 13 zenith delays (a node every 2 hours of the day, both
  // ends included). Two L3 arcs lie wholly in the eclipse seasons of G25 and
  // G26: no observation enters them, they stay unknowns and count as
  // undefined. The epoch clocks are those of the 2851 epochs with GPS data
  // (the reading's count). So of the 46345 observations 46345 - 71 - 2851 + 2
  // = 43425 are redundant.
  EXPECT_EQ(ValueAfter(report, "  Number of all estimated unknowns    :"), 71);
  EXPECT_EQ(ValueAfter(report, "  L3 ambiguity parameters             :"), 55);
  EXPECT_EQ(ValueAfter(report, "    # of GPS EPOCHS            :"), 2851);
  const struct {
    const char* row;
    double count;
  } counts[] = {{"  # of OBS        :", 46345}, {"  # of UNKNOWNS   :", 71},   {"  # of CRD        :", 3},
                {"  # of AMBIGUITIES:", 55},    {"  # of TROPO DELAY:", 13},   {"  # of GNSS C. ERR:[", 2851},
                {"  # of CONSTRAINTS:", 0},     {"  # of UNDEF UNKS :", 2},    {"  # of REDUNDANCY :", 43425}};
  for (const auto& c : counts) EXPECT_EQ(ValueAfter(report, c.row), c.count) << c.row;

  // The same run into a full disk: complete but lost, so it fails.
  Result full = RunKolmir(Plus(BjfsArgs(), {"-wo/dev/full"}), dir);
  EXPECT_EQ(full.status, 1);
  EXPECT_TRUE(Has(full.err, ErrorLine(kPrg, "COUT REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"))) << full.err;
}

// Each result file on a full device: the warning, the report up to its end,
// then an error frame that names the file in place of the end line, status
// 1. All of them in a folder that does not exist: one frame names them all,
// in the order the run wrote them.
TEST(KolmirOutputFiles, ResultFileNotWrittenFailsTheRun) {
  if (!Exists(Bjfs("bjfs0010.20o"))) GTEST_SKIP() << "BJFS data not found in " << Bjfs("");
  if (!Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const std::vector<std::string> run =
      BjfsInputArgs({"-tmGPT2,GLPT2", "-csG", "-lPc3,L3", "-ti02:00:00", "-xSTA,KIN", "-cxGPS"});
  // In the order the run writes them.
  const struct {
    const char* option;
    const char* what;
  } files[] = {{"-sp", "SKY PLOT FILE"},          {"-od", "CODE BIAS ESTIMATE FILE"},
               {"-ot", "TROPOSPHERE ESTIMATE FILE"}, {"-gps", "STATIC PLOT FILE"},
               {"-cf", "RECEIVER CLOCK FILE"},     {"-fp", "BINARY RESIDUAL FILE"},
               {"-gpk", "KINEMATIC PLOT FILE"},    {"-pc", "PSEUDO-RANGE CORRECTION FILE"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.option);
    Result r = RunKolmir(Plus(run, {std::string(f.option) + "/dev/full"}), ScratchDir());
    EXPECT_EQ(r.status, 1);
    const std::string what(f.what);
    EXPECT_TRUE(Has(r.err, WarningLine(kPrg, what + " COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"))) << r.err;
    EXPECT_TRUE(Has(r.err, "\n" + ErrorLine(kPrg, "RESULT FILE NOT WRITTEN: " + what + " [/dev/full]!") +
                               "\n     Exiting Kolmir ... \n"))
        << r.err;
    EXPECT_TRUE(Has(r.out, "KINEMATIC SOLUTION:"));
    EXPECT_FALSE(HasEndLine(r.out, kPrg));
  }

  const std::string dir = ScratchDir();
  const std::string missing = dir + "/no/such/folder/";
  std::vector<std::string> args = run;
  std::string frame = "RESULT FILES NOT WRITTEN: ";
  for (const auto& f : files) {
    const std::string name = missing + (f.option + 1) + ".txt";
    args.push_back(f.option + name);
    frame += std::string(f.what) + " [" + name + "]" + (&f == &files[7] ? "!" : ", ");
  }
  Result r = RunKolmir(args, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine(kPrg, frame))) << r.err;
  EXPECT_TRUE(Has(r.out, "KINEMATIC SOLUTION:"));
  EXPECT_FALSE(HasEndLine(r.out, kPrg));
}
