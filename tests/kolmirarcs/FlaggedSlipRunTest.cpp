// Cycle slips flagged by the receiver: the first 300 epochs of the BJFS day
// (2020-001, GPS, 30 s) with slips of (3, 2), (1, 0), (0, 1), (1, 1) and
// (9, 7) cycles written into five satellites in the middle of their arcs,
// with and without bit 0 of the loss-of-lock indicator set on both phases at
// the slip. A flagged slip starts a new arc and the position stays with that
// of the clean excerpt.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/BjfsInputs.h"
#include "common/ProgramRun.h"

using namespace progrun;

namespace {

constexpr int kEpochs = 300;
constexpr int kFirstDay = 58849;  // MJD of 2020-01-01
constexpr double kInterval = 30.0;  // s

// n1 L1 and n2 L2 cycles added to sat from epoch `from` (counted from 0) to
// the end of the excerpt.
struct Slip {
  int sat;
  int from;
  int n1, n2;  // cycles
};

// Inside the clean day's arcs G05 0-214, G13 0-306, G15 0-497, G24 23-299,
// G21 0-492; (1, 1) and (9, 7) barely move the geometry-free phase.
const std::vector<Slip> kSlips = {{5, 100, 3, 2}, {13, 150, 1, 0}, {15, 120, 0, 1}, {24, 150, 1, 1}, {21, 200, 9, 7}};

int Num(const std::string& line, std::size_t pos, std::size_t len) {
  return pos < line.size() ? std::atoi(line.substr(pos, len).c_str()) : 0;
}

// The first kEpochs epochs of the RINEX 2 file src, the slips written in;
// with flag, bit 0 of the indicator set on L1 and L2 at each slip's epoch.
std::string Excerpt(const std::string& src, const std::vector<Slip>& slips, bool flag) {
  std::ifstream in(src);
  std::ostringstream out;
  std::string line;
  int nTypes = 0, iL1 = -1, iL2 = -1;
  std::vector<std::string> types;
  while (std::getline(in, line)) {
    out << line << '\n';
    if (line.find("# / TYPES OF OBSERV") != std::string::npos) {
      if (nTypes == 0) nTypes = Num(line, 0, 6);
      for (std::size_t p = 6; p + 6 <= 60 && p + 6 <= line.size(); p += 6) {
        std::istringstream t(line.substr(p, 6));
        std::string name;
        if (t >> name) types.push_back(name);
      }
    }
    if (line.find("END OF HEADER") != std::string::npos) break;
  }
  for (int t = 0; t < static_cast<int>(types.size()); ++t) {
    if (types[t] == "L1") iL1 = t;
    if (types[t] == "L2") iL2 = t;
  }
  EXPECT_GE(iL1, 0);
  EXPECT_GE(iL2, 0);
  const int linesPerSat = (nTypes + 4) / 5;
  for (int e = 0; e < kEpochs && std::getline(in, line); ++e) {
    out << line << '\n';
    const int n = Num(line, 29, 3);
    std::string sats = line.substr(32, 36);
    for (int c = 0; c < (n - 1) / 12; ++c) {
      std::getline(in, line);
      out << line << '\n';
      sats += line.substr(32, 36);
    }
    for (int s = 0; s < n; ++s) {
      std::vector<std::string> obs(static_cast<std::size_t>(linesPerSat));
      for (std::string& l : obs) std::getline(in, l);
      const int prn = sats[3 * s] == 'G' ? Num(sats, 3 * s + 1, 2) : -1;
      for (const Slip& sl : slips) {
        if (sl.sat != prn || e < sl.from) continue;
        for (auto [t, cycles] : {std::pair<int, int>{iL1, sl.n1}, {iL2, sl.n2}}) {
          std::string& l = obs[static_cast<std::size_t>(t / 5)];
          const std::size_t at = 16 * static_cast<std::size_t>(t % 5);
          if (l.size() < at + 16) l.resize(at + 16, ' ');
          const double v = std::atof(l.substr(at, 14).c_str());
          if (v == 0.0) continue;
          char field[32];
          std::snprintf(field, sizeof field, "%14.3f", v + cycles);
          l.replace(at, 14, field);
          if (flag && e == sl.from) {
            const int lli = std::isdigit(static_cast<unsigned char>(l[at + 14])) ? l[at + 14] - '0' : 0;
            l[at + 14] = static_cast<char>('0' + (lli | 1));
          }
        }
      }
      for (const std::string& l : obs) out << l << '\n';
    }
  }
  return out.str();
}

// Runs Kolmir on the excerpt written into a scratch folder of its own.
Result RunOn(const std::string& name, const std::string& rinex) {
  const std::string dir = ScratchDir() + "/" + name;
  std::filesystem::create_directories(dir);
  WriteFile(dir + "/bjfs0010.20o", rinex);
  std::vector<std::string> a =
      BjfsInputArgs({"-pv" + Shared("products-2013054/igs08_1719.atx"), "-tmGPT2,GLPT2", "-csG", "-xSTA",
                     "-lPc3,L3", "-ti02:00:00"});
  a[0] = "-rbjfs0010.20o";
  return RunProgram(KOLMIR_EXE, a, dir);
}

// Estimated ECEF position of a report, m.
std::vector<double> Position(const std::string& report) {
  std::vector<double> x;
  const std::size_t at = report.find("ECEF COORDINATES:");
  if (at == std::string::npos) return x;
  for (const char* row : {"    X: ", "    Y: ", "    Z: "}) {
    std::istringstream in(After(report.substr(at), row));
    double apr = 0, corr = 0, est = 0;
    if (in >> apr >> corr >> est) x.push_back(est);
  }
  return x;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != 3 || b.size() != 3) return NAN;
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// True when the report's screened arcs (before any connection) have an arc
// of G<prn> that starts at epoch e of the first day.
bool ArcStartsAt(const std::string& report, int prn, int e) {
  const std::size_t from = report.find("A-PRIORI VALUES OF AMBIGUITIES:");
  const std::size_t to = report.find("Removing unusable phase observations", from);
  if (from == std::string::npos || to == std::string::npos) return false;
  std::istringstream in(report.substr(from, to - from));
  char sat[8];
  std::snprintf(sat, sizeof sat, "   G%2d", prn);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 14 || line.compare(8, 6, sat) != 0) continue;
    std::istringstream f(line.substr(14));
    int day = 0;
    double sec = -1;
    if (f >> day >> sec && day == kFirstDay && std::fabs(sec - kInterval * e) < 0.05) return true;
  }
  return false;
}

}  // namespace

