#include "ConAmbiguities.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <string>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/inv.h"
#include "matrix/matrixOperators.h"

namespace {

constexpr long double dtmax = 300.0L;  // s, largest gap between a candidate pair (exclusive)
constexpr long double MWth = 0.1L;     // cycles, largest wide-lane distance from its integer
constexpr long double sMWth = 0.15L;   // cycles, largest wide-lane deviation
constexpr long double L2th = 0.1L;     // cycles, largest L2 distance from its integer
constexpr long double sL2th = 0.15L;   // cycles, largest L2 deviation
constexpr int32_t MaxCSObs = 10;       // epochs of the earlier L4 window, values of the later one

// rad; below 30 degrees a value weighs 2 sin(e), which is 1 at 30 degrees.
long double MinE() { return deg2rad(30.0); }

// m, wavelengths of a satellite's system (GLONASS from its slot's row).
struct Wavelengths {
  long double wl = 0;  // wide lane
  long double l1 = 0;
  long double l2 = 0;
};

Wavelengths SatWavelengths(int32_t sat) {
  Wavelengths w;
  if (sdrec::IsGPS(sat)) {
    w = {GPSc::lamWL, GPSc::lamb1, GPSc::lamb2};
  } else if (sdrec::IsGLN(sat)) {
    w = {GLONASSc::lambWL(sat - 101), GLONASSc::lamb(sat - 101, 0), GLONASSc::lamb(sat - 101, 1)};
  } else if (sdrec::IsGAL(sat)) {
    w = {GALILEOc::lamWL, GALILEOc::lamb1, GALILEOc::lamb2};
  }
  return w;
}

// The combination coefficients of the satellite's system, for the repair.
void SetGLC(int32_t sat) {
  const Wavelengths w = SatWavelengths(sat);
  if (sdrec::IsGLN(sat)) {
    GLC::LCion1 = GLONASSc::LCion1;
    GLC::LCion2 = GLONASSc::LCion2;
    GLC::LCwl1 = GLONASSc::LCwl1;
    GLC::LCwl2 = GLONASSc::LCwl2;
    GLC::LCnl1 = GLONASSc::LCnl1;
    GLC::LCnl2 = GLONASSc::LCnl2;
  } else if (sdrec::IsGAL(sat)) {
    GLC::LCion1 = GALILEOc::LCion1;
    GLC::LCion2 = GALILEOc::LCion2;
    GLC::LCwl1 = GALILEOc::LCwl1;
    GLC::LCwl2 = GALILEOc::LCwl2;
    GLC::LCnl1 = GALILEOc::LCnl1;
    GLC::LCnl2 = GALILEOc::LCnl2;
  } else {
    GLC::LCion1 = GPSc::LCion1;
    GLC::LCion2 = GPSc::LCion2;
    GLC::LCwl1 = GPSc::LCwl1;
    GLC::LCwl2 = GPSc::LCwl2;
    GLC::LCnl1 = GPSc::LCnl1;
    GLC::LCnl2 = GPSc::LCnl2;
  }
  GLC::lamb1 = w.l1;
  GLC::lamb2 = w.l2;
}

void Log(bool verbose, const std::string& text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ConAmbiguities():" << text << std::endl;
}

bool SystemSelected(const TesvarC& gc, int32_t sat) {
  return (sdrec::IsGPS(sat) && gc.isGPS) || (sdrec::IsGLN(sat) && gc.isGLN) || (sdrec::IsGAL(sat) && gc.isGAL);
}

// Weighted sums of the Melbourne-Wuebbena values of one arc, taken relative
// to the arc's first value x0 so that the scatter keeps its digits when the
// levels of two arcs lie millions of metres apart.
struct MWSums {
  long double Sp = 0, Sl = 0, Sll = 0;  // weights; m; m^2
  int32_t m = 0;
  long double x0 = 0;  // m
};

MWSums SumMW(TesvarC& gc, const matrix<int32_t>& first, int32_t a) {
  const long double minE = MinE();
  const int32_t sat = gc.AmbSat(a);
  MWSums s;
  bool haveX0 = false;
  for (int32_t e = gc.AmbIndex(a, 0); e <= gc.AmbIndex(a, 2); ++e)
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (gc.sdd.sat(k) != sat || !sdrec::Present(gc.sdd.MW, k)) continue;
      const long double v = gc.sdd.MW(k).GetObs();
      if (!haveX0) {
        s.x0 = v;
        haveX0 = true;
      }
      const long double el = gc.ELV(k, 0);
      const long double p = el < minE ? 2.0L * std::sin(el) : 1.0L;
      const long double l = v - s.x0;
      s.Sp += p;
      s.Sl += p * l;
      s.Sll += p * l * l;
      ++s.m;
    }
  return s;
}

