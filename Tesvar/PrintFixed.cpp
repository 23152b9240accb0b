/*
 * Writes the fixed static solution report to standard output and, on request, the static plot
 * summary file. PrintFixed computes the baseline statistics once with GetBaselineStats and passes
 * them to the baseline and rover geodetic blocks; the other blocks read TesvarC directly. The
 * blocks appear as statistics, per-type RMS log, base, baseline, rover Cartesian, rover geodetic,
 * troposphere, ambiguity table and plot file. Each precision is the root of a cofactor diagonal
 * scaled by s0apost, shown in millimetres.
 */
#include "PrintFixed.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/flh.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSSf2/StaticPlotFile.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ResultFileWarning.h"
#include "PrintFloat.h"
#include "PrintTropo.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// Text of a geodetic angle (rad): degrees, minutes and seconds with 5
// decimals, 15 characters.
std::string Dms(long double rad) { return dms2dms(rad2dms(rad), 5); }

// The base block prints only the a-priori position, with no correction or precision columns.
void BaseCoordinates(const TesvarC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("ECEF COORDINATES:", 2);
  ProgramSubSubSubTitle("BASE RECEIVER COORDINATES:", 2);
  o << "    BASE STATION: " << gc.sdh.mname[PhsDiffHeader::BASE] << std::endl;
  PrintChar('-', 45, 4);
  const xyz& p = gc.RecPos0_BASE;
  const flh& g = gc.RecPos0G_BASE;
  o << std::setprecision(4);
  // F and L are angles in radians printed as degrees, minutes and seconds; H is a length in metres
  // at four decimals.
  o << "    X: " << std::setw(16) << p.GetX() << "      N: " << std::setw(17) << Dms(g.GetF()) << std::endl;
  o << "    Y: " << std::setw(16) << p.GetY() << "      E: " << std::setw(17) << Dms(g.GetL()) << std::endl;
  o << "    Z: " << std::setw(16) << p.GetZ() << "      U: " << std::setw(17) << g.GetH() << std::endl;
  PrintChar('-', 45, 4);
  o << std::endl;
}

