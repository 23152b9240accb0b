/*
 * Forms every double-difference misclosure of the data once more, using the unknowns as they now
 * stand, and turns them into the final fit statistics. Each epoch's records fill per-group rows of
 * misclosures and cofactors, and each group also keeps a reference row. Each group then forms
 * double differences against that row with no design rows, and adds f^T P f to the total and to
 * its type's sum. After the last epoch these sums give vtPv, s0apost and the per-type variance
 * factors, over a redundancy that counts fixed ambiguities as unknowns no longer. Records whose
 * observation is formed get their used flag set.
 */
#include "ProcFixed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "DDObsTypes.h"
#include "DDSolutionUtil.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "ProcFloat.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/inv.h"
#include "matrix/matrix.h"

namespace {

using namespace ddobs;

// The single differences of one observation group in the epoch at hand:
// misclosures and cofactors only, no design rows.
struct Group {
  // A group that is off gets no buffers and is skipped everywhere below.
  bool on = false;
  long double s = 0.0L;    // variance ratio sig<type><system> / sig0
  matrix<long double> f;   // m, misclosures
  matrix<long double> sd;  // single-difference cofactors
  matrix<bool> isP;        // the row holds an observation
  int32_t iRef = -1;       // reference row of the epoch
  long double e = 0.0L;    // rad, best elevation of the reference search
};

}  // namespace

