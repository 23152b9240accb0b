#ifndef GNSSF2_SYSTEMCOEFFICIENTS_H
#define GNSSF2_SYSTEMCOEFFICIENTS_H

// The satellite systems the two-frequency combinations serve, by satellite
// number (hundreds = system), and the rows of the coefficient set GLC that
// each system's combinations are evaluated with. Each setter writes only the
// members it names, so a combination leaves the others as they were.

#include <cstdint>

namespace syscoefns {

// m: a wavelength below this is a GLONASS slot without a known channel.
constexpr long double kMinLamb = 0.01L;

inline bool IsGPSSat(int32_t s) { return s < 100; }
inline bool IsGLNSat(int32_t s) { return s >= 100 && s <= 199; }
inline bool IsGALSat(int32_t s) { return s >= 200 && s <= 299; }

// m, wavelength of band col (0: G1, 1: G2) of a GLONASS satellite; 0 for a
// slot whose channel is not known or that the tables do not hold.
long double GlnLamb(int32_t s, int32_t col);

// The parts of a GLC row, each written only when a combination reads it.
enum GLCPart : unsigned {
  kGLCIon = 1u,    // LCion1, LCion2
  kGLCLanes = 2u,  // LCwl1, LCwl2, LCnl1, LCnl2
  kGLCLamb = 4u,   // lamb1, lamb2
};

// Sets the parts of the row of satellite s into GLC: GPS (below 100), or
// GLONASS (100-199) with the slot's wavelengths; numbers of other systems
// leave GLC as it is.
void SetGLC(int32_t s, unsigned parts);
// Sets the parts of the Galileo E1/E5b row into GLC.
void SetGLCGalileo(unsigned parts);

}  // namespace syscoefns

#endif
