// The built Tesvar on the sample data sets: the code-filter section, the
// millisecond-jump count, the L4 and Melbourne-Wuebbena arc counts and the
// a-priori ambiguity table, checked against independent computations from
// the file; cycle slip, clock jump and code blunder injected into copies of
// the example file; concurrent runs in one working directory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tesvar/TesvarRun.h"

using namespace tvtest;

namespace {

// m, one millisecond of light travel
constexpr double kMs = 299792.458;
// m, GPS L1 wavelength (IS-GPS-200: c / (154 * 10.23 MHz))
constexpr double kLam1 = 299792458.0 / 1575.42e6;

const char* const kSd = "3040_0759_2005092.sd";

std::vector<std::string> GeonetArgs(const std::string& sd) {
  return {"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-lC1,P2,L1,L2,L3", "-me10", "-xSTA"};
}

// One row of the a-priori table.
struct AmbRow {
  int sat = 0;           // system numbering
  double start = 0;      // s of day
  double end = 0;        // s of day
  std::vector<double> x; // m, one per selected type
  int count = 0;
};

// The section from the line starting with title to the next line starting
// with end (exclusive).
std::string Section(const std::string& rep, const std::string& title, const std::string& end) {
  std::size_t a = rep.find(title);
  if (a == std::string::npos) return "";
  std::size_t b = rep.find(end, a + title.size());
  return rep.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

int SatNumber(const std::string& letter, int n) { return letter == "R" ? n + 100 : letter == "E" ? n + 200 : n; }

std::vector<AmbRow> AprioriTable(const std::string& rep) {
  std::vector<AmbRow> rows;
  std::istringstream in(Section(rep, "  A-PRIORI VALUES OF AMBIGUITIES:", "  Removing unusable"));
  int rules = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("   ---", 0) == 0) {
      ++rules;
      continue;
    }
    if (rules != 1 || l.size() < 50) continue;
    AmbRow r;
    r.sat = SatNumber(l.substr(11, 1), std::stoi(l.substr(12, 2)));
    std::vector<std::string> w = Words(l.substr(14));
    r.start = std::stod(w.at(1));
    r.end = std::stod(w.at(3));
    for (std::size_t j = 4; j + 1 < w.size(); ++j) r.x.push_back(std::stod(w[j]));
    r.count = std::stoi(w.back());
    rows.push_back(r);
  }
  return rows;
}

// The arc lines of the code-filter table: satellite, start, end, fitted,
// outliers.
struct FilterRow {
  int sat;
  double start, end;
  int fitted, outliers;
};
std::vector<FilterRow> FilterTable(const std::string& rep) {
  std::vector<FilterRow> rows;
  std::istringstream in(Section(rep, "FILTERING  P2/C7-C1 OBSERVATIONS:", "  Number of all P2-C1"));
  int rules = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("   ---", 0) == 0) {
      ++rules;
      continue;
    }
    if (rules != 1 || l.size() < 50) continue;
    std::vector<std::string> w = Words(l.substr(14));
    rows.push_back({SatNumber(l.substr(11, 1), std::stoi(l.substr(12, 2))), std::stod(w.at(1)), std::stod(w.at(3)),
                    std::stoi(w.at(4)), std::stoi(w.at(5))});
  }
  return rows;
}

int NumberAfter(const std::string& rep, const std::string& prefix) {
  const std::string v = After(rep, prefix);
  return v.empty() ? -1 : std::stoi(v);
}

// The example file with the values of chosen records changed: f(epoch index,
// satellite, values in the order of the types) returns true when it changed
// them; the changed values are written back into their 17-column fields.
std::string EditedExample(const std::string& dir, const std::function<bool(int, int, std::vector<double>&)>& f) {
  std::istringstream in(ReadAll(Examples(kSd)));
  std::string out, line;
  bool header = true;
  int epoch = -1;
  while (std::getline(in, line)) {
    if (header) {
      header = !Has(line, "END OF HEADER");
    } else if (Words(line).size() == 6) {
      ++epoch;
    } else if (line.size() >= 3) {
      const int sat = std::stoi(line.substr(0, 3));
      std::vector<double> v;
      for (std::size_t p = 3; p + 17 <= line.size(); p += 17) v.push_back(std::stod(line.substr(p, 17)));
      if (f(epoch, sat, v)) {
        char field[40];
        for (std::size_t j = 0; j < v.size(); ++j) {
          std::snprintf(field, sizeof(field), "%17.3f", v[j]);
          line.replace(3 + 17 * j, 17, field);
        }
      }
    }
    out += line + "\n";
  }
  const std::string path = dir + "/edited.sd";
  WriteFile(path, out);
  return path;
}

