// Reading of RINEX 2 GPS and GLONASS navigation files: header values, record
// values, line layouts that must read the same, and damaged files that must
// end the run with the reader's frame and exit status 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GNSS/GLNbEph.h"
#include "GNSS/GPSbEph.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "nav_test_util.h"

namespace {

using navtest::Fixture;
using navtest::HeaderLine;
using navtest::Literal;
using navtest::WriteTemp;

// The GPS excerpt every GPS case here reads or edits. Its header fills the first kGpsHeaderLines
// lines, and 40 records of eight lines follow.
const char* kGpsExcerpt = "brdc0540_excerpt.13n";
constexpr int kGpsHeaderLines = 8;

// Returns a fresh copy of the excerpt on each call, so each caller can edit its lines without
// touching another case.
std::vector<std::string> GpsLines() { return navtest::ReadLines(Fixture(kGpsExcerpt)); }

// SetFile has to come before ReadFile, which parses the whole file. On damaged input ReadFile ends
// the process, which is why the damaged cases call this inside EXPECT_EXIT.
void ReadGps(GPSbEph& nav, const std::string& path) {
  nav.SetFile(path.c_str());
  nav.ReadFile();
}

// Two readings count as the same only if the record count, each satellite number, each epoch and
// each of the NPARAM values are exactly equal. The ASSERT on the count stops the loop from
// indexing past the shorter table.
void ExpectSameRecords(const GPSbEph& a, const GPSbEph& b) {
  ASSERT_EQ(a.GetNSat(), b.GetNSat());
  for (int32_t i = 0; i < static_cast<int32_t>(a.GetNSat()); ++i) {
    EXPECT_EQ(a.gdata.sat(i), b.gdata.sat(i));
    EXPECT_TRUE(a.gdata.mjdo(i) == b.gdata.mjdo(i));
    for (int32_t k = 0; k < GPSbEphData::NPARAM; ++k) EXPECT_EQ(a.gdata.data(i, k), b.gdata.data(i, k)) << i << "," << k;
  }
}

// ---------------------------------------------------------------------------

TEST(GpsNavReader, HeaderAndRecordsOfRealFile) {
  GPSbEph nav;
  ReadGps(nav, Fixture(kGpsExcerpt));
  const GPSbEphHeader& h = nav.ghead;
  EXPECT_FLOAT_EQ(h.GetVersion(), 2.0f);
  EXPECT_STREQ(h.GetType(), "NAVIGATION DATA");
  EXPECT_STREQ(h.GetPgm(), "CCRINEXN V1.6.0 UX");
  EXPECT_STREQ(h.GetRunBy(), "CDDIS");
  EXPECT_STREQ(h.GetDate(), "24-FEB-13 15:33");
  // The tolerances are about 1e-15 of each value, so the header's D-exponent numbers must parse to
  // nearly full long double precision.
  EXPECT_NEAR(h.GetAlfa(0), 0.1397e-7L, 1e-22L);
  EXPECT_NEAR(h.GetAlfa(2), -0.5960e-7L, 1e-22L);
  EXPECT_NEAR(h.GetBeta(0), 0.1106e6L, 1e-9L);
  EXPECT_NEAR(h.GetBeta(3), 0.1966e6L, 1e-9L);
  EXPECT_NEAR(h.GetA0(), 0.372529029846e-8L, 1e-23L);
  EXPECT_NEAR(h.GetA1(), 0.124344978758e-13L, 1e-28L);
  EXPECT_EQ(h.GetT(), 147456);
  EXPECT_EQ(h.GetW(), 1729);
  EXPECT_EQ(h.GetLeaps(), 16);

  // GetNSat counts records (40), while GetSatList holds each of the three satellites in the
  // excerpt once.
  ASSERT_EQ(nav.GetNSat(), 40u);
  ASSERT_EQ(nav.GetSatList().NRow(), 3);
  EXPECT_EQ(nav.GetSatList()(0), 1);
  EXPECT_EQ(nav.GetSatList()(1), 3);
  EXPECT_EQ(nav.GetSatList()(2), 11);

  // The first record, value by value as the file writes them.
  EXPECT_EQ(nav.gdata.sat(0), 1);
  // MJD 56346 at second 0 of the day is 2013-02-23 00:00, the epoch of the first record.
  EXPECT_TRUE(nav.GetMJD(0) == mjd(56346, 0.0L));
  // Pairs of data column and expected value. EXPECT_EQ demands that the reader yield exactly the
  // long double the literal gives, with no rounding slack.
  const struct {
    int32_t col;
    long double value;
  } first[] = {{GPSbEphData::A0, 0.245776027441e-05L},  {GPSbEphData::A1, 0.284217094304e-11L},
               {GPSbEphData::A2, 0.0L},                 {GPSbEphData::IODE, 88.0L},
               {GPSbEphData::CRS, 10.5937500000L},      {GPSbEphData::DN, 0.431232248268e-08L},
               {GPSbEphData::M0, -0.280107855886e+01L}, {GPSbEphData::E, 0.161828193814e-02L},
               {GPSbEphData::AS, 0.515370569801e+04L},  {GPSbEphData::TOE, 518400.0L},
               {GPSbEphData::I0, 0.960631053774e+00L},  {GPSbEphData::OMEGADOT, -0.782782606038e-08L},
               {GPSbEphData::IDOT, 0.509664086698e-09L}, {GPSbEphData::GPSW, 1728.0L},
               {GPSbEphData::SVACC, 2.0L},              {GPSbEphData::TGD, 0.838190317154e-08L},
               {GPSbEphData::IODC, 88.0L},              {GPSbEphData::TODD, 512130.0L}};
  for (const auto& f : first) EXPECT_EQ(nav.gdata.data(0, f.col), f.value) << "column " << f.col;
  // The last record of the file.
  EXPECT_EQ(nav.gdata.sat(39), 1);
  // The last record's epoch has 28 seconds, so this also checks the seconds of the epoch and not
  // only its day.
  EXPECT_TRUE(nav.GetMJD(39) == ymdhms2mjd(ymdhms(2013, 2, 23, 23, 59, 28.0L)));
}

TEST(GpsNavReader, OtherLineLayoutsReadTheSame) {
  GPSbEph ref;
  ReadGps(ref, Fixture(kGpsExcerpt));

  // Carriage returns before the line ends, and blank lines after the last
  // record: the same records, none added.
  std::vector<std::string> lines = GpsLines();
  // The padding adds an empty line, a line of three spaces and another empty line; none may start
  // a 41st record.
  std::vector<std::string> trailing = lines;
  trailing.insert(trailing.end(), {"", "   ", ""});
  // The third argument of WriteTemp gives the line ending, here CR LF in place of LF.
  for (const std::string& path : {WriteTemp("crlf.n", lines, "\r\n"), WriteTemp("trailing.n", trailing)}) {
    GPSbEph nav;
    ReadGps(nav, path);
    ExpectSameRecords(ref, nav);
  }

  // The first record broken into other lines, with lower- and upper-case
  // exponent letters.
  std::string rec;
  // The eight lines of record 1 are joined into one text with their newlines kept.
  for (int i = kGpsHeaderLines; i < kGpsHeaderLines + 8; ++i) rec += lines[i] + "\n";
  std::vector<std::string> values;
  // The first 22 columns hold the satellite number and the epoch. The 19-column values start at
  // column 22.
  const std::string head = rec.substr(0, 22);
  std::string rest = rec.substr(22);
  // Each value is cut just after the two exponent digits that follow its 'D'. For "...D-05", d + 4
  // is one past the '5'. Spaces and newlines before a value travel with it, so a value can carry a
  // break from the original layout.
  for (std::size_t p = 0; p < rest.size();) {
    const std::size_t d = rest.find('D', p);
    if (d == std::string::npos) break;
    values.push_back(rest.substr(p, d + 4 - p));
    p = d + 4;
  }
  // The record holds 28 values; any text after the 28th is not used.
  ASSERT_GE(values.size(), 28u);
  std::string broken = head + values[0] + "\n";
  // Even-numbered values get 'e' and odd ones get 'E'. A break follows every third value, on top
  // of any break a value already carries, so the lines hold a different number of values than the
  // file's four.
  for (int k = 1; k < 28; ++k) {
    std::string v = values[static_cast<std::size_t>(k)];
    for (char& ch : v)
      if (ch == 'D') ch = (k % 2 == 0) ? 'e' : 'E';
    broken += v + ((k % 3 == 0) ? "\n" : "");
  }
  // The whole re-laid record goes in as a single element with embedded newlines, between the
  // header and records 2 to 40.
  std::vector<std::string> relaid(lines.begin(), lines.begin() + kGpsHeaderLines);
  relaid.push_back(broken);
  relaid.insert(relaid.end(), lines.begin() + kGpsHeaderLines + 8, lines.end());
  GPSbEph nav;
  ReadGps(nav, WriteTemp("relaid.n", relaid));
  ExpectSameRecords(ref, nav);
}

// The unknown label goes in at index 2, so index 4 is the line that was at index 3. It is
// overwritten with new ion alpha values, and GetAlfa(3) = 0.4e-7 proves that a line moved from its
// usual place was still read.
TEST(GpsNavReader, HeaderLabelsFoundAnywhereAndUnknownLabelsWarned) {
  std::vector<std::string> lines = GpsLines();
  lines.insert(lines.begin() + 2, HeaderLine("", "MYSTERY LABEL"));
  lines[4] = HeaderLine("    0.1000D-07  0.2000D-07  0.3000D-07  0.4000D-07", "ION ALPHA (KLOBUCHAR)");
  const std::string path = WriteTemp("labels.n", lines);
  testing::internal::CaptureStdout();
  GPSbEph nav;
  ReadGps(nav, path);
  // Exactly one warning, and all 40 records still read, show that an unknown label does not stop
  // the reader.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### GPSbEphHeader: Warning -> MYSTERY LABEL -> UNKNOWN HEADER LABEL ####\n"
            "     Continuing GPSbEphHeader ... \n");
  EXPECT_NEAR(nav.ghead.GetAlfa(3), 0.4e-7L, 1e-22L);
  EXPECT_EQ(nav.GetNSat(), 40u);
}

