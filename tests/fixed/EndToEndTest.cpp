// Tesvar end to end on the example baseline and on the public data sets:
// ambiguity fixing, the residual file read back by an independent reader,
// the kinematic plot file, result files that cannot be written, and L3
// fixing through the wide lanes. The public data tests skip when the shared
// data are absent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "FixedTestUtil.h"
#include "GNSS/elipsoid.h"
#include "GNSS/g_lg.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyz_flh.h"
#include "tesvar/TesvarRun.h"

using namespace tvtest;

namespace {

const char* const kExampleSd = "3040_0759_2005092.sd";

// The count the verbose log gives for the residual file; -1 without it.
long long VerboseResidualCount(const std::string& log) {
  const std::string key = "Tesvar::PrintResStatic(): WRITING DOUBLE DIFFERENCES RESIDUALS OF STATIC SOLUTION -> ";
  const std::size_t at = log.find(key);
  if (at == std::string::npos) return -1;
  return std::stoll(log.substr(at + key.size()));
}

// The first number after the label at the start of a report line.
double Number(const std::string& rep, const std::string& label) {
  const std::string v = After(rep, label);
  return v.empty() ? NAN : std::stod(v);
}

// The first number after the label on every report line that starts with it.
std::vector<double> Numbers(const std::string& rep, const std::string& label) {
  std::vector<double> v;
  std::istringstream in(rep);
  for (std::string l; std::getline(in, l);)
    if (l.compare(0, label.size(), label) == 0) v.push_back(std::stod(l.substr(label.size())));
  return v;
}

// Rows of the kinematic report: the lines after its header up to the end
// sub-title.
std::vector<std::string> KinematicRows(const std::string& rep) {
  std::vector<std::string> rows;
  const std::size_t at = rep.find("     EPOCH[MJD]    NOBS   #GPS");
  if (at == std::string::npos) return rows;
  std::istringstream in(rep.substr(at));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && line.compare(0, 3, "===") != 0)
    if (!line.empty()) rows.push_back(line);
  return rows;
}

std::vector<std::vector<std::string>> PlotRows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadAll(path));
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') rows.push_back(Words(l));
  return rows;
}

// Checks the residual file against the log and the format: parsed to the
// end, the size of the format's formula, flags 0 or 1, only the types of
// the run, satellites of the header list. Returns the number of records with
// flag 1.
std::size_t CheckResidualFile(const std::string& path, const std::string& log, const std::vector<int>& codes) {
  fxtest::ResFile r = fxtest::ReadResFile(path);
  EXPECT_TRUE(r.ok) << path;
  const std::size_t n = r.NRecords();
  EXPECT_GT(n, 0u);
  EXPECT_EQ(static_cast<long long>(n), VerboseResidualCount(log));
  EXPECT_EQ(r.bytes.size(), 2 + 2 * r.sats.size() + 20 * r.epochs.size() + 41 * n);
  std::size_t flagged = 0;
  for (const fxtest::ResFile::Epoch& e : r.epochs) {
    EXPECT_FALSE(e.recs.empty());
    for (const fxtest::ResFile::Rec& rec : e.recs) {
      EXPECT_LE(rec.flag, 1);
      flagged += rec.flag;
      bool known = false;
      for (int c : codes) known = known || c == rec.type;
      EXPECT_TRUE(known) << rec.type;
      bool listed = false;
      for (int16_t s : r.sats) listed = listed || s == rec.sat;
      EXPECT_TRUE(listed) << rec.sat;
      EXPECT_TRUE(rec.elv > 0 && rec.elv < 90) << static_cast<double>(rec.elv);
      EXPECT_TRUE(rec.azm >= 0 && rec.azm < 360) << static_cast<double>(rec.azm);
      EXPECT_TRUE(std::isfinite(static_cast<double>(rec.res)));
    }
  }
  return flagged;
}

}  // namespace

