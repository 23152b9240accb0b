#ifndef TESTS_TESVAR_TESVARRUN_H
#define TESTS_TESVAR_TESVARRUN_H

// Runs the built Tesvar program in a scratch folder and reads back what it
// wrote; an independent plain-text scan of single-differences files.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/ProgramRun.h"

namespace tvtest {

using namespace progrun;

inline std::string Examples(const std::string& name) {
  return std::string(EXAMPLES_DIR) + "/geonet-0759-3040-2005092/" + name;
}

inline Result RunTesvar(const std::vector<std::string>& args, const std::string& dir) {
  return RunProgram(TESVAR_EXE, args, dir);
}
inline std::string ErrorLine(const std::string& msg) { return progrun::ErrorLine("Tesvar", msg); }
inline std::string WarningLine(const std::string& msg) { return progrun::WarningLine("Tesvar", msg); }
inline std::string ErrorFrame(const std::string& msg) { return progrun::ErrorFrame("Tesvar", msg); }
inline bool HasEndLine(const std::string& out) { return progrun::HasEndLine(out, "Tesvar"); }

// The single-differences file read as plain text, without the program's
// column rules: after END OF HEADER a line of six words whose first word is
// a whole number is an epoch line; the next that many lines are satellite
// lines of the satellite number and one value per type.
struct SdScan {
  std::vector<std::string> types;
  double xyz[2][3] = {{0, 0, 0}, {0, 0, 0}};  // m, base and rover header positions
  struct Rec {
    int epoch;
    double sec;  // s of day of the epoch
    int sat;
    std::vector<double> v;
  };
  int nEpoch = 0;
  std::vector<Rec> recs;
};

inline SdScan ScanSd(const std::string& path) {
  SdScan s;
  std::istringstream in(ReadAll(path));
  std::string line;
  while (std::getline(in, line)) {
    if (Has(line, "# & TYPES OF OBS")) {
      std::vector<std::string> w = Words(line.substr(17));
      s.types.assign(w.begin() + 1, w.end());
    } else if (Has(line, "XYZ POSITION")) {
      std::vector<std::string> w = Words(line.substr(17));
      for (int k = 0; k < 6; ++k) s.xyz[k / 3][k % 3] = std::stod(w.at(static_cast<std::size_t>(k)));
    } else if (Has(line, "END OF HEADER")) {
      break;
    }
  }
  while (std::getline(in, line)) {
    std::vector<std::string> w = Words(line);
    if (w.size() != 6) continue;
    int n = std::stoi(w[0]);
    double sec = std::stod(w[2]);
    for (int k = 0; k < n && std::getline(in, line); ++k) {
      std::vector<std::string> f = Words(line);
      SdScan::Rec r{s.nEpoch, sec, std::stoi(f.at(0)), {}};
      for (std::size_t j = 1; j < f.size(); ++j) r.v.push_back(std::stod(f[j]));
      s.recs.push_back(r);
    }
    ++s.nEpoch;
  }
  return s;
}

// Index of a type in the scanned type list, -1 when absent.
inline int TypeIndex(const SdScan& s, const std::string& t) {
  for (std::size_t i = 0; i < s.types.size(); ++i)
    if (s.types[i] == t) return static_cast<int>(i);
  return -1;
}

}  // namespace tvtest

#endif
