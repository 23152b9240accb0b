/*
 * Iterated static PPP least squares. On each pass, FormNormals walks every epoch and record. It
 * forms a misclosure per observation type from the current parameter values and adds it to gc.Nc
 * and gc.tc: position, system clocks, code biases, troposphere nodes and ambiguities. The epoch's
 * receiver clock is kept apart in ClockRows and eliminated into gc.Nt and gc.tt when the epoch
 * ends. ReduceNormalSystem forms Nc - Nt, and an LU decomposition gives corrections and cofactors.
 * BackSubstituteClocks recovers the epoch clocks into gc.dtAll, and UpdateParameters applies the
 * rest. Excluded and used flags in the type tables persist across passes.
 */
#include "Kolmir_ProcStatic.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/GetAmbIndex.h"
#include "GNSSf2/NodeInterpolation.h"
#include "GNSSf2/ProgressDisplay.h"
#include "GNSSf2/SatelliteRange.h"
#include "Kolmir_ApplyCorrections.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "StaticObsTypes.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/lur.h"
#include "matrix/norm.h"

// Gives one empty row per epoch and marks every unknown as not in the open row (-1); a negative
// count gives none.
void ClockRows::Reset(int32_t nEpoch, int32_t nUnk) {
  rows.assign(static_cast<std::size_t>(nEpoch > 0 ? nEpoch : 0), EpochClockRow());
  pos.assign(static_cast<std::size_t>(nUnk > 0 ? nUnk : 0), -1);
}

// pos maps an unknown to its place in the row being filled. The first touch of unknown c appends
// it with 0, and later touches return the same entry. Worked: on a fresh row, At(r, 7) puts 7 at
// place 0; At(r, 2) puts 2 at place 1; At(r, 7) again returns place 0. Rows must be filled one at
// a time, with Close before the next, since pos holds places of one row only.
long double& ClockRows::At(int32_t r, int32_t c) {
  EpochClockRow& row = rows[static_cast<std::size_t>(r)];
  int32_t& p = pos[static_cast<std::size_t>(c)];
  if (p < 0) {
    p = static_cast<int32_t>(row.col.size());
    row.col.push_back(c);
    row.n21.push_back(0.0L);
  }
  return row.n21[static_cast<std::size_t>(p)];
}

// Resets only the unknowns this row touched, so the cost follows the row size, not the unknown
// count; the row's values stay for elimination and back-substitution.
void ClockRows::Close(int32_t r) {
  for (int32_t c : rows[static_cast<std::size_t>(r)].col) pos[static_cast<std::size_t>(c)] = -1;
}

// The epoch clock has coefficient -1: it collects p on its own diagonal, -f p on its right side
// and -B p coupling with each other unknown. Slots with iB < 0 are skipped. Each pair of slots is
// added in both orders, so N gets both triangles.
void SetCRDNormalSystem(matrix<long double>& N, matrix<long double>& t, const long double* B, long double f,
                        long double p, const int32_t* iB, ClockRows& clk, int32_t ieph) {
  EpochClockRow& row = clk.rows[static_cast<std::size_t>(ieph)];
  row.n22 += p;
  row.t2 += -f * p;
  for (int32_t i = 0; i < kNSlots; ++i) {
    if (iB[i] < 0) continue;
    t(iB[i]) += B[i] * p * f;
    clk.At(ieph, iB[i]) += -B[i] * p;
    for (int32_t j = 0; j < kNSlots; ++j)
      if (iB[j] >= 0) N(iB[i], iB[j]) += B[i] * B[j] * p;
  }
}

