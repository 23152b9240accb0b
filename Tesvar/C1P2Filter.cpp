#include "C1P2Filter.h"

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSSf2/CodeArcFilter.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/matrix.h"

namespace {

// deg: below this elevation the weight is that of this elevation.
constexpr long double kMinWeightElev = 30.0L;

// Weight of record k from the base elevation; a record without an elevation
// takes the limit.
long double Weight(const TesvarC& gc, int32_t k) {
  const long double e = k < gc.ELV.NRow() && gc.ELV.NCol() > 0 ? gc.ELV(k, 0) : 0.0L;
  return CodeDiffWeight(e, deg2rad(kMinWeightElev));
}

// Fits the arc's polynomial and removes the second code of every record
// whose standardized residual exceeds the threshold.
void FilterArc(TesvarC& gc, CodeArc& arc, const CodeArcLimits& lim) {
  PhsDiffData& d = gc.sdd;
  const mjd t0 = d.GetMJD(arc.first);
  std::vector<CodeDiffPoint> pts;
  std::vector<int32_t> recs;
  ForCodeDiffRecords(d, arc.sat, arc.first, arc.firstRec, arc.last, [&](int32_t k, int32_t i, int32_t, long double y) {
    pts.push_back({(d.GetMJD(i) - t0) / 3600.0L, y, Weight(gc, k)});
    recs.push_back(k);
  });
  const long double hours = (d.GetMJD(arc.last) - t0) / 3600.0L;
  const std::vector<bool> out = FitCodeArc(arc, hours, pts, lim);
  matrix<gnssobs>& c2 = SecondCode(d, arc.sat);
  for (std::size_t j = 0; j < out.size(); ++j)
    if (out[j]) c2(recs[j]) = 0.0L;
}

void SatName(std::ostream& o, int16_t s) {
  if (satsys::IsGPS(s))
    o << std::setw(4) << "G" << std::setw(2) << s;
  else if (satsys::IsGLN(s))
    o << std::setw(4) << "R" << std::setw(2) << s - 100;
  else
    o << std::setw(4) << "E" << std::setw(2) << s - 200;
}

void Report(const std::vector<CodeArc>& arcs, const TesvarC& gc, const CodeArcLimits& lim, int32_t nFit, int32_t nOut) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("FILTERING  P2/C7-C1 OBSERVATIONS:", 0);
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
    SatName(o, arc.sat);
    o << "    " << gc.sdd.GetMJD(arc.first) << "    " << gc.sdd.GetMJD(arc.last);
    if (arc.nFit > 0)
      o << std::setw(20) << arc.nFit << std::setw(10) << arc.nOut << std::setw(8) << std::setprecision(1)
        << static_cast<long double>(arc.nOut) / arc.nFit * 100.0L << "%" << std::setw(12) << arc.degree;
    o << std::endl;
  }
  PrintChar('-', 98, 3);
  o << std::endl;
  const long double pct = nOut > 0 ? static_cast<long double>(nOut) / nFit * 100.0L : 0.0L;
  o << "  Number of all P2-C1 observations: " << std::setw(10) << nFit << std::endl;
  o << "  Number of P2-C1 outliers        : " << std::setw(10) << nOut << "  [" << std::setw(5)
    << std::setprecision(1) << pct << "%]" << std::endl
    << std::endl
    << std::endl;
}

}  // namespace

void C1P2Filter(TesvarC& gc) {
  if (!gc.sdh.HasC1() || (!gc.sdh.HasP2() && !gc.sdh.HasC7())) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::C1P2Filter(): FILTERING P2/C7-C1 OBSERVATIONS!" << std::endl;

  const CodeArcLimits lim;
  std::vector<CodeArc> arcs =
      FindCodeArcs(gc.sdd, [&gc](int32_t s) { return satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL); }, lim);
  int32_t nFit = 0, nOut = 0;
  for (CodeArc& arc : arcs) {
    FilterArc(gc, arc, lim);
    nFit += arc.nFit;
    nOut += arc.nOut;
  }
  if (nFit != nOut) Report(arcs, gc, lim, nFit, nOut);
}
