/*
 * Command-line checks shared by both programs, built on three message helpers: Warning,
 * KeptWarning (kept for the report) and Error, which does not return. Each check corrects the
 * settings it gets through reference parameters, or ends the run. SelectOrbits reads the system
 * flags that DefaultSatelliteSystems may have set, and can switch a defaulted system off again.
 */
#include "ArgumentChecks.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "GNSS/TroposphereModel.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

void Warning(const char* msg) { ProgramWarning(prgutil::PrgName, msg); }
void KeptWarning(const char* msg) { ProgramWarningKept(prgutil::PrgName, msg); }
// Marked [[noreturn]], so code after a call is reached only when its test passed.
[[noreturn]] void Error(const char* msg) { ProgramError(prgutil::PrgName, msg); }

}  // namespace

void CheckLog(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::CheckArguments():" << text << std::endl;
}

// An option not given never counts as failing, whatever its name holds.
bool CantOpenFile(bool given, const std::string& name) { return given && !FileExists(name); }

// Returns false with isFile untouched when the file is usable or not given. Otherwise it switches
// the option off and keeps a warning formed by FileNamedText from msg and name.
bool DropIfCantOpen(bool& isFile, bool given, const std::string& name, const char* msg) {
  if (!CantOpenFile(given, name)) return false;
  isFile = false;
  KeptWarning(FileNamedText(msg, name).c_str());
  return true;
}

void FatalIfCantOpen(bool given, const std::string& name, const char* msg) {
  if (CantOpenFile(given, name)) ProgramErrorFile(prgutil::PrgName, msg, name);
}

void DefaultSatelliteSystems(bool verbose, bool& gps, bool& gln, bool& gal) {
  CheckLog(verbose, " CHECKING INPUT ARGUMETNS!");
  CheckLog(verbose, "         SATELLITE SYSTEMS!");
  // Acts only when no system is selected; any partial selection stands.
  if (!gps && !gln && !gal) {
    Warning("NO SATELLITE SYSTEM SET [-cs[G|R|E]] - SETTING ALL!");
    gps = gln = gal = true;
  }
}

void CheckObservationFile(bool verbose, const std::string& name, const char* what) {
  const std::string kind(what);
  CheckLog(verbose, ("         " + kind + " file!").c_str());
  // An empty name ends the run here, so FileExists is never asked about it.
  if (name.empty()) Error(("NO " + kind + " (OBSERVATION) FILE SET!").c_str());
  if (!FileExists(name))
    ProgramErrorFile(prgutil::PrgName, (kind + " (OBSERVATION) FILE CAN NOT BE OPENED!").c_str(), name);
}

void RequireEphemerisFile(bool verbose, const std::string& gpsNav, const std::string& glnNav,
                          const std::string& galNav, const std::string& sp3) {
  CheckLog(verbose, "         Ephemeris files!");
  if (gpsNav.empty() && glnNav.empty() && galNav.empty() && sp3.empty()) Error("NO EPHEMERIS FILE SET!");
}

void SelectOrbits(bool preciseEph, bool& gpsNav, bool& glnNav, bool& galNav, bool& gps, bool& gln, bool& gal) {
  // Precise ephemerides win: all three navigation flags are cleared. Because preciseEph is set,
  // none of the system tests below can then drop a system.
  if (preciseEph && (gpsNav || glnNav || galNav)) {
    gpsNav = glnNav = galNav = false;
    Warning("BOTH PRECISE EPHEMERIS AND (SOME) NAVIGATION FILES FOR SET -> USING ONLY PRECISE EPHEMERIS FILE!");
  }
  // For example, gps set, gpsNav false and no precise file: GPS is switched off, even when
  // DefaultSatelliteSystems only defaulted it on.
  if (gps && !gpsNav && !preciseEph) {
    gps = false;
    Warning("GPS SYSTEM SET BUT NO EPHEMERIS FOR GPS SET (PRECISE AND NAVIGATION) - NOT PROCESSING GPS SYSTEM!");
  }
  if (gln && !glnNav && !preciseEph) {
    gln = false;
    Warning("GLONASS SYSTEM SET BUT NO EPHEMERIS FOR GLONASS SET (PRECISE AND NAVIGATION) - NOT PROCESSING "
            "GLONASS SYSTEM!");
  }
  if (gal && !galNav && !preciseEph) {
    gal = false;
    Warning("GALILEO SYSTEM SET BUT NO EPHEMERIS FOR GALILEO SET (PRECISE AND NAVIGATION) - NOT PROCESSING "
            "GALILEO SYSTEM!");
  }
}