// Adds the clock's contribution n21 n21' / n22 and n21 t2 / n22 to Nt and tt, upper triangle only;
// ReduceNormalSystem subtracts them from Nc and tc. An epoch whose clock weight is not above
// 1e-12, or not a number, adds nothing.
void SetElimNormalSystem(matrix<long double>& N, matrix<long double>& t, const ClockRows& clk, int32_t ieph) {
  const EpochClockRow& row = clk.rows[static_cast<std::size_t>(ieph)];
  if (!(std::fabs(row.n22) > 1e-12L)) return;
  const std::size_t n = row.col.size();
  for (std::size_t a = 0; a < n; ++a) {
    const int32_t i = row.col[a];
    t(i) += row.n21[a] * row.t2 / row.n22;
    for (std::size_t b = 0; b < n; ++b) {
      const int32_t j = row.col[b];
      if (j >= i) N(i, j) += row.n21[a] * row.n21[b] / row.n22;
    }
  }
}

// Linear search of prnList for prn. When found, ixdcb is that satellite's column and may itself be
// -1. When not found, ixdcb is -1 and k ends at nsat, so callers must check k before indexing.
void GetIndexSatDCB(int16_t prn, const matrix<short>& prnList, const matrix<int32_t>& ixbSAT, int32_t nsat,
                    int32_t& ixdcb, int32_t& k) {
  ixdcb = -1;
  for (k = 0; k < nsat; ++k)
    if (prnList(k) == prn) {
      ixdcb = ixbSAT(k);
      return;
    }
}

// Reads the upper triangle of Nc and Nt and writes NFin in both triangles. tall = tc - tt.
void ReduceNormalSystem(const matrix<long double>& Nc, const matrix<long double>& Nt, const matrix<long double>& tc,
                        const matrix<long double>& tt, matrix<long double>& NFin, matrix<long double>& tall,
                        matrix<bool>& IsUnkOK, int32_t& nUndef) {
  nUndef = 0;
  for (int32_t ii = 0; ii < Nc.NRow(); ++ii) {
    tall(ii) = tc(ii) - tt(ii);
    for (int32_t jj = 0; jj <= ii; ++jj) {
      NFin(jj, ii) = Nc(jj, ii) - Nt(jj, ii);
      NFin(ii, jj) = NFin(jj, ii);
    }
    IsUnkOK(ii) = true;
    if (std::fabs(NFin(ii, ii)) < 1e-6L) {
      // No observation determines it: it keeps a zero correction.
      NFin(ii, ii) = 1.0L;
      IsUnkOK(ii) = false;
      ++nUndef;
    }
  }
}

// The clock counts as estimated when its summed weight reaches 1e-5.
bool ClockEstimated(const EpochClockRow& row) { return row.n22 >= 1e-5L; }

// For each estimated epoch clock, dt += (t2 - n21 x) / n22. The returned sum of t2^2 / n22 is the
// part of the weighted square sum the eliminated clocks take up. Worked: n22 = 4, t2 = -2, n21 x =
// -0.4 adds -0.4 to dt and 1 to the sum. Clocks not estimated are set to 0.
long double BackSubstituteClocks(const ClockRows& clk, const matrix<long double>& x, matrix<long double>& dt,
                                 int32_t& nClk) {
  nClk = 0;
  long double sum = 0.0L;
  for (std::size_t i = 0; i < clk.rows.size(); ++i) {
    const EpochClockRow& row = clk.rows[i];
    const int32_t ie = static_cast<int32_t>(i);
    if (!ClockEstimated(row)) {
      dt(ie) = 0.0L;
      continue;
    }
    ++nClk;
    long double nxdt = 0.0L;
    for (std::size_t a = 0; a < row.col.size(); ++a) nxdt += row.n21[a] * x(row.col[a]);
    dt(ie) += (row.t2 - nxdt) / row.n22;
    sum += row.t2 * row.t2 / row.n22;
  }
  return sum;
}

