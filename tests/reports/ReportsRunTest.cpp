// Tesvar run end to end on the example data set (a 3.3 km GPS baseline, one
// hour at 30 s) with static estimation, ambiguity fixing, troposphere
// estimation and both result files of the reports: the files must carry the
// numbers the fixed solution report shows.

#include <cmath>
#include <string>
#include <vector>

#include "tesvar/TesvarRun.h"

using namespace tvtest;

namespace {

std::vector<std::string> Args(const std::string& dir) {
  return {"-r" + Examples("3040_0759_2005092.sd"),
          "-eg" + Examples("30400920.05n"),
          "-pv" + Examples("igs05_gps_trm29659.atx"),
          "-bq" + Examples("geonet_0759_3040.blq"),
          "-csG",
          "-lC1,P2,L1,L2",
          "-xSTA",
          "-faROUND",
          "-tmSAAST,NIELL",
          "-ti00:30:00",
          "-ot" + dir + "/tropo.est",
          "-gps" + dir + "/static.plt"};
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Lines of the report from the first line equal to start on.
std::vector<std::string> From(const std::vector<std::string>& v, const std::string& start) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == start) return std::vector<std::string>(v.begin() + static_cast<long>(i), v.end());
  return {};
}

// The first line that starts with prefix, empty when none.
std::string Line(const std::vector<std::string>& v, const std::string& prefix) {
  for (const std::string& l : v)
    if (l.compare(0, prefix.size(), prefix) == 0) return l;
  return "";
}

}  // namespace

TEST(TesvarReports, FixedReportAndResultFilesOnExamples) {
  const std::string dir = ScratchDir();
  Result r = RunTesvar(Args(dir), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "PROGRAM:     Tesvar     ***** SUCCESFULLY ENDED ["));
  const std::vector<std::string> rep = SplitLines(r.out);

  // Float report before the fixed one, each with its troposphere section and
  // ambiguity table.
  const std::size_t fl = At(r.out, "FLOAT SOLUTION OF UNKNOWNS:\n===========================\n");
  const std::size_t realAmb = At(r.out, "  PHASE AMBIGUITIES (REAL VALUES):");
  const std::size_t fixAmb = At(r.out, "  PHASE AMBIGUITIES (FIXED VALUES):");
  ASSERT_NE(fl, std::string::npos);
  ASSERT_NE(realAmb, std::string::npos);
  ASSERT_NE(fixAmb, std::string::npos);
  EXPECT_LT(fl, realAmb);
  EXPECT_LT(realAmb, fixAmb);
  const std::string tropoTitle = "  SITE SPECIEFIC TROPOSPHERE PARAMETERS - BASE-ROVER STATIONS:";
  const std::size_t t1 = At(r.out, tropoTitle);
  ASSERT_NE(t1, std::string::npos);
  const std::size_t t2 = r.out.find(tropoTitle, t1 + 1);
  ASSERT_NE(t2, std::string::npos);
  EXPECT_LT(t1, realAmb);
  EXPECT_LT(realAmb, t2);
  EXPECT_LT(t2, fixAmb);

  // The fixed report: from its base coordinates on.
  const std::vector<std::string> fixed = From(rep, "  BASE RECEIVER COORDINATES:");
  ASSERT_FALSE(fixed.empty());
  const std::string len = Line(fixed, "    Estimated baseline length: ");
  ASSERT_FALSE(len.empty());
  // The header positions give an a-priori baseline of 3335.425 m.
  EXPECT_NEAR(std::stod(len.substr(31, 14)), 3335.425, 0.1) << len;
  EXPECT_TRUE(Has(r.out, "      Fixed L1 ambiguities: "));
  EXPECT_TRUE(Has(r.out, "           FIX"));

  // Static plot file: the header, then one line with the fixed report's
  // baseline, counts and standard deviation.
  const std::vector<std::string> plot = SplitLines(ReadAll(dir + "/static.plt"));
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_EQ(plot[0].size(), 160u + 6 * 22 + 14);
  EXPECT_EQ(plot[0].substr(0, 14), "#   EPOCH[MJD]");
  const std::string& d = plot[1];
  ASSERT_GE(d.size(), 160u + 6 * 22) << d;
  ASSERT_NE(d[0], '#') << d;
  EXPECT_EQ(d.substr(0, 14), " 53462  1785.0");  // middle of 00:00:00 to 00:59:30 on 2005-04-02
  EXPECT_EQ(std::stol(d.substr(14, 10)), 120);
  std::string fixedObs;
  for (const std::string& l : rep)
    if (l.compare(0, 20, "  # of OBS        : ") == 0) fixedObs = l;  // the last one is the fixed report's
  EXPECT_EQ(std::stol(d.substr(24, 10)), std::stol(fixedObs.substr(20, 10)));
  const char* axes[3] = {"    DX:", "    DY:", "    DZ:"};
  for (int k = 0; k < 3; ++k) {
    const std::string row = Line(fixed, axes[k]);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(std::stod(d.substr(112 + 16 * k, 16)), std::stod(row.substr(32, 13))) << row;
  }
  std::string s0;
  for (const std::string& l : rep)
    if (l.compare(0, 51, "  REF. STD. APOSTERIORI                          : ") == 0) s0 = l;
  EXPECT_NEAR(std::stod(d.substr(92, 10)) * 1000.0, std::stod(s0.substr(51, 15)), 0.051) << s0;
  EXPECT_EQ(d.substr(d.size() - 14), "   3040   0759");

  // Troposphere estimate file: the determined nodes of the fixed report's
  // table, same epochs and numbers.
  const std::vector<std::string> tropo = SplitLines(ReadAll(dir + "/tropo.est"));
  ASSERT_GE(tropo.size(), 3u);
  EXPECT_EQ(tropo[0].size(), 107u);
  std::vector<std::string> rows;
  const std::vector<std::string> sec = From(fixed, tropoTitle);
  for (std::size_t i = 0; i < sec.size() && sec[i] != "  PHASE AMBIGUITIES (FIXED VALUES):"; ++i)
    if (sec[i].size() == 75 && Has(sec[i], " +- ")) rows.push_back(sec[i]);
  ASSERT_EQ(tropo.size(), 2 + rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& f = tropo[i + 2];
    EXPECT_EQ(f.size(), 107u) << f;
    EXPECT_EQ(f.substr(0, 40), "3040                0759                ");
    EXPECT_EQ(f.substr(40, 20), rows[i].substr(11, 20));
    EXPECT_EQ(std::stod(f.substr(60, 15)), std::stod(rows[i].substr(31, 12)));
    EXPECT_EQ(f.substr(75), rows[i].substr(43));
  }
}

