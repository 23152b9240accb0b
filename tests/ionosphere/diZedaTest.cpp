/*
 * Tests diZeda on fixture and scratch files: the series kind read from the first line, the record
 * count and interval, the index search for an epoch, and the value at that epoch. Each case names
 * the file with SetFile, calls ReadFile, then calls SetIonoIndex before GetIonoDelay. The search
 * is run either in full or from a previous index, and any warning it prints on stderr is compared
 * exactly. Damaged files, and a value asked for before any search, end the run with exit code 1
 * and a framed message.
 */
#include "GNSS/diZeda.h"

#include <gtest/gtest.h>

#include "ionosphere/IonosphereTestUtil.h"

using iontest::Fixture;
using iontest::Lit;
using iontest::WriteTemp;

namespace {

// These are the texts SetIonoIndex prints. The tables below probe both margins: 900 s for a linear
// series, and three intervals (90 s here) for an epoch-by-epoch one.
const char* const kLinBefore = "IONO INDEX SET TO ZERO (0) - INPUT EPOCH PRIOR TO FIRST IONO EPOCH (<900s)";
const char* const kLinAfter =
    "IONO INDEX SET TO LAST (neph-1) - INPUT EPOCH LATER THAN LAST IONO EPOCH (>INTERVAL+900s)";
const char* const kEpBefore = "IONO INDEX SET TO ZERO (0) - INPUT EPOCH PRIOR TO FIRST IONO EPOCH (<3*INTERVALs)";
const char* const kEpAfter = "IONO INDEX SET TO LAST (neph-1) - INPUT EPOCH LATER THAN LAST IONO EPOCH (>3*INTERVALs)";

// Epoch at s seconds from the first record of the fixtures (MJD 55000, 0 s).
mjd At(long double s) {
  mjd t(55000, 0.0L);
  t += s;
  return t;
}

diZeda Read(const std::string& path) {
  diZeda d;
  // The path must be set before ReadFile. A damaged file ends the run inside ReadFile, so only
  // readable files reach the return.
  d.SetFile(path.c_str());
  d.ReadFile();
  return d;
}

std::string Warning(const char* w) {
  // For nullptr this returns the empty string, so the comparison also checks that a quiet search
  // printed nothing at all.
  return w == nullptr ? "" : std::string("\n#### Tesvar: Warning -> ") + w + " ####\n     Continuing Tesvar ... \n\n";
}

// One search: full (from < 0) or from a previous index.
struct Search {
  const char* what;
  long double s;     // epoch, seconds from the first record
  int32_t from;      // previous index, -1 for the full search
  int32_t index;     // expected record
  const char* warn;  // expected warning, nullptr for none
};

void RunSearches(diZeda& d, const Search* rows, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const Search& r = rows[i];
    SCOPED_TRACE(::testing::Message() << r.what << " (from " << r.from << ")");
    // Stderr is captured around each search so that a missing warning, an extra one or a changed
    // frame fails the row.
    testing::internal::CaptureStderr();
    // A negative from selects the one-argument overload, which does a full search. Otherwise the
    // search starts at the given index.
    if (r.from < 0)
      d.SetIonoIndex(At(r.s));
    else
      d.SetIonoIndex(At(r.s), r.from);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Warning(r.warn));
    EXPECT_EQ(d.GetIonoIndex(), r.index);
  }
}

}  // namespace

