/*
 * Rounds float phase ambiguities to integers and conditions the float solution on each accepted
 * value, so that the remaining ambiguities are judged on the improved solution. FixAmbiguities
 * runs the L1/L2 rounding, then the Melbourne-Wuebbena rounding, then the ionosphere-free (L3)
 * fixing built on the fixed wide lanes. The L1/L2 and L3 steps repeat passes over all ambiguity
 * rows until a pass accepts none. Each of their acceptances goes through a Conditioner:
 * ConditionOnAmbiguity updates xAll and QxxAll in place, and its correction vector then moves the
 * rover position, troposphere estimates and ambiguity tables. Every step prints a table and a
 * summary of fixed ambiguities and observations.
 */
#include "FixAmbiguities.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "DDSolutionUtil.h"
#include "GNSS/GNSSLinCombs.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "PROGINC/ProgramOutput.h"

namespace {

// Carrier constants of a satellite whose ambiguities can be fixed; GLONASS
// (frequency division) and unknown systems are left out.
struct Carrier {
  char letter;       // 'G' or 'E'
  int32_t number;    // number within the system
  long double lamb1;   // m
  long double lamb2;   // m
  long double lambWL;  // m, wide lane
  // Coefficients of the ionosphere-free combination; FixAmbiguities_Round3 forms L3 = LCion1 lamb1
  // N1 - LCion2 lamb2 N2 from them.
  long double LCion1, LCion2;
};

// Any satellite that is neither GPS nor Galileo returns false, so every fixing step skips its
// rows; the L1/L2 and L3 totals still count its observations.
bool GetCarrier(int32_t sat, Carrier& c) {
  if (satsys::IsGPS(sat)) {
    // GPS keeps sat itself as its printed number, while Galileo is numbered within its system.
    c = {'G', sat, GPSc::lamb1, GPSc::lamb2, GPSc::lamWL, GPSc::LCion1, GPSc::LCion2};
    return true;
  }
  if (satsys::IsGAL(sat)) {
    c = {'E', satsys::InSystem(sat), GALILEOc::lamb1, GALILEOc::lamb2, GALILEOc::lamWL, GALILEOc::LCion1, GALILEOc::LCion2};
    return true;
  }
  return false;
}

// The acceptance test: the nearest integer lies closer than the fraction
// threshold and the precision is better than its threshold (both in cycles).
// A value that is not a number fails both comparisons.
bool Accept(const TesvarC& gc, long double frac, long double sig) {
  return frac < gc.MaxAmbRndDif && sig < gc.MaxAmbRndSig;
}

// A zero whole gives 0% instead of dividing by zero, for example when every row is a reference
// row.
long double Percent(long double part, long double whole) { return whole != 0.0L ? 100.0L * part / whole : 0.0L; }

void PrintSat(const Carrier& c) { std::cout << std::setw(6) << c.letter << std::setw(2) << c.number; }

// Fixing state shared by the two sub-steps that condition the solution.
class Conditioner {
 public:
  // dX and col hold one element per unknown and are reused by every fix.
  explicit Conditioner(TesvarC& g) : gc(g), dX(g.NUnk, 1, 0.0L), col(g.NUnk, 1, 0.0L) {}

  // The float value's column may be conditioned: it has observations and a
  // positive cofactor (a zero one would divide by zero).
  bool Usable(int32_t ix) const { return gc.IsUnkOK(ix) && gc.QxxAll(ix, ix) > 0.0L; }

  // Moves the solution as if unknown ix had been observed at a value g
  // metres away from its present one. beforeAmb runs between the update of
  // the unknowns and that of the ambiguity tables (it sets the fixed flags
  // and the fixed values).
  template <class F>
  void Apply(int32_t ix, long double g, F beforeAmb) {
    // For the fixed unknown itself dX(ix) = g exactly, so its float value lands on the chosen
    // integer; every other unknown moves by its correlation with it.
    ConditionOnAmbiguity(gc.xAll, gc.QxxAll, ix, g, dX, col);
    beforeAmb();
    // The first three unknowns are the rover coordinates, so the position follows the first three
    // corrections.
    gc.RecPosFC_ROVER += xyz(dX(0), dX(1), dX(2));
    ddsol::AddTropoCorrections(gc, dX);
    if (gc.ifL1) Shift(gc.xAmbL1, gc.ixAmbL1, gc.nAmbL1);
    if (gc.ifL2) Shift(gc.xAmbL2, gc.ixAmbL2, gc.nAmbL2);
    if (gc.ifL3) Shift(gc.xAmbL3, gc.ixAmbL3, gc.nAmbL3);
  }

