// Command line of Tesvar run end to end: help rule, option errors and
// warnings, redirection of the console streams, the argument check and the
// settings values the report shows.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TesvarRun.h"

using namespace tvtest;

namespace {

// A valid minimal command line on the example data.
std::vector<std::string> Base() {
  return {"-r" + Examples("3040_0759_2005092.sd"), "-eg" + Examples("30400920.05n"), "-csG"};
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

}  // namespace

// Only the help option and the verbose switch (in any of the forms the help
// rule names): help text on standard error, the end line alone on standard
// output, status 0, no step runs.
TEST(TesvarHelp, HelpOnlyRuns) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"-v"}, {"-help"}, {"-HELP"}, {"-v", "-help"}, {"-vmpoints.vmf1"}};
  for (const auto& args : cases) {
    std::string dir = ScratchDir();
    Result r = RunTesvar(args, dir);
    std::string what = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(r.status, 0) << what;
    EXPECT_TRUE(HasEndLine(r.out)) << what;
    EXPECT_FALSE(Has(r.out, "PROGRAM SETTINGS")) << what;
    EXPECT_TRUE(Has(r.err, "PROGRAM: Tesvar")) << what;
    EXPECT_TRUE(Has(r.err, "-help")) << what;
    EXPECT_FALSE(Has(r.err, "Error")) << what;
  }
}

TEST(TesvarHelp, VerboseHelpEndsOnBothStreams) {
  Result r = RunTesvar({"-v", "-help"}, ScratchDir());
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.err, "Tesvar: ***** GNSS CODE/PHASE DOUBLE DIFFERENCES POSITIONING - STARTING APPLICATION *****"));
  EXPECT_TRUE(Has(r.err, "Tesvar: ***** SUCCESFULLY ENDING PROGRAM ["));
}

// With another option the help option has no effect and the run goes on.
TEST(TesvarHelp, HelpWithOtherOptionsIsIgnored) {
  Result r = RunTesvar({"-help", "-rmissing.sd"}, ScratchDir());
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(Has(r.err, "PROGRAM: Tesvar"));
  EXPECT_TRUE(Has(r.err, ErrorLine("SINGLE DIFFERENCES (OBSERVATION) FILE CAN NOT BE OPENED [missing.sd]!")));
}

// -bT has mixed-case letters: an unknown option; then the argument check
// warns about the systems and stops for the missing observation file.
TEST(TesvarCommandLine, MixedCaseOptionWarnsAndCheckStops) {
  Result r = RunTesvar({"-bT"}, ScratchDir());
  EXPECT_EQ(r.status, 1);
  std::size_t unknown = At(r.err, WarningLine("UNKNOWN PARAMETHER: -bT"));
  std::size_t systems = At(r.err, WarningLine("NO SATELLITE SYSTEM SET [-cs[G|R|E]] - SETTING ALL!"));
  std::size_t error = At(r.err, ErrorLine("NO SINGLE DIFFERENCES (OBSERVATION) FILE SET!"));
  ASSERT_NE(unknown, std::string::npos);
  ASSERT_NE(systems, std::string::npos);
  ASSERT_NE(error, std::string::npos);
  EXPECT_LT(unknown, systems);
  EXPECT_LT(systems, error);
  EXPECT_TRUE(Has(r.err, "     Exiting Tesvar ... "));
  EXPECT_FALSE(HasEndLine(r.out));
}

TEST(TesvarCommandLine, MissingObservationFileStops) {
  Result r = RunTesvar({"-rmissing.sd", "-eg" + Examples("30400920.05n")}, ScratchDir());
  EXPECT_EQ(r.status, 1);
  // The frame names the file, on the terminal and in the report (which holds
  // nothing else).
  const std::string frame = ErrorFrame("SINGLE DIFFERENCES (OBSERVATION) FILE CAN NOT BE OPENED [missing.sd]!");
  EXPECT_TRUE(Has(r.err, frame));
  EXPECT_EQ(r.out, frame);
}

