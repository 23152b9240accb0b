#ifndef TESTS_TESVAR_TESVARRUN_H
#define TESTS_TESVAR_TESVARRUN_H

// Runs the built Tesvar program in a scratch folder and reads back what it
// wrote; an independent plain-text scan of single-differences files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace tvtest {

namespace fs = std::filesystem;

inline std::string Examples(const std::string& name) {
  return std::string(EXAMPLES_DIR) + "/geonet-0759-3040-2005092/" + name;
}
inline std::string Shared(const std::string& rel) { return std::string(SHARED_DATA_DIR) + "/" + rel; }
inline std::string Fixture(const std::string& rel) { return std::string(TEST_DATA_DIR) + "/" + rel; }
inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The scratch folders of this test process.
inline fs::path ScratchRoot() { return fs::path(::testing::TempDir()) / ("tesvar_" + std::to_string(getpid())); }

// Removes the scratch folders when the test process ends.
class ScratchCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(ScratchRoot(), ec);
  }
};
inline const bool kScratchCleanupRegistered =
    (::testing::AddGlobalTestEnvironment(new ScratchCleanup), true);

// A fresh, empty scratch folder for one test.
inline std::string ScratchDir() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(t->test_suite_name()) + "_" + t->name();
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path dir = ScratchRoot() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

struct Result {
  int status = -1;  // exit status; -1 when the process did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs Tesvar with the arguments in dir; the standard streams go to files.
inline Result RunTesvar(const std::vector<std::string>& args, const std::string& dir) {
  std::string cmd = "cd " + Quote(dir) + " && " + Quote(TESVAR_EXE);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " > stdout.txt 2> stderr.txt < /dev/null";
  int rc = std::system(cmd.c_str());
  Result r;
  if (rc != -1 && WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  r.out = ReadAll(dir + "/stdout.txt");
  r.err = ReadAll(dir + "/stderr.txt");
  // A sanitizer report in a sanitized build also ends with status 1, which
  // must not pass for the program's own error frame.
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err;
  return r;
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Position of part in text, npos-safe for ordering checks.
inline std::size_t At(const std::string& text, const std::string& part) { return text.find(part); }

// The first line of text that starts with prefix, without the prefix; empty
// when there is none.
inline std::string After(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
  return "";
}

inline std::string ErrorLine(const std::string& msg) { return "**** Tesvar: Error -> " + msg + " ****"; }
inline std::string WarningLine(const std::string& msg) { return "#### Tesvar: Warning -> " + msg + " ####"; }

// The end line of every complete or help run.
// Checked by hand rather than with std::regex, whose internals draw false
// maybe-uninitialised warnings from GCC 12 in the sanitizer build.
inline bool HasEndLine(const std::string& out) {
  const std::string head = "PROGRAM:     Tesvar     ***** SUCCESFULLY ENDED [";
  const std::string tail = " s] *****";
  for (std::size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
    std::size_t i = at + head.size();
    std::size_t digits = 0;
    while (i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]))) ++i, ++digits;
    if (digits == 0 || i >= out.size() || out[i] != '.') continue;
    std::size_t decimals = 0;
    for (++i; i < out.size() && std::isdigit(static_cast<unsigned char>(out[i])); ++i) ++decimals;
    if (decimals == 3 && out.compare(i, tail.size(), tail) == 0) return true;
  }
  return false;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> w;
  for (std::string x; s >> x;) w.push_back(x);
  return w;
}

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
