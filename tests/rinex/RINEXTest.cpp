// RINEX 2 observation reader, writer and combinations: real files against an
// independent reading, a write-read round trip, crafted layouts and damaged
// files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/RINEX.h"
#include "GNSS/RINEXf.h"
#include "GNSS/TimeConverse.h"
#include "common/TestText.h"

namespace {

// Holds the three reader objects in the order they must be built. Members initialize in
// declaration order, so h exists before d takes it, and both exist before r takes them.
// Construction reads the whole file, so a damaged file ends the process inside this constructor;
// the death test relies on that.
struct Objects {
  RINEXHeader h;
  RINEXData d{h};
  RINEX r{h, d};
  explicit Objects(const std::string& path) {
    r.SetFile(path.c_str());
    r.ReadFile();
  }
};

// Joins the build-defined SHARED_DATA_DIR with a relative path; the callers check that the file
// exists before reading it.
std::string Shared(const std::string& rel) { return std::string(SHARED_DATA_DIR) + "/" + rel; }

// Sum and count of the present values of a table.
void SumOf(const matrix<gnssobs>& t, long& n, long double& sum) {
  // Both outputs are reset here, so a caller can reuse the same n and sum for a second type.
  n = 0;
  sum = 0;
  for (int32_t k = 0; k < t.NRow(); ++k)
    if (!t(k).IsNull()) {
      ++n;
      // Sums in long double because the real files reach about 2.6e12 and the tests compare the
      // sums to within 0.05.
      sum += t(k).GetObs();
    }
}

// ---- crafted files ------------------------------------------------------

std::string Label(std::string text, const char* label) {
  // RINEX 2 header text fills columns 1-60 and the label starts at column 61; resize pads short
  // text and also cuts text longer than 60.
  text.resize(60, ' ');
  return text + label + "\n";
}

std::string Header(const std::string& types, const std::string& ts = "GPS", const std::string& extra = "") {
  char first[100];
  // The time system is left-aligned in three columns after the start time, so GPS, GLO and TAI all
  // land in the same field.
  std::snprintf(first, sizeof first, "  2020     1     1     0     0    0.0000000     %-3s", ts.c_str());
  return Label("     2.11           OBSERVATION DATA    M (MIXED)", "RINEX VERSION / TYPE") +
         Label("TEST", "MARKER NAME") +
         Label("1234                TRM59800.00     SCIS", "ANT # / TYPE") + types + extra +
         Label(first, "TIME OF FIRST OBS") + Label("", "END OF HEADER");
}

std::string Types(const std::vector<std::string>& codes) {
  std::string out;
  // Nine codes go on each line, each in a six-column field; the i == 0 term still writes one line
  // for an empty list. Twelve codes give "    12" plus nine codes, then six blanks plus three
  // codes; nine codes give one line and eighteen give two.
  for (std::size_t i = 0; i < codes.size() || i == 0; i += 9) {
    // The count is right-aligned in six columns: 12 has two digits, so four blanks precede it.
    std::string line = i == 0 ? std::string(6 - std::to_string(codes.size()).size(), ' ') + std::to_string(codes.size())
                              : std::string(6, ' ');
    for (std::size_t j = i; j < i + 9 && j < codes.size(); ++j) line += "    " + codes[j];
    out += Label(line, "# / TYPES OF OBSERV");
  }
  return out;
}

std::string EpochLine(int sec, const std::vector<std::string>& sats, const std::string& clock = "") {
  char head[40];
  // The fixed part is 32 columns wide: date 15, seconds 11, flag 3 and count 3. With twelve
  // 3-column satellites the first line reaches exactly column 68, where the clock offset goes.
  std::snprintf(head, sizeof head, " 20  1  1  0  0%11.7f  0%3zu", static_cast<double>(sec), sats.size());
  std::string line = head;
  for (std::size_t j = 0; j < sats.size(); ++j) {
    // A continuation line indented 32 columns starts after every twelfth satellite. Only the first
    // break takes the clock, so with 13 satellites the clock follows the twelfth and the
    // thirteenth goes on the next line.
    if (j > 0 && j % 12 == 0) {
      if (j == 12 && !clock.empty()) line += std::string(68 - line.size(), ' ') + clock;
      line += "\n" + std::string(32, ' ');
    }
    line += sats[j];
  }
  // Twelve or fewer satellites leave the first line short of 68 columns, so it is padded before
  // the clock.
  if (sats.size() <= 12 && !clock.empty()) line += std::string(68 - line.size(), ' ') + clock;
  return line + "\n";
}

// Observation lines of one satellite: value v of type t is base + t.
std::string ObsLines(int ntypes, double base) {
  std::string out;
  for (int t = 0; t < ntypes; ++t) {
    char f[20];
    // Each field is F14.3, then a blank loss-of-lock indicator and signal strength 7, 16 columns
    // in all; the crafted tests read these back as LLI 0 and SS 7.
    std::snprintf(f, sizeof f, "%14.3f 7", base + t);
    out += f;
    // Five fields make an 80-column line; twelve types give lines of 5, 5 and 2 values.
    if (t % 5 == 4 || t + 1 == ntypes) out += "\n";
  }
  return out;
}

// Returns the path of the scratch file, which the tests pass to Objects or to PrintFile.
std::string Write(const std::string& name, const std::string& text) { return testutil::WriteScratch("rinex", name, text); }

}  // namespace