// Arguments that stop the option loop or the check with their own error.
TEST(TesvarCommandLine, FatalOptionsAndChecks) {
  struct Case {
    std::vector<std::string> args;  // added to the valid minimal command line
    std::string error;
  };
  const std::vector<Case> cases = {
      // Each refusal quotes the argument as typed.
      {{"-ex" + Examples("30400920.05n")},
       "EPHEMERIS/PRECISE CLOCKS/ERP FILE NOT SET CORRECTLY [ use -e[p|g|r|e|c|o]FILENAME ] - ARGUMENT \"-ex" +
           Examples("30400920.05n") + "\"!"},
      {{"-elev10"}, "EPHEMERIS/PRECISE CLOCKS/ERP FILE NOT SET CORRECTLY [ use -e[p|g|r|e|c|o]FILENAME ] - ARGUMENT "
                    "\"-elev10\"!"},
      {{"-gpxplot.txt"}, "GNUPLOT FILE NOT SET CORRECTLY [ use -gp[k|s]FILENAME ] - ARGUMENT \"-gpxplot.txt\"!"},
      // -pV is not the ANTEX option but the weighting option.
      {{"-pV" + Examples("igs05_gps_trm29659.atx")},
       "WEIGHTING OF OBSERVATIONS NOT SET CORRECTLY [ use -p[COSZ] ] - ARGUMENT \"-pV" +
           Examples("igs05_gps_trm29659.atx") + "\"!"},
      {{"-tmSAAST"},
       "TROPOSPHERE MODEL NOT SET CORRECTLY [ use "
       "-tm[SAAST|HOPF|VIENNA|GPT|GPT2],[NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2] ] - ARGUMENT \"-tmSAAST\"!"},
      {{"-egmissing.05n"}, "GPS NAVIGATION FILE CAN NOT BE OPENED [missing.05n]!"},
      {{"-iimissing.05i"}, "IONEX IONOSPHERE FILE CAN NOT BE OPENED [missing.05i]!"},
      {{"-pvmissing.atx"}, "ANTEX FILE CAN NOT BE OPENED [missing.atx]!"},
      {{"-gfmissing.txt"}, "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED [missing.txt]!"},
      {{"-ik" + Examples("30400920.05n"), "-ii" + Examples("30400920.05n")},
       "MULTIPLE IONOSPHERE MODELS SET IN PROCESSING!"},
      // Estimated delays correct a model's: without one nothing asked for
      // would be estimated.
      {{"-ti02:00:00"},
       "TROPOSPHERE ESTIMATION SET WITHOUT TROPOSPHERE MODEL [ use -tmMODEL,MAPPING, e.g. -tmSAAST,NIELL ]!"},
  };
  for (const Case& c : cases) {
    Result r = RunTesvar(Plus(Base(), c.args), ScratchDir());
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_TRUE(Has(r.err, ErrorLine(c.error))) << c.args[0] << "\n" << r.err;
  }
}