// Normal equations of the L4 fit: unknowns (a, b, c, d) of
// l = a tau^2 + b tau + c (+ d in the later window).
struct L4Normals {
  matrix<long double> N{4, 4, 0.0L};
  matrix<long double> t{4, 1, 0.0L};
  long double ff = 0;  // m^2
  int32_t m = 0;
  // m: first L4 value of the earlier and of the later window. Each window is
  // taken relative to its own: a jump of a million metres would otherwise
  // leave the residual sum of squares, a small difference of sums near
  // 1e13 m^2, with no digits (and a negative variance).
  bool haveX0[2] = {false, false};
  long double x0[2] = {0, 0};

  void Add(long double tau, long double L4, long double p, bool later) {
    if (!haveX0[later]) {
      x0[later] = L4;
      haveX0[later] = true;
    }
    const long double l = L4 - x0[later];
    const long double A[4] = {tau * tau, tau, 1.0L, later ? 1.0L : 0.0L};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) N(r, c) += p * A[r] * A[c];
      t(r) += p * l * A[r];
    }
    ff += p * l * l;
    ++m;
  }
};

void PrintHeading() {
  std::cout << "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB    MW AMB          MW AMB[cy]    L2 AMB  "
               "        L2 AMB[cy]  L1 AMB[cy]  STATUS"
            << std::endl;
  std::cout << std::string(65, ' ') << "FIXED       VALUE  STDDEV     FIXED       VALUE  STDDEV       VALUE" << std::endl;
  PrintChar('-', 137, 3);
}

// The a-priori ambiguities of every arc from the (corrected) observations:
// the mean of the phase in metres minus C1, per selected type.
void RecomputeApriori(TesvarC& gc, const matrix<int32_t>& first) {
  const PhsDiffData& d = gc.sdd;
  const int32_t n = gc.AmbSat.NRow();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t sat = gc.AmbSat(i);
    if (!sdrec::IsGPS(sat) && !sdrec::IsGLN(sat) && !sdrec::IsGAL(sat)) continue;
    const Wavelengths w = SatWavelengths(sat);
    const bool gal = sdrec::IsGAL(sat);
    long double sum[3] = {0, 0, 0};  // m
    int32_t cnt[3] = {0, 0, 0};
    for (int32_t e = gc.AmbIndex(i, 0); e <= gc.AmbIndex(i, 2); ++e)
      for (int32_t k = first(e); k < first(e + 1); ++k) {
        if (d.sat(k) != sat || !sdrec::Present(d.C1, k)) continue;
        const long double c1 = d.C1(k).GetObs();
        if (gc.ifL1 && sdrec::Present(d.L1, k)) {
          sum[0] += c1 - w.l1 * d.L1(k).GetObs();
          ++cnt[0];
        }
        if (gc.ifL2) {
          if (!gal && gc.sdh.iL2 && sdrec::Present(d.L2, k)) {
            sum[1] += c1 - w.l2 * d.L2(k).GetObs();
            ++cnt[1];
          } else if (gal && gc.sdh.iL7 && sdrec::Present(d.L7, k)) {
            sum[1] += c1 - w.l2 * d.L7(k).GetObs();
            ++cnt[1];
          }
        }
        if (gc.ifL3 && sdrec::Present(d.L3, k)) {
          sum[2] += c1 - d.L3(k).GetObs();
          ++cnt[2];
        }
      }
    const bool sel[3] = {gc.ifL1, gc.ifL2, gc.ifL3};
    matrix<long double>* x[3] = {&gc.xAmbL1, &gc.xAmbL2, &gc.xAmbL3};
    for (int t = 0; t < 3; ++t) {
      if (!sel[t] || cnt[t] == 0) continue;
      gc.AmbIndex(i, 3) = cnt[t];
      (*x[t])(i) = -sum[t] / cnt[t];
    }
  }
}

