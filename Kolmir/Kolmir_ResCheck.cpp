/*
 * Tests each observation residual against ThresBlunder times its standard deviation. That
 * deviation comes from the residual cofactor GetQVV, the a-posteriori variance factor s0apost and
 * the cofactor matrix QxxAll. A record found outlying is marked excluded in the table of every
 * type it was used with, and per-system code and phase counts go to SetOutlierTotals for the
 * report. The design columns in gc.mIB have slots 4 and 5 rewritten per type before each test, so
 * afterwards they hold the last tested type's columns. Nothing happens unless a blunder threshold
 * is set.
 */
#include "Kolmir_ResCheck.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/GetAmbIndex.h"
#include "GNSSf2/OutlierTotals.h"
#include "GNSSf2/ProgressDisplay.h"
#include "Kolmir_ProcStatic.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "StaticObsTypes.h"

// qv = 1/p - b Qxx b' over the slots present in row k. The inner loop takes each pair i < j once
// and doubles it, reading only Qxx(ci, cj). For example, with two slots of B = 1, Qxx diagonal
// 0.2, off-diagonal 0.1 and p = 1, qv = 1 - 0.2 - 0.2 - 0.2 = 0.4. The result can come out
// negative.
long double GetQVV(const matrix<long double>& B, const matrix<int32_t>& iB, const matrix<long double>& Qxx, int32_t k,
                   long double p) {
  long double qv = 1.0L / p;
  for (int32_t i = 0; i < kNSlots; ++i) {
    const int32_t ci = iB(k, i);
    if (ci == -1) continue;
    qv -= B(k, i) * B(k, i) * Qxx(ci, ci);
    for (int32_t j = i + 1; j < kNSlots; ++j) {
      const int32_t cj = iB(k, j);
      if (cj != -1) qv -= 2.0L * B(k, i) * B(k, j) * Qxx(ci, cj);
    }
  }
  return qv;
}

namespace {

// Outliers found, per satellite-system index, kept separately for code and phase.
struct Counts {
  int32_t code[satsys::kNSys] = {};
  int32_t phase[satsys::kNSys] = {};
};

// Tests record k in every type it was used with; arc: the record's arc.
void TestRecord(MurdelC& gc, std::array<statobs::TypeTables, statobs::kNTypes>& T, int32_t k, int32_t arc,
                Counts& n) {
  RINEXData& d = gc.rnxd;
  const int32_t sat = d.sat(k);
  const int32_t sys = satsys::Index(sat);
  for (int t = 0; t < statobs::kNTypes; ++t) {
    statobs::TypeTables& ty = T[static_cast<std::size_t>(t)];
    if (!ty.on || !(*ty.used)(k)) continue;
    // Slots 4 and 5 are cleared so that a column set for a previous type does not carry over into
    // this type's test.
    gc.mIB(k, 4) = -1;
    gc.mIB(k, 5) = -1;
    const long double p = gc.WGHT(k) * statobs::Weight(gc, t, sys);
    const long double f = std::fabs((*ty.f)(k));
    if (t != statobs::L3) {
      // GetIndexSatDCB returns -1 for a satellite without a bias column, which leaves slot 4
      // empty.
      if (ty.dcbOn) {
        int32_t ix = -1, ks = 0;
        GetIndexSatDCB(static_cast<int16_t>(sat), d.satList, *ty.ixdcb, d.satList.NRow(), ix, ks);
        gc.mIB(k, 4) = ix;
      }
      const long double var = gc.s0apost * GetQVV(gc.mB, gc.mIB, gc.QxxAll, k, p);
      // A negative variance has no real root: nothing to test against.
      if (var >= 0.0L && f > gc.ThresBlunder * std::sqrt(var)) {
        ++n.code[sys];
        (*ty.excl)(k) = true;
      }
      continue;
    }
    // An L3 record outside every arc has no ambiguity column; it is excluded outright and not
    // counted as a phase outlier.
    const int32_t a = arc;
    if (a < 0) {
      (*ty.excl)(k) = true;
      continue;
    }
    gc.mIB(k, 5) = gc.ixAmb(a);
    const long double qv = GetQVV(gc.mB, gc.mIB, gc.QxxAll, k, p);
    const long double var = gc.s0apost * qv;
    long double thr = 0.0L;
    // A residual cofactor too small to trust: the elevation-scaled L3 scatter.
    if (qv < 0.0L || std::sqrt(var) < gc.sigL3G)
      thr = gc.ThresBlunder * std::sqrt(gc.s0apost_L3) / std::sin(gc.ELV(k));
    else
      thr = gc.ThresBlunder * std::sqrt(var);
    // For the fallback threshold, with ThresBlunder 3, s0apost_L3 = 1e-4 and an elevation of 30
    // degrees, the limit is 3 x 0.01 / 0.5 = 0.06.
    if (f > thr) {
      ++n.phase[sys];
      (*ty.excl)(k) = true;
    }
  }
}

}  // namespace

void ResCheck(MurdelC& gc) {
  if (!gc.isThresBlunder) return;
  RINEXData& d = gc.rnxd;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ResCheck(): OUTLIER DETECTION AND ELIMINATION!" << std::endl;
  ProgramSubSubTitle("OUTLIER DETECTION AND ELIMINATION - OBSERVATION CORRECTIONS CHECK:", 0);
  std::cout << "  Outlier detection parameters        :" << std::endl
            << "   Phase/code residual threshold      : " << std::fixed << std::setprecision(3) << std::setw(6)
            << gc.ThresBlunder << " * STD_V" << std::endl
            << std::endl;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ResCheck():         Process:       ";

  std::array<statobs::TypeTables, statobs::kNTypes> T = statobs::Tables(gc);
  Counts n;
  ProgressDisplay prog(gc.verbose);
  const int32_t nEp = static_cast<int32_t>(d.GetNEpoch());
  // The arc of every record once (GetAmbIndex's answer, by an index).
  const std::vector<int32_t> arcOf = ArcOfRecords(d.nsat, nEp, d.sat, d.sat.NRow(), gc.AmbIndex, gc.AmbSat, gc.nAmb);
  // i1 is the first record of epoch i and advances by nsat(i) after each epoch.
  int32_t i1 = 0;
  for (int32_t i = 0; i < nEp; i1 += d.nsat(i), ++i) {
    prog.Step(i, nEp);
    for (int32_t k = i1; k < i1 + d.nsat(i); ++k)
      if (satsys::Index(d.sat(k)) >= 0) TestRecord(gc, T, k, arcOf[static_cast<std::size_t>(k)], n);
  }
  prog.Done();

  SetOutlierTotals(gc, n.code, n.phase);
  // Without observations there is nothing to be a share of: 0 %.
  const long double nOutP =
      gc.NObs > 0 ? static_cast<long double>(gc.NObsOutl) * 100.0L / static_cast<long double>(gc.NObs) : 0.0L;

  if (gc.verbose) std::cerr << std::endl;
  PrintOutlierCounts(gc, 6);
  std::cout << "  Percentage of detected outliers     : " << std::fixed << std::setprecision(2) << std::setw(10)
            << nOutP << " %" << std::endl
            << std::endl
            << std::endl;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::ResCheck():         Outliers: code: " << gc.NObsOutlCd
              << "  /  phase: " << gc.NObsOutlPh << "  /  %: " << std::fixed << std::setprecision(1) << nOutP
              << std::endl;
}
