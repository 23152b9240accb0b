/*
 * Prints the static solution to the report and writes its result files. PrintStatic fixes a
 * reference epoch halfway through the data, then runs the report blocks in order: counts and
 * redundancy, reference standard deviations, coordinates, inter-system clock biases, code biases,
 * troposphere and ambiguities. The plot file and the clock file follow. Every precision comes from
 * the diagonal of QxxAll scaled by s0apost. An unknown with index -1, or one not flagged as
 * determined, is shown as undetermined or left out. The blocks change shared format settings of
 * the mjd and ymdhms printers, so their order decides how epochs look.
 */
#include "Kolmir_PrintStatic.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/g_lg.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/ymdhms.h"
#include "GNSSf2/StaticPlotFile.h"
#include "GNSSf2/TropoColumns.h"
#include "GNSSf2/TropoEstFile.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ResultFileWarning.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

constexpr long double kC = 299792458.0L;       // m/s
// One metre of clock is 1e6 / c microseconds, about 0.0033356; a 3 m bias therefore reads as
// 0.010007 microseconds.
constexpr long double kMicro = 1000000.0L / kC;  // microseconds per metre of clock
const char* const kUndetermined = " **** UNDETERMINED ****";
const char* const kDCBFile = "CODE BIAS ESTIMATE FILE";
const char* const kPlotFile = "STATIC PLOT FILE";
const char* const kClockFile = "RECEIVER CLOCK FILE";

// Precision of unknown ix (unit of the unknown).
long double Sigma(const MurdelC& gc, int32_t ix) { return std::sqrt(gc.QxxAll(ix, ix) * gc.s0apost); }

// Index -1 marks an unknown that was never set up; the short-circuit keeps it from reaching
// IsUnkOK.
bool Determined(const MurdelC& gc, int32_t ix) { return ix >= 0 && gc.IsUnkOK(ix); }

// Mean of the values, 0 for none (nothing determined has no mean precision).
long double Mean(const std::vector<long double>& v) {
  long double s = 0.0L;
  for (long double x : v) s += x;
  // The sum is divided only when there are values.
  return v.empty() ? 0.0L : s / static_cast<long double>(v.size());
}

long double Percent(int32_t part, int32_t all) {
  // 12 outliers of 480 observations give 2.50%; a system with no observations shows 0.
  return all > 0 ? 100.0L * static_cast<long double>(part) / static_cast<long double>(all) : 0.0L;
}

std::string Dms(long double rad) { return dms2dms(rad2dms(rad), 5); }