// Numeric option values that are not a number of the option's kind or lie
// outside the range that means anything: the frame names option and value,
// status 1, the option loop ends there.
TEST(TesvarCommandLine, RefusedOptionValues) {
  struct Case {
    std::string arg;
    std::string error;
  };
  const std::string ti = " NOT VALID [ use -tih:m:s[dh:m:s][BASE,ROVER]; hours and minutes whole numbers ]!";
  const std::string tg = " NOT VALID [ use -tg[CONST|LINEAR|iCOUNT][BASE,ROVER]; COUNT a whole number ]!";
  const std::vector<Case> cases = {
      {"-meabc", "OPTION -me VALUE \"abc\" NOT VALID [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {"-me", "OPTION -me WITHOUT VALUE [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {"-me90", "OPTION -me VALUE \"90\" NOT VALID [ use -meDEGREES; 0 <= DEGREES < 90 ]!"},
      {"-mi2.5", "OPTION -mi VALUE \"2.5\" NOT VALID [ use -miCOUNT; a whole number from 0 ]!"},
      {"-mi-1", "OPTION -mi VALUE \"-1\" NOT VALID [ use -miCOUNT; a whole number from 0 ]!"},
      {"-mtnan", "OPTION -mt VALUE \"nan\" NOT VALID [ use -mtMETRES; a number above 0 ]!"},
      {"-btnan", "OPTION -bt VALUE \"nan\" NOT VALID [ use -btFACTOR; a number above 0 ]!"},
      {"-FT0", "OPTION -FT VALUE \"0\" NOT VALID [ use -ftMETRES; a number above 0 ]!"},
      // Checked as kept in single precision: infinite, or 0.
      {"-bt1e300", "OPTION -bt VALUE \"1e300\" NOT VALID [ use -btFACTOR; a number above 0 ]!"},
      {"-ft1e300", "OPTION -ft VALUE \"1e300\" NOT VALID [ use -ftMETRES; a number above 0 ]!"},
      {"-ft1e-300", "OPTION -ft VALUE \"1e-300\" NOT VALID [ use -ftMETRES; a number above 0 ]!"},
      {"-ts1e300", "OPTION -ts VALUE \"1e300\" NOT VALID [ use -tsMETRES; a number above 0 ]!"},
      {"-ti01:-30:00", "OPTION -ti VALUE \"01:-30:00\"" + ti},
      {"-ti-01:00:00ROVER", "OPTION -ti VALUE \"-01:00:00ROVER\"" + ti},
      {"-tiBASEd1.5:00", "OPTION -ti VALUE \"BASEd1.5:00\"" + ti},
      {"-tgi", "OPTION -tg VALUE \"i\"" + tg},
      {"-tgROVERi2.5", "OPTION -tg VALUE \"ROVERi2.5\"" + tg},
  };
  for (const Case& c : cases) {
    Result r = RunTesvar(Plus(Base(), {c.arg, "-tmSAAST,NIELL"}), ScratchDir());
    EXPECT_EQ(r.status, 1) << c.arg;
    EXPECT_TRUE(Has(r.err, ErrorFrame(c.error))) << c.arg << "\n" << r.err;
    EXPECT_EQ(r.out, ErrorFrame(c.error)) << c.arg;
  }
}

// Forms the option grammar reads (parts anywhere in the value, h:m:s
// without bounds), the text no word of an option takes named in one
// warning, and result files the chosen solutions do not write: each run
// goes on (status 0) and the report shows what was taken.
TEST(TesvarCommandLine, AcceptedOptionForms) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> lines;  // label, rest of the line
    std::string warning;                                     // empty: no warning naming an option value
    bool inReport = false;  // the warning stands in the report too
  };
  const std::string est = "  Estimation of troposphere parameters: ", interval = "      Troposphere interval            : ",
                    shift = "      Troposphere epoch shift         : ";
  const std::vector<Case> cases = {
      {{"-tmSAAST,NIELL", "-ti00:90:00"}, {{interval, "5400.0 s"}}, ""},
      {{"-tmSAAST,NIELL", "-ti01:00:60"}, {{interval, "3660.0 s"}}, ""},
      {{"-tmSAAST,NIELL", "-ti01:00:00ROVERd00:30:00"},
       {{est, "YES [ROVER]"}, {interval, "3600.0 s"}, {shift, "1800.0 s"}},
       ""},
      {{"-tmSAAST,NIELL", "-tiBASE,ROVER01:00:00"}, {{est, "YES [BASE,ROVER]"}, {interval, "3600.0 s"}}, ""},
      // The help's -tg words: CONST keeps the count 1, LINEAR reads as i0.
      {{"-tmSAAST,NIELL", "-ti01:00:00", "-tgCONST"},
       {{"  Estimation of gradient tropo. par.  : ", "YES [ROVER]"},
        {"      Number of gradient intervals    : ", "1"}},
       ""},
      {{"-tmSAAST,NIELL", "-ti01:00:00", "-tgLINEAR"},
       {{"  Estimation of gradient tropo. par.  : ", "YES [ROVER]"},
        {"      Number of gradient intervals    : ", " same as ZTDs"}},
       ""},
      {{"-pWCOSZ"}, {{"  Observation weighting               : ", "COS(Z) model"}}, ""},
      {{"-tmSAAST,NIELL", "-ti01:00:00dxx"},
       {{interval, "3600.0 s"}, {shift, "0.0 s"}},
       "OPTION -ti VALUE \"01:00:00dxx\": \"xx\" NOT KNOWN - IGNORED [ use -tih:m:s[dh:m:s][BASE,ROVER]; hours and "
       "minutes whole numbers ]!"},
      {{"-lC1,P2,L1,L4"},
       {{"  Phase observations used             :", " L1"}},
       "OPTION -l VALUE \"C1,P2,L1,L4\": \"L4\" NOT KNOWN - IGNORED [ use -lC1,P1,P2,Pc3,Pp3,L3,L1,L2,MW ]!"},
      {{"-lPc3L3", "-l1"}, {{"  Phase observations used             :", " L1 L3"}}, ""},
      {{"-xSTA,KIM"},
       {{"      KINEMATIC                       : ", " ---"}},
       "OPTION -x VALUE \"STA,KIM\": \"KIM\" NOT KNOWN - IGNORED [ use -xSTA,KIN ]!"},
      {{"-xSTATIC"}, {{"      STATIC                          : ", "YES"}}, ""},
      {{"-faROUNDX", "-lL1"},
       {{"      Ambiguities fixing algorithm    : ", "ROUND-ing to nearest integer"}},
       "OPTION -fa VALUE \"ROUNDX\": \"X\" NOT KNOWN - IGNORED [ use -faROUND ]!"},
      // Code alone has no ambiguities: the report does not say they are fixed.
      {{"-lC1,P2", "-faROUND"},
       {{"  Ambiguities fixing                  : ", " ---"}},
       "AMBIGUITY FIXING SET WITHOUT PHASE OBSERVATIONS [-l with L1, L2, L3 or MW] - NO AMBIGUITIES TO FIX!"},
      {{"-csGX"}, {}, "OPTION -cs VALUE \"GX\": \"X\" NOT KNOWN - IGNORED [ use -csGRE; G GPS, R GLONASS, E Galileo ]!"},
      {{"-wuYES"}, {}, "OPTION -wu VALUE \"YES\": \"YES\" NOT KNOWN - IGNORED [ use -wu alone ]!"},
      {{"-tmSAAST,NIELL,X"}, {}, "OPTION -tm VALUE \"SAAST,NIELL,X\": \"X\" NOT KNOWN - IGNORED [ use "
                                 "-tm[SAAST|HOPF|VIENNA|GPT|GPT2],[NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2] ]!"},
      // Result files of a solution that is not chosen.
      {{"-gpkkin.plt"},
       {{"  Kinematic coordinates GNU Plot file : ", " ---"}},
       "KINEMATIC ESTIMATION IS NOT SET: NO KINEMATIC GNUPLOT FILE WILL BE WRITTEN!"},
      {{"-xKIN", "-gpssta.plt"}, {}, "STATIC ESTIMATION IS NOT SET: NO STATIC GNUPLOT FILE WILL BE WRITTEN!"},
      {{"-xKIN", "-fpres.bin"}, {}, "STATIC ESTIMATION IS NOT SET: NO RESIDUAL OUTPUT FILE WILL BE WRITTEN!"},
      {{"-oTeph.trp"}, {}, "EPOCH TROPOSPHERE DELAYS ARE WRITTEN BY NO STEP: NO EPOCH TROPOSPHERE OUTPUT FILE WILL BE WRITTEN!"},
      // Satellite clocks cancel in double differences: a clock file is named,
      // not read.
      {{"-ec" + Examples("3040_0759_2005092.sd")},
       {{"  MULTI-GNSS precise clock file       : ", " ---"}},
       "PRECISE SATELLITE CLOCK FILE " + Examples("3040_0759_2005092.sd") +
           " NOT USED: SATELLITE CLOCKS CANCEL IN THE DOUBLE DIFFERENCES!",
       true},
  };
  for (const Case& c : cases) {
    const std::string dir = ScratchDir();
    Result r = RunTesvar(Plus(Base(), c.args), dir);
    ASSERT_EQ(r.status, 0) << c.args.back() << r.err;
    for (const auto& l : c.lines) EXPECT_EQ(After(r.out, l.first), l.second) << c.args.back() << " | " << l.first;
    if (c.warning.empty()) {
      EXPECT_FALSE(Has(r.err, "NOT KNOWN")) << c.args.back() << r.err;
    } else if (c.inReport) {
      WarnedOnceInBoth(r, WarningLine(c.warning));
    } else {
      EXPECT_TRUE(Has(r.err, WarningLine(c.warning))) << c.args.back() << r.err;
    }
    for (const char* file : {"/kin.plt", "/sta.plt", "/res.bin"}) EXPECT_FALSE(Exists(dir + file));
  }
}

