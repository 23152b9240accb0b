/*
 * Builds the float solution report and the blocks that the fixed report also uses.
 * GetBaselineStats derives the baseline length, its precision by propagating the 3 x 3 coordinate
 * cofactors, and the north, east, up baseline with its cofactors. PrintBaseline and the fixed
 * report's rover block read that result. PrintSolutionStats and LogTypeRMS walk the same eight
 * observation types from Types. PrintAmbiguityTable picks the selected phase types, writes one
 * 49-character group per type on each ambiguity row, and sums the precisions it prints to give
 * each type's average on the last line.
 */
#include "PrintFloat.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/SatSystem.h"
#include "GNSS/SatWavelengths.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/g_lg.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PrintTropo.h"

namespace {

// Percentage of part in whole; 0 without a whole.
long double Percent(int32_t part, int32_t whole) {
  // E.g. Percent(3, 200) is 1.5; a whole of 0 returns 0 instead of dividing by zero.
  return whole >= 1 ? 100.0L * static_cast<long double>(part) / static_cast<long double>(whole) : 0.0L;
}

// m, precision of the unknown in column c of the reported solution.
long double Sigma(const TesvarC& gc, int32_t c) { return std::sqrt(gc.QxxAll(c, c) * gc.s0apost); }

// mm, a-posteriori standard deviation of a variance factor in m^2.
long double RmsMM(long double s0) { return std::sqrt(s0) * 1000.0L; }

// One selectable observation type: its flag, its label and its factor.
struct TypeRow {
  bool on;
  const char* name;
  long double s0;  // m^2
};

// The eight types in report order.
void Types(const TesvarC& gc, TypeRow (&t)[8]) {
  // This order is the order of the RMS lines in both PrintSolutionStats and LogTypeRMS.
  t[0] = {gc.ifC1, "C1", gc.s0apost_C1};
  t[1] = {gc.ifP1, "P1", gc.s0apost_P1};
  t[2] = {gc.ifP2, "P2", gc.s0apost_P2};
  t[3] = {gc.ifPc3, "Pc3", gc.s0apost_Pc3};
  t[4] = {gc.ifPp3, "Pp3", gc.s0apost_Pp3};
  t[5] = {gc.ifL1, "L1", gc.s0apost_L1};
  t[6] = {gc.ifL2, "L2", gc.s0apost_L2};
  t[7] = {gc.ifL3, "L3", gc.s0apost_L3};
}

// A selected phase type of the ambiguity table.
struct PhaseType {
  int kind;  // 1 L1, 2 L2, 3 L3
  const char* label;
  int32_t nAmb;
  int32_t nCorr;
  int32_t nFix;
  const matrix<long double>* x;   // m
  const matrix<int32_t>* ix;
  const matrix<bool>* isFix;
  long double sumSig = 0;  // cycles (L1, L2) or m (L3), precisions shown
  int32_t nSig = 0;
};

// System letter, number within the system and the two carrier wavelengths
// (m) of a satellite number.
void SatInfo(int16_t sat, char& sys, int& num, long double& lam1, long double& lam2) {
  sys = satsys::Letter(sat);
  num = satsys::InSystem(sat);
  // Both carriers are looked up once per row, so L1 and L2 groups each divide by their own
  // wavelength.
  const Wavelengths w = SatWavelengths(sat);
  lam1 = w.l1;
  lam2 = w.l2;
}

// One value group of 49 characters: value, " +- " and precision (which enters
// the type's average), and the number of observations.
void ValueGroup(long double value, long double sig, int32_t nobs, PhaseType& t) {
  std::cout << std::setprecision(4) << std::setw(20) << value << " +- " << std::setw(10) << sig << std::setw(15)
            << nobs;
  // Only precisions printed as values enter the average; FIX and UNDETERMINED groups leave it
  // unchanged.
  t.sumSig += sig;
  ++t.nSig;
}

void FixGroup(long double value, int32_t nobs) {
  std::cout << std::setprecision(4) << std::setw(20) << value << std::setw(14) << "FIX" << std::setw(15) << nobs;
}

// Widths 34 plus 15 match the 49 characters of a value group (20 + 4 + 10 + 15) and of a FIX
// group.
void UndeterminedGroup() { std::cout << std::setw(34) << " **** UNDETERMINED ****" << std::setw(15) << 0; }

void Group(const TesvarC& gc, int32_t i, PhaseType& t, bool fixed, long double lam1, long double lam2) {
  // Column 3 of AmbIndex is the observation count; the table reads columns 0 and 2 as the start
  // and end epoch indices.
  const int32_t nobs = gc.AmbIndex(i, 3);
  const long double x = (*t.x)(i);
  // L3 is held and shown in metres; a fixed L3 ambiguity is shown whatever
  // the state of its unknown.
  if (t.kind == 3 && fixed && (*t.isFix)(i)) {
    FixGroup(x, nobs);
    return;
  }
  const int32_t c = (*t.ix)(i);
  // An unknown the adjustment could not determine prints as UNDETERMINED with a count of 0,
  // whatever nobs holds.
  if (!gc.IsUnkOK(c)) {
    UndeterminedGroup();
    return;
  }
  // L1 and L2 are held in metres and shown in cycles by dividing by the carrier wavelength, while
  // L3 divides by 1 and stays in metres; e.g. 0.57 m on a 0.19 m carrier is 3 cycles.
  const long double lam = t.kind == 1 ? lam1 : t.kind == 2 ? lam2 : 1.0L;
  if (t.kind != 3 && fixed && (*t.isFix)(i))
    FixGroup(x / lam, nobs);
  else
    ValueGroup(x / lam, Sigma(gc, c) / lam, nobs, t);
}

}  // namespace

