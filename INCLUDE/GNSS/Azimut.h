#ifndef GNSS_AZIMUT_H
#define GNSS_AZIMUT_H

// Direction angle from point 1 to point 2 of a plane, measured from the y
// direction towards the x direction, in [0, 2pi) rad. Coordinate differences
// below 1e-14 in magnitude count as zero.
long double Azimuth(long double x1, long double y1, long double x2, long double y2);

#endif