void PrintHeaderBlock(const MurdelC& gc) {
  std::ostream& o = std::cout;
  // The threshold is printed in scientific form, and the stream is set back to fixed for all that
  // follows.
  o << "  # of ITERATIONS : " << std::setw(10) << gc.IterDone << "       THRESHOLD: " << std::scientific
    << std::setprecision(2) << std::setw(10) << gc.IterThresFin << std::fixed << std::endl;
  o << "  # of EPOCHS     : " << std::setw(10) << gc.rnxd.nepochall << std::endl;
  o << "  # of OBS        : " << std::setw(10) << gc.NObs << "    G: " << std::setw(8) << gc.NObsG << "    R: "
    << std::setw(8) << gc.NObsR << "    E: " << std::setw(8) << gc.NObsE << std::endl;
  o << "  # of OUTLIERS   : " << std::setw(10) << gc.NObsOutl << "    G: " << std::setw(8) << gc.NObsOutlG
    << "    R: " << std::setw(8) << gc.NObsOutlR << "    E: " << std::setw(8) << gc.NObsOutlE << std::endl;
  o << std::string(20, ' ') << std::setprecision(2) << std::setw(10) << Percent(gc.NObsOutl, gc.NObs) << "%   G: "
    << std::setw(8) << Percent(gc.NObsOutlG, gc.NObsG) << "%   R: " << std::setw(8)
    << Percent(gc.NObsOutlR, gc.NObsR) << "%   E: " << std::setw(8) << Percent(gc.NObsOutlE, gc.NObsE) << "%"
    << std::endl
    << std::endl;
  const struct {
    const char* label;
    int32_t v;
  } unk[] = {{"  # of UNKNOWNS   : ", gc.NUnk},         {"  # of CRD        : ", gc.NXcrd},
             {"  # of SYS DT BIAS: ", gc.nDTsys},       {"  # of DBC BIAS   : ", gc.NUnkDCB},
             {"  # of AMBIGUITIES: ", gc.nAmb},         {"  # of TROPO DELAY: ", gc.nTropoUnk},
             {"  # of TRP GRAD E : ", gc.nTropoUnkGradE}, {"  # of TRP GRAD N : ", gc.nTropoUnkGradN}};
  for (const auto& u : unk) o << u.label << std::setw(10) << u.v << std::endl;
  o << "  # of GNSS C. ERR:[" << std::setw(10) << gc.NClk << "]" << std::endl;
  o << "  # of CONSTRAINTS: " << std::setw(10) << gc.ndcbConstr << std::endl;
  o << "  # of UNDEF UNKS : " << std::setw(10) << gc.NUnkUndef << std::endl;
  // The redundancy adds the constraints and undefined unknowns back: 10000 observations, 500
  // unknowns, 2880 clocks, 3 constraints and none undefined give 6623.
  o << "  # of REDUNDANCY : " << std::setw(10) << gc.NObs - gc.NUnk - gc.NClk + gc.ndcbConstr + gc.NUnkUndef
    << std::endl
    << std::endl;
}

void PrintStatistics(const MurdelC& gc) {
  const struct {
    bool on;
    const char* label;
    long double mm;
  } rows[] = {
      {true, "  REF. STD. APRIORI                              : ", 1000.0L * gc.sig0},
      {true, "  REF. STD. APOSTERIORI                          : ", 1000.0L * std::sqrt(gc.s0apost)},
      {gc.ifC1, "  REF. STD. APOSTERIORI - C1                     : ", 1000.0L * std::sqrt(gc.s0apost_C1)},
      {gc.ifP1, "  REF. STD. APOSTERIORI - P1                     : ", 1000.0L * std::sqrt(gc.s0apost_P1)},
      {gc.ifP2, "  REF. STD. APOSTERIORI - P2                     : ", 1000.0L * std::sqrt(gc.s0apost_P2)},
      {gc.ifPc3, "  REF. STD. APOSTERIORI - Pc3                    : ", 1000.0L * std::sqrt(gc.s0apost_Pc3)},
      {gc.ifPp3, "  REF. STD. APOSTERIORI - Pp3                    : ", 1000.0L * std::sqrt(gc.s0apost_Pp3)},
      {gc.ifL3, "  REF. STD. APOSTERIORI - L3                     : ", 1000.0L * std::sqrt(gc.s0apost_L3)},
  };
  std::ostream& o = std::cout;
  o << std::setprecision(1);
  // Only the reference deviations of the observation types in use are printed, converted from
  // metres to millimetres.
  for (const auto& r : rows)
    if (r.on) o << r.label << std::setw(15) << r.mm << " mm" << std::endl;
  // The global test ratio is s0apost over sig0 squared, and its root is the ratio of deviations:
  // sig0 0.002 m and s0apost 9e-6 m^2 give 2.25 and 1.50.
  o << "  REFERENCE VARIANCE OF UNIT WEIGHT [GLOBAL TEST]: " << std::setprecision(2) << std::setw(15)
    << gc.s0apost / (gc.sig0 * gc.sig0) << "         [SQRT]" << std::setw(10) << std::sqrt(gc.s0apost) / gc.sig0
    << std::endl
    << std::endl;
}

