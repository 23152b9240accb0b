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

// h:m:s as the option grammar reads it: no bound on minutes or seconds.
TEST(OptionValue, TimeSpans) {
  Walk<long double>({{"02:00:00", true, 7200},   {"00:59:59", true, 3599},    {"01:30", true, 5400},
                     {"2", true, 7200},          {"00:00:30.5", true, 30.5L}, {"", true, 0},
                     {"36:00:00", true, 129600}, {"00:90:00", true, 5400},    {"01:00:60", true, 3660},
                     {"00:00:5400", true, 5400}, {"01:-30:00", false, 0},     {"01:", false, 0},
                     {":30", false, 0},          {"1:2:3:4", false, 0},       {"a:00:00", false, 0},
                     {"00:00:1.2.3", false, 0},  {"00:00:.5", false, 0},      {"1.5:00:00", false, 0}},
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

// Single-precision values are checked as kept: 1e300 would be kept as
// infinity and 1e-300 as 0.
TEST(OptionValue, FloatValuesCheckedAsKept) {
  EXPECT_EQ(OptionFloat("-me10", 3, kMaskOption), 10.0f);
  EXPECT_EQ(OptionFloat("-bt3.3", 3, kResidualFactorOption), 3.3f);
  EXPECT_EQ(OptionFloat("-ft3e38", 3, kMisclosureOption), 3e38f);
  EXPECT_EQ(OptionFloat("-ft1e-44", 3, kMisclosureOption), 1e-44f);  // the smallest floats are kept above 0
  prgutil::PrgName = "Tesvar";
  for (const char* arg : {"-bt1e300", "-ft1e39", "-ft1e-300", "-ft-1e300"}) {
    SCOPED_TRACE(arg);
    EXPECT_EXIT(OptionFloat(arg, 3, kPositive, "r"), ::testing::ExitedWithCode(1),
                Frame("OPTION -.. VALUE \"" + std::string(arg + 3) + "\" NOT VALID"));
  }
  // Below 90 as written, 90 as kept.
  EXPECT_EXIT(OptionFloat("-me89.999999999", 3, kMaskOption), ::testing::ExitedWithCode(1), "NOT VALID");
}

// The forms of -ti, -tg and -tc the option grammar reads: parts found
// anywhere in the value, and the text no part takes named in one warning.
TEST(OptionValue, TroposphereAndL4Forms) {
  prgutil::PrgName = "Tesvar";
  constexpr long double kNone = -99;
  struct Row {
    const char* arg;
    bool stations;
    long double first, second;  // -ti interval and shift (-1 none); -tg count (kNone none); -tc constant and rate
    const char* unread;         // quoted runs of the warning; "" none
  };
  const std::vector<Row> ti = {
      {"-ti02:00:00d01:00:00BASE,ROVER", true, 7200, 3600, ""},
      {"-TI01:30:00D00:15:00", false, 5400, 900, ""},
      {"-ti00:90:00", false, 5400, -1, ""},
      {"-ti01:00:60", false, 3660, -1, ""},
      {"-ti01:00:00ROVERd00:30:00", true, 3600, 1800, ""},
      {"-tiBASE,ROVER01:00:00", true, 3600, -1, ""},
      {"-tiROVER", true, 0, -1, ""},  // no time: 0 s, which each program's check judges
      {"-ti01:00:00d", false, 3600, 0, ""},
      // A D anywhere takes precedence over a d.
      {"-ti02:00:00d00:10:00D00:20:00", false, 7200, 1200, "\"d00:10:00\""},
      {"-ti01:00:00dxx", false, 3600, 0, "\"xx\""},
      {"-ti01:00:00BASE", false, 3600, -1, "\"BASE\""},
      {"-ti01:00:00ROVER,FOO", true, 3600, -1, "\"FOO\""},
  };
  for (const Row& r : ti) {
    SCOPED_TRACE(r.arg);
    long double interval = -1, shift = -1;
    bool hasShift = false;
    testing::internal::CaptureStderr();
    ParseTropoIntervalValue(r.arg, r.stations, interval, hasShift, shift);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(interval, r.first);
    EXPECT_EQ(hasShift, r.second >= 0);
    EXPECT_EQ(shift, r.second);
    EXPECT_EQ(err.empty(), r.unread[0] == '\0') << err;
    if (r.unread[0] != '\0') {
      EXPECT_NE(err.find(std::string(": ") + r.unread + " NOT KNOWN - IGNORED [ use -ti"), std::string::npos) << err;
    }
  }
  const std::vector<Row> tg = {
      {"-tgi2ROVER", true, 2, 0, ""},     {"-tgBASE,ROVERI0", true, 0, 0, ""}, {"-tgi-2", false, -2, 0, ""},
      {"-tg", false, kNone, 0, ""},       {"-tgCONST", false, kNone, 0, ""},
      // The help's LINEAR: its I is the marker, with no number after it, 0.
      {"-tgLINEAR", false, 0, 0, ""},     {"-tglinearROVER", true, 0, 0, ""}, {"-tgLINEARi2", false, 0, 0, "\"i2\""},
      {"-tgx", true, kNone, 0, "\"x\""},     {"-tgi1I3", false, 3, 0, "\"i1\""},
  };
  for (const Row& r : tg) {
    SCOPED_TRACE(r.arg);
    bool hasCount = false;
    int32_t count = -1;
    testing::internal::CaptureStderr();
    ParseGradientValue(r.arg, r.stations, hasCount, count);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hasCount, r.first != kNone);
    EXPECT_EQ(count, r.first != kNone ? static_cast<int32_t>(r.first) : -1);
    EXPECT_EQ(err.empty(), r.unread[0] == '\0') << err;
    if (r.unread[0] != '\0') {
      EXPECT_NE(err.find(std::string(": ") + r.unread + " NOT KNOWN - IGNORED [ use -tg"), std::string::npos) << err;
    }
  }
  const std::vector<Row> tc = {
      {"-tc0.05,0.02", false, 0.05L, 0.02L, ""}, {"-tc0.1,0.03LC", false, 0.1L, 0.03L, ""},
      {"-tc0.05C", false, 0.05L, 0, ""},         {"-tc0.05", false, 0.05L, 0, ""},
      {"-tc0.05,-0.02", false, 0.05L, -0.02L, ""}, {"-tc0.05,0", false, 0.05L, 0, ""},
      // Two numbers separated by any one character.
      {"-tc0.05x0.02", false, 0.05L, 0.02L, ""}, {"-tc0.05_0.02", false, 0.05L, 0.02L, ""},
      {"-tc0.05:0.02l", false, 0.05L, 0.02L, ""}, {"-tc0.05,0.02x", false, 0.05L, 0.02L, "\"x\""},
      {"-tc0.05,0.02,FOO", false, 0.05L, 0.02L, "\"FOO\""}, {"-tc0.05,abc", false, 0.05L, 0, "\"ab\""},
  };
  for (const Row& r : tc) {
    SCOPED_TRACE(r.arg);
    long double c = -1, rate = -1;
    testing::internal::CaptureStderr();
    ParseL4ThresholdValue(r.arg, c, rate);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c, static_cast<long double>(static_cast<double>(r.first)));
    EXPECT_EQ(rate, static_cast<long double>(static_cast<double>(r.second)));
    EXPECT_EQ(err.empty(), r.unread[0] == '\0') << err;
    if (r.unread[0] != '\0') {
      EXPECT_NE(err.find(std::string(": ") + r.unread + " NOT KNOWN - IGNORED [ use -tc"), std::string::npos) << err;
    }
  }
}

