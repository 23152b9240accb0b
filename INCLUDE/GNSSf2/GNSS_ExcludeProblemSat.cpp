/*
 * Counts the removed observations per system and raw type, and routes both file kinds to the one
 * template exclprobns::Exclude.
 */
#include "GNSSf2/GNSS_ExcludeProblemSat.h"

#include <cstring>

#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"

int32_t ProblemSatRemoved::Of(int32_t sys, const char* name) const {
  // Same order as Raw, so index r addresses n[sys][r]; any other name gives 0.
  static const char* const kNames[kNRaw] = {"L1", "L2", "C1", "P1", "P2"};
  if (sys < 0 || sys >= satsys::kNSys) return 0;
  for (int r = 0; r < kNRaw; ++r)
    if (std::strcmp(name, kNames[r]) == 0) return n[sys][r];
  return 0;
}

int32_t ProblemSatRemoved::Total(bool gps, bool gln, bool gal) const {
  // In satsys index order; a system past the third is off.
  const bool on[satsys::kNSys] = {gps, gln, gal};
  int32_t total = 0;
  for (int32_t s = 0; s < satsys::kNSys; ++s)
    for (int r = 0; r < kNRaw && on[s]; ++r) total += n[s][r];
  return total;
}

int32_t ProblemSatRemoved::Phases(bool gps, bool gln, bool gal) const {
  const bool on[satsys::kNSys] = {gps, gln, gal};
  int32_t total = 0;
  for (int32_t s = 0; s < satsys::kNSys; ++s)
    if (on[s]) total += n[s][L1] + n[s][L2];
  return total;
}

ProblemSatRemoved ExcludeProblemSat(PhsDiffHeader& sdh, PhsDiffData& sdd, SatCRX& scrx, bool isSCrx, bool verbose) {
  // The single-differences data gives its epoch count in neph, the RINEX data through GetNEpoch.
  return exclprobns::Exclude(sdh, sdd, sdd.neph, scrx, isSCrx, verbose);
}

ProblemSatRemoved ExcludeProblemSat(RINEXHeader& rnxh, RINEXData& rnxd, SatCRX& scrx, bool isSCrx, bool verbose) {
  return exclprobns::Exclude(rnxh, rnxd, static_cast<int32_t>(rnxd.GetNEpoch()), scrx, isSCrx, verbose);
}
