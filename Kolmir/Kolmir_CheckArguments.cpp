/*
 * Settles the parsed options before any processing, in fixed stages: default systems and the
 * observation file, then orbit files, optional inputs, model files, observation choices,
 * troposphere rules, outputs and thresholds, and last the accuracies and weights. A named file
 * that cannot be opened either clears its flag with a warning or ends the run, depending on the
 * helper. Later stages read flags that earlier ones cleared. For example, the DCB estimation flags
 * dropped in OptionalInputs decide whether the DCB output file is kept.
 */
#include "Kolmir_CheckArguments.h"

#include <cmath>
#include <string>

#include "PROGINC/ArgumentChecks.h"
#include "PROGINC/OptionValue.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/UnusedFiles.h"

namespace {

void Warning(const char* msg) { ProgramWarning(prgutil::PrgName, msg); }
[[noreturn]] void Error(const char* msg) { ProgramError(prgutil::PrgName, msg); }

// Kolmir tests a file whenever its name is given, whatever its option says.
bool DropIfNamedCantOpen(bool& isFile, const std::string& name, const char* msg) {
  return DropIfCantOpen(isFile, !name.empty(), name, msg);
}
void FatalIfNamedCantOpen(const std::string& name, const char* msg) { FatalIfCantOpen(!name.empty(), name, msg); }

// Squares of the ionosphere-free coefficients a = f1^2/(f1^2 - f2^2) and
// b = f2^2/(f1^2 - f2^2) of the first and second carrier.
struct IonoFree {
  // sum is a2 + b2; e.g. GLONASS gives (81/32)^2 = 6.4072265625 plus (49/32)^2 = 2.3447265625,
  // which is 8.751953125.
  long double a2, b2, sum;
};
// GPS L1 1575.42 MHz, L2 1227.60 MHz.
constexpr IonoFree kGPS{6.480729930694451041L, 2.389274370368130746L, 8.870004301062581787L};
// GLONASS, frequency ratio 9/7: a = 81/32, b = 49/32.
constexpr IonoFree kGLONASS{6.4072265625L, 2.3447265625L, 8.751953125L};
// Galileo E1 1575.42 MHz, E5b 1207.14 MHz.
constexpr IonoFree kGalileo{5.865973190065784779L, 2.022018941699773748L, 7.887992131765558528L};

void Orbits(MurdelC& gc) {
  RequireEphemerisFile(gc.verbose, gc.gnavfile, gc.rnavfile, gc.enavfile, gc.sp3file);
  // Any named broadcast or precise orbit file that cannot be opened ends the run.
  FatalIfNamedCantOpen(gc.gnavfile, "GPS NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.rnavfile, "GLONAS NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.enavfile, "GALILEO NAVIGATION FILE CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.sp3file, "MULTI-GNSS PRECISE EPHEMERIS FILE CAN NOT BE OPENED!");
  SelectOrbits(gc.isPEph, gc.isGPSnav, gc.isGLNnav, gc.isGALnav, gc.isGPS, gc.isGLN, gc.isGAL);
}

void OptionalInputs(MurdelC& gc) {
  // The clock file is first tested for opening and then may still be dropped for lack of a precise
  // orbit.
  DropIfNamedCantOpen(gc.isPclk, gc.pclkfile, "PRECISE MULTI-GNSS SATELLITE CLOCK FILE CAN NOT BE OPENED!");
  // The clock file replaces the clocks of a precise orbit file; broadcast
  // orbits keep their own clocks.
  if (gc.isPclk && !gc.isPEph) {
    gc.isPclk = false;
    WarnFileNotUsed("PRECISE SATELLITE CLOCK FILE", gc.pclkfile,
                    "IT REPLACES THE CLOCKS OF A PRECISE ORBIT FILE [-ep], AND THE BROADCAST ORBITS KEEP THEIR OWN "
                    "CLOCKS!");
  }
  DropIfNamedCantOpen(gc.isClkErr, gc.clkFName, "APRIORI RECEIVER CLOCK ERROR FILE CAN NOT BE OPENED!");
  DropIfNamedCantOpen(gc.isSCrx, gc.scrxfile, "GPS AND GLONASS SATELLITE PROBLEM FILE CAN NOT BE OPENED!");

  // DCB estimation of a system that is not processed is switched off; OutputsAndThresholds reads
  // these flags when it decides on the DCB output file.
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

  DropIfNamedCantOpen(gc.isMP1, gc.mp1file, "MULTIPATH FILE (P1) CAN NOT BE OPENED!");
  DropIfNamedCantOpen(gc.isMP2, gc.mp2file, "MULTIPATH FILE (P2) CAN NOT BE OPENED!");
}

void ModelFiles(MurdelC& gc) {
  DropTroposphereFile(gc.isVMF1file, !gc.vmf1file.empty(), gc.vmf1file,
                      "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE CAN NOT BE OPENED!", gc.TrpModel, gc.TrpMappFun, 4, 5);
  DropTroposphereFile(gc.isGPT2file, !gc.gpt2file.empty(), gc.gpt2file,
                      "GPT2 TROPOSPHERE MODEL FILE CAN NOT BE OPENED!", gc.TrpModel, gc.TrpMappFun, 3, 6);
  // This check runs after both drops, so it sees the flags and model settings they may have
  // changed.
  RequireTroposphereFiles(gc.isTrpModel, gc.TrpModel, gc.TrpMappFun, gc.isVMF1file, gc.isGPT2file);

  CheckLog(gc.verbose, "         Ionosphere files!");
  DropIfNamedCantOpen(gc.isKlob, gc.ionkfile, "KLOBUCHAR IONOSPHERE FILE CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.ionxfile, "IONEX IONOSPHERE FILE CAN NOT BE OPENED!");
  DropIfNamedCantOpen(gc.isMyion, gc.myionfile, "DIZEDA IONOSPHERE FILE CAN NOT BE OPENED!");
  // The single-model check runs after all three ionosphere files have been tested.
  RequireOneIonosphereModel(gc.isIonx, gc.isKlob, gc.isMyion);

  CheckLog(gc.verbose, "         ANTEX - antenna phase variation file!");
  FatalIfNamedCantOpen(gc.atxfile, "ANTEX FILE CAN NOT BE OPENED!");

  CheckLog(gc.verbose, "         Differential Code Biases files!");
  FatalIfNamedCantOpen(gc.dcbp1p2file, "DCB FILE - P1P2 CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.dcbp1c1file, "DCB FILE - P1C1 CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.dcbp2c2file, "DCB FILE - P2C2 CAN NOT BE OPENED!");
  FatalIfNamedCantOpen(gc.mydbcfile, "DCB FILE - Rimbel RESULT CAN NOT BE OPENED!");

  DropIfNamedCantOpen(gc.isPTide, gc.ptidefile, "EARTH ROTATION PARAMETERS FILE CAN NOT BE OPENED!");
  DropIfNamedCantOpen(gc.isOTide, gc.otidefile, "OCEAN LOADING TIDE FILE (BLQ) CAN NOT BE OPENED!");

  CheckLog(gc.verbose, "         A-priori coordinate file!");
  DropIfNamedCantOpen(gc.isAprCrd, gc.aprcrdfile, "APRIORI COORDINATE FILE CAN NOT BE OPENED - USING RINEX VALUES!");

  CheckLog(gc.verbose, "         GLONASS frequency channel file!");
  FatalIfNamedCantOpen(gc.glnfreqch, "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!");
}

void EstimationAndObservations(MurdelC& gc) {
  DefaultEstimationType(gc.verbose, gc.ifEstKin, gc.ifEstSta);
  CheckLog(gc.verbose, "         Observations in processing!!");
  // With no observation chosen, C1 alone is processed.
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
  CheckTroposphereEstimation(gc.isTrpModel, gc.ifEstTropo, gc.ifEstTropoGrad);
  CheckGradientIntervals(gc.ifEstTropoGrad, gc.nTropoGradInt);
  // The troposphere nodes follow one another by the interval: with zero or
  // less (or a value that is not a number) their count never ends.
  if (gc.ifEstTropo && !(std::isfinite(gc.TropoInterval) && gc.TropoInterval > 0.0L && std::isfinite(gc.TropoShift)))
    Error("TROPOSPHERE ESTIMATION INTERVAL MUST BE A POSITIVE TIME [ use -tih:m:s ]!");
}

void OutputsAndThresholds(MurdelC& gc) {
  // Without any DCB estimation left, there is nothing to write to the DCB output file.
  if (gc.isOutDCBFile && !gc.isGPSxdcb && !gc.isGLNxdcb && !gc.isGALxdcb) {
    gc.isOutDCBFile = false;
    Warning("DCB ESTIMATION IS NOT SET: NO DCB OUTPUT FILE WILL BE WRITTEN!");
  }
  CheckTroposphereOutput(gc.ifEstTropo, gc.isOutTropFile);
  WarnEpochTroposphereFile(gc.isOutTropEphFile);
  CheckSolutionFiles(gc.ifEstSta, gc.ifEstKin, gc.isGNUPlotStat, gc.isGNUPlotKin, gc.isresfile);
  DropUnwrittenFile(gc.ifEstSta, gc.isClkFile,
                    "STATIC ESTIMATION IS NOT SET: NO RECEIVER CLOCK OUTPUT FILE WILL BE WRITTEN!");
  // The accepted range is 0 to 100 inclusive; e.g. 120 clears the option.
  if (gc.isMinDailyObs && (gc.MinDailyObs < 0.0 || gc.MinDailyObs > 100.0)) {
    gc.isMinDailyObs = false;
    WarnOptionLetters("MINIMUM DAILY NUMBER OF DATA MUST BE IN RANGE  0% - 100%: NOT USING THIS PARAMETER!",
                      gc.minDailyArg.c_str());
  }
  // A negative threshold falls back to its default instead of stopping the run.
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
  // Propagates C1 and P2 through the combination; e.g. GPS with sigC = sigP = 0.3 m gives 0.3 *
  // sqrt(8.87), about 0.893 m.
  sPc3 = std::sqrt(gc.sigC * gc.sigC * c.a2 + gc.sigP * gc.sigP * c.b2);  // C1 on L1, P2 on L2
  // Both carriers use the P-code sigma, so the factor is sqrt(a2 + b2).
  sPp3 = gc.sigP * std::sqrt(c.sum);
  // Both phases use the L1 phase sigma.
  sL3 = gc.sigL1 * std::sqrt(c.sum);
}

void AccuraciesAndWeights(MurdelC& gc) {
  // With L3 the reference sigma is fixed at 0.05, whatever was set before.
  if (gc.ifL3) gc.sig0 = 0.05L;
  // Weights come last in CheckArguments, after every sigma and sig0 has been settled.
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
  // The systems are settled first, because the orbit selection and the DCB checks read the system
  // flags.
  DefaultSatelliteSystems(gc.verbose, gc.isGPS, gc.isGLN, gc.isGAL);
  CheckObservationFile(gc.verbose, gc.rnxfile, "RINEX");
  Orbits(gc);
  OptionalInputs(gc);
  ModelFiles(gc);
  EstimationAndObservations(gc);
  TroposphereRules(gc);
  OutputsAndThresholds(gc);
  AccuraciesAndWeights(gc);
}
