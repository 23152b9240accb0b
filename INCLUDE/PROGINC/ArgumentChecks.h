#ifndef PROGINC_ARGUMENTCHECKS_H
#define PROGINC_ARGUMENTCHECKS_H

// Checks of the command-line settings that both programs make the same way.
// Each takes the settings it checks, corrects them with a warning or ends
// the run with the program's error frame. A file is tested only when given:
// each program passes what "given" means to it.

#include <cstdint>
#include <string>

// On the standard error stream when verbose: the program, the check step, text.
void CheckLog(bool verbose, const char* text);

// Given, and the file cannot be opened.
bool CantOpenFile(bool given, const std::string& name);
// A given optional file that cannot be opened switches its option off with
// the warning msg naming the file, kept for the report; true when it did.
bool DropIfCantOpen(bool& isFile, bool given, const std::string& name, const char* msg);
// A given file that cannot be opened ends the run with msg, naming the file.
void FatalIfCantOpen(bool given, const std::string& name, const char* msg);

// No system selected selects all three, with a warning.
void DefaultSatelliteSystems(bool verbose, bool& gps, bool& gln, bool& gal);
// The observation file must be named and readable (the frame of one that
// cannot be opened names it); what names its kind in the messages ("RINEX",
// "SINGLE DIFFERENCES").
void CheckObservationFile(bool verbose, const std::string& name, const char* what);
// At least one ephemeris file must be named.
void RequireEphemerisFile(bool verbose, const std::string& gpsNav, const std::string& glnNav,
                          const std::string& galNav, const std::string& sp3);
// Precise ephemerides replace every navigation file; a system without any
// ephemeris is not processed.
void SelectOrbits(bool preciseEph, bool& gpsNav, bool& glnNav, bool& galNav, bool& gps, bool& gln, bool& gal);

// A troposphere file (VMF1, GPT2) that cannot be opened drops the model and
// the mapping function that need it (codes of gTropModel) back to the
// defaults (warnings kept for the report); true when the file was dropped.
bool DropTroposphereFile(bool& isFile, bool given, const std::string& name, const char* msg, int16_t& trpModel,
                         int16_t& trpMappFun, int16_t model, int16_t mapping);
// A troposphere model or mapping function (codes of gTropModel) computed
// from a file that is not given (vmf1File, gpt2File: its option in force),
// or the GPT2 mapping function without the GPT2 model that gives its
// coefficients: the message that refuses the choice; empty when the choice
// can be served.
std::string TroposphereFileMissing(int16_t model, int16_t mapping, bool vmf1File, bool gpt2File);
// Ends the run with that message when a troposphere model is set
// (trpModel) and there is one.
void RequireTroposphereFiles(bool trpModel, int16_t model, int16_t mapping, bool vmf1File, bool gpt2File);
// Only one ionosphere model at a time.
void RequireOneIonosphereModel(bool ionex, bool klobuchar, bool diZeda);

// No estimation type selects static estimation, with a warning.
void DefaultEstimationType(bool verbose, bool kinematic, bool& isStatic);
// Troposphere estimation needs a model (the run ends without one); gradients
// need the zenith delays (dropped with a warning without them).
void CheckTroposphereEstimation(bool trpModel, bool& estTropo, bool& estGradients);
// A negative number of gradient intervals becomes one, with a warning.
void CheckGradientIntervals(bool estGradients, int32_t& nIntervals);
// Once the observation file is read: the zenith-delay nodes may not follow
// each other closer than the observations (interval, obsInterval in s), and
// the gradient intervals must each hold an observation interval of the data
// span (span in s). Either ends the run with the error frame naming the
// option. An obsInterval of 0 or less (not known) skips both tests.
void CheckTroposphereSpacing(bool estTropo, long double interval, bool estGradients, int32_t nGradIntervals,
                             long double obsInterval, long double span);
// A result file that the run will not write (written false) is switched
// off with the warning msg, so that the report does not list it.
void DropUnwrittenFile(bool written, bool& isFile, const char* msg);
// The troposphere output file needs estimated delays.
void CheckTroposphereOutput(bool estTropo, bool& isOutFile);
// Once the estimation type is settled: the static plot and the residual
// file come from the static solution, the kinematic plot from the
// kinematic one.
void CheckSolutionFiles(bool isStatic, bool isKinematic, bool& staticPlot, bool& kinematicPlot, bool& residuals);
// -oT names a file that no step writes: said in a warning. The option stays
// in force, since it also has the wet mapping function formed.
void WarnEpochTroposphereFile(bool isFile);

#endif
