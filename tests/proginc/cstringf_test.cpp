// String routines and the fixed-column field cutting of the readers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PROGINC/cstringf.h"

namespace {

// A line in a heap buffer of exactly its own size, so that a read past the
// terminator is caught by the address sanitizer.
std::vector<char> ExactLine(const char* text) { return std::vector<char>(text, text + std::strlen(text) + 1); }

}  // namespace

TEST(Cstringf, SubstrCases) {
  struct Case {
    const char* src;
    int pos;
    int len;
    const char* expected;
  };
  const Case cases[] = {
      {"ABCDEF", 2, 3, "CDE"}, {"ABCDEF", 4, 5, "EF"}, {"ABCDEF", 10, 3, ""}, {"ABCDEF", 6, 1, ""},
      {"ABCDEF", 0, 0, ""},    {"ABCDEF", -1, 3, ""},  {"ABCDEF", 1, -2, ""}, {"", 0, 5, ""},
  };
  for (const Case& c : cases) {
    std::vector<char> line = ExactLine(c.src);
    char out[16];
    std::memset(out, 'Z', sizeof(out));
    substr(line.data(), c.pos, c.len, out);
    EXPECT_STREQ(out, c.expected) << c.src << " " << c.pos << " " << c.len;
  }

  std::vector<char> line = ExactLine("ABCDEF");
  char rest[16];
  substr(line.data(), 2, rest);
  EXPECT_STREQ(rest, "CDEF");
  substr(line.data(), 6, rest);
  EXPECT_STREQ(rest, "");
  substr(line.data(), 40, rest);
  EXPECT_STREQ(rest, "");
  substr(line.data(), -3, rest);
  EXPECT_STREQ(rest, "");
}

TEST(Cstringf, TrimRemovesBlanksOnly) {
  struct Case {
    const char* src;
    const char* r;
    const char* l;
    const char* both;
  };
  const Case cases[] = {
      {"  AB C  ", "  AB C", "AB C  ", "AB C"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"\tA ", "\tA", "\tA ", "\tA"},  // a leading tab stays
      {"X", "X", "X", "X"},
  };
  for (const Case& c : cases) {
    char r[16], l[16], b[16];
    std::strcpy(r, c.src);
    std::strcpy(l, c.src);
    std::strcpy(b, c.src);
    trimr(r);
    triml(l);
    trim(b);
    EXPECT_STREQ(r, c.r) << "[" << c.src << "]";
    EXPECT_STREQ(l, c.l) << "[" << c.src << "]";
    EXPECT_STREQ(b, c.both) << "[" << c.src << "]";
  }
}

TEST(Cstringf, SearchAndWords) {
  EXPECT_EQ(indexLast("a.b.c", '.'), 3);
  EXPECT_EQ(indexLast("a.b.c", 'x'), -1);
  EXPECT_EQ(indexLast("abc", '\0'), 3);
  EXPECT_EQ(indexLast("abc", 'a'), 0);

  const char* text = " one  two\tthree ";
  EXPECT_EQ(cwords(text), 3);
  EXPECT_EQ(cwords(""), 0);
  EXPECT_EQ(cwords(" \t\r\n"), 0);
  char w[16];
  gword(text, 2, w);
  EXPECT_STREQ(w, "two");
  gword(text, 3, w);
  EXPECT_STREQ(w, "three");
  gword(text, 4, w);
  EXPECT_STREQ(w, "");
  gword("", 1, w);
  EXPECT_STREQ(w, "");
  gword(text, 0, w);
  EXPECT_STREQ(w, "");
}

TEST(Cstringf, FillAndReplace) {
  char s[16];
  strcopy(s, '-', 4);
  EXPECT_STREQ(s, "----");
  strng(s, 'x', 0);
  EXPECT_STREQ(s, "");

  std::strcpy(s, "1.5D+03 2D-1");
  creplace(s, 'D', 'E');
  EXPECT_STREQ(s, "1.5E+03 2E-1");
  std::strcpy(s, "a_b_c_d");
  creplace(s, '_', ' ', 4);
  EXPECT_STREQ(s, "a b c_d");
  creplace(s, '_', ' ', 100);  // the count never runs past the terminator
  EXPECT_STREQ(s, "a b c d");

  std::strcpy(s, "abab ab");
  sreplace(s, "ab", "xy");
  EXPECT_STREQ(s, "xyxy xy");
  std::strcpy(s, "aab");
  sreplace(s, "ab", "ba");  // each replacement searches again from the start
  EXPECT_STREQ(s, "baa");
  std::strcpy(s, "abc");
  sreplace(s, "b", "xy");  // lengths differ: unchanged
  EXPECT_STREQ(s, "abc");
  sreplace(s, "", "");
  EXPECT_STREQ(s, "abc");
  sreplace(s, "abcd", "wxyz");  // pattern longer than the text
  EXPECT_STREQ(s, "abc");
}

