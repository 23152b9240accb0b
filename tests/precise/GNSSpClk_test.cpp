// RINEX precise clocks: epoch index searches, interpolation (also across a
// gap and against a real 30-s file), missing values, records of unlisted
// satellites, agreement with the SP3 clocks of the same product, and
// damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "GNSS/mjd.h"
#include "GNSS/xyzt.h"
#include "PROGINC/ProgramError.h"
#include "common/TestText.h"
#include "precise_test_util.h"

using precise_test::Exists;
using precise_test::Fixture;
using precise_test::ReadLines;
using precise_test::Shared;
using precise_test::WriteTemp;

namespace {

using Lines = std::vector<std::string>;

// 2013-02-23 (MJD 56346); the excerpt holds 00:00 to 01:30 every 5 min.
const uint32_t kDay = 56346;

void Read(GNSSpClk& c, const std::string& path) {
  c.SetFile(path.c_str());
  c.ReadFile();
}

Lines Excerpt() { return ReadLines(Fixture("igs17286_excerpt.clk")); }

// The excerpt without the records of one epoch (text of columns 9-34), or of
// one satellite at that epoch.
Lines Without(const std::string& epochText, const std::string& sat = "") {
  Lines out;
  for (const std::string& l : Excerpt()) {
    const bool rec = l.compare(0, 2, "AS") == 0 || l.compare(0, 2, "AR") == 0;
    if (rec && l.compare(8, epochText.size(), epochText) == 0 && (sat.empty() || l.compare(3, 3, sat) == 0))
      continue;
    out.push_back(l);
  }
  return out;
}

long double Clock(GNSSpClk& c, int16_t prn, const mjd& t, bool& ok) {
  long double dt = -1;
  c.SetEpochIndex(t);
  c.GetSatelliteClock(prn, t, dt);
  ok = c.DTisOK;
  return dt;
}

}  // namespace

TEST(GNSSpClk, ExcerptNodesAndMissingSatellites) {
  GNSSpClk c;
  Read(c, Fixture("igs17286_excerpt.clk"));
  EXPECT_EQ(c.GetNEpoch(), 19);
  EXPECT_EQ(c.GetNSatList(), 4);
  bool ok = false;
  // AS G01 2013 02 23 00 00 0.000000: 2.456368142402e-06; AS G02 at 00:45: 4.196484766950e-04.
  EXPECT_NEAR(static_cast<double>(Clock(c, 1, mjd(kDay, 0), ok)), 2.456368142402e-06, 1e-18);
  EXPECT_TRUE(ok);
  const Lines L = Excerpt();
  long double g02 = 0;
  for (const std::string& l : L)
    if (l.compare(0, 34, "AS G02  2013 02 23 00 45  0.000000") == 0) g02 = std::stold(l.substr(40, 19));
  ASSERT_NE(g02, 0);
  EXPECT_NEAR(static_cast<double>(Clock(c, 2, mjd(kDay, 2700), ok) - g02), 0, 1e-18);
  // G27 is listed but has no record; G05 is not listed: dt stays as it was.
  long double dt = 7;
  c.GetSatelliteClock(27, mjd(kDay, 2700), dt);
  EXPECT_FALSE(c.DTisOK);
  EXPECT_EQ(dt, 7);
  c.GetSatelliteClock(5, mjd(kDay, 2700), dt);
  EXPECT_FALSE(c.DTisOK);
  EXPECT_EQ(dt, 7);
}