// Result files in a folder that does not exist: each file is named in a
// warning, nothing is created, and the report stays complete up to its end,
// where an error frame names the lost files in place of the end line and the
// run fails.
TEST(TesvarReports, UnwritableResultFilesFailTheRun) {
  const std::string dir = ScratchDir();
  const std::string missing = dir + "/no-such-folder";
  std::vector<std::string> args = Args(missing);
  Result r = RunTesvar(args, dir);
  ASSERT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Has(r.err, WarningLine("TROPOSPHERE ESTIMATE FILE CAN NOT BE OPENED [" + missing +
                                     "/tropo.est] - NO TROPOSPHERE ESTIMATES WRITTEN!")));
  EXPECT_TRUE(Has(r.err, WarningLine("STATIC PLOT FILE CAN NOT BE OPENED [" + missing +
                                     "/static.plt] - NO STATIC COORDINATES WRITTEN!")));
  EXPECT_TRUE(Has(r.err, "\n" + ErrorLine("RESULT FILES NOT WRITTEN: TROPOSPHERE ESTIMATE FILE [" + missing +
                                          "/tropo.est], STATIC PLOT FILE [" + missing + "/static.plt]!") +
                             "\n     Exiting Tesvar ... \n"))
      << r.err;
  EXPECT_TRUE(Has(r.out, "  PHASE AMBIGUITIES (FIXED VALUES):"));
  EXPECT_FALSE(HasEndLine(r.out));
  EXPECT_FALSE(Exists(missing + "/static.plt"));
}

// Each result file on a full device or naming a folder: the warning, the
// report up to its end, the error frame that names the file, status 1.
TEST(TesvarReports, ResultFileNotWrittenFailsTheRun) {
  if (!Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const struct {
    const char* option;
    const char* what;
  } files[] = {{"-ot", "TROPOSPHERE ESTIMATE FILE"},
               {"-gps", "STATIC PLOT FILE"},
               {"-gpk", "KINEMATIC PLOT FILE"},
               {"-fp", "BINARY RESIDUAL FILE"}};
  for (const auto& f : files) {
    for (const bool full : {true, false}) {
      SCOPED_TRACE(std::string(f.option) + (full ? " full device" : " folder"));
      const std::string dir = ScratchDir();
      const std::string target = full ? "/dev/full" : dir;
      Result r = RunTesvar({"-r" + Examples("3040_0759_2005092.sd"), "-eg" + Examples("30400920.05n"), "-csG",
                            "-lC1,P2,L1,L2", "-xSTA,KIN", "-faROUND", "-tmSAAST,NIELL", "-ti00:30:00",
                            f.option + target},
                           dir);
      EXPECT_EQ(r.status, 1);
      const std::string warning = full ? std::string(f.what) + " COULD NOT BE WRITTEN COMPLETELY [" + target + "]!"
                                       : std::string(f.what) + " CAN NOT BE OPENED [" + target + "]";
      EXPECT_TRUE(Has(r.err, "#### Tesvar: Warning -> " + warning)) << r.err;
      EXPECT_TRUE(Has(r.err, ErrorLine("RESULT FILE NOT WRITTEN: " + std::string(f.what) + " [" + target + "]!")))
          << r.err;
      EXPECT_TRUE(Has(r.out, "ESTIMATING GNSS KINEMATIC COORDINATES WITH DOUBLE DIFFERENCES:"));
      EXPECT_FALSE(HasEndLine(r.out));
    }
  }
}