void PrintCoordinates(const MurdelC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("ECEF COORDINATES:", 2);
  o << std::setw(23) << "Approximate" << std::setw(12) << "Correction" << std::setw(16) << "Estimated"
    << std::setw(12) << "Precision" << std::endl;
  PrintChar('-', 59, 4);
  // The approximate values are the marker position RecPos0, while the corrections are the first
  // three unknowns, xAll(0) to xAll(2).
  const long double a[3] = {gc.RecPos0.GetX(), gc.RecPos0.GetY(), gc.RecPos0.GetZ()};
  const long double e[3] = {gc.RecPosEst.GetX(), gc.RecPosEst.GetY(), gc.RecPosEst.GetZ()};
  const char* const lab[3] = {"    X: ", "    Y: ", "    Z: "};
  o << std::setprecision(4);
  // Unknowns 0 to 2 are the X, Y and Z corrections, so their precisions come from the first three
  // diagonal entries.
  for (int32_t k = 0; k < 3; ++k)
    o << lab[k] << std::setw(16) << a[k] << ReportField(gc.xAll(k), 12) << ReportField(e[k], 16)
      << ReportField(Sigma(gc, k), 12) << std::endl;
  PrintChar('-', 59, 4);
  o << std::endl;

  // Cofactors of the coordinates in the local frame of the antenna point.
  matrix<long double> Q(3, 3), Qddg(3, 3);
  // The coordinate block of the cofactor matrix is its top-left 3 by 3.
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) Q(i, j) = gc.QxxAll(i, j);
  // The rotation is taken at the geodetic position of the antenna reference point; diagonal
  // entries 0, 1 and 2 of the result give the N, E and U precisions below.
  g2lg(Q, gc.RecPosFCG, Qddg);
  auto sig = [&](int32_t i) { return std::sqrt(Qddg(i, i) * gc.s0apost); };

  ProgramSubSubSubTitle("GEODETIC COORDINATES:", 2);
  o << std::setw(24) << "Approximate" << std::setw(12) << "Correction" << std::setw(20) << "Estimated"
    << std::setw(12) << "Precision" << std::endl;
  PrintChar('-', 64, 4);
  // Latitude and longitude print as degrees, minutes and seconds, while the height prints in
  // metres; the corrections are in the local frame.
  o << "    N: " << std::setw(17) << Dms(gc.RecPos0G.GetF()) << ReportField(gc.RecPosCorrG.GetN(), 12)
    << std::setw(20) << Dms(gc.RecPosEstG.GetF()) << ReportField(sig(0), 12) << std::endl;
  o << "    E: " << std::setw(17) << Dms(gc.RecPos0G.GetL()) << ReportField(gc.RecPosCorrG.GetE(), 12)
    << std::setw(20) << Dms(gc.RecPosEstG.GetL()) << ReportField(sig(1), 12) << std::endl;
  o << "    U: " << std::setw(17) << gc.RecPos0G.GetH() << ReportField(gc.RecPosCorrG.GetU(), 12)
    << ReportField(gc.RecPosEstG.GetH(), 20) << ReportField(sig(2), 12) << std::endl;
  PrintChar('-', 64, 4);
  o << std::endl;
}

void PrintClockBiases(const MurdelC& gc) {
  // Nothing is printed when there is no inter-system bias unknown.
  if (gc.nDTsys == 0) return;
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("GNSS INTER-SYSTEM CLOCK BIASES:", 2);
  // Only GLONASS and Galileo can carry a bias here; an index of -1 marks a system without one.
  for (int32_t s = satsys::kGLN; s <= satsys::kGAL; ++s) {
    const int32_t ix = gc.ixDTsys[s];
    if (ix == -1) continue;
    // A Galileo bias is labelled against GPS when GPS is used and against GLONASS otherwise.
    const char* label = s == satsys::kGLN ? "    GPS-GLN: " : (gc.isGPS ? "    GPS-GAL: " : "    GLN-GAL: ");
    const long double sig = Sigma(gc, ix);
    o << label << std::setprecision(4) << std::setw(12) << gc.dtGNSS[s] << " +- " << std::setw(10) << sig << " m"
      << "   [" << std::setprecision(6) << std::setw(12) << gc.dtGNSS[s] * kMicro << " +- " << std::setw(10)
      << sig * kMicro << " mics]" << std::endl;
  }
  o << std::endl;
}

