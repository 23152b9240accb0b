/*
 * Solves position and receiver clocks epoch by epoch, reusing what the static adjustment left per
 * record: the misclosure f of each type, the used and excluded flags, the weights and the design
 * rows in mB. For each epoch, SetNormalSystem sums every used observation into gc.Nc and gc.tc.
 * SolveKinematicEpoch solves that 6 x 6 system. FormLine turns the correction into position,
 * clocks in microseconds, sigmas and local north, east and up offsets, written to standard output
 * and, when it opened, the plot file. gc.Nc, gc.tc and the observation counts are overwritten
 * every epoch; QxxAll, vtPv and s0apost keep the last solved epoch.
 */
#include "Kolmir_ProcKinematic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/RINEXData.h"
#include "GNSS/SatSystem.h"
#include "GNSS/g_lg.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/neut.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/ProgressDisplay.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ResultFileWarning.h"
#include "StaticObsTypes.h"
#include "matrix/inv.h"
#include "matrix/matrixOperators.h"

namespace {

// Three coordinate corrections and one clock per satellite system.
constexpr int32_t kNUnk = 6;
// Equals 1e6 / c, so a clock of 299.79 m prints as 1.0 microsecond.
constexpr long double kMicro = 0.0033356409519815205L;  // microseconds per metre of clock

const char* const kTableHead =
    "     EPOCH[MJD]    NOBS   #GPS   #GLN   #GAL            X[m]            Y[m]            Z[m]      dTG[mics]"
    "      dTR[mics]      dTE[mics]          s0[m]     sX[m]     sY[m]     sZ[m]  sdTG[mics]  sdTR[mics]  sdTE[mics]";
const char* const kPlotHead =
    "#   EPOCH[MJD]   NOBS   #GPS   #GLN   #GAL            X[m]            Y[m]            Z[m]      dTG[mics]"
    "      dTR[mics]      dTE[mics]          s0[m]     sX[m]     sY[m]     sZ[m] sdTG[mics] sdTR[mics] sdTE[mics]"
    "     dN[m]     dE[m]     dU[m]    sdN[m]    sdE[m]    sdU[m]";

// What one solved epoch prints.
struct EpochLine {
  // nObs is the epoch total; nObsS splits it by system in the order GPS, GLONASS, Galileo.
  int32_t nObs = 0, nObsS[satsys::kNSys] = {0, 0, 0};
  xyz pos;                                      // m
  long double dt[satsys::kNSys] = {0, 0, 0};   // microseconds
  long double s0 = 0.0L;                        // m
  long double sXYZ[3] = {0, 0, 0};              // m
  long double sdt[satsys::kNSys] = {0, 0, 0};  // microseconds
  neu dNEU;                                     // m
  long double sNEU[3] = {0, 0, 0};              // m
};

// The position is the static estimate RecPosEst plus this epoch's correction. The north, east and
// up offsets rotate that correction at RecPosFCG, while its cofactors are rotated at RecPosEstG.
// Clocks and clock sigmas of unselected systems stay 0.
EpochLine FormLine(const MurdelC& gc, const KinematicEpoch& e, const int32_t nObsS[]) {
  EpochLine l;
  l.nObs = gc.NObs;
  for (int32_t s = 0; s < satsys::kNSys; ++s) l.nObsS[s] = nObsS[s];
  const xyz dFC(e.x(0), e.x(1), e.x(2));
  l.pos = gc.RecPosEst + dFC;
  l.dNEU = g2lg(dFC, gc.RecPosFCG);
  // Only the first three diagonal entries of the rotated cofactors are read.
  matrix<long double> Qddlg(kNUnk, kNUnk, 0.0L);
  g2lg(e.Qxx, gc.RecPosEstG, Qddlg);
  const bool sel[satsys::kNSys] = {gc.isGPS, gc.isGLN, gc.isGAL};
  // A sigma is the square root of the a-posteriori variance times the cofactor; at zero redundancy
  // s0apost is 0 and every sigma is 0.
  auto sig = [&](long double q) { return std::sqrt(e.s0apost * q); };
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    if (!sel[s]) continue;
    // Clock unknowns are in metres; e.g. x = 150 m gives about 0.500 microseconds.
    l.dt[s] = e.x(3 + s) * kMicro;
    l.sdt[s] = sig(e.Qxx(3 + s, 3 + s)) * kMicro;
  }
  l.s0 = std::sqrt(e.s0apost);
  for (int32_t c = 0; c < 3; ++c) {
    l.sXYZ[c] = sig(e.Qxx(c, c));
    l.sNEU[c] = sig(Qddlg(c, c));
  }
  return l;
}

