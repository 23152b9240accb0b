// Tesvar: GNSS baseline between a base and a rover receiver from code and
// carrier-phase double differences of a single-differences observation file.
// main owns every object of the run and calls the steps in their fixed
// order; each step decides from the state object whether it has work.

#include <iostream>

#include "ApplyATXVal.h"
#include "ApplyCorrections.h"
#include "C1P2Filter.h"
#include "CheckArgumetns.h"
#include "CheckEstimate.h"
#include "ConAmbiguities.h"
#include "FixAmbiguities.h"
#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSSf2/GNSS_ExcludeProblemSat.h"
#include "GNSSf2/NoEstimate.h"
#include "GNSSf2/UnusedInputFiles.h"
#include "GetEclipsing.h"
#include "GetReceiverProperties.h"
#include "MWAmbiguities.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ProgramUtil.h"
#include "ParseArgumetns.h"
#include "PhaseWindUp.h"
#include "PrintArgumetns.h"
#include "PrintFixed.h"
#include "PrintFloat.h"
#include "PrintResStatic.h"
#include "ProcFixed.h"
#include "ProcFloat.h"
#include "ProcKinematic.h"
#include "ReadFiles.h"
#include "ResCheck.h"
#include "SetAmbiguities.h"
#include "SetFiles.h"
#include "SetLinearCombinations.h"
#include "SetRefSatellite.h"
#include "SetUnknowns.h"
#include "TesvarC.h"

int main(int argc, const char** argv) {
  prgutil::PrgName = "Tesvar";

  PhsDiffHeader sdh;
  PhsDiffData sdd(sdh);
  PhsDiff sd(sdh, sdd);
  IONEXHeader ionxh;
  IONEXData ionxd(ionxh);
  IONEX ionx(ionxh, ionxd);
  TesvarC gc(sdh, sdd, sd, ionxh, ionxd, ionx);

  ParseArgumetns(gc, argc, argv);

  if (gc.GetRunProg()) {
    CheckArgumetns(gc);
    PrintArgumetns(gc);
    SetFiles(gc);
    ReadFiles(gc);

    ProgramSubTitle("PREPROCESSING OF PHASE/CODE GNSS DATA:", 0);
    std::cout << std::endl;
    gc.scrxRemoved = ExcludeProblemSat(gc.sdh, gc.sdd, gc.GetSatCRX(), gc.GetIsSCRX(), gc.GetVerbose());
    gc.scrxRemoved.KeepRunSystems(gc.isGPS, gc.isGLN, gc.isGAL);
    GetReceiverProperties(gc);
    ApplyCorrections(gc);
    ApplyATXVal(gc);
    C1P2Filter(gc);
    SetLinearCombinations(gc);
    SetAmbiguities(gc);
    ConAmbiguities(gc);
    MWAmbiguities(gc);
    PhaseWindUp(gc);
    GetEclipsing(gc);
    SetRefSatellite(gc);
    SetUnknowns(gc);

    ProgramSubTitle("PROCESSING OF PHASE/CODE DOUBLE DIFFERENCE GNSS DATA - FLOAT SOLUTION:", 0);
    std::cout << std::endl;
    ProcFloat(gc);
    CheckFloatEstimate(gc);
    ResCheck(gc);
    // The outlier check excluded observations: the float solution once more,
    // from the state the first solution and the check left.
    if (gc.GetNOutl()) {
      ProcFloat(gc);
      CheckFloatEstimate(gc);
    }
    CheckPhaseUsed(gc);
    unusedfiles::WarnUnusedFiles(gc, gc.nIonApplied, 0);
    PrintFloat(gc);
    FixAmbiguities(gc);
    ProcFixed(gc);
    PrintFixed(gc);
    PrintResStatic(gc);
    noestimate::CheckKinematic(gc.ifEstKin && !gc.ifEstSta, ProcKinematic(gc));
  }

  // A result or redirection file that was not written fails the run.
  return EndRun(gc.GetVerbose());
}
