#ifndef GNSSF2_ARCSCREENING_H
#define GNSSF2_ARCSCREENING_H

// Ambiguity arc screening: cuts the phase track of every satellite into arcs
// over which one integer ambiguity holds, at data gaps and at cycle slips of
// the geometry-free phase L4, and checks the arcs with the Melbourne-Wuebbena
// combination MW. The templates serve any record table with the members
// nsat, sat, epoch (mjd), satList, the gnssobs tables L1, L2, L7, L4, MW,
// CL1 and the accessors GetNEpoch(), GetNObs(). Arcs are written satellite by
// satellite in the order of satList, each satellite's arcs in time order.
// Pairs (iS, ioS), (iL, ioL), (iAL, ioAL) are an epoch index and the index of
// the first record of that epoch.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSSf2/AmbArc.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SystemCoefficients.h"
#include "matrix/matrix.h"

namespace arcscrns {

// The elevation test of a record: the first cols columns of row k of E (rad,
// or the caller's unit of min) must all exceed min. A record without a row in
// E lies below every mask.
struct ElevMask {
  const matrix<long double>& E;
  long double min;
  int32_t cols;

  bool Above(int32_t k) const {
    if (k < 0 || k >= E.NRow() || E.NCol() < cols) return false;
    for (int32_t c = 0; c < cols; ++c)
      if (!(E(k, c) > min)) return false;
    return true;
  }
};

// How ScreenMW judges and cuts an arc.
struct MWRule {
  long double RMS;            // m, largest scatter of an arc that stays whole
  long double outlierFactor;  // sigma multiple beyond which a value leaves the level
  // rad, per record: when given, values below 30 degrees elevation weigh
  // 2 sin(E) in the scatter; else every value weighs 1.
  const matrix<long double>* weightElev;
  // A kept arc is held to the epochs its MW values cover.
  bool trimToValues;
};

// Record k of prn counts for the L4 screenings.
template <class Data>
bool UsableL4(const Data& d, int32_t k, const ElevMask& m) {
  return k >= 0 && rectabns::Present(d.L4, k) && m.Above(k);
}

// From (iS, ioS) on, the first epoch with a usable record of prn.
template <class Data>
bool FirstSatObsL4(const Data& d, int16_t prn, int32_t& iS, int32_t& ioS, const ElevMask& m) {
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  for (int32_t i = std::max(iS, 0), io = ioS; i < neph; io += d.nsat(i), ++i) {
    if (UsableL4(d, rectabns::RecordOf(d, prn, i, io), m)) {
      iS = i;
      ioS = io;
      return true;
    }
  }
  return false;
}

// End of the run from iS: the last epoch before a gap of the file longer than
// MaxDt (s), an epoch without a usable record of prn, or a record whose phase
// is flagged as slipped (the next run starts there).
template <class Data>
void LastSatObsL4(const Data& d, int16_t prn, int32_t iS, int32_t ioS, int32_t& iL, int32_t& ioL,
                  const ElevMask& m, long double MaxDt) {
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  iL = iS;
  ioL = ioS;
  if (iS < 0 || iS >= neph) return;
  for (int32_t i = iS + 1, io = ioS + d.nsat(iS); i < neph; io += d.nsat(i), ++i) {
    if (d.epoch(i) - d.epoch(i - 1) > MaxDt) break;
    const int32_t k = rectabns::RecordOf(d, prn, i, io);
    if (!UsableL4(d, k, m) || rectabns::PhaseSlipFlagged(d, k, prn)) break;
    iL = i;
    ioL = io;
  }
}

// First window of three epochs from iS up to iL whose L4 values lie on a line
// within dVL4Max (m) and step by at most dL4Max (m); moves (iS, ioS) to it.
template <class Data>
bool FindContStart(const Data& d, int16_t prn, int32_t& iS, int32_t& ioS, int32_t iL, long double dVL4Max,
                   long double dL4Max) {
  using namespace rectabns;
  if (iS < 0) return false;
  iL = std::min(iL, static_cast<int32_t>(d.GetNEpoch()) - 1);
  // The window's three epochs: their first records and L4 values (m).
  int32_t io[3] = {0, 0, 0};
  long double y[3] = {0, 0, 0};
  bool ok[3] = {false, false, false};
  int32_t ioNext = ioS;
  for (int32_t i = iS; i <= iL; ++i) {
    io[0] = io[1], y[0] = y[1], ok[0] = ok[1];
    io[1] = io[2], y[1] = y[2], ok[1] = ok[2];
    const int32_t k = RecordOf(d, prn, i, ioNext);
    io[2] = ioNext;
    ok[2] = k >= 0 && Present(d.L4, k);
    y[2] = ok[2] ? Obs(d.L4, k) : 0.0L;
    ioNext += d.nsat(i);
    if (i < iS + 2 || !ok[0] || !ok[1] || !ok[2]) continue;
    const long double d1 = y[0] - y[1];
    const long double d3 = y[2] - y[1];
    const long double a = (d3 - d1) / 2.0L;
    const long double b = (d1 + d3) / 3.0L;
    const long double r1 = -a - b - d1;
    const long double r2 = -b;
    const long double r3 = a - b - d3;
    if (std::fabs(r1) <= dVL4Max && std::fabs(r2) <= dVL4Max && std::fabs(r3) <= dVL4Max &&
        std::fabs(d1) <= dL4Max && std::fabs(d3) <= dL4Max) {
      iS = i - 2;
      ioS = io[0];
      return true;
    }
  }
  return false;
}

// From a smooth start (iS, ioS), the arc's end (iAL, ioAL): the epoch before
// the first L4 second difference above dAL4Max (m), or iL. True at a slip.
template <class Data>
bool FindCSlipL4(const Data& d, int16_t prn, int32_t iS, int32_t ioS, int32_t iL, int32_t& iAL, int32_t& ioAL,
                 long double dAL4Max) {
  using namespace rectabns;
  iL = std::min(iL, static_cast<int32_t>(d.GetNEpoch()) - 1);
  iAL = iS;
  ioAL = ioS;
  if (iS < 0 || iS > iL) return false;
  long double y[3] = {0, 0, 0};  // m, L4 of epochs i - 2, i - 1, i
  int32_t io = ioS;
  for (int32_t i = iS; i <= iL; ++i) {
    const int32_t k = RecordOf(d, prn, i, io);
    // A satellite without its record ends the arc like a cycle slip would,
    // so that the caller starts afresh after it.
    if (k < 0 || !Present(d.L4, k)) return i > iS;
    y[0] = y[1];
    y[1] = y[2];
    y[2] = Obs(d.L4, k);
    if (i >= iS + 2 && std::fabs(y[2] - 2.0L * y[1] + y[0]) > dAL4Max) return true;
    iAL = i;
    ioAL = io;
    io += d.nsat(i);
  }
  return false;
}

// An L4 screening bound (m) as its two parts: the constant one and the one
// that grows with the square root of a time.
struct L4Bound {
  long double constant;  // m
  long double growing;   // m
  long double Sum() const { return constant + growing; }
};

// The linear screening's cycle-slip bound on an L4 second difference.
inline L4Bound L4SlipBound(long double dL40, long double ddL4, long double MaxTimeGap) {
  return {dL40 / 3.0L, ddL4 * std::sqrt(MaxTimeGap)};
}

// The constant screening's bound on an L4 step over dt (s).
inline L4Bound L4StepBound(long double dL40, long double ddL4, long double dt) {
  return {dL40, ddL4 * std::sqrt(std::fabs(dt - 1.0L))};
}

// Linear-prediction L4 screening: runs cut at gaps longer than MaxTimeGap (s)
// and at phases flagged as slipped, arcs cut at cycle slips; dL40, ddL4 (m)
// are the constant and gap-dependent parts of the limits. Replaces arcs;
// count = epochs spanned.
template <class Data>
void ScreenL4Linear(const Data& d, const ElevMask& m, int32_t MinObsAmb, long double dL40, long double ddL4,
                    long double MaxTimeGap, std::vector<AmbArc>& arcs) {
  arcs.clear();
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  const long double sg = std::sqrt(MaxTimeGap);
  const long double dL4Max = dL40 + ddL4 * sg;
  const long double dVL4Max = dL40 / 6.0L + ddL4 * sg / 2.0L;
  const long double dAL4Max = L4SlipBound(dL40, ddL4, MaxTimeGap).Sum();

  for (int32_t js = 0; js < d.satList.NRow(); ++js) {
    const int16_t prn = d.satList(js);
    int32_t iS = 0, ioS = 0;
    for (;;) {
      if (!FirstSatObsL4(d, prn, iS, ioS, m) || iS > neph - MinObsAmb) break;
      int32_t iL = iS, ioL = ioS;
      LastSatObsL4(d, prn, iS, ioS, iL, ioL, m, MaxTimeGap);
      if (iL - iS + 1 >= MinObsAmb) {
        int32_t s = iS, ios = ioS;
        for (;;) {
          if (!FindContStart(d, prn, s, ios, iL, dVL4Max, dL4Max)) break;
          int32_t e = s, ioe = ios;
          const bool slip = FindCSlipL4(d, prn, s, ios, iL, e, ioe, dAL4Max);
          if (e - s + 1 >= MinObsAmb) arcs.push_back(AmbArc{prn, s, ios, e, e - s + 1});
          if (!slip || e > iL - MinObsAmb) break;
          s = e + 1;
          ios = ioe + d.nsat(e);
        }
      }
      if (iL >= neph - 1) break;
      iS = iL + 1;
      ioS = ioL + d.nsat(iL);
    }
  }
}

// The MW values of one arc's satellite over the arc's epochs, with the epoch
// and the epoch's first record of each, and their weights.
struct MWTrack {
  std::vector<long double> x, w;  // m; weight
  std::vector<int32_t> epoch, firstRec;
};

// The arcs of one satellite's track that one MW level holds: a running mean
// and scatter of the current piece; a value beyond outlierFactor sigma opens
// a new piece unless the next value is back on the level (a single outlier).
// count = accepted values less one; pieces below MinObsAmb are dropped.
void SplitMWLevels(int16_t sat, const MWTrack& t, long double outlierFactor, int32_t MinObsAmb,
                   std::vector<AmbArc>& out);
// Scatter (m) of the track's values about their weighted mean; the track
// holds at least two values.
long double MWScatter(const MWTrack& t);
// rad -> weight of a value of that elevation in the scatter.
long double MWWeight(long double elev);

// Keeps the first nIn arcs whose MW scatter is at most rule.RMS and splits
// the others at jumps of the combination; replaces arcs.
template <class Data>
void ScreenMW(const Data& d, const MWRule& rule, int32_t MinObsAmb, std::size_t nIn, std::vector<AmbArc>& arcs) {
  using namespace rectabns;
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  const int32_t nobs = static_cast<int32_t>(d.GetNObs());
  nIn = std::min(arcs.size(), nIn);
  std::vector<AmbArc> out;
  out.reserve(nIn);

  MWTrack t;
  for (std::size_t a = 0; a < nIn; ++a) {
    const AmbArc& arc = arcs[a];
    t.x.clear();
    t.w.clear();
    t.epoch.clear();
    t.firstRec.clear();
    if (arc.first >= 0 && arc.last < neph && arc.first <= arc.last && arc.firstRec >= 0) {
      int32_t io = arc.firstRec;
      for (int32_t i = arc.first; i <= arc.last && io < nobs; io += d.nsat(i), ++i) {
        const int32_t end = std::min(io + static_cast<int32_t>(d.nsat(i)), nobs);
        for (int32_t k = io; k < end; ++k) {
          if (d.sat(k) != arc.sat || !Present(d.MW, k)) continue;
          t.x.push_back(Obs(d.MW, k));
          const matrix<long double>* E = rule.weightElev;
          t.w.push_back(E != nullptr && k < E->NRow() ? MWWeight((*E)(k, 0)) : 1.0L);
          t.epoch.push_back(i);
          t.firstRec.push_back(io);
        }
      }
    }

    const std::size_t m = t.x.size();
    if (m >= 2 && !(MWScatter(t) <= rule.RMS)) {
      SplitMWLevels(arc.sat, t, rule.outlierFactor, MinObsAmb, out);
      continue;
    }
    AmbArc kept = arc;
    // Phases at the ends of the arc that carry no MW value are checked by L4
    // alone, which cannot see a jump of equal metres on both frequencies (a
    // receiver resetting one satellite's phases by whole milliseconds).
    if (rule.trimToValues && m >= 2 && (t.epoch.front() != arc.first || t.epoch.back() != arc.last)) {
      kept.first = t.epoch.front();
      kept.firstRec = t.firstRec.front();
      kept.last = t.epoch.back();
      kept.count = arc.count - CountRecords(d, arc.sat, arc.first, arc.firstRec, kept.first - 1) -
                   CountRecords(d, arc.sat, kept.last + 1, t.firstRec.back() + d.nsat(kept.last), arc.last);
      if (kept.count < MinObsAmb) continue;
    }
    out.push_back(kept);
  }
  arcs = std::move(out);
}

// Arc bookkeeping of the constant-threshold screenings: one open arc per
// satellite, written when it holds at least MinObsAmb observations.
struct OpenArc {
  bool open = false;
  int32_t first = 0, firstRec = 0, last = 0, count = 0;
  mjd prevT;
  long double prevY = 0.0L;