// Figures of tests/rinex/rinex_summary.py (independent reading, run on the
// files of ../shared/data): epochs, records, interval, satellites, present
// values and sum of two types, and record 0 of the file.
TEST(RINEX, RealFilesAgreeWithIndependentReading) {
  struct Row {
    const char* file;
    long epochs, records;
    float interval;
    std::vector<short> sats;  // first, last, count
    unsigned short typeA, typeB;
    long nA, nB;
    long double sumA, sumB;
    std::vector<long double> rec0;  // record 0, in header type order
    short sat0;
  } rows[] = {
      {"bjfs-2020001/bjfs0010.20o", 2880, 29074, 30.0f, {1, 123, 41}, RINEXHeader::L2, RINEXHeader::P1, 28646, 1997,
       2645145142476.154L, 43013142180.113L,
       {113986897.215L, 88820985.992L, 21690985.055L, 0.0L, 21690989.000L, 48.800L, 38.700L}, 5},
      {"zimm-2015235/ZIMM2350.15O", 2880, 27960, 30.0f, {1, 32, 31}, RINEXHeader::C2, RINEXHeader::L5, 14967, 8403,
       336690180550.652L, 735094492723.333L,
       {21278926.867L, 111821552.468L, 50.300L, 21278931.371L, 87133704.294L, 43.800L, 21278930.723L, 0, 0, 0}, 5},
      {"geonet-0759-3040-2005092/07590920.05o", 120, 948, 30.0f, {1, 28, 11}, RINEXHeader::L1, RINEXHeader::P2, 944,
       924, 8827255077.430L, 21436621245.982L, {55923622.160L, 24767686.375L, 43647388.242L, 24767684.822L}, 3},
      // steps of 29.999 s: rounded to 30
      {"geonet-0759-3040-2005092/30400920.05o", 120, 1039, 30.0f, {1, 28, 12}, RINEXHeader::L1, RINEXHeader::P2,
       1039, 1036, -31179778220.564L, 22928006472.980L,
       {-41706426.668L, 24801780.917L, -32471209.793L, 24801779.314L}, 3},
      {"upc-2010077/UPC10770.11o", 3600, 33955, 1.0f, {3, 26, 12}, RINEXHeader::L2, RINEXHeader::P1, 33177, 33107,
       -697134329136.082L, 735743870958.763L,
       {22907163.076L, -16928881.668L, -13030091.462L, 22907160.687L, 22907161.185L}, 19},
      {"catalonia-ebre-garr-2010077/EBRE0770.10o", 2880, 26391, 30.0f, {2, 32, 30}, RINEXHeader::L1,
       RINEXHeader::C1, 26297, 26391, -368865554893.578L, 594718796594.001L,
       {-16412120.240L, -12759781.842L, 21961459.223L, 21961454.904L}, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    // GTEST_SKIP returns from the whole test, so a missing file also skips every row after it.
    if (!testutil::Exists(Shared(r.file))) {
      GTEST_SKIP() << "shared data absent: " << Shared(r.file);
    }
    Objects o(Shared(r.file));
    EXPECT_EQ(o.d.GetNEpoch(), r.epochs);
    EXPECT_EQ(o.d.GetNObs(), r.records);
    EXPECT_EQ(o.h.GetInterval(), r.interval);
    // Asserted rather than expected because the next checks index the satellite list by this
    // count.
    ASSERT_EQ(o.d.GetNSat(), r.sats[2]);
    EXPECT_EQ(o.d.GetSat(0), r.sats[0]);
    EXPECT_EQ(o.d.GetSat(o.d.GetNSat() - 1), r.sats[1]);
    long n = 0;
    long double sum = 0;
    // The pointer is dereferenced unchecked, so typeA and typeB must name types held in full
    // tables.
    SumOf(*o.d.obsTable(r.typeA), n, sum);
    EXPECT_EQ(n, r.nA);
    EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(r.sumA), 0.05);
    SumOf(*o.d.obsTable(r.typeB), n, sum);
    EXPECT_EQ(n, r.nB);
    EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(r.sumB), 0.05);
    EXPECT_EQ(o.d.GetObsSat(0), r.sat0);
    for (std::size_t t = 0; t < r.rec0.size(); ++t) {
      const unsigned short code = o.h.obs(static_cast<int32_t>(t));
      // A type is held either in a full table or in a short one, and the other pointer is null;
      // the value comes from whichever table exists.
      const long double v = o.d.obsTable(code) ? (*o.d.obsTable(code))(0).GetObs() : (*o.d.shortTable(code))(0).GetObs();
      EXPECT_NEAR(static_cast<double>(v), static_cast<double>(r.rec0[t]), 5e-4) << "type " << t;
    }
    // The data decide the first and last epoch.
    EXPECT_TRUE(o.h.obsfirst == o.d.epoch(0));
    EXPECT_TRUE(o.h.obslast == o.d.epoch(r.epochs - 1));
  }
}

