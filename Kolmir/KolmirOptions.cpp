/*
 * Holds the program's command-line option table and the handlers that turn one argument into
 * settings of the state object MurdelC. Each row gives its letters, a matching rule and an
 * optional set of characters that must follow the letters. MatchKolmirOption walks the rows in
 * table order and returns the first whose Takes accepts the argument. Apply then either stores a
 * file name through the row's member pointers or calls the row's handler. Row order breaks ties:
 * each refusal row follows the rows that share its letters, and the next-character sets stop short
 * letters such as "p" or "o" from claiming "-pf" or "-od".
 */
#include "KolmirOptions.h"

#include <cstring>
#include <iostream>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/OptionEcho.h"
#include "PROGINC/OptionValue.h"
#include "PROGINC/OptionWords.h"
#include "PROGINC/ParseArgument.h"
#include "PROGINC/ParseKeywordOptions.h"
#include "ParseArgKorvo.h"

namespace {

// ParseSystems reads the system letters from the argument (GRE in -csGRE) and writes all three
// system flags.
void Systems(MurdelC& gc, const char* a) {
  ParseSystems(gc.verbose, a, gc.isGPS, gc.isGLN, gc.isGAL);
}

// Each of the three system words found from position 3 on switches its estimation flag on. No flag
// is ever switched off here, so repeated -cx options add systems; WarnUnread is then called with
// the usage hint.
void CodeBiasEstimation(MurdelC& gc, const char* a) {
  OptionWords words(a, 3);
  if (words.Take("GPS")) gc.isGPSxdcb = true;
  if (words.Take("GLN")) gc.isGLNxdcb = true;
  if (words.Take("GAL")) gc.isGALxdcb = true;
  words.WarnUnread("use -cxGPS,GLN,GAL");
  EchoSystems(gc.verbose, "Estimation of DCB biases:", gc.isGPSxdcb, gc.isGLNxdcb, gc.isGALxdcb);
}

// -ca is a bare switch: the text after its three characters goes to WarnSwitchValue, and CorrAmbig
// is cleared after that call.
void NoArcConnection(MurdelC& gc, const char* a) {
  WarnSwitchValue(a, 3);
  gc.CorrAmbig = false;
  OptionEchoLine(gc.verbose, "DO NOT try to correct improper cycle slips determination!");
}

void SplitMidnight(MurdelC& gc, const char* a) {
  WarnSwitchValue(a, 3);
  gc.splitMidnightAmbs = true;
  OptionEchoLine(gc.verbose, "Split midnight ambiguities (when merged clk files are being used)!");
}

// The raw argument is kept in minDailyArg beside the number OptionReal reads from position 3, e.g.
// 50 from -md50.
void MinDailyData(MurdelC& gc, const char* a) {
  gc.isMinDailyObs = true;
  gc.minDailyArg = a;
  gc.MinDailyObs = OptionReal(a, 3, kAnyFinite, "use -mdPERCENT; a number");
  if (gc.verbose) std::cerr << OptionEcho("Minimum daily number of data [%]: ") << gc.MinDailyObs << std::endl;
}

// Troposphere estimation is switched on before ParseTropoInterval reads the interval and optional
// shift, e.g. every 02:00:00 shifted by 00:30:00 from -ti02:00:00d00:30:00.
void TropoEstimation(MurdelC& gc, const char* a) {
  gc.ifEstTropo = true;
  ParseTropoInterval(gc.verbose, a, false, gc.TropoInterval, gc.TropoShift);
}

void GradientEstimation(MurdelC& gc, const char* a) {
  gc.ifEstTropoGrad = true;
  OptionEchoLine(gc.verbose, "Tropospheric gradient parameters estimation: YES");
  ParseGradientIntervals(gc.verbose, a, false, gc.nTropoGradInt);
}

void ObservationList(MurdelC& gc, const char* a) {
  ParseObservationList(a, gc.ifC1, gc.ifP1, gc.ifP2, gc.ifPc3, gc.ifPp3, gc.ifL3, gc.verbose);
}

void TropoModel(MurdelC& gc, const char* a) {
  ParseTroposphereModel(gc.verbose, a, gc.TrpModel, gc.TrpMappFun, gc.isTrpModel);
}

void EstimationType(MurdelC& gc, const char* a) { ParseEstimationType(a, gc.ifEstKin, gc.ifEstSta, gc.verbose); }

// ParseWeighting starts at position 3, just after -pW, which matches ValuePos of the p row with
// its W selector. Whatever it reads, obsP then ends as COSZ, the only weighting assigned here.
void Weighting(MurdelC& gc, const char* a) {
  ParseWeighting(gc.verbose, a, 3);
  gc.obsP = MurdelC::COSZ;
}

// The mask is read as a float under the kMaskOption rule, e.g. 10 from -me10, and isMinElev
// records that it was given.
void MinElevation(MurdelC& gc, const char* a) {
  const float e = OptionFloat(a, 3, kMaskOption);
  gc.MinElevation = e;
  gc.isMinElev = true;
  if (gc.verbose) std::cerr << OptionEcho("Minimum elevation angle: ") << e << "!" << std::endl;
}

// The offset is read as a float under kAzimuthOffset, whose hint gives the range as -360 to 360
// degrees, e.g. 180 from -ao180.
void AzimuthOffset(MurdelC& gc, const char* a) {
  const float e = OptionFloat(a, 3, kAzimuthOffset, "use -aoDEGREES; -360 to 360");
  gc.AzmOffAtx = e;
  gc.isAzmOffAtx = true;
  if (gc.verbose) std::cerr << OptionEcho("Azimuth offset for antex calibration data: ") << e << "!" << std::endl;
}

// ParseL4ThresholdValue fills the constant part and the part per sqrt of seconds; the method
// letter is then searched for anywhere in the value.
void L4Thresholds(MurdelC& gc, const char* a) {
  ParseL4ThresholdValue(a, gc.ThresL40, gc.dThresL4);
  gc.isThresL4 = true;
  // The value starts after -tc. A c or C wins over l or L because it is tested second:
  // -tc0.05,0.02C gives constant screening. With neither letter, isL4ScreenConst keeps whatever
  // value it held before.
  const char* value = a + 3;
  if (std::strpbrk(value, "lL") != nullptr) gc.isL4ScreenConst = false;
  if (std::strpbrk(value, "cC") != nullptr) gc.isL4ScreenConst = true;
  if (!gc.verbose) return;
  std::cerr << OptionEcho("Threshold values for L4 screening: ") << gc.ThresL40 << " +sqrt(t)* " << gc.dThresL4 << " m!"
            << std::endl;
  std::cerr << OptionEcho("L4 screening method: ") << (gc.isL4ScreenConst ? "CONSTANT" : "LINEAR") << std::endl;
}

// The outlier factor is stored as given, e.g. 4 from -bt4, and isThresBlunder marks it as set.
void ResidualThreshold(MurdelC& gc, const char* a) {
  const float t = OptionFloat(a, 3, kResidualFactorOption);
  gc.ThresBlunder = t;
  gc.isThresBlunder = true;
  if (gc.verbose)
    std::cerr << OptionEcho("Threshold for phase/code outlier detection (residual vector v): ") << t << "!" << std::endl;
}

// The largest misclosure in metres, e.g. 500 from -ft500; isMaxfDiff marks it as set.
void MisclosureThreshold(MurdelC& gc, const char* a) {
  const float t = OptionFloat(a, 3, kMisclosureOption);
  gc.MaxfDiff = t;
  gc.isMaxfDiff = true;
  if (gc.verbose) std::cerr << OptionEcho("Threshold for blunder detection (misclosure vector f): ") << t << "!" << std::endl;
}

// -st and -pf follow the bare-switch pattern of -ca: the text after the letters goes to
// WarnSwitchValue, and then the flag is set.
void NoSolidTide(MurdelC& gc, const char* a) {
  WarnSwitchValue(a, 3);
  gc.isSolidTide = false;
  OptionEchoLine(gc.verbose, "Do not use Solid Earth Tide model [scientific purposes only!!]!");
}

void CopyFilterCodes(MurdelC& gc, const char* a) {
  WarnSwitchValue(a, 3);
  gc.doCopyFilterC = true;
  OptionEchoLine(gc.verbose, "Copy/filter C1|P1 and C2|P2 code GNSS observations!");
}

// -cd: the day yyyy?mm?dd at 0 h. A value too short for the date leaves a
// month or day of 0, refused with the date type's text and the argument.
void DailyCheck(MurdelC& gc, const char* a) {
  ymdhms day;
  ParseYMD(a, day, 3);
  gc.DateChkDaily = ymdhms2mjd(day);
  gc.isDateChkDaily = true;
  if (gc.verbose)
    std::cerr << OptionEcho("Checking GNSS data for correct epochs (check daily): ") << day << "!" << std::endl;
}

// OptionInteger reads the count from position 3 under kIterationCountRule, e.g. 10 from -mi10.
void MaxIterations(MurdelC& gc, const char* a) {
  gc.MaxIter = OptionInteger(a, 3, 0, kIterationCountRule);
  if (gc.verbose) std::cerr << OptionEcho("Maximum number of iteration: ") << gc.MaxIter << "!" << std::endl;
}

void IterationThreshold(MurdelC& gc, const char* a) {
  // The threshold is read as a real from position 3 under kIterationThresholdOption, e.g. 0.0001 m
  // from -mt0.0001.
  gc.IterThres = OptionReal(a, 3, kIterationThresholdOption);
  if (gc.verbose) std::cerr << OptionEcho("Iteration process threshold: ") << gc.IterThres << "!" << std::endl;
}

// -help only raises isHelp; nothing is printed here.
void Help(MurdelC& gc, const char*) { gc.isHelp = true; }

// -wo, -we: the pre-pass has redirected the stream; the loop only logs.
void CoutRedirection(MurdelC& gc, const char* a) {
  if (gc.verbose) std::cerr << OptionEcho("COUT redirection file: ") << a + 3 << "!" << std::endl;
}
void CerrRedirection(MurdelC& gc, const char* a) {
  if (gc.verbose) std::cerr << OptionEcho("CERR redirection file: ") << a + 3 << "!" << std::endl;
}
// Applying -v leaves gc untouched; the row still makes -v a known option for MatchKolmirOption.
void VerboseSwitch(MurdelC&, const char*) {}

// The orbit and plot refusals pass the argument to RefuseOptionLetters with a shared text, and the
// other refusals pass it to WarnOptionLetters with a usage line. None of them changes gc.
void BadOrbitOption(MurdelC&, const char* a) { RefuseOptionLetters(kOrbitLettersText, a); }
void BadMultipathOption(MurdelC&, const char* a) {
  WarnOptionLetters("MULTIPATH FILE NOT SET CORRECTLY [ use -mp[1|2]FILENAME ]!", a);
}
void BadIonosphereOption(MurdelC&, const char* a) {
  WarnOptionLetters("IONOSPHERE FILE NOT SET CORRECTLY [ use -i[k|i|m]FILENAME ]!", a);
}
void BadCodeBiasOption(MurdelC&, const char* a) {
  WarnOptionLetters("DIFFERENTIAL CODE BIAS (DCB) FILE NOT SET CORRECTLY [ use -cb[1|2|3,m]FILENAME ]!", a);
}
void BadPlotOption(MurdelC&, const char* a) { RefuseOptionLetters(kPlotLettersText, a); }

using K = OptionKind;
using C = OptionCase;

// Input and output rows differ only in kind. Both leave apply null, so Apply stores the file name
// through file and flag.
KolmirOption In(const char* letters, C rule, const char* next, std::string MurdelC::*file, bool MurdelC::*flag,
                const char* echo, const char* help, const char* example) {
  return {letters, rule, next, K::InputFile, file, flag, echo, nullptr, help, example};
}
KolmirOption Out(const char* letters, C rule, const char* next, std::string MurdelC::*file, bool MurdelC::*flag,
                 const char* echo, const char* help, const char* example) {
  return {letters, rule, next, K::OutputFile, file, flag, echo, nullptr, help, example};
}
// Setting rows leave file, flag and echo null, so Apply calls apply. The kind defaults to Setting
// and is Console for -wo, -we and -v.
KolmirOption Set(const char* letters, C rule, const char* next, void (*apply)(MurdelC&, const char*),
                 const char* help, const char* example, K kind = K::Setting) {
  return {letters, rule, next, kind, nullptr, nullptr, nullptr, apply, help, example};
}
// A refusal row has an empty next set, so it takes every argument that OptionLetters accepts for
// its letters. Placed after the rows with the same letters, it catches only the forms those rows
// turned down, e.g. -mp3x after the mp1 and mp2 rows. It carries no help text or example.
KolmirOption Refuse(const char* letters, C rule, void (*apply)(MurdelC&, const char*)) {
  return {letters, rule, "", K::Refusal, nullptr, nullptr, nullptr, apply, nullptr, nullptr};
}

}  // namespace