// The fields both lines share, from the observation counts to the position.
void WriteCountsAndPosition(std::ostream& o, const mjd& t, const EpochLine& l) {
  o << t << std::setw(7) << l.nObs;
  for (int32_t s = 0; s < satsys::kNSys; ++s) o << std::setw(7) << l.nObsS[s];
  o << std::setprecision(4) << ReportField(l.pos.GetX(), 16) << ReportField(l.pos.GetY(), 16)
    << ReportField(l.pos.GetZ(), 16) << std::setprecision(6);
  for (long double dt : l.dt) o << ReportField(dt, 15);
}

// The table line adds s0 and the coordinate sigmas with 4 decimals and the clock sigmas with 6
// decimals in width 12. The plot line prints s0 with 6 decimals and all sigmas with 4, adding
// north, east and up.
void WriteTableLine(const mjd& t, const EpochLine& l) {
  std::ostream& o = std::cout;
  o << "  ";
  WriteCountsAndPosition(o, t, l);
  o << std::setprecision(4) << ReportField(l.s0, 15);
  for (long double s : l.sXYZ) o << ReportField(s, 10);
  o << std::setprecision(6);
  for (long double s : l.sdt) o << ReportField(s, 12);
  o << std::endl;
}

void WritePlotLine(std::ostream& o, const mjd& t, const EpochLine& l) {
  WriteCountsAndPosition(o, t, l);
  o << std::setprecision(6) << ReportField(l.s0, 15) << std::setprecision(4);
  for (long double s : l.sXYZ) o << ReportField(s, 10);
  for (long double s : l.sdt) o << ReportField(s, 11);
  o << ReportField(l.dNEU.GetN(), 10) << ReportField(l.dNEU.GetE(), 10) << ReportField(l.dNEU.GetU(), 10);
  for (long double s : l.sNEU) o << ReportField(s, 10);
  o << std::endl;
}

}  // namespace

// The clock coefficient is -1, hence the negated clock terms and the plain p on its diagonal.
// Worked: bx = 0.6, f = 0.5, p = 2 adds 0.72 to N(0,0), 0.6 to t(0), -1.2 to N(0,ixT), -1 to
// t(ixT) and 0.5 to ff. Only entries with row <= column are written.
void SetNormalSystem(matrix<long double>& N, matrix<long double>& t, long double& bx, long double& by,
                     long double& bz, long double& f, long double& p, long double& ff, int& ixT) {
  N(0, 0) += bx * bx * p;
  N(1, 1) += by * by * p;
  N(2, 2) += bz * bz * p;
  N(0, 1) += bx * by * p;
  N(0, 2) += bx * bz * p;
  N(1, 2) += by * bz * p;
  t(0) += bx * f * p;
  t(1) += by * f * p;
  t(2) += bz * f * p;
  N(ixT, ixT) += p;
  N(0, ixT) += -bx * p;
  N(1, ixT) += -by * p;
  N(2, ixT) += -bz * p;
  t(ixT) += -f * p;
  ff += f * p * f;
}

KinematicEpoch SolveKinematicEpoch(matrix<long double>& N, const matrix<long double>& t, long double ff,
                                   int32_t nObs) {
  KinematicEpoch e;
  // x and Qxx stay empty; solved stays false.
  if (nObs < 4) return e;
  for (int32_t u = 0; u < kNUnk; ++u) {
    // An unknown without observations (a system absent from the epoch)
    // stays at 0 instead of making the system singular.
    if (std::fabs(N(u, u)) < 1e-6L)
      N(u, u) = 1.0L;
    else
      ++e.nrReal;
  }
  // Mirroring the upper triangle is needed because inv works on the full matrix.
  for (int32_t r = 1; r < kNUnk; ++r)
    for (int32_t c = 0; c < r; ++c) N(r, c) = N(c, r);
  // More unknowns than observations, or a geometry the observations cannot
  // resolve (two satellites twice over), gives no position.
  const int32_t nRed = nObs - e.nrReal;
  if (nRed < 0) return e;
  e.Qxx = inv(N);
  // invns::IsSingular is set by the inv call just made and must be read before any other
  // inversion.
  if (invns::IsSingular) return e;
  e.x = e.Qxx * t;
  long double xt = 0.0L;
  // v'Pv = ff - x't, the weighted square sum left after the least-squares fit.
  for (int32_t u = 0; u < kNUnk; ++u) xt += e.x(u) * t(u);
  e.vtPv = ff - xt;
  // A sum of squares: below 0 only by round-off, which must not give NaN
  // sigmas.
  e.s0apost = nRed == 0 ? 0.0L : std::max(0.0L, e.vtPv) / static_cast<long double>(nRed);
  e.solved = true;
  return e;
}

