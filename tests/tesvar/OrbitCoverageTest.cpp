// Tesvar with orbit files that do not serve all of the data: a precise orbit
// file that covers only part of the hour or another day, a navigation file
// that leaves out one satellite, and navigation files of the wrong system.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/TimeConverse.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "TesvarRun.h"

using namespace tvtest;

namespace {

const char* const kSd = "3040_0759_2005092.sd";
const char* const kNav = "30400920.05n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> l;
  std::istringstream in(text);
  for (std::string s; std::getline(in, s);) l.push_back(s);
  return l;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& s : lines) t += s + "\n";
  return t;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The SP3 excerpt (20 epochs of 15 min) moved so that its first epoch is
// start: the header's MJD and fraction of day and every epoch line.
std::string MovedSp3(const mjd& start) {
  std::vector<std::string> l = Lines(ReadAll(Fixture("precise/igs17286_excerpt.sp3")));
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%5u %15.13f", start.GetMJDay(), static_cast<double>(start.GetSecond() / 86400.0L));
  l.at(1).replace(39, 21, buf);
  int i = 0;
  for (std::string& s : l) {
    if (s.empty() || s[0] != '*') continue;
    mjd t = start;
    t += 900.0L * i++;
    const ymdhms e = mjd2ymdhms(t);
    std::snprintf(buf, sizeof(buf), "*  %4d %2d %2d %2d %2d %11.8f", e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour(),
                  e.GetMinute(), static_cast<double>(e.GetSecond()));
    s = buf;
  }
  return Join(l);
}

// The example navigation file without the records of satellite prn (eight
// lines each after the header) that begin before fromHour of 2005-04-02.
std::string NavWithout(int prn, int fromHour = 24) {
  const std::vector<std::string> l = Lines(ReadAll(Examples(kNav)));
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < l.size()) {
    out.push_back(l[i]);
    if (l[i++].find("END OF HEADER") != std::string::npos) break;
  }
  for (; i + 8 <= l.size(); i += 8) {
    const bool kept = std::stoi(l[i].substr(9, 3)) == 2 && std::stoi(l[i].substr(12, 3)) >= fromHour;
    if (std::stoi(l[i].substr(0, 2)) != prn || kept)
      out.insert(out.end(), l.begin() + static_cast<long>(i), l.begin() + static_cast<long>(i + 8));
  }
  return Join(out);
}

// The number after label on the first line that holds it.
double NumberAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  return std::stod(text.substr(at + label.size()));
}

}  // namespace

