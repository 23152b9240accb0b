/*
 * Maps a satellite and an epoch to a row of the ambiguity arc tables: either one query by linear
 * scan, or every record of a data set at once through the arc index.
 */
#include "GNSSf2/GetAmbIndex.h"

#include <algorithm>

#include "GNSSf2/AmbArcIndex.h"

void GetAmbIndex(int16_t prn, int32_t ieph, const matrix<int32_t>& AI, const matrix<int16_t>& AP, int32_t namb,
                 int32_t& iamb) {
  iamb = -1;
  if (AI.NCol() < 3) return;
  // Bounding by all three counts keeps AP(a) and AI(a, ...) inside their tables.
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
  const AmbArcIndex arcs(AP, AI, namb);
  int32_t k = 0;
  for (int32_t i = 0; i < nEpoch; ++i) {
    const int32_t ns = nsat(i);
    // k walks the records across the epochs in turn; the k < nRec guard stops it at the last
    // record.
    for (int32_t j = 0; j < ns && k < nRec; ++j, ++k)
      // Numbers outside the three systems (0, 300 and above) have no arc.
      if (sat(k) > 0 && sat(k) < 300) arcOf[static_cast<std::size_t>(k)] = arcs.Find(sat(k), i);
  }
  return arcOf;
}
