#include "GNSSf2/GNSS_CheckRNXEpochs.h"

void CheckRNXEpochs(RINEXHeader&, RINEXData&, bool, bool, bool, bool) {}
