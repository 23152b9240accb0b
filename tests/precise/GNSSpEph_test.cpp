// SP3 precise orbits: reading (also of files whose records are re-ordered,
// missing, or mixed with velocity records), interpolation against the real
// records, the light-time solution, and damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GNSS/GNSSpEph.h"
#include "GNSS/antexNew.h"
#include "GNSS/neu.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "precise_test_util.h"

using precise_test::Exists;
using precise_test::Fixture;
using precise_test::ReadLines;
using precise_test::Shared;
using precise_test::WriteTemp;

namespace {

using Lines = std::vector<std::string>;

// First epoch of the excerpt: 2013-02-23 00:00:00 GPS time, MJD 56346.
const uint32_t kDay = 56346;

void Read(GNSSpEph& e, const std::string& path) {
  e.SetFile(path.c_str());
  e.ReadFile();
}

Lines Excerpt() { return ReadLines(Fixture("igs17286_excerpt.sp3")); }

bool IsP(const std::string& l) { return !l.empty() && l[0] == 'P'; }

// Index of the n-th line (from 0) for which pred holds; -1 when none.
int FindLine(const Lines& L, const std::function<bool(const std::string&)>& pred, int n = 0) {
  for (std::size_t i = 0; i < L.size(); ++i)
    if (pred(L[i]) && n-- == 0) return static_cast<int>(i);
  return -1;
}

// Satellites and epochs at which two readers are compared.
const uint16_t kSats[] = {1, 2, 3, 27};

void ExpectSamePositions(GNSSpEph& a, GNSSpEph& b, const std::vector<uint16_t>& sats) {
  for (uint16_t s : sats) {
    for (long double sec : {1000.0L, 4567.0L, 9000.0L, 12345.0L, 16000.0L}) {
      xyzt pa, va, pb, vb;
      a.CalcSatPosition(s, mjd(kDay, sec), pa, va);
      const bool oka = a.PSisOK;
      b.CalcSatPosition(s, mjd(kDay, sec), pb, vb);
      ASSERT_EQ(oka, b.PSisOK) << "satellite " << s << " at " << static_cast<double>(sec);
      if (!oka) continue;
      EXPECT_EQ(pa.GetX(), pb.GetX()) << "satellite " << s;
      EXPECT_EQ(pa.GetY(), pb.GetY()) << "satellite " << s;
      EXPECT_EQ(pa.GetZ(), pb.GetZ()) << "satellite " << s;
      EXPECT_EQ(pa.GetT(), pb.GetT()) << "satellite " << s;
    }
  }
}

}  // namespace

TEST(GNSSpEph, ExcerptHeaderAndNodes) {
  GNSSpEph e;
  Read(e, Fixture("igs17286_excerpt.sp3"));
  EXPECT_EQ(e.GetNEpoch(), 20);
  EXPECT_EQ(e.GetNSatList(), 4);
  EXPECT_EQ(e.GetSatList(3), 27);
  // PG01 of the first epoch: -17452.652427 -13688.853191 -14684.885191 km, 2.456368 us.
  xyzt p, v;
  e.CalcSatPosition(1, mjd(kDay, 0), p, v);
  ASSERT_TRUE(e.PSisOK);
  ASSERT_TRUE(e.DTisOK);
  EXPECT_NEAR(static_cast<double>(p.GetX()), -17452652.427, 1e-6);
  EXPECT_NEAR(static_cast<double>(p.GetY()), -13688853.191, 1e-6);
  EXPECT_NEAR(static_cast<double>(p.GetZ()), -14684885.191, 1e-6);
  EXPECT_NEAR(static_cast<double>(p.GetT()), 2.456368e-6, 1e-15);
  // Accuracy codes 12 8 11 107 with bases 1.25 mm and 1.025 ps.
  EXPECT_NEAR(static_cast<double>(e.GetSatPosSig(0).GetX()), std::pow(1.25, 12) * 1e-3, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.GetSatPosSig(0).GetT()), std::pow(1.025, 107) * 1e-12, 1e-20);
  // A node in the middle of the file is reproduced exactly.
  e.CalcSatPosition(2, mjd(kDay, 9 * 900), p, v);
  const xyzt& node = e.GetSatPos(9 * 4 + 1);
  EXPECT_NEAR(static_cast<double>(p.GetX() - node.GetX()), 0, 1e-6);
  EXPECT_NEAR(static_cast<double>(p.GetZ() - node.GetZ()), 0, 1e-6);
}

