#include "GNSSf2/GNSS_ExcludeProblemSat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/SatCRX.h"
#include "sdiff/SdiffTestUtil.h"

using sdtest::Fixture;

namespace {

struct SdFile {
  PhsDiffHeader h;
  PhsDiffData d{h};
  PhsDiff sd{h, d};
};

std::unique_ptr<SdFile> Read(const std::string& path) {
  auto f = std::make_unique<SdFile>();
  testing::internal::CaptureStderr();  // reading warnings of the crafted file
  f->sd.SetFile(path.c_str());
  f->sd.ReadFile();
  testing::internal::GetCapturedStderr();
  return f;
}

struct Output {
  std::string out, err;
};

Output Exclude(SdFile& f, SatCRX& scrx, bool isSCrx, bool verbose) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ExcludeProblemSat(f.h, f.d, scrx, isSCrx, verbose);
  Output o;
  o.err = testing::internal::GetCapturedStderr();
  o.out = testing::internal::GetCapturedStdout();
  return o;
}

// A problem list built in memory: one entry per row.
struct Entry {
  int16_t sat, problem;
  mjd from, to;
};
void SetList(SatCRX& s, const std::vector<Entry>& e) {
  s.nsat = static_cast<int32_t>(e.size());
  s.sat.Resize(s.nsat, 1);
  s.eph.Resize(s.nsat, 2);
  s.TypAct.Resize(s.nsat, 2);
  for (int32_t i = 0; i < s.nsat; ++i) {
    s.sat(i) = e[i].sat;
    s.eph(i, SatCRX::FROM) = e[i].from;
    s.eph(i, SatCRX::TO) = e[i].to;
    s.TypAct(i, SatCRX::PROBLEM) = e[i].problem;
    s.TypAct(i, SatCRX::ACTION) = 0;
  }
}

std::string Totals(int nsat, int nobs, int nphase, int ncode) {
  std::ostringstream s;
  s << "  Number of problematic satellites    : " << std::setw(6) << nsat << "\n"
    << "  Number of problematic observations  : " << std::setw(6) << nobs << "\n"
    << "                 PHASE observations   : " << std::setw(6) << nphase << "\n"
    << "                 CODE observations    : " << std::setw(6) << ncode << "\n\n\n";
  return s.str();
}

const char* kTitle = "EXCLUDING PROBLEMATIC SATELLITES:\n=================================\n\n";

}  // namespace

// The crafted file (records by satellite 3, 7, 105, 211 at 0, 30, 45, 75 s;
// satellite 3 has no C1 at 30 s) and the crafted problem list: expected counts
// worked out by hand from the two files.
TEST(ExcludeProblemSat, CraftedListRemovesListedObservations) {
  auto f = Read(Fixture("good.sd"));
  SatCRX scrx;
  scrx.SetFile(Fixture("problems.txt").c_str());
  scrx.ReadFile();
  ASSERT_EQ(scrx.GetNSat(), 5);
  // The flags of a removed observation stay.
  f->d.L1(4).SetLli(1);
  const PhsDiffData& d = f->d;

  const Output o = Exclude(*f, scrx, true, true);
  // 3, code 1, 30..45 s (both bounds): L1, L2 at 30 and 45 s.
  // 7, code 2, 0..30 s: C1, P1, P2 at 0 and 30 s.
  // 211, code 3, from 60 s, open: L1, L2 and C1, P1, P2 at 75 s; not C7, L7.
  // 105, the next day: nothing, no line.
  // 3, code 2, 0..30 s: C1, P1, P2 at 0 s; P1, P2 at 30 s (C1 already missing).
  EXPECT_EQ(o.out, std::string(kTitle) +
                       "  SAT:    3    #OBS:      4    #PHS: 4    #COD: 0\n"
                       "  SAT:    7    #OBS:      6    #PHS: 0    #COD: 6\n"
                       "  SAT:  211    #OBS:      5    #PHS: 2    #COD: 3\n"
                       "  SAT:    3    #OBS:      5    #PHS: 0    #COD: 5\n\n" +
                       Totals(4, 20, 6, 14));
  EXPECT_EQ(o.err,
            "Tesvar::ExcludeProblemSat(): EXCLUDING PROBLEMATIC SATELLITES!\n"
            "Tesvar::ExcludeProblemSat():         Excluding: 4 sats  20 obs  ->  6 phase  14 code\n");

  // Records: 0-3 at 0 s, 4-7 at 30 s, 8-11 at 45 s, 12-15 at 75 s, each
  // epoch in the order 3, 7, 105, 211.
  struct Cell {
    const matrix<gnssobs>* t;
    int k;
    bool removed;
  } cells[] = {
      {&d.L1, 4, true},   {&d.L2, 4, true},   {&d.L1, 8, true},   {&d.L2, 8, true},   {&d.L1, 0, false},
      {&d.L1, 12, false}, {&d.C1, 0, true},   {&d.P1, 0, true},   {&d.P2, 0, true},   {&d.P1, 4, true},
      {&d.P2, 4, true},   {&d.C1, 8, false},  {&d.C1, 1, true},   {&d.P2, 5, true},   {&d.C1, 9, false},
      {&d.L1, 1, false},  {&d.L1, 15, true},  {&d.L2, 15, true},  {&d.C1, 15, true},  {&d.P1, 15, true},
      {&d.P2, 15, true},  {&d.C7, 15, false}, {&d.L7, 15, false}, {&d.L1, 11, false}, {&d.C1, 14, false},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ((*c.t)(c.k).IsNull(), c.removed);
  }
  EXPECT_EQ(d.L1(4).GetLli(), 1);
  // Every removed value is 0; the rest kept their values.
  int nulls = 0;
  for (const matrix<gnssobs>* t : {&d.C1, &d.P1, &d.P2, &d.L1, &d.L2, &d.C7, &d.L7})
    for (int k = 0; k < d.GetNObs(); ++k) nulls += (*t)(k).GetObs() == 0.0L;
  // 20 removed, plus the blank C1 of record 4 and the five missing values of
  // the short line of record 5.
  EXPECT_EQ(nulls, 20 + 1 + 4);
}