namespace {

constexpr long double kC = 299792458.0L;  // m/s

// Types with a null label print no rejection line.
const char* const kRejectLabel[statobs::kNTypes] = {"]     f(C1) = ", nullptr, nullptr, "]     f(PC3) = ",
                                                     "]     f(PP3) = ", "]     f(L3)  = "};

// s, the relativistic clock term of the last evaluation of sat's orbit.
long double Relativity(const MurdelC& gc, int32_t sat) {
  if (satsys::IsGPS(sat) && gc.isGPSnav) return gc.gpsnav.GetRelativity();
  if (satsys::IsGLN(sat) && gc.isGLNnav) return gc.glnnav.GetRelativity();
  if (satsys::IsGAL(sat) && gc.isGALnav) return gc.galnav.GetRelativity();
  return gc.pephM.Relativity;
}

// Prints the sigma and weight of each observation type, then the reference sigma.
void PrintHeader(const MurdelC& gc) {
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::ProcStatic(): PROCESSING OF CODE/PHASE OBSERVATIONS!" << std::endl;
  ProgramSubSubTitle("ESTIMATING GNSS UNKNOWNS WITH PPP:", 0);
  std::ostream& o = std::cout;
  o << "  Standard deviatons and weights      :" << std::endl;
  const struct {
    const char* label;
    long double s, w;
  } rows[] = {
      {"      observation C/A             [m] :  S: ", gc.sigC, gc.p0C},
      {"      observation P1/P2           [m] :  S: ", gc.sigP, gc.p0P},
      {"      observation P3[C1,P2]-GPS   [m] :  S: ", gc.sigPc3G, gc.p0Pc3G},
      {"      observation P3[C1,P2]-GLN   [m] :  S: ", gc.sigPc3R, gc.p0Pc3R},
      {"      observation P3[C1,C7]-GAL   [m] :  S: ", gc.sigPc3E, gc.p0Pc3E},
      {"      observation P3[P1,P2]-GPS   [m] :  S: ", gc.sigPp3G, gc.p0Pp3G},
      {"      observation P3[P1,P2]-GLN   [m] :  S: ", gc.sigPp3R, gc.p0Pp3R},
      {"      observation P3[P1,C7]-GAL   [m] :  S: ", gc.sigPp3E, gc.p0Pp3E},
      {"      observation L3[L1,L2]-GPS   [m] :  S: ", gc.sigL3G, gc.p0L3G},
      {"      observation L3[L1,L2]-GLN   [m] :  S: ", gc.sigL3R, gc.p0L3R},
      {"      observation L3[L1,L7]-GAL   [m] :  S: ", gc.sigL3E, gc.p0L3E},
  };
  o << std::fixed << std::setprecision(4);
  for (const auto& r : rows) o << r.label << std::setw(6) << r.s << "     W: " << std::setw(8) << r.w << std::endl;
  o << "      reference std. dev. apriori [m] : " << std::setw(6) << gc.sig0 << std::endl << std::endl;
  o << "  PROCESSING GNSS OBSERVATIONS:" << std::endl;
}

// For Pc3 the line also shows the troposphere and the satellite's Pc3 bias.
void PrintRejection(MurdelC& gc, int t, int32_t sat, int32_t i, long double f, long double trop) {
  if (!kRejectLabel[t]) return;
  std::ostream& o = std::cout;
  o << "    Outlier detection:  PRN" << std::setw(4) << sat << "   EPOCH: " << std::setw(5) << i + 1 << " ["
    << mjd2ymdhms(gc.rnxd.epoch(i)) << kRejectLabel[t] << std::fixed << std::setprecision(3) << std::setw(12) << f
    << " m";
  if (t == statobs::PC3) {
    // A satellite without a Pc3 bias shows 0.
    long double dcb = 0.0L;
    int32_t ix = -1, k = 0;
    if (gc.isdcbPc3) {
      GetIndexSatDCB(static_cast<int16_t>(sat), gc.rnxd.satList, gc.ixdcbPc3, gc.rnxd.satList.NRow(), ix, k);
      // GetIndexSatDCB leaves k at the list size for an unknown satellite, so this check keeps dcb
      // at 0.
      if (k < gc.dcbPc3.NRow()) dcb = gc.dcbPc3(k);
    }
    o << " m  " << trop << "  " << dcb;
  }
  o << std::endl;
}

// Per-type sums of one pass.
struct PassSums {
  // fTf weights by the full weight p; fTfType uses the record weight WGHT only.
  long double fTf = 0.0L;
  long double fTfType[statobs::kNTypes] = {};
};

// One pass over all epochs: the normal equations of the current parameter
// values into Nc, tc, the clock rows, and (eliminated) Nt, tt.
PassSums FormNormals(MurdelC& gc, std::array<statobs::TypeTables, statobs::kNTypes>& T,
                     const std::vector<int32_t>& arcOf, const std::vector<bool>& arcUsable, ClockRows& clk,
                     ProgressDisplay& prog) {
  RINEXData& d = gc.rnxd;
  const long double mask = ElevationMask(gc.MinElevation);
  const OrbitSources orbits = KolmirOrbits(gc);
  // Design rows are stored for the kinematic step or the blunder threshold.
  const bool storeRows = gc.ifEstKin || gc.isThresBlunder;
  const int32_t nEp = static_cast<int32_t>(d.GetNEpoch());
  const int32_t nSatList = d.satList.NRow();
  PassSums s;
  // Slots 0-2 are the coordinates, set per record. Slots 3-5 (system clock, code bias, ambiguity)
  // have coefficient -1. Slots 6-7 are the troposphere nodes, 8-9 the north gradient nodes and
  // 10-11 the east gradient nodes.
  long double B[kNSlots] = {0, 0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0};
  int32_t iB[kNSlots];
  if (gc.isPclk && nEp > 0) gc.pclkM.SetEpochIndex(d.epoch(0));
  int32_t i1 = 0;
  for (int32_t i = 0; i < nEp; i1 += d.nsat(i), ++i) {
    prog.Step(i, nEp);
    const mjd& ep = d.epoch(i);
    // Each later epoch passes the index found before.
    if (gc.isPclk) gc.pclkM.SetEpochIndex(ep, gc.pclkM.GetEpochIx());
    // All slot columns restart at -1 each epoch; troposphere slots stay -1 when no node interval
    // covers the epoch.
    for (int32_t s2 = 0; s2 < kNSlots; ++s2) iB[s2] = -1;
    iB[0] = gc.ixX;
    iB[1] = gc.ixY;
    iB[2] = gc.ixZ;
    long double tropoZ = 0.0L, tropoN = 0.0L, tropoE = 0.0L;
    NodeWeights wt, wg;
    if (gc.ifEstTropo) {
      wt = NodeWeightsAt(ep, gc.TropoEpoch);
      if (wt.k >= 0) {
        tropoZ = InterpolateNodes(wt, gc.xTropo);
        NodeColumns(wt, gc.ixTropo, iB + 6);
        if (gc.ifEstTropoGrad) {
          wg = NodeWeightsAt(ep, gc.TropoGradEpoch);
          if (wg.k >= 0) {
            tropoE = InterpolateNodes(wg, gc.xTropoGradE);
            tropoN = InterpolateNodes(wg, gc.xTropoGradN);
            NodeColumns(wg, gc.ixTropoGradN, iB + 8);
            NodeColumns(wg, gc.ixTropoGradE, iB + 10);
          }
        }
      }
    }
    for (int32_t k = i1; k < i1 + d.nsat(i); ++k) {
      const int32_t sat = d.sat(k);
      const int32_t sys = satsys::Index(sat);
      if (!(gc.ELV(k) > mask) || !satsys::Selected(sat, gc.isGPS, gc.isGLN, gc.isGAL)) continue;
      // With a column of -1 the system offset is not added and slot 3 adds no column.
      const int32_t ixSys = gc.ixDTsys[sys];
      long double recClk = gc.dtAll(i);
      if (ixSys != -1) recClk += gc.dtGNSS[sys];
      mjd calcEph(ep);
      // The receiver clock in metres over kC is seconds.
      calcEph += -recClk / kC;
      long double dist = 0.0L;
      xyzt psat;
      // A satellite without a computable range gives no observation of any type in this epoch.
      if (!SatelliteRange(orbits, sat, calcEph, gc.RecPosFC, dist, psat)) continue;
      const xyz dPos = gc.RecPosFC - psat;
      B[0] = -dPos.GetX() / dist;
      B[1] = -dPos.GetY() / dist;
      B[2] = -dPos.GetZ() / dist;
      iB[3] = ixSys;
      // Modelled range: geometry, tides, REL2 and the receiver clock, less the satellite clock
      // term in metres.
      const long double RO =
          dist + gc.SETIDE(k) + gc.PTIDE(k) + gc.OTIDE(k) + gc.REL2(k) - kC * psat.GetT() + recClk;
      const long double trop =
          gc.TROP(k) + gc.MFTROP(k) * tropoZ + gc.MFGRAD(k, 0) * tropoN + gc.MFGRAD(k, 1) * tropoE;
      // Keeps each model component of the record for the correction output.
      if (gc.isPRCorr) {
        const long double rel = Relativity(gc, sat);
        gc.prcdDst(k) = dist;
        gc.prcdTs(k) = -(psat.GetT() + rel) * kC;
        gc.prcdRel(k) = rel * kC;
        gc.prcdTr(k) = recClk;
        gc.prcTrop(k) = trop;
        gc.prcIon(k) = gc.ION(k);
        gc.prcTid(k) = gc.SETIDE(k) + gc.PTIDE(k) + gc.OTIDE(k);
      }
      // Coefficients 6-11 are only rewritten when node weights exist; values left from earlier
      // records are unused because their iB slots stay -1.
      if (wt.k >= 0) {
        B[6] = -gc.MFTROP(k) * wt.w1;
        B[7] = -gc.MFTROP(k) * wt.w2;
        if (wg.k >= 0) {
          B[8] = -gc.MFGRAD(k, 0) * wg.w1;
          B[9] = -gc.MFGRAD(k, 0) * wg.w2;
          B[10] = -gc.MFGRAD(k, 1) * wg.w1;
          B[11] = -gc.MFGRAD(k, 1) * wg.w2;
        }
      }
      if (storeRows) {
        for (int32_t s2 = 0; s2 < kNSlots; ++s2) {
          gc.mB(k, s2) = B[s2];
          // Slots 4 and 5 depend on the observation type, so -1 is stored for them.
          gc.mIB(k, s2) = (s2 == 4 || s2 == 5) ? -1 : iB[s2];
        }
      }
      for (int t = 0; t < statobs::kNTypes; ++t) {
        statobs::TypeTables& ty = T[static_cast<std::size_t>(t)];
        // excl carries rejections from earlier passes.
        if (!ty.on || (*ty.excl)(k) || (*ty.obs)(k).IsNull()) continue;
        // Bias and ambiguity columns are set anew for each type.
        iB[4] = -1;
        iB[5] = -1;
        long double f = 0.0L;
        if (t == statobs::L3) {
          const int32_t a = arcOf[static_cast<std::size_t>(k)];
          // Phases of records without an arc, or of an unusable arc, are left out.
          if (a < 0 || !arcUsable[static_cast<std::size_t>(a)]) continue;
          iB[5] = gc.ixAmb(a);
          // The misclosure includes the current ambiguity value, so the ambiguity unknown is a
          // correction to it.
          f = RO + trop - (*ty.obs)(k).GetObs() + gc.xAmb(a);
        } else {
          const long double ion = gc.ION(k) * statobs::IonFactor(t, sat);
          if (ion != 0.0L) ++gc.nIonApplied;
          f = RO + trop + ion - (*ty.obs)(k).GetObs();
        }
        // A model term that is not a number keeps the observation out.
        if (!std::isfinite(f)) continue;
        (*ty.f)(k) = f;
        const long double p = gc.WGHT(k) * statobs::Weight(gc, t, sys);
        if (gc.isMaxfDiff) {
          // Phase gets half the limit: MaxfDiff = 10 m rejects codes at |f| >= 10 m and L3 at |f|
          // >= 5 m. The exclusion holds for all later passes.
          const long double lim = t == statobs::L3 ? gc.MaxfDiff / 2.0L : gc.MaxfDiff;
          if (!(std::fabs(f) < lim)) {
            (*ty.excl)(k) = true;
            PrintRejection(gc, t, sat, i, f, trop);
            continue;
          }
        }
        ++gc.NObs;
        if (sys == satsys::kGPS) ++gc.NObsG;
        if (sys == satsys::kGLN) ++gc.NObsR;
        if (sys == satsys::kGAL) ++gc.NObsE;
        // When the satellite has a bias column, the bias joins the misclosure and the stored f is
        // rewritten.
        if (ty.dcbOn) {
          int32_t ix = -1, ks = 0;
          GetIndexSatDCB(static_cast<int16_t>(sat), d.satList, *ty.ixdcb, nSatList, ix, ks);
          iB[4] = ix;
          if (ix >= 0) {
            f += (*ty.dcb)(ks);
            (*ty.f)(k) = f;
          }
        }
        s.fTf += f * f * p;
        s.fTfType[t] += f * f * gc.WGHT(k);
        SetCRDNormalSystem(gc.Nc, gc.tc, B, f, p, iB, clk, i);
        (*ty.used)(k) = true;
      }
    }
    // Close must come before the next epoch's At calls; the row itself is kept.
    clk.Close(i);
    SetElimNormalSystem(gc.Nt, gc.tt, clk, i);
  }
  prog.Done();
  return s;
}

// Adds the correction x to the parameters and forms the position results.
void UpdateParameters(MurdelC& gc, const std::array<statobs::TypeTables, statobs::kNTypes>& T,
                      const matrix<long double>& x) {
  for (int32_t s = 0; s < satsys::kNSys; ++s)
    if (gc.ixDTsys[s] != -1) gc.dtGNSS[s] += x(gc.ixDTsys[s]);
  gc.RecPosFC += xyz(x(0), x(1), x(2));
  gc.RecPosFCG = xyz2flh(gc.RecPosFC, gc.eGPS);
  gc.RecPosCorr = xyz(gc.xAll(0), gc.xAll(1), gc.xAll(2));
  gc.RecPosEst = gc.RecPos0 + gc.RecPosCorr;
  gc.RecPosEstG = xyz2flh(gc.RecPosEst, gc.eGPS);
  gc.RecPosCorrG = g2lg(gc.RecPosCorr, gc.RecPosEstG);
  for (const statobs::TypeTables& ty : T) {
    if (!ty.dcbOn) continue;
    for (int32_t s = 0; s < ty.ixdcb->NRow(); ++s)
      if ((*ty.ixdcb)(s) >= 0) (*ty.dcb)(s) += x((*ty.ixdcb)(s));
  }
  if (gc.ifEstTropo) {
    for (int32_t n = 0; n < gc.nTropoUnk; ++n) gc.xTropo(n) += x(gc.ixTropo(n));
    if (gc.ifEstTropoGrad)
      for (int32_t n = 0; n < gc.nTropoUnkGradN; ++n) {
        gc.xTropoGradN(n) += x(gc.ixTropoGradN(n));
        gc.xTropoGradE(n) += x(gc.ixTropoGradE(n));
      }
  }
  for (int32_t a = 0; a < gc.nAmb; ++a) gc.xAmb(a) += x(gc.ixAmb(a));
}

void Zero(matrix<long double>& m) {
  for (int32_t k = 0; k < m.Length(); ++k) m(k) = 0.0L;
}

// Prints each enabled variance as a sigma in mm: 4e-6 m^2 gives 2.0 mm.
void PrintClosing(const MurdelC& gc) {
  const struct {
    bool on;
    const char* label;
    const char* log;
    long double v;
  } rows[] = {
      {true, "  A-posteriori        : ", "::ProcStatic():         RMS   : ", gc.s0apost},
      {gc.ifC1, "      A-posteriori C1 : ", "::ProcStatic():         RMS C1: ", gc.s0apost_C1},
      {gc.ifP1, "      A-posteriori P1 : ", "::ProcStatic():         RMS P1: ", gc.s0apost_P1},
      {gc.ifP2, "      A-posteriori P2 : ", "::ProcStatic():         RMS P2: ", gc.s0apost_P2},
      {gc.ifPc3, "      A-posteriori Pc3: ", "::ProcStatic():         RMS Pc3: ", gc.s0apost_Pc3},
      {gc.ifPp3, "      A-posteriori Pp3: ", "::ProcStatic():         RMS Pp3: ", gc.s0apost_Pp3},
      {gc.ifL3, "      A-posteriori L3 : ", "::ProcStatic():         RMS L3: ", gc.s0apost_L3},
  };
  std::cout << std::endl << "  Estimated reference standard deviations:" << std::endl;
  for (const auto& r : rows) {
    if (!r.on) continue;
    const long double mm = std::sqrt(r.v) * 1000.0L;
    std::cout << r.label << std::fixed << std::setprecision(1) << std::setw(15) << mm << " mm" << std::endl;
    if (gc.verbose)
      std::cerr << prgutil::PrgName << r.log << std::fixed << std::setprecision(1) << mm << " mm" << std::endl;
  }
}

}  // namespace

