// Tesvar run end to end on the example data set (two GEONET stations, one
// hour at 30 s): report, verbose log, problem satellites, a-priori
// coordinates and damaged observation files.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TesvarRun.h"

using namespace tvtest;

namespace {

const char* const kSd = "3040_0759_2005092.sd";

std::vector<std::string> Base(const std::string& sd) {
  return {"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-lC1,P2,L1,L2"};
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

double Length(const double a[3], const double b[3]) {
  return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
}

// The example file with its text changed by f; written into dir.
template <class F>
std::string Edited(const std::string& dir, const std::string& name, F f) {
  std::string text = ReadAll(Examples(kSd));
  f(text);
  std::string path = dir + "/" + name;
  WriteFile(path, text);
  return path;
}

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The README's run command of Tesvar, read from README.md: the example folder
// it changes to and the program's arguments (no quoting in that command).
struct ReadmeCommand {
  std::string folder;
  std::vector<std::string> args;
};

ReadmeCommand ReadmeTesvarCommand() {
  const std::string prog = "../../build/Tesvar ", cd = "cd examples/";
  std::istringstream in(ReadAll(std::string(EXAMPLES_DIR) + "/../README.md"));
  ReadmeCommand c;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("    ", 0) != 0 || !Has(line, prog)) continue;
    EXPECT_TRUE(c.args.empty()) << "two Tesvar run commands in README.md";
    std::size_t at = line.find(cd);
    if (at != std::string::npos) c.folder = Words(line.substr(at + cd.size())).at(0);
    std::string rest = line.substr(line.find(prog) + prog.size());
    rest = rest.substr(0, rest.find(" && "));
    EXPECT_EQ(rest.find_first_of("'\"\\$`"), std::string::npos) << rest;
    c.args = Words(rest);
  }
  return c;
}

}  // namespace

