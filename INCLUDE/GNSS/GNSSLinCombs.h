#ifndef GNSS_GNSSLINCOMBS_H
#define GNSS_GNSSLINCOMBS_H

// Linear combinations of two-frequency code and phase observations. Phases
// are in cycles, codes in metres, every result in metres. Each function reads
// the coefficient set GLC at the moment of the call, so the caller sets GLC
// for the observation's satellite system first (GNSS_P3R excepted).
//
// The long double forms apply no null test. The gnssobs forms scale each
// term as its own observation and join the terms with gnssobs + or -, so the
// result is 0 (a missing observation) when any scaled term is below 1e-4 in
// magnitude, and its flags are 0.

#include "GNSS/gnssobs.h"
#include "GNSS/mGNSSc.h"

// Ionosphere-free phase: LCion1*lamb1*L1 - LCion2*lamb2*L2
long double GNSS_L3(const long double& L1, const long double& L2);
gnssobs GNSS_L3(const gnssobs& L1, const gnssobs& L2);
// Ionosphere-free code: LCion1*P1 - LCion2*P2
long double GNSS_P3(const long double& P1, const long double& P2);
gnssobs GNSS_P3(const gnssobs& P1, const gnssobs& P2);
// GLONASS ionosphere-free code with the fixed 9:7 coefficients; reads no GLC.
long double GNSS_P3R(const long double& P1, const long double& P2);
// Geometry-free phase: lamb1*L1 - lamb2*L2
long double GNSS_L4(const long double& L1, const long double& L2);
gnssobs GNSS_L4(const gnssobs& L1, const gnssobs& L2);
// Geometry-free code: P2 - P1
long double GNSS_P4(const long double& P1, const long double& P2);
gnssobs GNSS_P4(const gnssobs& P1, const gnssobs& P2);
// Wide-lane phase: LCwl1*lamb1*L1 - LCwl2*lamb2*L2
long double GNSS_L5(const long double& L1, const long double& L2);
gnssobs GNSS_L5(const gnssobs& L1, const gnssobs& L2);
// Wide-lane code: LCwl1*P1 - LCwl2*P2
long double GNSS_P5(const long double& P1, const long double& P2);
gnssobs GNSS_P5(const gnssobs& P1, const gnssobs& P2);
// Narrow-lane phase: LCnl1*lamb1*L1 + LCnl2*lamb2*L2
long double GNSS_NLL(const long double& L1, const long double& L2);
gnssobs GNSS_NLL(const gnssobs& L1, const gnssobs& L2);
// Narrow-lane code: LCnl1*P1 + LCnl2*P2
long double GNSS_NLP(const long double& P1, const long double& P2);
gnssobs GNSS_NLP(const gnssobs& P1, const gnssobs& P2);
// Melbourne-Wuebbena: wide-lane phase minus narrow-lane code
long double GNSS_MW(const long double& L1, const long double& L2, const long double& P1, const long double& P2);
gnssobs GNSS_MW(const gnssobs& L1, const gnssobs& L2, const gnssobs& P1, const gnssobs& P2);
// Code minus phase: C1 - lamb1*L1
long double GNSS_CL1(const long double& C1, const long double& L1);
// Half sum of code and phase range: C1/2 + lamb1*L1/2
long double GNSS_CLI(const long double& C1, const long double& L1);

#endif
