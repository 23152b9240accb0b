/*
 * Stores a geodetic position in radians and metres and tests its angles whenever one is built from
 * values, copied, assigned or shifted by += and -=. An impossible angle ends the run through
 * ClassError, which shows a framed message and exits. The binary + and - copy the left operand and
 * apply += or -=, so their results pass the same test. Reading and printing both follow the
 * process-wide flhns settings, chiefly Unit, which picks radians, degrees, packed DMS, spaced DMS
 * or the SINEX order. Reading converts to radians and stores with Set, without the range test.
 */
#include "GNSS/flh.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "funkcije/KotnePretvorbe.h"

namespace flhns {
uint16_t NDecFL = 8;
uint16_t NDecH = 4;
uint16_t WidthFL = 12;
uint16_t WidthH = 10;
// Starts at RAD; every later read and write of any flh uses whatever value was stored here last.
uint16_t Unit = 0;

std::istream& ReadDMSV(std::istream& is, long double& rad) {
  std::string degText;
  int32_t minutes = 0;
  long double seconds = 0;
  // If any of the three fields fails to extract, the reader returns at once with rad untouched and
  // the failure already on the stream.
  if (!(is >> degText >> minutes >> seconds)) return is;
  errno = 0;
  char* end = nullptr;
  // Degrees are parsed from text rather than read as a number so that the sign of a zero degree
  // value survives; the whole token must be an integer, so "12x" or an out-of-range value sets
  // failbit.
  const long degrees = std::strtol(degText.c_str(), &end, 10);
  if (end == degText.c_str() || *end != '\0' || errno == ERANGE) {
    is.setstate(std::ios::failbit);
    return is;
  }
  const bool negative = degText[0] == '-';
  // Minutes and seconds are added to the absolute degrees and the sign is applied last: "12 30 36"
  // gives 12 + 0.5 + 0.01 = 12.51 deg, and "-12 30 36" gives -12.51 deg.
  const long double magnitude =
      std::fabs(static_cast<long double>(degrees)) + minutes / 60.0L + seconds / 3600.0L;
  rad = deg2rad(negative ? -magnitude : magnitude);
  return is;
}
}  // namespace flhns

namespace {
// operator== applies this to latitude, longitude and height alike, so heights must also agree to
// 1e-14 m.
constexpr long double kEqualTol = 1e-14L;
// Slack of the range test, rad (about 6 um on the Earth's surface).
constexpr long double kRangeSlack = 1e-12L;

[[noreturn]] void ClassError(const char* msg) {
  prgutil::ShowFrame(std::string("\n**** flh: Error -> ") + msg + " ****\n     Exiting class flh ... \n");
  prgutil::FatalExit();
}
}  // namespace

flh::flh(long double F, long double L, long double H) : f(F), l(L), h(H) { TestPos(); }

flh::flh(const flh& o) : f(o.f), l(o.l), h(o.h) { TestPos(); }

flh& flh::operator=(const flh& o) {
  if (this != &o) {
    f = o.f;
    l = o.l;
    h = o.h;
    // The source may hold angles stored untested through Set or the single setters, so the test
    // can still fail here.
    TestPos();
  }
  return *this;
}

// Extended-precision pi: a latitude of exactly +-90 deg computed in long
// double (atan of an infinite ratio at the pole) must pass.
bool LatitudeInRange(long double f) {
  return f >= -kotns::piExt / 2 - kRangeSlack && f <= kotns::piExt / 2 + kRangeSlack;
}

bool LongitudeInRange(long double l) {
  return l >= -kotns::piExt - kRangeSlack && l <= 2 * kotns::piExt + kRangeSlack;
}

void flh::TestFi() const {
  if (!LatitudeInRange(f)) ClassError("LATITUDE not valid");
}

void flh::TestLa() const {
  if (!LongitudeInRange(l)) ClassError("LONGITUDE not valid");
}

void flh::TestPos() const {
  TestFi();
  TestLa();
}

