/*
 * Screens the misclosures of the float solution for blunders epoch by epoch, and only when a
 * blunder threshold is set. Each epoch has three passes. First, every phase group of a system is
 * given a weighted robust test, and a group that fails is rejected whole. Next, each group picks a
 * reference record by elevation. Last, every remaining observation is compared with that
 * reference. Flags go into Outlier(gc, t); code and phase counts per system go to SetOutlierTotals
 * and are printed as percentages.
 */
#include "ResCheck.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "DDObsTypes.h"
#include "DDSolutionUtil.h"
#include "GNSSf2/OutlierTotals.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

// Same robust test as the unweighted form, but with weights p. isO is cleared over all n rows
// before any row is tested.
bool CheckOutliersf(const matrix<long double>& f, const matrix<long double>& p, const matrix<bool>& isP,
                    int32_t n, long double fthres, matrix<bool>& isO) {
  int32_t nf = 0;
  long double sp = 0.0L, spf = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    isO(i) = false;
    if (!isP(i)) continue;
    ++nf;
    sp += p(i);
    spf += p(i) * f(i);
  }
  if (nf == 0) return false;

  // The iteration starts from the plain weighted mean. For example, with unit weights and f = 0,
  // 0, 0.010 it starts at 0.00333 m.
  long double m = spf / sp;
  constexpr int32_t nwhMax = 50;
  for (int32_t nwh = 0;;) {
    long double spb = 0.0L, spbf = 0.0L;
    for (int32_t i = 0; i < n; ++i) {
      if (!isP(i)) continue;
      const long double dv = f(i) - m;
      // The deviation is in metres, so 0.01 m lowers a weight only by the factor 1/1.0001. The
      // downweighting bites only for deviations near a metre and above.
      const long double pb = p(i) / (dv * dv + 1.0L);
      spb += pb;
      spbf += pb * f(i);
    }
    const long double m1 = spbf / spb;
    // Stops once the mean moves by less than 0.1 mm, or after 51 updates.
    if (std::fabs(m - m1) < 1e-4L) break;
    m = m1;
    if (++nwh > nwhMax) break;
  }

  long double s2 = 0.0L;
  for (int32_t i = 0; i < n; ++i)
    if (isP(i)) s2 += p(i) * (f(i) - m) * (f(i) - m);
  s2 /= (nf - 1);

  bool result = false;
  for (int32_t i = 0; i < n; ++i) {
    if (!isP(i)) continue;
    // Cofactor of the residual against a mean of total weight sp. With four unit weights, q = 1 -
    // 0.25 = 0.75. A negative value falls back to 1/p(i).
    long double q = 1.0L / p(i) - 1.0L / sp;
    if (q < 0.0L) q = 1.0L / p(i);
    const long double w = (f(i) - m) / std::sqrt(s2 * q);
    if (std::fabs(w) > fthres) {
      isO(i) = true;
      result = true;
    }
  }
  return result;
}

namespace {

using namespace ddobs;

// The epoch's misclosures of one phase type in one system, with the weights
// of their records and the records themselves.
struct ScreenVec {
  bool on = false;
  matrix<long double> f, p;  // m, weight factors
  matrix<bool> isP;
  std::vector<int32_t> rec;
};

// The record has an observation of the type that took part in the float
// solution.
bool Has(TesvarC& gc, int t, int s, int32_t k) {
  return Selected(gc, t) && HeaderHas(gc.sdh, t, s) && Used(gc, t)(k);
}

}  // namespace