TEST(TesvarCommandLine, NoOrbitFileStops) {
  Result r = RunTesvar({"-r" + Examples("3040_0759_2005092.sd")}, ScratchDir());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine("NO EPHEMERIS FILE SET!")));
}

// A redirection file that cannot be created: the error reaches the console
// and the run does not end as a success.
TEST(TesvarRedirection, UnopenableFileIsAnError) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"-wo", "COUT REDIRECTION FILE CAN NOT BE OPENED ["}, {"-we", "CERR REDIRECTION FILE CAN NOT BE OPENED ["}};
  for (const auto& c : cases) {
    std::string dir = ScratchDir();
    Result r = RunTesvar(Plus(Base(), {c.first + dir + "/no/such/folder/file.txt"}), dir);
    EXPECT_EQ(r.status, 1) << c.first;
    EXPECT_TRUE(Has(r.err, ErrorLine(c.second + dir + "/no/such/folder/file.txt]!"))) << c.first;
    EXPECT_FALSE(HasEndLine(r.out)) << c.first;
  }
}

// The same name for both streams: the error stream gets ".CERR" appended.
TEST(TesvarRedirection, SameNameAppendsCerr) {
  std::string dir = ScratchDir();
  Result r = RunTesvar(Plus(Base(), {"-v", "-woboth.txt", "-weboth.txt"}), dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.err, WarningLine("COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO CERR FILENAME!")));
  EXPECT_EQ(r.out, "");
  std::string report = ReadAll(dir + "/both.txt");
  std::string log = ReadAll(dir + "/both.txt.CERR");
  EXPECT_TRUE(Has(report, "PROGRAM SETTINGS AND INPUT PARAMETERS:"));
  EXPECT_TRUE(HasEndLine(report));
  EXPECT_TRUE(Has(log, "Tesvar::ReadFiles(): READING INPUT DATA FILES!"));
  EXPECT_TRUE(Has(log, "Tesvar: ***** SUCCESFULLY ENDING PROGRAM ["));
}

// A redirection file that takes the first bytes but not the rest (a full
// disk): the lost file is named on the console's error stream and the run
// fails, also when it already fails for another reason (a damaged orbit file
// whose frame went into the lost report).
TEST(TesvarRedirection, UnwritableFileIsAnError) {
  if (!Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  struct Case {
    std::vector<std::string> args;  // added to the valid minimal command line
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"-wo/dev/full"}, "COUT REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"},
      {{"-v", "-we/dev/full"}, "CERR REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"},
      {{"-wo/dev/full", "-egdamaged.05n"}, "COUT REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"},
  };
  for (const Case& c : cases) {
    std::string dir = ScratchDir();
    WriteFile(dir + "/damaged.05n", "garbage\n");
    Result r = RunTesvar(Plus(Base(), c.args), dir);
    EXPECT_EQ(r.status, 1) << c.args.back();
    EXPECT_TRUE(Has(r.err, "\n" + ErrorLine(c.error) + "\n     Exiting Tesvar ... \n")) << c.args.back() << r.err;
    EXPECT_FALSE(HasEndLine(r.out)) << c.args.back();
  }
  // A log that lost a write: the report file that took everything has no
  // end line but the frame naming the log.
  std::string dir = ScratchDir();
  Result r = RunTesvar(Plus(Base(), {"-v", "-woreport.txt", "-we/dev/full"}), dir);
  EXPECT_EQ(r.status, 1);
  const std::string frame = ErrorFrame("CERR REDIRECTION FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!");
  EXPECT_EQ(r.err, frame);
  const std::string report = ReadAll(dir + "/report.txt");
  EXPECT_FALSE(HasEndLine(report));
  EXPECT_EQ(report.substr(report.size() - frame.size()), frame);
}