// Each row gives the file under the shared data, its record count and its number of distinct
// satellites.
TEST(GpsNavReader, EveryRealFileOfTheSharedData) {
  // Record counts as eight-line groups after the header (counted apart).
  const struct {
    const char* file;
    uint32_t records;
    int32_t sats;
  } files[] = {{"bjfs-2020001/brdc0010.20n", 418, 32},
               {"catalonia-ebre-garr-2010077/brdc0770.10n", 406, 32},
               {"geonet-0759-3040-2005092/30400920.05n", 164, 28},
               {"products-2010182/brdc1820.10n", 421, 32},
               {"products-2010182/brdc1830.10n", 422, 32},
               {"products-2013054/brdc0540.13n", 421, 32},
               {"upc-2010077/brdc0770.10n", 406, 32}};
  int read = 0;
  for (const auto& f : files) {
    const std::string path = navtest::Shared(f.file);
    // Files that are absent are passed over one by one. The test is skipped only when none of them
    // could be read.
    if (!navtest::Exists(path)) continue;
    testing::internal::CaptureStdout();
    GPSbEph nav;
    ReadGps(nav, path);
    // A good file must produce no output at all, not even a warning.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << f.file;
    EXPECT_EQ(nav.GetNSat(), f.records) << f.file;
    EXPECT_EQ(nav.GetSatList().NRow(), f.sats) << f.file;
    ++read;
  }
  if (read == 0) GTEST_SKIP() << "shared navigation files not present";
}