void ProcFixed(TesvarC& gc) {
  PhsDiffData& d = gc.sdd;
  // A negative epoch count is clamped to 0, which skips the loop.
  const int32_t neph = std::max(d.neph, 0);
  const long double mask = ElevationMask(gc.MinElevation);

  // Sized for the largest epoch; a row index is shared by all groups of the same epoch.
  const int32_t maxRows = ddsol::MaxEpochRecords(d);
  Group groups[kNTypes][kNSys];
  bool anyPhase = false;
  for (int t = 0; t < kNTypes; ++t)
    for (int s = 0; s < kNSys; ++s) {
      Group& g = groups[t][s];
      const ddsol::GroupSetting set = ddsol::GroupSettingOf(gc, t, s);
      g.on = set.on;
      g.s = set.s;
      if (!g.on) continue;
      anyPhase = anyPhase || IsPhase(t);
      g.f.Resize(maxRows, 1, 0.0L);
      g.sd.Resize(maxRows, 1, 0.0L);
      g.isP.Resize(maxRows, 1, false);
    }
  // Phase arcs are needed only when some phase group is on.
  const std::vector<int32_t> arcOf = anyPhase ? ddsol::ArcOfRecords(gc) : std::vector<int32_t>();
  // Stands in for the design rows, which this solution does not form.
  const matrix<long double> noB(maxRows, 0);
  matrix<long double> Bc, fc, Sc, Pc;
  matrix<bool> isPc;

  if (gc.verbose)
    std::cerr << "Tesvar::ProcFixed(): PROCESSING OF CODE/PHASE DOUBLE-DIFFERENCE OBSERVATIONS (FIXED SOLUTION)!"
              << std::endl;
  ProgramSubTitle("PROCESSING OF PHASE/CODE DOUBLE DIFFERENCE GNSS DATA - FIXED SOLUTION:", 0);
  std::cout << std::endl;

  long double fTf = 0.0L, fTfT[kNTypes] = {0.0L};
  gc.NObs = gc.NObsG = gc.NObsR = gc.NObsE = 0;
  for (int32_t& n : gc.NObsType) n = 0;
  if (gc.verbose) std::cerr << "Tesvar::ProcFixed():                Process:       ";

  ddsol::Progress progress(gc.verbose);
  RangesAhead ahead = ddsol::RoverRangesAhead(gc);
  // i1 is the first record of epoch i; nPrev is how many rows the last epoch filled, which bounds
  // the clearing below.
  int32_t i1 = 0, nPrev = 0;
  for (int32_t i = 0; i < neph; ++i) {
    progress.Step(i, neph);
    ahead.Epoch(gc, i, i1);
    const int32_t i2 = i1 + d.nsat(i);
    const mjd t = d.GetMJD(i);

    for (auto& gt : groups)
      for (Group& g : gt) {
        if (!g.on) continue;
        // Only the rows the last epoch used can hold anything.
        for (int32_t r = 0; r < nPrev; ++r) {
          if (!g.isP(r)) continue;
          g.f(r) = 0.0L;
          g.sd(r) = 0.0L;
          g.isP(r) = false;
        }
        // The reference search starts over in every epoch.
        g.iRef = -1;
        g.e = 0.0L;
      }

    const ddsol::TropoValues tv = ddsol::InterpolateTropo(gc, t);
    mjd CalcEphB, CalcEphR;
    ddsol::ReceiveEpochs(d, i, CalcEphB, CalcEphR);

    int32_t row = 0;
    for (int32_t k = i1; k < i2; ++k) {
      int sys = -1;
      if (!ddsol::RecordEntersGroups(gc, k, mask, row, sys)) continue;
      const int32_t sat = d.sat(k);
      const int32_t r = row++;

      long double distB = 0.0L, distR = 0.0L;
      xyzt psatB, psatR;
      if (!ddsol::StationRange(gc, ahead, 0, k, CalcEphB, gc.RecPosFC_BASE, distB, psatB) ||
          !ddsol::StationRange(gc, ahead, 1, k, CalcEphR, gc.RecPosFC_ROVER, distR, psatR))
        continue;
      const long double RO = ddsol::SdRangeModel(gc, k, distB, distR);
      const long double TR = ddsol::SlantTropo(gc, tv, k);
      const SysConst sc = Constants(sat, sys);
      const long double dI = gc.ION(k, 1) - gc.ION(k, 0);

      for (int ty : kEntryOrder) {
        Group& g = groups[ty][sys];
        if (!g.on || !HeaderHas(gc.sdh, ty, sys)) continue;
        long double f = 0.0L;
        int32_t a = -1;
        if (!ddsol::EnterMisclosure(gc, ty, sys, k, sc, RO + TR, dI, arcOf, f, a)) continue;
        g.isP(r) = true;
        g.f(r) = f;
        // Cofactor is variance ratio over record weight: s = 100 and WGHT = 2 give 50.
        g.sd(r) = g.s / gc.WGHT(k);
        Used(gc, ty)(k) = true;
        const long double eB = gc.ELV(k, 0), eR = gc.ELV(k, 1);
        // A row becomes reference only when both elevations beat the best so far. With e = 0.4, eB
        // 0.5 and eR 0.6 take it, and e becomes 0.6. A later 0.55/0.7 then fails.
        if (eB > g.e && eR > g.e) {
          g.iRef = r;
          g.e = std::max(eB, eR);
        }
      }
    }
    const int32_t n = row;
    nPrev = n;
    i1 = i2;

    for (int ty = 0; ty < kNTypes; ++ty)
      for (int s = 0; s < kNSys; ++s) {
        Group& g = groups[ty][s];
        if (!g.on || g.iRef < 0) continue;
        // noB has no columns and the column list is empty, so only misclosures and weights are
        // differenced.
        const int32_t nd = ddsol::DoubleDifferences(noB, {}, g.f, g.sd, g.isP, n, g.iRef, Bc, fc, Sc, isPc, Pc);
        if (nd < 1) continue;  // a reference alone contributes nothing
        const long double q = aTPbFF(fc, Pc, fc, 0, 0, nd, 1.0L);
        fTf += q;
        fTfT[ty] += q;
      }
  }
  progress.Done();
  if (gc.verbose) std::cerr << std::endl;

  // Nothing is solved: the misclosures are already those of the final values.
  gc.vtPv = fTf;
  // Fixed ambiguities add back to the redundancy: NObs 500, NUnk 40, 2 undefined and 20 fixed give
  // R = 482.
  const int32_t R = gc.NObs - gc.NUnk + gc.NUnkUndef + gc.nAmbL1Fix + gc.nAmbL2Fix + gc.nAmbL3Fix;
  gc.s0apost = R > 0 ? gc.vtPv / R : 0.0L;
  // Every q goes into both fTf and its type's sum over the same R, so the type factors add up to
  // s0apost.
  for (int ty = 0; ty < kNTypes; ++ty) VarianceFactor(gc, ty) = R > 0 ? fTfT[ty] / R : 0.0L;
  if (gc.NObs == 0)
    ProgramWarningCout(prgutil::PrgName, "NO OBSERVATION ENTERED THE FIXED SOLUTION!");
  else if (R <= 0)
    ProgramWarningCout(prgutil::PrgName, "FIXED SOLUTION WITHOUT REDUNDANCY: A-POSTERIORI VARIANCE FACTORS SET TO 0!");

  ddsol::StoreRoverPosition(gc);
}
