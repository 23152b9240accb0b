/*
 * Parses the options whose syntax both programs share, and echoes accepted values on standard
 * error when verbose, each echo built by OptionEcho. Each parser builds an OptionWords over the
 * argument, takes every part it recognises, and lets WarnUnread name whatever is left. Numeric
 * values are read by the OptionValue functions. A missing required word ends the run through
 * ProgramError, with the argument quoted by RefusedOptionText.
 */
#include "OptionEcho.h"

#include <cctype>
#include <iostream>

#include "PROGINC/OptionLetters.h"
#include "PROGINC/OptionValue.h"
#include "PROGINC/OptionWords.h"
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

void ParseSystems(bool verbose, const char* a, bool& gps, bool& gln, bool& gal) {
  // Words are read from position 3, after the dash and the two letters of -cs.
  OptionWords words(a, 3);
  // The flags are only ever set, never cleared, so a system the caller had already selected stays
  // selected.
  if (words.TakeAny({"G", "g"})) gps = true;
  if (words.TakeAny({"R", "r"})) gln = true;
  if (words.TakeAny({"E", "e"})) gal = true;
  words.WarnUnread("use -csGRE; G GPS, R GLONASS, E Galileo");
  EchoSystems(verbose, "Selection of satellite systems to use:", gps, gln, gal);
}

void ParseTropoInterval(bool verbose, const char* a, bool stations, long double& interval, long double& shift) {
  bool hasShift = false;
  ParseTropoIntervalValue(a, stations, interval, hasShift, shift);
  if (verbose) std::cerr << OptionEcho("Tropospheric delay estimation time interval: ") << interval << " s!" << std::endl;
  // The interval is always echoed when verbose, but the shift only when the value held its D
  // marker.
  if (hasShift && verbose)
    std::cerr << OptionEcho("Tropospheric delay estimation time shift: ") << shift << " s!" << std::endl;
}

void ParseGradientIntervals(bool verbose, const char* a, bool stations, int32_t& nIntervals) {
  bool hasCount = false;
  int32_t count = 0;
  ParseGradientValue(a, stations, hasCount, count);
  // Without the marker, the caller's count is kept and nothing is echoed. A count of 0, as from
  // LINEAR, is echoed as determined with the ZTD unknowns.
  if (!hasCount) return;
  nIntervals = count;
  if (!verbose) return;
  if (nIntervals != 0)
    std::cerr << OptionEcho("Number of troposphere gradient intervals: ") << nIntervals << std::endl;
  else
    std::cerr << OptionEcho("Number of troposphere gradient intervals: Determined with ZTD unknowns") << std::endl;
}

void ParseWeighting(bool verbose, const char* a, std::size_t valuePos) {
  OptionWords words(a, valuePos);
  // Without either spelling of the word, the run ends through ProgramError with the whole argument
  // quoted after the text.
  if (!words.TakeAny({"COSZ", "cosz"}))
    ProgramError(prgutil::PrgName,
                 RefusedOptionText("WEIGHTING OF OBSERVATIONS NOT SET CORRECTLY [ use -p[COSZ] ]!", a).c_str());
  words.WarnUnread("use -p[COSZ]");
  OptionEchoLine(verbose, "Weighting of observations: YES (COS(Z) model)!");
}

void ParseObservationTypes(bool verbose, const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3,
                           bool& iL3, std::initializer_list<ObservationKey> more) {
  const ObservationKey common[] = {
      {"C1", "c1", &iC1, " C1"},        {"P1", "p1", &iP1, " P1"},        {"P2", "p2", &iP2, " P2"},
      {"Pc3", "pc3", &iPc3, " P3[C1]"}, {"Pp3", "pp3", &iPp3, " P3[P1]"}, {"L3", "l3", &iL3, " L3"},
  };
  std::string items, rule = "use -l";
  // Position 2 skips the dash and the letter l.
  OptionWords words(arg, 2);
  auto take = [&](const ObservationKey& k) {
    // The rule lists the upper spelling of every type, found or not, joined by commas after the 6
    // characters of "use -l". With no further types it becomes "use -lC1,P1,P2,Pc3,Pp3,L3".
    rule += std::string(rule.size() > 6 ? "," : "") + k.upper;
    // A type found in neither spelling leaves its flag as it was. Found types are echoed in table
    // order, not argument order.
    if (!words.TakeAny({k.upper, k.lower})) return;
    *k.flag = true;
    items += k.item;
  };
  for (const ObservationKey& k : common) take(k);
  for (const ObservationKey& k : more) take(k);
  words.WarnUnread(rule.c_str());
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
  const char* const form = "-tm[SAAST|HOPF|VIENNA|GPT|GPT2],[NIELL|CHAO|DAVIS|MARINI|UNB3|VMF1|GLPT2]";
  // Every known word is taken, so that only text that is none is named.
  OptionWords words(a, 3);
  // The three forms taken for "vmf1" are vmf1, Vmf1 and VMF1. Mixed forms such as vMF1 stay unread
  // and are named.
  auto takeForms = [&words](const Word& m) {
    std::string w = m.word;
    words.Take(w.c_str());
    w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    words.Take(w.c_str());
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    words.Take(w.c_str());
  };
  for (const Word& m : models) takeForms(m);
  for (const Word& m : mappings) takeForms(m);
  // The first model in table order whose word occurs wins. An argument holding no model word
  // leaves model unchanged and is not refused for that.
  for (const Word& m : models) {
    if (OptionLetters(a, m.word, OptionCase::Word)) {
      model = m.code;
      OptionEchoLine(verbose, m.echo);
      break;
    }
  }
  // Only a mapping word completes the option: it sets isTrpModel and checks the leftover text.
  // Leaving this loop without a match ends the run below.
  for (const Word& m : mappings) {
    if (OptionLetters(a, m.word, OptionCase::Word)) {
      mapping = m.code;
      OptionEchoLine(verbose, m.echo);
      isTrpModel = true;
      words.WarnUnread((std::string("use ") + form).c_str());
      return;
    }
  }
  const std::string text = std::string("TROPOSPHERE MODEL NOT SET CORRECTLY [ use ") + form + " ]!";
  ProgramError(prgutil::PrgName, RefusedOptionText(text.c_str(), a).c_str());
}
