/*
 * Provides the parts of the double-difference solutions that read and update the TesvarC state.
 * These cover station ranges that reuse earlier orbit evaluations, the interpolated troposphere
 * and its slant value, the screening and misclosure of each record, and the compaction and
 * weighting of a group's rows. RecordEntersGroups screens a record and StationRange gives each
 * station's range at the ReceiveEpochs. SdRangeModel plus SlantTropo form the modelled value that
 * EnterMisclosure turns into one misclosure per type. CompactGroup and DoubleDifferences turn a
 * group's present rows into weighted double differences, and AddTropoCorrections and
 * StoreRoverPosition write corrections back into the state the model reads.
 */
#include "DDSolutionUtil.h"

#include <algorithm>
#include <cmath>

#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/GetAmbIndex.h"
#include "GNSSf2/NodeInterpolation.h"
#include "GNSSf2/StationModelsOf.h"
#include "ProcFloat.h"
#include "matrix/inv.h"

namespace ddsol {

OrbitSources Orbits(TesvarC& gc) { return OrbitSourcesOf(gc); }

bool SamePoint(const xyz& a, const xyz& b) {
  return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetZ() == b.GetZ();
}

bool StationRange(TesvarC& gc, const RangesAhead& ahead, int c, int32_t k, const mjd& t, const xyz& rec,
                  long double& dist, xyzt& psat) {
  if (ahead.Take(c, k, t, rec, dist, psat)) return true;
  // A range formed ahead wins; only without one are the modelling step's stored RANGE and SAT_POS
  // tried, and those need exact equality with RANGE_POS[c] because they belong to that very
  // position.
  if (gc.OKSAT(k) && SamePoint(rec, gc.RANGE_POS[c])) {
    dist = gc.RANGE(k, c);
    psat = gc.SAT_POS(k, c);
    return true;
  }
  return SatelliteRange(Orbits(gc), gc.sdd.sat(k), t, rec, dist, psat);
}

RangesAhead RoverRangesAhead(const TesvarC& gc) {
  // While the rover sits exactly at RANGE_POS[1], StationRange serves it from the stored ranges,
  // so nothing is formed ahead; once a solution moves it, the current position is passed for the
  // rover and none for the base.
  const bool moved = !SamePoint(gc.RecPosFC_ROVER, gc.RANGE_POS[1]);
  return RangesAhead(nullptr, moved ? &gc.RecPosFC_ROVER : nullptr);
}

TropoValues InterpolateTropo(const TesvarC& gc, const mjd& t) {
  TropoValues v;
  // Without troposphere estimation, or with t outside the zenith nodes (w.k < 0), every value
  // stays 0, so SlantTropo returns the a-priori slant delays alone.
  if (!gc.ifEstTropo) return v;
  const NodeWeights w = NodeWeightsAt(t, gc.TropoEpoch);
  if (w.k < 0) return v;
  NodeWeights g;
  // Gradient weights are looked up only when some station estimates gradients; a failed look-up
  // (g.k < 0) drops the gradients while the zenith delays are still interpolated.
  if (gc.ifEstTropoGrad && (gc.ifEstTropoGradB || gc.ifEstTropoGradR)) g = NodeWeightsAt(t, gc.TropoGradEpoch);
  const bool gradB = gc.ifEstTropoGrad && gc.ifEstTropoGradB && g.k >= 0;
  const bool gradR = gc.ifEstTropoGrad && gc.ifEstTropoGradR && g.k >= 0;
  if (gc.ifEstTropoB) {
    v.zB = InterpolateNodes(w, gc.xTropoB);
    if (gradB) {
      v.eB = InterpolateNodes(g, gc.xTropoGradEB);
      v.nB = InterpolateNodes(g, gc.xTropoGradNB);
    }
  }
  if (gc.ifEstTropoR) {
    v.zR = InterpolateNodes(w, gc.xTropoR);
    if (gradR) {
      v.eR = InterpolateNodes(g, gc.xTropoGradER);
      v.nR = InterpolateNodes(g, gc.xTropoGradNR);
    }
  }
  return v;
}

long double SlantTropo(const TesvarC& gc, const TropoValues& tv, int32_t k) {
  // Mapping functions are read only for what is estimated. MFGRAD columns:
  // base north, base east, rover north, rover east.
  long double rov = gc.TROP(k, 1), bas = gc.TROP(k, 0);
  if (tv.zR != 0.0L) rov += gc.MFTROP(k, 1) * tv.zR;
  if (tv.nR != 0.0L || tv.eR != 0.0L) rov += gc.MFGRAD(k, 2) * tv.nR + gc.MFGRAD(k, 3) * tv.eR;
  if (tv.zB != 0.0L) bas += gc.MFTROP(k, 0) * tv.zB;
  if (tv.nB != 0.0L || tv.eB != 0.0L) bas += gc.MFGRAD(k, 0) * tv.nB + gc.MFGRAD(k, 1) * tv.eB;
  return rov - bas;
}

int32_t MaxEpochRecords(const PhsDiffData& d) {
  // Starting at 1 keeps the buffers at least one row even when there is no epoch (neph 0) or every
  // epoch is empty.
  int32_t maxRows = 1;
  for (int32_t i = 0; i < d.neph; ++i) maxRows = std::max<int32_t>(maxRows, d.nsat(i));
  return maxRows;
}

GroupSetting GroupSettingOf(const TesvarC& gc, int t, int s) {
  GroupSetting g;
  g.on = ddobs::Selected(gc, t) && ddobs::SystemOn(gc, s);
  // Example: sigL1G of 0.0001 over a sig0 of 0.0001 gives s = 1; a code variance of 0.09 over the
  // same sig0 gives s = 900.
  g.s = ddobs::Variance(gc, t, s) / gc.sig0;
  return g;
}

bool RecordEntersGroups(const TesvarC& gc, int32_t k, long double mask, int32_t& row, int& sys) {
  // Negated comparisons make an elevation that is not a number count as below the mask. Only this
  // branch advances row; the other false results leave row unchanged.
  if (!(gc.ELV(k, 0) > mask) || !(gc.ELV(k, 1) > mask)) {
    ++row;
    return false;
  }
  sys = satsys::Index(gc.sdd.sat(k));
  return sys >= 0 && ddobs::SystemOn(gc, sys) && gc.OKSAT(k);
}

std::vector<int32_t> ArcOfRecords(const TesvarC& gc) {
  const PhsDiffData& d = gc.sdd;
  return ::ArcOfRecords(d.nsat, d.neph, d.sat, d.nobs, gc.AmbIndex, gc.AmbSat, gc.AmbSat.NRow());
}

int32_t CompactGroup(const matrix<long double>& B, const std::vector<int32_t>& cols, const matrix<long double>& f,
                     const matrix<long double>& sd, const matrix<bool>& isP, int32_t n, int32_t iRef,
                     matrix<long double>& Bc, matrix<long double>& fc, matrix<long double>& Sc,
                     matrix<bool>& isPc) {
  // iRef must be one of the present rows: the other present rows fill mc - 1 slots and the
  // reference takes the last one.
  int32_t mc = 0;
  for (int32_t r = 0; r < n; ++r)
    if (isP(r)) ++mc;
  const int32_t nc = static_cast<int32_t>(cols.size());
  Bc.Resize(mc, nc);
  fc.Resize(mc, 1);
  Sc.Resize(mc, mc, 0.0L);
  isPc.Resize(mc, 1, true);
  if (mc == 0) return 0;
  auto put = [&](int32_t j, int32_t r) {
    for (int32_t c = 0; c < nc; ++c) Bc(j, c) = B(r, cols[c]);
    fc(j) = f(r);
    Sc(j, j) = sd(r);
  };
  int32_t j = 0;
  // Example: n = 5, isP = {1,0,1,1,1} and iRef = 2 put rows 0, 3 and 4 into slots 0..2 and row 2
  // into slot 3, returning 3.
  for (int32_t r = 0; r < n; ++r)
    if (isP(r) && r != iRef) put(j++, r);
  put(j, iRef);
  return mc - 1;
}

int32_t DoubleDifferences(const matrix<long double>& B, const std::vector<int32_t>& cols,
                          const matrix<long double>& f, const matrix<long double>& sd, const matrix<bool>& isP,
                          int32_t n, int32_t iRef, matrix<long double>& Bc, matrix<long double>& fc,
                          matrix<long double>& Sc, matrix<bool>& isPc, matrix<long double>& Pc) {
  const int32_t nd = CompactGroup(B, cols, f, sd, isP, n, iRef, Bc, fc, Sc, isPc);
  if (nd < 1) return 0;
  // Row nd is the reference; the nd leading rows are differenced against it, and the diagonal
  // cofactors in Sc are propagated the same way.
  SetDDiff(Bc, fc, isPc, 0, nd + 1, nd);
  SetDDiffS(Sc, isPc, nd + 1, nd);
  Pc.Resize(nd, nd);
  invDestroy(Sc, Pc, nd);
  return nd;
}

bool IsWellPosed3(const matrix<long double>& N) {
  const long double a = N(0, 0), b = N(1, 1), c = N(2, 2);
  if (!(a > 0.0L && b > 0.0L && c > 0.0L)) return false;
  // Cofactor expansion along the first row. Dividing by a*b*c makes the test independent of scale:
  // by Hadamard's inequality the ratio lies in (0, 1] for a positive definite N. It is 1 for three
  // orthogonal directions, such as the identity, and near 0 as they become dependent.
  const long double det = a * (b * c - N(1, 2) * N(2, 1)) - N(0, 1) * (N(1, 0) * c - N(1, 2) * N(2, 0)) +
                          N(0, 2) * (N(1, 0) * N(2, 1) - b * N(2, 0));
  // 1e-12: a condition far beyond any usable satellite geometry.
  return det / (a * b * c) > 1e-12L;
}

void ReceiveEpochs(const PhsDiffData& d, int32_t i, mjd& tBase, mjd& tRover) {
  const mjd t = d.GetMJD(i);
  tBase = t;
  tBase += -d.clkErB(i);
  tRover = t;
  tRover += d.dtR_B(i) - d.clkErR(i);
}

long double SdRangeModel(const TesvarC& gc, int32_t k, long double distB, long double distR) {
  return (distR - distB) + (gc.SETIDE(k, 1) - gc.SETIDE(k, 0)) + (gc.PTIDE(k, 1) - gc.PTIDE(k, 0)) +
         (gc.OTIDE(k, 1) - gc.OTIDE(k, 0)) + (gc.REL2(k, 1) - gc.REL2(k, 0));
}

bool EnterMisclosure(TesvarC& gc, int t, int sys, int32_t k, const ddobs::SysConst& sc, long double rangeTrop,
                     long double dI, const std::vector<int32_t>& arcOf, long double& f, int32_t& a) {
  using namespace ddobs;
  if (Outlier(gc, t)(k)) return false;
  const matrix<gnssobs>& obs = Obs(gc.sdd, t, sys);
  if (!HasObs(obs, k)) return false;
  // a is -1 for codes, and f is written only once the record qualifies, so on a false return
  // either may hold a partial value.
  a = -1;
  if (IsPhase(t)) {
    a = arcOf[static_cast<std::size_t>(k)];
    if (a < 0 || a >= AmbCount(gc, t)) return false;
  }
  f = SdMisclosure(gc, t, sc, rangeTrop, dI, obs(k).GetObs(), a);
  // A model term that is not a number must not reach the solution: the
  // observation is left out like a missing one.
  if (!std::isfinite(f)) return false;

  // Only now, with f finite, is anything stored or counted, so a false return leaves the state
  // untouched.
  Misclosure(gc, t)(k) = f;
  // Counts records whose misclosure carries a nonzero ionospheric term: never PC3, PP3 or L3, and
  // never with dI = 0.
  if (IonFactor(t, sc) * dI != 0.0L) ++gc.nIonApplied;
  ++gc.NObs;
  ++gc.NObsType[t];
  int32_t* const sysCount[kNSys] = {&gc.NObsG, &gc.NObsR, &gc.NObsE};
  ++*sysCount[sys];
  return true;
}

void AddTropoCorrections(TesvarC& gc, const matrix<long double>& x) {
  if (!gc.ifEstTropo) return;
  if (gc.ifEstTropoB)
    for (int32_t j = 0; j < gc.nTropoUnkB; ++j) gc.xTropoB(j) += x(gc.ixTropoB(j));
  if (gc.ifEstTropoR)
    for (int32_t j = 0; j < gc.nTropoUnkR; ++j) gc.xTropoR(j) += x(gc.ixTropoR(j));
  // Gradient unknowns exist only with gradient estimation (their counts are
  // 0 otherwise).
  if (gc.ifEstTropoGrad && gc.ifEstTropoGradB)
    for (int32_t j = 0; j < gc.nTropoUnkGradNB; ++j) {
      gc.xTropoGradNB(j) += x(gc.ixTropoGradNB(j));
      gc.xTropoGradEB(j) += x(gc.ixTropoGradEB(j));
    }
  if (gc.ifEstTropoGrad && gc.ifEstTropoGradR)
    for (int32_t j = 0; j < gc.nTropoUnkGradNR; ++j) {
      gc.xTropoGradNR(j) += x(gc.ixTropoGradNR(j));
      gc.xTropoGradER(j) += x(gc.ixTropoGradER(j));
    }
}

void StoreRoverPosition(TesvarC& gc) {
  // The geodetic position comes first because g2lg below rotates the coordinate correction (xAll
  // 0..2) into the local frame at it.
  gc.RecPosFCG_ROVER = xyz2flh(gc.RecPosFC_ROVER, gc.eGPS);
  gc.RecPosCorr = xyz(gc.xAll(0), gc.xAll(1), gc.xAll(2));
  gc.RecPosCorrG = g2lg(gc.RecPosCorr, gc.RecPosFCG_ROVER);
  gc.RecPosEst = gc.RecPos0_ROVER + gc.RecPosCorr;
  gc.RecPosEstG = xyz2flh(gc.RecPosEst, gc.eGPS);
  gc.Delta_RecPosEst = gc.Delta_RecPos0 + gc.RecPosCorr;
}

}  // namespace ddsol