TEST(GNSSpEph, VelocityIsTheDerivativeOfThePosition) {
  GNSSpEph e;
  Read(e, Fixture("igs17286_excerpt.sp3"));
  // On a node (the derivative with the node's own factor left out) and
  // between nodes: central difference of the interpolated positions over 1 s.
  for (long double sec : {5.0L * 900, 7000.0L}) {
    xyzt p0, p1, v, dummy;
    e.CalcSatPosition(1, mjd(kDay, sec), dummy, v);
    e.CalcSatPosition(1, mjd(kDay, sec - 0.5L), p0, dummy);
    e.CalcSatPosition(1, mjd(kDay, sec + 0.5L), p1, dummy);
    EXPECT_NEAR(static_cast<double>(v.GetX()), static_cast<double>(p1.GetX() - p0.GetX()), 1e-4);
    EXPECT_NEAR(static_cast<double>(v.GetY()), static_cast<double>(p1.GetY() - p0.GetY()), 1e-4);
    EXPECT_NEAR(static_cast<double>(v.GetZ()), static_cast<double>(p1.GetZ() - p0.GetZ()), 1e-4);
    EXPECT_EQ(v.GetT(), 0);
  }
}

TEST(GNSSpEph, MissingClockAndUnlistedSatellite) {
  GNSSpEph e;
  Read(e, Fixture("igs17286_excerpt.sp3"));
  const xyz rec(-2148744.58, 4426641.16, 4044655.80);  // BJFS
  xyzt p, v;
  // G27: every clock of the file is 999999.999999 in a 60-character line.
  EXPECT_GT(e.CalcSatPosition(27, mjd(kDay, 3000), rec, p, v), 2e7);
  EXPECT_TRUE(e.PSisOK);
  EXPECT_FALSE(e.DTisOK);
  // G03: the missing-clock value in a longer line at epoch 10 (02:30) only.
  EXPECT_GT(e.CalcSatPosition(3, mjd(kDay, 9300), rec, p, v), 2e7);
  EXPECT_TRUE(e.PSisOK);
  EXPECT_FALSE(e.DTisOK);
  e.CalcSatPosition(3, mjd(kDay, 3000), rec, p, v);
  EXPECT_TRUE(e.PSisOK);
  EXPECT_TRUE(e.DTisOK);
  // G05 is not in the file: no position, range -1.
  EXPECT_EQ(e.CalcSatPosition(5, mjd(kDay, 3000), rec, p, v), -1);
  EXPECT_FALSE(e.PSisOK);
  EXPECT_FALSE(e.DTisOK);
}

