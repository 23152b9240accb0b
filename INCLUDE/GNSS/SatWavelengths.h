#ifndef GNSS_SATWAVELENGTHS_H
#define GNSS_SATWAVELENGTHS_H

// Carrier and wide-lane wavelengths of a satellite's system: GPS L1/L2,
// GLONASS G1/G2 of the slot's frequency channel, Galileo E1/E5b.

#include <cstdint>

struct Wavelengths {
  long double wl = 0;  // m, wide lane
  long double l1 = 0;  // m
  long double l2 = 0;  // m
};

// All zero for a number outside the three systems. GLONASS wavelengths come
// from the channel table, which must be filled before.
Wavelengths SatWavelengths(int32_t sat);

#endif
