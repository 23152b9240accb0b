#ifndef TESTS_SDIFF_SDIFFTESTUTIL_H
#define TESTS_SDIFF_SDIFFTESTUTIL_H

// Fixtures, scratch files, frame matching and an independent text scan of
// single-differences files for the tests of the reader and of the
// problem-satellite exclusion.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestText.h"

namespace sdtest {

using testutil::ReadAll;
using testutil::Lit;
using testutil::Exists;

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/sdiff/" + name; }

inline std::string Shared(const std::string& rel) { return std::string(SHARED_DATA_DIR) + "/" + rel; }

// A scratch file unique to this process; returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  return testutil::WriteScratch("sdiff", name, content);
}

// The whole error line of ProgramError for the program "Tesvar".
inline std::string ErrorFrame(const std::string& msg) { return Lit("**** Tesvar: Error -> " + msg + " ****"); }

inline std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> t;
  for (std::string w; s >> w;) t.push_back(w);
  return t;
}

// The file read as plain text, independently of the reader's column rules:
// an epoch line is a line of six words whose first two are integers (the
// satellite lines carry decimals in every value). Only for files whose values
// are all written (no blank fields), as the real files are.
struct Scan {
  struct Rec {
    int epoch;               // index of the epoch
    int sat;
    std::vector<double> v;   // values in the order of types
  };
  std::vector<std::string> header;  // header lines, END OF HEADER included
  std::vector<std::string> types;
  std::vector<double> sec;          // s of day of each epoch
  std::vector<double> clk[3];       // us: offset, base clock, rover clock
  std::vector<Rec> recs;
};

inline bool IsInteger(const std::string& w) { return w.find_first_not_of("+-0123456789") == std::string::npos; }

inline Scan ScanFile(const std::string& path) {
  Scan s;
  std::istringstream in(ReadAll(path));
  std::string line;
  while (std::getline(in, line)) {
    s.header.push_back(line);
    if (line.rfind("# & TYPES OF OBS", 0) == 0) {
      std::vector<std::string> t = Tokens(line.substr(line.find(':') + 1));
      s.types.assign(t.begin() + 1, t.end());
    }
    if (line.rfind("END OF HEADER", 0) == 0) break;
  }
  while (std::getline(in, line)) {
    std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    if (t.size() == 6 && IsInteger(t[0]) && IsInteger(t[1])) {
      s.sec.push_back(std::atof(t[2].c_str()));
      for (int c = 0; c < 3; ++c) s.clk[c].push_back(std::atof(t[3 + c].c_str()));
      continue;
    }
    Scan::Rec r{static_cast<int>(s.sec.size()) - 1, std::atoi(t[0].c_str()), {}};
    for (std::size_t k = 1; k < t.size(); ++k) r.v.push_back(std::atof(t[k].c_str()));
    s.recs.push_back(r);
  }
  return s;
}

}  // namespace sdtest

#endif