// The index searches: full search and stepping from a previous
// index agree inside the file and differ only after its last epoch.
TEST(GNSSpClk, EpochIndexSearches) {
  GNSSpClk c;
  Read(c, Fixture("igs17286_excerpt.clk"));
  const int32_t last = c.GetNEpoch() - 1;  // 18, at 01:30 (5400 s)
  struct Row {
    long double sec;   // s of day
    int32_t from;      // previous index of the stepping search
    int32_t full;      // expected index of the full search
    int32_t stepping;  // expected index of the stepping search
    bool outside;      // outside the file's epochs: no clock
  };
  const Row rows[] = {
      {1650, 3, 5, 5, false},          // between epochs 5 and 6, stepping forward from 3
      {1000, 5, 3, 3, false},          // between epochs 3 and 4, stepping back from 5
      {1500, 5, 5, 5, false},          // on epoch 5
      {1520, 5, 5, 5, false},          // inside the previous interval
      {5400, 0, last, last, false},    // on the last epoch
      {5400.5L, 3, last - 1, last, false},  // within the travel-time slack after it
      {5410, 3, last - 1, last, true},   // 10 s after the last epoch
      {5800, 3, last - 1, last, true},   // 400 s after
  };
  testing::internal::CaptureStderr();
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.sec));
    c.SetEpochIndex(mjd(kDay, r.sec));
    EXPECT_EQ(c.GetEpochIx(), r.full);
    c.SetEpochIndex(mjd(kDay, r.sec), r.from);
    EXPECT_EQ(c.GetEpochIx(), r.stepping);
    long double dt = -1;
    c.GetSatelliteClock(1, mjd(kDay, r.sec), dt);
    EXPECT_EQ(c.DTisOK, !r.outside);
    if (r.outside) {
      EXPECT_EQ(dt, -1);  // left as it was: never extrapolated
    }
  }
  // 200 s before the first epoch: index 0 and no clock either. The file
  // itself says nothing: its caller counts the epochs it leaves out.
  mjd t(kDay - 1, 86400 - 200);
  c.SetEpochIndex(t);
  EXPECT_EQ(c.GetEpochIx(), 0);
  long double dt = 0;
  c.GetSatelliteClock(1, t, dt);
  EXPECT_FALSE(c.DTisOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The span the file serves (with the travel-time slack) and the one warning
// that names it with the epochs of an observation file left out.
TEST(GNSSpClk, CoverageAndTheEpochsLeftOut) {
  GNSSpClk c;
  EXPECT_FALSE(c.Covers(mjd(kDay, 0)));  // nothing read
  Read(c, Fixture("igs17286_excerpt.clk"));
  // s from the first epoch (00:00) to the last (01:30), and whether covered.
  const std::pair<long double, bool> rows[] = {{0, true},    {5400, true},    {5400.9L, true},
                                               {5401.5L, false}, {-0.9L, true}, {-1.5L, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.first));
    mjd t(kDay, 0);
    t += r.first;
    EXPECT_EQ(c.Covers(t), r.second);
  }
  testing::internal::CaptureStderr();
  c.ReportEpochsOutside(0, 480, "OBSERVATION FILE", "x.13o");
  c.ReportEpochsOutside(239, 480, "OBSERVATION FILE", "x.13o");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testutil::Occurrences(err, "Warning ->"), 1) << err;
  EXPECT_NE(err.find("#### " + std::string(prgutil::PrgName) + ": Warning -> PRECISE CLOCK FILE " +
                     Fixture("igs17286_excerpt.clk") +
                     " COVERS 2013-02-23 00:00:00.0 - 2013-02-23 01:30:00.0: 239 OF 480 EPOCHS OF OBSERVATION FILE "
                     "x.13o LIE OUTSIDE IT AND ARE NOT USED (NO SATELLITE CLOCK THERE)! ####"),
            std::string::npos)
      << err;
}