// A position field of 0.000000 marks a bad or absent value in SP3: one such
// coordinate (X alone here) makes the node missing, as a record without any
// position does, for every window that holds it; windows without it, and
// the other satellites, are unchanged.
TEST(GNSSpEph, ZeroCoordinateIsAMissingNode) {
  Lines L = Excerpt();
  // G01 at epoch 1 (00:15), a node of the windows of epochs before 02:00.
  const int k = FindLine(L, [](const std::string& l) { return l.compare(0, 4, "PG01") == 0; }, 1);
  ASSERT_GE(k, 0);
  L[static_cast<std::size_t>(k)].replace(4, 14, "      0.000000");
  GNSSpEph e, full;
  Read(e, WriteTemp("zero_x.sp3", L));
  Read(full, Fixture("igs17286_excerpt.sp3"));
  xyzt p, v, pf, vf;
  for (long double sec : {0.0L, 900.0L, 3000.0L, 7000.0L}) {
    e.CalcSatPosition(1, mjd(kDay, sec), p, v);
    EXPECT_FALSE(e.PSisOK) << static_cast<double>(sec);
    EXPECT_FALSE(e.DTisOK) << static_cast<double>(sec);
  }
  for (long double sec : {7300.0L, 16000.0L}) {
    e.CalcSatPosition(1, mjd(kDay, sec), p, v);
    full.CalcSatPosition(1, mjd(kDay, sec), pf, vf);
    ASSERT_TRUE(e.PSisOK) << static_cast<double>(sec);
    EXPECT_EQ(p.GetX(), pf.GetX());
    EXPECT_EQ(p.GetT(), pf.GetT());
  }
  ExpectSamePositions(e, full, {2, 3, 27});
}

// Every record is stored under the satellite it names and the epoch of its
// epoch line: velocity and correlation records are passed over, re-ordered
// records land where they belong, and a missing record is a missing node.
TEST(GNSSpEph, RecordsKeyedBySatelliteAndEpoch) {
  GNSSpEph ref;
  Read(ref, Fixture("igs17286_excerpt.sp3"));

  // Velocity file: flag V, a V record after every P record, and EP/EV lines.
  Lines vel;
  for (const std::string& l : Excerpt()) {
    vel.push_back(l);
    if (IsP(l)) {
      vel.push_back("V" + l.substr(1, 3) + "  -5000.000000  12000.000000  -1000.000000     -0.000123");
      if (l.compare(1, 3, "G02") == 0) {
        vel.push_back("EP  55 55 55     222 1234567 -1234567 5999999      -30      21 -1230000");
        vel.push_back("EV  22 22 22     111 1234567 1234567 1234567 1234567 1234567 1234567");
      }
    }
  }
  vel[0][2] = 'V';
  GNSSpEph ev;
  Read(ev, WriteTemp("vel.sp3", vel));
  ExpectSamePositions(ref, ev, {1, 2, 3, 27});

  // Records of each epoch in reverse order (epoch blocks in time order).
  const Lines L = Excerpt();
  const int firstEpoch = FindLine(L, [](const std::string& l) { return !l.empty() && l[0] == '*'; });
  Lines rev(L.begin(), L.begin() + firstEpoch);
  std::vector<Lines> blocks;
  for (int i = firstEpoch; i < static_cast<int>(L.size()) && L[i] != "EOF"; ++i) {
    if (L[i][0] == '*') blocks.push_back({L[i]});
    else blocks.back().insert(blocks.back().begin() + 1, L[i]);
  }
  for (const Lines& b : blocks) rev.insert(rev.end(), b.begin(), b.end());
  rev.push_back("EOF");
  GNSSpEph er;
  Read(er, WriteTemp("reversed.sp3", rev));
  ExpectSamePositions(ref, er, {1, 2, 3, 27});

  // G02 without its record at epoch 10: read by position in the file, the
  // next epoch line would be taken for a record and G27's slot would hold
  // another satellite. Here every 14-node window of G02 lacks a node.
  Lines miss = Excerpt();
  const int g02 = FindLine(miss, [](const std::string& l) { return l.compare(0, 4, "PG02") == 0; }, 10);
  ASSERT_GT(g02, 0);
  miss.erase(miss.begin() + g02);
  GNSSpEph em;
  Read(em, WriteTemp("missing.sp3", miss));
  ExpectSamePositions(ref, em, {1, 3, 27});
  const xyz rec(-2148744.58, 4426641.16, 4044655.80);
  xyzt p, v;
  EXPECT_EQ(em.CalcSatPosition(2, mjd(kDay, 9000), rec, p, v), -1);
  EXPECT_FALSE(em.PSisOK);
  EXPECT_EQ(em.GetSat(10 * 4 + 1), 0);
  EXPECT_EQ(em.GetSat(10 * 4 + 2), 3);
}