// With the report in a file, the frame of the reader that stopped the run
// (a single-differences file given as the navigation file) reaches the
// terminal as well, followed by the program's frame, as in the report.
TEST(TesvarRedirection, ReaderFrameReachesTerminal) {
  std::string dir = ScratchDir();
  const std::string sd = Examples("3040_0759_2005092.sd");
  Result r = RunTesvar({"-r" + sd, "-eg" + sd, "-csG", "-xSTA", "-lL1", "-woreport.txt"}, dir);
  EXPECT_EQ(r.status, 1);
  const std::string reader =
      "#### GPSbEphHeader: Error -> FILE " + sd + ": HEADER LINE 7 LONGER THAN 99 CHARACTERS! ####";
  const std::string stop = ErrorFrame("PROCESSING STOPPED BY THE ERROR REPORTED ABOVE!");
  ASSERT_TRUE(Has(r.err, reader)) << r.err;
  EXPECT_LT(At(r.err, reader), At(r.err, stop));
  const std::string report = ReadAll(dir + "/report.txt");
  EXPECT_TRUE(Has(report, reader));
  EXPECT_EQ(report.substr(report.size() - stop.size()), stop);
  EXPECT_EQ(r.out, "");
}

// An output file that is an input file of the same run, or another output
// file, in any spelling: refused before anything is written, so the input is
// left as it was.
TEST(TesvarOutputFiles, OverwritingIsRefused) {
  struct Case {
    std::vector<std::string> args;  // added to the minimal command line on obs.sd
    std::string error;
  };
  const std::string over = "OUTPUT FILE WOULD OVERWRITE AN INPUT FILE [";
  const std::string twice = "TWO OUTPUT FILES NAME THE SAME FILE [";
  const std::vector<Case> cases = {
      {{"-wo./obs.sd"}, over + "-wo./obs.sd, -robs.sd]!"},
      {{"-WEsub/../obs.sd"}, over + "-wesub/../obs.sd, -robs.sd]!"},
      {{"-bqtide.blq", "-fplink.blq"}, over + "-fplink.blq, -bqtide.blq]!"},
      {{"-gpkhard.05n"}, over + "-gpkhard.05n, -egnav.05n]!"},
      {{"-otnav.05n", "-tmSAAST,NIELL", "-ti01:00:00"}, over + "-otnav.05n, -egnav.05n]!"},
      {{"-sxnav.05n", "-gpsnav.05n"}, over + "-gpsnav.05n, -egnav.05n]!"},
      // Not there yet: the report would be created and then read as coordinates.
      {{"-acnew.crd", "-wonew.crd"}, over + "-wonew.crd, -acnew.crd]!"},
      {{"-gpkplot.txt", "-gpssub/../plot.txt"}, twice + "-gpkplot.txt, -gpssub/../plot.txt]!"},
      {{"-wolog.txt", "-we./log.txt"}, twice + "-wolog.txt, -we./log.txt]!"},
      {{"-fpres.bin", "-oTres.bin"}, twice + "-oTres.bin, -fpres.bin]!"},
  };
  const std::string sd = ReadAll(Examples("3040_0759_2005092.sd"));
  const std::string nav = ReadAll(Examples("30400920.05n"));
  for (const Case& c : cases) {
    std::string dir = ScratchDir();
    fs::create_directories(dir + "/sub");
    WriteFile(dir + "/obs.sd", sd);
    WriteFile(dir + "/nav.05n", nav);
    fs::create_hard_link(dir + "/nav.05n", dir + "/hard.05n");
    fs::copy_file(Examples("geonet_0759_3040.blq"), dir + "/tide.blq");
    fs::create_symlink(dir + "/tide.blq", dir + "/link.blq");
    Result r = RunTesvar(Plus({"-robs.sd", "-egnav.05n", "-csG"}, c.args), dir);
    EXPECT_EQ(r.status, 1) << c.args.back();
    EXPECT_TRUE(Has(r.err, ErrorLine(c.error))) << c.args.back() << "\n" << r.err;
    EXPECT_EQ(r.out, ErrorFrame(c.error)) << c.args.back();
    EXPECT_EQ(ReadAll(dir + "/obs.sd"), sd) << c.args.back();
    EXPECT_EQ(ReadAll(dir + "/nav.05n"), nav) << c.args.back();
    EXPECT_FALSE(Exists(dir + "/new.crd")) << c.args.back();
    EXPECT_FALSE(Exists(dir + "/log.txt")) << c.args.back();
  }
}

// Only the file an option names last is read: an earlier name that the same
// option replaced may be written.
TEST(TesvarOutputFiles, ReplacedInputMayBeWritten) {
  std::string dir = ScratchDir();
  WriteFile(dir + "/old.sd", "replaced by the second -r\n");
  Result r = RunTesvar(Plus({"-rold.sd"}, Plus(Base(), {"-woold.sd"})), dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(HasEndLine(ReadAll(dir + "/old.sd")));
}

TEST(TesvarRedirection, NameMissingStaysOnConsole) {
  std::string dir = ScratchDir();
  Result r = RunTesvar(Plus(Base(), {"-wo"}), dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.err, WarningLine("COUT REDIRECTION FILE SET WITHOUT FILENAME: COUT GOES TO TERMINAL!")));
  EXPECT_TRUE(Has(r.out, "PROGRAM SETTINGS AND INPUT PARAMETERS:"));
  EXPECT_TRUE(HasEndLine(r.out));
}

