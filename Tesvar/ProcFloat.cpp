#include "ProcFloat.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <vector>

#include "DDObsTypes.h"
#include "DDSolutionUtil.h"
#include "GNSS/xyz.h"
#include "GNSSf2/NodeInterpolation.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/chr.h"
#include "matrix/inv.h"
#include "matrix/norm.h"

// ---------------------------------------------------------------------------
// Double-difference routines
// ---------------------------------------------------------------------------

bool CheckValuesf(const matrix<long double>& f, const matrix<bool>& isP, int32_t n, long double fthres,
                  long double& fdiff) {
  bool any = false;
  long double fmax = 0.0L, fmin = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    if (!isP(i)) continue;
    const long double v = f(i);
    if (!any) {
      fmax = fmin = v;
      any = true;
    } else if (v > fmax) {
      fmax = v;
    } else if (v < fmin) {
      fmin = v;
    }
  }
  fdiff = fmax - fmin;
  return fdiff > fthres;
}

bool CheckOutliersf(const matrix<long double>& f, const matrix<bool>& isP, int32_t n, long double fthres,
                    matrix<bool>& isO) {
  int32_t nf = 0;
  long double favg = 0.0L;
  for (int32_t i = 0; i < n; ++i)
    if (isP(i)) {
      favg += f(i);
      ++nf;
    }
  if (nf == 0) return false;
  favg /= nf;

  // The same pass limit as the weighted test: a mean that keeps moving (a
  // value that is not a number among the entries) cannot hold the loop.
  constexpr int32_t nwhMax = 50;
  bool result = false;
  for (int32_t nwh = 0;; ++nwh) {
    long double psum = 0.0L, favg1 = 0.0L;
    result = false;
    for (int32_t i = 0; i < n; ++i) {
      if (!isP(i)) continue;
      const long double d = f(i) - favg;
      const long double pb = 1.0L / (d * d + 1.0L);
      favg1 += f(i) * pb;
      psum += pb;
      isO(i) = std::fabs(d) > fthres;
      if (isO(i)) result = true;
    }
    favg1 /= psum;
    if (std::fabs(favg - favg1) < 1e-4L) return result;
    favg = favg1;
    if (nwh >= nwhMax) return result;
  }
}

void SetDDiffS(matrix<long double>& S, const matrix<bool>& isP, int32_t n, int32_t ir) {
  const long double srr = S(ir, ir);
  S(ir, ir) = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    if (i == ir || !isP(i)) continue;
    S(i, i) += srr;
    for (int32_t j = 0; j < n; ++j) {
      if (j == i || j == ir || !isP(j)) continue;
      S(j, i) = srr;
      S(i, j) = srr;
    }
  }
  // The reference row and the rows without observation are decoupled: their
  // design rows and misclosures are zero, and the matrix stays regular.
  for (int32_t i = 0; i < n; ++i) {
    if (i != ir && isP(i)) continue;
    for (int32_t j = 0; j < n; ++j) {
      S(i, j) = 0.0L;
      S(j, i) = 0.0L;
    }
    S(i, i) = 1.0L;
  }
}

void SetDDiff(matrix<long double>& B, matrix<long double>& f, const matrix<bool>& isP, int32_t i1, int32_t i2,
              int32_t ir) {
  const int32_t nc = B.NCol();
  for (int32_t a = i1; a < i2; ++a) {
    if (a == ir || !isP(a)) continue;
    f(a) -= f(ir);
    for (int32_t j = 0; j < nc; ++j) B(a, j) -= B(ir, j);
  }
  f(ir) = 0.0L;
  for (int32_t j = 0; j < nc; ++j) B(ir, j) = 0.0L;
}

void SetDDiff(matrix<long double>& B, matrix<long double>& f, const matrix<bool>& isP, int32_t i1, int32_t i2,
              int32_t ir, const std::vector<int32_t>& cols) {
  for (int32_t a = i1; a < i2; ++a) {
    if (a == ir || !isP(a)) continue;
    f(a) -= f(ir);
    for (int32_t j : cols) B(a, j) -= B(ir, j);
  }
  f(ir) = 0.0L;
  for (int32_t j : cols) B(ir, j) = 0.0L;
}

