#ifndef GNSSF2_GNSS_CHECKRNXEPOCHS_H
#define GNSSF2_GNSS_CHECKRNXEPOCHS_H

// Epoch checks of the RINEX observation data: order in time, satellites and
// usable observations per epoch. iG, iR, iE tell the systems processed.

class RINEXHeader;
class RINEXData;

namespace CRENS {

// Which observations count as usable in an epoch.
enum { CFREQ1 = 0, CFREQ2 = 1, CDOUBFREQ = 2, PPP = 3 };
// Status of an epoch; NOTROPO is never assigned.
enum { EPHOK = 0, NOSAT = 1, NOOBS = 2, NOTROPO = 3 };

// Process-wide; the program sets it from its observation selection before
// the check.
extern short CheckType;

}  // namespace CRENS

// Stops the run when an epoch is not later than the one before it; marks
// the others good or bad in IsEpochOKG/IsEpochOKR and counts them.
void CheckRNXEpochs(RINEXHeader& rnxh, RINEXData& rnxd, bool iG, bool iR, bool iE, bool verbose);
// Not used by the programs.
void PrintRNXEpochs(RINEXHeader& rnxh, RINEXData& rnxd, bool iG, bool iR, bool verbose);

#endif
