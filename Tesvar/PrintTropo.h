#ifndef TESVAR_PRINTTROPO_H
#define TESVAR_PRINTTROPO_H

// Troposphere section of the float and fixed solution reports: the zenith
// delay nodes (modelled dry part, estimated wet part, total, precision) and
// the gradients of the static solution, and the troposphere estimate file.
//
// With zenith delays estimated at both stations every station gets its own
// tables; otherwise only the rover's delays relative to the base exist and
// one table of differences is printed. Each call writes the estimate file
// (-ot) from its start, so after a complete run it holds the values of the
// last report, the fixed solution's.

#include "TesvarC.h"

// Returns at once without troposphere estimation. Reads the reported
// solution from xTropo*, QxxAll, IsUnkOK and s0apost; writes the report to the
// standard output stream and, with isOutTropFile, the file esttropfile. A file
// that cannot be opened or written draws a program warning naming it.
// Leaves ymdhmsns::NDecSecond at 0.
void PrintTropo(TesvarC& gc);

#endif