void PrintCodeBiases(MurdelC& gc, const mjd& refEpoch) {
  if (!(gc.isGPSxdcb || gc.isGLNxdcb || gc.isGALxdcb)) return;
  const struct {
    bool on;
    int32_t n;
    const matrix<int32_t>& ix;
    const matrix<long double>& v;
    const char* count;
    const char* title;
    const char* tag;
    const char* avg;
  } types[] = {
      {gc.isdcbC1, gc.ndcbC1, gc.ixdcbC1, gc.dcbC1, "    C1: ", "C1 DCB[m +- m]", "C1", "        C1"},
      {gc.isdcbP1, gc.ndcbP1, gc.ixdcbP1, gc.dcbP1, "    P1: ", "P1 DCB[m +- m]", "P1", "        P1"},
      {gc.isdcbP2, gc.ndcbP2, gc.ixdcbP2, gc.dcbP2, "    P2: ", "P2 DCB[m +- m]", "P2", "        P2"},
      {gc.isdcbPc3, gc.ndcbPc3, gc.ixdcbPc3, gc.dcbPc3, " P3[C]: ", "P3[C] DCB[m +- m]", "P3[C]", "     P3[C]"},
      {gc.isdcbPp3, gc.ndcbPp3, gc.ixdcbPp3, gc.dcbPp3, " P3[P]: ", "P3[P] DCB[m +- m]", "P3[P]", "     P3[P]"},
  };
  std::ofstream file;
  // The file is opened only on request. If opening fails, the warning is given and the screen
  // table is still printed, with each write to the file first checking is_open.
  if (gc.isOutDCBFile) {
    file.open(gc.estdcbfile, std::ios::out | std::ios::trunc);
    if (file.is_open())
      file << std::fixed;
    else
      WarnResultFileNotOpened(kDCBFile, gc.estdcbfile, "CODE BIASES");
  }

  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("GNSS SATELLITE/RECEIVER DIFFERENTIAL CODE BIASES:", 2);
  o << "    DCBs: ";
  // Columns are printed only for the bias types that are on, in the order of the types table.
  for (const auto& t : types)
    if (t.on) o << t.count << std::setw(3) << t.n;
  o << std::endl << "    PRN";
  for (const auto& t : types)
    if (t.on) o << std::setw(20) << t.title;
  o << std::endl << "    ---";
  for (const auto& t : types)
    if (t.on) PrintCharNoEndl('-', 20);
  o << std::endl;
  // One list of precisions per entry of the types table, in the same order, for the averages at
  // the end.
  std::vector<long double> sig[5];
  const matrix<short>& list = gc.rnxd.satList;
  for (int32_t i = 0; i < list.NRow(); ++i) {
    bool any = false;
    // A satellite gets a row when any type that is on has an unknown index other than -1 for it.
    // The NRow test keeps index tables shorter than the satellite list from being read past their
    // end.
    for (const auto& t : types) any = any || (t.on && i < t.ix.NRow() && t.ix(i) != -1);
    if (!any) continue;
    const int32_t sat = list(i);
    // The fill is set back to spaces so that only the two digits of the satellite number are
    // zero-padded.
    o << "    " << satsys::Letter(sat) << std::setfill('0') << std::setw(2) << satsys::InSystem(sat)
      << std::setfill(' ');
    if (file.is_open())
      file << gc.rnxh.mname << "   " << satsys::Letter(sat) << std::setfill('0') << std::setw(2)
           << satsys::InSystem(sat) << std::setfill(' ');
    for (std::size_t t = 0; t < 5; ++t) {
      const auto& ty = types[t];
      // A bias that is off or not determined prints nothing and adds nothing to the average.
      if (!ty.on || i >= ty.ix.NRow() || !Determined(gc, ty.ix(i))) continue;
      const long double s = Sigma(gc, ty.ix(i));
      sig[t].push_back(s);
      o << std::setprecision(4) << ReportField(ty.v(i), 10) << " +-" << ReportField(s, 7);
      if (file.is_open())
        file << ReportField(refEpoch.GetMJDay(), 8) << std::setw(8) << ty.tag << std::setprecision(4)
             << ReportField(ty.v(i), 10) << " +-" << ReportField(s, 7);
    }
    o << std::endl;
    if (file.is_open()) file << std::endl;
  }
  o << "    ---";
  for (const auto& t : types)
    if (t.on) PrintCharNoEndl('-', 20);
  o << std::endl;
  // The file is closed before the averages, which go to the report only.
  if (file.is_open()) {
    file.close();
    if (file.fail()) WarnResultFileIncomplete(kDCBFile, gc.estdcbfile);
  }
  o << "   ADCB";
  for (std::size_t t = 0; t < 5; ++t)
    if (types[t].on) o << types[t].avg << std::setprecision(4) << ReportField(Mean(sig[t]), 10);
  o << std::endl << std::endl << std::endl;
}