// Troposphere choices whose model file is not given are refused; without
// the file every delay or mapping coefficient would silently be zero.
TEST(TesvarCheck, TroposphereFileMustBeGiven) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string grid = Examples("3040_0759_2005092.sd");  // any readable file stands for the grid here
  const std::vector<Case> cases = {
      {{"-tmVIENNA,NIELL"}, "VIENNA TROPOSPHERE MODEL SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!"},
      {{"-tmSAAST,VMF1"}, "VMF1 TROPOSPHERE MAPPING FUNCTION SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!"},
      {{"-tmGPT2,NIELL"}, "GPT2 TROPOSPHERE MODEL SET WITHOUT GPT2 GRID FILE [ use -g2FILENAME ]!"},
      {{"-tmSAAST,GLPT2", "-g2" + grid},
       "GPT2 TROPOSPHERE MAPPING FUNCTION NEEDS THE GPT2 TROPOSPHERE MODEL [ use -tmGPT2,GLPT2 ]!"},
  };
  for (const Case& c : cases) {
    Result r = RunTesvar(Plus(Base(), c.args), ScratchDir());
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_TRUE(Has(r.err, ErrorLine(c.error))) << c.args[0] << "\n" << r.err;
    EXPECT_EQ(r.out, ErrorFrame(c.error)) << c.args[0];
  }
}

// A gradient interval count beyond a day of 1 s epochs is refused before
// it sizes the normal equations (the largest int would overflow them).
TEST(TesvarCheck, AbsurdGradientIntervalCountIsRefused) {
  for (const std::string count : {"86401", "2147483647"}) {
    Result r = RunTesvar(Plus(Base(), {"-tmSAAST,NIELL", "-ti02:00:00", "-tgi" + count}), ScratchDir());
    EXPECT_EQ(r.status, 1) << count;
    EXPECT_TRUE(Has(r.err, ErrorLine("NUMBER OF TROPOSPHERE GRADIENT INTERVALS TOO LARGE (> 86400)!"))) << r.err;
    EXPECT_EQ(r.out, ErrorFrame("NUMBER OF TROPOSPHERE GRADIENT INTERVALS TOO LARGE (> 86400)!")) << count;
  }
}

// Every optional file that cannot be opened: the run goes on without it, and
// the warning names the path as typed, on the terminal and in the report
// (under the input files); the VMF1 file also drops the model that needs it.
TEST(TesvarCheck, UnopenableOptionalFilesAreNamedInTheReport) {
  const std::vector<UnopenedFile> cases = {
      {{"-ecmissing.clk"}, "  MULTI-GNSS precise clock file       : ",
       "PRECISE MULTI-GNSS SATELLITE CLOCK FILE CAN NOT BE OPENED [missing.clk]!"},
      {{"-sxmissing.crx"}, "  Satellite problem file              : ",
       "GPS AND GLONASS SATELLITE PROBLEM FILE CAN NOT BE OPENED [missing.crx]!"},
      {{"-tmVIENNA,VMF1", "-vmmissing.vmf1"}, "  VMF1 mapping function / model file  : ",
       "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE CAN NOT BE OPENED [missing.vmf1]!"},
      {{"-tmGPT2,GLPT2", "-g2missing.grd"}, "  GPT2 mapping function / model file  : ",
       "GPT2 TROPOSPHERE MODEL FILE CAN NOT BE OPENED [missing.grd]!"},
      {{"-ikmissing.05n"}, "  Ionosphere Klobuchar model file     : ",
       "KLOBUCHAR IONOSPHERE FILE CAN NOT BE OPENED [missing.05n]!"},
      {{"-immissing.ion"}, "  Ionosphere DiZeda model file        : ",
       "DIZEDA IONOSPHERE FILE CAN NOT BE OPENED [missing.ion]!"},
      {{"-eomissing.erp"}, "  Earth rotation parameters file      : ",
       "EARTH ROTATION PARAMETERS FILE CAN NOT BE OPENED [missing.erp]!"},
      {{"-bqmissing.blq"}, "  Ocean tide loading file (BLQ)       : ",
       "OCEAN LOADING TIDE FILE (BLQ) CAN NOT BE OPENED [missing.blq]!"},
      {{"-acmissing.crd"}, "  Apriori coordinate file             : ",
       "APRIORI COORDINATE FILE CAN NOT BE OPENED [missing.crd] - USING VALUES FROM SINGLE DIFFERENCES FILE!"},
  };
  ExpectUnopenedFilesNamed(
      cases, [](const std::vector<std::string>& args) { return RunTesvar(Plus(Base(), args), ScratchDir()); },
      "Tesvar", "  Antenna phase center variation file : ");
  Result r = RunTesvar(Plus(Base(), {"-tmVIENNA,VMF1", "-vmmissing.vmf1"}), ScratchDir());
  for (const char* w : {"TROPOSPHERE MODEL SET TO DEFAULT - SAASTAMOINEN!",
                        "TROPOSPHERE MAPPING FUNCTION SET TO DEFAULT - NIELL!"}) {
    EXPECT_TRUE(Has(r.err, WarningLine(w))) << w;
    EXPECT_TRUE(Has(r.out, WarningLine(w))) << w;
  }
  EXPECT_EQ(After(r.out, "     Troposphere model                : "), "Saastamoinen");
  EXPECT_EQ(After(r.out, "     Troposphere mapping function     : "), "Niell");
}