// Returns 0 at once when the kinematic solution is not requested. Reads gc.mB, so the static pass
// must have stored design rows.
int32_t ProcKinematic(MurdelC& gc) {
  if (!(gc.ifEstKin)) return 0;
  RINEXData& d = gc.rnxd;
  const int32_t nEp = static_cast<int32_t>(d.GetNEpoch());
  const std::array<statobs::TypeTables, statobs::kNTypes> T = statobs::Tables(gc);
  const bool sel[satsys::kNSys] = {gc.isGPS, gc.isGLN, gc.isGAL};
  // Three decimals for the epoch and local-coordinate output of these types.
  xyztns::NDecT = 3;
  neutns::NDecT = 3;

  gc.Nc.Resize(kNUnk, kNUnk, 0.0L);
  gc.tc.Resize(kNUnk, 1, 0.0L);
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::ProcKinematic(): PROCESSING OF CODE/PHASE OBSERVATIONS!" << std::endl
              << prgutil::PrgName << "::ProcKinematic():         Process:       ";
  ProgramSubSubTitle("KINEMATIC SOLUTION:", 0);
  std::cout << kTableHead << std::endl;

  bool plot = false;
  if (gc.isGNUPlotKin) {
    // The plot file is truncated; if it does not open, a warning is given and only the table is
    // written.
    gc.gplotKin.open(gc.gnuplotKin, std::ios::out | std::ios::trunc);
    plot = gc.gplotKin.is_open();
    if (plot) {
      neutns::NDecNE = 3;
      neutns::NDecU = 3;
      gc.gplotKin << std::fixed << kPlotHead << std::endl;
    } else {
      WarnResultFileNotOpened("KINEMATIC PLOT FILE", gc.gnuplotKin, "KINEMATIC COORDINATES");
    }
  }

  std::cout << std::fixed;
  ProgressDisplay progress(gc.verbose);
  int32_t nSolved = 0;
  int32_t i1 = 0;
  // i1 advances in the loop header, so the continue for an unsolved epoch still moves it to the
  // next epoch's first record.
  for (int32_t i = 0; i < nEp; i1 += d.nsat(i), ++i) {
    progress.Step(i, nEp);
    gc.Nc = 0.0L;
    gc.tc = 0.0L;
    gc.NObs = gc.NObsG = gc.NObsR = gc.NObsE = 0;
    int32_t nObsS[satsys::kNSys] = {0, 0, 0};
    long double ff = 0.0L;
    for (int32_t k = i1; k < i1 + d.nsat(i); ++k) {
      const int32_t sys = satsys::Index(d.sat(k));
      // Records of an unknown system (Index < 0) or of a deselected system add nothing.
      if (sys < 0 || !sel[sys]) continue;
      int ixT = 3 + sys;
      for (int t = 0; t < statobs::kNTypes; ++t) {
        const statobs::TypeTables& ty = T[static_cast<std::size_t>(t)];
        // Only observations the static adjustment used and did not exclude enter, with their last
        // misclosures.
        if (!ty.on || !(*ty.used)(k) || (*ty.excl)(k)) continue;
        // Same weight as in the static adjustment: the record weight times the type and system
        // weight.
        long double p = gc.WGHT(k) * statobs::Weight(gc, t, sys);
        long double f = (*ty.f)(k);
        long double bx = gc.mB(k, 0), by = gc.mB(k, 1), bz = gc.mB(k, 2);
        ++gc.NObs;
        ++nObsS[sys];
        SetNormalSystem(gc.Nc, gc.tc, bx, by, bz, f, p, ff, ixT);
      }
    }
    gc.NObsG = nObsS[satsys::kGPS];
    gc.NObsR = nObsS[satsys::kGLN];
    gc.NObsE = nObsS[satsys::kGAL];

    // SolveKinematicEpoch rewrites gc.Nc: it mirrors it and sets to 1 the diagonal of unknowns
    // without observations.
    const KinematicEpoch e = SolveKinematicEpoch(gc.Nc, gc.tc, ff, gc.NObs);
    if (!e.solved) {
      // An unsolved epoch leaves an empty line in the table and nothing in the plot file.
      std::cout << std::endl;
      continue;
    }
    ++nSolved;
    gc.QxxAll = e.Qxx;
    gc.vtPv = e.vtPv;
    gc.s0apost = e.s0apost;
    const EpochLine line = FormLine(gc, e, nObsS);
    // Epochs are printed with one decimal of seconds.
    mjdns::NDecSecond = 1;
    WriteTableLine(d.epoch(i), line);
    if (plot) WritePlotLine(gc.gplotKin, d.epoch(i), line);
  }
  progress.Done();
  if (gc.verbose) std::cerr << std::endl;
  if (plot) {
    gc.gplotKin.close();
    // The stream's fail state after close shows that not everything reached the file.
    if (gc.gplotKin.fail()) WarnResultFileIncomplete("KINEMATIC PLOT FILE", gc.gnuplotKin);
  }
  return nSolved;
}