// Written and read again, every table holds the same values and flags.
TEST(RINEX, WrittenFileReadsBackUnchanged) {
  for (const char* rel : {"zimm-2015235/ZIMM2350.15O", "bjfs-2020001/bjfs0010.20o"}) {
    SCOPED_TRACE(rel);
    if (!testutil::Exists(Shared(rel))) GTEST_SKIP() << "shared data absent: " << Shared(rel);
    Objects a(Shared(rel));
    // Writing empty text only reserves the scratch path; PrintFile then fills the file.
    const std::string copy = Write("roundtrip.o", "");
    a.r.PrintFile(copy.c_str());
    Objects b(copy);
    ASSERT_EQ(b.d.GetNEpoch(), a.d.GetNEpoch());
    ASSERT_EQ(b.d.GetNObs(), a.d.GetNObs());
    EXPECT_EQ(b.h.GetInterval(), a.h.GetInterval());
    EXPECT_EQ(b.h.anttype, a.h.anttype);
    EXPECT_EQ(b.h.mname, a.h.mname);
    for (long i = 0; i < a.d.GetNEpoch(); ++i) {
      // The assertion stops at the first differing epoch instead of reporting a failure for each
      // later epoch.
      ASSERT_TRUE(b.d.epoch(i) == a.d.epoch(i)) << i;
      ASSERT_EQ(b.d.nsat(i), a.d.nsat(i)) << i;
    }
    for (int32_t t = 0; t < a.h.obs.NRow(); ++t) {
      const unsigned short code = a.h.obs(t);
      for (long k = 0; k < a.d.GetNObs(); ++k) {
        ASSERT_EQ(b.d.sat(k), a.d.sat(k));
        // Full tables also carry loss-of-lock and signal-strength flags, so those are compared
        // too; short tables are compared by value only.
        if (const matrix<gnssobs>* x = a.d.obsTable(code)) {
          const gnssobs &u = (*x)(k), &v = (*b.d.obsTable(code))(k);
          ASSERT_NEAR(static_cast<double>(u.GetObs()), static_cast<double>(v.GetObs()), 5e-4) << k;
          ASSERT_EQ(u.GetLli(), v.GetLli());
          ASSERT_EQ(u.GetSs(), v.GetSs());
        } else if (const matrix<gnssobsshort>* y = a.d.shortTable(code)) {
          ASSERT_NEAR(static_cast<double>((*y)(k).GetObs()), static_cast<double>((*b.d.shortTable(code))(k).GetObs()),
                      5e-4);
        }
      }
    }
    std::remove(copy.c_str());
  }
}