// A file the run takes nothing from is named once, with the reason, on the
// terminal and in the report, and the solution is that of the run without
// it; where the run takes from it there is no such warning.
TEST(TesvarCheck, GivenFileThatServesNothingSaysSo) {
  const std::string grid = Shared("bjfs-2020001/gpt2_5.grd"), klob = Examples("30400920.05n");
  if (!Exists(grid)) GTEST_SKIP() << "shared data absent: " << grid;
  const std::vector<progrun::GivenFile> cases = {
      {{"-lL3", "-tmSAAST,NIELL"}, {"-g2" + grid},
       "GPT2 TROPOSPHERE MODEL FILE " + grid +
           " NOT USED: NO TROPOSPHERE DELAY OR MAPPING FUNCTION WAS COMPUTED FROM IT [ -tm with GPT2 or GLPT2 uses "
           "it ]!"},
      {{"-lL3", "-tmGPT2,GLPT2"}, {"-g2" + grid}, ""},
      {{"-lL3"}, {"-ik" + klob},
       "KLOBUCHAR IONOSPHERE FILE " + klob +
           " NOT USED: NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY FROM IT (IONOSPHERE-FREE Pc3, Pp3 AND L3 "
           "NEED NONE)!"},
      {{"-lL1"}, {"-ik" + klob}, ""},
  };
  progrun::ExpectGivenFilesServeOrSaySo(
      cases, [](const std::vector<std::string>& more) { return RunTesvar(Plus(Base(), more), ScratchDir()); },
      "Tesvar");
}

// A VMF1 file must hold both stations over the data: one that lacks the
// rover ends the run naming the file and the station, never a zero delay.
TEST(TesvarCheck, Vmf1FileMustHoldBothStations) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/base.vmf1", "3040 zh 2 53462 0 2.29 53463 0 2.29\n3040 zw 2 53462 0 0.1 53463 0 0.1\n");
  Result r = RunTesvar(Plus(Base(), {"-tmVIENNA,NIELL", "-vmbase.vmf1"}), dir);
  EXPECT_EQ(r.status, 1);
  const std::string msg = "ZENITH HYDROSTATIC DELAYS FOR POINT 0759 NOT IN VMF1 TROPOSPHERE MODEL FILE base.vmf1!";
  EXPECT_TRUE(Has(r.err, ErrorLine(msg))) << r.err;
}

// GLONASS phases without a frequency-channel source (a precise orbit file
// switches the navigation files off, no -gf): GLONASS is not processed; with
// only GLONASS asked for, the run then stops for want of data.
TEST(TesvarCheck, GlonassPhasesNeedChannels) {
  Result r = RunTesvar({"-r" + Examples("3040_0759_2005092.sd"), "-ep" + Fixture("precise/igs17286_excerpt.sp3"), "-csR",
                  "-lL1"},
                 ScratchDir());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, WarningLine("GLONASS PHASE OBSERVATIONS SET BUT NO GLONASS FREQUENCY CHANNELS [-gf or "
                                     "-er] - NOT PROCESSING GLONASS SYSTEM!")));
  EXPECT_EQ(After(r.out, "  Satellite systems used in processing:"), "");
  EXPECT_TRUE(Has(r.err, ErrorLine("NO OR NOT ENOUGH GNSS (G|R|E) DATA IN OBSERVATION FILE - PROBLEMATIC RINEX FILE!")));
}

// The a-priori standard deviation of unit weight printed in the report, for
// each rule of its choice, against the variances computed here from the
// standard deviations 0.2 m (codes) and 0.002 m (phase) and the GPS L1/L2
// combination factors (f1/f2 = 77/60).
TEST(TesvarCheck, AprioriSigmaPerObservationList) {
  const double f1 = 77.0 * 77.0, f2 = 60.0 * 60.0;
  const double a1 = f1 / (f1 - f2), a2 = f2 / (f1 - f2);  // ionosphere-free factors
  const double w1 = 77.0 / 137.0, w2 = 60.0 / 137.0;      // Melbourne-Wuebbena code factors
  const double c2 = 0.04, p2 = 0.04, l2 = 0.000004;       // m^2
  const double sigPc3 = a1 * a1 * c2 + a2 * a2 * p2;
  const double sigL3 = (a1 * a1 + a2 * a2) * l2;
  struct Case {
    std::string list;
    double sigma;  // m
  };
  const std::vector<Case> cases = {
      {"-lC1", std::sqrt(c2)},
      {"-lL1", std::sqrt(l2)},
      {"-lL3", std::sqrt(sigL3)},
      {"-lPc3", std::sqrt(sigPc3)},
      {"-lC1L1", std::sqrt((sigL3 + sigPc3) / 2)},
      // Only Melbourne-Wuebbena: its own GPS variance (printed before the
      // run ends for want of a type the solution estimates from).
      {"-lMW", std::sqrt(w1 * w1 * p2 + w2 * w2 * p2)},
  };
  for (const Case& c : cases) {
    Result r = RunTesvar(Plus(Base(), {c.list}), ScratchDir());
    ASSERT_EQ(r.status, c.list == "-lMW" ? 1 : 0) << c.list << r.err;
    char expected[32];
    std::snprintf(expected, sizeof(expected), "%6.4f", c.sigma);
    EXPECT_EQ(After(r.out, "      reference std. dev. apriori [m] : "), expected) << c.list;
  }
}