void PrintTroposphere(MurdelC& gc) {
  if (!gc.ifEstTropo) return;
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("SITE SPECIEFIC TROPOSPHERE PARAMETERS:", 2);
  o << "  ZENITH TROPOSPHERE DELAYS" << std::endl
    << "    Parameter type: continuous piece-wise linear function" << std::endl
    << "    Units: meters" << std::endl
    << std::endl
    << "    ID              TROPO_EPOCH    DRY[MOD]  WET[EST]     TOTAL   PRECISION" << std::endl;
  PrintChar('-', 72, 3);
  TropoEstFile file(gc.isOutTropFile, gc.esttropfile);
  file.WriteLine(TropoEstFile::kStationHeader);
  file.WriteLine(TropoEstFile::kStationRule);
  const std::string name = TropoEstFile::NameField(gc.rnxh.mname.c_str());
  // Troposphere epochs are printed in whole seconds; the setting stays for later ymdhms prints.
  ymdhmsns::NDecSecond = 0;
  for (int32_t j = 0; j < gc.nTropoUnk; ++j) {
    // The dry delay comes from the model at the reference point for each node epoch; the wet delay
    // is the estimate xTropo.
    gc.trpmodel.GetZenithDelay(gc.trpdelay, gc.RecPosFCG, gc.TropoEpoch(j));
    const long double dry = gc.trpdelay.ZenithDelayDry();
    const ymdhms ep = mjd2ymdhms(gc.TropoEpoch(j));
    o << std::setw(6) << j + 1 << "     " << ep;
    const int32_t ix = gc.ixTropo(j);
    // An undetermined node gets the placeholder on screen and no line in the file.
    if (Determined(gc, ix)) {
      const long double s = Sigma(gc, ix);
      PrintTropoNode(o, dry, gc.xTropo(j), s);
      file.WriteNode(name, ep, dry, gc.xTropo(j), s);
    } else {
      o << std::setw(34) << kUndetermined;
    }
    o << std::endl;
  }
  // Finish is called after the last node whether or not any node was written.
  file.Finish();
  PrintChar('-', 72, 3);
  o << std::endl << std::endl;
  // The gradients follow only when they were estimated.
  if (!gc.ifEstTropoGrad) return;
  o << "  TROPOSPHERE EAST AND NORTH GRADIENTS" << std::endl
    << "    Parameter type: continuous piece-wise linear function" << std::endl
    << "    Units: meters" << std::endl
    << std::endl
    << "    ID         TROPO_GRAD_EPOCH          E-W GRAD   PRECISION       S-N GRAD   PRECISION" << std::endl;
  PrintChar('-', 85, 3);
  // Each row pairs the east and north node j; the loop runs over the east count.
  for (int32_t j = 0; j < gc.nTropoUnkGradE; ++j) {
    o << std::setw(6) << j + 1 << "     " << mjd2ymdhms(gc.TropoGradEpoch(j)) << std::setprecision(4);
    if (Determined(gc, gc.ixTropoGradE(j)))
      PrintTropoGradient(o, 18, gc.xTropoGradE(j), Sigma(gc, gc.ixTropoGradE(j)));
    else
      o << std::setw(27) << kUndetermined;
    if (Determined(gc, gc.ixTropoGradN(j)))
      PrintTropoGradient(o, 15, gc.xTropoGradN(j), Sigma(gc, gc.ixTropoGradN(j)));
    else
      o << std::setw(27) << kUndetermined;
    o << std::endl;
  }
  PrintChar('-', 85, 3);
  o << std::endl << std::endl;
}