// System letters: C and J keep their own numbers; a letter of a system the
// programs do not know is passed over with a warning and never turns into a
// GPS number.
TEST(GNSSpEph, SystemLetters) {
  GNSSpEph ref;
  Read(ref, Fixture("igs17286_excerpt.sp3"));
  Lines L = Excerpt();
  for (std::string& l : L) {
    if (l.compare(0, 1, "+") == 0 && l.compare(0, 2, "++") != 0) {
      const std::size_t k = l.find("G01G02G03G27");
      if (k != std::string::npos) l.replace(k, 12, "G01C02J03S27");
    }
    if (l.compare(0, 4, "PG02") == 0) l.replace(1, 1, "C");
    if (l.compare(0, 4, "PG03") == 0) l.replace(1, 1, "J");
    if (l.compare(0, 4, "PG27") == 0) l.replace(1, 1, "S");
  }
  GNSSpEph e;
  testing::internal::CaptureStderr();
  Read(e, WriteTemp("letters.sp3", L));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("1 SATELLITE(S) OF SYSTEMS OTHER THAN G, R, E, C, J PASSED OVER"), std::string::npos) << err;
  EXPECT_EQ(e.GetSatList(1), 302);
  EXPECT_EQ(e.GetSatList(2), 503);
  EXPECT_EQ(e.GetSatList(3), -1);
  xyzt pa, pb, v;
  for (auto [s, orig] : {std::pair<uint16_t, uint16_t>{302, 2}, {503, 3}}) {
    e.CalcSatPosition(s, mjd(kDay, 5000), pa, v);
    ref.CalcSatPosition(orig, mjd(kDay, 5000), pb, v);
    ASSERT_TRUE(e.PSisOK);
    EXPECT_EQ(pa.GetX(), pb.GetX());
  }
  for (uint16_t s : {2, 3, 27}) {
    e.CalcSatPosition(s, mjd(kDay, 5000), pa, v);
    EXPECT_FALSE(e.PSisOK) << s;
  }
}

// An epoch the file does not cover is never extrapolated: no position, a
// range of -1 and one warning for the whole file that names it.
TEST(GNSSpEph, EpochOutsideTheFileGivesNoPosition) {
  GNSSpEph e;
  Read(e, Fixture("igs17286_excerpt.sp3"));
  const xyz rec(-2148744.58, 4426641.16, 4044655.80);
  xyzt p(1, 2, 3, 4), v;
  struct Row {
    uint32_t day;
    long double sec;  // s of day
    bool covered;
  } rows[] = {
      {kDay, 17100, true},        // last epoch 04:45
      {kDay, 17100.5L, true},     // within the travel-time slack
      {kDay, 17102, false},       // 2 s after it
      {kDay, 18100, false},       // 1000 s after it
      {kDay, 0.1L, true},         // emission a tenth of a second before the first epoch
      {kDay - 1, 86398.5L, false},  // 1.5 s before the first epoch
      {kDay - 2920, 0, false},    // another year: once ended the run inside the iteration
  };
  testing::internal::CaptureStderr();
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.sec));
    const long double rho = e.CalcSatPosition(1, mjd(r.day, r.sec), rec, p, v);
    EXPECT_EQ(e.PSisOK, r.covered);
    if (r.covered) continue;
    EXPECT_FALSE(e.DTisOK);
    EXPECT_EQ(rho, -1.0L);
    xyzt q(1, 2, 3, 4);
    e.CalcSatPosition(1, mjd(r.day, r.sec), q, v);
    EXPECT_FALSE(e.PSisOK);
    EXPECT_EQ(q.GetT(), 4.0L);  // nothing written
  }
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string warning = "CALCULATION EPOCH 2013-02-23 04:45:02.0 NOT IN EPOCH INTERVAL OF INPUT PRECISE ORBIT FILE " +
                              Fixture("igs17286_excerpt.sp3") +
                              " [2013-02-23 00:00:00.0 - 2013-02-23 04:45:00.0]: NO SATELLITE POSITION FORMED OUTSIDE IT!";
  EXPECT_NE(err.find(warning), std::string::npos) << err;
  EXPECT_EQ(err.find("NOT IN EPOCH INTERVAL", err.find(warning) + warning.size()), std::string::npos) << err;
}