BaselineStats GetBaselineStats(const TesvarC& gc) {
  BaselineStats b;
  const xyz& d = gc.Delta_RecPosEst;
  b.length = d.GetLength();
  // J is the baseline's unit vector, the derivative of its length with respect to DX, DY and DZ;
  // the baseline must have non-zero length.
  const long double J[3] = {d.GetX() / b.length, d.GetY() / b.length, d.GetZ() / b.length};
  // J Q3 J^T with Q3 the coordinate block of the cofactors.
  long double q = 0.0L;
  for (int32_t j = 0; j < 3; ++j) {
    long double row = 0.0L;
    // QxxAll(i, j) with i, j below 3 is read as the coordinate block, so the coordinates must be
    // the first three unknowns.
    for (int32_t i = 0; i < 3; ++i) row += J[i] * gc.QxxAll(i, j);
    q += row * J[j];
  }
  // E.g. a baseline along X alone gives J = (1, 0, 0), so the variance is QxxAll(0, 0) times
  // s0apost.
  b.sLength = std::sqrt(q * gc.s0apost);
  b.local = g2lg(d, gc.RecPosFCG_ROVER);
  // Qneu is sized and zeroed before g2lg fills it from the coordinate cofactors at the rover
  // position.
  b.Qneu.Resize(3, 3, 0.0L);
  g2lg(gc.QxxAll, gc.RecPosFCG_ROVER, b.Qneu);
  return b;
}

