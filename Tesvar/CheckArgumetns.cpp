#include "CheckArgumetns.h"

#include <string>

#include "PROGINC/ArgumentChecks.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/UnusedFiles.h"

namespace {

void Warning(const char* msg) { ProgramWarning(prgutil::PrgName, msg); }
[[noreturn]] void Error(const char* msg) { ProgramError(prgutil::PrgName, msg); }

// Tesvar tests a file only while its option is in force.
bool DropIfInForceCantOpen(bool& isFile, const std::string& name, const char* msg) {
  return DropIfCantOpen(isFile, isFile, name, msg);
}

void Orbits(TesvarC& gc) {
  RequireEphemerisFile(gc.verbose, gc.gnavfile, gc.rnavfile, gc.enavfile, gc.sp3file);
  FatalIfCantOpen(gc.isGPSnav, gc.gnavfile, "GPS NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.isGLNnav, gc.rnavfile, "GLONAS NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.isGALnav, gc.enavfile, "GALILEO NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.isPEph, gc.sp3file, "MULTI-GNSS PRECISE EPHEMERIS FILE CAN NOT BE OPENED!");

  SelectOrbits(gc.isPEph, gc.isGPSnav, gc.isGLNnav, gc.isGALnav, gc.isGPS, gc.isGLN, gc.isGAL);

  DropIfInForceCantOpen(gc.isPclk, gc.pclkfile, "PRECISE MULTI-GNSS SATELLITE CLOCK FILE CAN NOT BE OPENED!");
  // Satellite clocks cancel in the double differences: the file would be read
  // and never used.
  if (gc.isPclk) {
    gc.isPclk = false;
    WarnFileNotUsed("PRECISE SATELLITE CLOCK FILE", gc.pclkfile, "SATELLITE CLOCKS CANCEL IN THE DOUBLE DIFFERENCES!");
  }
  DropIfInForceCantOpen(gc.isSCrx, gc.scrxfile, "GPS AND GLONASS SATELLITE PROBLEM FILE CAN NOT BE OPENED!");
}

void TroposphereFiles(TesvarC& gc) {
  DropTroposphereFile(gc.isVMF1file, gc.isVMF1file, gc.vmf1file,
                      "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE CAN NOT BE OPENED!", gc.TrpModel, gc.TrpMappFun, 4, 5);
  DropTroposphereFile(gc.isGPT2file, gc.isGPT2file, gc.gpt2file, "GPT2 TROPOSPHERE MODEL FILE CAN NOT BE OPENED!",
                      gc.TrpModel, gc.TrpMappFun, 3, 6);
  RequireTroposphereFiles(gc.isTrpModel, gc.TrpModel, gc.TrpMappFun, gc.isVMF1file, gc.isGPT2file);
}

void Ionosphere(TesvarC& gc) {
  CheckLog(gc.verbose, "         Ionosphere files!");
  DropIfInForceCantOpen(gc.isKlob, gc.ionkfile, "KLOBUCHAR IONOSPHERE FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.isIonx, gc.ionxfile, "IONEX IONOSPHERE FILE CAN NOT BE OPENED!");
  DropIfInForceCantOpen(gc.isMyion, gc.myionfile, "DIZEDA IONOSPHERE FILE CAN NOT BE OPENED!");
  RequireOneIonosphereModel(gc.isIonx, gc.isKlob, gc.isMyion);
}

void ModelFiles(TesvarC& gc) {
  CheckLog(gc.verbose, "         ANTEX - antenna phase variation file!");
  FatalIfCantOpen(gc.isAtx, gc.atxfile, "ANTEX FILE CAN NOT BE OPENED!");
  DropIfInForceCantOpen(gc.isPTide, gc.ptidefile, "EARTH ROTATION PARAMETERS FILE CAN NOT BE OPENED!");
  DropIfInForceCantOpen(gc.isOTide, gc.otidefile, "OCEAN LOADING TIDE FILE (BLQ) CAN NOT BE OPENED!");
  CheckLog(gc.verbose, "         A-priori coordinate file!");
  DropIfInForceCantOpen(gc.isAprCrd, gc.aprcrdfile,
                 "APRIORI COORDINATE FILE CAN NOT BE OPENED - USING VALUES FROM SINGLE DIFFERENCES FILE!");
  CheckLog(gc.verbose, "         GLONASS frequency channel file!");
  FatalIfCantOpen(gc.isGLNfrch, gc.glnfreqch, "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!");
}

void EstimationAndObservations(TesvarC& gc) {
  DefaultEstimationType(gc.verbose, gc.ifEstKin, gc.ifEstSta);
  CheckLog(gc.verbose, "         Observations in processing!!");
  if (!gc.ifC1 && !gc.ifP1 && !gc.ifP2 && !gc.ifPc3 && !gc.ifPp3 && !gc.ifL3 && !gc.ifL1 && !gc.ifL2 &&
      !gc.ifMW) {
    gc.ifL1 = true;
    Warning("LIST OF OBSERVATIONS IS NOT SET [-l option]: USING ONLY L1 OBSERVATIONS!");
  }
  // GLONASS phases need the frequency channel of every satellite (channel
  // file, or the GLONASS navigation file, which a precise orbit file has
  // switched off above); without a source every GLONASS wavelength would be
  // zero, so GLONASS is not processed at all.
  const bool phase = gc.ifL1 || gc.ifL2 || gc.ifL3 || gc.ifMW;
  // Only phases have ambiguities: the report would say fixing was done.
  if (gc.isFixAmb && !phase) {
    gc.isFixAmb = false;
    Warning("AMBIGUITY FIXING SET WITHOUT PHASE OBSERVATIONS [-l with L1, L2, L3 or MW] - NO AMBIGUITIES TO FIX!");
  }
  if (gc.isGLN && phase && !gc.isGLNfrch && !gc.isGLNnav) {
    gc.isGLN = false;
    Warning("GLONASS PHASE OBSERVATIONS SET BUT NO GLONASS FREQUENCY CHANNELS [-gf or -er] - NOT PROCESSING "
            "GLONASS SYSTEM!");
  }
}

void TroposphereRules(TesvarC& gc) {
  CheckTroposphereEstimation(gc.isTrpModel, gc.ifEstTropo, gc.ifEstTropoGrad);
  if (gc.ifEstTropo && !gc.ifEstTropoB && !gc.ifEstTropoR) {
    gc.ifEstTropoR = true;
    Warning("TROPOSPHERE PARAMETERS SET FOR ESTIMATION ON ROVER STATION ONLY!");
  }
  if (gc.ifEstTropoB && !gc.ifEstTropoR) {
    gc.ifEstTropoR = true;
    gc.ifEstTropoB = false;
    Warning("TROPOSPHERE PARAMETERS SET FOR ESTIMATION ON ROVER AND NOT BASE STATION!");
  }
  if (gc.ifEstTropoGrad && !gc.ifEstTropoGradB && !gc.ifEstTropoGradR) {
    gc.ifEstTropoGradR = true;
    Warning("TROPOSPHERE GRADIENT PARAMETERS SET FOR ESTIMATION ON ROVER STATION ONLY!");
  }
  if (gc.ifEstTropoGradB && !gc.ifEstTropoB) {
    gc.ifEstTropoGradB = false;
    Warning("ONLY TROPOSPHERE GRADIENTS SET FOR ESTIMATION [BASE STATION] - ABORTING!");
  }
  if (gc.ifEstTropoGradR && !gc.ifEstTropoR) {
    gc.ifEstTropoGradR = false;
    Warning("ONLY TROPOSPHERE GRADIENTS SET FOR ESTIMATION [ROVER STATION} - ABORTING!");
  }
  CheckTroposphereOutput(gc.ifEstTropo, gc.isOutTropFile);
  WarnEpochTroposphereFile(gc.isOutTropEphFile);
  CheckSolutionFiles(gc.ifEstSta, gc.ifEstKin, gc.isGNUPlotStat, gc.isGNUPlotKin, gc.isresfile);
  if (gc.ifEstTropo && gc.TropoInterval < 240.0L) {
    Warning("INTERVAL OF TROPOSPHERE ESTIMATION TO SHORT (<600S): USING DEFAULT - 2h!");
    gc.TropoInterval = 7199.0L;
  }
  // The constraint weights the difference of neighbouring nodes with
  // sig0 / TropoSigma^2: a sigma of zero or less has no meaning.
  if (gc.ifTropoSigma && !(gc.TropoSigma > 0.0L))
    Error("TROPOSPHERE CONSTRAINT SIGMA MUST BE POSITIVE [ use -tsSIGMA ]!");
  CheckGradientIntervals(gc.ifEstTropoGrad, gc.nTropoGradInt);
  // Each interval becomes unknowns of its own: a count beyond any day of
  // 1 s data would only overflow the sizes of the normal equations.
  if (gc.nTropoGradInt > 86400)
    Error("NUMBER OF TROPOSPHERE GRADIENT INTERVALS TOO LARGE (> 86400)!");
}

// m^2: variances of the observation types from the standard deviations of
// C/A code, P code and phase. The ionosphere-free factors are the squares of
// f1^2/(f1^2 - f2^2) and f2^2/(f1^2 - f2^2) (GPS L1/L2, Galileo E1/E5b), the
// Melbourne-Wuebbena factors the squares of f1/(f1 + f2) and f2/(f1 + f2),
// the L3 factor their sum; GLONASS uses the ratio 9/7.
void Variances(TesvarC& gc) {
  const long double c2 = gc.sigC * gc.sigC, p2 = gc.sigP * gc.sigP, l2 = gc.sigL * gc.sigL;

  gc.sigC1G = c2;
  gc.sigP1G = gc.sigP2G = p2;
  gc.sigPc3G = 6.480729930694451L * c2 + 2.389274370368131L * p2;
  gc.sigPp3G = 6.480729930694451L * p2 + 2.389274370368131L * p2;
  gc.sigMWG = 0.3158932281954286L * p2 + 0.1918056369545527L * p2;
  gc.sigL1G = gc.sigL2G = l2;
  gc.sigL3G = 8.870004301062582L * l2;

  gc.sigC1R = c2;
  gc.sigP1R = gc.sigP2R = p2;
  gc.sigPc3R = 6.443873443537999L * c2 + 2.366895663374839L * p2;
  gc.sigPp3R = 6.443873443537999L * p2 + 2.366895663374839L * p2;
  gc.sigMWR = 0.31640625L * p2 + 0.19140625L * p2;
  gc.sigL1R = gc.sigL2R = l2;
  gc.sigL3R = 8.751953125L * l2;

  gc.sigC1E = c2;
  gc.sigP1E = gc.sigP2E = p2;
  gc.sigPc3E = 5.865973190065785L * c2 + 2.022018941699774L * p2;
  gc.sigPp3E = 5.865973190065785L * p2 + 2.022018941699774L * p2;
  gc.sigMWE = 0.3205557958477509L * p2 + 0.1882028546712803L * p2;
  gc.sigL1E = gc.sigL2E = l2;
  gc.sigL3E = 7.887992131765559L * l2;

  // A-priori variance of unit weight, always from the GPS variances.
  const bool code = gc.ifC1 || gc.ifP1 || gc.ifP2 || gc.ifPc3 || gc.ifPp3;
  const bool phase = gc.ifL3 || gc.ifL1 || gc.ifL2;
  if (code && !phase) {
    if (gc.ifC1 || gc.ifP1 || gc.ifP2) gc.sig0 = gc.sigC1G;
    if (gc.ifPc3 || gc.ifPp3) gc.sig0 = gc.sigPc3G;
  } else if (phase && !code) {
    if (gc.ifL1 || gc.ifL2) gc.sig0 = gc.sigL1G;
    if (gc.ifL3) gc.sig0 = gc.sigL3G;
  } else if (code && phase) {
    gc.sig0 = (gc.sigL3G + gc.sigPc3G) / 2.0L;
  } else {
    // Only the Melbourne-Wuebbena combination: its own GPS variance.
    gc.sig0 = gc.sigMWG;
  }
}

}  // namespace

void CheckArgumetns(TesvarC& gc) {
  DefaultSatelliteSystems(gc.verbose, gc.isGPS, gc.isGLN, gc.isGAL);
  CheckObservationFile(gc.verbose, gc.sdfile, "SINGLE DIFFERENCES");
  Orbits(gc);
  TroposphereFiles(gc);
  Ionosphere(gc);
  ModelFiles(gc);
  EstimationAndObservations(gc);
  TroposphereRules(gc);
  Variances(gc);
}