// A file whose epoch 00:40 is missing: between 00:35 and 00:45 the file
// cannot give a clock (its interval is 5 minutes), but next to the gap the
// window spans it and the interpolation uses the actual node epochs. A clock
// that is a quadratic in time is reproduced exactly there (closed form;
// nodes taken as equally spaced would be off by hundreds of ns), and the real
// clocks give back their full-file values within the noise of 5-minute IGS
// clocks.
TEST(GNSSpClk, GapInTheFile) {
  auto quadratic = [](long double t) { return 1e-4L + 1e-9L * t + 1e-13L * t * t; };  // s, t in s of day
  Lines L = Without("2013 02 23 00 40");
  for (std::string& l : L)
    if (l.compare(0, 6, "AS G01") == 0) {
      const long double t = std::stoi(l.substr(18, 3)) * 3600.0L + std::stoi(l.substr(21, 3)) * 60.0L;
      char buf[32];
      std::snprintf(buf, sizeof(buf), "%19.12Le", quadratic(t));
      l.replace(40, 19, buf);
    }
  GNSSpClk full, gap, synthetic;
  Read(full, Fixture("igs17286_excerpt.clk"));
  Read(gap, WriteTemp("gap.clk", Without("2013 02 23 00 40")));
  Read(synthetic, WriteTemp("quadratic.clk", L));
  EXPECT_EQ(gap.GetNEpoch(), 18);
  bool ok = false;
  for (long double sec : {2000.0L, 2900.0L}) {  // 00:33:20 before the gap, 00:48:20 after it
    SCOPED_TRACE(static_cast<double>(sec));
    EXPECT_NEAR(static_cast<double>(Clock(synthetic, 1, mjd(kDay, sec), ok) - quadratic(sec)), 0, 1e-15);
    EXPECT_TRUE(ok);
    for (int16_t s : {1, 2, 3}) {
      bool ok1 = false, ok2 = false;
      const long double truth = Clock(full, s, mjd(kDay, sec), ok1);
      const long double dt = Clock(gap, s, mjd(kDay, sec), ok2);
      ASSERT_TRUE(ok1 && ok2);
      EXPECT_NEAR(static_cast<double>(dt - truth), 0, 0.5e-9) << "G" << s;
    }
  }
  // Inside the gap, its ends excluded, nothing is formed and dt stays.
  for (long double sec : {2100.5L, 2400.0L, 2699.5L}) {
    long double dt = 7;
    gap.SetEpochIndex(mjd(kDay, sec));
    EXPECT_EQ(gap.GetSatelliteClock(1, mjd(kDay, sec), dt), ClockAnswer::NOT_SERVED) << static_cast<double>(sec);
    EXPECT_FALSE(gap.DTisOK);
    EXPECT_EQ(dt, 7);
  }
  EXPECT_EQ(Clock(gap, 1, mjd(kDay, 2100), ok), Clock(full, 1, mjd(kDay, 2100), ok));
  EXPECT_TRUE(ok);
}

// A satellite without a record at 00:40: every window holding that epoch
// refuses the clock between nodes and on 00:40 itself, but an epoch on a node
// with its own value (00:35, 00:45) takes that value; a window without the
// missing node interpolates as before.
TEST(GNSSpClk, MissingValueInTheWindow) {
  GNSSpClk c, full;
  Read(c, WriteTemp("missing.clk", Without("2013 02 23 00 40", "G02")));
  Read(full, Fixture("igs17286_excerpt.clk"));
  bool ok = true, okFull = false;
  for (long double sec : {2250.0L, 2400.0L, 2550.0L, 2699.0L}) {
    Clock(c, 2, mjd(kDay, sec), ok);
    EXPECT_FALSE(ok) << static_cast<double>(sec);
  }
  // On a node (within a millisecond, as an epoch moved by a receiver clock
  // error is): the node's value, which the full file's cubic gives there.
  for (long double sec : {2100.0L, 2700.0L, 2700.0005L}) {
    SCOPED_TRACE(static_cast<double>(sec));
    EXPECT_EQ(Clock(c, 2, mjd(kDay, sec), ok), Clock(full, 2, mjd(kDay, std::round(sec)), okFull));
    EXPECT_TRUE(ok);
  }
  Clock(c, 2, mjd(kDay, 4500), ok);
  EXPECT_TRUE(ok);
  Clock(c, 1, mjd(kDay, 2400), ok);
  EXPECT_TRUE(ok);
}

