/*
 * Finds a node interval by a linear scan from the first node.
 */
#include "GNSSf2/GetTropoIndex.h"

void GetTropoIndex(const mjd& t, const matrix<mjd>& TI, int32_t& itro) {
  itro = -1;
  const int32_t n = TI.Length();
  for (int32_t k = 0; k + 1 < n; ++k) {
    if (t >= TI(k) && t < TI(k + 1)) {
      itro = k;
      return;
    }
  }
}