namespace {

struct Damage {
  const char* name;
  std::function<void(Lines&)> edit;  // applied to the excerpt
  const char* frame;                 // expected in the frame
};

int LastP(const Lines& L) {
  for (int i = static_cast<int>(L.size()) - 1; i >= 0; --i)
    if (IsP(L[i])) return i;
  return -1;
}

}  // namespace

TEST(GNSSpEphDeathTest, DamagedFilesEndWithTheFrame) {
  const std::vector<Damage> table = {
      {"empty", [](Lines& L) { L.clear(); }, "EMPTY FILE"},
      {"header only", [](Lines& L) { L.resize(22); }, "NO EPOCH LINE"},
      {"cut inside the last record",
       [](Lines& L) {
         L.pop_back();
         L.back() = L.back().substr(0, 30);
       },
       "POSITION RECORD TRUNCATED"},
      {"cut after a record of the last epoch",
       [](Lines& L) { L.resize(L.size() - 3); },
       "FILE ENDS INSIDE AN EPOCH"},
      {"last epochs missing", [](Lines& L) { L.resize(L.size() - 11); }, "DIFFERS FROM THE EPOCH LINES"},
      {"garbage line", [](Lines& L) { L.insert(L.begin() + 40, "garbage 1 2 3"); }, "DATA LINE NOT RECOGNISED"},
      {"garbage in a number", [](Lines& L) { L[LastP(L)][10] = 'x'; }, "POSITION RECORD NOT VALID"},
      // Forms the C library reads, but no SP3 file writes (an 8 us clock,
      // an infinite coordinate), and a value no double holds.
      {"hexadecimal clock", [](Lines& L) { L[LastP(L)].replace(46, 14, "         0x1p3"); },
       "POSITION RECORD NOT VALID .LINE"},
      {"infinite coordinate", [](Lines& L) { L[LastP(L)].replace(4, 14, "           inf"); },
       "POSITION RECORD NOT VALID .LINE"},
      {"nan coordinate", [](Lines& L) { L[LastP(L)].replace(18, 14, "           nan"); },
       "POSITION RECORD NOT VALID .LINE"},
      {"overflowing coordinate", [](Lines& L) { L[LastP(L)].replace(32, 14, "         1e999"); },
       "POSITION RECORD NOT VALID .LINE"},
      {"garbage accuracy code", [](Lines& L) { L[23][62] = '?'; }, "ACCURACY CODE"},
      {"over-long line", [](Lines& L) { L[LastP(L)] += std::string(200, ' '); }, "LINE TOO LONG"},
      {"absurd epoch count", [](Lines& L) { L[0].replace(32, 7, "9999999"); }, "DIFFERS FROM THE EPOCH LINES"},
      {"absurd satellite count", [](Lines& L) { L[2].replace(1, 5, "  999"); }, "NUMBER OF SATELLITES NOT VALID"},
      {"satellite listed twice", [](Lines& L) { L[2].replace(12, 3, "G01"); }, "LISTED TWICE"},
      {"epoch off the interval", [](Lines& L) { L[32].replace(17, 2, "31"); }, "NOT ON THE HEADER'S EPOCH INTERVAL"},
      {"epoch given twice", [](Lines& L) { L[32] = L[27]; }, "EPOCH GIVEN TWICE"},
      {"epoch blocks out of time order",
       [](Lines& L) { std::rotate(L.begin() + 27, L.begin() + 32, L.begin() + 37); },
       "EPOCH 2013-02-23 00:15:00.000 AFTER EPOCH 2013-02-23 00:30:00.000 .EPOCH BLOCKS NOT IN INCREASING TIME "
       "ORDER. .LINE 33."},
      {"epoch lines swapped", [](Lines& L) { std::swap(L[27], L[32]); },
       "EPOCH 2013-02-23 00:15:00.000 AFTER EPOCH 2013-02-23 00:30:00.000 .*LINE 33."},
      {"last epoch first", [](Lines& L) { std::swap(L[22], L[L.size() - 6]); },
       "EPOCH 2013-02-23 00:15:00.000 AFTER EPOCH 2013-02-23 04:45:00.000 .*LINE 28."},
      {"NUL byte in a record", [](Lines& L) { L[LastP(L)][20] = '\0'; }, "LINE HOLDS A NUL BYTE .LINE [0-9]+."},
      {"NUL byte opens an epoch line", [](Lines& L) { L[32][0] = '\0'; }, "LINE HOLDS A NUL BYTE .LINE 33."},
      {"record given twice", [](Lines& L) { L[29] = L[28]; }, "SATELLITE GIVEN TWICE IN ONE EPOCH"},
      {"zero interval", [](Lines& L) { L[1].replace(24, 14, "    0.00000000"); }, "EPOCH INTERVAL NOT VALID"},
      {"too few epochs",
       [](Lines& L) {
         L.resize(22 + 10 * 5);
         L.push_back("EOF");
         L[0].replace(32, 7, "     10");
       },
       "FEWER EPOCHS THAN INTERPOLATION NODES"},
  };
  // The excerpt's first epoch line has index 22, followed by its four
  // records (G01 at 23); epoch 1 at index 27, epoch 2 at 32.
  ASSERT_EQ(Excerpt()[22].substr(0, 13), "*  2013  2 23");
  ASSERT_EQ(Excerpt()[27].substr(0, 19), "*  2013  2 23  0 15");
  ASSERT_EQ(Excerpt()[32].substr(0, 19), "*  2013  2 23  0 30");
  for (const Damage& d : table) {
    SCOPED_TRACE(d.name);
    Lines L = Excerpt();
    d.edit(L);
    const std::string path = WriteTemp("damaged.sp3", L);
    EXPECT_EXIT(
        {
          GNSSpEph e;
          Read(e, path);
        },
        testing::ExitedWithCode(1), std::string("Error -> SP3 FILE .*") + d.frame);
  }
  EXPECT_EXIT(
      {
        GNSSpEph e;
        Read(e, Fixture("no_such_file.sp3"));
      },
      testing::ExitedWithCode(1), "Error -> SP3 FILE .*FILE CANNOT BE OPENED");
}

