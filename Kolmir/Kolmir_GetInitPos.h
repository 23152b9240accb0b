#ifndef KOLMIR_KOLMIR_GETINITPOS_H
#define KOLMIR_KOLMIR_GETINITPOS_H

// The station block of the report and the receiver's a-priori geometry:
// the daily data quantity (-md), the code-tracking class, the marker
// position (coordinate file or header; the run stops when it is not near the
// Earth's surface), the antenna reference point, and the station of the
// troposphere model and the solid Earth tide.

#include "MurdelC.h"

void GetReceiverProperties(MurdelC& gc);

#endif
