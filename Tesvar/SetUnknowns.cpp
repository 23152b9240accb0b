/*
 * Numbers the unknowns of the least-squares solution as consecutive columns of the normal
 * equations and sizes the matrices the float, fixed and kinematic steps fill. SetUnknowns hands
 * out columns in a fixed order: coordinates 0 to 2, then the zenith-delay nodes of base and rover,
 * then the east and north gradient nodes of base and rover, and last the L1, L2 and L3 ambiguities
 * without the reference ones. The running index ix carries the last column given through the
 * helpers, so the blocks never overlap and NUnk is ix + 1. It reads isRefSat, so it runs after the
 * reference satellites are chosen and before the first float solution.
 */
#include "SetUnknowns.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SetTropoIntervals.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

// Assigns the next columns to n unknowns; ix holds the last column given.
void Columns(matrix<int32_t>& cols, int32_t n, int32_t& ix) {
  // For n = 0 the matrix is empty and ix stays put; for ix = 2 and n = 3 the columns are 3, 4, 5
  // and ix ends at 5.
  cols.Resize(n, 1);
  for (int32_t j = 0; j < n; ++j) cols(j) = ++ix;
}

// Columns of the ambiguities of one phase type: the cluster reference
// ambiguities keep -1 and take no column.
// Returns the number of columns given.
int32_t AmbiguityColumns(const TesvarC& gc, matrix<int32_t>& cols, int32_t namb, int32_t& ix) {
  // Example: namb = 4 with row 1 a reference and ix = 10 gives columns 11, -1, 12, 13, returns 3
  // and leaves ix at 13.
  cols.Resize(namb, 1, -1);
  int32_t n = 0;
  for (int32_t i = 0; i < namb; ++i)
    if (!gc.isRefSat(i)) {
      cols(i) = ++ix;
      ++n;
    }
  return n;
}

void Log(const TesvarC& gc, const char* text, int32_t value) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::SetUnknowns():" << text << value << std::endl;
}

// cm, the standard deviation of a variance in m^2.
long double Cm(long double variance) { return 100.0L * std::sqrt(variance); }

void SigmaLine(const char* text, long double g, long double r) {
  // Each column is in cm with one decimal: a variance of 0.0004 m^2 gives sqrt 0.02 m, printed as
  // 2.0.
  std::cout << text << std::fixed << std::setprecision(1) << std::setw(10) << Cm(g) << std::setw(10) << Cm(r) << std::endl;
}

}  // namespace