void PrintAmbiguities(const MurdelC& gc) {
  if (gc.nAmb <= 0) return;
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("PHASE L3 AMBIGUITIES (REAL VALUES):", 2);
  o << "    Number of all ambiguities      : " << std::setw(10) << gc.nAmb << std::endl
    << std::endl
    << "    ID     PRN        START_EPOCH              END_EPOCH                     L3 AMBIGUITY[m]         #OBS/AMB"
    << std::endl;
  PrintChar('-', 106, 3);
  ymdhmsns::NDecSecond = 0;
  std::vector<long double> sig;
  for (int32_t a = 0; a < gc.nAmb; ++a) {
    const int32_t sat = gc.AmbSat(a);
    // A blank line separates consecutive arcs of different satellites.
    if (a > 0 && sat != gc.AmbSat(a - 1)) o << std::endl;
    o << std::setw(6) << a + 1;
    // Satellite numbers up to 299 print as system letter and number; larger numbers leave the
    // column blank.
    if (sat <= 299)
      o << std::setw(6) << satsys::Letter(sat) << std::setw(2) << satsys::InSystem(sat);
    else
      o << std::string(8, ' ');
    // AmbIndex columns 0 and 2 hold the arc's first and last epoch indices, and column 3 holds its
    // observation count.
    o << "   " << mjd2ymdhms(gc.rnxd.epoch(gc.AmbIndex(a, 0))) << "   "
      << mjd2ymdhms(gc.rnxd.epoch(gc.AmbIndex(a, 2)));
    const int32_t ix = gc.ixAmb(a);
    if (Determined(gc, ix)) {
      const long double s = Sigma(gc, ix);
      sig.push_back(s);
      o << std::setprecision(4) << std::setw(20) << gc.xAmb(a) << " +- " << std::setw(10) << s << std::setw(15)
        << gc.AmbIndex(a, 3);
    } else {
      // An undetermined arc shows a count of 0, whatever its records.
      o << std::setw(34) << kUndetermined << std::setw(15) << 0;
    }
    o << std::endl;
  }
  PrintChar('-', 106, 3);
  // The average is taken over determined arcs only, and is 0 when there are none.
  o << std::string(53, ' ') << "AVERAGE AMBIGUITY PRECISION:" << std::setprecision(4) << std::setw(13) << Mean(sig)
    << std::endl
    << std::endl
    << std::endl;
}

void WriteGnuPlotStat(MurdelC& gc, const mjd& refEpoch) {
  if (!gc.isGNUPlotStat) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintStatic():         Printing STATIC COORDINATES!" << std::endl;
  // The plot stream is a member of the state object; it is opened here, truncating any old file.
  std::fstream& f = gc.gplotStat;
  f.open(gc.gnuplotStat, std::ios::out | std::ios::trunc);
  if (!f.is_open()) {
    WarnResultFileNotOpened(kPlotFile, gc.gnuplotStat, "STATIC COORDINATES");
    return;
  }
  WriteStaticPlotHeading(f);
  const StaticPlotCounts n{static_cast<int32_t>(gc.rnxd.nepochall),
                           {gc.NObs, gc.NObsG, gc.NObsR, gc.NObsE},
                           {gc.NObsOutl, gc.NObsOutlG, gc.NObsOutlR, gc.NObsOutlE}};
  // The line carries the reference epoch, the counts, s0apost, the global test ratio, the position
  // and its cofactors.
  WriteStaticPlotLine(f, refEpoch, n, gc.s0apost, gc.s0apost / (gc.sig0 * gc.sig0), gc.RecPosEst, gc.QxxAll,
                      {gc.rnxh.mname});
  f.close();
  if (f.fail()) WarnResultFileIncomplete(kPlotFile, gc.gnuplotStat);
}