  void Close(int16_t prn, int32_t MinObsAmb, std::vector<AmbArc>& arcs) {
    if (open && count >= MinObsAmb) arcs.push_back(AmbArc{prn, first, firstRec, last, count});
    open = false;
  }
  void Add(int32_t i, int32_t io, const mjd& t, long double y) {
    if (!open) {
      open = true;
      first = i;
      firstRec = io;
      count = 0;
    }
    ++count;
    last = i;
    prevT = t;
    prevY = y;
  }
};

// Constant-threshold L4 screening: a new arc at a gap over MaxTimeGap (s), an
// L4 step over dL40 + ddL4 sqrt(|dt - 1|) (m) or a phase flagged as slipped.
// Replaces arcs; count = observations of the arc.
template <class Data>
void ScreenL4(const Data& d, const ElevMask& m, int32_t MinObsAmb, long double dL40, long double ddL4,
              long double MaxTimeGap, std::vector<AmbArc>& arcs) {
  using namespace rectabns;
  arcs.clear();
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  for (int32_t js = 0; js < d.satList.NRow(); ++js) {
    const int16_t prn = d.satList(js);
    OpenArc arc;
    for (int32_t i = 0, io = 0; i < neph; io += d.nsat(i), ++i) {
      const int32_t k = RecordOf(d, prn, i, io);
      if (!UsableL4(d, k, m)) continue;
      const long double y = Obs(d.L4, k);
      if (arc.open) {
        const long double dt = d.epoch(i) - arc.prevT;
        if (dt > MaxTimeGap || std::fabs(y - arc.prevY) > L4StepBound(dL40, ddL4, dt).Sum() ||
            PhaseSlipFlagged(d, k, prn))
          arc.Close(prn, MinObsAmb, arcs);
      }
      arc.Add(i, io, d.epoch(i), y);
    }
    arc.Close(prn, MinObsAmb, arcs);
  }
}

// Screening on the C1-minus-L1 combination: a new arc at a gap over maxGap
// (s) or a step over lam1Mult L1 wavelengths of the satellite's system;
// satellites without a known L1 wavelength get none. Replaces arcs; count =
// observations of the arc.
template <class Data>
void ScreenCL1(const Data& d, const ElevMask& m, int32_t MinObsAmb, long double lam1Mult, long double maxGap,
               std::vector<AmbArc>& arcs) {
  using namespace rectabns;
  arcs.clear();
  const int32_t neph = static_cast<int32_t>(d.GetNEpoch());
  for (int32_t js = 0; js < d.satList.NRow(); ++js) {
    const int16_t prn = d.satList(js);
    long double lam1 = 0.0L;
    if (satsys::IsGPS(prn))
      lam1 = GPSc::lamb1;
    else if (satsys::IsGLN(prn))
      lam1 = syscoefns::GlnLamb(prn, 0);
    if (std::fabs(lam1) < syscoefns::kMinLamb) continue;
    OpenArc arc;
    for (int32_t i = 0, io = 0; i < neph; io += d.nsat(i), ++i) {
      const int32_t k = RecordOf(d, prn, i, io);
      if (k < 0 || !Present(d.CL1, k) || !m.Above(k)) continue;
      const long double y = Obs(d.CL1, k);
      if (arc.open && (d.epoch(i) - arc.prevT > maxGap || std::fabs(y - arc.prevY) > lam1Mult * lam1))
        arc.Close(prn, MinObsAmb, arcs);
      arc.Add(i, io, d.epoch(i), y);
    }
    arc.Close(prn, MinObsAmb, arcs);
  }
}

}  // namespace arcscrns

#endif