namespace {

// The real file with every other epoch left out (interval doubled).
Lines HalfRate(const Lines& L) {
  Lines out;
  int ep = -1;
  for (const std::string& l : L) {
    if (!l.empty() && l[0] == '*') ++ep;
    if (ep < 0 || ep % 2 == 0 || l == "EOF") out.push_back(l);
  }
  int32_t n = 0;
  std::sscanf(out[0].c_str() + 32, "%d", &n);
  double interval = 0;
  std::sscanf(out[1].c_str() + 24, "%lf", &interval);
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%7d", (n + 1) / 2);
  out[0].replace(32, 7, buf);
  std::snprintf(buf, sizeof(buf), "%14.8f", 2 * interval);
  out[1].replace(24, 14, buf);
  return out;
}

// Errors (m) of the half-rate file's interpolation at the left-out epochs of
// the middle of the day, over every satellite with a position in a
// near-circular orbit (eccentricity below 0.05 from its radii over the day:
// Galileo E14 and E18, left in eccentric orbits by their launch, change
// their radius by a third within hours and need the file's full rate).
struct LeaveOut {
  double worst = 0;  // m
  double rms = 0;    // m
  int n = 0;         // records compared
};

LeaveOut LeaveOutError(const std::string& path) {
  GNSSpEph full, half;
  Read(full, path);
  Read(half, WriteTemp("halfrate.sp3", HalfRate(ReadLines(path))));
  LeaveOut r;
  double sum2 = 0;
  const int ns = full.GetNSatList();
  for (int k = 0; k < ns; ++k) {
    const int16_t s = full.GetSatList(k);
    if (s <= 0) continue;
    double rmin = 1e12, rmax = 0;
    for (int i = 0; i < full.GetNEpoch(); ++i) {
      const double rad = static_cast<double>(full.GetSatPos(i * ns + k).GetLength());
      if (rad < 1) continue;
      rmin = std::min(rmin, rad);
      rmax = std::max(rmax, rad);
    }
    if ((rmax - rmin) / (rmax + rmin) > 0.05) continue;
    for (int i = 33; i <= 63; i += 2) {
      const xyzt& truth = full.GetSatPos(i * ns + k);
      xyzt p, v;
      half.CalcSatPosition(static_cast<uint16_t>(s), full.GetMJD(i), p, v);
      if (!half.PSisOK) continue;
      const double d = static_cast<double>(
          xyz(p.GetX() - truth.GetX(), p.GetY() - truth.GetY(), p.GetZ() - truth.GetZ()).GetLength());
      r.worst = std::max(r.worst, d);
      sum2 += d * d;
      ++r.n;
    }
  }
  if (r.n > 0) r.rms = std::sqrt(sum2 / r.n);
  return r;
}

}  // namespace

