#ifndef GNSSF2_ECLIPSEREPORT_H
#define GNSSF2_ECLIPSEREPORT_H

// Fixed texts of the eclipse-season section that both programs print on the
// standard output, and the room of the tables of satellites in eclipse.

#include <cstdint>

#include "matrix/matrix.h"

// The section title with the threshold (rad) and the table's sub-title.
void PrintEclipseTitle(long double thres);

// Column names and rule of the season table.
void PrintEclipseTableHeader();

// Every satellite of the data may be in its season: the tables get a row for
// each of the nSat satellites.
void SizeEclipseTables(int32_t nSat, matrix<int16_t>& sats, matrix<int32_t>& nObs);

#endif
