// Value columns shared by both programs' reports and result files (the
// troposphere block and estimate file, the static plot file): values that
// fit their width come out as the fixed widths write them, wider values keep
// a blank before them instead of running into the column before.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/ymdhms.h"
#include "GNSSf2/StaticPlotFile.h"
#include "GNSSf2/TropoColumns.h"
#include "GNSSf2/TropoEstFile.h"
#include "ReportState.h"
#include "matrix/matrix.h"

using rptest::Fmt;
using rptest::ReadAll;

namespace {

// Metres of a troposphere node: an ordinary one, and one whose wet delay came
// out of a damaged solution at six thousand kilometres.
struct Node {
  const char* name;
  long double dry, wet, sigma;
};
const Node kNodes[] = {{"fits", 2.2845L, 0.1234L, 0.0012L}, {"wide", 2.2845L, 6097561.7570L, 1234567.8L}};

// The text the fixed widths give when every value fits, and with a blank
// before each value that does not.
std::string Column(long double v, int width) {
  const std::string t = Fmt("%.4Lf", v);
  return static_cast<int>(t.size()) >= width ? " " + t : Fmt("%*s", width, t.c_str());
}

TEST(ReportColumns, TroposphereNodeAndGradient) {
  for (const Node& n : kNodes) {
    SCOPED_TRACE(n.name);
    std::ostringstream o;
    o << std::fixed;
    PrintTropoNode(o, n.dry, n.wet, n.sigma);
    EXPECT_EQ(o.str(), Column(n.dry, 12) + Column(n.wet, 10) + Column(n.dry + n.wet, 10) + " +- " +
                           Column(n.sigma, 8));
    std::ostringstream g;
    g << std::fixed;
    PrintTropoGradient(g, 15, n.wet, n.sigma);
    EXPECT_EQ(g.str(), Column(n.wet, 15) + " +- " + Column(n.sigma, 8));
  }
  // The ordinary node as the fixed widths alone write it.
  std::ostringstream o;
  o << std::fixed;
  PrintTropoNode(o, 2.2845L, 0.1234L, 0.0012L);
  EXPECT_EQ(o.str(), "      2.2845    0.1234    2.4079 +-   0.0012");
}

TEST(ReportColumns, TroposphereEstimateFile) {
  const std::string path = testing::TempDir() + "report_columns_tropo.txt";
  ymdhmsns::NDecSecond = 0;  // whole seconds, as both programs set them
  {
    TropoEstFile f(true, path);
    for (const Node& n : kNodes) f.WriteNode(TropoEstFile::NameField("BJFS"), ymdhms(2020, 1, 1, 2, 0, 0), n.dry,
                                             n.wet, n.sigma);
    f.Finish();
  }
  std::string expected;
  for (const Node& n : kNodes)
    expected += "BJFS                 2020-01-01 02:00:00" + Column(n.dry, 15) + Column(n.wet, 10) +
                Column(n.dry + n.wet, 10) + " +- " + Column(n.sigma, 8) + "\n";
  EXPECT_EQ(ReadAll(path), expected);
  std::remove(path.c_str());
}

TEST(ReportColumns, StaticPlotLine) {
  matrix<long double> Q(3, 3, 0.0L);
  Q(0, 0) = 1.5e-6L;
  Q(1, 1) = 2.5e-6L;
  Q(2, 2) = 4.0e-6L;
  Q(0, 1) = -3.0e-7L;
  const struct {
    const char* name;
    int32_t nobs;
    long double x;
  } rows[] = {{"fits", 4321, -2148744.3969L}, {"wide", 123456789, 43389823967.0L}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::ostringstream f;
    const StaticPlotCounts n{120, {r.nobs, r.nobs, 0, 0}, {3, 3, 0, 0}};
    WriteStaticPlotLine(f, mjd(58849, 43185.0L), n, 0.0004L, 1.25L, xyz(r.x, 4426641.2L, 4044655.8L), Q,
                        {"BJFS"});
    const std::string nobs = Fmt("%d", r.nobs);
    const std::string wide = nobs.size() >= 8 ? " " + nobs : Fmt("%8s", nobs.c_str());
    std::string expected = Fmt("%10d%10d", 120, r.nobs) + wide + Fmt("%8d%8d%10d%8d%8d%8d", 0, 0, 3, 3, 0, 0) +
                           Fmt("%10.6Lf%10.4Lf", 0.02L, 1.25L) + Column(r.x, 16) +
                           Fmt("%16.4Lf%16.4Lf", 4426641.2L, 4044655.8L);
    for (long double q : {1.5e-6L, 2.5e-6L, 4.0e-6L, -3.0e-7L, 0.0L, 0.0L}) expected += Fmt("%22.15Lf", q);
    expected += "   BJFS\n";
    const std::string line = f.str();
    ASSERT_GT(line.size(), expected.size());
    EXPECT_EQ(line.substr(line.size() - expected.size()), expected);
  }
}

}  // namespace