bool DropTroposphereFile(bool& isFile, bool given, const std::string& name, const char* msg, int16_t& trpModel,
                         int16_t& trpMappFun, int16_t model, int16_t mapping) {
  // The codes are reset only when the file was dropped, and only a setting equal to the code that
  // needs this file. It falls back to code 0, the default named in the warning.
  if (!DropIfCantOpen(isFile, given, name, msg)) return false;
  if (trpModel == model) {
    trpModel = 0;
    KeptWarning("TROPOSPHERE MODEL SET TO DEFAULT - SAASTAMOINEN!");
  }
  if (trpMappFun == mapping) {
    trpMappFun = 0;
    KeptWarning("TROPOSPHERE MAPPING FUNCTION SET TO DEFAULT - NIELL!");
  }
  return true;
}

// The tests run in order and the first refusal is returned. A VMF1 model and VMF1 mapping both
// without the file report the model.
std::string TroposphereFileMissing(int16_t model, int16_t mapping, bool vmf1File, bool gpt2File) {
  // Without its file every delay or coefficient would be 0.
  if (model == gTMns::VMF1TM && !vmf1File)
    return "VIENNA TROPOSPHERE MODEL SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!";
  if (mapping == gTMns::VMF1 && !vmf1File)
    return "VMF1 TROPOSPHERE MAPPING FUNCTION SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!";
  if (model == gTMns::GPT2 && !gpt2File) return "GPT2 TROPOSPHERE MODEL SET WITHOUT GPT2 GRID FILE [ use -g2FILENAME ]!";
  // The GPT2 mapping function takes its coefficients from the GPT2 zenith
  // model of the same evaluation.
  if (mapping == gTMns::GPT2MF && model != gTMns::GPT2)
    return "GPT2 TROPOSPHERE MAPPING FUNCTION NEEDS THE GPT2 TROPOSPHERE MODEL [ use -tmGPT2,GLPT2 ]!";
  // An empty result is how RequireTroposphereFiles knows the choice can be served.
  return "";
}

void RequireTroposphereFiles(bool trpModel, int16_t model, int16_t mapping, bool vmf1File, bool gpt2File) {
  // Without a troposphere model the codes are unused and no file is demanded.
  if (!trpModel) return;
  const std::string msg = TroposphereFileMissing(model, mapping, vmf1File, gpt2File);
  if (!msg.empty()) Error(msg.c_str());
}

void RequireOneIonosphereModel(bool ionex, bool klobuchar, bool diZeda) {
  // Counts the set flags as integers: two or more models end the run, none is allowed.
  if (static_cast<int>(ionex) + static_cast<int>(klobuchar) + static_cast<int>(diZeda) > 1)
    Error("MULTIPLE IONOSPHERE MODELS SET IN PROCESSING!");
}

void DefaultEstimationType(bool verbose, bool kinematic, bool& isStatic) {
  CheckLog(verbose, "         Estimation type!!");
  // Kinematic alone leaves isStatic false; only neither set turns static on.
  if (!kinematic && !isStatic) {
    isStatic = true;
    Warning("TYPE OF ESTIMATION IS NOT SET [-x option]: USING DEFAULT SETTING - STATIC ESTIMATION!");
  }
}