void RoverCartesian(const TesvarC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("ROVER ECEF COORDINATES:", 2);
  o << std::setw(23) << "Approximate" << std::setw(12) << "Correction" << std::setw(16) << "Estimated"
    << std::setw(12) << "Precision" << std::endl;
  o << std::setw(23) << "[m]" << std::setw(12) << "[mm]" << std::setw(16) << "[m]" << std::setw(12) << "[mm]"
    << std::endl;
  PrintChar('-', 59, 4);
  const char* const label[3] = {"    X: ", "    Y: ", "    Z: "};
  const xyz& a = gc.RecPos0_ROVER;
  const xyz& c = gc.RecPosCorr;
  const xyz& e = gc.RecPosEst;
  // Components go into arrays so one loop can print X, Y and Z; k is also the row of that
  // coordinate in QxxAll.
  const long double approx[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const long double corr[3] = {c.GetX(), c.GetY(), c.GetZ()};
  const long double est[3] = {e.GetX(), e.GetY(), e.GetZ()};
  // Corrections and precisions are metres times 1000; e.g. a cofactor of 1e-6 with s0apost 1 gives
  // 1.00 mm.
  for (int32_t k = 0; k < 3; ++k)
    o << label[k] << std::setprecision(4) << std::setw(16) << approx[k] << std::setprecision(2)
      << ReportField(corr[k] * 1000.0L, 12) << std::setprecision(4) << ReportField(est[k], 16)
      << std::setprecision(2) << ReportField(std::sqrt(gc.QxxAll(k, k) * gc.s0apost) * 1000.0L, 12) << std::endl;
  PrintChar('-', 59, 4);
  o << std::endl;
}

void RoverGeodetic(const TesvarC& gc, const BaselineStats& b) {
  std::ostream& o = std::cout;
  ProgramSubSubSubTitle("ROVER GEODETIC COORDINATES:", 2);
  o << std::setw(24) << "Approximate" << std::setw(12) << "Correction" << std::setw(20) << "Estimated"
    << std::setw(12) << "Precision" << std::endl;
  o << std::setw(24) << "[dms/m]" << std::setw(12) << "[mm]" << std::setw(20) << "[dms/m]" << std::setw(12)
    << "[mm]" << std::endl;
  PrintChar('-', 64, 4);
  const flh& a = gc.RecPos0G_ROVER;
  const flh& e = gc.RecPosEstG;
  const neu& c = gc.RecPosCorrG;
  // Local precisions come from the north, east, up cofactors Qneu rotated at the rover, not from
  // QxxAll.
  auto sig = [&](int32_t k) { return std::sqrt(b.Qneu(k, k) * gc.s0apost) * 1000.0L; };
  o << "    N: " << std::setw(17) << Dms(a.GetF()) << std::setprecision(2) << ReportField(c.GetN() * 1000.0L, 12)
    << std::setw(20) << Dms(e.GetF()) << ReportField(sig(0), 12) << std::endl;
  o << "    E: " << std::setw(17) << Dms(a.GetL()) << std::setprecision(2) << ReportField(c.GetE() * 1000.0L, 12)
    << std::setw(20) << Dms(e.GetL()) << ReportField(sig(1), 12) << std::endl;
  // Height is a length, so unlike N and E it is printed as a number in metres.
  o << "    U: " << std::setprecision(4) << std::setw(17) << a.GetH() << std::setprecision(2)
    << ReportField(c.GetU() * 1000.0L, 12) << std::setprecision(4) << ReportField(e.GetH(), 20)
    << std::setprecision(2) << ReportField(sig(2), 12) << std::endl;
  PrintChar('-', 64, 4);
  o << std::endl;
}

// Header and one summary line of the static solution for plotting programs.
void StaticPlotFile(TesvarC& gc) {
  std::fstream& f = gc.gplotStat;
  // trunc empties an existing file, so the file holds only this run's heading and line.
  f.open(gc.gnuplotStat, std::ios::out | std::ios::trunc);
  if (!f.is_open()) {
    // clear resets the failed state kept in gc.gplotStat; nothing is written and the warning names
    // the file.
    f.clear();
    WarnResultFileNotOpened("STATIC PLOT FILE", gc.gnuplotStat, "STATIC COORDINATES");
    return;
  }
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::PrintFixed():         Printing STATIC COORDINATES!" << std::endl;

  WriteStaticPlotHeading(f);
  // The plot line's epoch gets one decimal of seconds; mjdns::NDecSecond is shared formatting
  // state.
  mjdns::NDecSecond = 1;
  const StaticPlotCounts n{static_cast<int32_t>(gc.sdd.neph),
                           {gc.NObs, gc.NObsG, gc.NObsR, gc.NObsE},
                           {gc.NObsOutl, gc.NObsOutlG, gc.NObsOutlR, gc.NObsOutlE}};
  // The line carries the mid-span epoch, epoch and observation counts, s0apost and its ratio to
  // sig0, the estimated baseline with its cofactors, and both station names.
  WriteStaticPlotLine(f, GetReferenceEpoch(gc), n, gc.s0apost, gc.s0apost / gc.sig0, gc.Delta_RecPosEst, gc.QxxAll,
                      {gc.sdh.mname[PhsDiffHeader::BASE], gc.sdh.mname[PhsDiffHeader::ROVER]});

  f.close();
  // Closing flushes buffered output, so a write error can first show here; the file is then
  // reported as incomplete.
  if (!f) {
    f.clear();
    WarnResultFileIncomplete("STATIC PLOT FILE", gc.gnuplotStat);
  }
}

}  // namespace

mjd GetReferenceEpoch(const TesvarC& gc) {
  mjd t = gc.sdd.GetMJD(0);
  // E.g. first epoch MJD 59000.0 and last 59000.5 give 59000.25; neph must be at least 1, because
  // index neph - 1 is read.
  t += (gc.sdd.GetMJD(gc.sdd.neph - 1) - t) / 2.0L;
  return t;
}

void PrintFixed(TesvarC& gc) {
  // Without static estimation there are no fixed values to print.
  if (!gc.ifEstSta) return;
  const BaselineStats b = GetBaselineStats(gc);
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::PrintFixed(): PRINTING FIXED SOLUTION OF UNKNOWNS!" << std::endl;
  mjdns::NDecSecond = 1;
  PrintSolutionStats(gc, true);
  LogTypeRMS(gc, "PrintFixed");
  BaseCoordinates(gc);
  PrintBaseline(gc, b);
  RoverCartesian(gc);
  RoverGeodetic(gc, b);
  if (gc.ifEstTropo) PrintTropo(gc);
  // The ambiguity table is printed only when at least one phase type is selected.
  if (gc.ifL1 || gc.ifL2 || gc.ifL3) PrintAmbiguityTable(gc, true);
  if (gc.isGNUPlotStat) StaticPlotFile(gc);
}