void PrintFinalTable(TesvarC& gc) {
  ProgramSubSubSubTitle("FINAL SET OF AMBIGUITIES", 2);
  const int m = (gc.ifL1 ? 1 : 0) + (gc.ifL2 ? 1 : 0) + (gc.ifL3 ? 1 : 0);
  std::cout << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
            << "END EPOCH";
  if (gc.ifL1) std::cout << std::setw(16) << "L1 AMB [m]";
  if (gc.ifL2) std::cout << std::setw(16) << "L2 AMB [m]";
  if (gc.ifL3) std::cout << std::setw(16) << "L3 AMB [m]";
  std::cout << "  #OBS/AMB" << std::endl;
  const auto rule = [m]() {
    std::cout << "   " << std::string(47, '-');
    PrintChar('-', 16 * m + 10, 0);
  };
  rule();
  const int32_t n = gc.AmbSat.NRow();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t sat = gc.AmbSat(i);
    if (!SystemSelected(gc, sat)) continue;
    if (i > 0 && sat != gc.AmbSat(i - 1)) std::cout << std::endl;
    std::cout << std::setw(8) << i + 1;
    sdrec::PrintSat(std::cout, sat);
    std::cout << "    " << gc.sdd.epoch(gc.AmbIndex(i, 0)) << "    " << gc.sdd.epoch(gc.AmbIndex(i, 2))
              << std::setprecision(4);
    if (gc.ifL1) std::cout << std::setw(16) << gc.xAmbL1(i);
    if (gc.ifL2) std::cout << std::setw(16) << gc.xAmbL2(i);
    if (gc.ifL3) std::cout << std::setw(16) << gc.xAmbL3(i);
    std::cout << std::setw(10) << gc.AmbIndex(i, 3) << std::endl;
  }
  rule();
  std::cout << std::endl << std::endl;
}

}  // namespace

void GetMWCSlip(TesvarC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW) {
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  const MWSums s1 = SumMW(gc, first, iamb - 1);
  const MWSums s2 = SumMW(gc, first, iamb);
  const long double x1 = s1.Sl / s1.Sp;  // m, relative to s1.x0
  const long double x2 = s2.Sl / s2.Sp;  // m, relative to s2.x0
  const long double vx1 = (s1.Sll / s1.Sp - x1 * x1) / (s1.m - 1);
  const long double vx2 = (s2.Sll / s2.Sp - x2 * x2) / (s2.m - 1);
  dMW = ((x2 - x1) + (s2.x0 - s1.x0)) / lWL;
  sdMW = std::sqrt(vx1 + vx2) / lWL;
}

void GetL4CSlip(TesvarC& gc, int32_t iamb, long double& dL4, long double& sdL4) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double minE = MinE();
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  const PhsDiffData& d = gc.sdd;
  const int32_t a = iamb - 1;
  const int32_t sat = gc.AmbSat(iamb);
  const int32_t eFirst = std::max(gc.AmbIndex(a, 0), gc.AmbIndex(a, 2) - (MaxCSObs - 1));
  const mjd t0 = d.epoch(eFirst);

  L4Normals ne;
  const auto addEpoch = [&](int32_t e, bool later) {
    const long double tau = (d.epoch(e) - t0) / 60.0L;  // min
    int32_t used = 0;
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (d.sat(k) != sat || !sdrec::Present(d.L4, k)) continue;
      const long double eB = gc.ELV(k, 0);
      const long double p = (eB < minE && gc.ELV(k, 1) < minE) ? 2.0L * std::sin(eB) : 1.0L;
      ne.Add(tau, d.L4(k).GetObs(), p, later);
      ++used;
    }
    return used;
  };
  for (int32_t e = eFirst; e <= gc.AmbIndex(a, 2); ++e) addEpoch(e, false);
  int32_t nLater = 0;
  for (int32_t e = gc.AmbIndex(iamb, 0); e <= gc.AmbIndex(iamb, 2) && nLater < MaxCSObs; ++e)
    nLater += addEpoch(e, true);

  invns::IsSingular = false;
  const matrix<long double> Qdd = inv(ne.N);
  if (invns::IsSingular) {
    ProgramWarning(prgutil::PrgName, "PROBLEMS INVERTING MATRIX N - SINGULARITY POSSIBILITY!!!");
    // The unfinished inverse is no solution: without a jump the pair can
    // never be connected.
    dL4 = nan;
    sdL4 = nan;
    return;
  }
  const matrix<long double> X = Qdd * ne.t;
  long double s0 = ne.ff;
  for (int r = 0; r < 4; ++r) s0 -= X(r) * ne.t(r);
  s0 /= (ne.m - 4);
  dL4 = X(3) + (ne.x0[1] - ne.x0[0]);
  sdL4 = std::sqrt(s0 * Qdd(3, 3));
}

