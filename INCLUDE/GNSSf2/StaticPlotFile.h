#ifndef GNSSF2_STATICPLOTFILE_H
#define GNSSF2_STATICPLOTFILE_H

// The static plot file of both programs (-gps): a heading line and one line
// of the static solution, every column after a blank however wide its value.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "matrix/matrix.h"

// Observation and outlier counts of the line: all, then GPS, GLONASS and
// Galileo.
struct StaticPlotCounts {
  int32_t nEpochs = 0;
  int32_t obs[4] = {0, 0, 0, 0};
  int32_t outliers[4] = {0, 0, 0, 0};
};

void WriteStaticPlotHeading(std::ostream& f);

// One solution: the reference epoch, the counts, the a-posteriori standard
// deviation s0 (m) and the global test value, the position (m), the
// cofactors of the coordinates (the first three rows and columns of Qxx) and
// the marker names. A solution without residuals (variance below 1e-10 m^2)
// is written as a comment line.
void WriteStaticPlotLine(std::ostream& f, const mjd& epoch, const StaticPlotCounts& n, long double s0apost,
                         long double globalTest, const xyz& pos, const matrix<long double>& Qxx,
                         const std::vector<std::string>& markers);

#endif
