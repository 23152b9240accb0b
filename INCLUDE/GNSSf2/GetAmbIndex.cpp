#include "GNSSf2/GetAmbIndex.h"

#include <algorithm>

void GetAmbIndex(int16_t prn, int32_t ieph, const matrix<int32_t>& AI, const matrix<int16_t>& AP, int32_t namb,
                 int32_t& iamb) {
  iamb = -1;
  if (AI.NCol() < 3) return;
  const int32_t n = std::min({namb, AP.NRow(), AI.NRow()});
  for (int32_t a = 0; a < n; ++a) {
    if (AP(a) == prn && AI(a, 0) <= ieph && ieph <= AI(a, 2)) {
      iamb = a;
      return;
    }
  }
}