// Seconds of day of every epoch of a scanned file.
std::vector<double> EpochSeconds(const SdScan& s) {
  std::vector<double> t(static_cast<std::size_t>(s.nEpoch), 0);
  for (const SdScan::Rec& r : s.recs) t[static_cast<std::size_t>(r.epoch)] = r.sec;
  return t;
}

// Millisecond jumps of a scanned file, found independently of the program:
// per epoch the median over the GPS satellites of the step of C1 minus L1
// phase range, in whole milliseconds. Returns the running total per epoch
// (ms).
std::vector<int> ClockJumps(const SdScan& s, int& nJumps) {
  const int iC1 = TypeIndex(s, "C1"), iL1 = TypeIndex(s, "L1");
  std::vector<std::map<int, const SdScan::Rec*>> byEpoch(static_cast<std::size_t>(s.nEpoch));
  for (const SdScan::Rec& r : s.recs) byEpoch[static_cast<std::size_t>(r.epoch)][r.sat] = &r;
  std::vector<int> total(static_cast<std::size_t>(s.nEpoch), 0);
  nJumps = 0;
  for (int i = 1; i < s.nEpoch; ++i) {
    std::vector<double> steps;
    for (const auto& [sat, r] : byEpoch[static_cast<std::size_t>(i)]) {
      auto p = byEpoch[static_cast<std::size_t>(i - 1)].find(sat);
      if (p == byEpoch[static_cast<std::size_t>(i - 1)].end()) continue;
      const SdScan::Rec& a = *p->second;
      if (a.v[iC1] == 0 || r->v[iC1] == 0 || a.v[iL1] == 0 || r->v[iL1] == 0) continue;
      steps.push_back((r->v[iC1] - a.v[iC1]) - (r->v[iL1] - a.v[iL1]) * kLam1);
    }
    int j = 0;
    if (!steps.empty()) {
      std::sort(steps.begin(), steps.end());
      j = static_cast<int>(std::lround(steps[steps.size() / 2] / kMs));
    }
    nJumps += j != 0;
    total[static_cast<std::size_t>(i)] = total[static_cast<std::size_t>(i - 1)] + j;
  }
  return total;
}

// The report's preprocessing sections stand in the order of the steps.
void ExpectSectionOrder(const std::string& rep) {
  const std::size_t filter = At(rep, "FILTERING  P2/C7-C1 OBSERVATIONS:");
  const std::size_t jumps = At(rep, "  Correcting observations for MS jumps: ");
  const std::size_t l4 = At(rep, "   Number of L4 ambiguities           : ");
  const std::size_t mw = At(rep, "   Number of MW ambiguities           : ");
  const std::size_t table = At(rep, "  A-PRIORI VALUES OF AMBIGUITIES:");
  const std::size_t removed = At(rep, "  Removing unusable phase observations: ");
  ASSERT_NE(filter, std::string::npos);
  ASSERT_NE(removed, std::string::npos);
  EXPECT_LT(filter, jumps);
  EXPECT_LT(jumps, l4);
  EXPECT_LT(l4, mw);
  EXPECT_LT(mw, table);
  EXPECT_LT(table, removed);
}

// The a-priori values of every row against the means formed here from the
// file, with the phases shifted by the clock jumps found independently:
// L1: lam1 L1 - C1, count: records with C1, L1 and L2 (the L3 values).
void ExpectAprioriFromFile(const std::vector<AmbRow>& rows, const SdScan& s, const std::vector<int>& jumpMs) {
  const int iC1 = TypeIndex(s, "C1"), iL1 = TypeIndex(s, "L1"), iL2 = TypeIndex(s, "L2");
  for (const AmbRow& r : rows) {
    double sum = 0;
    int n1 = 0, n3 = 0;
    for (const SdScan::Rec& rec : s.recs) {
      if (rec.sat != r.sat || rec.sec < r.start - 1e-3 || rec.sec > r.end + 1e-3 || rec.v[iC1] == 0) continue;
      if (rec.v[iL1] != 0) {
        sum += rec.v[iL1] * kLam1 + jumpMs[static_cast<std::size_t>(rec.epoch)] * kMs - rec.v[iC1];
        ++n1;
        n3 += rec.v[iL2] != 0;
      }
    }
    ASSERT_GT(n1, 0) << r.sat;
    EXPECT_NEAR(r.x.at(0), sum / n1, 2e-3) << r.sat << " " << r.start;
    EXPECT_EQ(r.count, n3) << r.sat << " " << r.start;
  }
}

}  // namespace

