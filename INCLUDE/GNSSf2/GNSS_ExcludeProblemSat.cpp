#include "GNSSf2/GNSS_ExcludeProblemSat.h"

#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"

void ExcludeProblemSat(PhsDiffHeader& sdh, PhsDiffData& sdd, SatCRX& scrx, bool isSCrx, bool verbose) {
  exclprobns::Exclude(sdh, sdd, sdd.neph, scrx, isSCrx, verbose);
}

void ExcludeProblemSat(RINEXHeader& rnxh, RINEXData& rnxd, SatCRX& scrx, bool isSCrx, bool verbose) {
  exclprobns::Exclude(rnxh, rnxd, static_cast<int32_t>(rnxd.GetNEpoch()), scrx, isSCrx, verbose);
}
