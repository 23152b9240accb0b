// Settings report of Kolmir: the settings section of a run with only an
// observation file and precise orbits, as fixed text.

#include <iostream>
#include <sstream>
#include <string>

#include "Kolmir_CheckArguments.h"
#include "Kolmir_PrintArguments.h"
#include "KolmirState.h"
#include "common/TestText.h"

using kolmirtest::State;

namespace {

// Builds a fresh State per call, so no option from one test leaks into the next. Parse captures
// its own error text; the error stream opened here takes whatever CheckArguments and
// PrintArguments write there, and that text is dropped, so only the standard output text is
// returned.
std::string Report(const std::vector<std::string>& args) {
  State s;
  s.Parse(args);
  std::ostringstream out, err;
  std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
  // The format flags and precision of std::cout are saved before the two calls and restored after
  // them, so number formatting set for the report cannot change how later output in the same test
  // process is printed.
  const std::ios::fmtflags flags = std::cout.flags();
  const std::streamsize precision = std::cout.precision();
  // PrintArguments is called on the state CheckArguments has left, so the report shows the
  // settings after the check.
  CheckArguments(s.gc);
  PrintArguments(s.gc);
  std::cout.flags(flags);
  std::cout.precision(precision);
  std::cout.rdbuf(savedOut);
  std::cerr.rdbuf(savedErr);
  return out.str();
}

// The text from the line that starts with from up to (not including) the
// line that starts with to.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  // Uses the first occurrence of from anywhere in text, and the first occurrence of to at or after
  // it. For "A\nB\nC" with from "B" and to "C", a is 2 and b is 4, giving "B\n".
  const std::size_t a = text.find(from);
  const std::size_t b = text.find(to, a);
  // If from is absent, a is npos and the search for to from npos also yields npos, so one check
  // covers both misses and the result is empty.
  if (a == std::string::npos || b == std::string::npos) return "";
  return text.substr(a, b - a);
}

}  // namespace

TEST(KolmirSettingsReport, OnlyObservationAndOrbitFiles) {
  // Each scratch file holds a single line; the test checks only that the report names their paths.
  const std::string obs = testutil::WriteScratch("kolmirreport", "obs.20o", "x\n");
  const std::string orb = testutil::WriteScratch("kolmirreport", "orb.sp3", "x\n");
  const std::string report = Report({"-r" + obs, "-ep" + orb});

  // With only an observation file and precise orbits given, every other row shows its default or "
  // ---".
  const std::string settings =
      "PROCESSING SETTINGS USED:\n"
      "=========================\n"
      "\n"
      "  Satellite systems used in processing: GPS GLONASS GALILEO\n"
      "  Code observations used in program   : C/A\n"
      "  Phase observations used in program  :\n"
      "  Minimum elevation angle             : 10.0 [DEFAULT VALUE]\n"
      "  Troposphere modeling                :\n"
      "     Troposphere model                :  ---\n"
      "     Troposphere mapping function     :  ---\n"
      "  Ionosphere modeling                 :\n"
      "     IONEX model                      :  ---\n"
      "     Global Klobuchar parameters      :  ---\n"
      "     Iono-free linear combination     :  ---\n"
      "  Differential code biases            :  ---\n"
      "  Differential code biases - Rimbel   :  ---\n"
      "  Solid Earth Tide modelling          : YES\n"
      "  Observation weighting               : COS(Z) model\n"
      "  Reference standard deviatons        :\n"
      "      observation C/A             [m] : 0.2000\n"
      "      observation P1/P2           [m] : 0.2000\n"
      "      observation L1/L2           [m] : 0.0020\n"
      "      reference std. dev. apriori [m] : 0.0200\n"
      "  Blunder detection in observations   : \n"
      "      Misclosure vector f [threshold] : NO\n"
      "      Residual vector v [threshold]   : NO\n"
      "  Threshold for L4 cycle slip screen. : NO\n"
      "      L4 threshold                [m] :  0.050\n"
      "      L4-rate threshold   [m/sqrt(s)] :  0.020\n"
      "      L4 screening method             : LINEAR\n"
      "  Antenna phase center modelling      :  ---\n"
      "  Azimuth offset for calibration data :  ---\n"
      "  Type of processing solution         :\n"
      "      KINEMATIC                       :  ---\n"
      "      STATIC                          : YES\n"
      "  Estimation of DCB values            :\n"
      "  Estimation of troposphere parameters:  ---\n"
      "      Troposphere interval            :  ---\n"
      "      Troposphere epoch shift         :  ---\n"
      "  Estimation of gradient tropo. par.  :  ---\n"
      "      Number of gradient intervals    :  ---\n"
      "  Check for minimum GNSS data         :  ---\n"
      "\n"
      "\n"
      "ITERATION PROCESS:\n"
      "==================\n"
      "\n"
      "  Maximum number of iteration         : 10\n"
      "  Iteration process threshold         : 1.00e-04\n"
      "\n"
      "\n";
  // Compares everything from the heading to the end of the output, so the settings and iteration
  // sections must be the report's last text, byte for byte.
  EXPECT_EQ(report.substr(report.find("PROCESSING SETTINGS USED:")), settings);

  // The paths depend on the scratch folder, so the input rows are looked up inside their section
  // instead of being fixed text.
  const std::string inputs = Between(report, "INPUT DATA (FILE NAMES):", "OUTPUT/RESULT FILES:");
  EXPECT_NE(inputs.find("  Observation (RINEX) file            : " + obs + "\n"), std::string::npos);
  EXPECT_NE(inputs.find("  MULTI-GNSS precise ephemeris file   : " + orb + "\n"), std::string::npos);
  // The trailing blank line makes the multipath row the last row before the output section.
  EXPECT_NE(inputs.find("  Multipath on P2 file                :  ---\n\n"), std::string::npos);
}

TEST(KolmirSettingsReport, CodeBiasSourceAndL3Sigma) {
  const std::string obs = testutil::WriteScratch("kolmirreport", "obs2.20o", "x\n");
  const std::string nav = testutil::WriteScratch("kolmirreport", "nav.20n", "x\n");
  const std::string ionex = testutil::WriteScratch("kolmirreport", "ion.20i", "x\n");
  const std::string dcb = testutil::WriteScratch("kolmirreport", "p1c1.dcb", "x\n");
  // -lPc3,L3 selects L3 phase, which the next checks show as the phase row and as an a-priori
  // standard deviation of 0.0500 m instead of the 0.0200 m of the first test.
  const std::string report = Report({"-r" + obs, "-eg" + nav, "-ii" + ionex, "-cb2" + dcb, "-lPc3,L3", "-csG"});
  EXPECT_NE(report.find("  Differential code biases            : DCB values provided by CODE\n"), std::string::npos);
  EXPECT_NE(report.find("      reference std. dev. apriori [m] : 0.0500\n"), std::string::npos);
  EXPECT_NE(report.find("  Phase observations used in program  : L3\n"), std::string::npos);
}
