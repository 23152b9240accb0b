#include "ParseArgumetns.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "PROGINC/ParseArgument.h"
#include "PROGINC/ParseKeywordOptions.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramUtil.h"
#include "TesvarPrintHelp.h"

namespace {

// The buffers of the console streams before redirection; given back at exit
// so that the final flush of the console streams never writes through a
// redirect stream that is already destroyed.
std::streambuf* gConsoleCout = nullptr;
std::streambuf* gConsoleCerr = nullptr;

void RestoreConsoleStreams() {
  std::cout.flush();
  std::cerr.flush();
  if (gConsoleCout != nullptr) std::cout.rdbuf(gConsoleCout);
  if (gConsoleCerr != nullptr) std::cerr.rdbuf(gConsoleCerr);
  coutRedirect.flush();
  cerrRedirect.flush();
}

// Character i of the argument, '\0' past its end.
char At(const char* arg, std::size_t i) {
  std::size_t n = std::strlen(arg);
  return i < n ? arg[i] : '\0';
}

// One-letter option: the letter in either case.
bool Opt1(const char* a, char lower) {
  char c = At(a, 1);
  return c == lower || c == static_cast<char>(lower - 'a' + 'A');
}

// Two letters, both lower case or both upper case.
bool Opt2(const char* a, const char* lower) {
  char c1 = At(a, 1), c2 = At(a, 2);
  if (c1 == '\0' || c2 == '\0') return false;
  if (c1 == lower[0] && c2 == lower[1]) return true;
  auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  return c1 == up(lower[0]) && c2 == up(lower[1]);
}

// Letter at position i in either case.
bool LetterAt(const char* a, std::size_t i, char lower) {
  char c = At(a, i);
  return c == lower || c == static_cast<char>(lower - 'a' + 'A');
}

bool Holds(const char* a, const char* w1, const char* w2, const char* w3 = nullptr) {
  return std::strstr(a, w1) != nullptr || std::strstr(a, w2) != nullptr ||
         (w3 != nullptr && std::strstr(a, w3) != nullptr);
}

// Verbose echo of an accepted option: program name, "::GetFiles():", nine
// blanks and the text.
std::string Echo(const char* text) { return std::string(prgutil::PrgName) + "::GetFiles():         " + text; }

void FileOpt(const char* arg, std::string& file, bool& isFile, bool& verbose, int16_t pos, const char* text) {
  GetFileName(arg, file, isFile, verbose, pos, Echo(text).c_str());
}

void EchoLine(bool verbose, const std::string& line) {
  if (verbose) std::cerr << line << std::endl;
}

void Warning(const std::string& msg) { ProgramWarning(prgutil::PrgName, msg.c_str()); }

// Early pass over the arguments: verbose switch and the redirection files.
void EarlyPass(TesvarC& gc, int nargc, const char** cargv) {
  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    char c1 = At(a, 1);
    if (c1 == 'v' || c1 == 'V') {
      gc.verbose = true;
    } else if ((c1 == 'w' && At(a, 2) == 'o') || (c1 == 'W' && At(a, 2) == 'O')) {
      gc.CoutFile = std::strlen(a) > 3 ? a + 3 : "";
      gc.isCoutFile = true;
    } else if ((c1 == 'w' && At(a, 2) == 'e') || (c1 == 'W' && At(a, 2) == 'E')) {
      gc.CerrFile = std::strlen(a) > 3 ? a + 3 : "";
      gc.isCerrFile = true;
    }
  }

  if (gc.isCerrFile && gc.CerrFile.empty()) {
    Warning("CERR REDIRECTION FILE SET WITHOUT FILENAME: CERR GOES TO TERMINAL!");
    gc.isCerrFile = false;
  }
  if (gc.isCoutFile && gc.CoutFile.empty()) {
    Warning("COUT REDIRECTION FILE SET WITHOUT FILENAME: COUT GOES TO TERMINAL!");
    gc.isCoutFile = false;
  }
  if (gc.isCoutFile && gc.isCerrFile && gc.CoutFile == gc.CerrFile) {
    Warning("COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO CERR FILENAME!");
    gc.CerrFile += ".CERR";
  }