 private:
  // Reference satellite rows keep their values; every other row adds the correction of its
  // unknown's column.
  void Shift(matrix<long double>& x, const matrix<int32_t>& ix, int32_t n) {
    for (int32_t j = 0; j < n; ++j)
      if (!gc.isRefSat(j)) x(j) += dX(ix(j));
  }

  TesvarC& gc;
  matrix<long double> dX;   // m, correction of every unknown by the last fix
  matrix<long double> col;  // work column of the cofactors
};

// The pass line of the verbose log.
void PassLog(const TesvarC& gc, int pass, int32_t nPass, int32_t nRun, bool withL3) {
  if (!gc.verbose) return;
  std::cerr << "Tesvar::FixAmbiguities():         STEP: " << pass << " # of fixed amb: " << nPass
            << " [ALL: " << nRun;
  if (gc.ifL1) std::cerr << "  L1: " << gc.nAmbL1Fix;
  if (gc.ifL2) std::cerr << "  L2: " << gc.nAmbL2Fix;
  if (withL3 && gc.ifL3) std::cerr << "  L3: " << gc.nAmbL3Fix;
  std::cerr << "]" << std::endl;
}

// The two summary lines of one ambiguity type and the matching log line.
void Summary(const TesvarC& gc, const char* allText, const char* fixedText, const char* logText, int32_t nFix,
             int64_t obsAll, int64_t obsFix) {
  // Reference rows do not count as ambiguities, but the callers count their observations as fixed.
  // Example: 20 rows, 2 of them reference rows, and 9 fixed give 50%.
  const int32_t nAmb = gc.AmbSat.NRow() - gc.nRefSat;
  const long double pAmb = Percent(nFix, nAmb);
  const long double pObs = Percent(static_cast<long double>(obsFix), static_cast<long double>(obsAll));
  std::cout << allText << std::setw(4) << nAmb << "                  observations: " << std::setw(10) << obsAll
            << std::endl;
  std::cout << fixedText << std::setw(4) << nFix << "  / " << std::setw(7) << std::setprecision(2) << pAmb << "%"
            << "      observations: " << std::setw(10) << obsFix << "  / " << std::setw(7) << std::setprecision(2)
            << pObs << "%" << std::endl;
  if (gc.verbose)
    std::cerr << logText << std::fixed << std::setprecision(2) << pAmb << "%" << "  / " << pObs << "%" << std::endl;
}

void FixAmbiguities_Round12(TesvarC& gc) {
  if (gc.verbose) std::cerr << "Tesvar::FixAmbiguities():  L1 AND L2 AMBIGUITIES FIXING ALGORITHM: ROUND!" << std::endl;
  ProgramSubSubSubTitle("FIXING L1 AND L2 AMBIGUITIES:", 2);
  std::cout << "   STP" << std::setw(8) << "PRN" << std::setw(8) << "FREQ" << std::setw(20) << "AMBIGUITY[cy]"
            << std::setw(15) << "PRECISION[cy]" << std::setw(20) << "FIXED AMB[cy]" << std::endl;
  PrintChar('-', 74, 3);

  Conditioner cond(gc);
  const int32_t nAmb = gc.AmbSat.NRow();
  int64_t obsAll = 0, obsFixL1 = 0, obsFixL2 = 0;
  int32_t nRun = 0;
  int pass = 1;

  // One frequency of ambiguity i: judged and, when accepted, fixed.
  auto tryFix = [&](int32_t i, const Carrier& c, bool l1, int32_t& nPass) {
    const matrix<int32_t>& ixAmb = l1 ? gc.ixAmbL1 : gc.ixAmbL2;
    matrix<long double>& xAmb = l1 ? gc.xAmbL1 : gc.xAmbL2;
    matrix<bool>& fixed = l1 ? gc.AmbL1Fix : gc.AmbL2Fix;
    const long double lamb = l1 ? c.lamb1 : c.lamb2;
    const int32_t ix = ixAmb(i);
    // Skipped when the frequency has no unknown (column -1), the row was fixed in an earlier pass,
    // or the column's cofactor is zero, the state every conditioned unknown is left in.
    if (ix == -1 || fixed(i) || !cond.Usable(ix)) return;
    // Metres divided by the wavelength give cycles; the precision scales the cofactor by s0apost
    // before the root.
    const long double x = xAmb(i) / lamb;
    const long double s = std::sqrt(gc.QxxAll(ix, ix) * gc.s0apost) / lamb;
    const long double n = std::round(x);
    // Example: 2.299 m at a wavelength of 0.19 m is 12.1 cycles, n = 12 and fraction 0.1; if
    // accepted, the solution moves by g = -0.1 * 0.19 = -0.019 m.
    if (!Accept(gc, std::fabs(n - x), s)) return;
    std::cout << std::setw(6) << pass;
    PrintSat(c);
    std::cout << std::setw(8) << (l1 ? "L1" : "L2") << std::setprecision(3) << std::setw(20) << x << std::setw(15)
              << s << std::setprecision(0) << std::setw(20) << n << std::endl;
    cond.Apply(ix, (n - x) * lamb, [&] {
      fixed(i) = true;
      ++nPass;
      ++nRun;
      if (l1) {
        ++gc.nAmbL1Fix;
        obsFixL1 += gc.AmbIndex(i, 3);
      } else {
        ++gc.nAmbL2Fix;
        obsFixL2 += gc.AmbIndex(i, 3);
      }
    });
  };

  // Passes repeat because each fix shrinks the variances of correlated unknowns, which may bring a
  // rejected ambiguity under the thresholds. A fixed row is never tried again, so there are at
  // most two fixes per row and the loop ends.
  for (;;) {
    int32_t nPass = 0;
    for (int32_t i = 0; i < nAmb; ++i) {
      // The first pass also totals every row's observations and counts reference rows as fixed on
      // both frequencies.
      if (pass == 1) {
        obsAll += gc.AmbIndex(i, 3);
        if (gc.isRefSat(i)) {
          obsFixL1 += gc.AmbIndex(i, 3);
          obsFixL2 += gc.AmbIndex(i, 3);
        }
      }
      Carrier c;
      if (!GetCarrier(gc.AmbSat(i), c)) continue;
      if (gc.ifL1) tryFix(i, c, true, nPass);
      if (gc.ifL2) tryFix(i, c, false, nPass);
    }
    PassLog(gc, pass, nPass, nRun, false);
    ++pass;
    if (nPass == 0) break;
  }

  PrintChar('-', 74, 3);
  std::cout << std::endl;
  if (gc.ifL1) {
    Summary(gc, "  # of all L1  :      ambiguities: ", "  # of fixed L1:      ambiguities: ",
            "Tesvar::FixAmbiguities_Round12():         # of fixed L1 ambiguities: ", gc.nAmbL1Fix, obsAll, obsFixL1);
    std::cout << std::endl;
  }
  if (gc.ifL2) {
    Summary(gc, "  # of all L2  :      ambiguities: ", "  # of fixed L2:      ambiguities: ",
            "Tesvar::FixAmbiguities_Round12():         # of fixed L2 ambiguities: ", gc.nAmbL2Fix, obsAll, obsFixL2);
    std::cout << std::endl;
  }
  std::cout << std::endl;

  // The rover results are derived once, from the position the fixes have moved.
  ddsol::StoreRoverPosition(gc);
}

// Number (from 1) of the first cluster of the table that covers the epochs
// first..last; 0 when none does.
int32_t ClusterNumber(const matrix<int32_t>& clusters, int32_t n, int32_t first, int32_t last) {
  // Columns 0 and 1 hold a cluster's first and last epoch; the arc must lie wholly inside them.
  for (int32_t j = 0; j < n; ++j)
    if (clusters(j, 0) <= first && clusters(j, 1) >= last) return j + 1;
  return 0;
}

void FixAmbiguities_RoundMW(TesvarC& gc) {
  if (gc.verbose) std::cerr << "Tesvar::FixAmbiguities():  FIXING MELBOURNE-WUEBBENA AMBIGUITIES: ROUND!" << std::endl;
  ProgramSubSubSubTitle("FIXING MELBOURNE-WUEBBENA AMBIGUITIES:", 2);
  std::cout << std::setw(9) << "ID" << std::setw(6) << "AC" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH"
            << std::setw(18) << "END EPOCH" << std::setw(10) << "#OBS/AMB" << std::setw(30) << "FLOAT       STD"
            << std::setw(14) << "FIXED" << std::endl;
  PrintChar('-', 108, 3);

  const int32_t nAmb = gc.AmbSat.NRow();
  gc.nAmbMWFix = 0;
  // Flags are reset for every row, so Round3 sees only this call's decisions.
  gc.AmbMWFix.Resize(nAmb, 1, false);
  int64_t obsAll = 0, obsFix = 0;
  // The mjdns setting NDecSecond is set before the epochs print and stays set on return.
  mjdns::NDecSecond = 1;

  for (int32_t i = 0; i < nAmb; ++i) {
    // Wide-lane values and their precisions are already in cycles, so they are rounded without a
    // wavelength; no solution is conditioned on them.
    const long double n = std::round(gc.xAmbMW(i));
    const long double f = std::fabs(gc.xAmbMW(i) - n);
    gc.AmbMWFix(i) = false;
    const int32_t sat = gc.AmbSat(i);
    Carrier c;
    // Rows of other systems are neither printed nor counted here, unlike in the L1/L2 and L3
    // totals.
    if (!GetCarrier(sat, c)) continue;

    const int32_t first = gc.AmbIndex(i, 0), last = gc.AmbIndex(i, 2);
    int32_t cluster = 0;
    // cluster stays 0 when the system is not processed or no cluster covers the arc.
    if (satsys::IsGPS(sat)) {
      if (gc.isGPS) cluster = ClusterNumber(gc.AmbClustersG, gc.nAmbClustersG, first, last);
    } else if (gc.isGAL) {
      cluster = ClusterNumber(gc.AmbClustersE, gc.nAmbClustersE, first, last);
    }

    // Rows of one satellite are printed as a block separated by a blank line.
    if (i > 0 && gc.AmbSat(i) != gc.AmbSat(i - 1)) std::cout << std::endl;
    std::cout << std::setw(9) << i + 1 << std::setw(6) << cluster << std::setw(4) << c.letter << std::setw(2)
              << c.number << "    " << gc.sdd.GetMJD(first) << "    " << gc.sdd.GetMJD(last) << std::setw(10)
              << gc.AmbIndex(i, 3);
    obsAll += gc.AmbIndex(i, 3);

    // Reference rows count as fixed observations but keep AmbMWFix false, so Round3 never fixes
    // them.
    if (gc.isRefSat(i)) {
      std::cout << "                   ** REFERENCE SATELLITE **" << std::endl;
      obsFix += gc.AmbIndex(i, 3);
      continue;
    }
    std::cout << std::setprecision(4) << std::setw(20) << gc.xAmbMW(i) << std::setw(10) << gc.sAmbMW(i);
    if (Accept(gc, f, gc.sAmbMW(i))) {
      gc.AmbMWFix(i) = true;
      // The float value is replaced by its integer, which Round3 reads as Nw.
      gc.xAmbMW(i) = n;
      ++gc.nAmbMWFix;
      obsFix += gc.AmbIndex(i, 3);
      std::cout << std::setprecision(0) << std::setw(14) << n << std::endl;
    } else {
      std::cout << std::setw(14) << "***" << std::endl;
    }
  }

  PrintChar('-', 108, 3);
  std::cout << std::endl;
  Summary(gc, "  # of all Melbourne-Wuebbena  :      ambiguities: ",
          "  # of fixed Melbourne-Wuebbena:      ambiguities: ",
          "Tesvar::FixAmbiguities_RoundMW():         # of fixed MW ambiguities: ", gc.nAmbMWFix, obsAll, obsFix);
  std::cout << std::endl << std::endl;
}

void FixAmbiguities_Round3(TesvarC& gc) {
  if (gc.verbose)
    std::cerr << "Tesvar::FixAmbiguities():  MELBOURNE-WUEBBENA BASED L3 AMBIGUITIES FIXING ALGORITHM: ROUND!"
              << std::endl;
  ProgramSubSubSubTitle("FIXING L3 AMBIGUITIES ON A BASIS OF FIXED MELBOURNE-WUEBBENA AMBIGUITIES:", 2);
  std::cout << "   STP" << std::setw(8) << "PRN" << std::setw(8) << "FREQ" << std::setw(20) << "AMBIGUITY[cy]"
            << std::setw(15) << "PRECISION[cy]" << std::setw(20) << "FIXED AMB[cy]" << std::setw(8) << "FREQ"
            << std::setw(20) << "AMBIGUITY[cy]" << std::setw(8) << "FREQ" << std::setw(20) << "FIXED AMB[m]"
            << std::endl;
  PrintChar('-', 130, 3);

  Conditioner cond(gc);
  const int32_t nAmb = gc.AmbSat.NRow();
  int64_t obsAll = 0, obsFix = 0;
  int32_t nRun = 0;
  int pass = 1;
  for (;;) {
    int32_t nPass = 0;
    for (int32_t i = 0; i < nAmb; ++i) {
      if (pass == 1) {
        obsAll += gc.AmbIndex(i, 3);
        if (gc.isRefSat(i)) obsFix += gc.AmbIndex(i, 3);
      }
      Carrier c;
      if (!GetCarrier(gc.AmbSat(i), c)) continue;
      const long double a = c.LCion1 * c.lamb1;  // m per L1 cycle in L3
      const long double b = c.LCion2 * c.lamb2;  // m per L2 cycle in L3
      // GLC's carrier constants take this satellite's values ahead of the GNSS_L3 call below.
      GLC::LCion1 = c.LCion1;
      GLC::LCion2 = c.LCion2;
      GLC::lamb1 = c.lamb1;
      GLC::lamb2 = c.lamb2;

      const int32_t ix = gc.ixAmbL3(i);
      // The row needs an L3 unknown not yet fixed, a fixed wide lane and a usable column.
      if (ix == -1 || gc.AmbL3Fix(i) || !gc.AmbMWFix(i) || !cond.Usable(ix)) continue;
      const long double B = gc.xAmbL3(i);
      const long double sB = std::sqrt(gc.QxxAll(ix, ix) * gc.s0apost);
      // Substituting N1 = Nw + N2 gives B = a Nw + (a - b) N2, which is solved for N2 in L2
      // cycles. Example: a = 2, b = 1, Nw = 3 and B = 10 give N2 = 4, hence I1 = 7 and 2*7 - 4 =
      // 10.
      const long double Nw = gc.xAmbMW(i);
      // L3 = a N1 - b N2 with N1 = Nw + N2.
      const long double N2 = (B - a * Nw) / (a - b);
      const long double s2 = sB / c.lambWL / (a - b) / c.lamb2;
      const long double I2 = std::round(N2);
      if (!Accept(gc, std::fabs(I2 - N2), s2)) continue;

      // Counted before the solution moves; AmbL3Fix bars the row from later passes, so it is
      // counted once.
      obsFix += gc.AmbIndex(i, 3);
      const long double I1 = Nw + I2;
      // Bf is the L3 ambiguity in metres of the integers, and Bf - B is the move the solution is
      // conditioned on.
      const long double Bf = GNSS_L3(I1, I2);
      std::cout << std::setw(6) << pass;
      PrintSat(c);
      std::cout << std::setw(8) << "L2" << std::setprecision(3) << std::setw(20) << N2 << std::setw(15) << s2
                << std::setprecision(0) << std::setw(20) << I2 << std::setw(8) << "L1" << std::setw(20) << I1
                << std::setw(8) << "L3" << std::setprecision(3) << std::setw(20) << Bf << std::endl;
      // The arc's L1 and L2 also take fixed flags and integer values (m), though only nAmbL3Fix is
      // counted.
      cond.Apply(ix, Bf - B, [&] {
        gc.AmbL3Fix(i) = true;
        gc.AmbL1Fix(i) = true;
        gc.AmbL2Fix(i) = true;
        gc.xAmbL1(i) = I1 * c.lamb1;
        gc.xAmbL2(i) = I2 * c.lamb2;
        ++nPass;
        ++nRun;
        ++gc.nAmbL3Fix;
      });
    }
    PassLog(gc, pass, nPass, nRun, true);
    ++pass;
    if (nPass == 0) break;
  }

  PrintChar('-', 130, 3);
  std::cout << std::endl;
  Summary(gc, "  # of all L3 (ionosphere-free)  :      ambiguities: ",
          "  # of fixed L3 (ionosphere-free):      ambiguities: ",
          "Tesvar::FixAmbiguities_Round3():         # of fixed L3 ambiguities: ", gc.nAmbL3Fix, obsAll, obsFix);
  std::cout << std::endl << std::endl;
}

}  // namespace