// The README's example with both estimation types, the residual file and the
// kinematic plot file.
TEST(FixedEndToEnd, ExampleWritesResidualAndKinematicFiles) {
  const std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + Examples(kExampleSd), "-eg" + Examples("30400920.05n"),
                        "-pv" + Examples("igs05_gps_trm29659.atx"), "-bq" + Examples("geonet_0759_3040.blq"), "-csG",
                        "-me10", "-tmSAAST,NIELL", "-lC1,P2,L1,L2,L3", "-xSTA,KIN", "-faROUND", "-fpres.bin",
                        "-gpkkin.plt", "-v", "-worep.txt", "-welog.txt"},
                       dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");
  const std::string log = ReadAll(dir + "/log.txt");
  EXPECT_TRUE(HasEndLine(rep));
  EXPECT_TRUE(Has(rep, "FIXING PHASE AMBIGUITIES TO INTEGER VALUES:"));
  EXPECT_TRUE(Has(rep, "PROCESSING OF PHASE/CODE DOUBLE DIFFERENCE GNSS DATA - FIXED SOLUTION:"));
  EXPECT_FALSE(Has(rep, "nan"));

  CheckResidualFile(dir + "/res.bin", log, {0, 2, 5, 6, 7});

  // One plot line per report row, with the report's numbers.
  const std::vector<std::string> rows = KinematicRows(rep);
  const std::vector<std::vector<std::string>> plot = PlotRows(dir + "/kin.plt");
  ASSERT_GT(rows.size(), 0u);
  ASSERT_EQ(plot.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> w = Words(rows[i]);
    ASSERT_EQ(w.size(), 13u) << rows[i];
    ASSERT_EQ(plot[i].size(), 19u);
    for (std::size_t j = 0; j < 13; ++j) EXPECT_EQ(plot[i][j], w[j]) << i << " " << j;
  }
}

// Without ambiguity fixing the fixed solution keeps the float solution's
// baseline and redundancy.
TEST(FixedEndToEnd, WithoutFixingTheFixedSolutionIsTheFloatOne) {
  const std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + Examples(kExampleSd), "-eg" + Examples("30400920.05n"), "-csG", "-me10",
                        "-tmSAAST,NIELL", "-lC1,P2,L1,L2", "-xSTA", "-worep.txt", "-welog.txt"},
                       dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");
  EXPECT_FALSE(Has(rep, "FIXING PHASE AMBIGUITIES TO INTEGER VALUES:"));
  const std::vector<double> red = Numbers(rep, "  # of REDUNDANCY :");
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0], red[1]);
  const std::vector<double> len = Numbers(rep, "    Estimated baseline length:");
  ASSERT_EQ(len.size(), 2u);
  EXPECT_EQ(len[0], len[1]);
}

// Result files that cannot be created are named in a warning; the run goes
// on to the end of its report, the log reports no residual count, and the
// run fails.
TEST(FixedEndToEnd, UnwritableResultFilesWarnAndTheRunGoesOn) {
  const std::string dir = ScratchDir();
  const std::string bad = dir + "/no-such-folder";
  Result r = RunTesvar({"-r" + Examples(kExampleSd), "-eg" + Examples("30400920.05n"), "-csG", "-me10",
                        "-tmSAAST,NIELL", "-lC1,L1,L2", "-xSTA,KIN", "-faROUND", "-fp" + bad + "/res.bin",
                        "-gpk" + bad + "/kin.plt", "-v", "-worep.txt", "-welog.txt"},
                       dir);
  ASSERT_EQ(r.status, 1);
  const std::string log = ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");
  EXPECT_TRUE(Has(log, ErrorLine("RESULT FILES NOT WRITTEN: BINARY RESIDUAL FILE [" + bad +
                                 "/res.bin], KINEMATIC PLOT FILE [" + bad + "/kin.plt]!")))
      << log;
  EXPECT_TRUE(Has(log, WarningLine("BINARY RESIDUAL FILE CAN NOT BE OPENED [" + bad +
                                   "/res.bin] - NO RESIDUALS WRITTEN!")))
      << log;
  EXPECT_TRUE(Has(log, WarningLine("KINEMATIC PLOT FILE CAN NOT BE OPENED [" + bad +
                                   "/kin.plt] - NO KINEMATIC COORDINATES WRITTEN!")))
      << log;
  EXPECT_EQ(VerboseResidualCount(log), -1);
  EXPECT_GT(KinematicRows(rep).size(), 0u);
  EXPECT_FALSE(HasEndLine(rep));
}