void ProcStatic(MurdelC& gc) {
  RINEXData& d = gc.rnxd;
  const int32_t nEp = static_cast<int32_t>(d.GetNEpoch());
  const int32_t nUnk = gc.NUnk;
  std::array<statobs::TypeTables, statobs::kNTypes> T = statobs::Tables(gc);

  PrintHeader(gc);

  // The arc of every record once: arcs do not change within the step.
  std::vector<int32_t> arcOf;
  // Every arc starts usable.
  std::vector<bool> arcUsable(static_cast<std::size_t>(gc.nAmb > 0 ? gc.nAmb : 0), true);
  if (T[statobs::L3].on) {
    arcOf = ArcOfRecords(d.nsat, nEp, d.sat, d.sat.NRow(), gc.AmbIndex, gc.AmbSat, gc.nAmb);
    // An arc without an a-priori value would carry a non-number into every
    // misclosure of the arc: its phases stay out, the arc undetermined.
    int32_t nBad = 0;
    for (int32_t a = 0; a < gc.nAmb; ++a)
      if (!std::isfinite(gc.xAmb(a))) {
        arcUsable[static_cast<std::size_t>(a)] = false;
        ++nBad;
      }
    if (nBad > 0)
      ProgramWarning(prgutil::PrgName, ("L3 AMBIGUITIES WITHOUT A-PRIORI VALUE LEFT OUT (UNDETERMINED): " +
                               std::to_string(nBad)).c_str());
  } else {
    // Without L3 no record has an arc.
    arcOf.assign(static_cast<std::size_t>(d.sat.NRow()), -1);
  }

  // Epochs the a-priori clock step left without a value start at 0.
  if (gc.dtAll.NRow() != nEp) gc.dtAll.Resize(nEp, 1, 0.0L);
  ClockRows clk;
  // All NFin unknowns are corrected, but convergence is judged on the first NUnk.
  const int32_t nAll = gc.NFin.NRow();
  int32_t niter = 1;
  const int32_t maxiter = gc.MaxIter;
  const long double thres = gc.IterThres;
  long double dcorr = 0.0L;
  while (true) {
    // Normals, clock rows and counts restart each pass; excluded and used flags do not.
    Zero(gc.Nc);
    Zero(gc.Nt);
    Zero(gc.tc);
    Zero(gc.tt);
    clk.Reset(nEp, nUnk);
    gc.NObs = gc.NObsG = gc.NObsR = gc.NObsE = 0;
    gc.NClk = 0;
    if (gc.verbose)
      std::cerr << prgutil::PrgName << "::ProcStatic():         " << std::setw(3) << niter << ":   Process:       ";
    ProgressDisplay prog(gc.verbose);
    const PassSums sums = FormNormals(gc, T, arcOf, arcUsable, clk, prog);

    ReduceNormalSystem(gc.Nc, gc.Nt, gc.tc, gc.tt, gc.NFin, gc.tall, gc.IsUnkOK, gc.NUnkUndef);
    lur<long double> lu;
    // One LU decomposition gives both the solution and the cofactor matrix.
    lu.dcmp(gc.NFin);
    gc.xtemp = lu.solve(gc.tall);
    gc.QxxAll = lu.inv();
    for (int32_t k = 0; k < nAll; ++k) gc.xAll(k) += gc.xtemp(k);
    // The order-2 norm of the first nUnk corrections is compared with IterThres.
    dcorr = nUnk > 0 ? subnorm(gc.xtemp, nUnk, 2.0L) : 0.0L;
    std::cout << "   Processing iteration                : " << std::setw(6) << niter << std::scientific
              << std::setprecision(2) << std::setw(15) << dcorr << std::endl
              << std::fixed;
    if (gc.verbose) std::cerr << std::scientific << std::setprecision(2) << std::setw(12) << dcorr << std::fixed;

    // Undetermined unknowns are left out of x't.
    long double xtc = 0.0L;
    for (int32_t k = 0; k < nUnk; ++k)
      if (gc.IsUnkOK(k)) xtc += gc.tall(k) * gc.xtemp(k);
    gc.vtPv = sums.fTf - xtc;
    long double fTfType[statobs::kNTypes];
    for (int t = 0; t < statobs::kNTypes; ++t) fTfType[t] = sums.fTfType[t] - xtc;
    gc.vtPv -= BackSubstituteClocks(clk, gc.xtemp, gc.dtAll, gc.NClk);
    // Undetermined unknowns are added back because their unit diagonal did not consume an
    // observation. Worked: NObs 2000, nUnk 50, NClk 900, ndcbConstr 1, NUnkUndef 2 gives r = 1053.
    const int32_t r = gc.NObs - nUnk - gc.NClk + gc.ndcbConstr + gc.NUnkUndef;
    // Without redundancy no variance can be estimated: 0, never a non-number.
    // A type's sum less the whole solution's xtc, and v'Pv of data without
    // noise, may fall below 0; a variance below 0 is taken as 0, so that no
    // standard deviation derived from it is a non-number.
    const long double rr = r > 0 ? static_cast<long double>(r) : 0.0L;
    auto perR = [rr](long double v) { return rr > 0.0L && v > 0.0L ? v / rr : 0.0L; };
    gc.s0apost = perR(gc.vtPv);
    gc.s0apost_C1 = perR(fTfType[statobs::C1]);
    gc.s0apost_P1 = perR(fTfType[statobs::P1]);
    gc.s0apost_P2 = perR(fTfType[statobs::P2]);
    gc.s0apost_Pc3 = perR(fTfType[statobs::PC3]);
    gc.s0apost_Pp3 = perR(fTfType[statobs::PP3]);
    gc.s0apost_L3 = perR(fTfType[statobs::L3]);

    // The statistics above use this pass's misclosures, formed before this correction.
    UpdateParameters(gc, T, gc.xtemp);
    if (gc.verbose) std::cerr << std::endl;
    ++niter;
    // At least one pass runs; with MaxIter 3 the loop ends after the third pass even if the
    // threshold is not met.
    if (thres > dcorr || niter > maxiter) break;
  }
  // The clock file holds these epochs only: the others keep no estimate.
  gc.dtEstimated.clear();
  // Taken from the last pass's clock rows.
  for (const EpochClockRow& row : clk.rows) gc.dtEstimated.push_back(ClockEstimated(row));
  if (gc.NObs - nUnk - gc.NClk + gc.ndcbConstr + gc.NUnkUndef <= 0)
    ProgramWarning(prgutil::PrgName, "NO REDUNDANCY -> A-POSTERIORI VARIANCE SET TO 0!");
  PrintClosing(gc);
  // niter was incremented after the last pass, so this is the number of passes run.
  gc.IterDone = niter - 1;
  gc.IterThresFin = static_cast<double>(dcorr);
  std::cout << std::endl << std::endl;
}
