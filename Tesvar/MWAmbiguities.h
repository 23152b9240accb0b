#ifndef TESVAR_MWAMBIGUITIES_H
#define TESVAR_MWAMBIGUITIES_H

// Melbourne-Wuebbena (wide-lane) ambiguity of every arc as an elevation-
// weighted mean of the arc's single-difference values, with one outlier-
// rejection pass, and its standard deviation; both in wide-lane cycles of the
// arc's satellite, written into xAmbMW and sAmbMW.
//
// An arc with one accepted value keeps that value with an unknown (not a
// number) standard deviation, an arc without any keeps 0 with an unknown one:
// every later comparison against the deviation fails, so such a value is
// never fixed.

#include "TesvarC.h"

void MWAmbiguities(TesvarC& gc);

#endif
