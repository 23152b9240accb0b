// Station coordinate file: lookups by whole name and number, velocities,
// the writer and its read-back, bulk and constraint readers, damaged files.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/TimeConverse.h"
#include "GNSS/gCRD.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/ymdhms.h"
#include "precise_test_util.h"

using precise_test::Fixture;
using precise_test::ReadLines;
using precise_test::WriteTemp;

namespace {

using Lines = std::vector<std::string>;

mjd Epoch(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, long double s = 0) {
  return ymdhms2mjd(ymdhms(y, mo, d, h, mi, s));
}

void ExpectXyz(const xyz& a, double x, double y, double z, double tol) {
  EXPECT_NEAR(static_cast<double>(a.GetX()), x, tol);
  EXPECT_NEAR(static_cast<double>(a.GetY()), y, tol);
  EXPECT_NEAR(static_cast<double>(a.GetZ()), z, tol);
}

}  // namespace

// Whole-name matching: ABCD, listed first, is not found for ABC, and AB
// finds nothing; a point without marker number matches any number.
TEST(gCRD, LookupByWholeNameAndNumber) {
  gCRD crd;
  crd.SetFile(Fixture("stations.crd").c_str());
  const mjd t = Epoch(2013, 2, 23);
  struct Row {
    const char* name;
    const char* number;
    bool found;
    double x;  // m, expected X (velocity 0 unless noted)
  };
  const Row rows[] = {
      {"ABCD", "11111M001", true, 4331296.9480},
      {"ABC", "22222M001", true, 1000000.0 + 0.01 * (2013 + 53.0 / 365 - 2005)},  // 0.01 m/yr since 2005.0
      {"ABC", "", false, 0},                  // listed with a number: an empty one does not match it
      {"ABC", "11111M001", false, 0},         // the number of ABCD
      {"AB", "22222M001", false, 0},          // a prefix of ABC and ABCD
      {"NONUM", "33333M333", true, -2148744.3460},
      {"ABCD  ", "11111M001", true, 4331296.9480},  // blanks around the name do not count
      {"XXXX", "", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + "/" + r.number);
    const xyz p = crd.GetCRD(r.name, r.number, t);
    EXPECT_EQ(crd.IsSite(), r.found);
    EXPECT_NEAR(static_cast<double>(p.GetX()), r.x, 1e-4);
  }
}

// Velocities: 0.01 m/yr in each component from 2005-01-01 to 2015-01-01
// moves 0.1 m; BJFS (IGS14, SINEX week 2131, epoch 2020-11-11 12:00) carried
// back to 2020-01-01 gives the values of the data set's description
// (-2148744.558 4426641.166 4044655.804, rounded to mm).
TEST(gCRD, VelocitiesCarryToTheEpoch) {
  gCRD crd;
  crd.SetFile(Fixture("stations.crd").c_str());
  xyz vel;
  const xyz abc = crd.GetCRD("ABC", "22222M001", Epoch(2015, 1, 1), vel);
  ASSERT_TRUE(crd.IsSite());
  ExpectXyz(abc, 1000000.1, 2000000.1, 3000000.1, 1e-6);
  ExpectXyz(vel, 0.01, 0.01, 0.01, 1e-12);
  const xyz bjfs = crd.GetCRD("BJFS", "21601M001", Epoch(2020, 1, 1));
  ExpectXyz(bjfs, -2148744.558, 4426641.166, 4044655.804, 1.5e-3);
  // A line of 130 characters: listed coordinates at any epoch, no velocity;
  // the name-only lookup takes complete lines only.
  const xyz s = crd.GetCRD("SHORT", "", Epoch(2030, 6, 1), vel);
  EXPECT_TRUE(crd.IsSite());
  ExpectXyz(s, 1, 2, 3, 1e-9);
  ExpectXyz(vel, 0, 0, 0, 0);
  crd.GetCRD("SHORT");
  EXPECT_FALSE(crd.IsSite());
  ExpectXyz(crd.GetCRD("BJFS"), -2148744.5853, 4426641.1598, 4044655.7970, 1e-6);
  EXPECT_TRUE(crd.IsSite());
}

