// Found with the fuzz target of the VMF1 point-series reader (fuzz/): the
// bounded line reading took time and memory in proportion to the line limit
// rather than to the line read. With the 1 MiB limit of VMF1 records every
// line cost a megabyte of cleared buffer (a 12-line file 0.36 s under the
// sanitizers, a year of daily records minutes). The line reader keeps its
// rules (limit, carriage return, zero byte, last line without line end).

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/TroposphereModel.h"
#include "troposphere/TropTestUtil.h"

namespace {

struct Read {
  LineStatus st;
  std::string line;
};

// Every line of text read with the limit, up to the first END or TOO_LONG.
std::vector<Read> ReadAllLines(const std::string& text, std::size_t maxLen) {
  std::istringstream in(text);
  std::vector<Read> out;
  for (;;) {
    Read r;
    r.st = ReadTextLine(in, r.line, maxLen);
    out.push_back(r);
    if (r.st != LineStatus::OK) return out;
  }
}

}  // namespace

TEST(ReadTextLine, KeepsItsRulesAtTheLimit) {
  using S = LineStatus;
  const std::string five = "12345";
  struct Row {
    const char* name;
    std::string text;
    std::vector<Read> expected;  // limit 5
  } rows[] = {
      {"empty stream", "", {{S::END, ""}}},
      {"lines at the limit", five + "\n\nab\n", {{S::OK, five}, {S::OK, ""}, {S::OK, "ab"}, {S::END, ""}}},
      {"last line without line end", "ab\ncd", {{S::OK, "ab"}, {S::OK, "cd"}, {S::END, ""}}},
      {"carriage return dropped", five + "\r\nab\r\n", {{S::OK, five}, {S::OK, "ab"}, {S::END, ""}}},
      {"one over the limit", "ab\n" + five + "6\n", {{S::OK, "ab"}, {S::TOO_LONG, ""}}},
      {"one over with a carriage return", five + "6\r\n", {{S::TOO_LONG, ""}}},
      {"far over the limit", std::string(100000, 'x') + "\nab\n", {{S::TOO_LONG, ""}}},
      {"over the limit at the end of the stream", five + "67", {{S::TOO_LONG, ""}}},
      {"zero byte refuses the line", std::string("ab\ncd\0e\nf\n", 11), {{S::OK, "ab"}, {S::NUL_BYTE, ""}}},
      {"zero byte as the first character", std::string("\0G01\n", 5), {{S::NUL_BYTE, ""}}},
      {"zero byte does not hide a long line", std::string("a\0cdefgh\n", 9), {{S::TOO_LONG, ""}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Read> got = ReadAllLines(r.text, 5);
    ASSERT_EQ(got.size(), r.expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].st, r.expected[k].st) << "line " << k;
      if (got[k].st == S::OK) {
        EXPECT_EQ(got[k].line, r.expected[k].line) << "line " << k;
      }
    }
  }
}

TEST(VMF1FuzzRegression, ManyShortLinesReadQuickly) {
  // 100000 records of one value: with a cleared megabyte per line the
  // reading took minutes; line by line it takes a fraction of a second.
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "P" + std::to_string(i) + " zh 1 55055 0 2.1\n";
  const std::string path = troptest::WriteTemp("fuzz_many_lines.txt", text);
  gTM_VMF1 v;
  v.SetFile(path.c_str());
  const auto t0 = std::chrono::steady_clock::now();
  v.ReadFile();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(v.GetSeries().GetNPoints(), 100000);
  EXPECT_LT(s, 10.0);
}