  // Both files are opened before either console stream is handed over, so
  // that a file that cannot be opened is still reported on the console
  // rather than losing the report behind a successful end.
  if (gc.isCerrFile) {
    cerrRedirect.open(gc.CerrFile, std::ios::out | std::ios::trunc);
    if (!cerrRedirect.is_open()) ProgramError(prgutil::PrgName, "CERR REDIRECTION FILE CAN NOT BE OPENED!");
  }
  if (gc.isCoutFile) {
    coutRedirect.open(gc.CoutFile, std::ios::out | std::ios::trunc);
    if (!coutRedirect.is_open()) ProgramError(prgutil::PrgName, "COUT REDIRECTION FILE CAN NOT BE OPENED!");
  }
  if (gc.isCerrFile || gc.isCoutFile) {
    gConsoleCout = std::cout.rdbuf();
    gConsoleCerr = std::cerr.rdbuf();
    std::atexit(RestoreConsoleStreams);
  }
  if (gc.isCerrFile) std::cerr.rdbuf(cerrRedirect.rdbuf());
  if (gc.isCoutFile) std::cout.rdbuf(coutRedirect.rdbuf());
}

// -ti: troposphere zenith-delay estimation.
void TropoEstimation(TesvarC& gc, const char* a) {
  gc.ifEstTropo = true;
  gc.TropoInterval = ParseHMS(a, 3);
  if (gc.verbose)
    std::cerr << Echo("Tropospheric delay estimation time interval: ") << gc.TropoInterval << " s!" << std::endl;
  const char* marker = std::strchr(a, 'D');
  if (marker == nullptr) marker = std::strchr(a, 'd');
  if (marker != nullptr) {
    gc.TropoShift = ParseHMS(marker + 1, 0);
    if (gc.verbose)
      std::cerr << Echo("Tropospheric delay estimation time shift: ") << gc.TropoShift << " s!" << std::endl;
  }
  if (Holds(a, "BASE", "Base", "base")) {
    gc.ifEstTropoB = true;
    EchoLine(gc.verbose, Echo("Tropospheric delay estimation for: BASE station!"));
  }
  if (Holds(a, "ROVER", "Rover", "rover")) {
    gc.ifEstTropoR = true;
    EchoLine(gc.verbose, Echo("Tropospheric delay estimation for: ROVER station!"));
  }
}

// -tg: troposphere gradient estimation.
void GradientEstimation(TesvarC& gc, const char* a) {
  gc.ifEstTropoGrad = true;
  EchoLine(gc.verbose, Echo("Tropospheric gradient parameters estimation: YES"));
  const char* marker = std::strchr(a, 'I');
  if (marker == nullptr) marker = std::strchr(a, 'i');
  if (marker != nullptr) {
    gc.nTropoGradInt = ParseInteger(marker + 1, 0);
    if (gc.verbose) {
      if (gc.nTropoGradInt != 0)
        std::cerr << Echo("Number of troposphere gradient intervals: ") << gc.nTropoGradInt << std::endl;
      else
        std::cerr << Echo("Number of troposphere gradient intervals: Determined with ZTD unknowns") << std::endl;
    }
  }
  if (Holds(a, "BASE", "Base", "base")) {
    gc.ifEstTropoGradB = true;
    EchoLine(gc.verbose, Echo("Tropospheric gradient parameters estimation for: BASE station!"));
  }
  if (Holds(a, "ROVER", "Rover", "rover")) {
    gc.ifEstTropoGradR = true;
    EchoLine(gc.verbose, Echo("Tropospheric gradient parameters estimation for: ROVER station!"));
  }
}

