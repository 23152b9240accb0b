#include "ProcKinematic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "DDObsTypes.h"
#include "DDSolutionUtil.h"
#include "GNSS/g_lg.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ResultFileWarning.h"
#include "ProcFloat.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/inv.h"
#include "matrix/matrix.h"
#include "matrix/matrixOperators.h"

namespace {

using namespace ddobs;

const char* const kDash = "------";  // a precision that cannot be formed

// The single differences of one observation group (one type of one system)
// in the epoch at hand; only the three coordinate columns exist.
struct Group {
  bool on = false;
  long double s = 0.0L;   // variance ratio sig<type><system> / sig0
  matrix<long double> B;  // rows x 3, coordinate design rows
  matrix<long double> f;  // m, misclosures
  matrix<long double> sd;  // single-difference cofactors
  matrix<bool> isP;        // the row holds an observation
  int32_t iRef = -1;       // reference row of the epoch
  long double e = 0.0L;    // rad, best elevation of the reference search
};

// A row of the kinematic report or plot file.
struct EpochResult {
  mjd t;
  int32_t nObs = 0, nObsS[kNSys] = {0, 0, 0};
  xyz base;         // m, baseline
  neu local;        // m, the epoch's correction in north, east, up
  bool hasPrec = false;
  long double s0 = 0, sX = 0, sY = 0, sZ = 0, sN = 0, sE = 0, sU = 0;  // m
};

void WriteCommon(std::ostream& os, const EpochResult& r) {
  mjdns::NDecSecond = 1;
  os << r.t << std::setw(7) << r.nObs << std::setw(7) << r.nObsS[GPS] << std::setw(7) << r.nObsS[GLN]
     << std::setw(7) << r.nObsS[GAL] << std::setprecision(4) << ReportField(r.base.GetX(), 16)
     << ReportField(r.base.GetY(), 16) << ReportField(r.base.GetZ(), 16);
  if (r.hasPrec)
    os << ReportField(r.s0, 15) << ReportField(r.sX, 10) << ReportField(r.sY, 10) << ReportField(r.sZ, 10);
  else
    os << std::setw(15) << kDash << std::setw(10) << kDash << std::setw(10) << kDash << std::setw(10) << kDash;
}

}  // namespace

