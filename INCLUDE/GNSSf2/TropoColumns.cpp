/*
 * Writes the troposphere value columns through ReportField with 4 decimals. The node total is
 * computed here as dry + wet.
 */
#include "GNSSf2/TropoColumns.h"

#include <iomanip>

#include "PROGINC/ProgramOutput.h"

void PrintTropoNode(std::ostream& o, long double dry, long double wet, long double sigma, int dryWidth) {
  o << std::setprecision(4) << ReportField(dry, dryWidth) << ReportField(wet, 10) << ReportField(dry + wet, 10) << " +- "
    << ReportField(sigma, 8);
}

void PrintTropoGradient(std::ostream& o, int width, long double value, long double sigma) {
  o << std::setprecision(4) << ReportField(value, width) << " +- " << ReportField(sigma, 8);
}
