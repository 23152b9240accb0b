#ifndef GNSSF2_TROPOCOLUMNS_H
#define GNSSF2_TROPOCOLUMNS_H

// The value columns of the troposphere block of both programs' reports, in
// metres with 4 decimals; each value keeps a blank before it however wide.

#include <ostream>

// A zenith-delay node: modelled dry delay (dryWidth: 12 in the report, 15
// in the -ot file), estimated wet delay (10), their total (10), " +- " and
// the precision (8).
void PrintTropoNode(std::ostream& o, long double dry, long double wet, long double sigma, int dryWidth = 12);

// A gradient component in a column of the given width, " +- " and its
// precision (8).
void PrintTropoGradient(std::ostream& o, int width, long double value, long double sigma);

#endif
