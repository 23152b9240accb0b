#include "Kolmir_CheckArguments.h"

#include <cmath>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::CheckArguments():" << text << std::endl;
}

void Warning(const char* msg) { ProgramWarning(prgutil::PrgName, msg); }
[[noreturn]] void Error(const char* msg) { ProgramError(prgutil::PrgName, msg); }

// A named file that cannot be opened; an empty name is never tested.
bool CantOpen(const std::string& name) { return !name.empty() && !FileExists(name); }

// An optional file that cannot be opened switches its option off with a
// warning; true when it did.
bool DropIfCantOpen(bool& isFile, const std::string& name, const char* msg) {
  if (!CantOpen(name)) return false;
  isFile = false;
  Warning(msg);
  return true;
}

void FatalIfCantOpen(const std::string& name, const char* msg) {
  if (CantOpen(name)) Error(msg);
}

// Squares of the ionosphere-free coefficients a = f1^2/(f1^2 - f2^2) and
// b = f2^2/(f1^2 - f2^2) of the first and second carrier.
struct IonoFree {
  long double a2, b2, sum;
};
// GPS L1 1575.42 MHz, L2 1227.60 MHz.
constexpr IonoFree kGPS{6.480729930694451041L, 2.389274370368130746L, 8.870004301062581787L};
// GLONASS, frequency ratio 9/7: a = 81/32, b = 49/32.
constexpr IonoFree kGLONASS{6.4072265625L, 2.3447265625L, 8.751953125L};
// Galileo E1 1575.42 MHz, E5b 1207.14 MHz.
constexpr IonoFree kGalileo{5.865973190065784779L, 2.022018941699773748L, 7.887992131765558528L};

void SatelliteSystems(MurdelC& gc) {
  Log(gc.verbose, " CHECKING INPUT ARGUMETNS!");
  Log(gc.verbose, "         SATELLITE SYSTEMS!");
  if (!gc.isGPS && !gc.isGLN && !gc.isGAL) {
    Warning("NO SATELLITE SYSTEM SET [-cs[G|R|E]] - SETTING ALL!");
    gc.isGPS = gc.isGLN = gc.isGAL = true;
  }
}

void ObservationFile(MurdelC& gc) {
  Log(gc.verbose, "         RINEX file!");
  if (gc.rnxfile.empty()) Error("NO RINEX (OBSERVATION) FILE SET!");
  if (!FileExists(gc.rnxfile)) Error("RINEX (OBSERVATION) FILE CAN NOT BE OPENED!");
}