// A record of a satellite that the header does not list is passed over with
// one warning, the others are read as before.
TEST(GNSSpClk, RecordOfAnUnlistedSatellite) {
  Lines L = Excerpt();
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i].compare(0, 6, "AS G01") == 0) {
      std::string x = L[i];
      x.replace(3, 3, "G05");
      L.insert(L.begin() + static_cast<long>(i) + 1, x);
      x.replace(3, 3, "S20");
      L.insert(L.begin() + static_cast<long>(i) + 1, x);
      break;
    }
  GNSSpClk c, ref;
  Read(ref, Fixture("igs17286_excerpt.clk"));
  testing::internal::CaptureStderr();
  Read(c, WriteTemp("unlisted.clk", L));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("2 CLOCK RECORD(S) OF SATELLITES NOT IN THE HEADER LIST PASSED OVER"), std::string::npos)
      << err;
  bool ok = false, okr = false;
  EXPECT_EQ(Clock(c, 1, mjd(kDay, 1234), ok), Clock(ref, 1, mjd(kDay, 1234), okr));
  EXPECT_TRUE(ok);
  Clock(c, 5, mjd(kDay, 1234), ok);
  EXPECT_FALSE(ok);
  Clock(c, 20, mjd(kDay, 1234), ok);
  EXPECT_FALSE(ok);
}

namespace {

struct Damage {
  const char* name;
  std::function<void(Lines&)> edit;  // applied to the excerpt
  const char* frame;                 // expected in the frame
};

int FirstAS(const Lines& L) {
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i].compare(0, 3, "AS ") == 0) return static_cast<int>(i);
  return -1;
}

int HeaderEnd(const Lines& L) {
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i].find("END OF HEADER") != std::string::npos) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(GNSSpClkDeathTest, DamagedFilesEndWithTheFrame) {
  const std::vector<Damage> table = {
      {"empty", [](Lines& L) { L.clear(); },
       "RINEX CLOCK FILE - UNSUCCESFUL READING \\(HEADER\\) \\[.*damaged\\.clk\\]!"},
      {"not a clock file", [](Lines& L) { L[0][20] = 'O'; },
       "RINEX TYPE IS NOT 'C' \\(LINE 1\\) \\[.*damaged\\.clk\\]!"},
      {"header cut", [](Lines& L) { L.resize(static_cast<std::size_t>(HeaderEnd(L))); },
       "RINEX CLOCK FILE - UNSUCCESFUL READING \\(HEADER\\) \\(LINE [1-9][0-9]*\\) \\[.*damaged\\.clk\\]!"},
      {"header cut in the satellite list",
       [](Lines& L) {
         for (std::size_t i = 0; i < L.size(); ++i)
           if (L[i].find("PRN LIST") != std::string::npos) {
             L.resize(i);
             return;
           }
       },
       "RINEX CLOCK FILE - UNSUCCESFUL READING \\(HEADER\\) \\(LINE [1-9][0-9]*\\) \\[.*damaged\\.clk\\]!"},
      {"no satellite list",
       [](Lines& L) {
         L.erase(std::remove_if(L.begin(), L.end(),
                                [](const std::string& l) {
                                  return l.find("# OF SOLN SATS") != std::string::npos ||
                                         l.find("PRN LIST") != std::string::npos;
                                }),
                 L.end());
       },
       "NO SATELLITE LIST"},
      {"absurd satellite count",
       [](Lines& L) {
         for (std::string& l : L)
           if (l.find("# OF SOLN SATS") != std::string::npos) l.replace(0, 6, "  9999");
       },
       "NUMBER OF SATELLITES NOT VALID"},
      {"satellite list too short",
       [](Lines& L) {
         for (std::string& l : L)
           if (l.find("# OF SOLN SATS") != std::string::npos) l.replace(0, 6, "     5");
       },
       "SATELLITE LIST (ENTRY NOT VALID|SHORTER)"},
      {"garbage clock value", [](Lines& L) { L[FirstAS(L)].replace(44, 3, "x.y"); }, "CLOCK VALUE NOT VALID"},
      // Forms the C library reads, but no clock file writes.
      {"hexadecimal clock value", [](Lines& L) { L[FirstAS(L)].replace(40, 19, "              0x1p3"); },
       "CLOCK VALUE NOT VALID \\(LINE"},
      {"infinite clock value", [](Lines& L) { L[FirstAS(L)].replace(40, 19, "                inf"); },
       "CLOCK VALUE NOT VALID \\(LINE"},
      {"nan clock value", [](Lines& L) { L[FirstAS(L)].replace(40, 19, "                nan"); },
       "CLOCK VALUE NOT VALID \\(LINE"},
      {"overflowing clock value", [](Lines& L) { L[FirstAS(L)].replace(40, 19, "              1e999"); },
       "CLOCK VALUE NOT VALID \\(LINE"},
      {"garbage epoch", [](Lines& L) { L[FirstAS(L)].replace(12, 3, " ab"); }, "EPOCH OF A CLOCK RECORD NOT VALID"},
      {"truncated last record", [](Lines& L) { L.back() = L.back().substr(0, 45); }, "CLOCK RECORD TRUNCATED"},
      {"over-long line", [](Lines& L) { L[FirstAS(L) + 3] += std::string(100, '9'); }, "LINE TOO LONG"},
      {"epochs out of order",
       [](Lines& L) {
         std::string l = L[FirstAS(L)];
         L.push_back(l);
       },
       "CLOCK EPOCHS NOT IN TIME ORDER"},
      {"one epoch only", [](Lines& L) { L.resize(static_cast<std::size_t>(FirstAS(L) + 3)); },
       "FEWER THAN TWO CLOCK EPOCHS"},
  };
  for (const Damage& d : table) {
    SCOPED_TRACE(d.name);
    Lines L = Excerpt();
    d.edit(L);
    const std::string path = WriteTemp("damaged.clk", L);
    EXPECT_EXIT(
        {
          GNSSpClk c;
          Read(c, path);
        },
        testing::ExitedWithCode(1), std::string("Error -> .*") + d.frame);
  }
  EXPECT_EXIT(
      {
        GNSSpClk c;
        Read(c, Fixture("no_such_file.clk"));
      },
      testing::ExitedWithCode(1), "Error -> RINEX CLOCK FILE .*FILE CANNOT BE OPENED");
}