namespace {

std::string Upc(const std::string& f) { return Shared("upc-2010077/" + f); }

}  // namespace

// The 38 m UPC pair with L1 and L2: nearly every ambiguity fixed, and the
// kinematic solution with the fixed ambiguities within a few centimetres of
// the static one in every epoch.
TEST(FixedEndToEnd, UpcFixesAmbiguitiesAndKinematicScatter) {
  if (!Exists(Upc("UPC1_UPC2_2010077.sd"))) GTEST_SKIP() << "shared data set upc-2010077 not present";
  const std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + Upc("UPC1_UPC2_2010077.sd"), "-eg" + Upc("brdc0770.10n"), "-csG", "-me10",
                        "-tmSAAST,NIELL", "-lL1,L2", "-xSTA,KIN", "-faROUND", "-gpkkin.plt", "-v", "-worep.txt",
                        "-welog.txt"},
                       dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");
  EXPECT_TRUE(Has(rep, "FIXING L1 AND L2 AMBIGUITIES:"));
  EXPECT_TRUE(Has(rep, "FIX"));
  const std::string fixedL1 = After(rep, "  # of fixed L1:      ambiguities: ");
  ASSERT_FALSE(fixedL1.empty());
  const double pct = std::stod(fixedL1.substr(fixedL1.find('/') + 1));
  EXPECT_GE(pct, 80.0) << fixedL1;
  EXPECT_FALSE(Has(rep, "nan"));
  // Each fixed ambiguity is one unknown less in the fixed solution.
  const std::vector<double> red = Numbers(rep, "  # of REDUNDANCY :");
  ASSERT_EQ(red.size(), 2u);
  const double nFix = std::stod(fixedL1) + Number(rep, "  # of fixed L2:      ambiguities: ");
  EXPECT_EQ(red[1] - red[0], nFix);

  // Every one of the 3600 epochs has enough satellites.
  const std::vector<std::vector<std::string>> plot = PlotRows(dir + "/kin.plt");
  ASSERT_EQ(plot.size(), 3600u);
  double sn = 0, se = 0;
  for (const auto& w : plot) {
    const double dN = std::stod(w[13]), dE = std::stod(w[14]);
    sn += dN * dN;
    se += dE * dE;
  }
  const double rmsH = std::sqrt((sn + se) / plot.size());
  EXPECT_LT(rmsH, 0.02) << "horizontal RMS about the static position";
}

// With the residual outlier check on, every rejected observation is in the
// residual file with flag 1.
TEST(FixedEndToEnd, UpcRejectedObservationsCarryFlagOne) {
  if (!Exists(Upc("UPC1_UPC2_2010077.sd"))) GTEST_SKIP() << "shared data set upc-2010077 not present";
  const std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + Upc("UPC1_UPC2_2010077.sd"), "-eg" + Upc("brdc0770.10n"), "-csG", "-me10",
                        "-tmSAAST,NIELL", "-lC1,L1,L2", "-xSTA", "-faROUND", "-bt3", "-fpres.bin", "-v", "-worep.txt",
                        "-welog.txt"},
                       dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");
  const double outliers = Number(rep, "  # of OUTLIERS   :");
  ASSERT_GT(outliers, 0) << "the check flagged nothing: the test shows nothing";
  const std::size_t flagged = CheckResidualFile(dir + "/res.bin", ReadAll(dir + "/log.txt"), {0, 6, 7});
  EXPECT_EQ(static_cast<double>(flagged), outliers);
}

