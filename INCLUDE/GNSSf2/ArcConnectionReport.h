#ifndef GNSSF2_ARCCONNECTIONREPORT_H
#define GNSSF2_ARCCONNECTIONREPORT_H

// Report lines of the arc connection steps on the standard output: the
// settings block, the heading of the table of tested pairs and the two
// lines of one pair (float jumps of the earlier arc, fixing of the later).

#include <cstdint>

#include "GNSSf2/GNSS_ArcConnection.h"
#include "GNSS/mjd.h"

// dtmax: s, the largest gap of a tested pair; th: cycles.
void PrintConnectionSettings(long double dtmax, const SlipThresholds& th);

// The two header lines and the rule.
void PrintConnectionHeading();

// One arc of a tested pair as its line shows it.
struct ConnectionArc {
  int32_t id;        // row counted from 1
  mjd first, last;   // first and last epoch
  int32_t count;     // observations
};

// dMW, sdMW: wide-lane cycles; f: the fixing of the pair of satellite sat.
void PrintConnectionPair(int32_t sat, const ConnectionArc& earlier, const ConnectionArc& later, long double dMW,
                         long double sdMW, const SlipFix& f);

#endif
