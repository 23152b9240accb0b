#ifndef TESTS_REPORTS_REPORTSTATE_H
#define TESTS_REPORTS_REPORTSTATE_H

// A Tesvar state object built by hand for the report steps: the objects main
// owns, and helpers to capture what a step prints.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "PROGINC/ProgramError.h"
#include "TesvarC.h"

namespace rptest {

struct State {
  PhsDiffHeader sdh;
  PhsDiffData sdd{sdh};
  PhsDiff sd{sdh, sdd};
  IONEXHeader ionxh;
  IONEXData ionxd{ionxh};
  IONEX ionx{ionxh, ionxd};
  TesvarC gc{sdh, sdd, sd, ionxh, ionxd, ionx};

  State() {
    prgutil::PrgName = "Tesvar";
    std::strcpy(sdh.mname[PhsDiffHeader::BASE], "BASE");
    std::strcpy(sdh.mname[PhsDiffHeader::ROVER], "ROVER");
  }

  // Epochs of the data, seconds of day on one MJD day.
  void SetEpochs(uint32_t day, const std::vector<long double>& secs) {
    const int32_t n = static_cast<int32_t>(secs.size());
    sdd.SetNRecords(n, 0);
    sdd.epoch.Resize(n, 1);
    for (int32_t i = 0; i < n; ++i) sdd.epoch(i) = mjd(day, secs[static_cast<std::size_t>(i)]);
  }

  // NUnk unknowns, all determined, cofactors zero.
  void SetUnknowns(int32_t n) {
    gc.NUnk = n;
    gc.NXcrd = 3;
    gc.QxxAll.Resize(n, n, 0.0L);
    gc.IsUnkOK.Resize(n, 1, true);
  }
};

// What a call printed on the two console streams.
struct Printed {
  std::string out;
  std::string err;
};

template <class F>
Printed Capture(F f) {
  std::cout << std::fixed;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  f();
  Printed p;
  p.out = ::testing::internal::GetCapturedStdout();
  p.err = ::testing::internal::GetCapturedStderr();
  return p;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// printf-formatted text, for expected report lines.
inline std::string Fmt(const char* f, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof(buf), f, ap);
  va_end(ap);
  return buf;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Index of the first line equal to line, -1 when absent.
inline int Find(const std::vector<std::string>& v, const std::string& line) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == line) return static_cast<int>(i);
  return -1;
}

// A fresh scratch folder for one test.
inline std::string ScratchDir() {
  namespace fs = std::filesystem;
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(::testing::TempDir()) / ("reports_" + std::to_string(getpid())) /
                 (std::string(t->test_suite_name()) + "_" + t->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// rad of degrees, minutes, seconds.
inline long double Rad(int d, int m, long double s) {
  return (d + m / 60.0L + s / 3600.0L) * 3.141592653589793L / 180.0L;
}

// Warning frame of the program on the standard error stream.
inline std::string WarningFrame(const std::string& msg) {
  return "\n#### Tesvar: Warning -> " + msg + " ####\n     Continuing Tesvar ... \n\n";
}

}  // namespace rptest

#endif
