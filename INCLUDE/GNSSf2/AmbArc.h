#ifndef GNSSF2_AMBARC_H
#define GNSSF2_AMBARC_H

#include <cstdint>

// One ambiguity arc of the arc screening: the satellite, the index of the
// arc's first epoch, the index of the first record of that epoch (where the
// epoch's block starts, not the satellite's own record), the index of the
// last epoch, and a count whose meaning depends on the screening that wrote
// it (epochs spanned, accepted Melbourne-Wuebbena values less one, or
// observations).
struct AmbArc {
  int16_t sat = 0;
  int32_t first = 0, firstRec = 0, last = 0, count = 0;
};

#endif
