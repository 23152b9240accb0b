#ifndef GNSSF2_OUTLIERTOTALS_H
#define GNSSF2_OUTLIERTOTALS_H

// The outlier counters of a residual check, shared by the baseline and the
// point-positioning programs: the per-system code and phase counts and their
// totals by kind, by system and in all, and their report lines.

#include <cstdint>
#include <iomanip>
#include <iostream>

#include "GNSS/SatSystem.h"

// Stores code[s] and phase[s] (satsys index s) in the state's counters
// NObsOutl{G,R,E}{Cd,Ph} and forms NObsOutlCd, NObsOutlPh, NObsOutl and
// NObsOutl{G,R,E}.
template <class State>
void SetOutlierTotals(State& gc, const int32_t code[satsys::kNSys], const int32_t phase[satsys::kNSys]) {
  gc.NObsOutlGPh = phase[satsys::kGPS];
  gc.NObsOutlRPh = phase[satsys::kGLN];
  gc.NObsOutlEPh = phase[satsys::kGAL];
  gc.NObsOutlGCd = code[satsys::kGPS];
  gc.NObsOutlRCd = code[satsys::kGLN];
  gc.NObsOutlECd = code[satsys::kGAL];
  gc.NObsOutlPh = gc.NObsOutlGPh + gc.NObsOutlRPh + gc.NObsOutlEPh;
  gc.NObsOutlCd = gc.NObsOutlGCd + gc.NObsOutlRCd + gc.NObsOutlECd;
  gc.NObsOutl = gc.NObsOutlPh + gc.NObsOutlCd;
  gc.NObsOutlG = gc.NObsOutlGPh + gc.NObsOutlGCd;
  gc.NObsOutlR = gc.NObsOutlRPh + gc.NObsOutlRCd;
  gc.NObsOutlE = gc.NObsOutlEPh + gc.NObsOutlECd;
}

// The results heading and the code, phase and all lines of the counters on
// the standard output stream, each per-system count in a field of width.
template <class State>
void PrintOutlierCounts(const State& gc, int width) {
  auto line = [width](const char* text, int32_t all, int32_t g, int32_t r, int32_t e) {
    std::cout << text << std::setw(10) << all << "     G: " << std::setw(width) << g << "     R: "
              << std::setw(width) << r << "     E: " << std::setw(width) << e << std::endl;
  };
  std::cout << "  Outlier detection results           :" << std::endl;
  line("   # of Code residual outliers        : ", gc.NObsOutlCd, gc.NObsOutlGCd, gc.NObsOutlRCd, gc.NObsOutlECd);
  line("   # of Phase residual outliers       : ", gc.NObsOutlPh, gc.NObsOutlGPh, gc.NObsOutlRPh, gc.NObsOutlEPh);
  line("   # of All residual outliers         : ", gc.NObsOutl, gc.NObsOutlG, gc.NObsOutlR, gc.NObsOutlE);
}

#endif