TEST(FlaggedSlip, StartsANewArcAndKeepsTheCleanPosition) {
  for (const std::string& f : {Bjfs("bjfs0010.20o"), Shared("products-2013054/igs08_1719.atx")})
    if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  const std::string src = Bjfs("bjfs0010.20o");
  const Result clean = RunOn("clean", Excerpt(src, {}, false));
  const Result flagged = RunOn("flagged", Excerpt(src, kSlips, true));
  const Result unflagged = RunOn("unflagged", Excerpt(src, kSlips, false));
  for (const Result* r : {&clean, &flagged, &unflagged}) ASSERT_EQ(r->status, 0) << r->err << r->out;

  for (const Slip& s : kSlips) {
    SCOPED_TRACE(s.sat);
    EXPECT_FALSE(ArcStartsAt(clean.out, s.sat, s.from));
    EXPECT_TRUE(ArcStartsAt(flagged.out, s.sat, s.from)) << flagged.out;
  }
  const std::vector<double> x0 = Position(clean.out);
  ASSERT_EQ(x0.size(), 3u) << clean.out;
  // The connection repairs each flagged slip here and joins its arcs: the
  // position stays within a few millimetres of the clean one, whose
  // precision is about 1 cm on 2.5 hours (an arc left apart would keep an
  // ambiguity of its own and may move it by more on so short a span).
  EXPECT_LT(Distance(Position(flagged.out), x0), 0.005);
  // Without the flags the default screening sees none of these slips, and
  // the same file lands metres off: the slips written in are real.
  EXPECT_GT(Distance(Position(unflagged.out), x0), 0.1);
}