// ---------------------------------------------------------------------------
// Damaged GPS files: each ends the run with exit status 1 and the frame of the
// class that met the damage.

struct Damaged {
  const char* name;
  // An empty list with missing = false still writes a file, but an empty one.
  std::vector<std::string> lines;  // empty with missing = true: no file at all
  std::string frame;               // literal part of the expected frame; %PATH% stands for the file
  bool missing = false;
};

// gtest prints each case by its name instead of dumping the whole structure.
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

// Only the first %PATH% is replaced; a frame without the marker comes back unchanged.
std::string WithPath(std::string frame, const std::string& path) {
  const std::size_t p = frame.find("%PATH%");
  if (p != std::string::npos) frame.replace(p, 6, path);
  return frame;
}

// Each entry pairs a damaged copy of the excerpt with the frame text the reader must end with.
// Partial frames hold only the part that names the damage.
std::vector<Damaged> DamagedGps() {
  const std::vector<std::string> ok = GpsLines();
  const std::vector<std::string> header(ok.begin(), ok.begin() + kGpsHeaderLines);
  std::vector<Damaged> t;
  t.push_back({"missing", {}, "\n**** GPSbEph: Error -> CANNOT OPEN NAVIGATION FILE %PATH%! ****\n     Exiting GPSbEph ... \n", true});
  t.push_back({"empty", {}, "\n#### GPSbEphHeader: Error -> FILE %PATH% ENDS BEFORE THE END OF HEADER LINE! ####\n     Exiting GPSbEphHeader ... \n"});
  {
    // The header without its last line, END OF HEADER.
    std::vector<std::string> l(ok.begin(), ok.begin() + kGpsHeaderLines - 1);  // no END OF HEADER
    t.push_back({"no_end_of_header", l, "ENDS BEFORE THE END OF HEADER LINE!"});
  }
  {
    std::vector<std::string> l = ok;
    l[1] += std::string(40, ' ') + "x";
    t.push_back({"long_header_line", l, "HEADER LINE 2 LONGER THAN 99 CHARACTERS!"});
  }
  t.push_back({"no_records", header, "\n#### GPSbEphData: Error -> FILE %PATH%: NUMBER OF RECORDS not set! ####\n"});
  {
    std::vector<std::string> l(ok.begin(), ok.end() - 3);
    t.push_back({"truncated_last_record", l, ", RECORD 40 (LINE 321): VALUE 20 OF 28 MISSING OR DAMAGED!"});
  }
  {
    std::vector<std::string> l = ok;
    l[kGpsHeaderLines + 10] = l[kGpsHeaderLines + 10].substr(0, 30);  // a value cut in the middle
    t.push_back({"cut_value", l, ", RECORD 2 (LINE 17): VALUE 9 OF 28 MISSING OR DAMAGED!"});
  }
  {
    std::vector<std::string> l = ok;
    // The inserted line becomes the fourth line of record 1, after 3 + 4 + 4 = 11 good values, so
    // value 12 is damaged.
    l.insert(l.begin() + kGpsHeaderLines + 3, "this line is garbage: EEEE DDDD 1e5");
    t.push_back({"garbage_in_record", l, ", RECORD 1 (LINE 9): VALUE 12 OF 28 MISSING OR DAMAGED!"});
  }
  {
    std::vector<std::string> l = ok;
    l.insert(l.begin() + kGpsHeaderLines + 16, "G03 garbage between records");
    t.push_back({"garbage_between_records", l, ", RECORD 3 (LINE 25): NO VALID SATELLITE NUMBER AT THE START OF THE RECORD!"});
  }
  {
    std::vector<std::string> l = ok;
    l[kGpsHeaderLines + 4] += std::string(200, ' ');
    t.push_back({"long_record_line", l, ": LINE 13 LONGER THAN 255 CHARACTERS!"});
  }
  {
    std::vector<std::string> l = ok;
    l[kGpsHeaderLines + 8].replace(0, 2, "70000");
    t.push_back({"absurd_satellite_number", l, "(LINE 17): NO VALID SATELLITE NUMBER AT THE START OF THE RECORD!"});
  }
  {
    std::vector<std::string> l = ok;
    // Column 23 lies inside the second value of record 1's third line, which is value 9 of the
    // record.
    l[kGpsHeaderLines + 2].replace(23, 14, "0.61467289924D");  // mantissa with no exponent digits
    t.push_back({"exponent_without_digits", l, "RECORD 1 (LINE 9): VALUE 9 OF 28 MISSING OR DAMAGED!"});
  }
  {
    std::vector<std::string> l = ok;
    // Columns 6 and 7 of a record's first line hold the month.
    l[kGpsHeaderLines].replace(6, 2, "13");  // month 13
    t.push_back({"invalid_epoch", l,
                 "\n#### GPSbEphData: Error -> FILE %PATH%, RECORD 1 (LINE 9): MONTH not valid! ####\n"});
  }
  {
    std::vector<std::string> l = ok;
    // Columns 12 and 13 hold the hour.
    l[kGpsHeaderLines + 8].replace(12, 2, "25");  // record 2 at 25 h: no time of the day
    t.push_back({"epoch_past_the_day", l, ", RECORD 2 (LINE 17): SECOND not valid!"});
  }
  {
    std::vector<std::string> l = ok;
    l[kGpsHeaderLines + 7] += std::string("   \0", 4);  // after the last value of record 1
    t.push_back({"nul_after_last_value", l, ": LINE 16 HOLDS A NUL BYTE!"});
  }
  {
    std::vector<std::string> l = header;
    // The explicit length 18 takes exactly the bytes written, control and high bytes included.
    l.push_back(std::string("\x01\x7f\xfe binary \x80\x81 junk", 18));
    t.push_back({"binary_junk", l, "NO VALID SATELLITE NUMBER AT THE START OF THE RECORD!"});
  }
  // Files of another kind, told by the file type and (RINEX 3) system field.
  const struct {
    const char* name;
    const char* version;  // columns 1-60 of the RINEX VERSION / TYPE line
    const char* type;     // the type text of the frame
  } other[] = {
      {"glonass_file", "     2.01           G: GLONASS NAV DATA", "G: GLONASS NAV DATA"},
      {"rinex3_glonass_file", "     3.02           N: GNSS NAV DATA    R: GLONASS", "N: GNSS NAV DATA    R: GLONASS"},
      {"observation_file", "     2.11           OBSERVATION DATA    G (GPS)", "OBSERVATION DATA    G (GPS)"},
  };
  // Only the version and type line is replaced; the rest of the file is a good GPS file.
  for (const auto& o : other) {
    std::vector<std::string> l = ok;
    l[0] = HeaderLine(o.version, "RINEX VERSION / TYPE");
    t.push_back({o.name, l,
                 std::string("\n#### GPSbEphHeader: Error -> FILE %PATH% IS NOT A GPS OR GALILEO NAVIGATION FILE (FILE "
                             "TYPE: ") + o.type + ")! ####\n     Exiting GPSbEphHeader ... \n"});
  }
  return t;
}

class GpsNavDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(GpsNavDamaged, EndsWithTheReadersFrame) {
  const Damaged& d = GetParam();
  // In the missing case the path in TempDir is never written, so opening it fails.
  const std::string path = d.missing ? testing::TempDir() + "bnav_no_such_file.n"
                                     : WriteTemp(std::string("damaged_") + d.name + ".n", d.lines);
  // The block runs in a child process that must exit with status 1. Output is captured inside the
  // child, before the reader starts.
  EXPECT_EXIT(
      {
        navtest::CaptureCoutUntilExit();
        GPSbEph nav;
        ReadGps(nav, path);
      },
      ::testing::ExitedWithCode(1), Literal(WithPath(d.frame, path)));
}

// The test name comes from Damaged::name, so each name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Files, GpsNavDamaged, ::testing::ValuesIn(DamagedGps()),
                         [](const ::testing::TestParamInfo<Damaged>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// GLONASS navigation files.

std::vector<std::string> GlonassHeader() {
  // The CORR TO SYSTEM TIME line holds the reference date 2017-01-01 and TauC. There is no
  // leap-seconds line, so the epochs depend on the day of each record.
  return {HeaderLine("     2.01           G: GLONASS NAV DATA", "RINEX VERSION / TYPE"),
          HeaderLine("  2017     1     1   -0.931322574615D-09", "CORR TO SYSTEM TIME"),
          HeaderLine("", "END OF HEADER")};
}

// Record of slot s at the given UTC epoch text ("17  1  1  0  0  0.0").
std::vector<std::string> GlonassRecord(int slot, const std::string& epoch) {
  // Eight bytes hold "%2d " and its terminator for a slot of up to two digits.
  char head[8];
  std::snprintf(head, sizeof(head), "%2d ", slot);
  // A record has 3 values on its first line and 4 on each of the other three, 15 in all, which
  // matches the "OF 15" frames. The last value of the third line is the frequency channel.
  return {head + epoch + " 0.123456789000D-04 0.181898940355D-11 0.840000000000D+03",
          "    0.700300878900D+04 0.783541700000D+00 0.000000000000D+00 0.000000000000D+00",
          "   -0.122066269530D+05 0.280425300000D+01 0.170000000000D-08 0.100000000000D+01",
          "    0.212807656250D+05 0.135251500000D+01-0.541000000000D-08 0.000000000000D+00"};
}

std::vector<std::string> GlonassFile(const std::vector<std::vector<std::string>>& recs) {
  std::vector<std::string> lines = GlonassHeader();
  for (const auto& r : recs) lines.insert(lines.end(), r.begin(), r.end());
  return lines;
}

void ReadGlonass(GLNbEph& nav, const std::string& path) {
  nav.SetFile(path.c_str());
  nav.ReadFile();
}

TEST(GlonassNavReader, HeaderAndRecordOfIcdFixture) {
  GLNbEph nav;
  ReadGlonass(nav, Fixture("glonass_icd.10g"));
  const GLNbEphHeader& h = nav.rhead;
  EXPECT_FLOAT_EQ(h.GetVersion(), 2.01f);
  EXPECT_STREQ(h.GetType(), "G: GLONASS NAV DATA");
  EXPECT_STREQ(h.GetPgm(), "bnav-fixture");
  // A date that fills its 20 columns is kept whole.
  EXPECT_STREQ(h.GetDate(), "18-MAR-2010 00:00:00");
  // Exact equality: TauC must parse to exactly the literal.
  EXPECT_EQ(h.GetTauC(), 0.2e-7L);
  EXPECT_EQ(h.GetRefTimeCorr().GetYear(), 2010);
  EXPECT_EQ(h.GetRefTimeCorr().GetMonth(), 3);
  EXPECT_EQ(h.GetRefTimeCorr().GetDay(), 18);
  EXPECT_EQ(h.GetLeaps(), 15);

  // GLNbEph::GetNSat is compared with a signed int here, unlike GPSbEph's unsigned count.
  ASSERT_EQ(nav.GetNSat(), 1);
  EXPECT_EQ(nav.rdata.sat(0), 1);
  // 2010-03-18 00:15:00 UTC + 15 s: GPS time.
  EXPECT_NEAR(nav.GetMJD(0) - ymdhms2mjd(ymdhms(2010, 3, 18, 0, 15, 0.0L)), 15.0L, 1e-9L);
  EXPECT_EQ(nav.rdata.data(0, GLNbEphData::TAUN), 0.123456789000e-04L);
  EXPECT_EQ(nav.rdata.data(0, GLNbEphData::X0), 0.700300878900e+04L);
  EXPECT_EQ(nav.rdata.data(0, GLNbEphData::YDDS), 0.170000000000e-08L);
  EXPECT_EQ(nav.rdata.data(0, GLNbEphData::FRQNUM), 1.0L);
  EXPECT_EQ(nav.rdata.data(0, GLNbEphData::ZDDS), -0.541000000000e-08L);
  EXPECT_EQ(nav.rdata.data(0, GLNbEphData::AGE), 0.0L);
}

// The header gives no leap seconds, so each epoch moves by the leap seconds of its own day: 17 s
// on 2016-12-31 and 18 s on 2017-01-01.
TEST(GlonassNavReader, EpochsMovedByTheLeapSecondsOfTheirDay) {
  GLNbEph nav;
  ReadGlonass(nav, WriteTemp("leap.g", GlonassFile({GlonassRecord(3, "16 12 31 23 45  0.0"),
                                                      GlonassRecord(3, "17  1  1  0  0  0.0")})));
  ASSERT_EQ(nav.GetNSat(), 2);
  EXPECT_NEAR(nav.GetMJD(0) - ymdhms2mjd(ymdhms(2016, 12, 31, 23, 45, 0.0L)), 17.0L, 1e-9L);
  EXPECT_NEAR(nav.GetMJD(1) - ymdhms2mjd(ymdhms(2017, 1, 1, 0, 0, 0.0L)), 18.0L, 1e-9L);
  EXPECT_NEAR(nav.rhead.GetTauC(), -0.931322574615e-09L, 1e-24L);
}

// Record R03 at 30 s is warned. R04 at 0.005 s draws no warning, because the expected error text
// names only R03. Both records are kept.
TEST(GlonassNavReader, EpochOffFullMinuteIsWarnedAndKept) {
  const std::string path = WriteTemp("minutes.g", GlonassFile({GlonassRecord(3, "17  1  1  0 14 30.0"),
                                                                GlonassRecord(4, "17  1  1  0 15  0.005")}));
  testing::internal::CaptureStderr();
  GLNbEph nav;
  ReadGlonass(nav, path);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "\n#### Tesvar: Warning -> GLONASS EPHEMERIS DATA: SATELLITE R03 EPOCH SECONDS  30.0 [NOT FULL MINUTES] ####\n"
            "     Continuing Tesvar ... \n\n");
  EXPECT_EQ(nav.GetNSat(), 2);
}