// -tm: troposphere model and mapping-function words.
void TropoModel(TesvarC& gc, const char* a) {
  struct Word {
    const char* w[3];
    int16_t code;
    const char* echo;
  };
  static const Word models[] = {
      {{"SAAST", "Saast", "saast"}, 0, "Troposphere model: SAASTAMOINEN!"},
      {{"HOPF", "Hopf", "hopf"}, 1, "Troposphere model: HOPFILED!"},
      {{"VIENNA", "Vienna", "vienna"}, 4, "Troposphere model: VIENNA MODEL!"},
      {{"GPT2", "Gpt2", "gpt2"}, 3, "Troposphere model: GPT2 MODEL!"},
      {{"GPT", "Gpt", "gpt"}, 2, "Troposphere model: GPT MODEL!"},
  };
  static const Word mappings[] = {
      {{"NIELL", "Niell", "niell"}, 0, "Troposphere mapping function: NIELL!"},
      {{"CHAO", "Chao", "chao"}, 1, "Troposphere mapping function: CHAO!"},
      {{"DAVIS", "Davis", "davis"}, 2, "Troposphere mapping function: DAVIS!"},
      {{"MARINI", "Marini", "marini"}, 3, "Troposphere mapping function: MARINI!"},
      {{"UNB3", "Unb3", "unb3"}, 4, "Troposphere mapping function: UNB3!"},
      {{"VMF1", "Vmf1", "vmf1"}, 5, "Troposphere mapping function: VMF1!"},
      {{"GLPT2", "Glpt2", "glpt2"}, 6, "Troposphere mapping function: GPT2!"},
  };
  for (const Word& m : models) {
    if (Holds(a, m.w[0], m.w[1], m.w[2])) {
      gc.TrpModel = m.code;
      EchoLine(gc.verbose, Echo(m.echo));
      break;
    }
  }
  for (const Word& m : mappings) {
    if (Holds(a, m.w[0], m.w[1], m.w[2])) {
      gc.TrpMappFun = m.code;
      EchoLine(gc.verbose, Echo(m.echo));
      gc.isTrpModel = true;
      return;
    }
  }
  ProgramError(prgutil::PrgName,
               "TROPOSPHERE MODEL NOT SET CORRECTLY [ use "
               "-tm[SAAST|HOPF|VIENNA|GPT|GPT2],[NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2] ]!");
}