// Leave-out interpolation on real files. The epoch table is regular, so a
// single epoch cannot be taken out of it; instead every other epoch is left
// out, which doubles the node spacing to 30 minutes (harder than leaving one
// 15-minute epoch out): the 14-node interpolation over the remaining nodes
// reproduces the left-out records of the middle of the day within 1 cm RMS
// and 1.5 cm at worst (the SP3 values carry 1 mm). Measured: GPS (IGS final,
// 2013) 0.2 cm RMS, 1.0 cm worst; GPS, GLONASS, Galileo, BeiDou (WUM,
// 2020) 0.13 cm RMS, 1.1 cm worst.
TEST(GNSSpEph, RealFileLeaveOutMidArc) {
  for (const char* f : {"products-2013054/igs17286.sp3", "bjfs-2020001/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"}) {
    SCOPED_TRACE(f);
    if (!Exists(Shared(f))) GTEST_SKIP() << "shared data absent: " << f;
    const LeaveOut r = LeaveOutError(Shared(f));
    EXPECT_GT(r.n, 400);
    EXPECT_LT(r.rms, 0.01);
    EXPECT_LT(r.worst, 0.015);
    std::printf("%s: %d left-out records, RMS %.4f m, largest error %.4f m\n", f, r.n, r.rms, r.worst);
  }
}