TEST(GlonassNavReader, TrailingBlankLinesAddNoRecord) {
  std::vector<std::string> lines = GlonassFile({GlonassRecord(3, "17  1  1  0 15  0.0"), GlonassRecord(5, "17  1  1  0 15  0.0")});
  lines.insert(lines.end(), {"", "", "", "", ""});
  GLNbEph nav;
  ReadGlonass(nav, WriteTemp("trailing.g", lines));
  EXPECT_EQ(nav.GetNSat(), 2);
  // The padding must add nothing to the record counters or to the satellite column either.
  EXPECT_EQ(nav.rdata.nsatall, 2);
  EXPECT_EQ(nav.rdata.sat.NRow(), 2);
  ASSERT_EQ(nav.GetSatList().NRow(), 2);
  EXPECT_EQ(nav.GetSatList()(1), 5);
}

std::vector<Damaged> DamagedGlonass() {
  const std::vector<std::string> ok = GlonassFile({GlonassRecord(3, "17  1  1  0 15  0.0"), GlonassRecord(5, "17  1  1  0 15  0.0")});
  std::vector<Damaged> t;
  t.push_back({"missing", {}, "\n**** GLNbEph: Error -> CANNOT OPEN NAVIGATION FILE %PATH%! ****\n     Exiting GLNbEph ... \n", true});
  t.push_back({"empty", {}, "\n#### GLNbEphHeader: Error -> FILE %PATH% ENDS BEFORE THE END OF HEADER LINE! ####\n     Exiting GLNbEphHeader ... \n"});
  t.push_back({"no_records", GlonassHeader(), "\n#### GLNbEphData: Error -> FILE %PATH%: NUMBER OF RECORDS not set! ####\n"});
  {
    // Without its last two lines, record 2 keeps 3 + 4 = 7 values, so value 8 is missing.
    std::vector<std::string> l(ok.begin(), ok.end() - 2);
    t.push_back({"truncated_last_record", l, ", RECORD 2 (LINE 8): VALUE 8 OF 15 MISSING OR DAMAGED!"});
  }
  {
    std::vector<std::string> l = ok;
    l.insert(l.begin() + 5, "garbage garbage");
    t.push_back({"garbage_in_record", l, ", RECORD 1 (LINE 4): VALUE 8 OF 15 MISSING OR DAMAGED!"});
  }
  {
    std::vector<std::string> l = ok;
    l[4] += std::string(190, ' ');
    t.push_back({"long_record_line", l, ": LINE 5 LONGER THAN 255 CHARACTERS!"});
  }
  {
    std::vector<std::string> l = ok;
    // The 'x' inside TauC's mantissa makes the number unreadable.
    l[1] = HeaderLine("  2017     1     1   -0.93132257461xD-09", "CORR TO SYSTEM TIME");
    t.push_back({"damaged_tauc", l, "HEADER LINE 2 -> CORR TO SYSTEM TIME NOT READABLE!"});
  }
  {
    std::vector<std::string> l = ok;
    l.back() += std::string(1, '\0');  // after the last value of the last record
    t.push_back({"nul_after_last_value", l, ": LINE 11 HOLDS A NUL BYTE!"});
  }
  {
    const std::vector<std::string> l =
        GlonassFile({GlonassRecord(3, "17  1  1  0 15  0.0"), GlonassRecord(5, "17  2 30  0 15  0.0")});
    t.push_back({"day_30_of_february", l,
                 "\n#### GLNbEphData: Error -> FILE %PATH%, RECORD 2 (LINE 8): DAY not valid! ####\n"});
  }
  {
    std::vector<std::string> l = ok;
    l.push_back("end of file");
    t.push_back({"garbage_after_records", l, ", RECORD 3 (LINE 12): NO VALID SATELLITE NUMBER AT THE START OF THE RECORD!"});
  }
  // The channel fixes the slot's wavelengths: only whole numbers from -7 to
  // +13 are channels (record 2, its value on line 10).
  {
    std::vector<std::string> l = ok;
    l[9].replace(l[9].size() - 18, 18, "0.990000000000D+02");
    t.push_back({"channel_99", l, ", RECORD 2 (LINE 10): CHANNEL 99 IS NOT A WHOLE NUMBER FROM -7 TO +13!"});
  }
  {
    std::vector<std::string> l = ok;
    l[9].replace(l[9].size() - 18, 18, "0.150000000000D+01");
    t.push_back({"channel_fraction", l, ", RECORD 2 (LINE 10): CHANNEL 1.5 IS NOT A WHOLE NUMBER FROM -7 TO +13!"});
  }
  {
    std::vector<std::string> l = ok;
    l[9].replace(l[9].size() - 18, 18, "-0.80000000000D+01");
    t.push_back({"channel_minus_8", l, ", RECORD 2 (LINE 10): CHANNEL -8 IS NOT A WHOLE NUMBER FROM -7 TO +13!"});
  }
  // The GPS excerpt given to the GLONASS reader must be refused because of its file type.
  t.push_back({"gps_file", GpsLines(),
               "\n#### GLNbEphHeader: Error -> FILE %PATH% IS NOT A GLONASS NAVIGATION FILE (FILE TYPE: NAVIGATION "
               "DATA)! ####\n     Exiting GLNbEphHeader ... \n"});
  {
    std::vector<std::string> l = ok;
    l[0] = HeaderLine("     3.02           N: GNSS NAV DATA    G: GPS", "RINEX VERSION / TYPE");
    t.push_back({"rinex3_gps_file", l, "IS NOT A GLONASS NAVIGATION FILE (FILE TYPE: N: GNSS NAV DATA    G: GPS)!"});
  }
  return t;
}

class GlonassNavDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(GlonassNavDamaged, EndsWithTheReadersFrame) {
  const Damaged& d = GetParam();
  const std::string path = d.missing ? testing::TempDir() + "bnav_no_such_file.g"
                                     : WriteTemp(std::string("damaged_") + d.name + ".g", d.lines);
  EXPECT_EXIT(
      {
        navtest::CaptureCoutUntilExit();
        GLNbEph nav;
        ReadGlonass(nav, path);
      },
      ::testing::ExitedWithCode(1), Literal(WithPath(d.frame, path)));
}

// Named by Damaged::name, like the GPS suite above.
INSTANTIATE_TEST_SUITE_P(Files, GlonassNavDamaged, ::testing::ValuesIn(DamagedGlonass()),
                         [](const ::testing::TestParamInfo<Damaged>& i) { return std::string(i.param.name); });

}  // namespace
