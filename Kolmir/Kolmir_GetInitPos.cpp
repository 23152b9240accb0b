#include "Kolmir_GetInitPos.h"

void GetReceiverProperties(MurdelC&) {}