void ResCheck(TesvarC& gc) {
  if (!gc.isThresBlunder) return;
  const long double minElevation = ElevationMask(gc.MinElevation);
  PhsDiffData& d = gc.sdd;
  const int32_t neph = d.GetNEpoch();

  const int32_t maxRows = ddsol::MaxEpochRecords(d);
  ScreenVec vec[kNTypes][kNSys];
  // Only the phase types get screening vectors, sized for the largest epoch.
  for (int t : {L1, L2, L3})
    for (int s = 0; s < kNSys; ++s) {
      ScreenVec& v = vec[t][s];
      v.on = Selected(gc, t) && SystemOn(gc, s);
      if (!v.on) continue;
      v.f.Resize(maxRows, 1, 0.0L);
      v.p.Resize(maxRows, 1, 0.0L);
      v.isP.Resize(maxRows, 1, false);
      v.rec.assign(static_cast<size_t>(maxRows), -1);
    }
  matrix<bool> isOutlier(maxRows, 1, false);

  ProgramSubSubTitle("OUTLIER DETECTION AND ELIMINATION - OBSERVATION CORRECTIONS CHECK:", 0);
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ResCheck(): OUTLIER DETECTION AND ELIMINATION -> ";
  std::cout << "  Outlier detection parameters        :" << std::endl;
  std::cout << "   Phase/code residual threshold      : " << std::fixed << std::setprecision(3) << std::setw(6) << gc.ThresBlunder
            << " * STD_V" << std::endl;
  std::cout << std::endl;

  int32_t ph[kNSys] = {0, 0, 0}, cd[kNSys] = {0, 0, 0};

  int32_t i1 = 0;
  for (int32_t i = 0; i < neph; ++i) {
    const int32_t i2 = i1 + d.nsat(i);

    // Epoch screening of the phase types: every present misclosure of the
    // epoch in its system's vector.
    int32_t ix = 0;
    for (int t : {L1, L2, L3})
      for (int s = 0; s < kNSys; ++s)
        if (vec[t][s].on)
          for (int32_t q = 0; q < maxRows; ++q) vec[t][s].isP(q) = false;
    for (int32_t k = i1; k < i2; ++k) {
      // A record below the mask at either station gets no row. Each accepted record takes the same
      // row ix in every type and system, and isP tells which groups actually hold it.
      if (gc.ELV(k, 0) < minElevation || gc.ELV(k, 1) < minElevation) continue;
      const int s = satsys::Index(d.sat(k));
      if (s < 0 || !SystemOn(gc, s)) continue;
      for (int t : {L1, L2, L3}) {
        if (!vec[t][s].on || !Has(gc, t, s, k) || Outlier(gc, t)(k)) continue;
        ScreenVec& v = vec[t][s];
        v.f(ix) = Misclosure(gc, t)(k);
        v.p(ix) = gc.WGHT(k);
        v.isP(ix) = true;
        v.rec[ix] = k;
      }
      ++ix;
    }
    // A group whose epoch stands out is rejected in this epoch: each of its
    // tested observations is flagged and counted once.
    for (int t : {L1, L2, L3})
      for (int s = 0; s < kNSys; ++s) {
        ScreenVec& v = vec[t][s];
        if (!v.on) continue;
        // isOutlier is scratch here; only the return value decides the group's fate.
        if (!CheckOutliersf(v.f, v.p, v.isP, ix, gc.ThresBlunder, isOutlier)) continue;
        for (int32_t q = 0; q < ix; ++q) {
          if (!v.isP(q)) continue;
          Outlier(gc, t)(v.rec[q]) = true;
          ++ph[s];
        }
      }

    // Reference observation of every group: the first with both elevations
    // above the best one so far, among those not flagged.
    int32_t ref[kNTypes][kNSys];
    long double best[kNTypes][kNSys];
    for (int t = 0; t < kNTypes; ++t)
      for (int s = 0; s < kNSys; ++s) {
        ref[t][s] = -1;
        best[t][s] = 0.0L;
      }
    for (int32_t k = i1; k < i2; ++k) {
      const int s = satsys::Index(d.sat(k));
      if (s < 0) continue;
      for (int t : kEntryOrder) {
        // This search applies no elevation mask. Because best starts at 0, a record qualifies only
        // when both elevations are positive.
        if (!Has(gc, t, s, k) || Outlier(gc, t)(k)) continue;
        const long double eB = gc.ELV(k, 0), eR = gc.ELV(k, 1);
        if (eB > best[t][s] && eR > best[t][s]) {
          best[t][s] = std::max(eB, eR);
          ref[t][s] = k;
        }
      }
    }

    // Double-difference test of every observation not yet flagged.
    for (int32_t k = i1; k < i2; ++k) {
      const int s = satsys::Index(d.sat(k));
      if (s < 0) continue;
      const long double E = std::sqrt(gc.WGHT(k));
      for (int t = 0; t < kNTypes; ++t) {
        const int32_t r = ref[t][s];
        // The reference itself is never tested. Flags set in this loop do not move the epoch's
        // reference.
        if (r < 0 || r == k || !Has(gc, t, s, k) || Outlier(gc, t)(k)) continue;
        // Without a positive variance factor (no redundancy) there is no
        // spread to test against.
        const long double V = VarianceFactor(gc, t);
        if (!(V > 0.0L)) continue;
        // The threshold scales with the a posteriori sigma and shrinks with the record's weight.
        // For example, ThresBlunder 3, V 0.0001 and WGHT 4 give 3 * 0.01 / 2 = 0.015.
        const long double rThres = gc.ThresBlunder * std::sqrt(V) / E;
        const matrix<long double>& f = Misclosure(gc, t);
        // Testing the difference from the reference's misclosure removes what both records share.
        if (std::fabs(f(k) - f(r)) > rThres) {
          if (IsPhase(t))
            ++ph[s];
          else
            ++cd[s];
          Outlier(gc, t)(k) = true;
        }
      }
    }
    i1 = i2;
  }

  SetOutlierTotals(gc, cd, ph);

  // Each share is 0 when its total count is 0, which avoids dividing by zero.
  const double nOutP = gc.NObs > 0 ? gc.NObsOutl * 100.0 / gc.NObs : 0.0;
  const double dOG = gc.NObsG > 0 ? static_cast<double>(gc.NObsOutlG) / gc.NObsG * 100.0 : 0.0;
  const double dOR = gc.NObsR > 0 ? static_cast<double>(gc.NObsOutlR) / gc.NObsR * 100.0 : 0.0;
  const double dOE = gc.NObsE > 0 ? static_cast<double>(gc.NObsOutlE) / gc.NObsE * 100.0 : 0.0;

  PrintOutlierCounts(gc, 8);
  std::cout << std::string(40, ' ') << std::setprecision(2) << std::setw(10) << nOutP << "%    G: " << std::setw(8)
            << dOG << "%    R: " << std::setw(8) << dOR << "%    E: " << std::setw(8) << dOE << "%" << std::endl;
  std::cout << std::endl << std::endl;

  if (gc.verbose)
    std::cerr << gc.NObsOutl << " OUTLIERS    [code: " << gc.NObsOutlCd << "  /  phase: " << gc.NObsOutlPh
              << "  /  %: " << std::fixed << std::setprecision(1) << nOutP << "]" << std::endl;
}