// Conditions the estimate on unknown ix having moved by g, as an exact observation of it would: x
// += Q(:,ix) g / qii and Q -= Q(:,ix) Q(ix,:) / qii. qii must be positive. Afterwards Q(ix, ix) is
// exactly 0, so Conditioner::Usable rejects ix and no unknown is conditioned twice.
void ConditionOnAmbiguity(matrix<long double>& xAll, matrix<long double>& QxxAll, int32_t ix, long double g,
                          matrix<long double>& dX, matrix<long double>& col) {
  const int32_t n = QxxAll.NRow();
  const long double qii = QxxAll(ix, ix);
  // The column is copied first because the update overwrites Q's column ix while later rows still
  // need its original values.
  for (int32_t j = 0; j < n; ++j) col(j) = QxxAll(j, ix);
  long double* q = QxxAll.Data();
  const long double* c = col.Data();
  // Example: Q = [[4,2],[2,3]], ix = 0 and g = 1 give dX = [1, 0.5] and Q = [[0,0],[0,2]].
  for (int32_t j = 0; j < n; ++j) {
    // Row ix of the symmetric Q equals its column ix.
    dX(j) = g * c[j] / qii;
    const long double cj = c[j] / qii;
    // Data() is walked as a row-major n x n array.
    long double* row = q + static_cast<int64_t>(j) * n;
    for (int32_t k = 0; k < n; ++k) row[k] -= c[k] * cj;
    xAll(j) += dX(j);
  }
}

