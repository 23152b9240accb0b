// The text of an option argument that no word of the option takes: the runs
// named, and the one warning that names them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PROGINC/OptionWords.h"
#include "PROGINC/ProgramError.h"

namespace {

std::vector<std::string> UnreadAfter(const char* arg, std::size_t pos, const std::vector<const char*>& known) {
  OptionWords words(arg, pos);
  for (const char* w : known) words.Take(w);
  return words.Unread();
}

}  // namespace

TEST(OptionWords, UnreadRuns) {
  struct Row {
    const char* arg;
    std::size_t pos;
    std::vector<const char*> known;
    std::vector<std::string> unread;
  };
  const std::vector<Row> rows = {
      // Words anywhere, with or without separators.
      {"-lPc3L3", 2, {"Pc3", "L3"}, {}},
      {"-lPc3,L4", 2, {"Pc3", "L3"}, {"L4"}},
      {"-lFOO,L3,BAR", 2, {"L3"}, {"FOO", "BAR"}},
      {"-lFOO;BAR", 2, {"L3"}, {"FOO;BAR"}},
      // A word may begin in the option letters: -l1 is L1.
      {"-l1", 2, {"l1"}, {}},
      {"-l12", 2, {"l1"}, {"2"}},
      // Separators alone are never named.
      {"-xSTA,+ /KIN,", 2, {"STA", "KIN"}, {}},
      {"-x", 2, {"STA"}, {}},
      {"-xSTA,KIM", 2, {"STA", "KIN"}, {"KIM"}},
      // Bytes beyond ASCII are text, not separators.
      {"-cxGPS\xc3\xa9", 3, {"GPS"}, {"\xc3\xa9"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arg);
    EXPECT_EQ(UnreadAfter(r.arg, r.pos, r.known), r.unread);
  }
}

TEST(OptionWords, OneWarningNamesOptionValueAndText) {
  prgutil::PrgName = "Kolmir";
  OptionWords words("-lFOO,L3,BAR", 2);
  words.Take("L3");
  testing::internal::CaptureStderr();
  words.WarnUnread("use -lL3");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("#### Kolmir: Warning -> OPTION -l VALUE \"FOO,L3,BAR\": \"FOO\", \"BAR\" NOT KNOWN - IGNORED "
                     "[ use -lL3 ]! ####"),
            std::string::npos)
      << err;
  // Nothing unread: no warning.
  OptionWords all("-lL3", 2);
  all.Take("L3");
  testing::internal::CaptureStderr();
  all.WarnUnread("use -lL3");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // An option without a value names whatever follows its letters.
  testing::internal::CaptureStderr();
  WarnSwitchValue("-caX", 3);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("OPTION -ca VALUE \"X\": \"X\" NOT KNOWN - IGNORED [ use -ca alone ]!"), std::string::npos) << err;
}
