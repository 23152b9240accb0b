#ifndef GNSS_OTLDATA_H
#define GNSS_OTLDATA_H

// One station block of a BLQ ocean tide loading file: amplitudes and phases
// of the 11 tidal constituents M2 S2 N2 K2 K1 O1 P1 Q1 Mf Mm Ssa for the
// radial, east-west and north-south displacement.

#include <ostream>

#include "GNSS/flh.h"
#include "GNSS/neu.h"
#include "matrix/matrix.h"

class otlData {
 public:
  // AMP and PHS sized 11 x 1, all components 0; empty name.
  otlData();

  const char* GetName() const { return pt; }
  const flh& GetPosition() const { return stapos; }

  char pt[64];       // station name as written in the file, blanks removed at both ends
  flh stapos;        // rad, rad, m: position from the block's "lon/lat:" comment line
  matrix<neu> AMP;   // m, per constituent: u radial, e east-west (+ west), n north-south (+ south)
  matrix<neu> PHS;   // deg, the file's Greenwich phase lags with the sign reversed
};

// One block in the layout of the file: "$$", the name, two "$$" lines, the
// position line, three amplitude rows and three phase rows (the file's
// phases, that is the stored ones with the sign reversed).
std::ostream& operator<<(std::ostream& os, const otlData& blk);

#endif