// Type lists of 9, 12 and 18 codes, satellite letters and continuation
// lines, clock offsets, unknown codes and P1 standing in for C1.
TEST(RINEX, CraftedLayouts) {
  const std::vector<std::string> twelve = {"P1", "L1", "L2", "P2", "S1", "S2", "D1", "D2", "C5", "L5", "C3", "X9"};
  // " 07" has a blank system letter and is read as GPS 7. The expected numbers below map R05 to
  // 105, E11 to 211, S20 to 420, C03 to 303 and J01 to 501.
  std::vector<std::string> sats = {"G05", " 07", "R05", "E11", "S20", "C03", "J01", "G01",
                                   "G02", "G03", "G04", "G06", "G08"};  // 13: one continuation line
  std::string text = Header(Types(twelve), "GPS", Label("    30.000", "INTERVAL"));
  for (int e = 0; e < 3; ++e) {
    // Epoch e is stamped at second e, so the data step is 1 s while the header states 30 s. Every
    // epoch line carries the same clock offset.
    text += EpochLine(e, sats, " 0.000123456");
    // Satellite j+1 at epoch e has base 1000 (j+1) + e. Record 0 (satellite 1, epoch 0) therefore
    // holds 1000 + t for type t, so D2, which is type 7, is 1007.
    for (std::size_t j = 0; j < sats.size(); ++j) text += ObsLines(12, 1000.0 * (j + 1) + e);
  }
  Objects o(Write("crafted.o", text));
  EXPECT_EQ(o.h.nobs, 12);
  EXPECT_EQ(o.h.obs(11), RINEXHeader::kUnknownType);
  EXPECT_TRUE(o.h.iC3R);
  EXPECT_FALSE(o.h.iL3);
  EXPECT_EQ(o.h.anttype, "TRM59800.00     SCIS");  // radome and blanks kept
  EXPECT_TRUE(o.h.HasC1());                      // copy of P1
  EXPECT_EQ(o.d.C1(4).GetObs(), o.d.P1(4).GetObs());
  EXPECT_EQ(o.h.GetInterval(), 1.0f);  // data every second beat the header
  ASSERT_EQ(o.d.GetNEpoch(), 3);
  // Three epochs of 13 satellites give 39 records.
  ASSERT_EQ(o.d.GetNObs(), 39);
  const short expect[] = {5, 7, 105, 211, 420, 303, 501, 1, 2, 3, 4, 6, 8};
  // Records 13 to 25 belong to epoch 1 and follow the file's satellite order.
  for (int j = 0; j < 13; ++j) EXPECT_EQ(o.d.sat(13 + j), expect[j]);
  ASSERT_TRUE(o.d.IfTimeCorr);
  EXPECT_NEAR(static_cast<double>(o.d.TCorr(2)), 0.000123456, 1e-12);
  // Type 10 (L5) of satellite 13 at epoch 1: 13000 + 1 + 9.
  EXPECT_NEAR(static_cast<double>(o.d.L5(25).GetObs()), 13010.0, 1e-9);
  EXPECT_EQ(o.d.L5(25).GetLli(), 0);
  EXPECT_EQ(o.d.L5(25).GetSs(), 7);
  EXPECT_NEAR(static_cast<double>(o.d.D2(0).GetObs()), 1007.0, 1e-9);

  // Exactly nine types need no continuation line of the list; eighteen one.
  for (std::size_t n : {9u, 18u}) {
    std::vector<std::string> codes(twelve.begin(), twelve.begin() + 9);
    const char* more[] = {"C2", "C6", "L6", "D6", "S6", "C7", "L7", "D7", "S7"};
    // Nine codes add nothing from more, while eighteen add all nine.
    for (std::size_t i = 9; i < n; ++i) codes.push_back(more[i - 9]);
    std::string f = Header(Types(codes));
    // Two epochs 30 s apart with one satellite give two records and a 30 s interval.
    for (int e = 0; e < 2; ++e) f += EpochLine(30 * e, {"G01"}) + ObsLines(static_cast<int>(n), 100.0);
    Objects p(Write("types.o", f));
    EXPECT_EQ(p.h.nobs, n);
    EXPECT_EQ(p.d.GetNObs(), 2);
    EXPECT_EQ(p.h.GetInterval(), 30.0f);
  }
}

// Epochs stamped GLO are UTC: moved onto GPS time by the leap seconds.
TEST(RINEX, TimeSystemsAndInterval) {
  const std::string types = Types({"C1", "L1"});
  std::string body;
  // The epochs are at 0, 0, 30 and 15 s: one repeat, one step forward of 30 and one step back of
  // 15.
  for (int e : {0, 0, 30, 15}) body += EpochLine(e, {"R01"}) + ObsLines(2, 2e7);
  Objects gps(Write("gps.o", Header(types, "GPS") + body));
  Objects glo(Write("glo.o", Header(types, "GLO") + body));
  EXPECT_NEAR(static_cast<double>(glo.d.epoch(0) - gps.d.epoch(0)), 18.0, 1e-9);  // GPS - UTC in 2020
  // The leap-second count at the first epoch equals the 18 s shift between the GLO file and the
  // GPS file.
  EXPECT_EQ(LeapSecond(gps.d.epoch(0)), 18);
  // Repeated and earlier epochs never make the interval zero or negative.
  EXPECT_EQ(gps.h.GetInterval(), 30.0f);
  EXPECT_EQ(gps.h.obsfirstts, "GPS");
}

