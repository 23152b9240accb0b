#ifndef GNSSF2_CODEARCREPORT_H
#define GNSSF2_CODEARCREPORT_H

// The code filter's report on the standard output: one line per arc with its
// epochs and fit statistics, then the totals. Printed by both programs under
// their own title; epochs through the mjd output of the data's GetMJD.

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/SatLabel.h"
#include "GNSSf2/CodeArcFilter.h"
#include "PROGINC/ProgramOutput.h"

struct CodeArcTotals {
  int32_t nFit = 0;  // differences fitted
  int32_t nOut = 0;  // outliers
};

inline CodeArcTotals SumCodeArcs(const std::vector<CodeArc>& arcs) {
  CodeArcTotals t;
  for (const CodeArc& a : arcs) {
    t.nFit += a.nFit;
    t.nOut += a.nOut;
  }
  return t;
}

template <class Data>
void PrintCodeArcReport(const Data& d, const std::vector<CodeArc>& arcs, const CodeArcLimits& lim, const char* title) {
  std::ostream& o = std::cout;
  const CodeArcTotals tot = SumCodeArcs(arcs);
  ProgramSubSubTitle(title, 0);
  o << std::fixed << "  Outlier detection threshold         : " << std::setw(6) << std::setprecision(1)
    << lim.outlierThres << " * STD_V" << std::endl
    << std::endl;
  o << "      ID   PRN       START EPOCH         END EPOCH                #OBS     OUTLIERS-STATS  POLYNOMIAL"
    << std::endl;
  PrintChar('-', 98, 3);
  for (std::size_t a = 0; a < arcs.size(); ++a) {
    const CodeArc& arc = arcs[a];
    if (a > 0 && arc.sat != arcs[a - 1].sat) o << std::endl;
    o << std::setw(8) << a + 1;
    satsys::PrintSat(o, arc.sat);
    o << "    " << d.GetMJD(arc.first) << "    " << d.GetMJD(arc.last);
    if (arc.nFit > 0)
      o << std::setw(20) << arc.nFit << std::setw(10) << arc.nOut << std::setw(8) << std::setprecision(1)
        << static_cast<long double>(arc.nOut) / arc.nFit * 100.0L << "%" << std::setw(12) << arc.degree;
    o << std::endl;
  }
  PrintChar('-', 98, 3);
  o << std::endl;
  const long double pct = tot.nOut > 0 ? static_cast<long double>(tot.nOut) / tot.nFit * 100.0L : 0.0L;
  o << "  Number of all P2-C1 observations: " << std::setw(10) << tot.nFit << std::endl;
  o << "  Number of P2-C1 outliers        : " << std::setw(10) << tot.nOut << "  [" << std::setw(5)
    << std::setprecision(1) << pct << "%]" << std::endl
    << std::endl
    << std::endl;
}

#endif