void RepairAmb(TesvarC& gc, int32_t iamb, long double dL1, long double dL2) {
  const int32_t sat = gc.AmbSat(iamb);
  SetGLC(sat);
  const long double dObsL3 = GNSS_L3(dL1, dL2);  // m
  const long double dObsL4 = GNSS_L4(dL1, dL2);  // m
  const long double dObsMW = GNSS_MW(dL1, dL2, 0.0L, 0.0L);  // m
  const bool gal = sdrec::IsGAL(sat);
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  PhsDiffData& d = gc.sdd;
  for (int32_t e = gc.AmbIndex(iamb, 0); e <= gc.AmbIndex(iamb, 2); ++e)
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (d.sat(k) != sat) continue;
      if (sdrec::Present(d.L1, k)) d.L1(k) += -dL1;
      if (!gal && sdrec::Present(d.L2, k)) d.L2(k) += -dL2;
      if (gal && gc.sdh.HasL7() && sdrec::Present(d.L7, k)) d.L7(k) += -dL2;
      if (gc.ifL3 && sdrec::Present(d.L3, k)) d.L3(k) += -dObsL3;
      if (sdrec::Present(d.L4, k)) d.L4(k) += -dObsL4;
      if (sdrec::Present(d.MW, k)) d.MW(k) += -dObsMW;
    }
}

void ConAmbIntervals(TesvarC& gc, matrix<bool>& isFixAmb) {
  const int32_t n = gc.AmbSat.NRow();
  int32_t nNew = 0;
  for (int32_t i = 0; i < n; ++i)
    if (!(i > 0 && isFixAmb(i))) ++nNew;

  matrix<int32_t> index(nNew, 4, 0);
  matrix<int16_t> sats(nNew, 1, 0);
  matrix<long double> x1(nNew, 1, 0.0L), x2(nNew, 1, 0.0L), x3(nNew, 1, 0.0L);
  int32_t r = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0 && isFixAmb(i)) {
      // A connected arc extends the row of the arc it was joined to.
      index(r, 2) = gc.AmbIndex(i, 2);
      index(r, 3) += gc.AmbIndex(i, 3);
      continue;
    }
    ++r;
    for (int c = 0; c < 4; ++c) index(r, c) = gc.AmbIndex(i, c);
    sats(r) = gc.AmbSat(i);
    if (gc.ifL1) x1(r) = gc.xAmbL1(i);
    if (gc.ifL2) x2(r) = gc.xAmbL2(i);
    if (gc.ifL3) x3(r) = gc.xAmbL3(i);
  }
  gc.AmbIndex = index;
  gc.AmbSat = sats;
  gc.xAmbL1 = x1;
  gc.xAmbL2 = x2;
  gc.xAmbL3 = x3;
  gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = nNew;
}

