#include "CheckArgumetns.h"

#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

void Heading(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::CheckArguments():" << text << std::endl;
}

void Warning(const char* msg) { ProgramWarning(prgutil::PrgName, msg); }
[[noreturn]] void Error(const char* msg) { ProgramError(prgutil::PrgName, msg); }

// A file option is in force but its file cannot be opened.
bool CantOpen(bool isFile, const std::string& name) { return isFile && !FileExists(name); }

// An optional file that cannot be opened switches its option off with a
// warning; true when it did.
bool DropIfCantOpen(bool& isFile, const std::string& name, const char* msg) {
  if (!CantOpen(isFile, name)) return false;
  isFile = false;
  Warning(msg);
  return true;
}

void SatelliteSystems(TesvarC& gc) {
  Heading(gc.verbose, " CHECKING INPUT ARGUMETNS!");
  Heading(gc.verbose, "         SATELLITE SYSTEMS!");
  if (!gc.isGPS && !gc.isGLN && !gc.isGAL) {
    Warning("NO SATELLITE SYSTEM SET [-cs[G|R|E]] - SETTING ALL!");
    gc.isGPS = gc.isGLN = gc.isGAL = true;
  }
}

void ObservationFile(TesvarC& gc) {
  Heading(gc.verbose, "         SINGLE DIFFERENCES file!");
  if (gc.sdfile.empty()) Error("NO SINGLE DIFFERENCES (OBSERVATION) FILE SET!");
  if (!FileExists(gc.sdfile)) Error("SINGLE DIFFERENCES (OBSERVATION) FILE CAN NOT BE OPENED!");
}