TEST(Cstringf, FieldsOfShortLinesStayInBounds) {
  // A RINEX-like header line cut short after its first field.
  std::vector<char> line = ExactLine("     2.11           O");
  EXPECT_EQ(GetField(line.data(), 0, 9), "     2.11");
  EXPECT_EQ(GetFieldTrim(line.data(), 0, 9), "2.11");
  EXPECT_EQ(GetFieldTrim(line.data(), 20, 20), "O");
  EXPECT_EQ(GetField(line.data(), 21, 20), "");
  EXPECT_EQ(GetField(line.data(), 60, 20), "");
  EXPECT_EQ(GetField(line.data(), -5, 20), "");
  EXPECT_TRUE(IsFieldBlank(line.data(), 9, 11));
  EXPECT_TRUE(IsFieldBlank(line.data(), 60, 20));
  EXPECT_FALSE(IsFieldBlank(line.data(), 15, 10));

  EXPECT_DOUBLE_EQ(FieldDouble(line.data(), 0, 9), 2.11);
  EXPECT_EQ(FieldInt(line.data(), 0, 6), 2);
  EXPECT_EQ(FieldInt(line.data(), 60, 6), 0);
  EXPECT_EQ(FieldDouble(line.data(), 60, 6), 0.0);
  EXPECT_EQ(FieldLDouble(line.data(), 60, 6), 0.0L);

  std::vector<char> empty = ExactLine("");
  EXPECT_EQ(GetField(empty.data(), 0, 10), "");
  EXPECT_EQ(FieldInt(empty.data(), 0, 10), 0);
  EXPECT_EQ(GetField(nullptr, 0, 10), "");
}

TEST(Cstringf, FieldConversions) {
  std::vector<char> line = ExactLine("  1234 -12.50  99999999999  abc 1.0e+500  4 ");
  // The C rules: a number from the field's start, 0 without digits.
  EXPECT_EQ(FieldInt(line.data(), 0, 6), 1234);
  EXPECT_EQ(FieldInt(line.data(), 0, 4), 12);  // the field ends inside the number
  EXPECT_DOUBLE_EQ(FieldDouble(line.data(), 6, 8), -12.5);
  EXPECT_EQ(FieldInt(line.data(), 27, 5), 0);
  EXPECT_EQ(FieldInt(line.data(), 14, 13), 2147483647);  // clamped, never undefined

  int32_t i = -7;
  double d = -7;
  long double ld = -7;
  EXPECT_TRUE(FieldToInt(line.data(), 0, 6, i));
  EXPECT_EQ(i, 1234);
  EXPECT_TRUE(FieldToDouble(line.data(), 6, 8, d));
  EXPECT_DOUBLE_EQ(d, -12.5);
  EXPECT_TRUE(FieldToLDouble(line.data(), 41, 4, ld));
  EXPECT_EQ(ld, 4.0L);

  i = -7;
  d = -7;
  ld = -7;
  EXPECT_FALSE(FieldToInt(line.data(), 6, 8, i));     // not an integer
  EXPECT_FALSE(FieldToInt(line.data(), 14, 13, i));   // out of the 32-bit range
  EXPECT_FALSE(FieldToInt(line.data(), 27, 5, i));    // letters
  EXPECT_FALSE(FieldToInt(line.data(), 60, 5, i));    // beyond the line
  EXPECT_FALSE(FieldToDouble(line.data(), 27, 5, d));
  EXPECT_FALSE(FieldToDouble(line.data(), 31, 10, d));  // overflows a double
  EXPECT_FALSE(FieldToDouble(line.data(), 43, 5, d));   // blank
  EXPECT_EQ(i, -7);
  EXPECT_EQ(d, -7.0);
  EXPECT_FALSE(FieldToLDouble(line.data(), 31, 10, ld));  // beyond the double range: an overflowed field
  EXPECT_EQ(FieldToLDouble(line.data(), 28, 3, ld), false);

  // A CR-LF line end does not spoil the last field.
  std::vector<char> crlf = ExactLine("   17\r\n");
  EXPECT_TRUE(FieldToInt(crlf.data(), 0, 10, i));
  EXPECT_EQ(i, 17);
}

// The strict reading of a decimal must give the bits the C library's strtold
// gives: fixed-format decimals of every length and sign, and texts of other
// forms (exponents, more digits than a 64-bit integer holds), against
// strtold itself.
TEST(Cstringf, FieldToLDoubleHasTheBitsOfStrtold) {
  std::vector<std::string> texts = {"0",   "-0",    "-0.000", "+1.",   ".5",    "-.25", "1234567890123456789",
                                    "9999999999999999999",  "0.0000000000000000001",
                                    "12345678901234567890",  "1.5e3", "-2.5E-07", " 7.25\t", "0.1",
                                    "-13.2718",              "25.000000000000000001"};
  std::mt19937_64 rng(20240611);
  for (int k = 0; k < 20000; ++k) {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::string t;
    for (int d = 0; d < digits; ++d) t += static_cast<char>('0' + rng() % 10);
    const size_t point = rng() % (t.size() + 1);
    t.insert(point, ".");
    if (rng() % 2) t.insert(0, "-");
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    const std::vector<char> line = ExactLine(t.c_str());
    long double v = -7.0L;
    ASSERT_TRUE(FieldToLDouble(line.data(), 0, static_cast<int>(t.size()), v));
    const std::string trimmed = t.substr(t.find_first_not_of(" \t"));
    const long double expected = std::strtold(trimmed.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&v, &expected, 10), 0) << static_cast<double>(v);
  }
  // Texts that are not one number leave the value alone.
  // Forms strtold takes but no product file writes, and values beyond the
  // double range, are damage too.
  for (const char* bad : {".", "-", "+", "1.2.3", "1 2", "--1", "1-", "-2.5D0", "0x1p3", "inf", "-nan", "infinity",
                          "1e999", "-1e309", "1e", "e5", "1e+", ".e1", "1.5e3x"}) {
    SCOPED_TRACE(bad);
    long double v = -7.0L;
    EXPECT_FALSE(FieldToLDouble(bad, 0, 10, v));
    EXPECT_EQ(v, -7.0L);
  }
}
