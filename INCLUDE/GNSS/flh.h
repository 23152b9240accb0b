#ifndef GNSS_FLH_H
#define GNSS_FLH_H

// Geodetic position: latitude and longitude in radians, ellipsoidal height in
// metres. Construction, copy, assignment, += and -= test the angles and end the
// run with the class frame when one is impossible; Set and the single setters
// store without a test.

#include <cstdint>
#include <istream>
#include <ostream>

// Process-wide print and read settings of flh; writers set them and they stay.
namespace flhns {
extern uint16_t NDecFL;   // decimals of latitude and longitude
extern uint16_t NDecH;    // decimals of the height
extern uint16_t WidthFL;  // field width of latitude and longitude
extern uint16_t WidthH;   // field width of the height
extern uint16_t Unit;     // angle form: RAD, DEG, DMS, DMSV or SINEX
enum : int32_t { RAD = 0, DEG = 1, DMS = 2, DMSV = 3, SINEX = 4 };

// Reads one angle written as integer degrees, integer minutes and seconds
// (the DMSV form) and gives it in radians. The sign comes from the text of the
// degrees, so "-0 30 0" is -0.5 deg. Sets failbit on a malformed field.
std::istream& ReadDMSV(std::istream& is, long double& rad);
}  // namespace flhns

class flh {
 public:
  flh() = default;
  flh(long double f, long double l, long double h);
  flh(const flh& o);
  flh& operator=(const flh& o);
  ~flh() = default;

  long double GetF() const { return f; }
  long double GetL() const { return l; }
  long double GetH() const { return h; }
  void SetF(long double v) { f = v; }
  void SetL(long double v) { l = v; }
  void SetH(long double v) { h = v; }
  void Set(long double F, long double L, long double H) {
    f = F;
    l = L;
    h = H;
  }

  flh& operator+=(const flh& o);
  flh& operator-=(const flh& o);
  // Tolerant equality: every component within 1e-14.
  bool operator==(const flh& o) const;
  bool operator!=(const flh& o) const { return !(*this == o); }

 private:
  // Range test of the stored angles (radians); ends the run on failure.
  void TestPos() const;
  void TestFi() const;
  void TestLa() const;

  long double f = 0;  // latitude, rad
  long double l = 0;  // longitude, rad
  long double h = 0;  // ellipsoidal height, m
};

flh operator+(const flh& a, const flh& b);
flh operator-(const flh& a, const flh& b);

// Range tests of geodetic angles held in radians (flh and flht): latitude
// within +-pi/2, longitude within -pi..2pi, which admits both the
// -180..180 deg and the 0..360 deg conventions (ocean-loading files use the
// latter). NaN fails both.
bool LatitudeInRange(long double f);
bool LongitudeInRange(long double l);

// Reads by flhns::Unit; no range test.
std::istream& operator>>(std::istream& is, flh& v);
std::ostream& operator<<(std::ostream& os, const flh& v);

#endif
