// Kolmir: precise point positioning of one receiver from the code and phase
// observations of a RINEX version 2 file. main owns every object of the run
// and calls the steps in their fixed order; each step decides from the state
// object whether it has work.

#include <iostream>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/RINEX.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSSf2/GNSS_CheckRNXEpochs.h"
#include "GNSSf2/GNSS_ExcludeProblemSat.h"
#include "GNSSf2/NoEstimate.h"
#include "GNSSf2/UnusedInputFiles.h"
#include "Kolmir_AntennaPhaseCenter.h"
#include "Kolmir_ApplyCorrections.h"
#include "Kolmir_C1P1Copy.h"
#include "Kolmir_C1P1Filter.h"
#include "Kolmir_C1P2Filter.h"
#include "Kolmir_C2P2Copy.h"
#include "Kolmir_C2P2Filter.h"
#include "Kolmir_CheckArguments.h"
#include "Kolmir_CheckEstimate.h"
#include "Kolmir_ConAmbiguities.h"
#include "Kolmir_Eclipsing.h"
#include "Kolmir_GetFiles.h"
#include "Kolmir_GetInitPos.h"
#include "Kolmir_L3Filter.h"
#include "Kolmir_MWAmbiguities.h"
#include "Kolmir_PrintArguments.h"
#include "Kolmir_PrintPRCs.h"
#include "Kolmir_PrintResStatic.h"
#include "Kolmir_PrintStatic.h"
#include "Kolmir_ProcClock.h"
#include "Kolmir_ProcKinematic.h"
#include "Kolmir_ProcStatic.h"
#include "Kolmir_ReadFiles.h"
#include "Kolmir_ResCheck.h"
#include "Kolmir_SetAmbiguities.h"
#include "Kolmir_SetFiles.h"
#include "Kolmir_SetLinCombinations.h"
#include "Kolmir_SetRNXCheckType.h"
#include "Kolmir_SetUnknowns.h"
#include "Kolmir_SplitMidnightAmbs.h"
#include "MurdelC.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ProgramUtil.h"

int main(int argc, const char** argv) {
  prgutil::PrgName = "Kolmir";

  RINEXHeader rnxh;
  RINEXData rnxd(rnxh);
  RINEX rnx(rnxh, rnxd);
  IONEXHeader ionxh;
  IONEXData ionxd(ionxh);
  IONEX ionx(ionxh, ionxd);
  MurdelC gc(rnxh, rnxd, rnx, ionxh, ionxd, ionx);

  ParseArguments(gc, argc, argv);

  if (gc.GetRunProg()) {
    CheckArguments(gc);
    PrintArguments(gc);
    SetFiles(gc);
    ReadFiles(gc);

    ProgramSubTitle("PREPROCESSING OF PHASE/CODE GNSS DATA:", 0);
    std::cout << std::endl;
    gc.scrxRemoved = ExcludeProblemSat(rnxh, rnxd, gc.GetSatCRX(), gc.GetIsSCRX(), gc.GetVerbose());
    gc.scrxRemoved.KeepRunSystems(gc.isGPS, gc.isGLN, gc.isGAL);
    GetReceiverProperties(gc);
    ApplyCorrections(gc);
    ApplyATXVal(gc);
    C1P1Copy(gc);
    C2P2Copy(gc);
    C1P1Filter(gc);
    C2P2Filter(gc);
    C1P2Filter(gc);
    UseObservedSystems(gc);
    SetLinearCombinations(gc);
    SetRNXCheckType(gc);
    CheckRNXEpochs(rnxh, rnxd, gc.GetIsGPS(), gc.GetIsGLN(), gc.GetIsGAL(), gc.GetVerbose());
    ProcClock(gc);
    SetAmbiguities(gc);
    ConAmbiguities(gc);
    SplitMidnightAmbs(gc);
    MWAmbiguities(gc);
    L3Filter(gc);
    PhaseWindUp(gc);
    GetEclipsing(gc);
    SetUnknowns(gc);

    ProgramSubTitle("FINAL PROCESSING OF PHASE/CODE GNSS DATA:", 0);
    std::cout << std::endl;
    ProcStatic(gc);
    CheckStaticEstimate(gc);
    ResCheck(gc);
    // The outlier check removed observations: the static solution once more.
    if (gc.GetNOutl()) {
      ProcStatic(gc);
      CheckStaticEstimate(gc);
    }
    CheckPhaseUsed(gc);
    unusedfiles::WarnUnusedFiles(gc, gc.nIonApplied, gc.nIonexBiases);

    ProgramSubTitle("PPP PROCESSING RESULTS:", 0);
    std::cout << std::endl;
    PrintStatic(gc);
    PrintResStatic(gc);
    noestimate::CheckKinematic(gc.ifEstKin && !gc.ifEstSta, ProcKinematic(gc));
    PrintPRCs(gc);
  }

  // A result or redirection file that was not written fails the run.
  return EndRun(gc.GetVerbose());
}
