// Strict reading of numeric option values: what each kind of value takes and
// refuses, and the frame that names the option and the value.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PROGINC/OptionValue.h"
#include "PROGINC/ProgramError.h"

namespace {

std::string Frame(const std::string& msg) { return "\\*\\*\\*\\* Tesvar: Error -> " + msg; }

// One row of a reader table: the text, whether it is taken, the value read.
template <class T>
struct Row {
  const char* text;
  bool ok;
  T value;
};

template <class T, class Reader>
void Walk(const std::vector<Row<T>>& rows, Reader read) {
  for (const Row<T>& r : rows) {
    SCOPED_TRACE(r.text);
    T v{};
    EXPECT_EQ(read(r.text, v), r.ok);
    if (r.ok) {
      EXPECT_EQ(v, r.value);
    }
  }
}

// Taken: the whole text one finite decimal number, as strtod reads it.
TEST(OptionValue, Reals) {
  Walk<double>({{"10", true, 10.0},  {"3.3", true, 3.3},      {"-0.5", true, -0.5}, {"+2", true, 2.0},
                {".5", true, 0.5},   {"5.", true, 5.0},       {"1e-3", true, 1e-3}, {"2.5E2", true, 250.0},
                {"", false, 0},      {"abc", false, 0},       {"10abc", false, 0},  {"nan", false, 0},
                {"inf", false, 0},   {"-infinity", false, 0}, {"1e999", false, 0},  {"0x10", false, 0},
                {" 5", false, 0},    {"5 ", false, 0},        {".", false, 0},      {"-", false, 0},
                {"e5", false, 0},    {"1e", false, 0},        {"1-2", false, 0},    {"1.2.3", false, 0},
                {"--1", false, 0},   {"1,5", false, 0}},
               [](const char* t, double& v) { return ReadReal(t, v); });
}

TEST(OptionValue, Integers) {
  Walk<int32_t>({{"7", true, 7},
                 {"-2", true, -2},
                 {"+3", true, 3},
                 {"2147483647", true, INT32_MAX},
                 {"-2147483648", true, INT32_MIN},
                 {"2147483648", false, 0},
                 {"99999999999999999999", false, 0},
                 {"2.5", false, 0},
                 {"1e3", false, 0},
                 {"", false, 0},
                 {"-", false, 0},
                 {"x", false, 0},
                 {"12abc", false, 0}},
                [](const char* t, int32_t& v) { return ReadInteger(t, v); });
}

TEST(OptionValue, TimeSpans) {
  Walk<long double>({{"02:00:00", true, 7200},   {"00:59:59", true, 3599},  {"01:30", true, 5400},
                     {"2", true, 7200},          {"00:00:30.5", true, 30.5L}, {"", true, 0},
                     {"36:00:00", true, 129600}, {"01:-30:00", false, 0},   {"01:60:00", false, 0},
                     {"00:00:60", false, 0},     {"01:", false, 0},         {":30", false, 0},
                     {"1:2:3:4", false, 0},      {"a:00:00", false, 0},     {"00:00:1.2.3", false, 0},
                     {"00:00:.5", false, 0},     {"1.5:00:00", false, 0}},
                    [](const char* t, long double& v) { return ReadHMS(t, v); });
}

// The ranges of the option kinds at and next to their bounds.
TEST(OptionValue, Ranges) {
  EXPECT_TRUE(kElevationMask.Holds(0.0L));
  EXPECT_TRUE(kElevationMask.Holds(89.999L));
  EXPECT_FALSE(kElevationMask.Holds(90.0L));
  EXPECT_FALSE(kElevationMask.Holds(-0.001L));
  EXPECT_FALSE(kPositive.Holds(0.0L));
  EXPECT_TRUE(kPositive.Holds(1e-30L));
  EXPECT_TRUE(kAzimuthOffset.Holds(-360.0L));
  EXPECT_TRUE(kAzimuthOffset.Holds(360.0L));
  EXPECT_FALSE(kAzimuthOffset.Holds(360.5L));
  EXPECT_TRUE(kAnyFinite.Holds(-1e300L));
}

TEST(OptionValue, AcceptedOptionValues) {
  EXPECT_EQ(static_cast<float>(OptionReal("-me10", 3, kElevationMask, "")), 10.0f);
  EXPECT_EQ(OptionReal("-ME0", 3, kElevationMask, ""), 0.0);
  EXPECT_EQ(OptionInteger("-mi0", 3, 0, ""), 0);
  EXPECT_EQ(OptionInteger("-mi10", 3, 0, ""), 10);

  long double interval = -1, shift = -1;
  bool hasShift = false;
  ParseTropoIntervalValue("-ti02:00:00d01:00:00BASE,ROVER", true, interval, hasShift, shift);
  EXPECT_EQ(interval, 7200.0L);
  EXPECT_TRUE(hasShift);
  EXPECT_EQ(shift, 3600.0L);
  ParseTropoIntervalValue("-TI01:30:00D00:15:00", false, interval, hasShift, shift);
  EXPECT_EQ(interval, 5400.0L);
  EXPECT_EQ(shift, 900.0L);
  // No time: 0 s, which the argument check of each program judges.
  shift = -1;
  ParseTropoIntervalValue("-tiROVER", true, interval, hasShift, shift);
  EXPECT_EQ(interval, 0.0L);
  EXPECT_FALSE(hasShift);
  EXPECT_EQ(shift, -1.0L);

  bool hasCount = false;
  int32_t count = 5;
  ParseGradientValue("-tgi2ROVER", true, hasCount, count);
  EXPECT_TRUE(hasCount);
  EXPECT_EQ(count, 2);
  ParseGradientValue("-tgBASE,ROVERI0", true, hasCount, count);
  EXPECT_EQ(count, 0);
  ParseGradientValue("-tgi-2", false, hasCount, count);
  EXPECT_EQ(count, -2);
  count = 5;
  ParseGradientValue("-tg", false, hasCount, count);
  EXPECT_FALSE(hasCount);
  EXPECT_EQ(count, 5);

  struct L4 {
    const char* arg;
    long double constant, rate;
  };
  for (const L4& r : {L4{"-tc0.05,0.02", 0.05L, 0.02L}, L4{"-tc0.1,0.03LC", 0.1L, 0.03L}, L4{"-tc0.05C", 0.05L, 0},
                      L4{"-tc0.05", 0.05L, 0}, L4{"-tc0.05,-0.02", 0.05L, -0.02L}, L4{"-tc0.05,0", 0.05L, 0}}) {
    SCOPED_TRACE(r.arg);
    long double c = -1, rate = -1;
    ParseL4ThresholdValue(r.arg, c, rate);
    EXPECT_EQ(c, static_cast<long double>(static_cast<double>(r.constant)));
    EXPECT_EQ(rate, static_cast<long double>(static_cast<double>(r.rate)));
  }
}

// Every refused value ends with the frame naming the option and the value.
TEST(OptionValueDeathTest, RefusedValuesNameOptionAndValue) {
  prgutil::PrgName = "Tesvar";
  struct Refused {
    const char* arg;
    int kind;  // 0 mask, 1 positive real, 2 count, 3 -ti (stations), 4 -ti, 5 -tg, 6 -tc
    std::string frame;
  };
  const std::string mask = " \\[ use -meDEGREES; 0 <= DEGREES < 90 \\]!";
  const std::vector<Refused> rows = {
      {"-meabc", 0, "OPTION -me VALUE \"abc\" NOT VALID" + mask},
      {"-me", 0, "OPTION -me WITHOUT VALUE" + mask},
      {"-me10abc", 0, "OPTION -me VALUE \"10abc\" NOT VALID"},
      {"-me90", 0, "OPTION -me VALUE \"90\" NOT VALID"},
      {"-me-5", 0, "OPTION -me VALUE \"-5\" NOT VALID"},
      {"-mtnan", 1, "OPTION -mt VALUE \"nan\" NOT VALID"},
      {"-mt-1", 1, "OPTION -mt VALUE \"-1\" NOT VALID"},
      {"-bt0", 1, "OPTION -bt VALUE \"0\" NOT VALID"},
      {"-mi2.5", 2, "OPTION -mi VALUE \"2.5\" NOT VALID"},
      {"-mi-1", 2, "OPTION -mi VALUE \"-1\" NOT VALID"},
      {"-mi99999999999999999999", 2, "OPTION -mi VALUE \"99999999999999999999\" NOT VALID"},
      {"-ti01:-30:00", 3, "OPTION -ti VALUE \"01:-30:00\" NOT VALID"},
      {"-ti01:00:00dxx", 3, "OPTION -ti VALUE \"01:00:00dxx\" NOT VALID"},
      {"-ti01:00:00BASE", 4, "OPTION -ti VALUE \"01:00:00BASE\" NOT VALID"},
      {"-tgx", 5, "OPTION -tg VALUE \"x\" NOT VALID"},
      {"-tgi", 5, "OPTION -tg VALUE \"i\" NOT VALID"},
      {"-tgi2.5", 5, "OPTION -tg VALUE \"i2.5\" NOT VALID"},
      {"-tc0,0", 6, "OPTION -tc VALUE \"0,0\" NOT VALID"},
      {"-tc,0.02", 6, "OPTION -tc VALUE \",0.02\" NOT VALID"},
      {"-tc0.05,0.02x", 6, "OPTION -tc VALUE \"0.05,0.02x\" NOT VALID"},
      {"-tc0.05,nan", 6, "OPTION -tc VALUE \"0.05,nan\" NOT VALID"},
  };
  // One refused value of each kind, read by the parser of its kind.
  auto read = [](const Refused& r) {
    long double a = 0, b = 0;
    bool has = false;
    int32_t n = 0;
    switch (r.kind) {
      case 0: OptionReal(r.arg, 3, kElevationMask, "use -meDEGREES; 0 <= DEGREES < 90"); break;
      case 1: OptionReal(r.arg, 3, kPositive, "above 0"); break;
      case 2: OptionInteger(r.arg, 3, 0, "from 0"); break;
      case 3: ParseTropoIntervalValue(r.arg, true, a, has, b); break;
      case 4: ParseTropoIntervalValue(r.arg, false, a, has, b); break;
      case 5: ParseGradientValue(r.arg, true, has, n); break;
      default: ParseL4ThresholdValue(r.arg, a, b); break;
    }
  };
  for (const Refused& r : rows) {
    SCOPED_TRACE(r.arg);
    EXPECT_EXIT(read(r), ::testing::ExitedWithCode(1), Frame(r.frame));
  }
  // A very long value is cut in the frame.
  const std::string longArg = "-me" + std::string(200, '7');
  EXPECT_EXIT(OptionReal(longArg.c_str(), 3, kElevationMask, "r"), ::testing::ExitedWithCode(1),
              Frame("OPTION -me VALUE \"7{60}\\.\\.\\.\" NOT VALID"));
}

}  // namespace