namespace {

// The 30-s file with only its records at whole 5 minutes, and the one with
// every tenth 30-s epoch of the middle of the day left out (isolated gaps).
void Thin(const Lines& L, Lines& five, Lines& holes, std::vector<long double>& holeSec) {
  bool header = true;
  for (const std::string& l : L) {
    if (header || l.compare(0, 2, "AS") != 0) {
      five.push_back(l);
      holes.push_back(l);
      if (l.find("END OF HEADER") != std::string::npos) header = false;
      continue;
    }
    const int h = std::stoi(l.substr(18, 3));
    const int m = std::stoi(l.substr(21, 3));
    const double s = std::stod(l.substr(24, 10));
    const long double sec = h * 3600.0L + m * 60.0L + s;
    const long k = std::lround(static_cast<double>(sec) / 30);
    if (k % 10 == 0) five.push_back(l);
    if (sec >= 6 * 3600 && sec < 18 * 3600 && k % 10 == 5) {
      if (holeSec.empty() || holeSec.back() != sec) holeSec.push_back(sec);
    } else {
      holes.push_back(l);
    }
  }
}

}  // namespace

// A real 30-s clock file (WHU, 2020-01-01): its 5-minute subset interpolated
// at the 30-s epochs of the middle of the day, and the 30-s file with single
// epochs left out interpolated next to them (across them it gives nothing),
// against the 30-s values. The
// differences are the clocks' own short-term noise: measured 0.08 ns RMS
// over all (0.8 ns at most) for the 5-minute subset, about 0.1-0.17 ns RMS
// for the rubidium clocks of GPS block IIR, 0.01 ns for block IIF and below
// 0.02 ns for the Galileo hydrogen masers; next to a left-out epoch 0.004 ns
// RMS (0.03 ns at most).
TEST(GNSSpClk, RealFileAgainstThirtySecondClocks) {
  const std::string f = Shared("bjfs-2020001/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK");
  if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  Lines five, holes;
  std::vector<long double> holeSec;
  Thin(ReadLines(f), five, holes, holeSec);
  GNSSpClk c30, c5, cHoles;
  Read(c30, f);
  Read(c5, WriteTemp("five.clk", five));
  Read(cHoles, WriteTemp("holes.clk", holes));
  EXPECT_EQ(c30.GetNEpoch(), 2880);
  EXPECT_EQ(c5.GetNEpoch(), 288);
  EXPECT_EQ(c30.GetNSatList(), 80);
  const uint32_t day = 58849;  // 2020-01-01

  struct Stats {
    double sum2 = 0, worst = 0;
    int n = 0;
    void Add(double d) {
      sum2 += d * d;
      worst = std::max(worst, std::fabs(d));
      ++n;
    }
    double Rms() const { return n > 0 ? std::sqrt(sum2 / n) : 0; }
  } fiveMin, leaveOne, galileo;

  const int16_t sats[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 15, 17, 19, 24, 25, 26, 30, 201, 203, 208, 211, 224};
  for (int16_t s : sats) {
    for (long double sec = 6 * 3600; sec < 18 * 3600; sec += 30) {
      const mjd t(day, sec);
      bool ok30 = false, ok5 = false;
      const long double truth = Clock(c30, s, t, ok30);
      const long double v5 = Clock(c5, s, t, ok5);
      if (!ok30 || !ok5) continue;
      fiveMin.Add(static_cast<double>(v5 - truth));
      if (s > 200) galileo.Add(static_cast<double>(v5 - truth));
    }
    for (long double hole : holeSec) {
      // In the gap itself the file gives nothing; 45 s before and after it
      // the window spans the gap and the cubic runs on its uneven nodes.
      bool okh = true;
      Clock(cHoles, s, mjd(day, hole), okh);
      EXPECT_FALSE(okh);
      for (long double sec : {hole - 45, hole + 45}) {
        const mjd t(day, sec);
        bool ok30 = false;
        const long double truth = Clock(c30, s, t, ok30);
        const long double vh = Clock(cHoles, s, t, okh);
        if (!ok30 || !okh) continue;
        leaveOne.Add(static_cast<double>(vh - truth));
      }
    }
  }
  std::printf("5-min vs 30-s: %d values, RMS %.4f ns, largest %.4f ns\n", fiveMin.n, fiveMin.Rms() * 1e9,
              fiveMin.worst * 1e9);
  std::printf("leave-one-out 30-s: %d values, RMS %.4f ns, largest %.4f ns\n", leaveOne.n, leaveOne.Rms() * 1e9,
              leaveOne.worst * 1e9);
  EXPECT_GT(fiveMin.n, 20000);
  EXPECT_GT(leaveOne.n, 2000);
  EXPECT_LT(fiveMin.Rms(), 0.1e-9);
  EXPECT_LT(fiveMin.worst, 1e-9);
  EXPECT_LT(galileo.Rms(), 0.02e-9);
  EXPECT_LT(leaveOne.Rms(), 0.06e-9);
}

