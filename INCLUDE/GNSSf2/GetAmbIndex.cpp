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

std::vector<int32_t> ArcOfRecords(const matrix<int16_t>& nsat, int32_t nEpoch, const matrix<int16_t>& sat,
                                  int32_t nRec, const matrix<int32_t>& AI, const matrix<int16_t>& AP, int32_t namb) {
  std::vector<int32_t> arcOf(static_cast<std::size_t>(std::max(nRec, 0)), -1);
  const int32_t nArc = std::min({namb, AP.NRow(), AI.NRow()});
  if (nArc <= 0 || AI.NCol() < 3) return arcOf;
  // Satellite numbers stay below 300 (three systems of at most 99).
  std::vector<std::vector<int32_t>> arcsOfSat(300);
  for (int32_t a = 0; a < nArc; ++a) {
    const int32_t s = AP(a);
    if (s > 0 && s < 300) arcsOfSat[static_cast<std::size_t>(s)].push_back(a);
  }
  int32_t k = 0;
  for (int32_t i = 0; i < nEpoch; ++i) {
    const int32_t ns = nsat(i);
    for (int32_t j = 0; j < ns && k < nRec; ++j, ++k) {
      const int32_t s = sat(k);
      if (s <= 0 || s >= 300) continue;
      for (int32_t a : arcsOfSat[static_cast<std::size_t>(s)])
        if (AI(a, 0) <= i && i <= AI(a, 2)) {
          arcOf[static_cast<std::size_t>(k)] = a;
          break;
        }
    }
  }
  return arcOf;
}
