#ifndef GNSS_STATIONRANGECHANGE_H
#define GNSS_STATIONRANGECHANGE_H

// Range change caused by a displacement of the station (tides, loading): a
// station moved by d towards a satellite shortens the range to it, so the
// change is -d.e with e the unit vector from the station to the satellite.
// The solutions add it to the modelled range.

#include "GNSS/neu.h"
#include "GNSS/xyz.h"

// m; d in m and e (unit vector station -> satellite) in the same frame.
long double StationRangeChange(const xyz& d, const xyz& e);

// m; d as north, east, up (m), the satellite at elevation E and azimuth A
// (rad, from north towards east) of the same local frame.
long double StationRangeChange(const neu& d, long double E, long double A);

#endif