// The printed form is the dash, the letters and only the first character of next: -cbm for the row
// with next "mM", -oT for the T row, -r for the RINEX row.
std::string KolmirOption::Form() const {
  std::string f = std::string("-") + letters;
  if (next[0] != '\0') f += next[0];
  return f;
}

bool KolmirOption::Takes(const char* arg) const {
  if (!OptionLetters(arg, letters, rule)) return false;
  // A row with no next set, or one matched as a whole word (-help), needs nothing after its
  // letters.
  if (next[0] == '\0' || rule == OptionCase::Word) return true;
  // The character after the dash and the letters, e.g. '1' at position 3 of -mp1bjfs0010.mp1.
  const char c = ArgChar(arg, 1 + std::strlen(letters));
  // The '\0' test matters: strchr finds the terminator of any string, so without it a bare -mp
  // would be taken by the mp1 row.
  return c != '\0' && std::strchr(next, c) != nullptr;
}

// The first character of the value counts 1 for the dash, the letters, and 1 more for a selector.
// This gives 4 for -mp1FILE, 3 for -csGRE and 2 for -rFILE; the handlers that hard-code 3 match
// the two-letter rows without a selector and the p row.
int16_t KolmirOption::ValuePos() const {
  return static_cast<int16_t>(1 + std::strlen(letters) + (next[0] != '\0' ? 1 : 0));
}