// The README's main job as README.md writes it, run in a copy of its example
// folder; only the report and log go to files of the scratch folder.
TEST(TesvarRun, ReadmeCommandOnExamples) {
  std::string dir = ScratchDir();
  ReadmeCommand cmd = ReadmeTesvarCommand();
  ASSERT_FALSE(cmd.args.empty()) << "no Tesvar run command in README.md";
  ASSERT_EQ(cmd.folder, "geonet-0759-3040-2005092");
  for (const auto& e : fs::directory_iterator(std::string(EXAMPLES_DIR) + "/" + cmd.folder))
    fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
  std::vector<std::string> args;
  for (const std::string& a : cmd.args) {
    if (a.rfind("-wo", 0) == 0)
      args.push_back("-woreport.txt");
    else if (a.rfind("-we", 0) == 0)
      args.push_back("-welog.txt");
    else
      args.push_back(a);
  }
  for (const char* opt : {"-xSTA,KIN", "-st", "-faROUND", "-v", "-woreport.txt", "-welog.txt"})
    EXPECT_NE(std::find(args.begin(), args.end(), opt), args.end()) << opt;
  Result r = RunTesvar(args, dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  std::string rep = ReadAll(dir + "/report.txt");
  std::string log = ReadAll(dir + "/log.txt");

  // Title block and the sub-titles of the run sequence, in order.
  EXPECT_TRUE(Has(rep, std::string(110, '_') + "\n" + std::string(110, '*') + "\n          PROGRAM:            Tesvar"));
  EXPECT_TRUE(Has(rep, "GNSS DOUBLE DIFF. POSITIONING (CODE+PHASE)"));
  EXPECT_TRUE(Has(rep, "          RELEASE:            27 APR 2021"));
  std::size_t settings = At(rep, "PROGRAM SETTINGS AND INPUT PARAMETERS:");
  std::size_t prep = At(rep, "PREPROCESSING OF PHASE/CODE GNSS DATA:");
  std::size_t stations = At(rep, "GETTING BASE AND ROVER RECEIVER PROPERTIES:");
  std::size_t flt = At(rep, "PROCESSING OF PHASE/CODE DOUBLE DIFFERENCE GNSS DATA - FLOAT SOLUTION:");
  ASSERT_NE(flt, std::string::npos);
  EXPECT_LT(settings, prep);
  EXPECT_LT(prep, stations);
  EXPECT_LT(stations, flt);
  EXPECT_TRUE(HasEndLine(rep));

  // Settings as given.
  EXPECT_EQ(After(rep, "  Observation (SINGLE DIF.) file      : "), kSd);
  EXPECT_EQ(After(rep, "  GPS broadcast navigation file       : "), "30400920.05n");
  EXPECT_EQ(After(rep, "  Ocean tide loading file (BLQ)       : "), "geonet_0759_3040.blq");
  EXPECT_EQ(After(rep, "  Antenna phase center variation file : "), "igs05_gps_trm29659.atx");
  EXPECT_EQ(After(rep, "  GLONASS broadcast navigation file   : "), " ---");
  EXPECT_EQ(After(rep, "  Minimum elevation angle             : "), "10.0 [MANUALLY SET]");
  EXPECT_EQ(After(rep, "     Troposphere model                : "), "Saastamoinen");
  EXPECT_EQ(After(rep, "     Troposphere mapping function     : "), "Niell");
  EXPECT_EQ(After(rep, "  Satellite systems used in processing:"), " GPS");
  EXPECT_EQ(After(rep, "  Code observations used              :"), " C/A P2");
  EXPECT_EQ(After(rep, "  Phase observations used             :"), " L1 L2 L3");
  EXPECT_EQ(After(rep, "     Iono-free linear combination     : "), "YES");
  EXPECT_EQ(After(rep, "  Antenna phase center modelling      : "), "YES");
  EXPECT_EQ(After(rep, "      STATIC                          : "), "YES");
  EXPECT_EQ(After(rep, "      KINEMATIC                       : "), "YES");
  EXPECT_EQ(After(rep, "  Solid Earth Tide modelling          : "), "YES");
  EXPECT_EQ(After(rep, "      Ambiguities fixing algorithm    : "), "ROUND-ing to nearest integer");
  std::size_t fixed = At(rep, "PROCESSING OF PHASE/CODE DOUBLE DIFFERENCE GNSS DATA - FIXED SOLUTION:");
  std::size_t kin = At(rep, "ESTIMATING GNSS KINEMATIC COORDINATES WITH DOUBLE DIFFERENCES:");
  ASSERT_NE(kin, std::string::npos);
  EXPECT_LT(flt, fixed);
  EXPECT_LT(fixed, kin);

  // Station block: both marker names, and the a-priori baseline length equal
  // to the one computed here from the header positions.
  SdScan sd = ScanSd(Examples(kSd));
  EXPECT_EQ(After(rep, "  MARKER NAME / MARKER NUMBER         : "), "BASE - 3040 /      ROVER: 0759 / ");
  EXPECT_EQ(After(rep, "  GNSS receiver type                  : "), "BASE - TRIMBLE 5700     ROVER: TRIMBLE 5700");
  double len = Length(sd.xyz[0], sd.xyz[1]);
  std::string phys = After(rep, "        Physical stabilization        : ");
  std::string lenLine = After(rep.substr(At(rep, "  A-priori BASELINE length")), "        Physical stabilization        : ");
  ASSERT_FALSE(lenLine.empty());
  EXPECT_NEAR(std::stod(lenLine), len, 1e-4);
  EXPECT_NEAR(len, 3335.425, 1e-3);  // the data set's own read-back check
  std::vector<std::string> comp = Words(phys);
  ASSERT_EQ(comp.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::stod(comp[k]), sd.xyz[1][k] - sd.xyz[0][k], 1e-4);
  EXPECT_EQ(After(rep, "                First data epoch      : ").substr(0, 22), " 2005-04-02 00:00:00.0");

  // Verbose log: counts of the observation file as counted here.
  char counts[160];
  std::snprintf(counts, sizeof(counts), "reading SINGLE DIFFERENCES file - %d epochs, %zu C1 observations, %zu obs types",
                sd.nEpoch, sd.recs.size(), sd.types.size());
  EXPECT_TRUE(Has(log, std::string("Tesvar::ReadFiles():        ") + counts)) << counts << "\n" << log;
  EXPECT_EQ(sd.nEpoch, 120);
  EXPECT_EQ(sd.recs.size(), 948u);
  EXPECT_TRUE(Has(log, "Tesvar::GetFiles():         Observation types:  C1 P2 L3 L1 L2!"));
  EXPECT_TRUE(Has(log, "Tesvar::ReadFiles():        reading OCEAN LOADING TIDE file - 2 stations "));
  EXPECT_TRUE(Has(log, "Tesvar::GetReceiverProperties(): RECEIVER POSITION PARAMETERS!!"));
  EXPECT_TRUE(Has(log, "Tesvar: ***** SUCCESFULLY ENDING PROGRAM ["));
}

// A crafted problem list removes exactly the observations counted here from
// the file: phase (code 1), code (code 2) and both (code 3) within the
// periods, both ends included, and nothing for a period outside the data;
// a list that removed observations is not named as unused.
TEST(TesvarRun, ProblemSatellitesRemoveCountedObservations) {
  std::string dir = ScratchDir();
  WriteFile(dir + "/problems.crx",
            "SATELLITE PROBLEMS: PHASE AND CODE DATA TO BE EXCLUDED\n"
            "--------------------------------------------------------------------------------\n"
            "\n"
            "SATELLITE  PROBLEM  ACTION     FROM                 TO\n"
            " NUMBER    1=PHASE  0=FLAG     YYYY MM DD HH MM SS  YYYY MM DD HH MM SS\n"
            "           2=CODE 3=BOTH\n"
            "   3          1      0          2005 04 02 00 10 00  2005 04 02 00 20 00\n"
            "   8          2      0          2005 04 02 00 00 00  2005 04 02 00 05 00\n"
            "  19          3      0          2005 04 02 00 30 00  2005 04 02 00 40 00\n"
            "  11          3      0          2005 04 03 00 00 00  2005 04 03 01 00 00\n");
  Result r = RunTesvar({"-r" + Examples(kSd), "-eg" + Examples("30400920.05n"), "-csG", "-lC1,P2,L1,L2",
                  "-sxproblems.crx"},
                 dir);
  ASSERT_EQ(r.status, 0) << r.err;

  struct Entry {
    int sat;
    double from, to;  // s of the data day
    bool phase, code;
  };
  const Entry entries[] = {{3, 600, 1200, true, false}, {8, 0, 300, false, true}, {19, 1800, 2400, true, true}};
  SdScan sd = ScanSd(Examples(kSd));
  const int iC1 = TypeIndex(sd, "C1"), iP2 = TypeIndex(sd, "P2"), iL1 = TypeIndex(sd, "L1"),
            iL2 = TypeIndex(sd, "L2");
  int total = 0, totalPh = 0, totalCd = 0;
  for (const Entry& e : entries) {
    int ph = 0, cd = 0;
    for (const SdScan::Rec& rec : sd.recs) {
      if (rec.sat != e.sat || rec.sec < e.from || rec.sec > e.to) continue;
      auto present = [&](int i) { return i >= 0 && std::fabs(rec.v.at(static_cast<std::size_t>(i))) >= 1e-4; };
      if (e.phase) ph += present(iL1) + present(iL2);
      if (e.code) cd += present(iC1) + present(iP2);
    }
    ASSERT_GT(ph + cd, 0);
    char line[128];
    std::snprintf(line, sizeof(line), "  SAT: %4d    #OBS: %6d    #PHS: %d    #COD: %d\n", e.sat, ph + cd, ph, cd);
    EXPECT_TRUE(Has(r.out, line)) << line;
    total += ph + cd;
    totalPh += ph;
    totalCd += cd;
  }
  char totals[400];
  std::snprintf(totals, sizeof(totals),
                "  Number of problematic satellites    : %6d\n  Number of problematic observations  : %6d\n"
                "                 PHASE observations   : %6d\n                 CODE observations    : %6d\n",
                3, total, totalPh, totalCd);
  EXPECT_TRUE(Has(r.out, totals)) << totals;
  EXPECT_FALSE(Has(r.out, "  SAT:   11"));
  EXPECT_EQ(After(r.out, "  Satellite problem file              : "), "problems.crx");
  // The list served the run: it is not named as unused on either stream.
  EXPECT_FALSE(Has(r.out, "problems.crx NOT USED")) << r.out;
  EXPECT_FALSE(Has(r.err, "problems.crx NOT USED")) << r.err;
}

// A coordinate file that lists only the rover: the base keeps its header
// position with one warning, the rover takes the file's position.
TEST(TesvarRun, AprioriCoordinateFileForRoverOnly) {
  std::string dir = ScratchDir();
  SdScan sd = ScanSd(Examples(kSd));
  const double rover[3] = {sd.xyz[1][0] + 1.0, sd.xyz[1][1] - 2.0, sd.xyz[1][2] + 3.0};
  char line[256];
  std::snprintf(line, sizeof(line), "%4d %-20s %-60s %14.4f %14.4f %14.4f %9.4f %9.4f %9.4f  %s\n", 1, "0759", "",
                rover[0], rover[1], rover[2], 0.0, 0.0, 0.0, "2005-04-02 00:00:00");
  WriteFile(dir + "/apr.crd",
            "# ID MARKER_NAME          MARKER_NUMBER                                                      X [m]        "
            "Y [m]          Z [m]       VX[m/yr]  VY[m/yr]  VZ[m/yr]  YYYY-MM-DD HH:MM:SS\n" +
                std::string(line));
  Result r = RunTesvar(Plus(Base(Examples(kSd)), {"-acapr.crd"}), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warn = WarningLine(
      "BASE SITE NAME NOT LISTED IN APRIORI COORDINATE FILE - USING VALUES FROM SINGLE DIFFERENCES FILE!");
  ASSERT_TRUE(Has(r.err, warn)) << r.err;
  EXPECT_EQ(r.err.find(warn), r.err.rfind(warn));
  EXPECT_FALSE(Has(r.err, "ROVER SITE NAME NOT LISTED"));
  std::vector<std::string> comp = Words(After(r.out, "        Physical stabilization        : "));
  ASSERT_EQ(comp.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::stod(comp[k]), rover[k] - sd.xyz[0][k], 1e-4);
}

// A header without a plausible position (zeros) stops the run before any
// model term is formed from it.
TEST(TesvarRun, ZeroHeaderPositionStops) {
  std::string dir = ScratchDir();
  std::string sd = Edited(dir, "zero.sd", [](std::string& t) {
    std::size_t a = t.find("XYZ POSITION    :");
    std::size_t b = t.find('\n', a);
    t.replace(a, b - a,
              "XYZ POSITION    :        0.0000        0.0000        0.0000   -3976219.5082  3382372.5671  "
              "3652512.9849");
  });
  Result r = RunTesvar(Base(sd), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine("BASE STATION HAS NO PLAUSIBLE A-PRIORI POSITION (XYZ POSITION OF SINGLE "
                                   "DIFFERENCES FILE OR APRIORI COORDINATE FILE)!")))
      << r.err;
  EXPECT_FALSE(Has(r.out, "A-priori BASELINE"));
}

// Damaged observation files stop the run with an error frame and status 1:
// never a crash, a hang or a run that goes on with wrong data.
TEST(TesvarRun, DamagedObservationFilesStop) {
  struct Case {
    std::string name;
    void (*edit)(std::string&);
    std::string message;  // part of the error line
  };
  const std::vector<Case> cases = {
      {"truncated", [](std::string& t) { t.resize(t.size() / 2); }, "SINGLE DIFFERENCES FILE"},
      {"no_end_of_header",
       [](std::string& t) {
         std::size_t a = t.find("END OF HEADER");
         t.erase(a, t.find('\n', a) + 1 - a);
       },
       "SINGLE DIFFERENCES FILE"},
      {"text_field", [](std::string& t) { ReplaceOnce(t, "-34094.542", "-34094.5x2"); }, "SINGLE DIFFERENCES FILE"},
      {"antenna_length",
       [](std::string& t) { ReplaceOnce(t, "20 TRM29659.00     NONE 20", "19 TRM29659.00     NONE 20"); },
       "SINGLE DIFFERENCES FILE"},
      {"satellite_number", [](std::string& t) { ReplaceOnce(t, "\n  7       -38021.486", "\n777       -38021.486"); },
       "SINGLE DIFFERENCES FILE"},
      {"epoch_order", [](std::string& t) { ReplaceOnce(t, "53462     60.0000000", "53462     10.0000000"); },
       "PROBLEMS WITH CONSECUTIVE EPOCHS IN SINGLE DIFFERENCES FILE (eph(i) < eph(i-1))"},
      {"epoch_twice", [](std::string& t) { ReplaceOnce(t, "53462     60.0000000", "53462     30.0000000"); },
       "SINGLE DIFFERENCES FILE"},
      {"first_line", [](std::string& t) { ReplaceOnce(t, "SINGLE_DIFFERENCES", "SOMETHING ELSE"); },
       "OBSERVATION DIFFERENCE FILE IS NOT IN VALID FORMAT [1. LINE: [SINGLE|DOUBLE|TRIPLE]_DIFFERENCES] ["},
  };
  for (const Case& c : cases) {
    std::string dir = ScratchDir();
    std::string sd = Edited(dir, c.name + ".sd", c.edit);
    Result r = RunTesvar(Base(sd), dir);
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.err;
    std::size_t at = r.err.find("**** Tesvar: Error -> ");
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << r.err;
    EXPECT_TRUE(Has(r.err.substr(at, r.err.find('\n', at) - at), c.message)) << c.name << "\n" << r.err;
    EXPECT_FALSE(Has(r.out, "GETTING BASE AND ROVER RECEIVER PROPERTIES:")) << c.name;
  }
}

// A Klobuchar coefficient beyond the double range (0.7451D999) in the
// navigation file of -ik: the run ends with the frame naming the file and the
// line, before any processing.
TEST(TesvarRun, DamagedKlobucharCoefficientNamesFileAndLine) {
  progrun::ExpectDamagedKlobucharNamed(
      [](const std::vector<std::string>& more, const std::string& dir) {
        return RunTesvar(Plus(Base(Examples(kSd)), more), dir);
      },
      "GETTING BASE AND ROVER RECEIVER PROPERTIES:");
}

// A satellite number outside the systems the program handles (a GLONASS
// slot beyond the 32 of the frequency tables) is skipped on reading with a
// warning; the run goes on with the rest.
TEST(TesvarRun, UnusableSatelliteIsSkipped) {
  std::string dir = ScratchDir();
  std::string sd = Edited(dir, "slot50.sd", [](std::string& t) {
    ReplaceOnce(t, "\n  7       -38021.486", "\n150       -38021.486");
  });
  Result r = RunTesvar(Base(sd), dir);
  EXPECT_EQ(r.status, 0) << r.err;
  std::size_t at = r.err.find("#### Tesvar: Warning -> SINGLE DIFFERENCES FILE");
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_TRUE(Has(r.err.substr(at, r.err.find('\n', at) - at), "150")) << r.err;
  EXPECT_TRUE(HasEndLine(r.out));
}

// Paths longer than 511 characters are kept whole: the observation file, the navigation file and the report
// file all live in a folder whose path is over 600 characters long.
TEST(TesvarRun, LongPathsAreKeptWhole) {
  std::string dir = ScratchDir();
  fs::path deep = dir;
  for (int k = 0; k < 6; ++k) deep /= std::string(100, static_cast<char>('a' + k));
  fs::create_directories(deep);
  const std::string sd = (deep / kSd).string(), nav = (deep / "30400920.05n").string();
  const std::string report = (deep / "report.txt").string();
  ASSERT_GT(report.size(), 600u);
  fs::copy_file(Examples(kSd), sd);
  fs::copy_file(Examples("30400920.05n"), nav);
  Result r = RunTesvar({"-r" + sd, "-eg" + nav, "-csG", "-lL1", "-wo" + report}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string rep = ReadAll(report);
  EXPECT_EQ(After(rep, "  Observation (SINGLE DIF.) file      : "), sd);
  EXPECT_EQ(After(rep, "  GPS broadcast navigation file       : "), nav);
  EXPECT_TRUE(HasEndLine(rep));
}

// A file with C2 instead of P2: the warning, and P2 filled from C2 before
// any preprocessing step, so that a P2 selection finds its data.
TEST(TesvarRun, C2OnlyFileFillsP2) {
  std::string dir = ScratchDir();
  std::string sd = Edited(dir, "c2.sd", [](std::string& t) { ReplaceOnce(t, "C1 P2 L1 L2", "C1 C2 L1 L2"); });
  Result r = RunTesvar({"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-lP2"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.err, WarningLine("SINGLE DIFFERENCES FILE HAS ONLY C2 CODE OBSERVATIONS ON L2 - COPYING VALUES TO P2!")));
  EXPECT_TRUE(HasEndLine(r.out));
}

// A header eccentricity of 1 m up at the base: its reference point lies 1 m
// from the marker, along the ellipsoid normal (within the 0.2 degree between
// normal and geocentric direction at 35 degree latitude), and the baseline
// between reference points is about 1 m shorter in that direction.
TEST(TesvarRun, EccentricityMovesReferencePoint) {
  std::string dir = ScratchDir();
  std::string sd = Edited(dir, "ecc.sd", [](std::string& t) {
    ReplaceOnce(t, "DELTA N/E/U     :      0.0000      0.0000      0.0000",
                "DELTA N/E/U     :      0.0000      0.0000      1.0000");
  });
  Result r = RunTesvar(Base(sd), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  SdScan scan = ScanSd(sd);
  std::string block = r.out.substr(At(r.out, "  A-priori REF. POINT coordinates"));
  std::vector<std::string> fc = Words(After(block, std::string(31, ' ') + "3040   : "));
  ASSERT_EQ(fc.size(), 3u);
  double d[3], r0 = 0, len = 0, dot = 0;
  for (int k = 0; k < 3; ++k) {
    d[k] = std::stod(fc[k]) - scan.xyz[0][k];
    len += d[k] * d[k];
    r0 += scan.xyz[0][k] * scan.xyz[0][k];
  }
  len = std::sqrt(len);
  r0 = std::sqrt(r0);
  for (int k = 0; k < 3; ++k) dot += d[k] / len * scan.xyz[0][k] / r0;
  EXPECT_NEAR(len, 1.0, 1e-4);
  EXPECT_GT(dot, std::cos(0.2 * 3.141592653589793 / 180.0));
  std::vector<std::string> eccLine =
      Words(After(r.out.substr(At(r.out, "  S.D. header eccentricity")), std::string(31, ' ') + "3040   :"));
  ASSERT_EQ(eccLine.size(), 3u);
  EXPECT_EQ(eccLine[2], "1.0000");
}
