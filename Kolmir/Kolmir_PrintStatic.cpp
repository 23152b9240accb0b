#include "Kolmir_PrintStatic.h"

void PrintStatic(MurdelC& gc) {
  if (!(gc.ifEstSta)) return;
}