// A lookup in a file that can no longer be opened clears the found flag
// instead of leaving the previous station "found" at (0, 0, 0).
TEST(gCRD, FailedOpenClearsTheFlag) {
  const std::string path = WriteTemp("vanishing.crd", ReadLines(Fixture("stations.crd")));
  gCRD crd;
  crd.SetFile(path.c_str());
  crd.GetCRD("ABCD", "11111M001", Epoch(2013, 2, 23));
  ASSERT_TRUE(crd.IsSite());
  std::remove(path.c_str());
  const xyz p = crd.GetCRD("ABCD", "11111M001", Epoch(2013, 2, 23));
  EXPECT_FALSE(crd.IsSite());
  ExpectXyz(p, 0, 0, 0, 0);
}

// The writer's lines have the reader's columns: every point reads back with
// its name, number, coordinates (to 0.1 mm) and epoch (through the
// velocities: the position at the written epoch is the written one).
TEST(gCRD, WriteAndReadBack) {
  const std::string out = testing::TempDir() + "precise_written.crd";
  gCRD w;
  ASSERT_TRUE(w.OpenOutputFile(out.c_str()));
  struct Pt {
    const char* name;
    const char* number;
    xyz pos, vel;
    mjd t;
  };
  const Pt pts[] = {
      {"ZIMM", "14001M004", xyz(4331296.94812, 567556.02698, 4633134.02744), xyz(-0.0135, 0.0181, 0.0109),
       Epoch(2013, 2, 23, 12, 0, 0)},
      {"A_LONG_MARKER_NAME20", "", xyz(-2148744.58526, 4426641.15982, 4044655.79704),
       xyz(-0.0310, -0.0070, -0.0080), Epoch(2020, 11, 11, 23, 59, 59.6)},
      {"X", "1", xyz(1.23456, -2.5, 0.00004), xyz(), Epoch(2005, 1, 1)},
  };
  for (const Pt& p : pts) EXPECT_TRUE(w.PrintGPoint(p.name, p.number, p.pos, p.vel, p.t));
  EXPECT_FALSE(w.PrintGPoint("A_NAME_OF_21_LETTERS+", "", pts[0].pos, pts[0].vel, pts[0].t));
  w.CloseOutputFile();

  const Lines L = ReadLines(out);
  ASSERT_EQ(L.size(), 5u);
  EXPECT_EQ(L[0],
            "# ID MARKER_NAME          MARKER_NUMBER                                                      X [m]        "
            "Y [m]          Z [m]       VX[m/yr]  VY[m/yr]  VZ[m/yr]  YYYY-MM-DD HH:MM:SS");
  EXPECT_EQ(L[2].size(), 182u);
  EXPECT_EQ(L[2].substr(0, 30), "   1 ZIMM                 1400");
  EXPECT_EQ(L[2].substr(161), "  2013-02-23 12:00:00");
  // 59.6 s is written as the next whole second.
  EXPECT_EQ(L[3].substr(161), "  2020-11-12 00:00:00");

  gCRD r;
  r.SetFile(out.c_str());
  for (const Pt& p : pts) {
    SCOPED_TRACE(p.name);
    xyz vel;
    const xyz pos = r.GetCRD(p.name, p.number, p.t, vel);
    ASSERT_TRUE(r.IsSite());
    ExpectXyz(pos, static_cast<double>(p.pos.GetX()), static_cast<double>(p.pos.GetY()),
              static_cast<double>(p.pos.GetZ()), 1e-4);
    ExpectXyz(vel, static_cast<double>(p.vel.GetX()), static_cast<double>(p.vel.GetY()),
              static_cast<double>(p.vel.GetZ()), 1e-9);
  }
  matrix<std::string> PT;
  matrix<xyz> POS, VEL;
  matrix<mjd> EPH;
  ASSERT_EQ(r.ReadCRDs(PT, POS, VEL, EPH), 3);
  EXPECT_EQ(PT(1), "A_LONG_MARKER_NAME20");
  EXPECT_EQ(EPH(0), pts[0].t);
  EXPECT_NEAR(static_cast<double>(EPH(1) - Epoch(2020, 11, 12)), 0, 1e-9);
}

