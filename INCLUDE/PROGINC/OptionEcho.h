#ifndef PROGINC_OPTIONECHO_H
#define PROGINC_OPTIONECHO_H

// Option parsing that both programs share: the verbose echo of an accepted
// option and the options whose syntax is the same in both.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// Echo of an accepted option: program name, "::GetFiles():", nine blanks and
// the text.
std::string OptionEcho(const char* text);
// The echo and a line end on the standard error stream when verbose.
void OptionEchoLine(bool verbose, const char* text);

// The echo text followed by the systems set, when verbose.
void EchoSystems(bool verbose, const char* text, bool gps, bool gln, bool gal);
// -cs: the system letters G, R, E (either case) after the option letters
// select GPS, GLONASS, Galileo; the selection is echoed, other text named.
void ParseSystems(bool verbose, const char* a, bool& gps, bool& gln, bool& gal);

// -ti: the zenith-delay interval and the epoch shift after the marker D when
// given; s. With stations the value may hold the station words BASE and
// ROVER. Read as by ParseTropoIntervalValue.
void ParseTropoInterval(bool verbose, const char* a, bool stations, long double& interval, long double& shift);
// -tg: the number of gradient intervals after the marker I when given; the
// value is read as by ParseGradientValue.
void ParseGradientIntervals(bool verbose, const char* a, bool stations, int32_t& nIntervals);

// -tm: the troposphere model word (saast, hopf, vienna, gpt2, gpt; GPT2 is
// tested before GPT, which it contains) and the mapping-function word
// (niell, chao, davis, marini, unb3, vmf1, glpt2), each in lower case,
// capitalised or upper case; the codes of the model selector are set and
// echoed, other text named. Without a mapping-function word the run ends
// with the program error frame.
void ParseTroposphereModel(bool verbose, const char* a, int16_t& model, int16_t& mapping, bool& isTrpModel);

// -p: the weighting word COSZ (or cosz) anywhere in the argument, other
// text from valuePos named; without the word the run ends with the program
// error frame. The caller sets the weighting.
void ParseWeighting(bool verbose, const char* a, std::size_t valuePos);

// An observation type of the -l list: its two spellings, its flag and its
// item in the echo.
struct ObservationKey {
  const char* upper;
  const char* lower;
  bool* flag;
  const char* item;
};
// -l: the code types C1, P1, P2, Pc3, Pp3 and the phase L3, then the
// program's further types, each set when either spelling occurs; the types
// found are echoed in this order, text that is no type is named.
void ParseObservationTypes(bool verbose, const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3,
                           bool& iL3, std::initializer_list<ObservationKey> more = {});

#endif