// Light-time solution on a real file: the returned range is the distance
// from the receiver, turned by the Earth's rotation during the travel time,
// to the satellite at the emission epoch (closed-form check of the fixed
// point), and the clock carries the relativistic term 2 r.v / c^2.
TEST(GNSSpEph, RealFileLightTime) {
  const std::string f = Shared("products-2013054/igs17286.sp3");
  if (!Exists(f)) GTEST_SKIP() << "shared data absent: " << f;
  GNSSpEph e;
  Read(e, f);
  const xyz rec(-2148744.346, 4426641.217, 4044655.862);  // BJFS, IGS08 (clock file header)
  const long double c = GPSc::c;
  const long double omega = 7.2921151467e-5L;
  int n = 0;
  for (uint16_t s = 1; s <= 32; ++s) {
    const mjd t(kDay, 43200);
    xyzt p, v;
    const long double rho = e.CalcSatPosition(s, t, rec, p, v);
    if (!e.PSisOK || !e.DTisOK) continue;
    ++n;
    const long double tau = rho / c;
    mjd te = t;
    te += -tau;
    xyzt pe, ve;
    e.CalcSatPosition(s, te, pe, ve);
    const long double d = (rec.RotateZ(omega * tau) - pe).GetLength();
    EXPECT_NEAR(static_cast<double>(d - rho), 0, 1e-3) << "G" << s;
    const long double rel = 2 * (pe.GetX() * ve.GetX() + pe.GetY() * ve.GetY() + pe.GetZ() * ve.GetZ()) / (c * c);
    EXPECT_NEAR(static_cast<double>(e.Relativity - rel), 0, 1e-13) << "G" << s;
    EXPECT_NEAR(static_cast<double>(p.GetT() - (pe.GetT() - rel)), 0, 1e-13) << "G" << s;
    // Relativistic term of a GPS orbit (e < 0.03): at most about 46 ns.
    EXPECT_LT(std::fabs(static_cast<double>(e.Relativity)), 50e-9);
  }
  EXPECT_GT(n, 20);
}

// Antenna offsets of a real ANTEX file applied to the real orbits of the same
// day: every GPS position moves by the length of its satellite's offset, and
// towards the Earth's centre by the offset's z component, also for the block
// IIA satellites whose offset has an x component (0.279 m) and so needs the
// Sun-pointing body axes, which must be orthonormal. The GPS z offsets lie
// between 0 and 3 m.
TEST(GNSSpEph, RealFileAntennaOffset) {
  const std::string fo = Shared("products-2013054/igs17286.sp3");
  const std::string fa = Shared("products-2013054/igs08_1719.atx");
  if (!Exists(fo) || !Exists(fa)) GTEST_SKIP() << "shared data absent: " << fa;
  antex atx;
  atx.SetFile(fa.c_str());
  atx.ReadFile();
  GNSSpEph com, apc;
  Read(com, fo);
  Read(apc, fo);
  testing::internal::CaptureStderr();
  apc.ApplyAntennaOffset(atx, false);
  testing::internal::GetCapturedStderr();
  const int ns = com.GetNSatList();
  int n = 0;
  int nSun = 0;  // offsets with an x or y component
  for (int i = 0; i < com.GetNEpoch(); i += 7) {
    for (int k = 0; k < ns; ++k) {
      const xyzt& a = com.GetSatPos(i * ns + k);
      const xyzt& b = apc.GetSatPos(i * ns + k);
      const xyz r(a.GetX(), a.GetY(), a.GetZ());
      if (r.GetLength() < 1) continue;
      int16_t s = com.GetSatList(k);
      atx.SetSatellite(s, com.GetMJD(i));
      if (atx.GetAtxIndex() < 0) continue;
      neu off;
      atx.GetAntennaOffset(off, 0);
      const xyz d(b.GetX() - a.GetX(), b.GetY() - a.GetY(), b.GetZ() - a.GetZ());
      const long double len = std::sqrt(off.GetN() * off.GetN() + off.GetE() * off.GetE() + off.GetU() * off.GetU());
      EXPECT_NEAR(static_cast<double>(d.GetLength() - len), 0, 1e-6) << "G" << s;
      EXPECT_NEAR(static_cast<double>(d * r.GetUnitVector(1) + off.GetU()), 0, 1e-6) << "G" << s;
      EXPECT_EQ(a.GetT(), b.GetT());
      EXPECT_GE(off.GetU(), 0);
      EXPECT_LE(off.GetU(), 3);
      ++n;
      if (std::fabs(off.GetN()) + std::fabs(off.GetE()) >= 0.001) ++nSun;
    }
  }
  EXPECT_GT(n, 300);
  EXPECT_GT(nSun, 50);
}