TEST(diZeda, LinearSeriesSearchAndValue) {
  diZeda d = Read(Fixture("dizeda_linear.txt"));
  EXPECT_EQ(d.GetType(), diZedans::LINEAR);
  EXPECT_EQ(d.GetNEph(), 3);  // the comment line is no record
  EXPECT_EQ(d.GetInterval(), 900.0L);

  // Records at 0, 900 and 1800 s: values 2.0, 2.3, 2.5, rates 1.2, 0.8, -0.4 per hour.
  struct Row {
    long double s;
    int32_t index;
    double value;
  } values[] = {{450, 0, 2.0 + 0.125 * 1.2}, {900, 1, 2.3}, {1350, 1, 2.3 + 0.125 * 0.8}, {2700, 2, 2.5 - 0.25 * 0.4}};
  for (const Row& r : values) {
    SCOPED_TRACE(static_cast<double>(r.s));
    d.SetIonoIndex(At(r.s));
    EXPECT_EQ(d.GetIonoIndex(), r.index);
    long double v = -1;
    d.GetIonoDelay(At(r.s), v);
    EXPECT_NEAR(static_cast<double>(v), r.value, 1e-12);
  }

  // The margins traced here: -800 s is quiet and -1000 s warns, and 3600 s is kept while 3601 s
  // warns. A start at index 0 or at the last index that lies beyond the series falls back to the
  // full search and its warning. A start from index 1 walks back without one.
  const Search rows[] = {
      {"1000 s before the first record", -1000, -1, 0, kLinBefore},
      {"800 s before the first record", -800, -1, 0, nullptr},
      {"interval + 900 s after the last is still covered", 1800 + 1800, -1, 2, nullptr},
      {"beyond interval + 900 s after the last", 1800 + 1801, -1, 2, kLinAfter},
      {"forward from 0", 1000, 0, 1, nullptr},
      {"forward from 0 over two records", 1900, 0, 2, nullptr},
      {"back from the last", 450, 2, 0, nullptr},
      {"stays", 1000, 1, 1, nullptr},
      {"from 0 before the first: full search", -1000, 0, 0, kLinBefore},
      {"from the last after it: full search", 1800 + 1801, 2, 2, kLinAfter},
      {"from 1 before the first: walks back quietly", -1000, 1, 0, nullptr},
  };
  RunSearches(d, rows, sizeof(rows) / sizeof(rows[0]));
}

TEST(diZeda, EpochByEpochSeriesTakesTheNearestRecord) {
  diZeda d = Read(Fixture("dizeda_epoch.txt"));
  EXPECT_EQ(d.GetType(), diZedans::EPOCH);
  EXPECT_EQ(d.GetNEph(), 11);  // records every 30 s from 0 to 300 s
  EXPECT_EQ(d.GetInterval(), 30.0L);

  // The nearest record wins. At 75 s, records 2 (60 s) and 3 (90 s) are 15 s away each, and the
  // tie goes to the later, index 3. At 400 s, a start at index 4 reaches 10 quietly, while a start
  // at index 10 warns.
  const Search rows[] = {
      {"0.05 s after a record", 60.05L, -1, 2, nullptr},
      {"10 s after a record", 70, -1, 2, nullptr},
      {"20 s after a record", 80, -1, 3, nullptr},
      {"15 s after a record: the later one", 75, -1, 3, nullptr},
      {"0.05 s after, from 0", 60.05L, 0, 2, nullptr},
      {"10 s after, from 0", 70, 0, 2, nullptr},
      {"20 s after, from 0", 80, 0, 3, nullptr},
      {"tie, from 0", 75, 0, 3, nullptr},
      {"10 s after, from the last", 70, 10, 2, nullptr},
      {"20 s after, from the last", 80, 10, 3, nullptr},
      {"tie, from the last", 75, 10, 3, nullptr},
      {"0.05 s before, stays", 89.95L, 3, 3, nullptr},
      {"100 s after the last", 400, -1, 10, kEpAfter},
      {"100 s after the last, from the last", 400, 10, 10, kEpAfter},
      {"100 s after the last, from an earlier record", 400, 4, 10, nullptr},
      {"80 s before the first", -80, -1, 0, nullptr},
      {"100 s before the first, from 0", -100, 0, 0, kEpBefore},
  };
  RunSearches(d, rows, sizeof(rows) / sizeof(rows[0]));

  d.SetIonoIndex(At(75));
  long double v = 0;
  d.GetIonoDelay(At(75), v);
  EXPECT_NEAR(static_cast<double>(v), 1.3, 1e-12);
}

TEST(diZeda, SingleRecordServesEveryEpoch) {
  diZeda d = Read(Fixture("dizeda_single.txt"));
  EXPECT_EQ(d.GetNEph(), 1);
  // A single record has no spacing, so the interval reads -1 and every epoch maps to index 0.
  EXPECT_EQ(d.GetInterval(), -1.0L);
  for (long double s : {0.0L, 3600.0L, 3600.5L, 7200.0L}) {
    testing::internal::CaptureStderr();
    d.SetIonoIndex(At(s));
    // Any warning is discarded, because this test only checks the index and the value.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(d.GetIonoIndex(), 0);
    long double v = 0;
    d.GetIonoDelay(At(s), v);
    EXPECT_NEAR(static_cast<double>(v), 4.5, 1e-12);
  }
}