void Orbits(TesvarC& gc) {
  Heading(gc.verbose, "         Ephemeris files!");
  if (gc.gnavfile.empty() && gc.rnavfile.empty() && gc.enavfile.empty() && gc.sp3file.empty())
    Error("NO EPHEMERIS FILE SET!");
  if (CantOpen(gc.isGPSnav, gc.gnavfile)) Error("GPS NAVIGATION FILE CAN NOT BE OPENED!");
  if (CantOpen(gc.isGLNnav, gc.rnavfile)) Error("GLONAS NAVIGATION FILE CAN NOT BE OPENED!");
  if (CantOpen(gc.isGALnav, gc.enavfile)) Error("GALILEO NAVIGATION FILE CAN NOT BE OPENED!");
  if (CantOpen(gc.isPEph, gc.sp3file)) Error("MULTI-GNSS PRECISE EPHEMERIS FILE CAN NOT BE OPENED!");

  if (gc.isPEph && (gc.isGPSnav || gc.isGLNnav || gc.isGALnav)) {
    gc.isGPSnav = gc.isGLNnav = gc.isGALnav = false;
    Warning("BOTH PRECISE EPHEMERIS AND (SOME) NAVIGATION FILES FOR SET -> USING ONLY PRECISE EPHEMERIS FILE!");
  }
  if (gc.isGPS && !gc.isGPSnav && !gc.isPEph) {
    gc.isGPS = false;
    Warning("GPS SYSTEM SET BUT NO EPHEMERIS FOR GPS SET (PRECISE AND NAVIGATION) - NOT PROCESSING GPS SYSTEM!");
  }
  if (gc.isGLN && !gc.isGLNnav && !gc.isPEph) {
    gc.isGLN = false;
    Warning("GLONASS SYSTEM SET BUT NO EPHEMERIS FOR GLONASS SET (PRECISE AND NAVIGATION) - NOT PROCESSING "
            "GLONASS SYSTEM!");
  }
  if (gc.isGAL && !gc.isGALnav && !gc.isPEph) {
    gc.isGAL = false;
    Warning("GALILEO SYSTEM SET BUT NO EPHEMERIS FOR GALILEO SET (PRECISE AND NAVIGATION) - NOT PROCESSING "
            "GALILEO SYSTEM!");
  }

  DropIfCantOpen(gc.isPclk, gc.pclkfile, "PRECISE MULTI-GNSS SATELLITE CLOCK FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isSCrx, gc.scrxfile, "GPS AND GLONASS SATELLITE PROBLEM FILE CAN NOT BE OPENED!");
}

void TroposphereFiles(TesvarC& gc) {
  if (DropIfCantOpen(gc.isVMF1file, gc.vmf1file,
                     "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE CAN NOT BE OPENED!")) {
    if (gc.TrpModel == 4) {
      gc.TrpModel = 0;
      Warning("TROPOSPHERE MODEL SET TO DEFAULT - SAASTAMOINEN!");
    }
    if (gc.TrpMappFun == 5) {
      gc.TrpMappFun = 0;
      Warning("TROPOSPHERE MAPPING FUNCTION SET TO DEFAULT - NIELL!");
    }
  }
  if (DropIfCantOpen(gc.isGPT2file, gc.gpt2file, "GPT2 TROPOSPHERE MODEL FILE CAN NOT BE OPENED!")) {
    if (gc.TrpModel == 3) {
      gc.TrpModel = 0;
      Warning("TROPOSPHERE MODEL SET TO DEFAULT - SAASTAMOINEN!");
    }
    if (gc.TrpMappFun == 6) {
      gc.TrpMappFun = 0;
      Warning("TROPOSPHERE MAPPING FUNCTION SET TO DEFAULT - NIELL!");
    }
  }
  // A model or mapping function that lives on a file is refused when the
  // file is not given: without it every delay or coefficient would be 0.
  if (!gc.isTrpModel) return;
  if (gc.TrpModel == 4 && !gc.isVMF1file)
    Error("VIENNA TROPOSPHERE MODEL SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!");
  if (gc.TrpMappFun == 5 && !gc.isVMF1file)
    Error("VMF1 TROPOSPHERE MAPPING FUNCTION SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!");
  if (gc.TrpModel == 3 && !gc.isGPT2file)
    Error("GPT2 TROPOSPHERE MODEL SET WITHOUT GPT2 GRID FILE [ use -g2FILENAME ]!");
  // The GPT2 mapping function takes its coefficients from the GPT2 zenith
  // model of the same evaluation.
  if (gc.TrpMappFun == 6 && gc.TrpModel != 3)
    Error("GPT2 TROPOSPHERE MAPPING FUNCTION NEEDS THE GPT2 TROPOSPHERE MODEL [ use -tmGPT2,GLPT2 ]!");
}

void Ionosphere(TesvarC& gc) {
  Heading(gc.verbose, "         Ionosphere files!");
  DropIfCantOpen(gc.isKlob, gc.ionkfile, "KLOBUCHAR IONOSPHERE FILE CAN NOT BE OPENED!");
  if (CantOpen(gc.isIonx, gc.ionxfile)) Error("IONEX IONOSPHERE FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isMyion, gc.myionfile, "DIZEDA IONOSPHERE FILE CAN NOT BE OPENED!");
  if (static_cast<int>(gc.isIonx) + static_cast<int>(gc.isKlob) + static_cast<int>(gc.isMyion) > 1)
    Error("MULTIPLE IONOSPHERE MODELS SET IN PROCESSING!");
}

void ModelFiles(TesvarC& gc) {
  Heading(gc.verbose, "         ANTEX - antenna phase variation file!");
  if (CantOpen(gc.isAtx, gc.atxfile)) Error("ANTEX FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isPTide, gc.ptidefile, "EARTH ROTATION PARAMETERS FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isOTide, gc.otidefile, "OCEAN LOADING TIDE FILE (BLQ) CAN NOT BE OPENED!");
  Heading(gc.verbose, "         A-priori coordinate file!");
  DropIfCantOpen(gc.isAprCrd, gc.aprcrdfile,
                 "APRIORI COORDINATE FILE CAN NOT BE OPENED - USING VALUES FROM SINGLE DIFFERENCES FILE!");
  Heading(gc.verbose, "         GLONASS frequency channel file!");
  if (CantOpen(gc.isGLNfrch, gc.glnfreqch)) Error("GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!");
}

void EstimationAndObservations(TesvarC& gc) {
  Heading(gc.verbose, "         Estimation type!!");
  if (!gc.ifEstKin && !gc.ifEstSta) {
    gc.ifEstSta = true;
    Warning("TYPE OF ESTIMATION IS NOT SET [-x option]: USING DEFAULT SETTING - STATIC ESTIMATION!");
  }
  Heading(gc.verbose, "         Observations in processing!!");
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
  if (gc.isGLN && phase && !gc.isGLNfrch && !gc.isGLNnav) {
    gc.isGLN = false;
    Warning("GLONASS PHASE OBSERVATIONS SET BUT NO GLONASS FREQUENCY CHANNELS [-gf or -er] - NOT PROCESSING "
            "GLONASS SYSTEM!");
  }
}

void TroposphereRules(TesvarC& gc) {
  if (gc.ifEstTropo && !gc.isTrpModel) {
    gc.ifEstTropo = false;
    Warning("TROPOSPHERE ESTIMATION SET WITHOUT TROPOSPHERE MODEL - WILL NOT ESTIMATE TROPOSPHERE PARAMETERS!");
  }
  if (gc.ifEstTropoGrad && !gc.ifEstTropo) {
    gc.ifEstTropoGrad = false;
    Warning("ONLY TROPOSPHERE GRADIENTS SET FOR ESTIMATION - ABORTING!");
  }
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
  if (gc.isOutTropFile && !gc.ifEstTropo) {
    gc.isOutTropFile = false;
    Warning("ESTIMATION OF TROPOSPHERE DELAYS IS NOT SET: NO TROPOSPHERE OUTPUT FILE WILL BE WRITTEN!");
  }
  if (gc.ifEstTropo && gc.TropoInterval < 240.0L) {
    Warning("INTERVAL OF TROPOSPHERE ESTIMATION TO SHORT (<600S): USING DEFAULT - 2h!");
    gc.TropoInterval = 7199.0L;
  }
  // The constraint weights the difference of neighbouring nodes with
  // sig0 / TropoSigma^2: a sigma of zero or less has no meaning.
  if (gc.ifTropoSigma && !(gc.TropoSigma > 0.0L))
    Error("TROPOSPHERE CONSTRAINT SIGMA MUST BE POSITIVE [ use -tsSIGMA ]!");
  if (gc.ifEstTropoGrad && gc.nTropoGradInt < 0) {
    gc.nTropoGradInt = 1;
    Warning("NUMBER OF TROPOSPHERE GRADIENT INTERVALS MUST BE POZITIVE NUMBER - SETTING TO 1!");
  }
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
  SatelliteSystems(gc);
  ObservationFile(gc);
  Orbits(gc);
  TroposphereFiles(gc);
  Ionosphere(gc);
  ModelFiles(gc);
  EstimationAndObservations(gc);
  TroposphereRules(gc);
  Variances(gc);
}