void Orbits(MurdelC& gc) {
  Log(gc.verbose, "         Ephemeris files!");
  if (gc.gnavfile.empty() && gc.rnavfile.empty() && gc.enavfile.empty() && gc.sp3file.empty())
    Error("NO EPHEMERIS FILE SET!");
  FatalIfCantOpen(gc.gnavfile, "GPS NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.rnavfile, "GLONAS NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.enavfile, "GALILEO NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.sp3file, "MULTI-GNSS PRECISE EPHEMERIS FILE CAN NOT BE OPENED!");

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
}

void OptionalInputs(MurdelC& gc) {
  DropIfCantOpen(gc.isPclk, gc.pclkfile, "PRECISE MULTI-GNSS SATELLITE CLOCK FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isClkErr, gc.clkFName, "APRIORI RECEIVER CLOCK ERROR FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isSCrx, gc.scrxfile, "GPS AND GLONASS SATELLITE PROBLEM FILE CAN NOT BE OPENED!");

  if (gc.isGPSxdcb && !gc.isGPS) {
    gc.isGPSxdcb = false;
    Warning("GPS OBSERVATIONS WILL NOT BE PROCESSED -> GPS DCB VALUES UNKONWNS UNSET!");
  }
  if (gc.isGLNxdcb && !gc.isGLN) {
    gc.isGLNxdcb = false;
    Warning("GLONASS OBSERVATIONS WILL NOT BE PROCESSED -> GLONASS DCB VALUES UNKONWNS UNSET!");
  }
  if (gc.isGALxdcb && !gc.isGAL) {
    gc.isGALxdcb = false;
    Warning("GALILEO OBSERVATIONS WILL NOT BE PROCESSED -> GALILEO DCB VALUES UNKONWNS UNSET!");
  }

  DropIfCantOpen(gc.isMP1, gc.mp1file, "MULTIPATH FILE (P1) CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isMP2, gc.mp2file, "MULTIPATH FILE (P2) CAN NOT BE OPENED!");
}

// A troposphere file that cannot be opened drops the model and mapping
// function that need it back to the defaults.
void DropTroposphereFile(MurdelC& gc, bool& isFile, const std::string& name, const char* msg, int16_t model,
                         int16_t mapping) {
  if (!DropIfCantOpen(isFile, name, msg)) return;
  if (gc.TrpModel == model) {
    gc.TrpModel = 0;
    Warning("TROPOSPHERE MODEL SET TO DEFAULT - SAASTAMOINEN!");
  }
  if (gc.TrpMappFun == mapping) {
    gc.TrpMappFun = 0;
    Warning("TROPOSPHERE MAPPING FUNCTION SET TO DEFAULT - NIELL!");
  }
}

void ModelFiles(MurdelC& gc) {
  DropTroposphereFile(gc, gc.isVMF1file, gc.vmf1file, "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE CAN NOT BE OPENED!",
                      4, 5);
  DropTroposphereFile(gc, gc.isGPT2file, gc.gpt2file, "GPT2 TROPOSPHERE MODEL FILE CAN NOT BE OPENED!", 3, 6);

  Log(gc.verbose, "         Ionosphere files!");
  DropIfCantOpen(gc.isKlob, gc.ionkfile, "KLOBUCHAR IONOSPHERE FILE CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.ionxfile, "IONEX IONOSPHERE FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isMyion, gc.myionfile, "DIZEDA IONOSPHERE FILE CAN NOT BE OPENED!");
  if (static_cast<int>(gc.isIonx) + static_cast<int>(gc.isKlob) + static_cast<int>(gc.isMyion) > 1)
    Error("MULTIPLE IONOSPHERE MODELS SET IN PROCESSING!");

  Log(gc.verbose, "         ANTEX - antenna phase variation file!");
  FatalIfCantOpen(gc.atxfile, "ANTEX FILE CAN NOT BE OPENED!");

  Log(gc.verbose, "         Differential Code Biases files!");
  FatalIfCantOpen(gc.dcbp1p2file, "DCB FILE - P1P2 CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.dcbp1c1file, "DCB FILE - P1C1 CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.dcbp2c2file, "DCB FILE - P2C2 CAN NOT BE OPENED!");
  FatalIfCantOpen(gc.mydbcfile, "DCB FILE - Rimbel RESULT CAN NOT BE OPENED!");

  DropIfCantOpen(gc.isPTide, gc.ptidefile, "EARTH ROTATION PARAMETERS FILE CAN NOT BE OPENED!");
  DropIfCantOpen(gc.isOTide, gc.otidefile, "OCEAN LOADING TIDE FILE (BLQ) CAN NOT BE OPENED!");

  Log(gc.verbose, "         A-priori coordinate file!");
  DropIfCantOpen(gc.isAprCrd, gc.aprcrdfile, "APRIORI COORDINATE FILE CAN NOT BE OPENED - USING RINEX VALUES!");

  Log(gc.verbose, "         GLONASS frequency channel file!");
  FatalIfCantOpen(gc.glnfreqch, "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!");
}

void EstimationAndObservations(MurdelC& gc) {
  Log(gc.verbose, "         Estimation type!!");
  if (!gc.ifEstKin && !gc.ifEstSta) {
    gc.ifEstSta = true;
    Warning("TYPE OF ESTIMATION IS NOT SET [-x option]: USING DEFAULT SETTING - STATIC ESTIMATION!");
  }
  Log(gc.verbose, "         Observations in processing!!");
  if (!gc.ifC1 && !gc.ifP1 && !gc.ifP2 && !gc.ifPc3 && !gc.ifPp3 && !gc.ifL3) {
    gc.ifC1 = true;
    Warning("LIST OF OBSERVATIONS IS NOT SET [-l option]: USING ONLY C1 OBSERVATIONS!");
  }
  // The L3 filter measures every phase against an ionosphere-free code;
  // without one it has nothing to filter with.
  if (gc.ifL3 && !gc.ifPc3 && !gc.ifPp3)
    Error("L3 PHASE OBSERVATIONS NEED IONOSPHERE-FREE CODE OBSERVATIONS [ use -l with Pc3 or Pp3 ]!");
}

void TroposphereRules(MurdelC& gc) {
  if (gc.ifEstTropo && !gc.isTrpModel) {
    gc.ifEstTropo = false;
    Warning("TROPOSPHERE ESTIMATION SET WITHOUT TROPOSPHERE MODEL - WILL NOT ESTIMATE TROPOSPHERE PARAMETERS!");
  }
  if (gc.ifEstTropoGrad && !gc.ifEstTropo) {
    gc.ifEstTropoGrad = false;
    Warning("ONLY TROPOSPHERE GRADIENTS SET FOR ESTIMATION - ABORTING!");
  }
  if (gc.ifEstTropoGrad && gc.nTropoGradInt < 0) {
    gc.nTropoGradInt = 1;
    Warning("NUMBER OF TROPOSPHERE GRADIENT INTERVALS MUST BE POZITIVE NUMBER - SETTING TO 1!");
  }
  // The troposphere nodes follow one another by the interval: with zero or
  // less (or a value that is not a number) their count never ends.
  if (gc.ifEstTropo && !(std::isfinite(gc.TropoInterval) && gc.TropoInterval > 0.0L && std::isfinite(gc.TropoShift)))
    Error("TROPOSPHERE ESTIMATION INTERVAL MUST BE A POSITIVE TIME [ use -tih:m:s ]!");
}

void OutputsAndThresholds(MurdelC& gc) {
  if (gc.isOutDCBFile && !gc.isGPSxdcb && !gc.isGLNxdcb && !gc.isGALxdcb) {
    gc.isOutDCBFile = false;
    Warning("DCB ESTIMATION IS NOT SET: NO DCB OUTPUT FILE WILL BE WRITTEN!");
  }
  if (gc.isOutTropFile && !gc.ifEstTropo) {
    gc.isOutTropFile = false;
    Warning("ESTIMATION OF TROPOSPHERE DELAYS IS NOT SET: NO TROPOSPHERE OUTPUT FILE WILL BE WRITTEN!");
  }
  if (gc.isMinDailyObs && gc.MinDailyObs < 0.0) {
    gc.isMinDailyObs = false;
    Warning("MINIMUM DAILY NUMBER OF DATA MUST BE IN RANGE  0% - 100%: NOT USING THIS PARAMETER!");
  }
  if (gc.isMinDailyObs && gc.MinDailyObs > 100.0) {
    gc.isMinDailyObs = false;
    Warning("MINIMUM DAILY NUMBER OF DATA MUST BE IN RANGE  0% - 100%: NOT USING THIS PARAMETER!");
  }
  if (gc.isThresL4 && gc.ThresL40 < 0.0L) {
    Warning("L4 THRESHOLD SET NEGATIVE - USING DEFAULT 5cm!");
    gc.ThresL40 = 0.05L;
  }
  if (gc.isThresL4 && gc.dThresL4 < 0.0L) {
    Warning("L4-RATE THRESHOLD SET NEGATIVE - USING DEFAULT 2cm!");
    gc.dThresL4 = 0.02L;
  }
}

// Weight (sig0 / sigma)^2 of an observation of standard deviation sigma.
long double Weight(long double sig0, long double sigma) { return sig0 / sigma * sig0 / sigma; }

void SystemAccuracies(MurdelC& gc, const IonoFree& c, long double& sPc3, long double& sPp3, long double& sL3) {
  sPc3 = std::sqrt(gc.sigC * gc.sigC * c.a2 + gc.sigP * gc.sigP * c.b2);  // C1 on L1, P2 on L2
  sPp3 = gc.sigP * std::sqrt(c.sum);
  sL3 = gc.sigL1 * std::sqrt(c.sum);
}

void AccuraciesAndWeights(MurdelC& gc) {
  if (gc.ifL3) gc.sig0 = 0.05L;
  gc.p0C = Weight(gc.sig0, gc.sigC);
  gc.p0P = Weight(gc.sig0, gc.sigP);
  SystemAccuracies(gc, kGPS, gc.sigPc3G, gc.sigPp3G, gc.sigL3G);
  SystemAccuracies(gc, kGLONASS, gc.sigPc3R, gc.sigPp3R, gc.sigL3R);
  SystemAccuracies(gc, kGalileo, gc.sigPc3E, gc.sigPp3E, gc.sigL3E);
  gc.p0Pc3G = Weight(gc.sig0, gc.sigPc3G);
  gc.p0Pc3R = Weight(gc.sig0, gc.sigPc3R);
  gc.p0Pc3E = Weight(gc.sig0, gc.sigPc3E);
  gc.p0Pp3G = Weight(gc.sig0, gc.sigPp3G);
  gc.p0Pp3R = Weight(gc.sig0, gc.sigPp3R);
  gc.p0Pp3E = Weight(gc.sig0, gc.sigPp3E);
  gc.p0L3G = Weight(gc.sig0, gc.sigL3G);
  gc.p0L3R = Weight(gc.sig0, gc.sigL3R);
  gc.p0L3E = Weight(gc.sig0, gc.sigL3E);
}

}  // namespace

void CheckArguments(MurdelC& gc) {
  SatelliteSystems(gc);
  ObservationFile(gc);
  Orbits(gc);
  OptionalInputs(gc);
  ModelFiles(gc);
  EstimationAndObservations(gc);
  TroposphereRules(gc);
  OutputsAndThresholds(gc);
  AccuraciesAndWeights(gc);
}