// PC3 and MW against their closed forms on a crafted GPS and GLONASS file.
TEST(RINEX, Combinations) {
  std::string f = Header(Types({"C1", "P2", "L1", "L2"}));
  // Each epoch holds G01 with values 2.2e7 + t and G02 with values 2.3e7 + t, in the type order
  // C1, P2, L1, L2. Record 1 is G02 at the first epoch.
  for (int e = 0; e < 2; ++e) f += EpochLine(30 * e, {"G01", "G02"}) + ObsLines(4, 2.2e7) + ObsLines(4, 2.3e7);
  Objects o(Write("lc.o", f));
  o.d.SetLC_PC3();
  o.d.SetLC_PP3();
  o.d.SetLC_MW(false);
  ASSERT_TRUE(o.h.HasPC3());
  EXPECT_FALSE(o.h.HasPP3());  // no P1
  EXPECT_FALSE(o.h.iMW);       // no P1 as first code
  const long double c1 = 2.3e7L, p2 = 2.3e7L + 1;
  // The two coefficients sum to 1, forming the ionosphere-free combination of C1 and P2; for
  // record 1, c1 is 2.3e7 and p2 is 2.3e7 + 1.
  EXPECT_NEAR(static_cast<double>(o.d.PC3(1).GetObs()),
              static_cast<double>(2.54572778016316L * c1 - 1.5457277801631601L * p2), 1e-6);
  o.d.SetLC_L4();
  // Uses L1 and L2 of G01 at record 0, which are 2.2e7 + 2 and 2.2e7 + 3, each scaled by the GPS
  // L1 or L2 wavelength in metres.
  EXPECT_NEAR(static_cast<double>(o.d.L4(0).GetObs()),
              static_cast<double>(0.19029367279836488L * (2.2e7L + 2) - 0.24421021342456826L * (2.2e7L + 3)), 1e-6);
  EXPECT_TRUE(o.d.HasGPSObs());
  EXPECT_FALSE(o.d.HasGLONASSObs());
}