TEST(gCRD, BulkAndConstraintReaders) {
  gCRD crd;
  crd.SetFile(Fixture("stations.crd").c_str());
  matrix<std::string> PT;
  matrix<xyz> POS, VEL, SIG;
  matrix<mjd> EPH;
  ASSERT_EQ(crd.ReadCRDs(PT, POS, VEL, EPH), 5);
  EXPECT_EQ(PT(1), "ABC");
  EXPECT_EQ(EPH(1), Epoch(2005, 1, 1));
  EXPECT_EQ(EPH(4), Epoch(2005, 1, 1));  // no epoch on the short line
  EXPECT_FALSE(crd.IsSite());

  ASSERT_EQ(crd.ReadABSConst(PT, SIG, "ABSOLUTE CONSTRAINTS"), 2);
  EXPECT_EQ(PT(0), "ABCD");
  ExpectXyz(SIG(0), 0.001, 0.002, 1e-5, 1e-12);  // a zero sigma becomes 1e-5
  ASSERT_EQ(crd.ReadRELConst(PT, SIG, "RELATIVE CONSTRAINTS"), 1);
  EXPECT_EQ(PT(0, 1), "BJFS");
  ExpectXyz(SIG(0), 0.003, 1e-7, 0.005, 1e-12);
  matrix<std::string> none;
  EXPECT_EQ(crd.ReadFixedStat(none, "FIXED STATIONS"), 0);
  EXPECT_EQ(none.Length(), 0);
}

TEST(gCRDDeathTest, DamagedFilesEndWithTheFrame) {
  struct Damage {
    const char* name;
    std::function<void(Lines&)> edit;  // applied to the fixture
    const char* frame;
  };
  const std::vector<Damage> table = {
      {"empty", [](Lines& L) { L.clear(); }, "Error -> COORDINATE FILE .*NO POINT IN THE FILE"},
      {"header only", [](Lines& L) { L.resize(2); }, "Error -> COORDINATE FILE .*NO POINT IN THE FILE"},
      {"garbage line", [](Lines& L) { L.insert(L.begin() + 3, "garbage garbage garbage"); },
       "Error -> COORDINATE FILE .*(RUNNING NUMBER|COORDINATES) OF A POINT NOT VALID"},
      {"cut point line", [](Lines& L) { L[4] = L[4].substr(0, 110); },
       "Error -> COORDINATE FILE .*COORDINATES OF A POINT NOT VALID"},
      {"garbage velocity", [](Lines& L) { L[3][140] = 'v'; },
       "Error -> COORDINATE FILE .*VELOCITIES OF A POINT NOT VALID"},
      {"over-long line", [](Lines& L) { L[2] += std::string(400, '0'); }, "Error -> COORDINATE FILE .*LINE TOO LONG"},
      {"month 13", [](Lines& L) { L[3].replace(168, 2, "13"); },
       "Error -> COORDINATE FILE .*damaged\\.crd - REFERENCE EPOCH OF A POINT NOT VALID: MONTH not valid "
       "\\(LINE 4\\)"},
      {"hour 25", [](Lines& L) { L[3].replace(174, 2, "25"); },
       "Error -> COORDINATE FILE .*damaged\\.crd - REFERENCE EPOCH OF A POINT NOT VALID: SECOND not valid "
       "\\(LINE 4\\)"},
  };
  for (const Damage& d : table) {
    SCOPED_TRACE(d.name);
    Lines L = ReadLines(Fixture("stations.crd"));
    d.edit(L);
    const std::string path = WriteTemp("damaged.crd", L);
    EXPECT_EXIT(
        {
          // The time classes write their frame to the standard output.
          std::cout.rdbuf(std::cerr.rdbuf());
          gCRD crd;
          crd.SetFile(path.c_str());
          crd.GetCRD("BJFS", "21601M001", Epoch(2020, 1, 1));
        },
        testing::ExitedWithCode(1), d.frame);
  }
  EXPECT_EXIT(
      {
        gCRD crd;
        crd.SetFile(Fixture("no_such_file.crd").c_str());
      },
      testing::ExitedWithCode(1), "Error -> COORDINATE FILE DOES NOT EXIST \\[.*no_such_file\\.crd\\]!");
  auto bulkWithoutPath = [] {
    gCRD crd;
    matrix<std::string> PT;
    matrix<xyz> POS;
    matrix<xyz> VEL;
    matrix<mjd> EPH;
    crd.ReadCRDs(PT, POS, VEL, EPH);
  };
  EXPECT_EXIT(bulkWithoutPath(), testing::ExitedWithCode(1), "Error -> COORDINATE FILE IS NOT SET!");
}
