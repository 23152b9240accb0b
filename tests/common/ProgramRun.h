#ifndef TESTS_COMMON_PROGRAMRUN_H
#define TESTS_COMMON_PROGRAMRUN_H

// Runs a built program in a scratch folder and reads back what it wrote:
// the standard streams, the exit status and the files of the folder.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestText.h"

namespace progrun {

namespace fs = std::filesystem;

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
inline fs::path ScratchRoot() { return fs::path(::testing::TempDir()) / ("progrun_" + std::to_string(getpid())); }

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

// Runs the program exe with the arguments in dir; the standard streams go
// to files.
inline Result RunProgram(const std::string& exe, const std::vector<std::string>& args, const std::string& dir) {
  std::string cmd = "cd " + Quote(dir) + " && " + Quote(exe);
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

// The number that follows the first head in text; NaN (and a test
// failure) when text holds no head.
inline double ValueAfter(const std::string& text, const std::string& head) {
  const std::size_t at = text.find(head);
  EXPECT_NE(at, std::string::npos) << head << "\n" << text;
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + head.size(), nullptr);
}

inline std::string ErrorLine(const std::string& prog, const std::string& msg) {
  return "**** " + prog + ": Error -> " + msg + " ****";
}
inline std::string WarningLine(const std::string& prog, const std::string& msg) {
  return "#### " + prog + ": Warning -> " + msg + " ####";
}
// The whole program error frame: what a run that stops before its report
// begins writes on each console stream.
inline std::string ErrorFrame(const std::string& prog, const std::string& msg) {
  return "\n" + ErrorLine(prog, msg) + "\n     Exiting " + prog + " ... \n\n";
}

// A warning frame line (WarningLine) that the run shows once on the
// terminal and once in the report; returns its place in the report.
inline std::size_t WarnedOnceInBoth(const Result& r, const std::string& line) {
  EXPECT_EQ(testutil::Occurrences(r.err, line), 1) << line << "\n" << r.err;
  EXPECT_EQ(testutil::Occurrences(r.out, line), 1) << line;
  return r.out.find(line);
}

// The end line of every complete or help run of the program prog.
// Checked by hand rather than with std::regex, whose internals draw false
// maybe-uninitialised warnings from GCC 12 in the sanitizer build.
inline bool HasEndLine(const std::string& out, const std::string& prog) {
  const std::string head = "PROGRAM:     " + prog + "     ***** SUCCESFULLY ENDED [";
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

// The estimate (fourth field) of the first X:, Y:, Z: rows of a report: the
// static solution's position; NaN for a row that is missing.
inline std::vector<double> EstimatedXyz(const std::string& out) {
  std::vector<double> x;
  for (const char* row : {"    X: ", "    Y: ", "    Z: "}) {
    const std::vector<std::string> w = Words(After(out, row));
    x.push_back(w.size() >= 3 ? std::stod(w[2]) : std::nan(""));
  }
  return x;
}

// A run given a file it takes nothing from (with) and the run without the
// file: the warning line once on each stream, and the same estimate.
inline void ExpectUnusedFile(const Result& with, const Result& without, const std::string& line) {
  ASSERT_EQ(without.status, 0) << without.err;
  WarnedOnceInBoth(with, line);
  EXPECT_EQ(EstimatedXyz(with.out), EstimatedXyz(without.out));
}

// A file given to a run: the options the run has without it (base), those
// that name it (file), and the warning line the run then gives (empty when
// the run takes from the file).
struct GivenFile {
  std::vector<std::string> base, file;
  std::string warning;
};

// Each case run by run (arguments to Result) with the file: a file that
// serves draws no "NOT USED" warning, one that serves nothing draws its
// warning as the frame line of program prog (ExpectUnusedFile against the
// run with base alone).
template <class Run>
void ExpectGivenFilesServeOrSaySo(const std::vector<GivenFile>& cases, Run run, const std::string& prog) {
  for (const GivenFile& c : cases) {
    SCOPED_TRACE(c.file.back() + (c.base.empty() ? "" : " " + c.base.back()));
    std::vector<std::string> more = c.base;
    more.insert(more.end(), c.file.begin(), c.file.end());
    const Result with = run(more);
    ASSERT_EQ(with.status, 0) << with.err;
    if (c.warning.empty()) {
      EXPECT_FALSE(Has(with.err, " NOT USED: ")) << with.err;
      continue;
    }
    ExpectUnusedFile(with, run(c.base), WarningLine(prog, c.warning));
  }
}

// The example navigation file with its first Klobuchar coefficient beyond
// the double range (0.7451D999), given with -ik to run (arguments, scratch
// folder to Result) ends before any processing step (notReached: a heading
// of the first one) with the frame naming the file and the line.
template <class Run>
void ExpectDamagedKlobucharNamed(Run run, const std::string& notReached) {
  const std::string dir = ScratchDir();
  std::string text = ReadAll(std::string(EXAMPLES_DIR) + "/geonet-0759-3040-2005092/30400920.05n");
  const std::size_t at = text.find("1.1180D-08");
  ASSERT_NE(at, std::string::npos);
  const std::string nav = dir + "/alpha.05n";
  WriteFile(nav, text.replace(at, 10, "0.7451D999"));
  const Result r = run(std::vector<std::string>{"-ik" + nav}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, ErrorFrame("Klobuchar iono", "NAVIGATION FILE " + nav +
                                                          " - ION ALPHA VALUE 1 NOT VALID (LINE 8)")))
      << r.err;
  EXPECT_FALSE(Has(r.out, notReached)) << r.out;
}

// An optional file that cannot be opened: the arguments that name it, the
// file's line of the settings report and the warning the run gives.
struct UnopenedFile {
  std::vector<std::string> args;
  std::string label;
  std::string warning;
};

// Each case run by run (arguments to Result) goes on without the file: its
// report line " ---", and its warning (as the frame line prog gives) once on
// each stream, in the report after the last input file line lastLabel and
// before the result files.
template <class Run>
void ExpectUnopenedFilesNamed(const std::vector<UnopenedFile>& cases, Run run, const std::string& prog,
                              const std::string& lastLabel) {
  for (const UnopenedFile& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(After(r.out, c.label), " ---");
    const std::size_t at = WarnedOnceInBoth(r, WarningLine(prog, c.warning));
    EXPECT_GT(at, At(r.out, lastLabel)) << r.out;
    EXPECT_LT(at, At(r.out, "OUTPUT/RESULT FILES:")) << r.out;
  }
}

}  // namespace progrun

#endif
