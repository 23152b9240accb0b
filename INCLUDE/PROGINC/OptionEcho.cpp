#include "OptionEcho.h"

#include <cstring>
#include <iostream>

#include "PROGINC/OptionLetters.h"
#include "PROGINC/OptionValue.h"
#include "PROGINC/ProgramError.h"

std::string OptionEcho(const char* text) { return std::string(prgutil::PrgName) + "::GetFiles():         " + text; }

void OptionEchoLine(bool verbose, const char* text) {
  if (verbose) std::cerr << OptionEcho(text) << std::endl;
}

void EchoSystems(bool verbose, const char* text, bool gps, bool gln, bool gal) {
  if (!verbose) return;
  std::cerr << OptionEcho(text);
  if (gps) std::cerr << " GPS";
  if (gln) std::cerr << " GLONASS";
  if (gal) std::cerr << " GALILEO";
  std::cerr << std::endl;
}

void ParseSystems(bool verbose, const char* letters, bool& gps, bool& gln, bool& gal) {
  if (std::strpbrk(letters, "Gg") != nullptr) gps = true;
  if (std::strpbrk(letters, "Rr") != nullptr) gln = true;
  if (std::strpbrk(letters, "Ee") != nullptr) gal = true;
  EchoSystems(verbose, "Selection of satellite systems to use:", gps, gln, gal);
}

void ParseTropoInterval(bool verbose, const char* a, bool stations, long double& interval, long double& shift) {
  bool hasShift = false;
  ParseTropoIntervalValue(a, stations, interval, hasShift, shift);
  if (verbose) std::cerr << OptionEcho("Tropospheric delay estimation time interval: ") << interval << " s!" << std::endl;
  if (hasShift && verbose)
    std::cerr << OptionEcho("Tropospheric delay estimation time shift: ") << shift << " s!" << std::endl;
}

void ParseGradientIntervals(bool verbose, const char* a, bool stations, int32_t& nIntervals) {
  bool hasCount = false;
  int32_t count = 0;
  ParseGradientValue(a, stations, hasCount, count);
  if (!hasCount) return;
  nIntervals = count;
  if (!verbose) return;
  if (nIntervals != 0)
    std::cerr << OptionEcho("Number of troposphere gradient intervals: ") << nIntervals << std::endl;
  else
    std::cerr << OptionEcho("Number of troposphere gradient intervals: Determined with ZTD unknowns") << std::endl;
}

void ParseObservationTypes(bool verbose, const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3,
                           bool& iL3, std::initializer_list<ObservationKey> more) {
  const ObservationKey common[] = {
      {"C1", "c1", &iC1, " C1"},        {"P1", "p1", &iP1, " P1"},        {"P2", "p2", &iP2, " P2"},
      {"Pc3", "pc3", &iPc3, " P3[C1]"}, {"Pp3", "pp3", &iPp3, " P3[P1]"}, {"L3", "l3", &iL3, " L3"},
  };
  std::string items;
  auto take = [&](const ObservationKey& k) {
    if (!HoldsAny(arg, {k.upper, k.lower})) return;
    *k.flag = true;
    items += k.item;
  };
  for (const ObservationKey& k : common) take(k);
  for (const ObservationKey& k : more) take(k);
  if (verbose) std::cerr << OptionEcho("Observation types: ") << items << "!" << std::endl;
}

// -tm: the model words, then the mapping-function words. GPT2 is tested
// before GPT, which it contains.
void ParseTroposphereModel(bool verbose, const char* a, int16_t& model, int16_t& mapping, bool& isTrpModel) {
  struct Word {
    const char* word;  // lower case; also searched capitalised and in upper case
    int16_t code;
    const char* echo;
  };
  static const Word models[] = {
      {"saast", 0, "Troposphere model: SAASTAMOINEN!"}, {"hopf", 1, "Troposphere model: HOPFILED!"},
      {"vienna", 4, "Troposphere model: VIENNA MODEL!"}, {"gpt2", 3, "Troposphere model: GPT2 MODEL!"},
      {"gpt", 2, "Troposphere model: GPT MODEL!"},
  };
  static const Word mappings[] = {
      {"niell", 0, "Troposphere mapping function: NIELL!"},   {"chao", 1, "Troposphere mapping function: CHAO!"},
      {"davis", 2, "Troposphere mapping function: DAVIS!"},   {"marini", 3, "Troposphere mapping function: MARINI!"},
      {"unb3", 4, "Troposphere mapping function: UNB3!"},     {"vmf1", 5, "Troposphere mapping function: VMF1!"},
      {"glpt2", 6, "Troposphere mapping function: GPT2!"},
  };
  for (const Word& m : models) {
    if (OptionLetters(a, m.word, OptionCase::Word)) {
      model = m.code;
      OptionEchoLine(verbose, m.echo);
      break;
    }
  }
  for (const Word& m : mappings) {
    if (OptionLetters(a, m.word, OptionCase::Word)) {
      mapping = m.code;
      OptionEchoLine(verbose, m.echo);
      isTrpModel = true;
      return;
    }
  }
  ProgramError(prgutil::PrgName, "TROPOSPHERE MODEL NOT SET CORRECTLY [ use "
        "-tm[SAAST|HOPF|VIENNA|GPT|GPT2],[NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2] ]!");
}
