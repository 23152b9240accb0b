/*
 * Writes the static plot file: a fixed heading, then a solution line built from ReportField
 * columns. The column widths match the heading: the epoch, the counts, s0, the global test value,
 * the position, six cofactors and the markers.
 */
#include "GNSSf2/StaticPlotFile.h"

#include <cmath>
#include <iomanip>

#include "PROGINC/ProgramOutput.h"

void WriteStaticPlotHeading(std::ostream& f) {
  f << "#   EPOCH[MJD]      NEPH      NOBS    #GPS    #GLN    #GAL NOUTLIERS   #OGPS   #OGLN   #OGAL        S0"
       "     GTEST               X               Y               Z";
  // The width of 22 matches the cofactor fields at the end of WriteStaticPlotLine.
  for (const char* q : {"Q11", "Q22", "Q33", "Q12", "Q13", "Q23"}) f << std::setw(22) << q;
  f << "   MARKER NAME" << std::endl;
}

void WriteStaticPlotLine(std::ostream& f, const mjd& epoch, const StaticPlotCounts& n, long double s0apost,
                         long double globalTest, const xyz& pos, const matrix<long double>& Qxx,
                         const std::vector<std::string>& markers) {
  // The leading '#' makes a solution without residuals a comment line.
  if (s0apost < 1e-10L) f << "#";
  f << epoch << std::fixed << ReportField(n.nEpochs, 10) << ReportField(n.obs[0], 10);
  for (int s = 1; s < 4; ++s) f << ReportField(n.obs[s], 8);
  f << ReportField(n.outliers[0], 10);
  for (int s = 1; s < 4; ++s) f << ReportField(n.outliers[s], 8);
  // s0 is the square root of the a-posteriori variance; precision changes to 4 for the test value
  // and the coordinates, then to 15 for the cofactors.
  f << std::setprecision(6) << ReportField(std::sqrt(s0apost), 10) << std::setprecision(4)
    << ReportField(globalTest, 10) << ReportField(pos.GetX(), 16) << ReportField(pos.GetY(), 16)
    << ReportField(pos.GetZ(), 16) << std::setprecision(15);
  // The diagonal first, then the upper triangle, in the order of the heading from Q11 to Q23.
  const int32_t q[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  for (const auto& ij : q) f << ReportField(Qxx(ij[0], ij[1]), 22);
  for (const std::string& m : markers) f << "   " << m;
  f << std::endl;
}
