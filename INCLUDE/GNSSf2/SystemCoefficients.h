#ifndef GNSSF2_SYSTEMCOEFFICIENTS_H
#define GNSSF2_SYSTEMCOEFFICIENTS_H

// The rows of the process-wide coefficient set GLC that each satellite
// system's two-frequency combinations (GNSSLinCombs.h) are evaluated with:
// GPS L1/L2, GLONASS G1/G2 with the slot's wavelengths, Galileo E1/E5b. Each
// setter writes only the parts it is given, so a combination leaves the
// others as they were; the setting stays after the call.

#include <cstdint>

namespace syscoefns {

// m: a wavelength below this is a GLONASS slot without a known channel.
constexpr long double kMinLamb = 0.01L;

// m, wavelength of band col (0: G1, 1: G2) of a GLONASS satellite; 0 for a
// slot whose channel is not known or that the tables do not hold.
long double GlnLamb(int32_t s, int32_t col);
// (f_L1(GPS) / f)^2 of band col of a GLONASS satellite, the scale of a
// first-order ionospheric delay at GPS L1 to that band: of the slot's
// channel, or of the band centre for a slot without a known channel, whose
// codes are still used (at most 1 % off); 0 for a slot the tables do not hold.
long double GlnAlpha(int32_t s, int32_t col);

// The parts of a GLC row, each written only when a combination reads it.
enum GLCPart : unsigned {
  kGLCIon = 1u,    // LCion1, LCion2
  kGLCLanes = 2u,  // LCwl1, LCwl2, LCnl1, LCnl2
  kGLCLamb1 = 4u,  // lamb1
  kGLCLamb2 = 8u,  // lamb2
  kGLCLamb = kGLCLamb1 | kGLCLamb2,
  kGLCAll = kGLCIon | kGLCLanes | kGLCLamb,
};

// Sets the parts of the row of satellite s's system into GLC; a number of no
// system leaves GLC as it is.
void SetGLC(int32_t s, unsigned parts);
// Sets the parts of the Galileo E1/E5b row into GLC.
void SetGLCGalileo(unsigned parts);

}  // namespace syscoefns

#endif