// The example set: the code filter fits every record with both codes in one
// arc per satellite; no clock jump; every a-priori value is the mean formed
// here; the removed phases are those outside the table's arcs; nothing is
// left in the working directory.
TEST(ArcsRun, ExampleSetReport) {
  const std::string dir = ScratchDir();
  Result r = RunTesvar(GeonetArgs(Examples(kSd)), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& rep = r.out;
  ExpectSectionOrder(rep);

  const SdScan s = ScanSd(Examples(kSd));
  const int iC1 = TypeIndex(s, "C1"), iP2 = TypeIndex(s, "P2");
  // Per satellite: first and last epoch with both codes, and their count.
  std::map<int, FilterRow> expect;
  for (const SdScan::Rec& rec : s.recs) {
    if (rec.v[iC1] == 0 || rec.v[iP2] == 0) continue;
    auto it = expect.find(rec.sat);
    if (it == expect.end()) it = expect.emplace(rec.sat, FilterRow{rec.sat, rec.sec, rec.sec, 0, 0}).first;
    it->second.end = rec.sec;
    ++it->second.fitted;
  }
  const std::vector<FilterRow> filter = FilterTable(rep);
  ASSERT_EQ(filter.size(), expect.size());
  int total = 0;
  for (const FilterRow& f : filter) {
    const FilterRow& e = expect.at(f.sat);
    EXPECT_NEAR(f.start, e.start, 0.05);
    EXPECT_NEAR(f.end, e.end, 0.05);
    EXPECT_EQ(f.fitted, e.fitted) << f.sat;
    EXPECT_EQ(f.outliers, 0) << f.sat;
    total += f.fitted;
  }
  EXPECT_EQ(NumberAfter(rep, "  Number of all P2-C1 observations: "), total);

  int nJumps = 0;
  const std::vector<int> jumps = ClockJumps(s, nJumps);
  EXPECT_EQ(nJumps, 0);
  EXPECT_EQ(NumberAfter(rep, "  Correcting observations for MS jumps: "), 0);
  EXPECT_EQ(After(rep, "   Minimum number of observations/arc : "), "  15");
  EXPECT_EQ(After(rep, "   Maximum time gap                   : "), "  60.5 s");

  const std::vector<AmbRow> rows = AprioriTable(rep);
  const int nL4 = NumberAfter(rep, "   Number of L4 ambiguities           : ");
  const int nMW = NumberAfter(rep, "   Number of MW ambiguities           : ");
  EXPECT_GE(nL4, 7);
  EXPECT_EQ(nMW, nL4);
  EXPECT_EQ(NumberAfter(rep, "  Testing all ambiguities - # of OK   : "), static_cast<int>(rows.size()));
  EXPECT_EQ(static_cast<int>(rows.size()), nMW);
  ExpectAprioriFromFile(rows, s, jumps);
  for (const AmbRow& a : rows) EXPECT_GE(std::lround((a.end - a.start) / 30) + 1, 15);

  // Removed: every record with L1 that no row covers.
  int outside = 0;
  for (const SdScan::Rec& rec : s.recs) {
    bool covered = false;
    for (const AmbRow& a : rows) covered = covered || (a.sat == rec.sat && rec.sec >= a.start - 1e-3 && rec.sec <= a.end + 1e-3);
    outside += !covered;
  }
  EXPECT_EQ(NumberAfter(rep, "  Removing unusable phase observations: "), outside);

  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"stdout.txt", "stderr.txt"}));
}