// Option values as the settings report shows them after the check.
TEST(TesvarCheck, SettingsReportShowsOptionValues) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> lines;  // label, rest of the line
    std::string warning;                                     // empty: none expected
  };
  const std::vector<Case> cases = {
      {{"-lL1"},
       {{"  Minimum elevation angle             : ", "5.0 [DEFAULT VALUE]"},
        {"  Observation weighting               : ", "COS(Z) model"},
        {"  Maximum number of iteration         : ", "10"},
        {"  Iteration process threshold         : ", "5.00e-03"},
        {"  Satellite problem file              : ", " ---"}},
       ""},
      {{"-me10", "-bt3", "-ft20", "-mi7", "-mt0.001"},
       {{"  Minimum elevation angle             : ", "10.0 [MANUALLY SET]"},
        {"      Residual vector v [threshold]   : ", "YES [  3.00 * STD_V]"},
        {"      Misclosure vector f [threshold] : ", "YES [20.000 m]"},
        {"  Maximum number of iteration         : ", "7"},
        {"  Iteration process threshold         : ", "1.00e-03"}},
       ""},
      {{"-tmSAAST,NIELL", "-ti01:00:00d00:30:00BASE,ROVER", "-tgi0BASE,ROVER", "-ts0.01"},
       {{"  Estimation of troposphere parameters: ", "YES [BASE,ROVER]"},
        {"      Troposphere interval            : ", "3600.0 s"},
        {"      Troposphere epoch shift         : ", "1800.0 s"},
        {"  Estimation of gradient tropo. par.  : ", "YES [BASE,ROVER]"},
        {"      Number of gradient intervals    : ", " same as ZTDs"},
        {"  Apriori troposphere constraints     : ", "YES [ 0.010 m]"}},
       ""},
      {{"-tmHOPF,CHAO", "-ti00:03:00"},
       {{"     Troposphere model                : ", "Hopfield"},
        {"     Troposphere mapping function     : ", "Chao"},
        {"  Estimation of troposphere parameters: ", "YES [ROVER]"},
        {"      Troposphere interval            : ", "7199.0 s"}},
       "INTERVAL OF TROPOSPHERE ESTIMATION TO SHORT (<600S): USING DEFAULT - 2h!"},
      {{"-tmSAAST,NIELL", "-ti02:00:00BASE"},
       {{"  Estimation of troposphere parameters: ", "YES [ROVER]"}},
       "TROPOSPHERE PARAMETERS SET FOR ESTIMATION ON ROVER AND NOT BASE STATION!"},
      {{"-tmSAAST,NIELL", "-ti02:00:00", "-tgi-2"},
       {{"      Number of gradient intervals    : ", "1"}},
       "NUMBER OF TROPOSPHERE GRADIENT INTERVALS MUST BE POZITIVE NUMBER - SETTING TO 1!"},
      {{"-lC1P2L1L2MW", "-xKIN", "-faROUND", "-wu", "-cc", "-st"},
       {{"  Code observations used              :", " C/A P2"},
        {"  Phase observations used             :", " L1 L2"},
        {"  Code/Phase observations used        :", " MW"},
        {"      KINEMATIC                       : ", "YES"},
        {"      STATIC                          : ", " ---"},
        {"      Ambiguities fixing algorithm    : ", "ROUND-ing to nearest integer"},
        {"  Modell Phase Wind-Up for phase obs. : ", "YES"},
        {"  Remove ecclipsing satelites obs.    : ", "YES"},
        {"  Solid Earth Tide modelling          : ", "YES"}},
       ""},
      {{"-faX"}, {{"  Ambiguities fixing                  : ", " ---"}},
       "FIXING AMBIGUITIES PARAMETER NOT SET CORRECTLY [ use -fa[ROUND] ] - ARGUMENT \"-faX\"!"},
      {{"stray"}, {{"  Phase observations used             :", " L1"}}, " - PARAMETHER MANDATORY ->  stray"},
  };
  for (const Case& c : cases) {
    Result r = RunTesvar(Plus(Base(), c.args), ScratchDir());
    ASSERT_EQ(r.status, 0) << c.args[0] << r.err;
    for (const auto& l : c.lines) EXPECT_EQ(After(r.out, l.first), l.second) << c.args[0] << " | " << l.first;
    if (!c.warning.empty()) {
      EXPECT_TRUE(Has(r.err, WarningLine(c.warning))) << c.args[0];
    }
  }
}
