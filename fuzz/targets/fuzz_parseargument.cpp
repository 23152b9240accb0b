// Option-value parsers of the command lines: every line of the input is one
// argument, handed to each parser at a few start positions, and to the strict
// readers of numeric values (which refuse with the option's frame).

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "PROGINC/OptionValue.h"
#include "PROGINC/ParseArgument.h"
#include "PROGINC/ParseKeywordOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzharness::Init();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  // The <= lets the text after the last newline through as one more argument, so an input ending
  // in a newline also hands over an empty argument, and an empty input gives exactly one.
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    // The last line, with no newline after it, runs to the end of the input.
    if (end == std::string::npos) end = input.size();
    // An argument ends at its first zero byte, as it would in argv.
    const std::string arg = input.substr(start, end - start).c_str();
    const char* a = arg.c_str();
    // Start positions 0, 2, 3 and 5 fall inside typical option strings; 100 lies past the end of
    // most arguments.
    for (int pos : {0, 2, 3, 5, 100}) {
      fuzzharness::Run([&] {
        std::string s;
        bool isFile = false, verbose = false;
        ParseFileName(a, s, pos);
        GetFileName(a, s, isFile, verbose, static_cast<int16_t>(pos), "file: ");
        ParseFloat(a, pos);
        ParseDouble(a, pos);
        ParseInteger(a, pos);
        ParseHMS(a, pos);
        ParseString(a, s, ':');
        matrix<uint16_t> u;
        ParseSatList(a, u, pos);
        matrix<int16_t> i16;
        ParseSatList(a, i16, pos);
        long double sig = 0, ppm = 0;
        ParseSigPpm(a, sig, ppm, pos);
        float fs = 0, fp = 0;
        ParseSigPpm(a, fs, fp);
        double ix = 0, iy = 0, x0 = 0, xn = 0, dx = 0;
        ParseIncXY(a, ix, iy);
        Parse1DNodes(a, x0, xn, dx);
        xyz X;
        ParseXYZ(a, X, pos);
        neu N;
        ParseNEU(a, N, pos);
        int16_t nA = 0, nD = 0;
        ParsePrintOpt(a, nA, nD, pos);
        // The count fixes the size of the three list matrices below; each gets at least one row
        // because the count may be zero or negative.
        const int32_t n = CountListOfNums(a, pos);
        int32_t nList = n;
        matrix<int32_t> li(n > 0 ? n : 1);
        ParseListofLInts(a, nList, li, pos);
        matrix<double> ld(n > 0 ? n : 1);
        ParseListofDbls(a, nList, ld, pos);
        matrix<long double> lld(n > 0 ? n : 1);
        ParseListofLongDbls(a, nList, lld, pos);
        bool kin = false, sta = false, eph = false, file = false;
        ParseEstimationType(a, kin, sta, verbose);
        ParseGLNClockModel(a, eph, file, verbose);
      });
      // Each date parser runs on its own, so a failure in the block above or in the other parser
      // does not skip it.
      fuzzharness::Run([&] {
        ymdhms d;
        ParseYMD(a, d, pos);
      });
      fuzzharness::Run([&] {
        ymdhms d;
        ParseDate(a, d, pos);
      });
    }
    double real = 0;
    int32_t integer = 0;
    long double seconds = 0;
    // The strict readers take the whole std::string, not a C string with a start position.
    ReadReal(arg, real);
    ReadInteger(arg, integer);
    ReadHMS(arg, seconds);
    // The same argument is checked against each of four value ranges, each in its own Run, so a
    // refusal under one range does not skip the next.
    for (const ValueRange* range : {&kAnyFinite, &kPositive, &kElevationMask, &kAzimuthOffset})
      fuzzharness::Run([&] { OptionReal(a, 3, *range, "rule"); });
    fuzzharness::Run([&] { OptionInteger(a, 3, 0, "rule"); });
    // Both readings of the station flag are tried for the interval and gradient parsers.
    for (bool stations : {false, true}) {
      fuzzharness::Run([&] {
        long double interval = 0, shift = 0;
        bool hasShift = false;
        ParseTropoIntervalValue(a, stations, interval, hasShift, shift);
      });
      fuzzharness::Run([&] {
        bool hasCount = false;
        int32_t count = 0;
        ParseGradientValue(a, stations, hasCount, count);
      });
    }
    fuzzharness::Run([&] {
      long double constant = 0, rate = 0;
      ParseL4ThresholdValue(a, constant, rate);
    });
    // Past the newline; after the last line start becomes input.size() + 1 and the loop ends.
    start = end + 1;
  }
  return 0;
}
