// Tesvar runs that can estimate nothing end with the reason and exit status
// 1, never with the a-priori baseline as the estimate: the README's example
// with an elevation mask above every satellite, static and kinematic only,
// with a problem list that removes everything, and GLONASS data without any
// frequency channel.

#include <cstdio>
#include <string>
#include <vector>

#include "TesvarRun.h"

using namespace tvtest;

TEST(TesvarNoEstimate, MaskAboveEverySatelliteFails) {
  for (const char* x : {"-xSTA,KIN", "-xKIN"}) {
    SCOPED_TRACE(x);
    const std::string dir = ScratchDir();
    const std::vector<std::string> args = {"-r" + Examples("3040_0759_2005092.sd"), "-eg" + Examples("30400920.05n"),
                                           "-pv" + Examples("igs05_gps_trm29659.atx"),
                                           "-bq" + Examples("geonet_0759_3040.blq"), "-csG", "-me89",
                                           "-tmSAAST,NIELL", "-lC1,P2,L1,L2,L3", x, "-st", "-faROUND"};
    const Result r = RunTesvar(args, dir);
    EXPECT_EQ(r.status, 1);
    // Both receivers must see it: the lower of the two elevations counts.
    const double e =
        ValueAfter(r.err, "**** Tesvar: Error -> ELEVATION MASK OF 89.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT ");
    EXPECT_GT(e, 10.0);
    EXPECT_LT(e, 89.0);
    EXPECT_TRUE(Has(r.err, "DEG) - NOTHING TO ESTIMATE! ****"));
    EXPECT_FALSE(HasEndLine(r.out));
    EXPECT_FALSE(Has(r.out, "Estimated baseline length"));
  }
}

// A navigation file of another day (2013-02-23 for data of 2005-04-02): the
// reason names the epochs its records serve and those of the data.
TEST(TesvarNoEstimate, NavigationFileOfAnotherDayFails) {
  const std::string nav = Fixture("broadcast/brdc0540_excerpt.13n");
  const std::string sd = Examples("3040_0759_2005092.sd");
  const Result r = RunTesvar({"-r" + sd, "-eg" + nav, "-pv" + Examples("igs05_gps_trm29659.atx"), "-csG", "-me10",
                              "-lC1,P2,L1,L2,L3", "-xSTA"},
                             ScratchDir());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "**** Tesvar: Error -> GPS NAVIGATION FILE " + nav + " COVERS 2013-02-2")) << r.err;
  EXPECT_TRUE(Has(r.err, ", SINGLE DIFFERENCES FILE " + sd +
                             " SPANS 2005-04-02 00:00:00.0 - 2005-04-02 00:59:30.0: NO SATELLITE POSITION FOR ANY "
                             "OBSERVATION - NOTHING TO ESTIMATE! ****"))
      << r.err;
  EXPECT_FALSE(HasEndLine(r.out));
}

// A problem list that removes every observation of the chosen types, or
// every phase: the reason names the list. Without phases the solution is
// code-only, so the chosen phase types fail the run after the complete
// report.
TEST(TesvarNoEstimate, ProblemListThatRemovesEverythingIsNamed) {
  const std::string sd = Examples("3040_0759_2005092.sd");
  const int sats[] = {1, 3, 4, 7, 8, 11, 19, 20, 23, 24, 28};  // every satellite of the file
  struct Case {
    int problem;  // 3 phase and code, 1 phase
    std::string error;
    bool report;
  };
  const Case cases[] = {
      {3, "SATELLITE PROBLEM FILE problems.crx REMOVED EVERY OBSERVATION OF THE CHOSEN TYPES AND SYSTEMS OF SINGLE "
          "DIFFERENCES FILE " + sd + " - NOTHING TO ESTIMATE!",
       false},
      {1, "CHOSEN TYPES L1, L2, L3 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: NO PHASE ARC OF AT LEAST 15 "
          "OBSERVATIONS WITHOUT A GAP OF MORE THAN 60.5 S OR A CYCLE SLIP ABOVE THE ELEVATION MASK (SATELLITE "
          "PROBLEM FILE problems.crx REMOVED 1868 PHASE OBSERVATIONS)!",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const std::string dir = ScratchDir();
    std::string list = "SATELLITE PROBLEMS\n-\n\nSATELLITE  PROBLEM  ACTION     FROM                 TO\n NUMBER\n\n";
    for (const int s : sats) {
      char line[96];
      std::snprintf(line, sizeof line, "%4d          %d      0          2005 04 02 00 00 00\n", s, c.problem);
      list += line;
    }
    WriteFile(dir + "/problems.crx", list);
    const Result r = RunTesvar({"-r" + sd, "-eg" + Examples("30400920.05n"), "-pv" + Examples("igs05_gps_trm29659.atx"),
                                "-csG", "-lC1,P2,L1,L2,L3", "-xSTA", "-sxproblems.crx"},
                               dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, ErrorLine(c.error))) << r.err;
    EXPECT_EQ(Has(r.out, "  ECEF COORDINATES:"), c.report);
    EXPECT_FALSE(HasEndLine(r.out));
  }
}

// GLONASS alone with a channel file that gives none of its satellites a
// channel: every phase is left out, and the reason names the file.
TEST(TesvarNoEstimate, GlonassWithoutAnyChannelNamesTheChannelFile) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/channels.txt", "# no entry\n");
  const Result r = RunTesvar({"-r" + Fixture("preprocessing/glonass_2010077.sd"), "-csR", "-lC1,P2,L1,L2",
                              "-er" + Fixture("preprocessing/glonass_2010077.10g"), "-gfchannels.txt", "-xSTA"},
                             dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorLine("CHOSEN TYPES L1, L2 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: NO GLONASS "
                                   "SATELLITE HAS A FREQUENCY CHANNEL IN GLONASS FREQUENCY CHANNEL FILE "
                                   "channels.txt!")))
      << r.err;
  EXPECT_FALSE(HasEndLine(r.out));
}
