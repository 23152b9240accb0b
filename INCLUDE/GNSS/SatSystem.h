#ifndef GNSS_SATSYSTEM_H
#define GNSS_SATSYSTEM_H

// Satellite systems by satellite number: GPS 1-99, GLONASS 100 + slot
// (101-199), Galileo 200 + PRN (201-299). The one place that knows these
// bounds; every classification of a satellite number goes through here.

#include <cstdint>

namespace satsys {

// Index of a system in the per-system tables.
constexpr int32_t kGPS = 0;
constexpr int32_t kGLN = 1;
constexpr int32_t kGAL = 2;
constexpr int32_t kNSys = 3;

// GLONASS slots the per-slot tables (frequency channel, wavelengths) hold.
constexpr int32_t kGLNSlots = 32;

inline bool IsGPS(int32_t sat) { return sat >= 1 && sat <= 99; }
inline bool IsGLN(int32_t sat) { return sat >= 101 && sat <= 199; }
inline bool IsGAL(int32_t sat) { return sat >= 201 && sat <= 299; }

// A GLONASS satellite of a slot the per-slot tables hold (101-132).
inline bool IsGLNSlot(int32_t sat) { return sat >= 101 && sat <= 100 + kGLNSlots; }

// A number the observation readers keep: GPS, GLONASS of a known slot,
// Galileo.
inline bool IsUsed(int32_t sat) { return IsGPS(sat) || IsGLNSlot(sat) || IsGAL(sat); }

// kGPS, kGLN or kGAL; -1 for a number of no system.
inline int32_t Index(int32_t sat) {
  if (IsGPS(sat)) return kGPS;
  if (IsGLN(sat)) return kGLN;
  if (IsGAL(sat)) return kGAL;
  return -1;
}

// The label of a system as a whole (0, 100, 200): the number below its first
// satellite; -100 for index -1.
inline int32_t Label(int32_t sys) { return 100 * sys; }

// 'G', 'R' or 'E' and the number within the system (GPS and Galileo PRN,
// GLONASS slot), by the hundreds of the number, so that a system's label
// prints as its system with number 0.
inline char Letter(int32_t sat) { return sat <= 99 ? 'G' : (sat <= 199 ? 'R' : 'E'); }
inline int32_t InSystem(int32_t sat) { return sat <= 99 ? sat : (sat <= 199 ? sat - 100 : sat - 200); }

// The satellite belongs to a system the run processes.
inline bool Selected(int32_t sat, bool gps, bool gln, bool gal) {
  return (IsGPS(sat) && gps) || (IsGLN(sat) && gln) || (IsGAL(sat) && gal);
}

}  // namespace satsys

#endif