TEST(ExcludeProblemSat, SwitchesAndOddEntries) {
  const mjd day0(55000, 0.0L), day1(55001, 0.0L);
  {
    SCOPED_TRACE("no problem file: nothing printed, nothing changed");
    auto f = Read(Fixture("good.sd"));
    SatCRX s;
    SetList(s, {{3, 3, day0, day1}});
    const Output o = Exclude(*f, s, false, true);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_FALSE(f->d.L1(0).IsNull());
  }
  {
    SCOPED_TRACE("an unknown problem code: one warning per record, nothing removed");
    auto f = Read(Fixture("good.sd"));
    SatCRX s;
    SetList(s, {{3, 7, mjd(55000, 30.0L), mjd(55000, 45.0L)}});
    const Output o = Exclude(*f, s, true, false);
    const std::string w =
        "\n#### Tesvar: Warning -> UNKNOWN PROBLEM FROM SATELLITE PROBLEM FILE - EXPECTED 1|2|3 ####\n"
        "     Continuing Tesvar ... \n\n";
    EXPECT_EQ(o.err, w + w);
    EXPECT_EQ(o.out, std::string(kTitle) + Totals(0, 0, 0, 0));
    EXPECT_FALSE(f->d.L1(4).IsNull());
    EXPECT_FALSE(f->d.P1(8).IsNull());
  }
  {
    SCOPED_TRACE("code 3 on a file with C1 and L1 only");
    auto f = Read(Fixture("tenpercent.sd"));
    SatCRX s;
    SetList(s, {{1, 3, day0, day1}, {101, 1, day0, day1}});
    const Output o = Exclude(*f, s, true, false);
    EXPECT_EQ(o.out, std::string(kTitle) +
                         "  SAT:    1    #OBS:      4    #PHS: 2    #COD: 2\n"
                         "  SAT:  101    #OBS:      1    #PHS: 1    #COD: 0\n\n" +
                         Totals(2, 5, 3, 2));
    EXPECT_TRUE(f->d.L1(0).IsNull() && f->d.C1(5).IsNull() && f->d.L1(4).IsNull());
    EXPECT_FALSE(f->d.C1(4).IsNull());
  }
}

// The real file and a crafted problem list: the removed observations equal an
// independent count over the text of the file.
TEST(ExcludeProblemSat, RealFileMatchesIndependentCount) {
  const std::string path = sdtest::Shared("geonet-0759-3040-2005092/3040_0759_2005092.sd");
  if (!sdtest::Exists(path)) GTEST_SKIP() << "real data absent: " << path;
  const sdtest::Scan scan = sdtest::ScanFile(path);
  ASSERT_EQ(scan.types, (std::vector<std::string>{"C1", "P2", "L1", "L2"}));

  // The list's entries in seconds of 2005-04-02 (MJD 53462); the open end and
  // the entry of the next day as bounds beyond the data.
  const double inf = std::numeric_limits<double>::infinity();
  struct Want {
    int sat, code;
    double from, to;
  } want[] = {{3, 1, 600, 1200}, {8, 2, 0, 300},      {19, 3, 1800, inf},
              {11, 3, 86400, 90000}, {28, 2, 840, 960}, {3, 3, 3000, 3300}};
  std::ostringstream lines;
  int nsat = 0, nobs = 0, nphase = 0, ncode = 0;
  for (const Want& w : want) {
    int phase = 0, code = 0;
    for (const sdtest::Scan::Rec& r : scan.recs) {
      const double t = scan.sec[r.epoch];
      if (r.sat != w.sat || t < w.from || t > w.to) continue;
      const bool isNull[4] = {std::fabs(r.v[0]) < 1e-4, std::fabs(r.v[1]) < 1e-4, std::fabs(r.v[2]) < 1e-4,
                              std::fabs(r.v[3]) < 1e-4};
      if (w.code != 2) phase += !isNull[2] + !isNull[3];
      if (w.code != 1) code += !isNull[0] + !isNull[1];
    }
    if (phase + code == 0) continue;
    lines << "  SAT: " << std::setw(4) << w.sat << "    #OBS: " << std::setw(6) << phase + code
          << "    #PHS: " << phase << "    #COD: " << code << "\n";
    ++nsat;
    nobs += phase + code;
    nphase += phase;
    ncode += code;
  }
  ASSERT_GE(nsat, 4);  // the list reaches four of its six entries at least

  auto f = Read(path);
  SatCRX scrx;
  scrx.SetFile(Fixture("problems_geonet.txt").c_str());
  scrx.ReadFile();
  const Output o = Exclude(*f, scrx, true, false);
  EXPECT_EQ(o.out, std::string(kTitle) + lines.str() + "\n" + Totals(nsat, nobs, nphase, ncode));

  // The tables lost exactly these values: the file's 52 missing values (its
  // README) plus the removed ones are now null.
  int nulls = 0;
  for (const matrix<gnssobs>* t : {&f->d.C1, &f->d.P2, &f->d.L1, &f->d.L2})
    for (int k = 0; k < f->d.GetNObs(); ++k) nulls += (*t)(k).IsNull();
  EXPECT_EQ(nulls, 52 + nobs);
}