void PrintSolutionStats(const TesvarC& gc, bool fixed) {
  std::ostream& o = std::cout;
  // Only the threshold uses scientific notation; std::fixed is set again after it because the
  // lines below need fixed decimals.
  o << "  # of ITERATIONS : " << std::setw(10) << gc.IterDone << "       THRESHOLD: " << std::scientific
    << std::setprecision(2) << std::setw(10) << gc.IterThresFin << std::endl
    << std::fixed;
  o << "  # of EPOCHS     : " << std::setw(10) << gc.sdd.neph << std::endl;
  o << "  # of OBS        : " << std::setw(10) << gc.NObs << "    G: " << std::setw(8) << gc.NObsG << "    R: "
    << std::setw(8) << gc.NObsR;
  // Galileo counts appear only in the float report.
  if (!fixed) o << "    E: " << std::setw(8) << gc.NObsE;
  o << std::endl;
  o << "  # of OUTLIERS   : " << std::setw(10) << gc.NObsOutl << "    G: " << std::setw(8) << gc.NObsOutlG
    << "    R: " << std::setw(8) << gc.NObsOutlR;
  if (!fixed) o << "    E: " << std::setw(8) << gc.NObsOutlE;
  o << std::endl;
  o << std::setprecision(1) << "                    " << std::setw(10) << Percent(gc.NObsOutl, gc.NObs)
    << "%   G: " << std::setw(8) << Percent(gc.NObsOutlG, gc.NObsG) << "%   R: " << std::setw(8)
    << Percent(gc.NObsOutlR, gc.NObsR);
  if (!fixed) o << "%   E: " << std::setw(8) << Percent(gc.NObsOutlE, gc.NObsE);
  o << "%" << std::endl << std::endl;

  // In the fixed report the fixed ambiguities count as known, so they are taken from both the
  // unknowns and the ambiguity counts.
  const int32_t fix1 = fixed ? gc.nAmbL1Fix : 0;
  const int32_t fix2 = fixed ? gc.nAmbL2Fix : 0;
  const int32_t fix3 = fixed ? gc.nAmbL3Fix : 0;
  const int32_t nUnk = gc.NUnk - fix1 - fix2 - fix3;
  o << "  # of UNKNOWNS   : " << std::setw(10) << nUnk << std::endl;
  o << "  # of CRD        : " << std::setw(10) << gc.NXcrd << std::endl;
  // One ambiguity per reference satellite is excluded, and multiplying by 0 zeroes a type that is
  // not selected; e.g. nAmbL1 40, nRefSat 3 and 10 fixed give 27.
  o << "  # of L1 AMBIG.  : " << std::setw(10) << (gc.nAmbL1 - gc.nRefSat) * (gc.ifL1 ? 1 : 0) - fix1 << std::endl;
  o << "  # of L2 AMBIG.  : " << std::setw(10) << (gc.nAmbL2 - gc.nRefSat) * (gc.ifL2 ? 1 : 0) - fix2 << std::endl;
  o << "  # of L3 AMBIG.  : " << std::setw(10) << (gc.nAmbL3 - gc.nRefSat) * (gc.ifL3 ? 1 : 0) - fix3 << std::endl;
  o << "  # of TRP DELAY B: " << std::setw(10) << gc.nTropoUnkB << std::endl;
  o << "  # of TRP DELAY R: " << std::setw(10) << gc.nTropoUnkR << std::endl;
  o << "  # of TRP GRD B E: " << std::setw(10) << gc.nTropoUnkGradEB << std::endl;
  o << "  # of TRP GRD B N: " << std::setw(10) << gc.nTropoUnkGradNB << std::endl;
  o << "  # of TRP GRD R E: " << std::setw(10) << gc.nTropoUnkGradER << std::endl;
  o << "  # of TRP GRD R N: " << std::setw(10) << gc.nTropoUnkGradNR << std::endl;
  o << "  # of UNDEF UNKS : " << std::setw(10) << gc.NUnkUndef << std::endl;
  // Undefined unknowns are added back; e.g. NObs 1000, NUnkUndef 2 and nUnk 120 give 882.
  o << "  # of REDUNDANCY : " << std::setw(10) << gc.NObs + gc.NUnkUndef - nUnk << std::endl << std::endl;

  o << std::setprecision(1);
  o << "  REF. STD. APRIORI                              : " << std::setw(15) << RmsMM(gc.sig0) << " mm"
    << std::endl;
  o << "  REF. STD. APOSTERIORI                          : " << std::setw(15) << RmsMM(gc.s0apost) << " mm"
    << std::endl;
  TypeRow t[8];
  Types(gc, t);
  for (const TypeRow& r : t) {
    if (!r.on) continue;
    std::string label = std::string("  REF. STD. APOSTERIORI - ") + r.name;
    // Pads the label with spaces to 49 characters so that its ": " lines up with the fixed labels
    // above.
    label.append(51 - 2 - label.size(), ' ');
    o << label << ": " << std::setw(15) << RmsMM(r.s0) << " mm" << std::endl;
  }
  // The global test is the ratio of the a-posteriori to the a-priori variance factor; a value near
  // 1 means the a-priori weights match the residuals.
  const long double gtest = gc.s0apost / gc.sig0;
  o << "  REFERENCE VARIANCE OF UNIT WEIGHT [GLOBAL TEST]: " << std::setprecision(2) << std::setw(15) << gtest
    << "         [SQRT]" << std::setw(10) << std::sqrt(gtest) << std::endl
    << std::endl;
}