// A precise orbit file that ends half-way through the data: the records after
// its end get no position (one warning naming the file and its span, no
// extrapolation). The file is another day's moved in time, so the positions
// it gives put every satellite below the horizon. A file of another day
// serves no record at all (it once ended the run inside the light-time
// iteration). Neither estimates anything: each run ends after the float
// solution with the reason, the mask or both spans.
TEST(TesvarOrbitCoverage, PreciseOrbitsOutsideTheFile) {
  std::string dir = ScratchDir();
  struct Row {
    const char* name;
    mjd start;            // first epoch of the orbit file
    const char* epoch;    // start of the first epoch named in the warning
    const char* span;     // the file's span in the warning
  } rows[] = {
      {"half.sp3", mjd(53461, 71100), "CALCULATION EPOCH 2005-04-02 00:30:",
       "2005-04-01 19:45:00.0 - 2005-04-02 00:30:00.0"},
      {"other_day.sp3", mjd(56346, 0), "CALCULATION EPOCH 2005-04-02 00:00:",
       "2013-02-23 00:00:00.0 - 2013-02-23 04:45:00.0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string sp3 = dir + "/" + r.name;
    WriteFile(sp3, MovedSp3(r.start));
    Result res = RunTesvar({"-r" + Examples(kSd), "-ep" + sp3, "-csG", "-lC1,P2,L1,L2", "-xSTA,KIN"}, dir);
    ASSERT_EQ(res.status, 1) << res.out << res.err;
    EXPECT_FALSE(HasEndLine(res.out));
    EXPECT_EQ(Count(res.err, "NOT IN EPOCH INTERVAL"), 1u) << res.err;
    EXPECT_TRUE(Has(res.err, "#### Tesvar: Warning -> " + std::string(r.epoch))) << res.err;
    EXPECT_TRUE(Has(res.err, " NOT IN EPOCH INTERVAL OF INPUT PRECISE ORBIT FILE " + sp3 + " [" + r.span +
                                 "]: NO SATELLITE POSITION FORMED OUTSIDE IT! ####"))
        << res.err;
    const std::string error =
        r.start < mjd(53462, 0)
            ? "ELEVATION MASK OF 5.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT -"
            : "PRECISE ORBIT FILE " + sp3 + " COVERS " + r.span + ", SINGLE DIFFERENCES FILE " + Examples(kSd) +
                  " SPANS 2005-04-02 00:00:00.0 - 2005-04-02 00:59:30.0: NO SATELLITE POSITION FOR ANY OBSERVATION "
                  "- NOTHING TO ESTIMATE! ****";
    EXPECT_TRUE(Has(res.err, "**** Tesvar: Error -> " + error)) << res.err;
    // The program's frame is the report's only error frame.
    EXPECT_EQ(Count(res.out, "Error ->"), 1u) << res.out;
    EXPECT_TRUE(Has(res.out, "**** Tesvar: Error -> " + error));
  }
}

// A navigation file that leaves out satellite G20 (all its 118 epochs): one
// warning, its records unused, and the baseline of the other ten satellites
// within millimetres of the full solution (static and kinematic).
TEST(TesvarOrbitCoverage, NavigationFileWithoutOneSatellite) {
  std::string dir = ScratchDir();
  const std::string nav = dir + "/no_g20.05n";
  WriteFile(nav, NavWithout(20));
  const std::vector<std::string> common = {"-r" + Examples(kSd), "-csG", "-lC1,P2,L1,L2", "-xSTA,KIN"};
  std::vector<std::string> full = common, dropped = common;
  full.push_back("-eg" + Examples(kNav));
  dropped.push_back("-eg" + nav);
  Result a = RunTesvar(full, dir);
  Result b = RunTesvar(dropped, dir);
  ASSERT_EQ(a.status, 0) << a.out;
  ASSERT_EQ(b.status, 0) << b.out;
  EXPECT_TRUE(HasEndLine(b.out));
  EXPECT_EQ(Count(b.out, "IS NOT LISTED"), 1u);
  EXPECT_TRUE(Has(b.out, "\n#### GPSbEph: Warning -> SAT: G20 IS NOT LISTED IN GPS NAVIGATION FILE!!! ####\n"
                         "     Continuing GPSbEph ... \n"));
  EXPECT_FALSE(Has(a.out, "IS NOT LISTED"));

  // G20 holds one C1, P2, L1 and L2 value at each of its epochs.
  const SdScan scan = ScanSd(Examples(kSd));
  int g20 = 0;
  for (const SdScan::Rec& r : scan.recs) g20 += r.sat == 20;
  ASSERT_GT(g20, 100);
  const double obsA = NumberAfter(a.out, "  # of OBS        :"), obsB = NumberAfter(b.out, "  # of OBS        :");
  EXPECT_LT(obsB, obsA);
  EXPECT_LE(obsA - obsB, 4.0 * g20);

  const double lenA = NumberAfter(a.out, "    Estimated baseline length:");
  const double lenB = NumberAfter(b.out, "    Estimated baseline length:");
  EXPECT_NEAR(lenA, 3335.39, 0.05);
  EXPECT_NEAR(lenB, lenA, 0.01);
}

// A navigation file whose records of G20 begin at 04:00, three hours and
// more after the data: no position more than 8000 s from a record, so G20's
// records are unused as if the file lacked them (the same baseline), with
// one warning for all its evaluations instead of one per evaluation (the
// first at the emission epoch of the first record, just before midnight).
TEST(TesvarOrbitCoverage, NavigationRecordsFarFromTheData) {
  std::string dir = ScratchDir();
  const std::string far = dir + "/g20_from_0400.05n", none = dir + "/no_g20.05n";
  WriteFile(far, NavWithout(20, 4));
  WriteFile(none, NavWithout(20));
  ASSERT_NE(ReadAll(far), ReadAll(none));
  const std::vector<std::string> common = {"-r" + Examples(kSd), "-csG", "-lC1,P2,L1,L2", "-xSTA,KIN"};
  std::vector<std::string> withFar = common, withNone = common;
  withFar.push_back("-eg" + far);
  withNone.push_back("-eg" + none);
  Result a = RunTesvar(withFar, dir);
  Result b = RunTesvar(withNone, dir);
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  EXPECT_TRUE(HasEndLine(a.out));
  EXPECT_EQ(Count(a.err, "NOT IN VALID INTERVAL"), 1u) << a.err;
  EXPECT_TRUE(Has(a.err, "#### Tesvar: Warning -> GPS BROADCAST EPHEMERIS: CALCULATION EPOCH NOT IN VALID "
                         "INTERVAL (2H) WITH RESPECT TO EPOCHS OF DATA! SAT: G20 [2005-04-01 23:59:59.9] -> DT = "
                         "-4.00 h: "))
      << a.err;
  EXPECT_TRUE(Has(a.err, "NO POSITION FORMED MORE THAN 8000 s FROM A RECORD OF " + far + "! ####")) << a.err;
  EXPECT_FALSE(Has(a.out, "NOT IN VALID INTERVAL"));
  for (const char* label : {"  # of OBS        :", "    Estimated baseline length:"})
    EXPECT_EQ(NumberAfter(a.out, label), NumberAfter(b.out, label)) << label;
}

// A navigation file of the wrong system is refused by its reader's header
// frame naming the file; the run ends with status 1 before any orbit is
// evaluated.
TEST(TesvarOrbitCoverage, NavigationFileOfTheWrongSystem) {
  std::string dir = ScratchDir();
  const std::string glonass = Fixture("broadcast/glonass_icd.10g");
  const struct {
    const char* option;
    std::string file;
    std::string frame;
  } rows[] = {
      {"-er", Examples(kNav),
       "\n#### GLNbEphHeader: Error -> FILE " + Examples(kNav) +
           " IS NOT A GLONASS NAVIGATION FILE (FILE TYPE: N: GPS NAV DATA)! ####\n     Exiting GLNbEphHeader ... \n"},
      {"-eg", glonass,
       "\n#### GPSbEphHeader: Error -> FILE " + glonass +
           " IS NOT A GPS OR GALILEO NAVIGATION FILE (FILE TYPE: G: GLONASS NAV DATA)! ####\n     Exiting GPSbEphHeader "
           "... \n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.option);
    Result res = RunTesvar({"-r" + Examples(kSd), r.option + r.file, "-csG", "-lC1,P2,L1,L2"}, dir);
    EXPECT_EQ(res.status, 1);
    EXPECT_TRUE(Has(res.out, r.frame)) << res.out;
    EXPECT_FALSE(HasEndLine(res.out));
  }
}

// A precise orbit file whose G01 record of 14:00 is blank: the 14-node
// windows of all three epochs hold it, so G01's three records go, with one
// warning naming the satellite, the node and the records left out.
TEST(TesvarOrbitCoverage, PreciseOrbitNodeMissingIsNamed) {
  std::string dir = ScratchDir();
  std::vector<std::string> l = Lines(ReadAll(Fixture("preprocessing/igs17286_g01g03g11.sp3")));
  bool at14 = false, done = false;
  for (std::string& s : l) {
    if (!s.empty() && s[0] == '*') at14 = s.compare(0, 20, "*  2013  2 23 14  0 ") == 0;
    if (at14 && s.compare(0, 4, "PG01") == 0) {
      s = "PG01      0.000000      0.000000      0.000000 999999.999999";
      done = true;
    }
  }
  ASSERT_TRUE(done);
  const std::string sp3 = dir + "/g01_14.sp3", sd = Fixture("preprocessing/syn_2013054.sd");
  WriteFile(sp3, Join(l));
  Result r = RunTesvar({"-r" + sd, "-ep" + sp3, "-csG", "-lC1,P2,L1,L2", "-tmSAAST,NIELL"}, dir);
  EXPECT_TRUE(Has(r.err, WarningLine("PRECISE ORBIT FILE " + sp3 +
                                     " LACKS POSITIONS (MISSING OR 0.000000) OF G01 AT 2013-02-23 14:00:00.0: 3 OF 9 "
                                     "OBSERVATIONS OF SINGLE DIFFERENCES FILE " +
                                     sd + " NEED THEM AND ARE NOT USED (NO SATELLITE POSITION THERE)!")))
      << r.err;
  EXPECT_EQ(Count(r.err, "LACKS POSITIONS"), 1u) << r.err;
  Result full = RunTesvar(
      {"-r" + sd, "-ep" + Fixture("preprocessing/igs17286_g01g03g11.sp3"), "-csG", "-lC1,P2,L1,L2", "-tmSAAST,NIELL"},
      dir);
  EXPECT_FALSE(Has(full.err, "LACKS POSITIONS")) << full.err;
}
