#ifndef GNSSF2_GNSS_CHECKRNXEPOCHS_H
#define GNSSF2_GNSS_CHECKRNXEPOCHS_H

// Epoch checks of the RINEX observation data: order in time, satellites and
// usable observations per epoch. iG, iR, iE tell the systems processed.

class RINEXHeader;
class RINEXData;

void CheckRNXEpochs(RINEXHeader& rnxh, RINEXData& rnxd, bool iG, bool iR, bool iE, bool verbose);

#endif