// The sum is tested, so adding two valid latitudes can end the run: 1.0 + 1.0 = 2.0 rad exceeds
// pi/2 (about 1.5708).
flh& flh::operator+=(const flh& o) {
  f += o.f;
  l += o.l;
  h += o.h;
  TestPos();
  return *this;
}

flh& flh::operator-=(const flh& o) {
  f -= o.f;
  l -= o.l;
  h -= o.h;
  TestPos();
  return *this;
}

// Components are compared by absolute difference, not relative size; comparing an object with
// itself returns true at once.
bool flh::operator==(const flh& o) const {
  if (this == &o) return true;
  return std::fabs(f - o.f) < kEqualTol && std::fabs(l - o.l) < kEqualTol && std::fabs(h - o.h) < kEqualTol;
}

flh operator+(const flh& a, const flh& b) {
  flh r(a);
  r += b;
  return r;
}

flh operator-(const flh& a, const flh& b) {
  flh r(a);
  r -= b;
  return r;
}

std::istream& operator>>(std::istream& is, flh& v) {
  long double f = 0;
  long double l = 0;
  long double h = 0;
  // Each accepted form reads three tokens in the order latitude, longitude, height; only the
  // angles are converted, and v changes only after all three were read.
  switch (flhns::Unit) {
    case flhns::RAD:
      if (!(is >> f >> l >> h)) return is;
      break;
    case flhns::DEG:
      if (!(is >> f >> l >> h)) return is;
      f = deg2rad(f);
      l = deg2rad(l);
      break;
    case flhns::DMS:
      if (!(is >> f >> l >> h)) return is;
      f = dms2rad(f);
      l = dms2rad(l);
      break;
    case flhns::DMSV:
      if (!flhns::ReadDMSV(is, f) || !flhns::ReadDMSV(is, l) || !(is >> h)) return is;
      break;
    default:
      // SINEX and unknown forms read nothing.
      return is;
  }
  // Set skips the range test, so an impossible angle from the stream is kept until a later copy,
  // assignment or += tests it.
  v.Set(f, l, h);
  return is;
}

std::ostream& operator<<(std::ostream& os, const flh& v) {
  // std::fixed stays set on the caller's stream after return.
  os << std::fixed;
  const uint16_t wfl = flhns::WidthFL;
  switch (flhns::Unit) {
    case flhns::RAD:
      os << std::setprecision(flhns::NDecFL) << std::setw(wfl) << v.GetF() << std::setw(wfl) << v.GetL();
      break;
    case flhns::DEG:
      os << std::setprecision(flhns::NDecFL) << std::setw(wfl) << rad2deg(v.GetF()) << std::setw(wfl)
         << rad2deg(v.GetL());
      break;
    case flhns::DMS:
      os << std::setprecision(flhns::NDecFL) << std::setw(wfl) << rad2dms(v.GetF()) << std::setw(wfl)
         << rad2dms(v.GetL());
      break;
    case flhns::DMSV:
      os << std::setw(wfl) << dms2dms(rad2dms(v.GetF()), flhns::NDecFL) << std::setw(wfl)
         << dms2dms(rad2dms(v.GetL()), flhns::NDecFL);
      break;
    // Angles are printed as DMS with one decimal in 11-column fields and the height in 7 columns
    // with one decimal; this case returns before the common height field, so NDecH and WidthH do
    // not apply.
    case flhns::SINEX:
      // SINEX site block order: longitude, latitude, height.
      os << std::setw(11) << dms2dms(rad2dms(v.GetL()), 1) << " " << std::setw(11) << dms2dms(rad2dms(v.GetF()), 1)
         << " " << std::setprecision(1) << std::setw(7) << v.GetH();
      return os;
    default:
      return os;
  }
  // Reached only by the four angle forms; the height follows the two angle fields with its own
  // precision and width.
  os << std::setprecision(flhns::NDecH) << std::setw(flhns::WidthH) << v.GetH();
  return os;
}