// One option argument (the first character is a dash), tested in the fixed
// order; the first match takes it.
void Option(TesvarC& gc, const char* a) {
  bool& v = gc.verbose;
  if (Opt1(a, 'r')) {
    FileOpt(a, gc.sdfile, gc.isSDfile, v, 2, "SINGLE DIFFERENCES file name: ");
  } else if (Opt1(a, 'e')) {
    if (LetterAt(a, 2, 'g')) {
      FileOpt(a, gc.gnavfile, gc.isGPSnav, v, 3, "GPS navigation file: ");
    } else if (LetterAt(a, 2, 'r')) {
      FileOpt(a, gc.rnavfile, gc.isGLNnav, v, 3, "GLONASS navigation file: ");
    } else if (LetterAt(a, 2, 'e')) {
      FileOpt(a, gc.enavfile, gc.isGALnav, v, 3, "GALILEO navigation file: ");
    } else if (LetterAt(a, 2, 'p')) {
      FileOpt(a, gc.sp3file, gc.isPEph, v, 3, "MULTI-GNSS precise ephemeris file: ");
    } else if (LetterAt(a, 2, 'c')) {
      FileOpt(a, gc.pclkfile, gc.isPclk, v, 3, "MULTI-GNSS precise satellite clock file: ");
    } else if (LetterAt(a, 2, 'o')) {
      FileOpt(a, gc.ptidefile, gc.isPTide, v, 3, "Earth rotation parameters: ");
    } else {
      ProgramError(prgutil::PrgName,
                   "EPHEMERIS/PRECISE CLOCKS/ERP FILE NOT SET CORRECTLY [ use -e[p|g|r|e|c|o]FILENAME ]!");
    }
  } else if (Opt2(a, "cs")) {
    const char* sys = a + 3;
    if (std::strpbrk(sys, "Gg") != nullptr) gc.isGPS = true;
    if (std::strpbrk(sys, "Rr") != nullptr) gc.isGLN = true;
    if (std::strpbrk(sys, "Ee") != nullptr) gc.isGAL = true;
    if (v) {
      std::cerr << Echo("Selection of satellite systems to use:");
      if (gc.isGPS) std::cerr << " GPS";
      if (gc.isGLN) std::cerr << " GLONASS";
      if (gc.isGAL) std::cerr << " GALILEO";
      std::cerr << std::endl;
    }
  } else if (Opt2(a, "sx")) {
    FileOpt(a, gc.scrxfile, gc.isSCrx, v, 3, "Satellite problem file: ");
  } else if (Opt1(a, 'i')) {
    if (LetterAt(a, 2, 'k')) {
      FileOpt(a, gc.ionkfile, gc.isKlob, v, 3, "Klobuchar ionosphere file name: ");
    } else if (LetterAt(a, 2, 'i')) {
      FileOpt(a, gc.ionxfile, gc.isIonx, v, 3, "IONEX ionosphere file name: ");
    } else if (LetterAt(a, 2, 'm')) {
      FileOpt(a, gc.myionfile, gc.isMyion, v, 3, "DiZeda (Rimbel.exe) ionosphere file name: ");
    } else if (LetterAt(a, 2, 'l')) {
      gc.isL4Ion = true;
      EchoLine(v, Echo("Ionosphere modeled from filtered P4 l.c. from L4 (L5 fixing)!"));
    } else {
      Warning("IONOSPHERE FILE NOT SET CORRECTLY [ use -i[k|i|m|l[4]]FILENAME ]!");
    }
  } else if (Opt2(a, "pv")) {
    FileOpt(a, gc.atxfile, gc.isAtx, v, 3, "ANTEX - antenna phase variation file name: ");
  } else if (Opt2(a, "gf")) {
    FileOpt(a, gc.glnfreqch, gc.isGLNfrch, v, 3, "GLONASS frequency channel file: ");
  } else if (Opt2(a, "ca")) {
    gc.CorrAmbig = true;
    EchoLine(v, Echo("Try to correct improper cycle slips determination!"));
  } else if (Opt2(a, "ti")) {
    TropoEstimation(gc, a);
  } else if (Opt2(a, "tg")) {
    GradientEstimation(gc, a);
  } else if (Opt2(a, "ts")) {
    float s = ParseFloat(a, 3);
    gc.TropoSigma = s;
    gc.ifTropoSigma = true;
    if (v) std::cerr << Echo("A-priori troposphere constraint sigma: ") << s << "!" << std::endl;
  } else if (Opt2(a, "ac")) {
    FileOpt(a, gc.aprcrdfile, gc.isAprCrd, v, 3, "Apriori coordinate file name: ");
  } else if (Opt2(a, "gp")) {
    if (At(a, 3) == 'k') {
      FileOpt(a, gc.gnuplotKin, gc.isGNUPlotKin, v, 4, "GNUPlot input file with kinematic coordinates: ");
    } else if (At(a, 3) == 's') {
      FileOpt(a, gc.gnuplotStat, gc.isGNUPlotStat, v, 4, "GNUPlot input file with static coordinates: ");
    } else {
      ProgramError(prgutil::PrgName, "GNUPLOT FILE NOT SET CORRECTLY [ use -gp[k|s]FILENAME ]!");
    }
  } else if (Opt1(a, 'o') && At(a, 2) == 't') {
    FileOpt(a, gc.esttropfile, gc.isOutTropFile, v, 3, "Estimated troposphere delays output file: ");
  } else if (Opt1(a, 'o') && At(a, 2) == 'T') {
    FileOpt(a, gc.esttropephfile, gc.isOutTropEphFile, v, 3, "Estimated epoch troposphere delays output file: ");
  } else if (Opt1(a, 'l')) {
    ParseObservationList(a, gc.ifC1, gc.ifP1, gc.ifP2, gc.ifPc3, gc.ifPp3, gc.ifL3, gc.ifL1, gc.ifL2, gc.ifMW, v);
  } else if (Opt2(a, "tm")) {
    TropoModel(gc, a);
  } else if (Opt1(a, 'v') && LetterAt(a, 2, 'm')) {
    FileOpt(a, gc.vmf1file, gc.isVMF1file, v, 3, "VMF1 and/or VIENNA troposphere model data: ");
  } else if (Opt1(a, 'g') && At(a, 2) == '2') {
    FileOpt(a, gc.gpt2file, gc.isGPT2file, v, 3, "GPT2 troposphere model (delay and/or mapping function) data: ");
  } else if (Opt1(a, 'x')) {
    ParseEstimationType(a, gc.ifEstKin, gc.ifEstSta, v);
  } else if (Opt1(a, 'p')) {
    if (!Holds(a, "cosz", "COSZ"))
      ProgramError(prgutil::PrgName, "WEIGHTING OF OBSERVATIONS NOT SET CORRECTLY [ use -p[COSZ] ]!");
    gc.obsP = TesvarC::COSZ;
    EchoLine(v, Echo("Weighting of observations: YES (COS(Z) model)!"));
  } else if (Opt2(a, "me")) {
    float e = ParseFloat(a, 3);
    gc.MinElevation = e;
    gc.isMinElev = true;
    if (v) std::cerr << Echo("Minimum elevation angle: ") << e << "!" << std::endl;
  } else if (Opt2(a, "bt")) {
    float t = ParseFloat(a, 3);
    gc.ThresBlunder = t;
    gc.isThresBlunder = true;
    if (v) std::cerr << Echo("Threshold for phase/code outlier detection (residual vector v): ") << t << "!" << std::endl;
  } else if (Opt2(a, "ft")) {
    float t = ParseFloat(a, 3);
    gc.MaxfDiff = t;
    gc.isMaxfDiff = true;
    if (v) std::cerr << Echo("Threshold for blunder detection (misclosure vector f): ") << t << "!" << std::endl;
  } else if (Opt2(a, "fa")) {
    if (Holds(a, "ROUND", "round", "Round")) {
      gc.isFixAmb = true;
      gc.FixAmbType = TesvarC::ROUND;
      EchoLine(v, Echo("Fixing ambiguities: YES (ROUNDing to nearest integer)!"));
    } else {
      Warning("FIXING AMBIGUITIES PARAMETER NOT SET CORRECTLY [ use -fa[ROUND] ]!");
    }
  } else if (Opt2(a, "st")) {
    gc.isSolidTide = true;
    EchoLine(v, Echo("Use Solid Earth Tide model!"));
  } else if (Opt2(a, "wu")) {
    gc.isPhaseWindUp = true;
    EchoLine(v, Echo("Use Phase Wind-Up model for phase observations!"));
  } else if (Opt2(a, "cc")) {
    gc.isEcclipsing = true;
    EchoLine(v, Echo("Remove phase observations for ecclipsing satellites!"));
  } else if (Opt2(a, "bq")) {
    FileOpt(a, gc.otidefile, gc.isOTide, v, 3, "Ocean tide loading file (BLQ format): ");
  } else if (Opt2(a, "fp")) {
    FileOpt(a, gc.resfile, gc.isresfile, v, 3, "Residual output file: ");
  } else if (Opt2(a, "mi")) {
    gc.MaxIter = ParseInteger(a, 3);
    if (v) std::cerr << Echo("Maximum number of iteration: ") << gc.MaxIter << "!" << std::endl;
  } else if (Opt2(a, "mt")) {
    gc.IterThres = static_cast<double>(ParseDouble(a, 3));
    if (v) std::cerr << Echo("Iteration process threshold: ") << gc.IterThres << "!" << std::endl;
  } else if (Holds(a, "Help", "HELP", "help")) {
    gc.isHelp = true;
  } else if (Opt1(a, 'v') || Opt2(a, "wo") || Opt2(a, "we")) {
    // Handled by the early pass.
  } else {
    Warning(std::string("UNKNOWN PARAMETHER: ") + a);
  }
}

}  // namespace

