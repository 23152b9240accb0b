#include "Kolmir_PrintResStatic.h"

void PrintResStatic(MurdelC& gc) {
  if (!(gc.ifEstSta && gc.isresfile)) return;
}
