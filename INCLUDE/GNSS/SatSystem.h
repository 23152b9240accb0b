#ifndef GNSS_SATSYSTEM_H
#define GNSS_SATSYSTEM_H

// Satellite systems by satellite number: GPS 1-99, GLONASS 100 + slot
// (101-199), Galileo 200 + PRN (201-299).

#include <cstdint>

namespace satsys {

inline bool IsGPS(int32_t sat) { return sat >= 1 && sat <= 99; }
inline bool IsGLN(int32_t sat) { return sat >= 101 && sat <= 199; }
inline bool IsGAL(int32_t sat) { return sat >= 201 && sat <= 299; }

// The satellite belongs to a system the run processes.
inline bool Selected(int32_t sat, bool gps, bool gln, bool gal) {
  return (IsGPS(sat) && gps) || (IsGLN(sat) && gln) || (IsGAL(sat) && gal);
}

}  // namespace satsys

#endif
