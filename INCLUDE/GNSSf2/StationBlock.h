#ifndef GNSSF2_STATIONBLOCK_H
#define GNSSF2_STATIONBLOCK_H

// What the station blocks of both programs print alike: the time span of
// the observation data and the print settings of the station coordinates.

#include "GNSS/mjd.h"

// Prints on the standard output stream the data interval (span as h:m:s and
// in seconds) and the first and last epoch, and returns the span (s). Leaves
// the stream in fixed-point notation with 1 decimal.
long double PrintDataSpan(const mjd& first, const mjd& last);

// Geodetic coordinates as degrees, minutes and seconds with 5 decimals in
// fields of 16 (height 12), Cartesian in fields of 16; the settings stay in
// force for the rest of the run.
void SetStationCoordinatePrint();

#endif
