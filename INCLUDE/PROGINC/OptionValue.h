#ifndef PROGINC_OPTIONVALUE_H
#define PROGINC_OPTIONVALUE_H

// Strict reading of the numeric values of command-line options, shared by
// both programs. A value is taken only when the whole of it is one number of
// the option's kind (an integer where a count is meant), finite, and inside
// the range in which it means anything; otherwise the run ends with the
// program's error frame naming the option and the value (exit status 1).
// The Read* functions only read and report; the Option* functions refuse.

#include <cstdint>
#include <string>

// A closed or open interval of real values; an open end excludes its bound.
struct ValueRange {
  long double lo, hi;
  bool loOpen, hiOpen;
  bool Holds(long double v) const;
};

// Common ranges of the option table.
extern const ValueRange kAnyFinite;       // every finite number
extern const ValueRange kPositive;        // thresholds, sigmas: > 0
extern const ValueRange kElevationMask;   // degrees, [0, 90)
extern const ValueRange kAzimuthOffset;   // degrees, [-360, 360]

// Options both programs take alike: the range of the value and the rule the
// refusal names.
struct RealOption {
  const ValueRange& range;
  const char* rule;
};
extern const RealOption kMaskOption;               // -me, degrees
extern const RealOption kResidualFactorOption;     // -bt, standard deviations
extern const RealOption kMisclosureOption;         // -ft, m
extern const RealOption kIterationThresholdOption;  // -mt, m
// -mi, a count from 0.
extern const char* const kIterationCountRule;

// The whole text is one finite decimal number (sign, digits, point and
// exponent only: no blanks, no hexadecimal, no inf or nan).
bool ReadReal(const std::string& text, double& value);
// The whole text is one decimal integer (an optional sign and digits) that
// fits into 32 bits.
bool ReadInteger(const std::string& text, int32_t& value);
// "h", "h:m" or "h:m:s": hours and minutes unsigned integers, seconds an
// unsigned decimal number, none of them bounded (00:90:00 is 5400 s). Fields
// not given count as 0; an empty text is 0 s.
bool ReadHMS(const std::string& text, long double& seconds);

// A value as the frames quote it: cut and marked when very long.
std::string QuotedText(const std::string& value);

// The text of the frame of an argument refused for its letters (no form of
// the option they start): text, which ends in "!", with the argument as
// typed before that "!": "... [ use -e[p|g|r|e|c|o]FILENAME ] - ARGUMENT "-elev10"!".
std::string RefusedOptionText(const char* text, const char* arg);
// That frame as the program's error frame, or as its warning frame (the
// argument is then passed over).
[[noreturn]] void RefuseOptionLetters(const char* text, const char* arg);
void WarnOptionLetters(const char* text, const char* arg);
// The texts of the letter refusals both programs share: -e and -gp.
extern const char* const kOrbitLettersText;
extern const char* const kPlotLettersText;

// The option's frame: "OPTION -xx VALUE "..." NOT VALID [ rule ]!", with the
// option letters arg[0, pos) and the value from pos (cut when very long).
[[noreturn]] void RefuseOptionValue(const char* arg, int pos, const char* rule);

// The value from pos as a real number in range, or the frame with rule.
double OptionReal(const char* arg, int pos, const ValueRange& range, const char* rule);
// The same for an option both programs take alike.
double OptionReal(const char* arg, int pos, const RealOption& option);
// As OptionReal for a value kept in single precision: the range holds for
// the value as kept (1e300 would be infinite, 1e-300 zero).
float OptionFloat(const char* arg, int pos, const ValueRange& range, const char* rule);
float OptionFloat(const char* arg, int pos, const RealOption& option);
// The value from pos as an integer of at least lo, or the frame with rule.
int32_t OptionInteger(const char* arg, int pos, int32_t lo, const char* rule);

// The values below are read as the option grammar finds its parts: words
// and markers anywhere in the value. A part where a number must be and that
// is none ends the run with the option's frame; text that no part takes
// draws one warning naming it (OptionWords).

// -ti: the zenith-delay interval, the first time in the value, and the epoch
// shift after the marker (the first D, else the first d); both h:m:s, s.
// With stations, the words BASE and ROVER (each in upper case, capitalised
// or lower case) may stand anywhere: before, between or after the times.
void ParseTropoIntervalValue(const char* arg, bool stations, long double& interval, bool& hasShift,
                             long double& shift);
// -tg: the number of gradient intervals after the marker (the first I, else
// the first i) when given (hasCount), and with stations the words of -ti.
void ParseGradientValue(const char* arg, bool stations, bool& hasCount, int32_t& count);

// -tc: the constant threshold (a positive number of digits and points), one
// separator of any kind, the optional rate (any finite number, 0 when not
// given) and the method letters l, L, c, C anywhere after the constant.
void ParseL4ThresholdValue(const char* arg, long double& constant, long double& rate);

#endif
