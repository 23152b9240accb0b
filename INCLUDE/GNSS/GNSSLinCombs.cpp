/*
 * Two-frequency combinations in paired long double and gnssobs forms that share one formula; the
 * gnssobs forms group each coefficient with its wavelength, so one scalar scales each observation
 * before gnssobs subtraction or addition joins them.
 */
#include "GNSS/GNSSLinCombs.h"

long double GNSS_L3(const long double& L1, const long double& L2) {
  return GLC::LCion1 * GLC::lamb1 * L1 - GLC::LCion2 * GLC::lamb2 * L2;
}
gnssobs GNSS_L3(const gnssobs& L1, const gnssobs& L2) {
  return (GLC::LCion1 * GLC::lamb1) * L1 - (GLC::LCion2 * GLC::lamb2) * L2;
}

long double GNSS_P3(const long double& P1, const long double& P2) { return GLC::LCion1 * P1 - GLC::LCion2 * P2; }
gnssobs GNSS_P3(const gnssobs& P1, const gnssobs& P2) { return GLC::LCion1 * P1 - GLC::LCion2 * P2; }

// Reads GLONASSc, not GLC, so its result does not depend on the system GLC was last set for.
long double GNSS_P3R(const long double& P1, const long double& P2) {
  return GLONASSc::LCion1 * P1 - GLONASSc::LCion2 * P2;
}

long double GNSS_L4(const long double& L1, const long double& L2) { return GLC::lamb1 * L1 - GLC::lamb2 * L2; }
gnssobs GNSS_L4(const gnssobs& L1, const gnssobs& L2) { return GLC::lamb1 * L1 - GLC::lamb2 * L2; }

// Second minus first, the reverse of L4's order, so the code and phase geometry-free values take
// the ionospheric delay with the same sign.
long double GNSS_P4(const long double& P1, const long double& P2) { return P2 - P1; }
gnssobs GNSS_P4(const gnssobs& P1, const gnssobs& P2) { return P2 - P1; }

long double GNSS_L5(const long double& L1, const long double& L2) {
  return GLC::LCwl1 * GLC::lamb1 * L1 - GLC::LCwl2 * GLC::lamb2 * L2;
}
gnssobs GNSS_L5(const gnssobs& L1, const gnssobs& L2) {
  return (GLC::LCwl1 * GLC::lamb1) * L1 - (GLC::LCwl2 * GLC::lamb2) * L2;
}

long double GNSS_P5(const long double& P1, const long double& P2) { return GLC::LCwl1 * P1 - GLC::LCwl2 * P2; }
gnssobs GNSS_P5(const gnssobs& P1, const gnssobs& P2) { return GLC::LCwl1 * P1 - GLC::LCwl2 * P2; }

long double GNSS_NLL(const long double& L1, const long double& L2) {
  return GLC::LCnl1 * GLC::lamb1 * L1 + GLC::LCnl2 * GLC::lamb2 * L2;
}
gnssobs GNSS_NLL(const gnssobs& L1, const gnssobs& L2) {
  return (GLC::LCnl1 * GLC::lamb1) * L1 + (GLC::LCnl2 * GLC::lamb2) * L2;
}

long double GNSS_NLP(const long double& P1, const long double& P2) { return GLC::LCnl1 * P1 + GLC::LCnl2 * P2; }
gnssobs GNSS_NLP(const gnssobs& P1, const gnssobs& P2) { return GLC::LCnl1 * P1 + GLC::LCnl2 * P2; }

long double GNSS_MW(const long double& L1, const long double& L2, const long double& P1, const long double& P2) {
  return GNSS_L5(L1, L2) - GNSS_NLP(P1, P2);
}
// A missing wide-lane phase or narrow-lane code part makes the result 0 through the gnssobs
// subtraction.
gnssobs GNSS_MW(const gnssobs& L1, const gnssobs& L2, const gnssobs& P1, const gnssobs& P2) {
  return GNSS_L5(L1, L2) - GNSS_NLP(P1, P2);
}

long double GNSS_CL1(const long double& C1, const long double& L1) { return C1 - GLC::lamb1 * L1; }

// Averages code and phase range, whose ionospheric delays have opposite signs and cancel to first
// order.
long double GNSS_CLI(const long double& C1, const long double& L1) { return C1 / 2.0L + GLC::lamb1 * L1 / 2.0L; }