void ConAmbiguities(TesvarC& gc) {
  std::cerr << std::fixed;
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) || !gc.CorrAmbig) return;
  Log(gc.verbose, " CONNECTING AMBIGUITIES - DETERMINING CYCLE SLIPS!");

  std::cout << std::fixed;
  ProgramSubSubTitle("CONNECTING CONSECUTIVE AMBIGUITIES:", 0);
  std::cout << std::setprecision(1) << "  Maximum time gap between cons. amb  : " << std::setw(6) << dtmax << " s"
            << std::endl;
  std::cout << "  Melbourne-Wuebbena linear comb.     :" << std::endl;
  std::cout << std::setprecision(2) << "   Max float-fixed difference         : " << std::setw(6) << MWth << " cy"
            << std::endl;
  std::cout << "   Max float value precision          : " << std::setw(6) << sMWth << " cy" << std::endl;
  std::cout << "  L4 and MW based L2 ambiguity        :" << std::endl;
  std::cout << "   Max float-fixed difference         : " << std::setw(6) << L2th << " cy" << std::endl;
  std::cout << "   Max float value precision          : " << std::setw(6) << sL2th << " cy" << std::endl;
  std::cout << std::endl;

  const int32_t n = gc.AmbSat.NRow();
  matrix<bool> isAmbFix(n, 1, false);
  int32_t nconp = 0, nfix = 0;
  for (int32_t i = 1; i < n; ++i) {
    const int32_t sat = gc.AmbSat(i);
    if (sat != gc.AmbSat(i - 1) || sat > 299) continue;
    const long double dt = gc.sdd.epoch(gc.AmbIndex(i, 0)) - gc.sdd.epoch(gc.AmbIndex(i - 1, 2));
    if (!(dt < dtmax)) continue;

    const Wavelengths w = SatWavelengths(sat);
    long double dMW = 0, sdMW = 0, dL4 = 0, sdL4 = 0;
    GetMWCSlip(gc, i, w.wl, dMW, sdMW);
    GetL4CSlip(gc, i, dL4, sdL4);

    // Comparisons are strict and fail for a jump that is not a number.
    // Adding 0 turns a rounded negative zero into zero for the report.
    const long double dMWF = std::round(dMW) + 0.0L;
    const bool isMWFixed = std::fabs(dMW - dMWF) < MWth && sdMW < sMWth;
    // L4 = lamb1 L1 - lamb2 L2 and wide lane = L1 - L2 give the L2 jump.
    const long double dL2 = (w.l1 * dMWF - dL4) / (w.l2 - w.l1);
    const long double sdL2 = sdL4 / (w.l2 - w.l1);
    const long double dL2F = std::round(dL2) + 0.0L;
    const bool isL2Fixed = std::fabs(dL2 - dL2F) < L2th && sdL2 < sL2th && isMWFixed;
    const long double dL1F = dMWF + dL2F;
    const bool ConnAmbig = isMWFixed && isL2Fixed;
    if (ConnAmbig && (std::fabs(dL1F) > 0.5L || std::fabs(dL2F) > 0.5L)) RepairAmb(gc, i, dL1F, dL2F);
    isAmbFix(i) = ConnAmbig;

    if (nconp == 0)
      PrintHeading();
    else
      std::cout << std::endl;
    ++nconp;
    if (ConnAmbig) ++nfix;

    std::cout << std::setprecision(2) << std::setw(8) << i;
    sdrec::PrintSat(std::cout, sat);
    std::cout << "    " << gc.sdd.epoch(gc.AmbIndex(i - 1, 0)) << "    " << gc.sdd.epoch(gc.AmbIndex(i - 1, 2))
              << std::setw(10) << gc.AmbIndex(i - 1, 3) << std::setprecision(2) << std::setw(22) << dMW
              << std::setw(8) << sdMW << std::setw(10) << "" << std::setw(12) << dL2 << std::setw(8) << sdL2
              << std::setw(12) << dMW + dL2 << std::endl;

    std::cout << std::setw(8) << i + 1 << std::string(10, ' ') << gc.sdd.epoch(gc.AmbIndex(i, 0)) << "    "
              << gc.sdd.epoch(gc.AmbIndex(i, 2)) << std::setw(10) << gc.AmbIndex(i, 3) << std::setprecision(2)
              << std::setw(10) << (isMWFixed ? "YES" : "NO");
    if (isMWFixed)
      std::cout << std::setw(12) << dMWF;
    else
      std::cout << std::setw(12) << "-.--";
    std::cout << std::setw(8) << "" << std::setw(10) << (isL2Fixed ? "YES" : "NO");
    if (isL2Fixed)
      std::cout << std::setw(12) << dL2F << std::setw(8) << "" << std::setw(12) << dL1F;
    else
      std::cout << std::setw(12) << "-.--" << std::setw(8) << "" << std::setw(12) << "-.--";
    if (ConnAmbig) std::cout << "   FIXED";
    std::cout << std::endl;
  }
  PrintChar('-', 137, 3);
  std::cout << std::endl;
  std::cout << "  # of possible ambiguities to fix    : " << std::setw(4) << nconp << std::endl;
  std::cout << "  # of fixed/connected ambiguities    : " << std::setw(4) << nfix << std::endl << std::endl << std::endl;
  Log(gc.verbose, "         # of possible ambiguities to fix: " + std::to_string(nconp));
  Log(gc.verbose, "         # of finally fixed ambiguities: " + std::to_string(nfix));

  if (nconp > 0) ConAmbIntervals(gc, isAmbFix);

  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  RecomputeApriori(gc, first);
  if (gc.ifL1) gc.nAmbCorrL1 = nfix;
  if (gc.ifL2) gc.nAmbCorrL2 = nfix;
  if (gc.ifL3) gc.nAmbCorrL3 = nfix;

  PrintFinalTable(gc);
}