void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& iL1, bool& iL2, bool& iMW, bool& verbose) {
  struct Key {
    const char* upper;
    const char* lower;
    bool* flag;
    const char* item;
  };
  const Key keys[] = {
      {"C1", "c1", &iC1, " C1"},      {"P1", "p1", &iP1, " P1"},       {"P2", "p2", &iP2, " P2"},
      {"Pc3", "pc3", &iPc3, " P3[C1]"}, {"Pp3", "pp3", &iPp3, " P3[P1]"}, {"L3", "l3", &iL3, " L3"},
      {"L1", "l1", &iL1, " L1"},      {"L2", "l2", &iL2, " L2"},       {"MW", "mw", &iMW, " MW"},
  };
  std::string items;
  for (const Key& k : keys) {
    if (Holds(arg, k.upper, k.lower)) {
      *k.flag = true;
      items += k.item;
    }
  }
  if (verbose) std::cerr << Echo("Observation types: ") << items << "!" << std::endl;
}

void ParseArgumetns(TesvarC& gc, int nargc, const char** cargv) {
  EarlyPass(gc, nargc, cargv);

  StartProg(gc.verbose, ": ***** GNSS CODE/PHASE DOUBLE DIFFERENCES POSITIONING - STARTING APPLICATION *****");
  if (gc.verbose) std::cerr << prgutil::PrgName << "::GetFiles(): PARSING INPUT PARAMETERS!" << std::endl;

  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (a[0] != '-') {
      Warning(std::string(" - PARAMETHER MANDATORY ->  ") + a);
      continue;
    }
    Option(gc, a);
  }

  // Help only when the command line holds nothing but the help option and
  // the verbose switch.
  bool onlyHelp = nargc <= 1 || (gc.verbose && nargc <= 2) || (gc.isHelp && nargc <= 2) ||
                  (gc.isHelp && gc.verbose && nargc <= 3);
  if (onlyHelp) {
    TesvarPrintHelp();
    gc.RunProg = false;
  }
}
