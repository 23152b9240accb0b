/*
 * Builds Tesvar's option table and matches command-line arguments against it. A row pairs the
 * letters, a matching rule and an optional exact suffix with one action: a file row stores a name
 * and a flag through member pointers, a switch row sets a flag, a setting or refusal row calls its
 * function, and a console row has no member. MakeTable builds the rows once into a function-local
 * static; MatchTesvarOption scans them in table order and returns the first row whose Takes
 * accepts the argument, and Apply then dispatches on which pointers the row holds. Row order
 * therefore decides which form an argument selects.
 */
#include "TesvarOptions.h"

#include <cstring>
#include <iostream>

#include "PROGINC/OptionEcho.h"
#include "PROGINC/OptionValue.h"
#include "PROGINC/OptionWords.h"
#include "PROGINC/ParseArgument.h"
#include "PROGINC/ParseKeywordOptions.h"

namespace {

// Substring test anywhere in the argument, for the given spellings only: "BASE", "Base" and "base"
// are found, "bAsE" is not.
bool Holds(const char* a, const char* w1, const char* w2, const char* w3 = nullptr) {
  return std::strstr(a, w1) != nullptr || std::strstr(a, w2) != nullptr ||
         (w3 != nullptr && std::strstr(a, w3) != nullptr);
}

// The station words of -ti and -tg; echo is the text before "BASE station!".
void Stations(const char* a, bool& base, bool& rover, bool verbose, const std::string& echo) {
  // The two tests are independent, so both stations can be set; finding neither word leaves both
  // flags as they were.
  if (Holds(a, "BASE", "Base", "base")) {
    base = true;
    OptionEchoLine(verbose, (echo + "BASE station!").c_str());
  }
  if (Holds(a, "ROVER", "Rover", "rover")) {
    rover = true;
    OptionEchoLine(verbose, (echo + "ROVER station!").c_str());
  }
}

void Systems(TesvarC& gc, const char* a) {
  ParseSystems(gc.verbose, a, gc.isGPS, gc.isGLN, gc.isGAL);
}

// -ti: troposphere zenith-delay estimation.
void TropoEstimation(TesvarC& gc, const char* a) {
  gc.ifEstTropo = true;
  ParseTropoInterval(gc.verbose, a, true, gc.TropoInterval, gc.TropoShift);
  Stations(a, gc.ifEstTropoB, gc.ifEstTropoR, gc.verbose, "Tropospheric delay estimation for: ");
}

// -tg: troposphere gradient estimation.
void GradientEstimation(TesvarC& gc, const char* a) {
  gc.ifEstTropoGrad = true;
  OptionEchoLine(gc.verbose, "Tropospheric gradient parameters estimation: YES");
  ParseGradientIntervals(gc.verbose, a, true, gc.nTropoGradInt);
  Stations(a, gc.ifEstTropoGradB, gc.ifEstTropoGradR, gc.verbose,
           "Tropospheric gradient parameters estimation for: ");
}

// A single-precision value from position 3 into its member (echoed as the
// float that was read), and the member's flag; a value that is not a number
// in the option's range is refused.
template <class T>
void SetFloat(const char* a, T& value, bool& flag, bool verbose, const char* echo, const RealOption& option) {
  // The value is read as a float and then assigned to the member, so a long double member such as
  // TropoSigma holds float precision; the echo prints the float that was read.
  const float v = OptionFloat(a, 3, option);
  value = v;
  flag = true;
  if (verbose) std::cerr << OptionEcho(echo) << v << "!" << std::endl;
}

void TropoSigma(TesvarC& gc, const char* a) {
  SetFloat(a, gc.TropoSigma, gc.ifTropoSigma, gc.verbose, "A-priori troposphere constraint sigma: ",
           RealOption{kPositive, "use -tsMETRES; a number above 0"});
}

void ObservationList(TesvarC& gc, const char* a) {
  ParseObservationList(a, gc.ifC1, gc.ifP1, gc.ifP2, gc.ifPc3, gc.ifPp3, gc.ifL3, gc.ifL1, gc.ifL2, gc.ifMW,
                       gc.verbose);
}

void TropoModel(TesvarC& gc, const char* a) {
  ParseTroposphereModel(gc.verbose, a, gc.TrpModel, gc.TrpMappFun, gc.isTrpModel);
}

void EstimationType(TesvarC& gc, const char* a) { ParseEstimationType(a, gc.ifEstKin, gc.ifEstSta, gc.verbose); }

// -p takes any second letter; a W (either case) is the form Kolmir needs,
// -pWCOSZ, and no text of its own.
void Weighting(TesvarC& gc, const char* a) {
  // The value starts at position 3 after "-pW" or "-pw", otherwise at 2: "-pWCOSZ" reads from 3,
  // "-pcosz" from 2. obsP becomes COSZ whenever this row is applied.
  ParseWeighting(gc.verbose, a, a[2] == 'W' || a[2] == 'w' ? 3 : 2);
  gc.obsP = TesvarC::COSZ;
}

void MinElevation(TesvarC& gc, const char* a) {
  SetFloat(a, gc.MinElevation, gc.isMinElev, gc.verbose, "Minimum elevation angle: ", kMaskOption);
}

void ResidualThreshold(TesvarC& gc, const char* a) {
  SetFloat(a, gc.ThresBlunder, gc.isThresBlunder, gc.verbose,
           "Threshold for phase/code outlier detection (residual vector v): ", kResidualFactorOption);
}

void MisclosureThreshold(TesvarC& gc, const char* a) {
  SetFloat(a, gc.MaxfDiff, gc.isMaxfDiff, gc.verbose, "Threshold for blunder detection (misclosure vector f): ",
           kMisclosureOption);
}

void FixAmbiguities(TesvarC& gc, const char* a) {
  OptionWords words(a, 3);
  // Words are read from position 3, right after "-fa"; without one of the three spellings the
  // option only warns and isFixAmb keeps its value.
  if (!words.TakeAny({"ROUND", "round", "Round"})) {
    WarnOptionLetters("FIXING AMBIGUITIES PARAMETER NOT SET CORRECTLY [ use -fa[ROUND] ]!", a);
    return;
  }
  // Leftover text draws a warning, but fixing is still switched on.
  words.WarnUnread("use -faROUND");
  gc.isFixAmb = true;
  gc.FixAmbType = TesvarC::ROUND;
  OptionEchoLine(gc.verbose, "Fixing ambiguities: YES (ROUNDing to nearest integer)!");
}

// -il, with the optional 4 of L4.
void IonosphereFromL4(TesvarC& gc, const char* a) {
  OptionWords words(a, 3);
  // For "-il4" the 4 at position 3 is consumed; for "-il" that position is the terminator, and any
  // other text is reported as unread.
  if (a[3] == '4') words.Take(3, 4);
  words.WarnUnread("use -il[4]");
  gc.isL4Ion = true;
  OptionEchoLine(gc.verbose, "Ionosphere modeled from filtered P4 l.c. from L4 (L5 fixing)!");
}

void MaxIterations(TesvarC& gc, const char* a) {
  // The count is read from position 3, under kIterationCountRule.
  gc.MaxIter = OptionInteger(a, 3, 0, kIterationCountRule);
  if (gc.verbose) std::cerr << OptionEcho("Maximum number of iteration: ") << gc.MaxIter << "!" << std::endl;
}

void IterationThreshold(TesvarC& gc, const char* a) {
  gc.IterThres = OptionReal(a, 3, kIterationThresholdOption);
  if (gc.verbose) std::cerr << OptionEcho("Iteration process threshold: ") << gc.IterThres << "!" << std::endl;
}

void Help(TesvarC& gc, const char*) { gc.isHelp = true; }

void BadOrbitOption(TesvarC&, const char* a) { RefuseOptionLetters(kOrbitLettersText, a); }
void BadIonosphereOption(TesvarC&, const char* a) {
  WarnOptionLetters("IONOSPHERE FILE NOT SET CORRECTLY [ use -i[k|i|m|l[4]]FILENAME ]!", a);
}
void BadPlotOption(TesvarC&, const char* a) { RefuseOptionLetters(kPlotLettersText, a); }

using E = OptionCase;
using K = OptionKind;

// The braces follow the member order letters, rule, exact, kind, file, flag, echo, apply, help,
// example; apply stays null, so Apply takes the file branch.
TesvarOption FileRow(K kind, const char* letters, E rule, const char* exact, std::string TesvarC::*file,
                     bool TesvarC::*flag, const char* echo, const char* help, const char* example) {
  return {letters, rule, exact, kind, file, flag, echo, nullptr, help, example};
}
// An empty exact suffix means the letters alone select an input row.
TesvarOption In(const char* letters, E rule, std::string TesvarC::*file, bool TesvarC::*flag, const char* echo,
                const char* help, const char* example) {
  return FileRow(K::InputFile, letters, rule, "", file, flag, echo, help, example);
}
TesvarOption Out(const char* letters, E rule, const char* exact, std::string TesvarC::*file, bool TesvarC::*flag,
                 const char* echo, const char* help, const char* example) {
  return FileRow(K::OutputFile, letters, rule, exact, file, flag, echo, help, example);
}
// No member pointers, so Apply reaches the apply branch and hands the whole argument to the
// function.
TesvarOption Set(const char* letters, E rule, void (*apply)(TesvarC&, const char*), const char* help,
                 const char* example) {
  return {letters, rule, "", K::Setting, nullptr, nullptr, nullptr, apply, help, example};
}
// An option without a value: sets its flag.
TesvarOption Switch(const char* letters, bool TesvarC::*flag, const char* echo, const char* help,
                    const char* example) {
  // Always the Pair rule; with a flag and no file, Apply sets the flag and warns about any text
  // after the letters.
  return {letters, E::Pair, "", K::Setting, nullptr, flag, echo, nullptr, help, example};
}
// No help text or example; Apply calls the refusal function.
TesvarOption Refuse(const char* letters, E rule, void (*apply)(TesvarC&, const char*)) {
  return {letters, rule, "", K::Refusal, nullptr, nullptr, nullptr, apply, nullptr, nullptr};
}
// No member pointer and no function, so Apply does nothing for these rows.
TesvarOption Console(const char* letters, E rule, const char* help, const char* example) {
  return {letters, rule, "", K::Console, nullptr, nullptr, nullptr, nullptr, help, example};
}

// The order is part of the syntax: the first row that takes an argument wins,
// so a refusal row follows the forms it closes (-ex ends the run, -ix only
// warns), -pv comes before -p, and -p, -x, -l and -v take any letter after
// their own.
std::vector<TesvarOption> MakeTable() {
  using T = TesvarC;
  // Rows sharing letters differ by their exact suffix, compared case-sensitively: "-ot..." selects
  // the t row and "-oT..." the T row, "-g2" is the letter g with suffix 2, and "-gpk" or "-gps"
  // reach their rows before the gp refusal catches any other -gp form.
  return {
      In("r", E::Each, &T::sdfile, &T::isSDfile, "SINGLE DIFFERENCES file name: ",
         "Observation file: single differences rover minus base (layout in README.md,\n"
         "               section \"What the programs write\", Tesvar)",
         "-r3040_0759.sd"),
      In("eg", E::Each, &T::gnavfile, &T::isGPSnav, "GPS navigation file: ", "Broadcast orbits for GPS",
         "-egbrdc0920.05n"),
      In("er", E::Each, &T::rnavfile, &T::isGLNnav, "GLONASS navigation file: ", "Broadcast orbits for GLONASS",
         "-erbrdc0920.05g"),
      In("ee", E::Each, &T::enavfile, &T::isGALnav, "GALILEO navigation file: ", "Broadcast orbits for Galileo",
         "-eebrdc0920.05l"),
      In("ep", E::Each, &T::sp3file, &T::isPEph, "MULTI-GNSS precise ephemeris file: ",
         "Precise orbits for all systems (SP3)", "-epigs13166.sp3"),
      In("ec", E::Each, &T::pclkfile, &T::isPclk, "MULTI-GNSS precise satellite clock file: ",
         "Precise satellite clocks for all systems", "-ecigs13166.clk"),
      In("eo", E::Each, &T::ptidefile, &T::isPTide, "Earth rotation parameters: ", "Earth rotation parameters",
         "-eoigs13167.erp"),
      Refuse("e", E::Each, BadOrbitOption),
      Set("cs", E::Pair, Systems, "Satellite systems: G GPS, R GLONASS, E Galileo (default all)", "-csGRE"),
      In("sx", E::Pair, &T::scrxfile, &T::isSCrx, "Satellite problem file: ", "Problem satellites",
         "-sxSAT_PROBLEMS.CRX"),
      In("ik", E::Each, &T::ionkfile, &T::isKlob, "Klobuchar ionosphere file name: ",
         "Ionosphere: Klobuchar model of a navigation file", "-ikbrdc0920.05n"),
      In("ii", E::Each, &T::ionxfile, &T::isIonx, "IONEX ionosphere file name: ", "Ionosphere: IONEX file",
         "-iiCODG0920.05I"),
      In("im", E::Each, &T::myionfile, &T::isMyion, "DiZeda (Rimbel.exe) ionosphere file name: ",
         "Ionosphere: DiZeda file, a time series of zenith ionosphere delays\n"
         "               (layout in INCLUDE/GNSS/diZeda.h)",
         "-imION.DZ"),
      Set("il", E::Each, IonosphereFromL4, "Ionosphere modelled from the filtered P4 combination of L4", "-il4"),
      Refuse("i", E::Each, BadIonosphereOption),
      In("pv", E::Pair, &T::atxfile, &T::isAtx, "ANTEX - antenna phase variation file name: ",
         "Antenna phase centre variations (ANTEX)", "-pvigs05.atx"),
      In("gf", E::Pair, &T::glnfreqch, &T::isGLNfrch, "GLONASS frequency channel file: ",
         "GLONASS frequency channels", "-gfGLN_CHANNELS.TXT"),
      Switch("ca", &T::CorrAmbig, "Try to correct improper cycle slips determination!",
             "Connect consecutive ambiguity arcs; always on, so -ca changes nothing\n"
             "               (in Kolmir -ca turns the connection off)",
             "-ca"),
      Set("ti", E::Pair, TropoEstimation,
          "Troposphere estimation: interval h:m:s, shift after d, stations BASE and/or ROVER\n"
          "               (no station named: the rover only, the base keeps its a-priori model)",
          "-ti02:00:00d01:00:00BASE,ROVER"),
      Set("tg", E::Pair, GradientEstimation,
          "Troposphere gradients: CONST one interval over the span (the default),\n"
          "               LINEAR one per zenith-delay interval, or i and a count of intervals\n"
          "               (i0 as LINEAR); stations BASE and/or ROVER",
          "-tgi2ROVER"),
      Set("ts", E::Pair, TropoSigma, "A-priori troposphere constraint sigma, m", "-ts0.01"),
      In("ac", E::Pair, &T::aprcrdfile, &T::isAprCrd, "Apriori coordinate file name: ",
         "Approximate coordinates file", "-acAPR.CRD"),
      Out("gp", E::Pair, "k", &T::gnuplotKin, &T::isGNUPlotKin, "GNUPlot input file with kinematic coordinates: ",
          "GNUPlot result file of the kinematic coordinates", "-gpkKIN.PLT"),
      Out("gp", E::Pair, "s", &T::gnuplotStat, &T::isGNUPlotStat, "GNUPlot input file with static coordinates: ",
          "GNUPlot result file of the static coordinates", "-gpsSTA.PLT"),
      Refuse("gp", E::Pair, BadPlotOption),
      Out("o", E::Each, "t", &T::esttropfile, &T::isOutTropFile, "Estimated troposphere delays output file: ",
          "Result file of the estimated troposphere delays (with -ti): a line per node with\n"
          "               the zenith delay differences rover minus base; with -ti...BASE,ROVER\n"
          "               a line per station and node with the station's own zenith delays",
          "-otTROPO.TRP"),
      Out("o", E::Each, "T", &T::esttropephfile, &T::isOutTropEphFile,
          "Estimated epoch troposphere delays output file: ",
          "Epoch troposphere delays file (listed in the report, not written)", "-oTTROPO_EPOCH.TRP"),
      Set("l", E::Each, ObservationList, "Observation types: C1, P1, P2, Pc3, Pp3, L3, L1, L2, MW",
          "-lC1,P1,P2,Pc3,Pp3,L3,L1,L2"),
      Set("tm", E::Pair, TropoModel,
          "A-priori troposphere model SAAST|HOPF|VIENNA|GPT|GPT2 and mapping function "
          "NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2",
          "-tmSAAST,NIELL"),
      In("vm", E::Each, &T::vmf1file, &T::isVMF1file, "VMF1 and/or VIENNA troposphere model data: ",
         "VMF1 and/or Vienna troposphere model data (switches on the verbose mode too)", "-vmVMF1_2005092.TXT"),
      FileRow(K::InputFile, "g", E::Each, "2", &T::gpt2file, &T::isGPT2file,
              "GPT2 troposphere model (delay and/or mapping function) data: ", "GPT2 troposphere model grid",
              "-g2gpt2_5.grd"),
      Set("x", E::Each, EstimationType, "Coordinates: STA static, KIN kinematic", "-xSTA,KIN"),
      Set("p", E::Each, Weighting, "Weighting of observations (\"cosz\" required)", "-pcosz"),
      Set("me", E::Pair, MinElevation, "Minimum elevation in degrees", "-me10"),
      Set("bt", E::Pair, ResidualThreshold, "Outlier threshold for residuals, in standard deviations", "-bt3"),
      Set("ft", E::Pair, MisclosureThreshold, "Largest value in the misclosure vector f, m", "-ft20.00"),
      Set("fa", E::Pair, FixAmbiguities, "Fixing of ambiguities by ROUNDing to the nearest integer", "-faROUND"),
      Switch("st", &T::isSolidTide, "Use Solid Earth Tide model!",
             "Apply the solid Earth tide (off by default; in Kolmir -st leaves it out)", "-st"),
      Switch("wu", &T::isPhaseWindUp, "Use Phase Wind-Up model for phase observations!",
             "Phase wind-up model for phase observations", "-wu"),
      Switch("cc", &T::isEcclipsing, "Remove phase observations for ecclipsing satellites!",
             "Remove phase observations of eclipsing satellites", "-cc"),
      In("bq", E::Pair, &T::otidefile, &T::isOTide, "Ocean tide loading file (BLQ format): ",
         "Ocean tide loading (BLQ)", "-bqgeonet_0759_3040.blq"),
      Out("fp", E::Pair, "", &T::resfile, &T::isresfile, "Residual output file: ", "Residual result file",
          "-fpRESIDUALS.BIN"),
      Set("mi", E::Pair, MaxIterations, "Maximum number of iterations", "-mi10"),
      Set("mt", E::Pair, IterationThreshold, "Iteration threshold, m", "-mt0.005"),
      Set("help", E::Word, Help, "Prints this help text (alone or with -v only)", "-help"),
      Console("v", E::Each, "Verbose mode", "-v"),
      Console("wo", E::Pair, "Report (standard output) into a file", "-woREPORT.TXT"),
      Console("we", E::Pair, "Log and messages (standard error) into a file", "-weLOG.TXT"),
  };
}

}  // namespace