TEST(OptionValue, AcceptedOptionValues) {
  EXPECT_EQ(static_cast<float>(OptionReal("-me10", 3, kElevationMask, "")), 10.0f);
  EXPECT_EQ(OptionReal("-ME0", 3, kElevationMask, ""), 0.0);
  EXPECT_EQ(OptionInteger("-mi0", 3, 0, ""), 0);
  EXPECT_EQ(OptionInteger("-mi10", 3, 0, ""), 10);
}

// Every refused value ends with the frame naming the option and the value.
TEST(OptionValueDeathTest, RefusedValuesNameOptionAndValue) {
  prgutil::PrgName = "Tesvar";
  struct Refused {
    const char* arg;
    int kind;  // 0 mask, 1 positive real, 2 count, 3 -ti (stations), 4 -ti, 5 -tg, 6 -tc, 7 -bt as kept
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
      {"-ti-01:00:00", 4, "OPTION -ti VALUE \"-01:00:00\" NOT VALID"},
      {"-ti01:00:00d-00:30:00", 4, "OPTION -ti VALUE \"01:00:00d-00:30:00\" NOT VALID"},
      {"-ti1.5:00:00BASE", 3, "OPTION -ti VALUE \"1.5:00:00BASE\" NOT VALID"},
      {"-tiROVERd1:2:3:4", 3, "OPTION -ti VALUE \"ROVERd1:2:3:4\" NOT VALID"},
      {"-tgi", 5, "OPTION -tg VALUE \"i\" NOT VALID"},
      {"-tgi2.5", 5, "OPTION -tg VALUE \"i2.5\" NOT VALID"},
      {"-tgLINE", 5, "OPTION -tg VALUE \"LINE\" NOT VALID"},  // the marker I, then no count
      {"-tgROVERi99999999999", 5, "OPTION -tg VALUE \"ROVERi99999999999\" NOT VALID"},
      {"-tc0,0", 6, "OPTION -tc VALUE \"0,0\" NOT VALID"},
      {"-tc,0.02", 6, "OPTION -tc VALUE \",0.02\" NOT VALID"},
      {"-tc0.05,nan", 6, "OPTION -tc VALUE \"0.05,nan\" NOT VALID"},
      {"-tc0.05,inf", 6, "OPTION -tc VALUE \"0.05,inf\" NOT VALID"},
      {"-tc0.05,0.0.2", 6, "OPTION -tc VALUE \"0.05,0.0.2\" NOT VALID"},
      {"-bt1e300", 7, "OPTION -bt VALUE \"1e300\" NOT VALID"},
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
      case 6: ParseL4ThresholdValue(r.arg, a, b); break;
      default: OptionFloat(r.arg, 3, kResidualFactorOption); break;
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