long double aTPbFF(const matrix<long double>& A, const matrix<long double>& P, const matrix<long double>& B,
                   int32_t ax, int32_t bx, int32_t n, long double f) {
  long double s = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    s += f * A(i, ax) * B(i, bx) * P(i, i);
    for (int32_t j = i + 1; j < n; ++j) s += f * (A(i, ax) * B(j, bx) + A(j, ax) * B(i, bx)) * P(i, j);
  }
  return s;
}

void SetNormalSytem(matrix<long double>& N, matrix<long double>& t, const matrix<long double>& B,
                    const matrix<long double>& P, const matrix<long double>& f, const matrix<int32_t>& IX,
                    int32_t n) {
  const int32_t nc = B.NCol();
  for (int32_t i = 0; i < nc; ++i) {
    if (IX(i) != -1) continue;
    N(i, i) += aTPbFF(B, P, B, i, i, n, 1.0L);
    t(i) += aTPbFF(B, P, f, i, 0, n, 1.0L);
    for (int32_t j = i + 1; j < nc; ++j) {
      if (IX(j) != -1) continue;
      N(i, j) += aTPbFF(B, P, B, i, j, n, 1.0L);
      N(j, i) = N(i, j);
    }
  }
}

void SetNormalSytem(matrix<long double>& N, matrix<long double>& t, const matrix<long double>& Bc,
                    const matrix<long double>& P, const matrix<long double>& f, const std::vector<int32_t>& cols,
                    int32_t n) {
  const int32_t m = static_cast<int32_t>(cols.size());
  if (n <= 0 || m == 0) return;
  // P Bc once (n x m), then Bc^T (P Bc) and (P Bc)^T f: n^2 m + n m^2 / 2
  // products instead of n^2 per pair of columns. Rows through pointers once
  // the shapes are checked.
  if (P.NRow() < n || P.NCol() < n || Bc.NRow() < n || Bc.NCol() < m || f.Length() < n)
    ProgramError(prgutil::PrgName, "SetNormalSytem: matrices smaller than the rows and columns given!");
  const int32_t pc = P.NCol(), bc = Bc.NCol();
  const long double* const p0 = P.Data();
  const long double* const b0 = Bc.Data();
  const long double* const f0 = f.Data();
  std::vector<long double> PB(static_cast<size_t>(n) * m, 0.0L);
  for (int32_t i = 0; i < n; ++i) {
    long double* const pbi = PB.data() + static_cast<size_t>(i) * m;
    for (int32_t j = 0; j < n; ++j) {
      const long double p = i <= j ? p0[static_cast<size_t>(i) * pc + j] : p0[static_cast<size_t>(j) * pc + i];
      if (p == 0.0L) continue;
      const long double* const bj = b0 + static_cast<size_t>(j) * bc;
      for (int32_t a = 0; a < m; ++a) pbi[a] += p * bj[a];
    }
  }
  for (int32_t a = 0; a < m; ++a) {
    const int32_t ca = cols[a];
    long double ta = 0.0L;
    for (int32_t i = 0; i < n; ++i) ta += PB[static_cast<size_t>(i) * m + a] * f0[i];
    t(ca) += ta;
    for (int32_t b = a; b < m; ++b) {
      const int32_t cb = cols[b];
      long double s = 0.0L;
      for (int32_t i = 0; i < n; ++i) s += b0[static_cast<size_t>(i) * bc + a] * PB[static_cast<size_t>(i) * m + b];
      N(ca, cb) += s;
      if (cb != ca) N(cb, ca) = N(ca, cb);
    }
  }
}

void ResetIx(matrix<int32_t>& Ix) {
  const int32_t n = Ix.Length();
  for (int32_t i = 3; i < n; ++i) Ix(i) = -2;
}

// ---------------------------------------------------------------------------
// The float solution
// ---------------------------------------------------------------------------