// The same product's SP3 clocks (IGS final, 2013-02-23): at every 15-minute
// SP3 epoch the clock file's value agrees with the SP3 clock to the SP3
// resolution of 1 ps, for every satellite with a clock in both.
TEST(GNSSpClk, RealFileAgreesWithTheSp3Clocks) {
  const std::string fc = Shared("products-2013054/igs17286.clk");
  const std::string fo = Shared("products-2013054/igs17286.sp3");
  if (!Exists(fc) || !Exists(fo)) GTEST_SKIP() << "shared data absent: " << fc;
  GNSSpClk c;
  Read(c, fc);
  GNSSpEph e;
  e.SetFile(fo.c_str());
  e.ReadFile();
  EXPECT_EQ(c.GetNSatList(), 32);  // the PRN list of three lines: 15 + 15 + 2
  int n = 0;
  for (int i = 0; i < e.GetNEpoch(); ++i) {
    for (uint16_t s = 1; s <= 32; ++s) {
      xyzt p, v;
      e.CalcSatPosition(s, e.GetMJD(i), p, v);
      bool ok = false;
      const long double dt = Clock(c, static_cast<int16_t>(s), e.GetMJD(i), ok);
      if (!e.DTisOK || !ok) continue;
      EXPECT_NEAR(static_cast<double>(dt - p.GetT()), 0, 0.6e-12) << "G" << s << " epoch " << i;
      ++n;
    }
  }
  EXPECT_GT(n, 2500);
}