// The fixed baseline against the peer program rnx2rtkp (RTKLIB 2.4.3,
// fix-and-hold, same data, mask, troposphere model and antenna file; the
// runs and their numbers are recorded in bench/rtklib-reference.md): within
// 3 mm horizontally and 1 cm vertically, in the local frame at the base.
// (The UPC tutorial's baseline is the one between the two RINEX header
// positions, not a solution of these data: both programs lie 17-25 mm from
// it alike.)
TEST(FixedEndToEnd, FixedBaselineMatchesPeerProgram) {
  struct Case {
    const char* name;
    std::string sd;
    std::vector<std::string> args;
    xyz base;    // m, the base's header position
    neu peer;    // m, rnx2rtkp's fixed baseline
  };
  const std::vector<Case> cases = {
      {"geonet 3.3 km, 30 s",
       Examples(kExampleSd),
       {"-r" + Examples(kExampleSd), "-eg" + Examples("30400920.05n"), "-pv" + Examples("igs05_gps_trm29659.atx"),
        "-bq" + Examples("geonet_0759_3040.blq"), "-csG", "-me10", "-tmSAAST,NIELL", "-lL1,L2", "-xSTA", "-faROUND"},
       xyz(-3978242.4348L, 3382841.1715L, 3649902.7667L),
       neu(3196.2380L, -953.3357L, -6.3970L)},
      {"upc 38 m, 1 s",
       Upc("UPC1_UPC2_2010077.sd"),
       {"-r" + Upc("UPC1_UPC2_2010077.sd"), "-eg" + Upc("brdc0770.10n"), "-csG", "-me10", "-tmSAAST,NIELL", "-lL1,L2",
        "-xSTA", "-faROUND"},
       xyz(4789013.0077L, 176610.1555L, 4195034.8091L),
       neu(-26.2191L, -27.4094L, -0.0421L)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!Exists(c.sd)) {
      std::cout << "skipped, data absent: " << c.sd << std::endl;
      continue;
    }
    const std::string dir = ScratchDir();
    std::vector<std::string> args = c.args;
    args.push_back("-worep.txt");
    args.push_back("-welog.txt");
    Result r = RunTesvar(args, dir);
    ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
    const std::string rep = ReadAll(dir + "/rep.txt");
    const std::size_t at = rep.find("FIXED SOLUTION:");
    ASSERT_NE(at, std::string::npos);
    // The estimated DX, DY, DZ: the third number of their lines.
    long double d[3] = {NAN, NAN, NAN};
    std::istringstream in(rep.substr(rep.find("BASE-ROVER BASELINE COMPONENTS:", at)));
    for (std::string l; std::getline(in, l);) {
      const std::vector<std::string> w = Words(l);
      for (int i = 0; i < 3; ++i)
        if (w.size() > 3 && w[0] == std::string("D") + "XYZ"[i] + ":" && std::isnan(d[i])) d[i] = std::stold(w[3]);
    }
    elipsoid grs80;
    grs80.Set(elipsoidns::GRS80);
    const neu b = g2lg(xyz(d[0], d[1], d[2]), xyz2flh(c.base, grs80));
    EXPECT_LT(std::hypot(b.GetN() - c.peer.GetN(), b.GetE() - c.peer.GetE()), 0.003L)
        << b.GetN() << " " << b.GetE();
    EXPECT_LT(std::fabs(b.GetU() - c.peer.GetU()), 0.010L) << b.GetU();
  }
}