// The 1 s set: one clock jump of the rover (5 ms at 05:27:29) counted once,
// and the a-priori values agree with the phases repaired here by the jump
// found independently.
TEST(ArcsRun, OneSecondSetWithClockJump) {
  const std::string sd = Shared("upc-2010077/UPC1_UPC2_2010077.sd");
  if (!Exists(sd)) GTEST_SKIP() << "shared data set upc-2010077 not present";
  const std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + sd, "-eg" + Shared("upc-2010077/brdc0770.10n"), "-csG", "-lC1,P2,L1,L2,L3", "-me15",
                        "-xSTA"},
                       dir);
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectSectionOrder(r.out);
  const SdScan s = ScanSd(sd);
  int nJumps = 0;
  const std::vector<int> jumps = ClockJumps(s, nJumps);
  EXPECT_EQ(nJumps, 1);
  EXPECT_EQ(NumberAfter(r.out, "  Correcting observations for MS jumps: "), nJumps);
  EXPECT_EQ(After(r.out, "   Minimum number of observations/arc : "), " 120");
  EXPECT_EQ(After(r.out, "   Maximum time gap                   : "), "  15.5 s");
  const std::vector<AmbRow> rows = AprioriTable(r.out);
  EXPECT_GE(rows.size(), 6u);
  EXPECT_EQ(NumberAfter(r.out, "   Number of MW ambiguities           : "), static_cast<int>(rows.size()));
  ExpectAprioriFromFile(rows, s, jumps);
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"stdout.txt", "stderr.txt"}));
}

namespace {

// The reports of the example file and of its edited copy.
struct Pair {
  Result base, edited;
};
Pair RunBoth(const std::function<bool(int, int, std::vector<double>&)>& f) {
  const std::string dir = ScratchDir();
  Pair p;
  p.base = RunTesvar(GeonetArgs(Examples(kSd)), dir);
  p.edited = RunTesvar(GeonetArgs(EditedExample(dir, f)), dir);
  return p;
}

constexpr int kEpoch = 60;  // injections start at this epoch index (00:29:59.998)
constexpr int kSat = 11;

}  // namespace

// One cycle added to L1 of G11 from epoch 60 on: the satellite's arc ends at
// epoch 59 and a new one starts at epoch 60; every other arc is unchanged.
TEST(ArcsRun, CycleSlipInjectedAddsOneArc) {
  const Pair p = RunBoth([](int epoch, int sat, std::vector<double>& v) {
    if (sat != kSat || epoch < kEpoch) return false;
    if (v[2] == 0) return false;
    v[2] += 1;
    return true;
  });
  ASSERT_EQ(p.base.status, 0) << p.base.err;
  ASSERT_EQ(p.edited.status, 0) << p.edited.err;
  const std::vector<double> t = EpochSeconds(ScanSd(Examples(kSd)));
  EXPECT_EQ(NumberAfter(p.edited.out, "   Number of L4 ambiguities           : "),
            NumberAfter(p.base.out, "   Number of L4 ambiguities           : ") + 1);
  const std::vector<AmbRow> a = AprioriTable(p.base.out), b = AprioriTable(p.edited.out);
  ASSERT_EQ(b.size(), a.size() + 1);
  std::vector<std::pair<int, double>> expect;  // (satellite, start) of the rows
  std::vector<double> ends;
  for (const AmbRow& r : a) {
    if (r.sat == kSat) {
      ASSERT_LT(r.start, t[kEpoch - 1]);
      expect.emplace_back(r.sat, r.start);
      ends.push_back(t[kEpoch - 1]);
      expect.emplace_back(r.sat, t[kEpoch]);
      ends.push_back(r.end);
    } else {
      expect.emplace_back(r.sat, r.start);
      ends.push_back(r.end);
    }
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    EXPECT_EQ(b[j].sat, expect[j].first) << j;
    EXPECT_NEAR(b[j].start, expect[j].second, 0.05) << j;
    EXPECT_NEAR(b[j].end, ends[j], 0.05) << j;
  }
}