namespace {

using namespace ddobs;

// The buffers of one observation group (one type of one system) for one
// epoch. Rows are the epoch's group rows, shared by all groups; only the
// rows and columns an epoch touched are cleared before the next one.
struct Group {
  bool on = false;
  int type = 0, sys = 0;
  long double s = 0.0L;        // variance ratio sig<type><system> / sig0
  matrix<long double> B;       // rows x NUnk design rows (negative partials)
  matrix<long double> f;       // m, misclosures
  matrix<long double> sd;      // single-difference cofactors
  matrix<bool> isP;            // the row holds an observation
  matrix<int32_t> ix;          // 1 x NUnk: -1 active in the epoch, -2 not
  std::vector<int32_t> cols;   // the active columns, coordinates first
  std::vector<int32_t> rec;    // record of each filled row
  int32_t iRef = -1;           // reference row of the epoch
  long double e = 0.0L;        // rad, best elevation of the reference search
  // Double differences of the present rows.
  matrix<long double> Bc, fc, Sc, Pc;
  matrix<bool> isPc;
};

// Troposphere state of one epoch: interpolation weights, interpolated node
// values (m) and the node columns (-1 when not estimated in the epoch).
struct EpochTropo {
  long double w1 = 0, w2 = 0;    // zenith-delay node weights
  long double g1 = 0, g2 = 0;    // gradient node weights
  long double valB = 0, valNB = 0, valEB = 0, valR = 0, valNR = 0, valER = 0;  // m
  int32_t cB[2] = {-1, -1}, cR[2] = {-1, -1};
  int32_t cNB[2] = {-1, -1}, cEB[2] = {-1, -1}, cNR[2] = {-1, -1}, cER[2] = {-1, -1};
};

EpochTropo InterpolateTropo(TesvarC& gc, const mjd& t) {
  EpochTropo tr;
  if (!gc.ifEstTropo) return tr;
  const NodeWeights w = NodeWeightsAt(t, gc.TropoEpoch);
  if (w.k < 0) return tr;
  tr.w1 = w.w1;
  tr.w2 = w.w2;
  NodeWeights g;
  if (gc.ifEstTropoGrad && (gc.ifEstTropoGradB || gc.ifEstTropoGradR)) {
    g = NodeWeightsAt(t, gc.TropoGradEpoch);
    tr.g1 = g.w1;
    tr.g2 = g.w2;
  }
  // One station's zenith delay and gradients: value and node columns.
  auto station = [&](bool est, bool estGrad, const matrix<long double>& x, const matrix<int32_t>& ix,
                     const matrix<long double>& xE, const matrix<int32_t>& ixE, const matrix<long double>& xN,
                     const matrix<int32_t>& ixN, long double& val, int32_t* c, long double& valE, int32_t* cE,
                     long double& valN, int32_t* cN) {
    if (!est) return;
    val = InterpolateNodes(w, x);
    NodeColumns(w, ix, c);
    if (!(gc.ifEstTropoGrad && estGrad && g.k >= 0)) return;
    valE = InterpolateNodes(g, xE);
    valN = InterpolateNodes(g, xN);
    NodeColumns(g, ixE, cE);
    NodeColumns(g, ixN, cN);
  };
  station(gc.ifEstTropoB, gc.ifEstTropoGradB, gc.xTropoB, gc.ixTropoB, gc.xTropoGradEB, gc.ixTropoGradEB,
          gc.xTropoGradNB, gc.ixTropoGradNB, tr.valB, tr.cB, tr.valEB, tr.cEB, tr.valNB, tr.cNB);
  station(gc.ifEstTropoR, gc.ifEstTropoGradR, gc.xTropoR, gc.ixTropoR, gc.xTropoGradER, gc.ixTropoGradER,
          gc.xTropoGradNR, gc.ixTropoGradNR, tr.valR, tr.cR, tr.valER, tr.cER, tr.valNR, tr.cNR);
  return tr;
}

// Design entries of one record for the troposphere nodes of the epoch:
// pairs (column, value), the negative partials of the modelled single
// difference (rover minus base).
int32_t TropoEntries(const TesvarC& gc, const EpochTropo& tr, int32_t k, int32_t col[12], long double val[12]) {
  int32_t n = 0;
  auto add = [&](const int32_t c[2], long double v1, long double v2) {
    if (c[0] < 0) return;
    col[n] = c[0];
    val[n++] = v1;
    col[n] = c[1];
    val[n++] = v2;
  };
  if (tr.cB[0] >= 0) add(tr.cB, gc.MFTROP(k, 0) * tr.w1, gc.MFTROP(k, 0) * tr.w2);
  if (tr.cR[0] >= 0) add(tr.cR, -gc.MFTROP(k, 1) * tr.w1, -gc.MFTROP(k, 1) * tr.w2);
  if (tr.cNB[0] >= 0) add(tr.cNB, gc.MFGRAD(k, 0) * tr.g1, gc.MFGRAD(k, 0) * tr.g2);
  if (tr.cEB[0] >= 0) add(tr.cEB, gc.MFGRAD(k, 1) * tr.g1, gc.MFGRAD(k, 1) * tr.g2);
  if (tr.cNR[0] >= 0) add(tr.cNR, -gc.MFGRAD(k, 2) * tr.g1, -gc.MFGRAD(k, 2) * tr.g2);
  if (tr.cER[0] >= 0) add(tr.cER, -gc.MFGRAD(k, 3) * tr.g1, -gc.MFGRAD(k, 3) * tr.g2);
  return n;
}

// m, the modelled troposphere of the single difference with the current
// node values: rover minus base.
long double TropoModel(const TesvarC& gc, const EpochTropo& tr, int32_t k) {
  long double rov = gc.TROP(k, 1), bas = gc.TROP(k, 0);
  if (tr.cR[0] >= 0) rov += gc.MFTROP(k, 1) * tr.valR;
  if (tr.cNR[0] >= 0) rov += gc.MFGRAD(k, 2) * tr.valNR + gc.MFGRAD(k, 3) * tr.valER;
  if (tr.cB[0] >= 0) bas += gc.MFTROP(k, 0) * tr.valB;
  if (tr.cNB[0] >= 0) bas += gc.MFGRAD(k, 0) * tr.valNB + gc.MFGRAD(k, 1) * tr.valEB;
  return rov - bas;
}

void Activate(Group& g, int32_t c) {
  if (g.ix(c) == -1) return;
  g.ix(c) = -1;
  g.cols.push_back(c);
}

// Clears what the last epoch wrote into the group: its rows in the active
// columns, and the activity of every column but the coordinates.
void ResetGroup(Group& g, int32_t nRows) {
  const int32_t rows = std::min(nRows, g.f.NRow());
  for (int32_t r = 0; r < rows; ++r) {
    if (!g.isP(r)) continue;
    for (int32_t c : g.cols) g.B(r, c) = 0.0L;
    g.f(r) = 0.0L;
    g.sd(r) = 0.0L;
    g.isP(r) = false;
  }
  for (size_t a = 3; a < g.cols.size(); ++a) g.ix(g.cols[a]) = -2;
  g.cols.resize(3);
  g.iRef = -1;
  g.e = 0.0L;
}

// Removes row r from the group (misclosure spread test).
void ClearRow(Group& g, int32_t r) {
  for (int32_t c : g.cols) g.B(r, c) = 0.0L;
  g.f(r) = 0.0L;
  g.sd(r) = 0.0L;
  g.isP(r) = false;
}

// Double differences of the group against its reference row, their weight
// matrix, and their share of the normal equations N, t. Returns f^T P f.
long double AddGroup(Group& g, int32_t n, matrix<long double>& N, matrix<long double>& t) {
  const int32_t nd = ddsol::DoubleDifferences(g.B, g.cols, g.f, g.sd, g.isP, n, g.iRef, g.Bc, g.fc, g.Sc, g.isPc, g.Pc);
  if (nd < 1) return 0.0L;
  SetNormalSytem(N, t, g.Bc, g.Pc, g.fc, g.cols, nd);
  return aTPbFF(g.fc, g.Pc, g.fc, 0, 0, nd, 1.0L);
}

void AddChainConstraint(matrix<long double>& N, const matrix<int32_t>& ix, int32_t nNodes, long double w) {
  for (int32_t j = 0; j + 1 < nNodes; ++j) {
    const int32_t a = ix(j), b = ix(j + 1);
    N(a, a) += w;
    N(b, b) += w;
    N(a, b) -= w;
    N(b, a) -= w;
  }
}

// x^T C x of the chain constraint: the weighted squared differences of
// neighbouring nodes.
long double ChainQuadratic(const matrix<long double>& x, const matrix<int32_t>& ix, int32_t nNodes, long double w) {
  long double q = 0.0L;
  for (int32_t j = 0; j + 1 < nNodes; ++j) {
    const long double d = x(ix(j)) - x(ix(j + 1));
    q += w * d * d;
  }
  return q;
}

// x^T N x over the full symmetric N.
long double Quadratic(const matrix<long double>& N, const matrix<long double>& x, int32_t n) {
  long double q = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    if (x(i) == 0.0L) continue;
    long double r = 0.0L;
    for (int32_t j = 0; j < n; ++j) r += N(i, j) * x(j);
    q += x(i) * r;
  }
  return q;
}

}  // namespace