namespace {

std::string Ebre(const std::string& f) { return Shared("catalonia-ebre-garr-2010077/" + f); }

std::vector<std::string> LongBaselineArgs(const std::string& types) {
  return {"-r" + Ebre("EBRE_GARR_2010077.sd"), "-eg" + Ebre("brdc0770.10n"), "-pv" + Ebre("igs05.atx"), "-csG",
          "-me10", "-tmSAAST,NIELL", "-l" + types, "-ti02:00:00ROVER", "-xSTA", "-faROUND", "-v", "-worep.txt",
          "-welog.txt"};
}

// Lines of the report section that starts with the title, up to the next
// summary.
std::vector<std::string> TableRows(const std::string& rep, const std::string& title) {
  std::vector<std::string> rows;
  const std::size_t at = rep.find(title);
  if (at == std::string::npos) return rows;
  std::istringstream in(rep.substr(at));
  std::string l;
  int rules = 0;
  while (std::getline(in, l) && rules < 2) {
    if (l.compare(0, 6, "   ---") == 0) {
      ++rules;
      continue;
    }
    if (rules == 1 && !l.empty()) rows.push_back(l);
  }
  return rows;
}

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

// L3 selected without Melbourne-Wuebbena: the wide lanes are rounded first,
// then the L3 fixing runs on them, and the run ends normally; its summaries
// count the observations of the reference arcs as fixed from the start.
TEST(FixedEndToEnd, LongBaselineL3WithoutMWRuns) {
  if (!Exists(Ebre("EBRE_GARR_2010077.sd"))) GTEST_SKIP() << "shared data set catalonia-ebre-garr-2010077 not present";
  const std::string dir = ScratchDir();
  Result r = RunTesvar(LongBaselineArgs("Pc3,L3"), dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");
  const std::size_t mw = rep.find("FIXING MELBOURNE-WUEBBENA AMBIGUITIES:");
  const std::size_t l3 = rep.find("FIXING L3 AMBIGUITIES ON A BASIS OF FIXED MELBOURNE-WUEBBENA AMBIGUITIES:");
  ASSERT_NE(mw, std::string::npos);
  ASSERT_NE(l3, std::string::npos);
  EXPECT_LT(mw, l3);
  EXPECT_FALSE(TableRows(rep, "FIXING MELBOURNE-WUEBBENA AMBIGUITIES:").empty());
  EXPECT_TRUE(Has(rep, "  # of fixed L3 (ionosphere-free):      ambiguities: "));
  EXPECT_TRUE(HasEndLine(rep));

  // The summaries, recounted from the tables: the observations of every arc
  // (the reference satellite's included) for the whole, and those of the
  // reference arcs, fixed from the start, plus those of each fixed arc.
  // The reference arcs hold observations here, so the counts show them.
  struct Arc {
    std::string sat;
    long long obs, nw;
    bool fixed;
  };
  std::vector<Arc> arcs;
  long long all = 0, reference = 0, mwFixed = 0;
  for (const std::string& row : TableRows(rep, "FIXING MELBOURNE-WUEBBENA AMBIGUITIES:")) {
    ASSERT_GE(row.size(), 67u) << row;
    const long long n = std::stoll(row.substr(57, 10));
    all += n;
    if (Has(row, "** REFERENCE SATELLITE **")) {
      reference += n;
      continue;
    }
    const bool fixed = !Has(row, "***");
    arcs.push_back({Trim(row.substr(15, 6)), n, fixed ? std::stoll(row.substr(row.size() - 14)) : 0, fixed});
    if (fixed) mwFixed += n;
  }
  ASSERT_GT(reference, 0);
  long long l3Fixed = 0;
  const std::vector<std::string> l3Rows =
      TableRows(rep, "FIXING L3 AMBIGUITIES ON A BASIS OF FIXED MELBOURNE-WUEBBENA AMBIGUITIES:");
  ASSERT_FALSE(l3Rows.empty());
  for (const std::string& l : l3Rows) {
    // The arc of the row: its satellite's fixed wide lane I1 - I2, one arc.
    ASSERT_GE(l.size(), 133u) << l;
    const std::string sat = Trim(l.substr(6, 8));
    const long long nw = std::stoll(l.substr(85, 20)) - std::stoll(l.substr(57, 20));
    int matches = 0;
    for (const Arc& arc : arcs)
      if (arc.fixed && arc.sat == sat && arc.nw == nw) {
        ++matches;
        l3Fixed += arc.obs;
      }
    ASSERT_EQ(matches, 1) << l;
  }
  const auto summary = [&](const std::string& type, std::size_t nFixed, long long obsFixed) {
    SCOPED_TRACE(type);
    const std::vector<std::string> w = Words(After(rep, "  # of all " + type + "  :      ambiguities: "));
    const std::vector<std::string> f = Words(After(rep, "  # of fixed " + type + ":      ambiguities: "));
    ASSERT_EQ(w.size(), 3u);
    ASSERT_GE(f.size(), 6u);
    EXPECT_EQ(w[0], std::to_string(arcs.size()));
    EXPECT_EQ(std::stoll(w[2]), all);
    EXPECT_EQ(f[0], std::to_string(nFixed));
    EXPECT_EQ(std::stoll(f[4]), reference + obsFixed);
  };
  summary("Melbourne-Wuebbena", std::count_if(arcs.begin(), arcs.end(), [](const Arc& a) { return a.fixed; }),
          mwFixed);
  summary("L3 (ionosphere-free)", l3Rows.size(), l3Fixed);
}

// With L3 and Melbourne-Wuebbena: every L3 row's L1 integer is the wide-lane
// integer of its arc plus the L2 integer.
TEST(FixedEndToEnd, LongBaselineL3FixesHoldI1EqualsNwPlusI2) {
  if (!Exists(Ebre("EBRE_GARR_2010077.sd"))) GTEST_SKIP() << "shared data set catalonia-ebre-garr-2010077 not present";
  const std::string dir = ScratchDir();
  Result r = RunTesvar(LongBaselineArgs("Pc3,L3,MW"), dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/log.txt");
  const std::string rep = ReadAll(dir + "/rep.txt");

  // Fixed wide lanes by satellite (the L3 table names the satellite, not
  // the arc).
  std::map<std::string, std::vector<long long>> nw;
  for (const std::string& l : TableRows(rep, "FIXING MELBOURNE-WUEBBENA AMBIGUITIES:")) {
    if (l.size() < 111 || Has(l, "REFERENCE") || Has(l, "***")) continue;
    nw[Trim(l.substr(15, 6))].push_back(std::stoll(l.substr(l.size() - 14)));
  }
  const std::vector<std::string> l3 =
      TableRows(rep, "FIXING L3 AMBIGUITIES ON A BASIS OF FIXED MELBOURNE-WUEBBENA AMBIGUITIES:");
  // A day of 130 km: most of the fixed wide lanes carry an L3 fix.
  EXPECT_GE(l3.size(), 10u);
  for (const std::string& l : l3) {
    ASSERT_GE(l.size(), 133u) << l;
    const std::string sat = Trim(l.substr(6, 8));
    const long long i2 = std::stoll(l.substr(57, 20)), i1 = std::stoll(l.substr(85, 20));
    auto it = nw.find(sat);
    ASSERT_NE(it, nw.end()) << sat << " has no fixed wide lane";
    EXPECT_NE(std::find(it->second.begin(), it->second.end(), i1 - i2), it->second.end()) << l;
  }
  // The float baseline is sound: north and east within 5 cm of the header
  // coordinates (broadcast orbits over 130 km), formal precision below 2 mm.
  EXPECT_FALSE(Has(rep, "nan"));
  std::istringstream in(rep.substr(rep.find("BASE-ROVER BASELINE COMPONENTS:")));
  int seen = 0;
  for (std::string l; std::getline(in, l) && seen < 2;) {
    for (const char* key : {"DN: [", "DE: ["}) {
      const std::size_t at = l.find(key);
      if (at == std::string::npos) continue;
      std::istringstream v(l.substr(l.find(']', at) + 1));
      double corr = NAN, sigma = NAN;  // mm
      v >> corr >> sigma;
      EXPECT_LT(std::fabs(corr), 50.0) << l;
      EXPECT_LT(sigma, 2.0) << l;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);
}