TEST(diZeda, EmptyLinesAreNoRecords) {
  // An empty line read as a record would be epoch MJD 0 and capture every
  // search.
  const std::string path = WriteTemp(
      "dizeda_gaps.txt", "EPOCH BY EPOCH\n55000       0.0     1.0000      0.0100\n\n   \n"
                         "55000      30.0     1.1000      0.0100\n\n");
  diZeda d = Read(path);
  EXPECT_EQ(d.GetNEph(), 2);
  // 29 s is 1 s from the record at 30 s and 29 s from the one at 0 s, so index 1 must be chosen.
  d.SetIonoIndex(At(29));
  EXPECT_EQ(d.GetIonoIndex(), 1);
}

TEST(diZeda, UnreadFileLeavesTheValueAlone) {
  diZeda d;
  // Without ReadFile the index stays -1, and GetIonoDelay leaves the caller's value as it was.
  d.SetIonoIndex(At(0));
  EXPECT_EQ(d.GetIonoIndex(), -1);
  long double v = 7.0L;
  d.GetIonoDelay(At(0), v);
  EXPECT_EQ(v, 7.0L);
}

TEST(diZedaDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string lin = "LINEAR\n";
  const std::string rec0 = "55000       0.0     2.0000      0.0100     1.2000        0.0200\n";
  const std::string rec1 = "55000     900.0     2.3000      0.0110     0.8000        0.0210\n";
  // Lit makes each message match literally in the death regex. Rows that end with a path append
  // ".*" so any scratch directory matches.
  const auto err = [](const std::string& m) { return Lit("Error -> diZEDA FILE " + m); };
  struct Row {
    const char* name;
    std::string content;
    std::string frame;
  } rows[] = {
      {"empty", "", Lit("Error -> diZEDA FILE CAN NOT BE READ [") + ".*dz_empty\\]!"},
      {"unknown kind", "ZENITH DELAYS\n" + rec0, err("- FIRST LINE NAMES NEITHER LINEAR NOR EPOCH BY EPOCH")},
      {"no records", lin + "# nothing\n", err("HOLDS NO RECORDS")},
      {"truncated record", lin + rec0 + rec1.substr(0, 35) + "\n", err("- LINE 3 IS NOT A VALID RECORD")},
      {"garbage record", lin + rec0 + "this line is no record at all\n", err("- LINE 3 IS NOT A VALID RECORD")},
      {"epochs out of order", lin + rec1 + rec0, err("- LINE 3 IS NOT LATER THAN THE RECORD BEFORE")},
      {"repeated epoch", lin + rec0 + rec0, err("- LINE 3 IS NOT LATER THAN THE RECORD BEFORE")},
      {"over-long line", lin + rec0 + std::string(600, '1') + "\n", err("- LINE 3 LONGER THAN 511 CHARACTERS")},
      {"second beyond the day", lin + "55000   90000.0     2.0000      0.0100     1.2000        0.0200\n",
       err("- LINE 2 IS NOT A VALID RECORD [") + ".*" + Lit("dz_second beyond the day]!")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    diZeda d;
    d.SetFile(WriteTemp(std::string("dz_") + r.name, r.content).c_str());
    // CoutToCerr sends the frame to stderr, which is the stream EXPECT_EXIT matches against.
    EXPECT_EXIT((iontest::CoutToCerr(), d.ReadFile()), ::testing::ExitedWithCode(1), r.frame);
  }
  diZeda missing;
  missing.SetFile("/nonexistent/dizeda.txt");
  EXPECT_EXIT(missing.ReadFile(), ::testing::ExitedWithCode(1),
              Lit("Error -> diZEDA FILE CAN NOT BE READ [/nonexistent/dizeda.txt]!"));

  // A value before any search is a programming error caught by the table.
  diZeda d = Read(Fixture("dizeda_linear.txt"));
  long double v = 0;
  EXPECT_EXIT((iontest::CoutToCerr(), d.GetIonoDelay(At(0), v)), ::testing::ExitedWithCode(1),
              Lit("Row index not in range:"));
}