void CheckTroposphereEstimation(bool trpModel, bool& estTropo, bool& estGradients) {
  // Estimated delays are corrections to a model's: without one the run
  // would estimate nothing of what was asked.
  if (estTropo && !trpModel)
    Error("TROPOSPHERE ESTIMATION SET WITHOUT TROPOSPHERE MODEL [ use -tmMODEL,MAPPING, e.g. -tmSAAST,NIELL ]!");
  // Gradients alone are switched off with a warning rather than ending the run.
  if (estGradients && !estTropo) {
    estGradients = false;
    Warning("ONLY TROPOSPHERE GRADIENTS SET FOR ESTIMATION - ABORTING!");
  }
}

void CheckGradientIntervals(bool estGradients, int32_t& nIntervals) {
  // Only a negative count is corrected; zero passes unchanged.
  if (estGradients && nIntervals < 0) {
    nIntervals = 1;
    Warning("NUMBER OF TROPOSPHERE GRADIENT INTERVALS MUST BE POZITIVE NUMBER - SETTING TO 1!");
  }
}

void CheckTroposphereSpacing(bool estTropo, long double interval, bool estGradients, int32_t nGradIntervals,
                             long double obsInterval, long double span) {
  // The negated comparison also skips a NaN observation interval, not just 0 or less.
  if (!estTropo || !(obsInterval > 0.0L)) return;
  // One stream serves both messages. Error does not return, so the second never follows text of
  // the first.
  std::ostringstream msg;
  if (interval < obsInterval) {
    msg << "TROPOSPHERE NODE INTERVAL " << interval << " s SHORTER THAN THE OBSERVATION INTERVAL " << obsInterval
        << " s [ -ti ]!";
    Error(msg.str().c_str());
  }
  if (!estGradients) return;
  // Observation intervals in the span, at least one (a single epoch).
  const long double most = std::max(1.0L, std::floor(span / obsInterval + 0.5L));
  if (static_cast<long double>(nGradIntervals) > most) {
    msg << "NUMBER OF TROPOSPHERE GRADIENT INTERVALS " << nGradIntervals << " LARGER THAN THE DATA SPAN HOLDS (AT MOST "
        << static_cast<int64_t>(most) << " INTERVALS OF " << obsInterval << " s IN " << span << " s) [ -tgi ]!";
    Error(msg.str().c_str());
  }
}

void DropUnwrittenFile(bool written, bool& isFile, const char* msg) {
  // Only an option in force is dropped, so an unset one draws no warning.
  if (isFile && !written) {
    isFile = false;
    Warning(msg);
  }
}

void CheckTroposphereOutput(bool estTropo, bool& isOutFile) {
  DropUnwrittenFile(estTropo, isOutFile,
                    "ESTIMATION OF TROPOSPHERE DELAYS IS NOT SET: NO TROPOSPHERE OUTPUT FILE WILL BE WRITTEN!");
}

void CheckSolutionFiles(bool isStatic, bool isKinematic, bool& staticPlot, bool& kinematicPlot, bool& residuals) {
  DropUnwrittenFile(isStatic, staticPlot, "STATIC ESTIMATION IS NOT SET: NO STATIC GNUPLOT FILE WILL BE WRITTEN!");
  DropUnwrittenFile(isKinematic, kinematicPlot,
                    "KINEMATIC ESTIMATION IS NOT SET: NO KINEMATIC GNUPLOT FILE WILL BE WRITTEN!");
  DropUnwrittenFile(isStatic, residuals, "STATIC ESTIMATION IS NOT SET: NO RESIDUAL OUTPUT FILE WILL BE WRITTEN!");
}

void WarnEpochTroposphereFile(bool isFile) {
  // isFile is taken by value, so the setting itself is not touched here.
  if (isFile)
    Warning("EPOCH TROPOSPHERE DELAYS ARE WRITTEN BY NO STEP: NO EPOCH TROPOSPHERE OUTPUT FILE WILL BE WRITTEN!");
}