void FixAmbiguities(TesvarC& gc) {
  // Nothing is printed or changed when fixing is off or no table holds an ambiguity.
  if (!gc.isFixAmb || gc.nAmbL1 + gc.nAmbL2 + gc.nAmbL3 + gc.nAmbMW == 0) return;

  if (gc.verbose)
    std::cerr << "Tesvar::FixAmbiguities(): FIXING FLOAT VALUES OF AMBIGUITIES TO INTEGER VALUES!" << std::endl;
  ProgramSubTitle("FIXING PHASE AMBIGUITIES TO INTEGER VALUES:", 0);
  std::cout << std::endl;
  std::cout << "  Ambiguity fixing parameters         :" << std::endl;
  std::cout << "   Ambiguity fixing method            : ROUND-ing to nearest integer" << std::endl;
  std::cout << "   Ambiguity fraction threshod        : " << std::setw(6) << std::setprecision(2) << gc.MaxAmbRndDif
            << " cy" << std::endl;
  std::cout << "   Ambiguity precision threshod       : " << std::setw(6) << std::setprecision(2) << gc.MaxAmbRndSig
            << " cy" << std::endl;
  std::cout << std::endl;

  // L1/L2 rounding runs first, so the L3 fixing starts from a solution already conditioned on the
  // fixed L1 and L2 values.
  if (gc.ifL1 || gc.ifL2) FixAmbiguities_Round12(gc);
  // The ionosphere-free fixing stands on fixed wide lanes, so the wide lanes
  // are rounded whenever L3 is selected, Melbourne-Wuebbena selected or not.
  if (gc.ifMW || gc.ifL3) FixAmbiguities_RoundMW(gc);
  // Round3 reads the AmbMWFix flags and integer wide lanes that RoundMW has just written.
  if (gc.ifL3) FixAmbiguities_Round3(gc);
}