void SetUnknowns(TesvarC& gc) {
  // Every later step walks the epochs; without one there is nothing to
  // solve, and the troposphere nodes would be placed at epoch index -1.
  if (gc.sdd.GetNEpoch() < 1 || gc.sdd.nobs < 1)
    ProgramError(prgutil::PrgName, "NO EPOCH OF SINGLE-DIFFERENCE OBSERVATIONS LEFT FOR THE SOLUTION!");

  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::SetUnknowns(): SETTING UNKNOWNS IN ESTIMATION!" << std::endl;
  ProgramSubSubTitle("SETTING UNKNOWNS IN ESTIMATION:", 0);

  // Coordinates always hold columns 0, 1 and 2, so ix starts at 2 and the first troposphere node
  // takes column 3.
  gc.ixX = 0;
  gc.ixY = 1;
  gc.ixZ = 2;
  gc.NXcrd = 3;
  int32_t ix = 2;

  if (gc.ifEstTropo) {
    // The nodes span the first to the last epoch of the single differences; base and rover share
    // the same node epochs and count nTrop.
    const mjd eS = gc.sdd.GetMJD(0);
    const mjd eE = gc.sdd.GetMJD(gc.sdd.GetNEpoch() - 1);
    int32_t nTrop = 0;
    SetTropoIntervals(eS, eE, gc.TropoInterval, gc.TropoShift, gc.TropoEpoch, nTrop);
    // The base block comes before the rover block: with nTrop = 5 and both stations, base takes 3
    // to 7 and rover 8 to 12.
    if (gc.ifEstTropoB) {
      gc.nTropoUnkB = nTrop;
      gc.xTropoB.Resize(nTrop, 1, 0.0L);
      Columns(gc.ixTropoB, nTrop, ix);
    }
    if (gc.ifEstTropoR) {
      gc.nTropoUnkR = nTrop;
      gc.xTropoR.Resize(nTrop, 1, 0.0L);
      Columns(gc.ixTropoR, nTrop, ix);
    }

    if (gc.ifEstTropoGrad) {
      // Gradient nodes exist only under zenith-delay estimation; their epochs derive from
      // TropoEpoch, with one node more than intervals, so one interval gives 2 nodes per
      // component, east block before north block.
      SetTropoGradEpochs(gc.TropoEpoch, gc.nTropoGradInt, gc.TropoGradInterval, gc.TropoGradEpoch);
      const int32_t nGrad = gc.nTropoGradInt + 1;
      if (gc.ifEstTropoGradB) {
        gc.nTropoUnkGradEB = gc.nTropoUnkGradNB = nGrad;
        gc.xTropoGradEB.Resize(nGrad, 1, 0.0L);
        gc.xTropoGradNB.Resize(nGrad, 1, 0.0L);
        Columns(gc.ixTropoGradEB, nGrad, ix);
        Columns(gc.ixTropoGradNB, nGrad, ix);
      }
      if (gc.ifEstTropoGradR) {
        gc.nTropoUnkGradER = gc.nTropoUnkGradNR = nGrad;
        gc.xTropoGradER.Resize(nGrad, 1, 0.0L);
        gc.xTropoGradNR.Resize(nGrad, 1, 0.0L);
        Columns(gc.ixTropoGradER, nGrad, ix);
        Columns(gc.ixTropoGradNR, nGrad, ix);
      }
    }
  }

  // With one reference flag per ambiguity row the column counts equal the
  // rows less nRefSat; counted as given, NUnk is always the last column + 1.
  int32_t nL1 = 0, nL2 = 0, nL3 = 0;
  // Only selected phase types get ambiguity columns; the fix flags are sized for every ambiguity
  // row and start false either way.
  if (gc.ifL1) nL1 = AmbiguityColumns(gc, gc.ixAmbL1, gc.nAmbL1, ix);
  gc.AmbL1Fix.Resize(gc.nAmbL1, 1, false);
  if (gc.ifL2) nL2 = AmbiguityColumns(gc, gc.ixAmbL2, gc.nAmbL2, ix);
  gc.AmbL2Fix.Resize(gc.nAmbL2, 1, false);
  if (gc.ifL3) nL3 = AmbiguityColumns(gc, gc.ixAmbL3, gc.nAmbL3, ix);
  gc.AmbL3Fix.Resize(gc.nAmbL3, 1, false);

  // A sum for the report only; gradient counts not set above keep the 0 the constructor gave them.
  const int32_t nGrad = gc.nTropoUnkGradEB + gc.nTropoUnkGradNB + gc.nTropoUnkGradER + gc.nTropoUnkGradNR;
  // Example: no troposphere and 6 L3 ambiguities of which 2 are references leave ix at 6, so NUnk
  // = 7.
  gc.NUnk = ix + 1;
  gc.NAll.Resize(gc.NUnk, gc.NUnk, 0.0L);
  gc.tAll.Resize(gc.NUnk, 1, 0.0L);

  Log(gc, "         FINAL:    #UNKNOWNS: ", gc.NUnk);
  Log(gc, "                    #COORD  : ", gc.NXcrd);
  Log(gc, "                    #TRP B  : ", gc.nTropoUnkB);
  Log(gc, "                    #TRP R  : ", gc.nTropoUnkR);
  Log(gc, "                    #TRPGRDB: ", gc.nTropoUnkGradEB + gc.nTropoUnkGradNB);
  Log(gc, "                    #TRPGRDR: ", gc.nTropoUnkGradER + gc.nTropoUnkGradNR);
  Log(gc, "                    #L1 AMB : ", nL1);
  Log(gc, "                    #L2 AMB : ", nL2);
  Log(gc, "                    #L3 AMB : ", nL3);

  // Every unknown starts usable and at zero; the solutions then fill these.
  gc.IsUnkOK.Resize(gc.NUnk, 1, true);
  gc.xtemp.Resize(gc.NUnk, 1, 0.0L);
  gc.xAll.Resize(gc.NUnk, 1, 0.0L);
  const int32_t nobs = gc.sdd.nobs;
  // Only the kinematic solution uses Bmat: one row per observation, one column per coordinate.
  if (gc.ifEstKin) gc.Bmat.Resize(nobs, 3, 0.0L);

  // Each type's misclosures and its use and outlier flags are sized from the observation count
  // through SizeMisclosures, which also gets whether the type is selected.
  auto perRecord = [nobs](bool selected, matrix<long double>& f, matrix<bool>& used, matrix<bool>& outl) {
    rectabns::SizeMisclosures(selected, nobs, f, used, outl);
  };
  perRecord(gc.ifC1, gc.fc1, gc.ifOc1, gc.ifXc1);
  perRecord(gc.ifP1, gc.fp1, gc.ifOp1, gc.ifXp1);
  perRecord(gc.ifP2, gc.fp2, gc.ifOp2, gc.ifXp2);
  perRecord(gc.ifPc3, gc.fc3, gc.ifOc3, gc.ifXc3);
  perRecord(gc.ifPp3, gc.fp3, gc.ifOp3, gc.ifXp3);
  perRecord(gc.ifL1, gc.fl1, gc.ifOl1, gc.ifXl1);
  perRecord(gc.ifL2, gc.fl2, gc.ifOl2, gc.ifXl2);
  perRecord(gc.ifL3, gc.fl3, gc.ifOl3, gc.ifXl3);

  std::cout << "  Coordinate unknowns dX, dY, dZ      : " << std::setw(6) << 3 << std::endl;
  std::cout << "  Troposphere zenit delays (wet)      : " << std::setw(6) << gc.nTropoUnkB + gc.nTropoUnkR
            << std::endl;
  std::cout << "                     BASE station     : " << std::setw(6) << gc.nTropoUnkB << std::endl;
  std::cout << "                    ROVER station     : " << std::setw(6) << gc.nTropoUnkR << std::endl;
  std::cout << "  Troposphere Gradient parameters     : " << std::setw(6) << nGrad << std::endl;
  std::cout << "                     BASE station E/N : " << std::setw(6) << gc.nTropoUnkGradEB << " /"
            << std::setw(6) << gc.nTropoUnkGradNB << std::endl;
  std::cout << "                    ROVER station E/N : " << std::setw(6) << gc.nTropoUnkGradER << " /"
            << std::setw(6) << gc.nTropoUnkGradNR << std::endl;
  std::cout << "  L1 ambiguity parameters             : " << std::setw(6) << nL1 << std::endl;
  std::cout << "  L2 ambiguity parameters             : " << std::setw(6) << nL2 << std::endl;
  std::cout << "  L3 ambiguity parameters             : " << std::setw(6) << nL3 << std::endl;
  std::cout << "  Number of all estimated unknowns    : " << std::setw(6) << gc.NUnk << std::endl;
  std::cout << std::endl;

  // SigmaLine switches the stream to fixed one-decimal output, so the precision is saved here and
  // restored at the end.
  const std::streamsize prec = std::cout.precision();
  std::cout << "  Standard deviatons of observations   : " << std::setw(10) << "GPS" << std::setw(10) << "GLONASS"
            << std::endl;
  SigmaLine("      observation C/A             [cm] : ", gc.sigC1G, gc.sigC1R);
  SigmaLine("      observation P1              [cm] : ", gc.sigP1G, gc.sigP1R);
  SigmaLine("      observation P2              [cm] : ", gc.sigP2G, gc.sigP2R);
  SigmaLine("      observation P3[C1,P2]       [cm] : ", gc.sigPc3G, gc.sigPc3R);
  SigmaLine("      observation P3[P1,P2]       [cm] : ", gc.sigPp3G, gc.sigPp3R);
  SigmaLine("      observation L1              [cm] : ", gc.sigL1G, gc.sigL1R);
  SigmaLine("      observation L2              [cm] : ", gc.sigL2G, gc.sigL2R);
  SigmaLine("      observation L3[L1,L2]       [cm] : ", gc.sigL3G, gc.sigL3R);
  // The a-priori variance of unit weight is one value for all systems, so it fills both columns.
  SigmaLine("      reference std. dev. apriori [cm] : ", gc.sig0, gc.sig0);
  std::cout << std::endl << std::endl;
  std::cout.precision(prec);
}
