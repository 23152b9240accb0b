#ifndef TESVAR_SDRECORDS_H
#define TESVAR_SDRECORDS_H

// Small look-ups over the single-difference records shared by the ambiguity,
// wind-up and eclipse steps: where an epoch's block of records starts,
// whether an observation is there, and how a satellite number is written.

#include <cstdint>

#include "GNSS/ObsPresent.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/SatLabel.h"
#include "GNSS/SatSystem.h"
#include "matrix/matrix.h"

namespace sdrec {

// Index of the first record of every epoch (neph rows) followed by the
// number of records of all epochs, from the per-epoch counts: the records of
// epoch i are the rows first(i) .. first(i + 1) - 1. A matrix, so that an
// epoch index outside the data stops the run through the matrix frame.
inline matrix<int32_t> EpochStarts(const PhsDiffData& d) {
  const int32_t neph = d.neph > 0 ? d.neph : 0;
  matrix<int32_t> first(neph + 1, 1, 0);
  for (int32_t i = 0; i < neph; ++i) first(i + 1) = first(i) + d.nsat(i);
  return first;
}

using obsrec::Present;
using satsys::IsGAL;
using satsys::IsGLN;
using satsys::IsGPS;

using satsys::PrintSat;

}  // namespace sdrec

#endif