// File rows go to GetFileName with the row's member pointers, the value position and the echo
// text. Every other row, refusal and console rows included, calls its handler, which therefore
// must not be null.
void KolmirOption::Apply(MurdelC& gc, const char* arg) const {
  if (file != nullptr)
    GetFileName(arg, gc.*file, gc.*isFile, gc.verbose, ValuePos(), OptionEcho(echo).c_str());
  else
    apply(gc, arg);
}

// The table is built on the first call and kept for the life of the program, so the references and
// row pointers handed out stay valid.
const std::vector<KolmirOption>& KolmirOptions() {
  // Row order decides matches, because the first row whose Takes accepts an argument wins. Each
  // refusal row follows the rows with its letters. The p row comes before pf but cannot take -pf,
  // since f is not in its next set; likewise o with t or T leaves -od to its own row.
  static const std::vector<KolmirOption> rows = {
      In("r", C::Each, "", &MurdelC::rnxfile, &MurdelC::isRnx, "RINEX file name: ",
         "Observation file (RINEX version 2), required", "-rbjfs0010.20o"),
      In("eg", C::Each, "", &MurdelC::gnavfile, &MurdelC::isGPSnav, "GPS navigation file: ",
         "Broadcast orbits of GPS (RINEX navigation file)", "-egbrdc0010.20n"),
      In("er", C::Each, "", &MurdelC::rnavfile, &MurdelC::isGLNnav, "GLONASS navigation file: ",
         "Broadcast orbits of GLONASS (RINEX navigation file)", "-erbrdc0010.20g"),
      In("ee", C::Each, "", &MurdelC::enavfile, &MurdelC::isGALnav, "GALILEO navigation file: ",
         "Broadcast orbits of Galileo (RINEX navigation file)", "-eebrdc0010.20l"),
      In("ep", C::Each, "", &MurdelC::sp3file, &MurdelC::isPEph, "MULTI-GNSS precise ephemeris file: ",
         "Precise orbits of all systems (SP3); replaces every navigation file", "-epWUM0MGXFIN.SP3"),
      In("ec", C::Each, "", &MurdelC::pclkfile, &MurdelC::isPclk, "MULTI-GNSS precise satellite clock file: ",
         "Precise satellite clocks of all systems (RINEX clock file) in place of those of -ep; epochs outside "
         "the file are not used",
         "-ecWHU5MGXFIN.CLK"),
      In("eo", C::Each, "", &MurdelC::ptidefile, &MurdelC::isPTide, "Earth rotation parameters: ",
         "Earth rotation parameters (IGS ERP file) for the pole tide; records more\n"
         "               than a day from an observation draw a warning, more than seven days\n"
         "               end the run",
         "-eoWUM0MGXFIN.ERP"),
      Refuse("e", C::Each, BadOrbitOption),
      Set("cs", C::Pair, "", Systems, "Satellite systems: G GPS, R GLONASS, E Galileo (all when not given)",
          "-csGRE"),
      In("ic", C::Pair, "", &MurdelC::clkFName, &MurdelC::isClkErr, "Apriori receiver clock error file: ",
         "A-priori receiver clocks (the clock file of an earlier run, -cf)", "-icRCV.CLK"),
      In("sx", C::Pair, "", &MurdelC::scrxfile, &MurdelC::isSCrx, "Satellite problem file: ",
         "Satellite problem list: observations to leave out", "-sxSAT_2020.CRX"),
      In("mp", C::Pair, "1", &MurdelC::mp1file, &MurdelC::isMP1, "Multipath on P1 file: ",
         "teqc compact multipath file of the first code", "-mp1bjfs0010.mp1"),
      In("mp", C::Pair, "2", &MurdelC::mp2file, &MurdelC::isMP2, "Multipath on P2 file: ",
         "teqc compact multipath file of the second code", "-mp2bjfs0010.mp2"),
      Refuse("mp", C::Pair, BadMultipathOption),
      In("ik", C::Each, "", &MurdelC::ionkfile, &MurdelC::isKlob, "Klobuchar ionosphere file name: ",
         "Ionosphere: Klobuchar coefficients of a GPS navigation file", "-ikbrdc0010.20n"),
      In("ii", C::Each, "", &MurdelC::ionxfile, &MurdelC::isIonx, "IONEX ionosphere file name: ",
         "Ionosphere: IONEX maps", "-iiCODG0010.20I"),
      In("im", C::Each, "", &MurdelC::myionfile, &MurdelC::isMyion, "DiZeda (Rimbel.exe) ionosphere file name: ",
         "Ionosphere: DiZeda file, a time series of zenith ionosphere delays\n"
         "               (layout in INCLUDE/GNSS/diZeda.h)",
         "-imBJFS.DZ"),
      Refuse("i", C::Each, BadIonosphereOption),
      In("pv", C::Pair, "", &MurdelC::atxfile, &MurdelC::isAtx, "ANTEX - antenna phase variation file name: ",
         "Antenna phase-centre offsets and variations (ANTEX)", "-pvigs14.atx"),
      In("cb", C::Pair, "1", &MurdelC::dcbp1p2file, &MurdelC::isP1P2, "Differential Code Bias (DCB) file - P1P2: ",
         "Code biases P1-P2 (monthly file of CODE)", "-cb1P1P22001.DCB"),
      In("cb", C::Pair, "2", &MurdelC::dcbp1c1file, &MurdelC::isP1C1, "Differential Code Bias (DCB) file - P1C1: ",
         "Code biases P1-C1 (monthly file of CODE)", "-cb2P1C12001_RINEX.DCB"),
      In("cb", C::Pair, "3", &MurdelC::dcbp2c2file, &MurdelC::isP2C2, "Differential Code Bias (DCB) file - P2C2: ",
         "Code biases P2-C2 (monthly file of CODE)", "-cb3P2C22001_RINEX.DCB"),
      In("cb", C::Pair, "mM", &MurdelC::mydbcfile, &MurdelC::isMyDCB,
         "Differential Code Bias (DCB) file - Rimbel result: ", "Receiver and satellite code biases P1-C1 and P2-C1\n"
         "               (layout in INCLUDE/GNSS/myDCB.h)",
         "-cbmBJFS.DCB"),
      Refuse("cb", C::Pair, BadCodeBiasOption),
      In("ct", C::Pair, "", &MurdelC::rctrackfile, &MurdelC::isRCodTrc, "Receiver Code Tracking type file name: ",
         "Receiver code-tracking list", "-ctreceiver.lst"),
      In("gf", C::Pair, "", &MurdelC::glnfreqch, &MurdelC::isGLNfrch, "GLONASS frequency channel file: ",
         "GLONASS frequency channels", "-gfGLONASS.FRQ"),
      Set("cx", C::Pair, "", CodeBiasEstimation, "Estimate satellite code biases of GPS, GLN, GAL", "-cxGPS,GLN"),
      Set("ca", C::Pair, "", NoArcConnection, "Do not connect consecutive ambiguity arcs (connected by default;\n"
          "               in Tesvar the connection is always on and -ca changes nothing)",
          "-ca"),
      Set("sm", C::Pair, "", SplitMidnight, "Split ambiguity arcs at midnight (merged clock files)", "-sm"),
      Set("md", C::Pair, "", MinDailyData, "Minimum share of daily data in per cent", "-md50"),
      Set("ti", C::Pair, "", TropoEstimation,
          "Zenith troposphere delays every h:m:s (positive), optionally shifted by dh:m:s", "-ti02:00:00d00:30:00"),
      Set("tg", C::Pair, "", GradientEstimation,
          "Troposphere gradients: CONST one interval over the span (the default),\n"
          "               LINEAR one per zenith-delay interval, or i and a count of intervals\n"
          "               (i0 as LINEAR)",
          "-tgi1"),
      In("ac", C::Pair, "", &MurdelC::aprcrdfile, &MurdelC::isAprCrd, "Apriori coordinate file name: ",
         "A-priori station coordinates", "-acAPR.CRD"),
      Out("gp", C::Pair, "k", &MurdelC::gnuplotKin, &MurdelC::isGNUPlotKin,
          "GNUPlot input file with kinematic coordinates: ", "GNUPlot file of kinematic coordinates", "-gpkKIN.PLT"),
      Out("gp", C::Pair, "s", &MurdelC::gnuplotStat, &MurdelC::isGNUPlotStat,
          "GNUPlot input file with static coordinates: ", "GNUPlot file of static coordinates", "-gpsSTA.PLT"),
      Refuse("gp", C::Pair, BadPlotOption),
      Out("sp", C::Pair, "", &MurdelC::skyplotfile, &MurdelC::isSkyPlot, "Output file for sky plot: ",
          "Sky plot file", "-spSKY.PLT"),
      Out("pc", C::Pair, "", &MurdelC::prcorrfile, &MurdelC::isPRCorr, "Output file pseudo-range corrections: ",
          "Pseudo-range correction file", "-pcBJFS.PRC"),
      Out("cf", C::Pair, "", &MurdelC::clkfile, &MurdelC::isClkFile, "Clock correction output file: ",
          "Receiver clock result file", "-cfRCV_OUT.CLK"),
      Out("od", C::Pair, "", &MurdelC::estdcbfile, &MurdelC::isOutDCBFile, "Estimated DCB values output file: ",
          "Estimated code biases (with -cx)", "-odBJFS.DCB"),
      Out("o", C::Each, "t", &MurdelC::esttropfile, &MurdelC::isOutTropFile,
          "Estimated troposphere delays output file: ", "Estimated troposphere delays (with -ti)", "-otBJFS.TRO"),
      Out("o", C::Each, "T", &MurdelC::esttropephfile, &MurdelC::isOutTropEphFile,
          "Estimated epoch troposphere delays output file: ", "Epoch troposphere delays (named in the report only)",
          "-oTBJFS.TRP"),
      Set("l", C::Each, "", ObservationList, "Observation types: C1, P1, P2, Pc3, Pp3, L3 (L3 needs Pc3 or Pp3); Pc3 the\n"
          "               ionosphere-free code of C1 and P2, Pp3 that of P1 and P2 (Galileo: C7\n"
          "               in place of P2), L3 the ionosphere-free phase; without -l C1 only",
          "-lPc3,L3"),
      Set("tm", C::Pair, "", TropoModel,
          "Troposphere model SAAST, HOPF, VIENNA, GPT, GPT2 and mapping function NIELL,\n"
          "               CHAO, DAVIS, MARINI, UNB3, VMF1, GLPT2; without -tm no troposphere delay\n"
          "               is modelled at all (the position then lands metres off in height)",
          "-tmSAAST,NIELL"),
      In("vm", C::Each, "", &MurdelC::vmf1file, &MurdelC::isVMF1file, "VMF1 and/or VIENNA troposphere model data: ",
         "VMF1 point series (for VIENNA or VMF1); also switches -v on", "-vmBJFS.VMF1"),
      In("g", C::Each, "2", &MurdelC::gpt2file, &MurdelC::isGPT2file,
         "GPT2 troposphere model (delay and/or mapping function) data: ", "GPT2 grid (for GPT2 or GLPT2)",
         "-g2gpt2_5.grd"),
      Set("x", C::Each, "", EstimationType, "Estimation: STA static, KIN kinematic (static when not given)",
          "-xSTA,KIN"),
      Set("p", C::Each, "W", Weighting, "Weighting of observations by elevation (COSZ required)", "-pWCOSZ"),
      Set("me", C::Pair, "", MinElevation, "Elevation mask in degrees (default 10)", "-me10"),
      Set("ao", C::Pair, "", AzimuthOffset, "Azimuth offset of the antenna calibrations in degrees", "-ao180"),
      Set("tc", C::Pair, "", L4Thresholds,
          "L4 (geometry-free phase) cycle-slip thresholds in m: constant part, part per sqrt(s);\n"
          "               method L linear prediction (default), C constant. Defaults 0.05,0.02L: a slip is\n"
          "               an L4 second difference above 0.05/3 + 0.02 x sqrt(5 x interval + 0.5) m, 0.26 m\n"
          "               in 30 s data, above every single-cycle slip; -tc0.02,0.002L (0.031 m) finds slips\n"
          "               of (1,0), (0,1), (1,1), (3,2) L1,L2 cycles in 30 s data. A (9,7) slip moves L4\n"
          "               by 3 mm only: no threshold finds it. A phase the receiver flags (loss of\n"
          "               lock, bit 0) starts a new arc whatever its slip. With C a slip is an L4 step\n"
          "               above c + r x sqrt(|dt - 1|) m, dt the step in s: 0.158 m in 30 s data. The\n"
          "               report's \"Threshold for L4 linear combination\" shows the bound applied",
          "-tc0.05,0.02C"),
      Set("bt", C::Pair, "", ResidualThreshold, "Residual outlier check; threshold in standard deviations", "-bt4"),
      Set("ft", C::Pair, "", MisclosureThreshold, "Largest misclosure in m", "-ft500"),
      Set("st", C::Pair, "", NoSolidTide,
          "Leave out the solid Earth tide, applied by default (scientific purposes only;\n"
          "               in Tesvar -st does the opposite: it applies the tide)",
          "-st"),
      Set("pf", C::Pair, "", CopyFilterCodes, "Copy and filter C1/P1 and C2/P2 codes", "-pf"),
      In("bq", C::Pair, "", &MurdelC::otidefile, &MurdelC::isOTide, "Ocean tide loading file (BLQ format): ",
         "Ocean tide loading coefficients (BLQ)", "-bqocnload.blq"),
      Out("fp", C::Pair, "", &MurdelC::resfile, &MurdelC::isresfile, "Residual output file: ",
          "Binary residual file", "-fpBJFS.RES"),
      Set("cd", C::Pair, "", DailyCheck, "Check that every epoch belongs to this day", "-cd2020-01-01"),
      Set("mi", C::Pair, "", MaxIterations, "Maximum number of iterations (default 10)", "-mi10"),
      Set("mt", C::Pair, "", IterationThreshold, "Iteration threshold in m (default 0.0001)", "-mt0.0001"),
      Set("help", C::Word, "", Help, "Prints this help text (alone or with -v only)", "-help"),
      Set("wo", C::Pair, "", CoutRedirection, "Writes the report (standard output) into this file", "-woBJFS.OUT",
          K::Console),
      Set("we", C::Pair, "", CerrRedirection, "Writes the log and messages (standard error) into this file",
          "-weBJFS.ERR", K::Console),
      Set("v", C::Each, "", VerboseSwitch, "Verbose log on the standard error stream", "-v", K::Console),
  };
  return rows;
}

// A linear search in table order; it returns nullptr when no row takes the argument.
const KolmirOption* MatchKolmirOption(const char* arg) {
  for (const KolmirOption& row : KolmirOptions())
    if (row.Takes(arg)) return &row;
  return nullptr;
}