void LogTypeRMS(const TesvarC& gc, const char* step) {
  // Uses the same eight types and millimetre conversion as the report's RMS lines, but writes to
  // standard error.
  if (!gc.verbose) return;
  TypeRow t[8];
  Types(gc, t);
  for (const TypeRow& r : t) {
    if (!r.on) continue;
    std::cerr << prgutil::PrgName << "::" << step << "():         RMS " << r.name << ": " << std::fixed
              << std::setprecision(1) << RmsMM(r.s0) << " mm" << std::endl;
  }
}

void PrintBaseline(const TesvarC& gc, const BaselineStats& b) {
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("BASE-ROVER BASELINE COMPONENTS:", 2);
  o << "    Estimated baseline length: " << std::setprecision(4) << std::setw(14) << b.length << " m  +-  "
    << std::setprecision(2) << std::setw(6) << b.sLength * 1000.0L << " mm" << std::endl
    << std::endl;
  o << std::setw(20) << "Approximate" << std::setw(12) << "Correction" << std::setw(13) << "Estimated"
    << std::setw(12) << "Precision" << std::setw(34) << "Correction" << std::setw(12) << "Precision" << std::endl;
  o << std::setw(20) << "[m]" << std::setw(12) << "[mm]" << std::setw(13) << "[m]" << std::setw(12) << "[mm]"
    << std::setw(34) << "[mm]" << std::setw(12) << "[mm]" << std::endl;
  PrintChar('-', 99, 4);
  const char* const gLabel[3] = {"    DX:", "    DY:", "    DZ:"};
  const char* const lLabel[3] = {"    DN: [", "    DE: [", "    DU: ["};
  // The baseline correction is RecPosCorr, the same vector the fixed report's rover block prints.
  const xyz& a = gc.Delta_RecPos0;
  const xyz& c = gc.RecPosCorr;
  const xyz& e = gc.Delta_RecPosEst;
  const long double approx[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const long double corr[3] = {c.GetX(), c.GetY(), c.GetZ()};
  const long double est[3] = {e.GetX(), e.GetY(), e.GetZ()};
  const long double loc[3] = {b.local.GetN(), b.local.GetE(), b.local.GetU()};
  const long double locCorr[3] = {gc.RecPosCorrG.GetN(), gc.RecPosCorrG.GetE(), gc.RecPosCorrG.GetU()};
  // Each row pairs a Cartesian component with a local one through the shared index k: X with N, Y
  // with E, Z with U.
  for (int32_t k = 0; k < 3; ++k) {
    o << gLabel[k] << std::setprecision(4) << std::setw(13) << approx[k] << std::setprecision(2)
      << ReportField(corr[k] * 1000.0L, 12) << std::setprecision(4) << ReportField(est[k], 13)
      << std::setprecision(2) << ReportField(Sigma(gc, k) * 1000.0L, 12) << lLabel[k] << std::setprecision(4)
      << std::setw(12) << loc[k] << "]" << std::setprecision(2) << ReportField(locCorr[k] * 1000.0L, 12)
      << ReportField(std::sqrt(b.Qneu(k, k) * gc.s0apost) * 1000.0L, 12) << std::endl;
  }
  PrintChar('-', 99, 4);
  o << std::endl;
}

void PrintAmbiguityTable(const TesvarC& gc, bool fixed) {
  std::ostream& o = std::cout;
  PhaseType all[3] = {
      {1, "L1", gc.nAmbL1, gc.nAmbCorrL1, gc.nAmbL1Fix, &gc.xAmbL1, &gc.ixAmbL1, &gc.AmbL1Fix},
      {2, "L2", gc.nAmbL2, gc.nAmbCorrL2, gc.nAmbL2Fix, &gc.xAmbL2, &gc.ixAmbL2, &gc.AmbL2Fix},
      {3, "L3", gc.nAmbL3, gc.nAmbCorrL3, gc.nAmbL3Fix, &gc.xAmbL3, &gc.ixAmbL3, &gc.AmbL3Fix}};
  const bool sel[3] = {gc.ifL1, gc.ifL2, gc.ifL3};
  PhaseType* types[3];
  // types points into all, so the running sums that Group adds reach the entries the average line
  // reads.
  int nt = 0;
  for (int k = 0; k < 3; ++k)
    if (sel[k]) types[nt++] = &all[k];

  ProgramSubSubSubTitle(fixed ? "PHASE AMBIGUITIES (FIXED VALUES):" : "PHASE AMBIGUITIES (REAL VALUES):", 2);
  o << "    Number of all ambiguities: " << std::endl;
  for (int k = 0; k < nt; ++k) {
    const PhaseType& t = *types[k];
    if (fixed) {
      // The fixed table leaves reference satellites out of the total; e.g. 30 ambiguities, 3
      // references and 18 fixed give 27 and 66.67%.
      const int32_t n = t.nAmb - gc.nRefSat;
      o << "    " << t.label << " ambiguities: " << std::setw(7) << n << "      Fixed " << t.label
        << " ambiguities: " << std::setw(7) << t.nFix << "    [" << std::setprecision(2) << std::setw(6)
        << Percent(t.nFix, n) << "%]" << std::endl;
    } else {
      o << "    " << t.label << " ambiguities: " << std::setw(7) << t.nAmb << "      Corrected " << t.label
        << " ambiguities: " << std::setw(7) << t.nCorr << std::endl;
    }
  }
  o << std::endl;

  o << "    ID     PRN        START_EPOCH              END_EPOCH    ";
  for (int k = 0; k < nt; ++k)
    o << "                 " << types[k]->label << " AMBIGUITY[" << (types[k]->kind == 3 ? 'm' : 'c')
      << "]       #OBS/AMBIG";
  o << std::endl;
  // The rule spans the fixed columns plus 49 characters per selected type, e.g. 155 for two types.
  const int ruleLen = 57 + 49 * nt;
  PrintChar('-', ruleLen, 3);

  // Epochs in the table are printed to whole seconds.
  ymdhmsns::NDecSecond = 0;
  const int32_t nRow = gc.AmbSat.NRow();
  for (int32_t i = 0; i < nRow; ++i) {
    const int16_t sat = gc.AmbSat(i);
    // A blank line separates satellites, which relies on the rows of one satellite being adjacent.
    if (i > 0 && sat != gc.AmbSat(i - 1)) o << std::endl;
    char sys = 'G';
    int num = 0;
    long double lam1 = 0.0L, lam2 = 0.0L;
    SatInfo(sat, sys, num, lam1, lam2);
    o << std::setw(6) << i + 1 << std::setw(6) << sys << std::setw(2) << num << "   "
      << mjd2ymdhms(gc.sdd.GetMJD(gc.AmbIndex(i, 0))) << "   " << mjd2ymdhms(gc.sdd.GetMJD(gc.AmbIndex(i, 2)));
    // A reference row fills the width of all groups with one mark and adds nothing to the
    // averages.
    if (gc.isRefSat(i)) {
      o << std::setw(49 * nt) << " *** REFERENCE SATELLITE ****";
    } else {
      for (int k = 0; k < nt; ++k) Group(gc, i, *types[k], fixed, lam1, lam2);
    }
    o << std::endl;
  }
  PrintChar('-', ruleLen, 3);

  o << "                                AVERAGE AMBIGUITY PRECISION:" << std::setprecision(4);
  for (int k = 0; k < nt; ++k) {
    const PhaseType& t = *types[k];
    // A type with no printed value precision shows 0 instead of dividing by zero.
    const long double mean = t.nSig > 0 ? t.sumSig / static_cast<long double>(t.nSig) : 0.0L;
    // Widths of 34 and then 49 place each average under its own type's groups.
    o << std::setw(k == 0 ? 34 : 49) << mean;
  }
  o << std::endl << std::endl << std::endl;
}

void PrintFloat(TesvarC& gc) {
  if (!gc.ifEstSta) return;
  const BaselineStats b = GetBaselineStats(gc);
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::PrintFloat(): PRINTING FLOAT SOLUTION OF UNKNOWNS!" << std::endl;
  ProgramSubSubTitle("FLOAT SOLUTION OF UNKNOWNS:", 0);
  // Seconds get one decimal; mjdns::NDecSecond is shared formatting state that PrintFixed also
  // sets.
  mjdns::NDecSecond = 1;
  PrintSolutionStats(gc, false);
  LogTypeRMS(gc, "PrintFloat");
  PrintBaseline(gc, b);
  if (gc.ifEstTropo) PrintTropo(gc);
  if (gc.ifL1 || gc.ifL2 || gc.ifL3) PrintAmbiguityTable(gc, false);
}
