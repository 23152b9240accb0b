#include "GNSSf2/GNSS_ExcludeProblemSat.h"

#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"

void ExcludeProblemSat(PhsDiffHeader& sdh, PhsDiffData& sdd, SatCRX& scrx, bool isSCrx, bool verbose) {
  exclprobns::Exclude(sdh, sdd, sdd.neph, scrx, isSCrx, verbose);
}
