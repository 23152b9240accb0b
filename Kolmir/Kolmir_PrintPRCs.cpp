#include "Kolmir_PrintPRCs.h"

void PrintPRCs(MurdelC& gc) {
  if (!(gc.isPRCorr)) return;
}
