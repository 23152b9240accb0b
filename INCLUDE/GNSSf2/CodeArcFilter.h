#ifndef GNSSF2_CODEARCFILTER_H
#define GNSSF2_CODEARCFILTER_H

// The code filter's arc fit: the difference of the second-frequency code and
// C1 (P2 - C1, Galileo C7 - C1) of one satellite, over an arc without a long
// gap, modelled by a polynomial in time whose degree grows with the arc's
// length; a difference whose standardized residual exceeds the threshold is
// an outlier. The arcs are found on any observation data with the tables
// GetNSat, GetSat, GetNEpoch, GetEphNSat, GetNObs, GetMJD, sat and the
// gnssobs tables C1, P2 and C7, its records stored epoch after epoch.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "matrix/matrix.h"

struct CodeArcLimits {
  long double maxGap = 3600.0L;       // s: a longer pause opens a new arc
  long double degree0Hours = 1.0L;    // h: arcs up to this length get a constant,
  long double degree1Hours = 4.0L;    // h: up to this one a straight line, longer a parabola
  long double maxFitDiff = 50.0L;     // m: larger differences are left out of the fit (and are tested)
  long double outlierThres = 4.0L;    // largest standardized residual of an accepted difference
};

// One arc of a satellite's code differences, with its fit statistics.
struct CodeArc {
  int16_t sat = 0;
  int32_t first = 0;     // index of the first epoch
  int32_t firstRec = 0;  // index of the first record of the first epoch
  int32_t last = 0;      // index of the epoch of the last difference
  int32_t nFit = 0;      // differences fitted (0: the arc was not solved)
  int32_t nOut = 0;      // outliers found
  int32_t degree = 0;    // polynomial degree
};

// One code difference of an arc.
struct CodeDiffPoint {
  long double x;  // h since the arc's first epoch
  long double y;  // m, the code difference
  long double p;  // weight
};

// Degree of the polynomial of an arc of the given length (h).
int32_t CodeArcDegree(long double hours, const CodeArcLimits& lim);

// Fits arc (its degree from its length hours) to the points and tests every
// point; sets the arc's degree, nFit and nOut and returns one outlier flag
// per point. An arc with too few points within maxFitDiff is not solved, one
// without redundancy is solved but not tested.
std::vector<bool> FitCodeArc(CodeArc& arc, long double hours, const std::vector<CodeDiffPoint>& pts,
                             const CodeArcLimits& lim);

// Weight sin^2 e of a difference at elevation e (rad), e limited below at
// minElev (rad).
long double CodeDiffWeight(long double e, long double minElev);

namespace codearcns {

inline bool Present(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() && !t(k).IsNull(); }

}  // namespace codearcns

// The second-frequency code of satellite s: C7 for Galileo, P2 for the others.
template <class Data>
matrix<gnssobs>& SecondCode(Data& d, int32_t s) {
  return satsys::IsGAL(s) ? d.C7 : d.P2;
}

// Code difference y (m) of record k of satellite s; false when the record
// has not both codes or s lies outside the three systems.
template <class Data>
bool CodeDifference(Data& d, int32_t s, int32_t k, long double& y) {
  if (!satsys::Selected(s, true, true, true)) return false;
  const matrix<gnssobs>& c2 = SecondCode(d, s);
  if (!codearcns::Present(d.C1, k) || !codearcns::Present(c2, k)) return false;
  y = c2(k).GetObs() - d.C1(k).GetObs();
  return true;
}

// Calls f(k, i, io, y) for every record k of epoch i (whose first record is
// io) of satellite sat that has a code difference y, from epoch first (whose
// first record is firstRec) to epoch last.
template <class Data, class F>
void ForCodeDiffRecords(Data& d, int16_t sat, int32_t first, int32_t firstRec, int32_t last, F f) {
  for (int32_t i = first, io = firstRec; i <= last; io += d.GetEphNSat(i), ++i) {
    const int32_t end = std::min(io + static_cast<int32_t>(d.GetEphNSat(i)), static_cast<int32_t>(d.GetNObs()));
    for (int32_t k = io; k < end; ++k) {
      long double y = 0.0L;
      if (d.sat(k) == sat && CodeDifference(d, sat, k, y)) f(k, i, io, y);
    }
  }
}

// The arcs of every satellite for which selected(sat) holds, in the order of
// the satellite list and within a satellite in time.
template <class Data, class Selected>
std::vector<CodeArc> FindCodeArcs(Data& d, Selected selected, const CodeArcLimits& lim) {
  std::vector<CodeArc> arcs;
  for (int32_t js = 0; js < d.GetNSat(); ++js) {
    const int16_t prn = d.GetSat(js);
    if (!selected(prn)) continue;
    bool open = false;
    CodeArc arc;
    mjd prev;
    ForCodeDiffRecords(d, prn, 0, 0, d.GetNEpoch() - 1, [&](int32_t, int32_t i, int32_t io, long double) {
      const mjd t = d.GetMJD(i);
      if (open && t - prev > lim.maxGap) {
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
    });
    if (open) arcs.push_back(arc);
  }
  return arcs;
}

// Code-difference arcs of the satellites for which selected(sat) holds, each
// fitted and tested; the second code of every outlier is removed (set to 0).
// The weights come from elv (rad, one row per record; a record without one
// takes minElev, rad).
template <class Data, class Selected>
std::vector<CodeArc> FilterCodeArcs(Data& d, const matrix<long double>& elv, long double minElev, Selected selected,
                                    const CodeArcLimits& lim) {
  std::vector<CodeArc> arcs = FindCodeArcs(d, selected, lim);
  std::vector<CodeDiffPoint> pts;
  std::vector<int32_t> recs;
  for (CodeArc& arc : arcs) {
    const mjd t0 = d.GetMJD(arc.first);
    pts.clear();
    recs.clear();
    ForCodeDiffRecords(d, arc.sat, arc.first, arc.firstRec, arc.last, [&](int32_t k, int32_t i, int32_t, long double y) {
      const long double e = k < elv.NRow() && elv.NCol() > 0 ? elv(k, 0) : 0.0L;
      pts.push_back({(d.GetMJD(i) - t0) / 3600.0L, y, CodeDiffWeight(e, minElev)});
      recs.push_back(k);
    });
    const std::vector<bool> out = FitCodeArc(arc, (d.GetMJD(arc.last) - t0) / 3600.0L, pts, lim);
    matrix<gnssobs>& c2 = SecondCode(d, arc.sat);
    for (std::size_t j = 0; j < out.size(); ++j)
      if (out[j]) c2(recs[j]) = 0.0L;
  }
  return arcs;
}

#endif
