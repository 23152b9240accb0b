/*
 * Works like flh with a clock term dt carried alongside. Construction from values, copy,
 * assignment, += and -= run the shared LatitudeInRange and LongitudeInRange tests and end the run
 * with the flht frame on failure, while Set and the setters store without a test. dt takes part in
 * arithmetic and equality but is never range-tested. Reading and printing follow the flhtns
 * settings: the same four angle forms as flh, without SINEX, with dt always last on the line.
 */
#include "GNSS/flht.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "GNSS/flh.h"
#include "PROGINC/ProgramError.h"
#include "funkcije/KotnePretvorbe.h"

namespace flhtns {
uint16_t NDecFL = 8;
uint16_t NDecH = 4;
uint16_t NDecT = 6;
uint16_t WidthFL = 12;
uint16_t WidthH = 10;
uint16_t WidthT = 12;
uint16_t Unit = 0;
// The default 1 equals S, so dt prints unscaled until a writer changes it.
uint32_t UnitT = 1;
}  // namespace flhtns

namespace {
constexpr long double kEqualTol = 1e-14L;

[[noreturn]] void ClassError(const char* msg) {
  prgutil::ShowFrame(std::string("\n**** flht: Error -> ") + msg + " ****\n     Exiting class flht ... \n");
  prgutil::FatalExit();
}
}  // namespace

flht::flht(long double F, long double L, long double H, long double DT) : f(F), l(L), h(H), dt(DT) { TestPos(); }

flht::flht(const flht& o) : f(o.f), l(o.l), h(o.h), dt(o.dt) { TestPos(); }

flht& flht::operator=(const flht& o) {
  if (this != &o) {
    f = o.f;
    l = o.l;
    h = o.h;
    dt = o.dt;
    TestPos();
  }
  return *this;
}

void flht::TestFi() const {
  if (!LatitudeInRange(f)) ClassError("LATITUDE not valid");
}

void flht::TestLa() const {
  if (!LongitudeInRange(l)) ClassError("LONGITUDE not valid");
}

void flht::TestPos() const {
  TestFi();
  TestLa();
}

// dt is summed with the rest, but only the angles of the result are tested.
flht& flht::operator+=(const flht& o) {
  f += o.f;
  l += o.l;
  h += o.h;
  dt += o.dt;
  TestPos();
  return *this;
}

flht& flht::operator-=(const flht& o) {
  f -= o.f;
  l -= o.l;
  h -= o.h;
  dt -= o.dt;
  TestPos();
  return *this;
}

// dt is compared with the same absolute 1e-14 as the angles, whatever unit it holds.
bool flht::operator==(const flht& o) const {
  if (this == &o) return true;
  return std::fabs(f - o.f) < kEqualTol && std::fabs(l - o.l) < kEqualTol && std::fabs(h - o.h) < kEqualTol &&
         std::fabs(dt - o.dt) < kEqualTol;
}

flht operator+(const flht& a, const flht& b) {
  flht r(a);
  r += b;
  return r;
}

flht operator-(const flht& a, const flht& b) {
  flht r(a);
  r -= b;
  return r;
}

std::istream& operator>>(std::istream& is, flht& v) {
  long double f = 0;
  long double l = 0;
  long double h = 0;
  long double dt = 0;
  switch (flhtns::Unit) {
    case flhtns::RAD:
      if (!(is >> f >> l >> h)) return is;
      break;
    case flhtns::DEG:
      if (!(is >> f >> l >> h)) return is;
      f = deg2rad(f);
      l = deg2rad(l);
      break;
    case flhtns::DMS:
      if (!(is >> f >> l >> h)) return is;
      f = dms2rad(f);
      l = dms2rad(l);
      break;
    case flhtns::DMSV:
      // DMSV angles go through the flh reader, so the sign rule for a zero degree field is the
      // same.
      if (!flhns::ReadDMSV(is, f) || !flhns::ReadDMSV(is, l) || !(is >> h)) return is;
      break;
    default:
      return is;
  }
  // dt follows the height in every form; if it is missing or malformed, v keeps its old values
  // even though the angles and height were read.
  if (!(is >> dt)) return is;
  v.Set(f, l, h, dt);
  return is;
}

std::ostream& operator<<(std::ostream& os, const flht& v) {
  os << std::fixed;
  const uint16_t wfl = flhtns::WidthFL;
  switch (flhtns::Unit) {
    case flhtns::RAD:
      os << std::setprecision(flhtns::NDecFL) << std::setw(wfl) << v.GetF() << std::setw(wfl) << v.GetL();
      break;
    case flhtns::DEG:
      os << std::setprecision(flhtns::NDecFL) << std::setw(wfl) << rad2deg(v.GetF()) << std::setw(wfl)
         << rad2deg(v.GetL());
      break;
    case flhtns::DMS:
      os << std::setprecision(flhtns::NDecFL) << std::setw(wfl) << rad2dms(v.GetF()) << std::setw(wfl)
         << rad2dms(v.GetL());
      break;
    case flhtns::DMSV:
      os << std::setw(wfl) << dms2dms(rad2dms(v.GetF()), flhtns::NDecFL) << std::setw(wfl)
         << dms2dms(rad2dms(v.GetL()), flhtns::NDecFL);
      break;
    // Any other Unit value prints nothing, not even the height or dt.
    default:
      return os;
  }
  os << std::setprecision(flhtns::NDecH) << std::setw(flhtns::WidthH) << v.GetH();
  // dt is scaled only for printing: 1.5e-9 s with UnitT = NS prints as 1.5, then to NDecT
  // decimals.
  os << std::setprecision(flhtns::NDecT) << std::setw(flhtns::WidthT)
     << v.GetT() * static_cast<long double>(flhtns::UnitT);
  return os;
}
