/*
 * Two comparisons; a NaN fails both and gives 0.
 */
#include "GNSSf2/sign.h"

long double sign(long double val) {
  if (val > 0.0L) return 1.0L;
  if (val < 0.0L) return -1.0L;
  return 0.0L;
}
