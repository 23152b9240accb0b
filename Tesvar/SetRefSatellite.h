#ifndef TESVAR_SETREFSATELLITE_H
#define TESVAR_SETREFSATELLITE_H

// Ambiguity clusters per satellite system and their reference ambiguities.
// A cluster is a maximal group of a system's arcs that overlap in time without
// interruption (arcs sharing an epoch belong together, arcs that merely touch
// do not). Each cluster gets exactly one reference ambiguity, held at zero:
// the arc with the most dual-frequency records, or, in a cluster without any
// such record, the arc with the most records of the selected phase types
// (with a warning). The a-priori L1/L2/L3 and the Melbourne-Wuebbena values of
// the cluster are then reduced by the reference's.

#include <cstdint>

#include "TesvarC.h"
#include "matrix/matrix.h"

void SetRefSatellite(TesvarC& gc);

// Cluster table of one system (satellite numbers sLabel + 1 .. sLabel + 99)
// from the arcs of AmbIndex/AmbSat (all rows of AmbSat are considered): one
// row per cluster in time order, column 0 start epoch, column 1 end epoch,
// columns 2 and 3 -1 (filled by SetRefSatellite). A system without arcs has
// no cluster: the table is left with no rows. neph is the number of epochs of
// the data.
void SetAmbClusters(int32_t neph, matrix<int32_t>& AmbClusters, int32_t& nAmbClusters, matrix<int32_t>& AmbIndex,
                    matrix<int16_t>& AmbSat, int sLabel);

#endif
