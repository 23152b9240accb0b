#include "Kolmir_ReadFiles.h"

void ReadFiles(MurdelC&) {}