TEST(RINEXDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string types = Types({"C1", "L1"});
  const std::string good = Header(types) + EpochLine(0, {"G01", "G02"}) + ObsLines(2, 2e7) + ObsLines(2, 2e7);
  // Cut after the first satellite of the epoch.
  std::string cut = good.substr(0, good.rfind('\n', good.size() - 2) + 1);
  std::string many = Header(types);
  std::vector<std::string> lots;
  // Satellites 1 to 99 are G01 to G99 and the last 21 are R10 to R30, so the last satellite is
  // number 130.
  for (int j = 0; j < 120; ++j) lots.push_back(j < 99 ? (j + 1 < 10 ? "G0" : "G") + std::to_string(j + 1) : "R" + std::to_string(j - 89));
  struct Row {
    const char* name;
    std::string text;
    std::string msg;
  } rows[] = {
      {"empty", "", "RINEXHeader: Error -> RINEX FILE .* - FILE IS INCOMPLETE: IT ENDS BEFORE END OF HEADER"},
      {"garbage", "\x01\x02 garbage\n\xff\xfe\n", "FIRST LINE IS NOT A RINEX VERSION / TYPE LINE \\(LINE 1\\)"},
      {"noend", good.substr(0, good.find("    0.0000000     GPS")), "IT ENDS BEFORE END OF HEADER"},
      {"cut", cut, "RINEXData: Error -> RINEX FILE .* - FILE IS INCOMPLETE: IT ENDS BEFORE THE OBSERVATIONS OF THE EPOCH OF LINE 7"},
      {"longline", Header(types) + std::string(200000, 'x') + "\n", "LINE LONGER THAN 1023 CHARACTERS \\(LINE 7\\)"},
      {"letters", Header(types) + EpochLine(0, {"G01"}) + "   2000000.0x0    2000001.000  \n",
       "OBSERVATION C1 OF SATELLITE G1 NOT A NUMBER \\(LINE 8\\)"},
      {"satellite", Header(types) + EpochLine(0, {"G0x"}) + ObsLines(2, 1), "SATELLITE 1 OF 1 NOT VALID: 'G0x' \\(LINE 7\\)"},
      {"hexobs", Header(types) + EpochLine(0, {"G01"}) + "         0x1p3     2000001.000  \n",
       "OBSERVATION C1 OF SATELLITE G1 NOT A NUMBER \\(LINE 8\\)"},
      // The loss-of-lock indicator is three bits: 0 to 7.
      {"lli9", Header(types) + EpochLine(0, {"G01"}) + "   2000000.000     2000001.0009 \n",
       "LOSS OF LOCK INDICATOR 9 OF OBSERVATION L1 OF SATELLITE G1 NOT VALID \\(0-7\\) \\(LINE 8\\)"},
      {"lli8", Header(types) + EpochLine(0, {"G01", "G02"}) + ObsLines(2, 2e7) + "   2000000.0008    2000001.000  \n",
       "LOSS OF LOCK INDICATOR 8 OF OBSERVATION C1 OF SATELLITE G2 NOT VALID \\(0-7\\) \\(LINE 9\\)"},
      {"notepoch", good + "this line is no epoch line at all .....\n", "LINE IS NOT AN EPOCH LINE \\(LINE 10\\)"},
      {"timesys", Header(types, "TAI") + EpochLine(0, {"G01"}) + ObsLines(2, 1), "TIME SYSTEM TAI NOT SUPPORTED"},
      {"nav", "     2.11           N: GPS NAV DATA                         RINEX VERSION / TYPE\n",
       "NOT AN OBSERVATION FILE"},
      {"typesmissing", Header(Label("    12    C1    L1", "# / TYPES OF OBSERV")), "HEADER ENDS INSIDE THE TYPE LIST|CONTINUATION LINE OF THE TYPE LIST EXPECTED"},
      {"noepoch", Header(types), "NUMBER OF EPOCH IN RINEX FILE NOT DETERMINED!"},
      {"oneepoch", Header(types) + EpochLine(0, {"G01"}) + ObsLines(2, 1), "OBSERVATION INTERVAL NOT DETERMINED"},
      {"badcount", Header(types) + " 20  1  1  0  0  0.0000000  0 xG01                    \n", "EPOCH LINE NOT VALID \\(LINE 7\\)"},
      // A zero byte would end the C-string fields of the line: the observation
      // would be lost without a word.
      {"nulobs", Header(types) + EpochLine(0, {"G01", "G02"}) + ObsLines(2, 2e7) + std::string("\0", 1) +
                     ObsLines(2, 2e7).substr(1) + EpochLine(30, {"G01"}) + ObsLines(2, 2e7),
       "RINEXData: Error -> RINEX FILE .* - LINE HOLDS A NUL BYTE \\(LINE 9\\)"},
      {"nulheader", Header(types, "GPS", Label(std::string("COMMENT\0", 8), "COMMENT")),
       "RINEXHeader: Error -> RINEX FILE .* - LINE HOLDS A NUL BYTE \\(LINE 5\\)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = Write(std::string(r.name) + ".o", r.text);
    // The child must exit with status 1, and its standard error must match r.msg as a regular
    // expression, which is why literal parentheses in the messages are escaped.
    EXPECT_EXIT(
        {
          testutil::CoutToCerr();
          Objects o(path);
        },
        ::testing::ExitedWithCode(1), r.msg);
  }
  // Limits the reader no longer has: 120 satellites in one epoch, 30 types.
  many += EpochLine(0, lots);
  for (std::size_t j = 0; j < lots.size(); ++j) many += ObsLines(2, 2e7);
  // A second epoch 30 s later is needed, because a single epoch ends the run with OBSERVATION
  // INTERVAL NOT DETERMINED.
  many += EpochLine(30, {"G01"}) + ObsLines(2, 2e7);
  Objects o(Write("many.o", many));
  EXPECT_EQ(o.d.nsat(0), 120);
  // Index 119 is the last record of the first epoch, which is R30.
  EXPECT_EQ(o.d.sat(119), 130);
  // SetFile alone ends the run when the file cannot be opened, before any reading takes place.
  EXPECT_EXIT(
      {
        testutil::CoutToCerr();
        RINEXHeader h;
        RINEXData d(h);
        RINEX(h, d).SetFile("/nonexistent/file.o");
      },
      ::testing::ExitedWithCode(1), "RINEX: Error -> RINEX FILE CAN NOT BE OPENED \\[/nonexistent/file.o\\]!");
}
