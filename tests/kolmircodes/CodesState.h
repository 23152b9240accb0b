#ifndef TESTS_KOLMIRCODES_CODESSTATE_H
#define TESTS_KOLMIRCODES_CODESSTATE_H

// The in-memory Kolmir state of the arc tests with every code table of the
// code steps sized, and code values made from a range, a bias per satellite
// and a bounded noise of known deviation.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "kolmirarcs/ArcsState.h"

namespace codestest {

struct State : arcstest::State {
  State(const std::vector<std::vector<int16_t>>& epochs, float dt) : arcstest::State(epochs, dt) {
    for (matrix<gnssobs>* t : {&rnxd.P1, &rnxd.C2, &rnxd.C7}) t->Resize(rnxd.GetNObs(), 1, gnssobs());
    rnxh.iP1 = rnxh.iC2 = true;
    gc.ifPc3 = true;
    gc.doCopyFilterC = true;
  }
};

// m: a range that changes with the record, far from any other code.
inline long double Range(int32_t k) { return 2.0e7L + 731.25L * k; }

// Uniform noise of deviation sigma (m): bounded by sigma sqrt(3), so no value
// of it lies beyond 1.8 sigma and no threshold of 4 sigma can catch it.
struct Noise {
  std::mt19937 gen{20200101u};
  long double sigma;
  explicit Noise(long double s) : sigma(s) {}
  long double operator()() {
    const long double u = static_cast<long double>(gen()) / 4294967296.0L;  // [0, 1)
    return sigma * std::sqrt(3.0L) * (2.0L * u - 1.0L);
  }
};

// Weight of a code difference at elevation e (rad): sin^2 of e, e no lower
// than 30 degrees.
inline long double Weight(long double e) {
  const long double m = 30.0L * 3.14159265358979323846L / 180.0L;
  const long double s = std::sin(e < m ? m : e);
  return s * s;
}

}  // namespace codestest

#endif
