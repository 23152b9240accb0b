// Observation values: null thresholds, arithmetic with missing operands, the
// RINEX field reader and the printed forms.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GNSS/gnssobs.h"
#include "GNSS/gnssobsshort.h"

// Default-constructed objects of both types count as null. Each row then assigns one value to both
// types and checks where their null thresholds differ. 5e-5 and 9.9e-5 are null for gnssobs but
// not for gnssobsshort, 1e-4 is null for neither, and 5e-6 is null for both.
TEST(GnssObs, NullThresholds) {
  gnssobs o;
  gnssobsshort s;
  EXPECT_TRUE(o.IsNull());
  EXPECT_TRUE(s.IsNull());
  struct Row {
    long double v;
    bool obsNull, shortNull;
  };
  const Row rows[] = {{5e-5L, true, false},  {-5e-5L, true, false}, {9.9e-5L, true, false},
                      {1e-4L, false, false}, {5e-6L, true, true},   {-123.4L, false, false}};
  for (const Row& r : rows) {
    o = r.v;
    s = r.v;
    EXPECT_EQ(o.IsNull(), r.obsNull) << static_cast<double>(r.v);
    EXPECT_EQ(s.IsNull(), r.shortNull) << static_cast<double>(r.v);
  }
}

TEST(GnssObs, ArithmeticWithMissingOperands) {
  gnssobs a, b, none;
  // The field reader takes the number from the first 14 columns, the LLI flag from column 14 and
  // the SS flag from column 15. Here column 14 is blank and column 15 holds 5, which is why k
  // keeps SS 5 below.
  a >> "  20000000.123 5";
  b >> "       100.000 7";
  EXPECT_EQ((a - b).GetObs(), 20000000.123L - 100.0L);
  EXPECT_EQ((a + b).GetObs(), 20000000.123L + 100.0L);
  // A difference clears both flags to 0, even though a carries SS 5 and b carries SS 7.
  EXPECT_EQ((a - b).GetLli(), 0);
  EXPECT_EQ((a - b).GetSs(), 0);
  // A null operand makes the whole result 0 rather than leaving the other operand's value.
  EXPECT_EQ((a - none).GetObs(), 0.0L);
  EXPECT_EQ((none + b).GetObs(), 0.0L);
  // Scaling keeps the flags; a term scaled below 1e-4 turns a sum to 0.
  const gnssobs k = 2.0L * a;
  EXPECT_EQ(k.GetObs(), 2.0L * 20000000.123L);
  EXPECT_EQ(k.GetSs(), 5);
  // 1e-7 * 100 = 1e-5, which lies under the 1e-4 threshold, so the scaled b counts as missing.
  EXPECT_EQ(((1e-7L * b) + a).GetObs(), 0.0L);
  // += keeps the flags, = clears them.
  a += 1.0L;
  EXPECT_EQ(a.GetSs(), 5);
  a = 3.0L;
  EXPECT_EQ(a.GetSs(), 0);
  EXPECT_EQ(a.GetLli(), 0);
}

TEST(GnssObs, ReadsRinexField) {
  struct Row {
    const char* field;
    long double obs;
    int lli, ss;
  };
  // Row one: columns 0-13 give 123.450, column 14 gives LLI 7, and a blank column 15 gives SS 0.
  const Row rows[] = {
      {"       123.4507 ", 123.45L, 7, 0},
      {"  23619095.45012", 23619095.450L, 1, 2},
      {" -12345678.901 9", -12345678.901L, 0, 9},
      {"                ", 0.0L, 0, 0},
      {"       1.5", 1.5L, 0, 0},           // short field: no flag columns
      {"", 0.0L, 0, 0},
      {"   garbage.000XY", 0.0L, 0, 0},     // no number, no digit flags
      {"           nan 1", 0.0L, 0, 1},     // no finite number
      {"       123.450-+", 123.45L, 0, 0},
      {"  23619095.450 1 extra text", 23619095.450L, 0, 1},
  };
  for (const Row& r : rows) {
    gnssobs o;
    // LLI 3 is set before every read, so each row that expects LLI 0 shows that the reader
    // overwrites the flag instead of keeping it.
    o.SetLli(3);
    o >> r.field;
    EXPECT_EQ(o.GetObs(), r.obs) << "[" << r.field << "]";
    EXPECT_EQ(o.GetLli(), r.lli) << "[" << r.field << "]";
    EXPECT_EQ(o.GetSs(), r.ss) << "[" << r.field << "]";
    // The short type reads the same number from each field.
    gnssobsshort s;
    s >> r.field;
    EXPECT_EQ(s.GetObs(), r.obs) << "[" << r.field << "]";
  }
}

TEST(GnssObs, PrintedForms) {
  // PrintType and Width are namespace-wide settings shared by every object, so they are saved here
  // and restored at the end for later tests.
  const uint16_t keepT = gnssobsns::PrintType, keepST = gnssobsshortns::PrintType;
  const int keepW = gnssobsns::Width, keepSW = gnssobsshortns::Width;
  gnssobs v, tiny, none;
  // Column 14 holds 1, so v reads LLI 1; SetSs then adds SS 8, giving the "18" in the RINEX row.
  v >> "  23619095.4501 ";
  v.SetSs(8);
  tiny = 5e-5L;  // null, but printed: the print test is 1e-5
  struct Row {
    uint16_t type;
    const gnssobs* o;
    const char* expected;
  };
  const Row rows[] = {
      {gnssobsns::RINEX, &v, "  23619095.45018"},
      {gnssobsns::RINEX, &none, "         0.000  "},
      {gnssobsns::NORINEX, &v, "  23619095.450 1 8"},
      {gnssobsns::NORINEX, &none, "         *.*** * *"},
      {gnssobsns::NORINEX, &tiny, "         0.000 0 0"},
      {gnssobsns::NOLLISSI, &v, "    23619095.450"},
      {gnssobsns::NOLLISSI, &none, "           *.***"},
      {7, &v, ""},
  };
  // The expected strings show this width only in the NOLLISSI form. There the number fills 16
  // columns, while the RINEX and NORINEX numbers keep 14.
  gnssobsns::Width = 16;
  for (const Row& r : rows) {
    gnssobsns::PrintType = r.type;
    std::ostringstream os;
    os << *r.o;
    EXPECT_EQ(os.str(), r.expected) << r.type;
  }

  gnssobsshort d, nd;
  d = -1234.5L;
  struct SRow {
    uint16_t type;
    const gnssobsshort* o;
    const char* expected;
  };
  const SRow srows[] = {
      {gnssobsshortns::NORINEX, &d, " -1234.500 0 0"},
      {gnssobsshortns::NORINEX, &nd, "     *.*** * *"},
      {gnssobsshortns::RINEX, &d, "     -1234.500  "},
      {gnssobsshortns::RINEX, &nd, "        0.0000  "},  // 0 at the stream's precision (4 here)
      {gnssobsshortns::NOLLISSI, &d, " -1234.500"},
  };
  // For the short type, the width of 10 shows in the NORINEX and NOLLISSI numbers.
  gnssobsshortns::Width = 10;
  for (const SRow& r : srows) {
    gnssobsshortns::PrintType = r.type;
    std::ostringstream os;
    // Only the null RINEX row reflects this precision. The other rows print three decimals.
    os.precision(4);
    os << *r.o;
    EXPECT_EQ(os.str(), r.expected) << r.type;
  }
  gnssobsns::PrintType = keepT;
  gnssobsshortns::PrintType = keepST;
  gnssobsns::Width = keepW;
  gnssobsshortns::Width = keepSW;
}
