#ifndef GNSS_SATECLIPSE_H
#define GNSS_SATECLIPSE_H

// Eclipse geometry of a satellite: the angle at the satellite between the
// directions to the Sun and to the Earth's centre, folded into 0 to 90
// degrees, so that a small angle marks the shadow side (eclipse) and the
// opposite side of the orbit (noon turn) alike.

#include "GNSS/xyz.h"

// rad, for a satellite at P and the Sun at sun (m, one Earth-fixed frame).
long double SunSatEarthAngle(const xyz& P, const xyz& sun);

// The folded angle lies strictly below thres (rad).
bool IsEclipsing(const xyz& P, const xyz& sun, long double thres);

#endif