int32_t ProcKinematic(TesvarC& gc) {
  if (!gc.ifEstKin) return 0;

  const PhsDiffData& d = gc.sdd;
  const int32_t neph = std::max(d.neph, 0);
  const long double mask = ElevationMask(gc.MinElevation);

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
      // Usable only when the solutions left a misclosure for every record.
      if (Misclosure(gc, t).NRow() < d.nobs || Used(gc, t).NRow() < d.nobs || Outlier(gc, t).NRow() < d.nobs) {
        g.on = false;
        continue;
      }
      anyPhase = anyPhase || IsPhase(t);
      g.B.Resize(maxRows, 3, 0.0L);
      g.f.Resize(maxRows, 1, 0.0L);
      g.sd.Resize(maxRows, 1, 0.0L);
      g.isP.Resize(maxRows, 1, false);
    }
  const std::vector<int32_t> arcOf = anyPhase ? ddsol::ArcOfRecords(gc) : std::vector<int32_t>();
  const bool hasBmat = gc.Bmat.NRow() >= d.nobs && gc.Bmat.NCol() >= 3;

  if (gc.verbose)
    std::cerr << "Tesvar::ProcKinematic(): KINEMATIC PROCESSING OF CODE/PHASE DOUBLE-DIFFERENCE OBSERVATIONS!"
              << std::endl;
  ProgramSubSubTitle("ESTIMATING GNSS KINEMATIC COORDINATES WITH DOUBLE DIFFERENCES:", 0);

  bool plot = false;
  if (gc.isGNUPlotKin) {
    if (gc.gplotKin.is_open()) gc.gplotKin.close();
    gc.gplotKin.clear();
    gc.gplotKin.open(gc.gnuplotKin, std::ios::out | std::ios::trunc);
    if (gc.gplotKin.is_open()) {
      plot = true;
      gc.gplotKin << std::fixed
                  << "#   EPOCH[MJD]   NOBS   #GPS   #GLN   #GAL            X[m]            Y[m]            Z[m]"
                     "          s0[m]     sX[m]     sY[m]     sZ[m]     dN[m]     dE[m]     dU[m]    sdN[m]"
                     "    sdE[m]    sdU[m]"
                  << std::endl;
    } else {
      WarnResultFileNotOpened("KINEMATIC PLOT FILE", gc.gnuplotKin, "KINEMATIC COORDINATES");
    }
  }

  std::cout << "     EPOCH[MJD]    NOBS   #GPS   #GLN   #GAL            X[m]            Y[m]            Z[m]"
               "          s0[m]     sX[m]     sY[m]     sZ[m]"
            << std::endl;
  if (gc.verbose) std::cerr << "Tesvar::ProcKinematic():            Process:       ";

  ddsol::Progress progress(gc.verbose);
  matrix<long double> N(3, 3), t(3, 1), Qxx, Qxxlg(3, 3, 0.0L);
  matrix<long double> Bc, fc, Sc, Pc;
  matrix<bool> isPc;
  const std::vector<int32_t> cols = {0, 1, 2};
  int32_t i1 = 0, nPrev = 0, nSolved = 0;
  for (int32_t i = 0; i < neph; ++i) {
    progress.Step(i, neph);
    const int32_t i2 = i1 + d.nsat(i);

    N = 0.0L;
    t = 0.0L;
    long double fTf = 0.0L;
    EpochResult res;
    res.t = d.epoch(i);
    for (auto& gt : groups)
      for (Group& g : gt) {
        if (!g.on) continue;
        // Only the rows the last epoch used can hold anything.
        for (int32_t r = 0; r < nPrev; ++r) {
          if (!g.isP(r)) continue;
          g.B(r, 0) = g.B(r, 1) = g.B(r, 2) = 0.0L;
          g.f(r) = 0.0L;
          g.sd(r) = 0.0L;
          g.isP(r) = false;
        }
        g.iRef = -1;
        g.e = 0.0L;
      }

    // The records of the epoch, each in its group row.
    int32_t row = 0;
    for (int32_t k = i1; k < i2; ++k) {
      int sys = -1;
      if (!ddsol::RecordEntersGroups(gc, k, mask, row, sys)) continue;
      const int32_t r = row++;
      if (!hasBmat) continue;
      const long double bX = gc.Bmat(k, gc.ixX), bY = gc.Bmat(k, gc.ixY), bZ = gc.Bmat(k, gc.ixZ);
      for (int ty : kEntryOrder) {
        Group& g = groups[ty][sys];
        if (!g.on || !HeaderHas(gc.sdh, ty, sys) || Outlier(gc, ty)(k)) continue;
        if (!HasObs(Obs(d, ty, sys), k)) continue;
        if (IsPhase(ty)) {
          const int32_t a = arcOf[static_cast<std::size_t>(k)];
          if (a < 0 || a >= AmbCount(gc, ty)) continue;
        }
        // A misclosure that no solution formed (its satellite could not be
        // positioned there) does not exist and must not enter as zero.
        if (!Used(gc, ty)(k)) continue;
        ++res.nObs;
        ++res.nObsS[sys];
        g.isP(r) = true;
        g.sd(r) = g.s / gc.WGHT(k);
        g.f(r) = Misclosure(gc, ty)(k);
        g.B(r, 0) = bX;
        g.B(r, 1) = bY;
        g.B(r, 2) = bZ;
        const long double eB = gc.ELV(k, 0), eR = gc.ELV(k, 1);
        if (eB > g.e && eR > g.e) {
          g.iRef = r;
          g.e = std::max(eB, eR);
        }
      }
    }
    const int32_t n = row;
    nPrev = n;
    i1 = i2;

    // Double differences of every group against its reference, and their
    // share of the 3 x 3 normal equations.
    int32_t nDD = 0;
    for (int ty = 0; ty < kNTypes; ++ty)
      for (int s = 0; s < kNSys; ++s) {
        Group& g = groups[ty][s];
        if (!g.on || g.iRef < 0) continue;
        const int32_t nd = ddsol::DoubleDifferences(g.B, cols, g.f, g.sd, g.isP, n, g.iRef, Bc, fc, Sc, isPc, Pc);
        if (nd < 1) continue;
        nDD += nd;
        SetNormalSytem(N, t, Bc, Pc, fc, cols, nd);
        fTf += aTPbFF(fc, Pc, fc, 0, 0, nd, 1.0L);
      }

    // Three coordinates need three double differences of independent
    // directions: fewer, or a geometry that leaves N (near) singular, gives
    // no solution for the epoch.
    if (nDD < 3 || !ddsol::IsWellPosed3(N)) continue;
    invns::IsSingular = false;
    Qxx = inv(N);
    if (invns::IsSingular) continue;
    ++nSolved;
    const matrix<long double> x = Qxx * t;
    const long double xtc = x(0) * t(0) + x(1) * t(1) + x(2) * t(2);
    fTf -= xtc;

    res.base = gc.Delta_RecPosEst + xyz(x(0), x(1), x(2));
    res.local = g2lg(xyz(x(0), x(1), x(2)), gc.RecPosFCG_ROVER);
    const int32_t red = nDD - 3;
    if (red > 0) {
      // A sum of squares: a negative value is round-off.
      const long double s0apost = std::max(0.0L, fTf) / red;
      g2lg(Qxx, gc.RecPosEstG, Qxxlg);
      res.hasPrec = true;
      res.s0 = std::sqrt(s0apost);
      res.sX = std::sqrt(std::max(0.0L, Qxx(0, 0)) * s0apost);
      res.sY = std::sqrt(std::max(0.0L, Qxx(1, 1)) * s0apost);
      res.sZ = std::sqrt(std::max(0.0L, Qxx(2, 2)) * s0apost);
      res.sN = std::sqrt(std::max(0.0L, Qxxlg(0, 0)) * s0apost);
      res.sE = std::sqrt(std::max(0.0L, Qxxlg(1, 1)) * s0apost);
      res.sU = std::sqrt(std::max(0.0L, Qxxlg(2, 2)) * s0apost);
    }

    std::cout << "  ";
    WriteCommon(std::cout, res);
    std::cout << std::endl;
    if (plot) {
      std::fstream& p = gc.gplotKin;
      WriteCommon(p, res);
      p << std::setprecision(4) << ReportField(res.local.GetN(), 10) << ReportField(res.local.GetE(), 10)
        << ReportField(res.local.GetU(), 10);
      if (res.hasPrec)
        p << ReportField(res.sN, 10) << ReportField(res.sE, 10) << ReportField(res.sU, 10);
      else
        p << std::setw(10) << kDash << std::setw(10) << kDash << std::setw(10) << kDash;
      p << std::endl;
    }
  }
  progress.Done();
  if (gc.verbose) std::cerr << std::endl;

  if (plot) {
    gc.gplotKin.close();
    if (gc.gplotKin.fail())
      WarnResultFileIncomplete("KINEMATIC PLOT FILE", gc.gnuplotKin);
  }
  return nSolved;
}
