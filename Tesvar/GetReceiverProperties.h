#ifndef TESVAR_GETRECEIVERPROPERTIES_H
#define TESVAR_GETRECEIVERPROPERTIES_H

// Station properties: reports the two stations of the single-differences
// header, fixes the a-priori marker positions (coordinate file or header),
// the antenna reference points, the a-priori baseline and the station unit
// vectors and distances that the solid Earth tide needs.

#include "TesvarC.h"

void GetReceiverProperties(TesvarC& gc);

#endif
