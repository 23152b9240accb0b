/*
 * Gives the elevation cut-off and the sine weight used below it.
 */
#include "GNSSf2/GNSS_WeightedValue.h"

#include <cmath>

#include "funkcije/KotnePretvorbe.h"

long double LowElevationLimit() { return deg2rad(30.0); }

long double LowElevationWeight(long double el) { return el < LowElevationLimit() ? 2.0L * std::sin(el) : 1.0L; }
