#ifndef GNSSF2_SYSTEMPRESENCE_H
#define GNSSF2_SYSTEMPRESENCE_H

// Whether a satellite system has enough records to be processed: a system
// that appears in a few records only would add unknowns without the data to
// determine them.

#include <cstdint>

namespace sysobsns {

// True when the satellite list satList holds a number of first..last and
// more than 10 % of the nRec records (rows of sat) belong to that range. Any
// record table with the members satList and sat serves.
template <class Data>
bool HasSystemObs(const Data& d, int32_t nRec, int32_t first, int32_t last) {
  bool present = false;
  for (int32_t i = 0; i < d.satList.NRow() && !present; ++i)
    present = d.satList(i) >= first && d.satList(i) <= last;
  if (!present || nRec <= 0) return false;
  int32_t n = 0;
  for (int32_t k = 0; k < nRec; ++k)
    if (d.sat(k) >= first && d.sat(k) <= last) ++n;
  return static_cast<double>(n) / static_cast<double>(nRec) > 0.1;
}

}  // namespace sysobsns

#endif