// Example: letters "gp" with exact "k" give "-gpk".
std::string TesvarOption::Form() const { return std::string("-") + letters + exact; }

// After the letters match, the text right after "-" and the letters must start with exact; an
// empty exact always passes, since strncmp over 0 characters returns 0. Example: "-gpsSTA.PLT"
// compares "sSTA..." with "s" over 1 character and matches. Word rows skip the suffix test.
bool TesvarOption::Takes(const char* arg) const {
  if (!OptionLetters(arg, letters, rule)) return false;
  if (rule == OptionCase::Word) return true;
  return std::strncmp(arg + 1 + std::strlen(letters), exact, std::strlen(exact)) == 0;
}

int16_t TesvarOption::ValuePos() const {
  // Example: "-gpkKIN.PLT" gives 1 + 2 + 1 = 4, so the value is "KIN.PLT"; "-r3040_0759.sd" gives
  // 2.
  return static_cast<int16_t>(1 + std::strlen(letters) + std::strlen(exact));
}

void TesvarOption::Apply(TesvarC& gc, const char* arg) const {
  // File rows also carry a flag, which GetFileName sets, so the file test has to come first or
  // they would be handled as switches.
  if (file != nullptr) {
    GetFileName(arg, gc.*file, gc.*flag, gc.verbose, ValuePos(), OptionEcho(echo).c_str());
  } else if (flag != nullptr) {
    gc.*flag = true;
    OptionEchoLine(gc.verbose, echo);
    WarnSwitchValue(arg, static_cast<std::size_t>(ValuePos()));
  } else if (apply != nullptr) {
    apply(gc, arg);
  }
}

const std::vector<TesvarOption>& TesvarOptions() {
  // Built on the first call only; every later call returns the same vector, so the row pointers
  // MatchTesvarOption returns stay valid for the whole run.
  static const std::vector<TesvarOption> table = MakeTable();
  return table;
}

const TesvarOption* MatchTesvarOption(const char* arg) {
  // The first row in table order wins; nullptr means no row takes the argument.
  for (const TesvarOption& o : TesvarOptions())
    if (o.Takes(arg)) return &o;
  return nullptr;
}

void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& iL1, bool& iL2, bool& iMW, bool& verbose) {
  // Seven flags go in directly; L1, L2 and MW come as extra entries, each with its upper- and
  // lower-case spelling, its flag and its echo text.
  ParseObservationTypes(verbose, arg, iC1, iP1, iP2, iPc3, iPp3, iL3,
                        {{"L1", "l1", &iL1, " L1"}, {"L2", "l2", &iL2, " L2"}, {"MW", "mw", &iMW, " MW"}});
}