void ProcFloat(TesvarC& gc) {
  PhsDiffData& d = gc.sdd;
  const int32_t neph = d.GetNEpoch();
  if (neph < 1 || d.nobs < 1)
    ProgramError(prgutil::PrgName, "NO EPOCH OF SINGLE-DIFFERENCE OBSERVATIONS LEFT FOR THE SOLUTION!");
  const int32_t NUnk = gc.NUnk;

  int niter = 1;
  long double dcorr = 0.0L;
  const long double mask = ElevationMask(gc.MinElevation);

  // Group buffers, sized once for the largest epoch.
  const int32_t maxRows = ddsol::MaxEpochRecords(d);
  std::vector<Group> groups(kNTypes * kNSys);
  bool typeOn[kNTypes] = {false};
  int nTypesOn = 0;
  for (int t = 0; t < kNTypes; ++t)
    for (int s = 0; s < kNSys; ++s) {
      Group& g = groups[t * kNSys + s];
      g.type = t;
      g.sys = s;
      const ddsol::GroupSetting set = ddsol::GroupSettingOf(gc, t, s);
      g.on = set.on;
      if (!g.on) continue;
      if (!typeOn[t]) ++nTypesOn;
      typeOn[t] = true;
      g.s = set.s;
      g.B.Resize(maxRows, NUnk, 0.0L);
      g.f.Resize(maxRows, 1, 0.0L);
      g.sd.Resize(maxRows, 1, 0.0L);
      g.isP.Resize(maxRows, 1, false);
      g.ix.Resize(1, NUnk, -2);
      g.ix(gc.ixX) = g.ix(gc.ixY) = g.ix(gc.ixZ) = -1;
      g.cols = {gc.ixX, gc.ixY, gc.ixZ};
      g.rec.assign(static_cast<size_t>(maxRows), -1);
    }
  matrix<bool> isOutlier;
  if (gc.isMaxfDiff) isOutlier.Resize(maxRows, 1, false);

  // Relative troposphere constraint: the difference of two neighbouring
  // nodes observed as zero with the sigma TropoSigma (m), a weight relative
  // to the variance of unit weight sig0 (m^2).
  const long double TropoWeight = gc.sig0 / (gc.TropoSigma * gc.TropoSigma);
  const bool constrainB = gc.ifTropoSigma && gc.ifEstTropo && gc.ifEstTropoB;
  const bool constrainR = gc.ifTropoSigma && gc.ifEstTropo && gc.ifEstTropoR;

  // With several types each gets its own normal equations, so that its share
  // of the residuals can be told at the end of an iteration.
  std::vector<matrix<long double>> Nt(kNTypes), tt(kNTypes);
  if (nTypesOn > 1)
    for (int t = 0; t < kNTypes; ++t)
      if (typeOn[t]) {
        Nt[t].Resize(NUnk, NUnk, 0.0L);
        tt[t].Resize(NUnk, 1, 0.0L);
      }

  const bool anyPhase = typeOn[L1] || typeOn[L2] || typeOn[L3];
  const std::vector<int32_t> arcOf = anyPhase ? ddsol::ArcOfRecords(gc) : std::vector<int32_t>();

  if (gc.verbose)
    std::cerr << prgutil::PrgName
              << "::ProcFloat(): PROCESSING OF CODE/PHASE DOUBLE-DIFFERENCE OBSERVATIONS (FLOAT SOLUTION)!"
              << std::endl;
  ProgramSubSubTitle("ESTIMATING GNSS UNKNOWNS WITH DOUBLE DIFFERENCES (FLOAT SOLUTION):", 0);

  int32_t nOutF = 0, nOutFS[kNSys] = {0, 0, 0};
  int32_t* sysCount[kNSys] = {&gc.NObsG, &gc.NObsR, &gc.NObsE};
  chr<long double> ch;
  long double r = 0.0L;
  // Rows the last epoch filled; they are cleared before the next epoch,
  // also across iterations.
  int32_t nPrev = 0;

  while (true) {
    long double fTf = 0.0L, fTfT[kNTypes] = {0.0L};
    gc.NAll = 0.0L;
    gc.tAll = 0.0L;
    if (nTypesOn > 1)
      for (int t = 0; t < kNTypes; ++t)
        if (typeOn[t]) {
          Nt[t] = 0.0L;
          tt[t] = 0.0L;
        }
    gc.NObs = gc.NObsG = gc.NObsR = gc.NObsE = 0;
    for (int32_t& n : gc.NObsType) n = 0;

    if (gc.verbose)
      std::cerr << prgutil::PrgName << "::ProcFloat():         " << std::setw(3) << niter << ":   Process:       ";
    std::cout << "  Processing iteration                : " << std::setw(6) << niter;

    ddsol::Progress progress(gc.verbose);
    RangesAhead ahead = ddsol::RoverRangesAhead(gc);
    int32_t i1 = 0;
    for (int32_t i = 0; i < neph; ++i) {
      progress.Step(i, neph);
      ahead.Epoch(gc, i, i1);
      const int32_t i2 = i1 + d.nsat(i);
      const mjd t = d.GetMJD(i);

      for (Group& g : groups)
        if (g.on) ResetGroup(g, nPrev);

      const EpochTropo tr = InterpolateTropo(gc, t);
      const int32_t trCols[12] = {tr.cB[0],  tr.cB[1],  tr.cR[0],  tr.cR[1],  tr.cNB[0], tr.cNB[1],
                                  tr.cEB[0], tr.cEB[1], tr.cNR[0], tr.cNR[1], tr.cER[0], tr.cER[1]};
      for (Group& g : groups)
        if (g.on)
          for (int32_t c : trCols)
            if (c >= 0) Activate(g, c);

      mjd CalcEphB, CalcEphR;
      ddsol::ReceiveEpochs(d, i, CalcEphB, CalcEphR);

      // First pass: group rows, models and the single-difference rows.
      int32_t row = 0;
      for (int32_t k = i1; k < i2; ++k) {
        int sys = -1;
        if (!ddsol::RecordEntersGroups(gc, k, mask, row, sys)) continue;
        const int32_t sat = d.sat(k);

        long double distB = 0.0L, distR = 0.0L;
        xyzt psat, PosSat_ROVER;
        if (!ddsol::StationRange(gc, ahead, 0, k, CalcEphB, gc.RecPosFC_BASE, distB, psat) ||
            !ddsol::StationRange(gc, ahead, 1, k, CalcEphR, gc.RecPosFC_ROVER, distR, PosSat_ROVER))
          continue;
        const int32_t gr = row++;

        // Unit vector from the rover to the satellite: the negative partials
        // of the range with respect to the rover coordinates.
        const xyz u = (PosSat_ROVER - gc.RecPosFC_ROVER) * (1.0L / distR);
        if (gc.ifEstKin) {
          gc.Bmat(k, gc.ixX) = u.GetX();
          gc.Bmat(k, gc.ixY) = u.GetY();
          gc.Bmat(k, gc.ixZ) = u.GetZ();
        }
        const long double RO = ddsol::SdRangeModel(gc, k, distB, distR);
        const long double TR = TropoModel(gc, tr, k);
        int32_t tcol[12];
        long double tval[12];
        const int32_t ntr = TropoEntries(gc, tr, k, tcol, tval);
        const SysConst sc = Constants(sat, sys);
        const long double dI = gc.ION(k, 1) - gc.ION(k, 0);

        for (int t : kEntryOrder) {
          Group& g = groups[t * kNSys + sys];
          if (!g.on || !HeaderHas(gc.sdh, t, sys)) continue;
          long double f = 0.0L;
          int32_t a = -1;
          if (!ddsol::EnterMisclosure(gc, t, sys, k, sc, RO + TR, dI, arcOf, f, a)) continue;

          g.isP(gr) = true;
          g.f(gr) = f;
          g.sd(gr) = g.s / gc.WGHT(k);
          g.rec[gr] = k;
          g.B(gr, gc.ixX) = u.GetX();
          g.B(gr, gc.ixY) = u.GetY();
          g.B(gr, gc.ixZ) = u.GetZ();
          for (int32_t j = 0; j < ntr; ++j) g.B(gr, tcol[j]) = tval[j];
          if (IsPhase(t)) {
            const int32_t c = AmbColumns(gc, t)(a);
            if (c != -1) {
              g.B(gr, c) = -1.0L;
              Activate(g, c);
            }
          }
          Used(gc, t)(k) = true;
        }
      }
      const int32_t n = row;

      // Misclosure spread test of the phase groups.
      if (gc.isMaxfDiff) {
        for (int t : {L1, L2, L3})
          for (int s = 0; s < kNSys; ++s) {
            Group& g = groups[t * kNSys + s];
            if (!g.on) continue;
            long double fdiff = 0.0L;
            if (!CheckValuesf(g.f, g.isP, n, gc.MaxfDiff, fdiff)) continue;
            for (int32_t q = 0; q < n; ++q) isOutlier(q) = false;
            if (!CheckOutliersf(g.f, g.isP, n, gc.MaxfDiff, isOutlier)) continue;
            for (int32_t q = 0; q < n; ++q) {
              if (!g.isP(q) || !isOutlier(q)) continue;
              ClearRow(g, q);
              Outlier(gc, t)(g.rec[q]) = true;
              --gc.NObs;
              --*sysCount[s];
              ++nOutF;
              ++nOutFS[s];
            }
          }
      }

      // Epoch reference satellites: the first present row with both
      // elevations above the best one so far.
      for (Group& g : groups) {
        if (!g.on) continue;
        for (int32_t q = 0; q < n; ++q) {
          if (!g.isP(q)) continue;
          const int32_t k = g.rec[q];
          const long double eB = gc.ELV(k, 0), eR = gc.ELV(k, 1);
          if (eB > g.e && eR > g.e) {
            g.iRef = q;
            g.e = std::max(eB, eR);
          }
        }
      }

      // Double differences and normal equations, types in report order.
      for (Group& g : groups) {
        if (!g.on || g.iRef < 0) continue;
        matrix<long double>& N = nTypesOn > 1 ? Nt[g.type] : gc.NAll;
        matrix<long double>& tv = nTypesOn > 1 ? tt[g.type] : gc.tAll;
        const long double q = AddGroup(g, n, N, tv);
        fTf += q;
        fTfT[g.type] += q;
      }

      nPrev = n;
      i1 = i2;
    }
    progress.Done();

    if (nTypesOn > 1)
      for (int t = 0; t < kNTypes; ++t)
        if (typeOn[t]) {
          gc.NAll += Nt[t];
          gc.tAll += tt[t];
        }

    if (constrainB) AddChainConstraint(gc.NAll, gc.ixTropoB, gc.nTropoUnkB, TropoWeight);
    if (constrainR) AddChainConstraint(gc.NAll, gc.ixTropoR, gc.nTropoUnkR, TropoWeight);

    // Unknowns without observations get a zero correction.
    gc.NUnkUndef = 0;
    for (int32_t c = 0; c < NUnk; ++c) {
      gc.IsUnkOK(c) = true;
      if (std::fabs(gc.NAll(c, c)) < 1e-8L) {
        gc.NAll(c, c) = 1.0L;
        gc.IsUnkOK(c) = false;
        ++gc.NUnkUndef;
      }
    }

    ch.dcmp(gc.NAll);
    gc.xtemp = ch.solve(gc.tAll);
    gc.xAll += gc.xtemp;

    dcorr = subnorm(gc.xtemp, NUnk, 2.0L);
    const bool last = dcorr < static_cast<long double>(gc.IterThres) || niter + 1 > gc.MaxIter;
    // The full inverse is needed only for the solution that is kept.
    if (last) gc.QxxAll = ch.inv();

    {
      const std::streamsize prec = std::cout.precision();
      std::cout << std::scientific << std::setprecision(2) << std::setw(15) << dcorr << std::endl;
      std::cout << std::fixed << std::setprecision(static_cast<int>(prec));
      if (gc.verbose) {
        const std::streamsize eprec = std::cerr.precision();
        std::cerr << std::scientific << std::setprecision(2) << std::setw(12) << dcorr;
        std::cerr << std::fixed << std::setprecision(static_cast<int>(eprec));
      }
    }

    // Weighted sum of squared residuals, in all and per type. The residuals
    // of a type are v = B x - f over its own double differences, so its sum
    // is f^T P f - 2 x^T t + x^T N x with its own normal equations; the
    // constraint's part x^T C x belongs to no type. A quadratic form cannot
    // be negative: a negative value is round-off and counts as 0.
    const matrix<long double>& x = gc.xtemp;
    long double xtc = 0.0L;
    for (int32_t c = 0; c < NUnk; ++c)
      if (gc.IsUnkOK(c)) xtc += gc.tAll(c) * x(c);
    gc.vtPv = std::max(0.0L, fTf - xtc);
    long double xCx = 0.0L;
    if (constrainB) xCx += ChainQuadratic(x, gc.ixTropoB, gc.nTropoUnkB, TropoWeight);
    if (constrainR) xCx += ChainQuadratic(x, gc.ixTropoR, gc.nTropoUnkR, TropoWeight);
    long double vT[kNTypes] = {0.0L};
    for (int t = 0; t < kNTypes; ++t) {
      if (!typeOn[t]) continue;
      if (nTypesOn > 1) {
        long double xt = 0.0L;
        for (int32_t c = 0; c < NUnk; ++c) xt += tt[t](c) * x(c);
        vT[t] = fTfT[t] - 2.0L * xt + Quadratic(Nt[t], x, NUnk);
      } else {
        vT[t] = fTf - xtc - xCx;
      }
      vT[t] = std::max(0.0L, vT[t]);
    }

    r = static_cast<long double>(gc.NObs) - NUnk + gc.NUnkUndef;
    gc.s0apost = r > 0.0L ? gc.vtPv / r : 0.0L;
    for (int t = 0; t < kNTypes; ++t) VarianceFactor(gc, t) = r > 0.0L ? vT[t] / r : 0.0L;

    // Corrections.
    gc.RecPosFC_ROVER += xyz(x(0), x(1), x(2));
    ddsol::AddTropoCorrections(gc, x);
    for (int t : {L1, L2, L3}) {
      if (!Selected(gc, t)) continue;
      matrix<long double>& amb = AmbValues(gc, t);
      const matrix<int32_t>& col = AmbColumns(gc, t);
      const int32_t na = AmbCount(gc, t);
      for (int32_t a = 0; a < na; ++a)
        if (!gc.isRefSat(a) && col(a) >= 0) amb(a) += x(col(a));
    }

    if (gc.verbose) std::cerr << std::endl;
    ++niter;
    if (last) break;
  }

  if (gc.isMaxfDiff) {
    std::cout << std::endl;
    std::cout << "  # of O-C OUTLIERS   : " << std::setw(10) << nOutF << "    G: " << std::setw(8) << nOutFS[GPS]
              << "    R: " << std::setw(8) << nOutFS[GLN] << "    E: " << std::setw(8) << nOutFS[GAL] << std::endl;
  }
  if (gc.NObs == 0)
    ProgramWarningCout(prgutil::PrgName, "NO OBSERVATION ENTERED THE FLOAT SOLUTION!");
  else if (!(r > 0.0L))
    ProgramWarningCout(prgutil::PrgName,
                       "FLOAT SOLUTION WITHOUT REDUNDANCY: A-POSTERIORI VARIANCE FACTORS SET TO 0!");

  ddsol::StoreRoverPosition(gc);
  gc.IterDone = niter - 1;
  gc.IterThresFin = static_cast<double>(dcorr);
  std::cout << std::endl << std::endl;
}