// 299792.458 m added to every code of every satellite from epoch 60 on: one
// millisecond jump found and repaired; the arcs, the a-priori values and the
// code filter are those of the unchanged file.
TEST(ArcsRun, ClockJumpInjectedIsRepaired) {
  const Pair p = RunBoth([](int epoch, int, std::vector<double>& v) {
    if (epoch < kEpoch) return false;
    // Every code present; a missing code (0) stays missing.
    for (int j : {0, 1})
      if (v[j] != 0) v[j] += kMs;  // C1, P2
    return true;
  });
  ASSERT_EQ(p.base.status, 0) << p.base.err;
  ASSERT_EQ(p.edited.status, 0) << p.edited.err;
  EXPECT_EQ(NumberAfter(p.edited.out, "  Correcting observations for MS jumps: "),
            NumberAfter(p.base.out, "  Correcting observations for MS jumps: ") + 1);
  for (const char* line : {"   Number of L4 ambiguities           : ", "   Number of MW ambiguities           : ",
                           "  Number of all P2-C1 observations: ", "  Number of P2-C1 outliers        : ",
                           "  Removing unusable phase observations: "})
    EXPECT_EQ(After(p.edited.out, line), After(p.base.out, line)) << line;
  const std::vector<AmbRow> a = AprioriTable(p.base.out), b = AprioriTable(p.edited.out);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (std::size_t j = 0; j < a.size(); ++j) {
    EXPECT_EQ(b[j].sat, a[j].sat);
    EXPECT_EQ(b[j].start, a[j].start);
    EXPECT_EQ(b[j].end, a[j].end);
    EXPECT_EQ(b[j].count, a[j].count);
    for (std::size_t c = 0; c < a[j].x.size(); ++c) EXPECT_NEAR(b[j].x[c], a[j].x[c], 2e-4) << j << " " << c;
  }
}

// A 60 m blunder in P2 of G19 at epoch 60: the code filter leaves it out of
// the fit and removes it; nothing else changes in its table.
TEST(ArcsRun, CodeBlunderInjectedIsRemoved) {
  const Pair p = RunBoth([](int epoch, int sat, std::vector<double>& v) {
    if (sat != 19 || epoch != kEpoch) return false;
    v[1] += 60;
    return true;
  });
  ASSERT_EQ(p.base.status, 0) << p.base.err;
  ASSERT_EQ(p.edited.status, 0) << p.edited.err;
  const std::vector<FilterRow> a = FilterTable(p.base.out), b = FilterTable(p.edited.out);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t j = 0; j < a.size(); ++j) {
    EXPECT_EQ(b[j].sat, a[j].sat);
    EXPECT_EQ(b[j].fitted, a[j].fitted - (a[j].sat == 19));
    EXPECT_EQ(b[j].outliers, a[j].outliers + (a[j].sat == 19));
  }
  EXPECT_EQ(NumberAfter(p.edited.out, "  Number of P2-C1 outliers        : "),
            NumberAfter(p.base.out, "  Number of P2-C1 outliers        : ") + 1);
}

// Three runs at the same time in one working directory, each with its own
// report and log file: all succeed with the same report (but the date of
// the title and the run time), and the folder holds nothing else afterwards.
TEST(ArcsRun, ConcurrentRunsInOneDirectory) {
  const std::string dir = ScratchDir();
  const std::string work = dir + "/work";
  fs::create_directories(work);
  std::string cmd = "cd " + Quote(work) + " && (";
  for (int j = 0; j < 3; ++j) {
    std::string one = Quote(TESVAR_EXE);
    for (const std::string& a : GeonetArgs(Examples(kSd))) one += " " + Quote(a);
    one += " -v -worep" + std::to_string(j) + ".txt -welog" + std::to_string(j) + ".txt < /dev/null";
    cmd += "(" + one + "; echo $? > ../status" + std::to_string(j) + ") & ";
  }
  cmd += "wait)";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(work)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"rep0.txt", "rep1.txt", "rep2.txt", "log0.txt", "log1.txt", "log2.txt"}));
  auto stable = [](const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
      if (!Has(l, "DATE:") && !Has(l, "SUCCESFULLY ENDED")) out += l + "\n";
    return out;
  };
  const std::string first = stable(ReadAll(work + "/rep0.txt"));
  ASSERT_FALSE(AprioriTable(first).empty());
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(ReadAll(dir + "/status" + std::to_string(j)), "0\n") << ReadAll(work + "/log" + std::to_string(j) + ".txt");
    EXPECT_EQ(stable(ReadAll(work + "/rep" + std::to_string(j) + ".txt")), first) << j;
  }
}
