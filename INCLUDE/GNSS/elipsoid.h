#ifndef GNSS_ELIPSOID_H
#define GNSS_ELIPSOID_H

// Reference ellipsoid chosen by number: semi-major axis and flattening.

#include <cstdint>

namespace elipsoidns {
enum : int32_t { GRS80 = 0, WGS84 = 1, PZ90 = 2, BESSEL = 3, SPHERE = 4 };
}

class elipsoid {
 public:
  // An ellipsoid is meant to be used only after Set; until then a and f are 0.
  elipsoid() = default;
  elipsoid(const elipsoid& o) = default;
  elipsoid& operator=(const elipsoid& o) = default;
  ~elipsoid() = default;

  // Stores a and f of ellipsoid n (elipsoidns); another number ends the run
  // with the program's error frame.
  void Set(int32_t n);

  long double GetA() const { return a; }
  long double GetF() const { return f; }
  // Semi-minor axis a(1 - f), m.
  long double GetB() const;
  // First eccentricity sqrt(2f - f^2) and its square.
  long double GetE() const;
  long double GetESQR() const;
  // Second eccentricity sqrt(e^2 / (1 - e^2)).
  long double GetE2() const;
  // Second flattening (a - b) / b.
  long double GetF2() const;

 private:
  long double a = 0;  // semi-major axis, m
  long double f = 0;  // flattening
};

#endif
