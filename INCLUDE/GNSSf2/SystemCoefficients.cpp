/*
 * Builds one satellite system's row of two-frequency coefficients from that system's constant
 * tables, and Apply copies it into the process-wide GLC. Only the groups chosen by the parts bit
 * mask are written. For GLONASS, the two wavelengths come from the per-slot table through GlnLamb.
 */
#include "GNSSf2/SystemCoefficients.h"

#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"

namespace syscoefns {

namespace {

struct Row {
  long double ion1, ion2, wl1, wl2, nl1, nl2;
  long double lamb1, lamb2;  // m
};

// Each bit writes one group. For example, parts = kGLCIon | kGLCLamb1 (5) sets LCion1, LCion2 and
// lamb1, and leaves the lanes and lamb2 as they were.
void Apply(const Row& r, unsigned parts) {
  if ((parts & kGLCIon) != 0) {
    GLC::LCion1 = r.ion1;
    GLC::LCion2 = r.ion2;
  }
  if ((parts & kGLCLanes) != 0) {
    GLC::LCwl1 = r.wl1;
    GLC::LCwl2 = r.wl2;
    GLC::LCnl1 = r.nl1;
    GLC::LCnl2 = r.nl2;
  }
  if ((parts & kGLCLamb1) != 0) GLC::lamb1 = r.lamb1;
  if ((parts & kGLCLamb2) != 0) GLC::lamb2 = r.lamb2;
}

}  // namespace

long double GlnLamb(int32_t s, int32_t col) {
  // The table rows start at zero, one below the satellite's number within its system; any row or
  // column outside the table gives 0.
  const int32_t row = satsys::InSystem(s) - 1;
  if (!satsys::IsGLN(s) || row >= GLONASSc::lamb.NRow() || col >= GLONASSc::lamb.NCol()) return 0.0L;
  return GLONASSc::lamb(row, col);
}

long double GlnAlpha(int32_t s, int32_t col) {
  // A wavelength of at least kMinLamb means the slot's channel is known, so its own alphaG entry
  // is used. A GLONASS slot without one gets the band-centre ratio instead.
  if (GlnLamb(s, col) >= kMinLamb) return GLONASSc::alphaG(satsys::InSystem(s) - 1, col);
  if (!satsys::IsGLNSlot(s)) return 0.0L;
  const long double r = GPSc::freq1 / (col == 0 ? GLONASSc::freq10 : GLONASSc::freq20);
  return r * r;
}

void SetGLC(int32_t s, unsigned parts) {
  if (satsys::IsGPS(s)) {
    Apply({GPSc::LCion1, GPSc::LCion2, GPSc::LCwl1, GPSc::LCwl2, GPSc::LCnl1, GPSc::LCnl2, GPSc::lamb1, GPSc::lamb2},
          parts);
  } else if (satsys::IsGLN(s)) {
    Apply({GLONASSc::LCion1, GLONASSc::LCion2, GLONASSc::LCwl1, GLONASSc::LCwl2, GLONASSc::LCnl1, GLONASSc::LCnl2,
           GlnLamb(s, 0), GlnLamb(s, 1)},
          parts);
  } else if (satsys::IsGAL(s)) {
    SetGLCGalileo(parts);
  }
}

void SetGLCGalileo(unsigned parts) {
  Apply({GALILEOc::LCion1, GALILEOc::LCion2, GALILEOc::LCwl1, GALILEOc::LCwl2, GALILEOc::LCnl1, GALILEOc::LCnl2,
         GALILEOc::lamb1, GALILEOc::lamb2},
        parts);
}

}  // namespace syscoefns
