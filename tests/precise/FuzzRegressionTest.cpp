// Damaged inputs of the precise-orbit and clock readers found with the fuzz targets
// (fuzz/) or written to test its memory bound: each ends with the reader's
// frame and exit status 1, quickly and without sizing tables from an absurd
// header.
//
// Fixtures: fuzz_list_times_epochs.sp3 (100 satellites listed, 30 bare epoch
// lines), fuzz_list_times_epochs.clk (150 satellites listed, three epochs of
// one clock record each).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "precise/precise_test_util.h"

namespace {

// An SP3 header listing nsat satellites (of an unknown system beyond the
// first 32) and nepoch bare "*" lines: each epoch line takes two bytes while
// the tables would take a record per satellite and epoch.
std::string ListTimesEpochs(int nsat, int nepoch) {
  char first[80];
  std::snprintf(first, sizeof(first), "#cP2013  2 23  0  0  0.00000000%7d ORBIT IGb08 HLM  IGS", nepoch);
  std::string text = std::string(first) + "\n## 1728 518400.00000000   900.00000000 56346 0.0000000000000\n";
  const int nl = (nsat + 16) / 17;
  for (int i = 0; i < nl; ++i) {
    char head[16];
    std::snprintf(head, sizeof(head), i == 0 ? "+  %3d   " : "+        ", nsat);
    text += head;
    for (int m = 0; m < 17; ++m) {
      const int k = 17 * i + m;
      char sat[8];
      std::snprintf(sat, sizeof(sat), k >= nsat ? "  0" : (k < 32 ? "G%02d" : "X%02d"), k % 99 + 1);
      text += sat;
    }
    text += "\n";
  }
  std::string codes;
  for (int m = 0; m < 17; ++m) codes += "  2";
  for (int i = 0; i < nl; ++i) text += "++       " + codes + "\n";
  for (int i = 0; i < nepoch; ++i) text += "*\n";
  return text + "EOF\n";
}

}  // namespace

TEST(PreciseFuzzRegressionDeathTest, DamagedSp3EndsWithTheFrame) {
  struct Row {
    const char* name;
    std::string path;
    const char* frame;
  } rows[] = {
      // 100 satellites x 30 epoch lines in 918 bytes: 3000 records.
      {"list times epochs beyond the file", precise_test::Fixture("fuzz_list_times_epochs.sp3"),
       "SATELLITES TIMES EPOCHS LARGER THAN THE FILE CAN HOLD"},
      // 999 satellites x 30000 epoch lines in 67 KB: 30 million records
      // (gigabytes, tens of seconds of filling) before the first epoch line
      // was parsed.
      {"999 satellites x 30000 epochs",
       precise_test::WriteTempText("fuzz_999x30000_" + std::to_string(getpid()) + ".sp3",
                                   ListTimesEpochs(999, 30000)),
       "SATELLITES TIMES EPOCHS LARGER THAN THE FILE CAN HOLD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EXIT(
        {
          GNSSpEph e;
          e.SetFile(r.path.c_str());
          e.ReadFile();
        },
        testing::ExitedWithCode(1), std::string("Error -> SP3 FILE .*") + r.frame);
  }
}

TEST(PreciseFuzzRegressionDeathTest, DamagedClockFileEndsWithTheFrame) {
  struct Row {
    const char* name;
    std::string path;
    const char* frame;
  } rows[] = {
      // 150 satellites x 3 epochs of one record: 450 table cells in 1.2 KB.
      {"list times epochs beyond the file", precise_test::Fixture("fuzz_list_times_epochs.clk"),
       "SATELLITES TIMES EPOCHS LARGER THAN THE FILE CAN HOLD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EXIT(
        {
          GNSSpClk c;
          c.SetFile(r.path.c_str());
          c.ReadFile();
        },
        testing::ExitedWithCode(1), std::string("Error -> RINEX CLOCK FILE .*") + r.frame);
  }
}
