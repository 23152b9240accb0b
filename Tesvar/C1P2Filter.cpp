#include "C1P2Filter.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSSf2/GNSS_PolyNormalSystem.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/chr.h"
#include "matrix/matrix.h"

namespace {

// s: a longer pause between two usable observations of a satellite opens a
// new arc.
constexpr long double kMaxGap = 3600.0L;
// h: arcs up to these lengths get a constant and a straight line; longer
// ones a parabola.
constexpr long double kDegree0Hours = 1.0L;
constexpr long double kDegree1Hours = 4.0L;
// m: larger code differences are left out of the fit (and are tested).
constexpr long double kMaxFitDiff = 50.0L;
// deg: below this elevation the weight is that of this elevation.
constexpr long double kMinWeightElev = 30.0L;
// Largest standardized residual of an accepted code difference.
constexpr long double kOutlierThres = 4.0L;

// One arc of a satellite's code differences, with its fit statistics.
struct CodeArc {
  int16_t sat = 0;
  int32_t first = 0;     // index of the first epoch
  int32_t firstRec = 0;  // index of the first record of the first epoch
  int32_t last = 0;      // index of the epoch of the last usable observation
  int32_t nFit = 0;      // code differences fitted
  int32_t nOut = 0;      // outliers found
  int32_t degree = 0;    // polynomial degree
};

bool Present(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() && !t(k).IsNull(); }

bool Processed(const TesvarC& gc, int32_t s) {
  return (s <= 99 && gc.isGPS) || (s >= 100 && s <= 199 && gc.isGLN) || (s >= 200 && s <= 299 && gc.isGAL);
}

// The second-frequency code that the filter tests: C7 for Galileo, P2 for
// the others.
matrix<gnssobs>& SecondCode(PhsDiffData& d, int32_t s) { return s >= 201 && s <= 299 ? d.C7 : d.P2; }

// Code difference (m) of record k of satellite s: P2 - C1, Galileo C7 - C1;
// false when the record has not both codes.
bool CodeDiff(PhsDiffData& d, int32_t s, int32_t k, long double& y) {
  if (s >= 300 || s == 200) return false;
  const matrix<gnssobs>& c2 = SecondCode(d, s);
  if (!Present(d.C1, k) || !Present(c2, k)) return false;
  y = c2(k).GetObs() - d.C1(k).GetObs();
  return true;
}

// Weight of record k from the base elevation, limited below at 30 deg; a
// record without an elevation takes the limit.
long double Weight(const TesvarC& gc, int32_t k) {
  const long double emin = deg2rad(kMinWeightElev);
  long double e = k < gc.ELV.NRow() && gc.ELV.NCol() > 0 ? gc.ELV(k, 0) : 0.0L;
  if (e < emin) e = emin;
  const long double s = std::sin(e);
  return s * s;
}

// The arcs of every processed satellite, in the order of the satellite list.
std::vector<CodeArc> FindArcs(TesvarC& gc) {
  PhsDiffData& d = gc.sdd;
  std::vector<CodeArc> arcs;
  for (int32_t js = 0; js < d.GetNSat(); ++js) {
    const int16_t prn = d.GetSat(js);
    if (!Processed(gc, prn)) continue;
    bool open = false;
    CodeArc arc;
    mjd prev;
    for (int32_t i = 0, io = 0; i < d.GetNEpoch(); io += d.GetEphNSat(i), ++i) {
      const int32_t end = std::min(io + static_cast<int32_t>(d.GetEphNSat(i)), d.GetNObs());
      for (int32_t k = io; k < end; ++k) {
        long double y = 0.0L;
        if (d.sat(k) != prn || !CodeDiff(d, prn, k, y)) continue;
        const mjd t = d.GetMJD(i);
        if (open && t - prev > kMaxGap) {
          arcs.push_back(arc);
          open = false;
        }
        if (!open) {
          open = true;
          arc = CodeArc();
          arc.sat = prn;
          arc.first = i;
          arc.firstRec = io;
        }
        arc.last = i;
        prev = t;
      }
    }
    if (open) arcs.push_back(arc);
  }
  return arcs;
}

// Calls f(k, x, y, p) for every usable record of the arc: x in hours since
// the arc's first epoch, y the code difference (m), p the weight.
template <class F>
void ForArcRecords(TesvarC& gc, const CodeArc& arc, F f) {
  PhsDiffData& d = gc.sdd;
  const mjd t0 = d.GetMJD(arc.first);
  for (int32_t i = arc.first, io = arc.firstRec; i <= arc.last; io += d.GetEphNSat(i), ++i) {
    const int32_t end = std::min(io + static_cast<int32_t>(d.GetEphNSat(i)), d.GetNObs());
    for (int32_t k = io; k < end; ++k) {
      long double y = 0.0L;
      if (d.sat(k) != arc.sat || !CodeDiff(d, arc.sat, k, y)) continue;
      f(k, (d.GetMJD(i) - t0) / 3600.0L, y, Weight(gc, k));
    }
  }
}

// Fits the arc's polynomial and removes the second code of every record
// whose standardized residual exceeds the threshold.
void FilterArc(TesvarC& gc, CodeArc& arc) {
  const long double hours = (gc.sdd.GetMJD(arc.last) - gc.sdd.GetMJD(arc.first)) / 3600.0L;
  const int32_t r = hours <= kDegree0Hours ? 0 : hours <= kDegree1Hours ? 1 : 2;
  arc.degree = r;

  matrix<long double> N(r + 1, r + 1), t(r + 1, 1);
  long double fpf = 0.0L;  // m^2
  int32_t n = 0;
  ForArcRecords(gc, arc, [&](int32_t, long double x, long double y, long double p) {
    if (std::fabs(y) > kMaxFitDiff) return;
    UpdateNormalSystem(x, y, p, r, N, t, fpf);
    ++n;
  });
  if (n <= r) return;

  chr<long double> ch;
  ch.dcmp(N);
  const matrix<long double> X = ch.solve(t);
  const matrix<long double> QX = ch.inv();
  long double vtpv = fpf;  // m^2
  for (int32_t i = 0; i <= r; ++i) vtpv -= t(i) * X(i);
  arc.nFit = n;
  // Without redundancy nothing can be tested.
  if (n == r + 1) return;
  const long double s02 = vtpv / static_cast<long double>(n - r - 1);  // m^2

  ForArcRecords(gc, arc, [&](int32_t k, long double x, long double y, long double p) {
    const long double v = GetResidual(y, x, X, r);
    const long double q = GetResidualQ(p, x, QX, r);
    const long double w = v / std::sqrt(s02 * q);
    if (std::fabs(w) > kOutlierThres) {
      SecondCode(gc.sdd, arc.sat)(k) = 0.0L;
      ++arc.nOut;
    }
  });
}

void SatName(std::ostream& o, int16_t s) {
  if (s <= 99)
    o << std::setw(4) << "G" << std::setw(2) << s;
  else if (s <= 199)
    o << std::setw(4) << "R" << std::setw(2) << s - 100;
  else
    o << std::setw(4) << "E" << std::setw(2) << s - 200;
}

void Report(const std::vector<CodeArc>& arcs, const TesvarC& gc, int32_t nFit, int32_t nOut) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("FILTERING  P2/C7-C1 OBSERVATIONS:", 0);
  o << std::fixed << "  Outlier detection threshold         : " << std::setw(6) << std::setprecision(1)
    << kOutlierThres << " * STD_V" << std::endl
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

  std::vector<CodeArc> arcs = FindArcs(gc);
  int32_t nFit = 0, nOut = 0;
  for (CodeArc& arc : arcs) {
    FilterArc(gc, arc);
    nFit += arc.nFit;
    nOut += arc.nOut;
  }
  if (nFit != nOut) Report(arcs, gc, nFit, nOut);
}