void WriteClockFile(MurdelC& gc) {
  if (!gc.isClkFile) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::ProcStatic(): WRITING RECEIVER STATIC CLOCK CORRECTIONS -> ";
  std::ofstream f(gc.clkfile, std::ios::out | std::ios::trunc);
  if (!f.is_open()) {
    if (gc.verbose) std::cerr << "NOT WRITTEN!" << std::endl;
    WarnResultFileNotOpened(kClockFile, gc.clkfile, "RECEIVER CLOCKS");
    return;
  }
  f << std::fixed;
  f << "CLOCK ERROR FILE: " << gc.rnxh.mname << " / " << gc.rnxh.mnumber << std::endl;
  // The reference system is GPS when GPS is used, else GLONASS when it is used, else Galileo.
  f << "CLOCK REF. SYS. : " << (gc.isGPS ? "G" : (gc.isGLN ? "R" : "E")) << std::endl;
  // Clock epochs are written with 3 decimals of the second; as the last block, this leaves the mjd
  // setting at 3 for any later print.
  mjdns::NDecSecond = 3;
  int32_t nWritten = 0;
  for (int32_t i = 0; i < gc.rnxd.nepochall; ++i) {
    // An epoch without an estimate has no line: a later run reading the
    // file as a-priori clocks must not take a zero for a clock.
    const std::size_t e = static_cast<std::size_t>(i);
    // The size test keeps epochs beyond the estimated flags from being read.
    if (e >= gc.dtEstimated.size() || !gc.dtEstimated[e]) continue;
    f << gc.rnxd.epoch(i) << "  " << std::setprecision(6) << std::setw(10) << gc.dtAll(i) * 0.0033356409519815205L
      << std::endl;
    ++nWritten;
  }
  f.close();
  if (f.fail()) {
    if (gc.verbose) std::cerr << "NOT WRITTEN!" << std::endl;
    WarnResultFileIncomplete(kClockFile, gc.clkfile);
    return;
  }
  if (gc.verbose) std::cerr << nWritten << " EPOCHS!" << std::endl;
}

}  // namespace

void PrintStatic(MurdelC& gc) {
  if (!gc.ifEstSta) return;
  RINEXData& d = gc.rnxd;
  mjd refEpoch;
  // The reference epoch is halfway between the first and last epochs, for example 11:59:45 for
  // data from 00:00:00 to 23:59:30; with no epochs it keeps its default value.
  if (d.nepochall > 0) {
    refEpoch = d.epoch(0);
    refEpoch += (d.epoch(d.nepochall - 1) - d.epoch(0)) / 2.0L;
  }
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintStatic(): PRINTING STATIC SOLUTION!" << std::endl;
  ProgramSubSubTitle("STATIC SOLUTION:", 0);
  // mjd epochs print with one decimal of the second until WriteClockFile sets 3.
  mjdns::NDecSecond = 1;
  std::cout << std::fixed;
  PrintHeaderBlock(gc);
  PrintStatistics(gc);
  PrintCoordinates(gc);
  PrintClockBiases(gc);
  PrintCodeBiases(gc, refEpoch);
  PrintTroposphere(gc);
  PrintAmbiguities(gc);
  WriteGnuPlotStat(gc, refEpoch);
  WriteClockFile(gc);
}
