#ifndef TESTS_PREPROCESSING_MODELS_PIPELINE_H
#define TESTS_PREPROCESSING_MODELS_PIPELINE_H

// Tesvar's front steps run inside the test program on one state object:
// command line, argument check, file set-up and reading, station properties,
// then whichever later steps a test calls. What the steps print on the two
// standard streams is captured.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ApplyATXVal.h"
#include "ApplyCorrections.h"
#include "CheckArgumetns.h"
#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/mGNSSc.h"
#include "GetReceiverProperties.h"
#include "PROGINC/ProgramError.h"
#include "ParseArgumetns.h"
#include "ReadFiles.h"
#include "SetFiles.h"
#include "TesvarC.h"

namespace pptest {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/preprocessing/" + name; }
inline std::string OtherFixture(const std::string& rel) { return std::string(TEST_DATA_DIR) + "/" + rel; }
inline std::string Example(const std::string& name) {
  return std::string(EXAMPLES_DIR) + "/geonet-0759-3040-2005092/" + name;
}
inline std::string Shared(const std::string& rel) { return std::string(SHARED_DATA_DIR) + "/" + rel; }
inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A scratch file name of this test process.
inline std::string Scratch(const std::string& name) {
  return ::testing::TempDir() + "/pp_" + std::to_string(::getpid()) + "_" + name;
}

// Zero GLONASS per-slot tables, as at the start of a run.
inline void ClearGlonassTables() {
  GLONASSc::freq = 0.0L;
  GLONASSc::lamb = 0.0L;
  GLONASSc::lambWL = 0.0L;
  GLONASSc::lambNL = 0.0L;
  GLONASSc::alphaG = 0.0L;
}

class Pipeline {
 public:
  // The command line as Tesvar takes it (without the program name); runs the
  // argument parsing and check, the file set-up and reading and the station
  // properties.
  explicit Pipeline(const std::vector<std::string>& args) {
    prgutil::PrgName = "Tesvar";
    ClearGlonassTables();
    std::vector<const char*> argv{"Tesvar"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    Capture([&] {
      ParseArgumetns(gc, static_cast<int>(argv.size()), argv.data());
      CheckArgumetns(gc);
      SetFiles(gc);
      ReadFiles(gc);
      GetReceiverProperties(gc);
    });
    setupOut.swap(out);
    setupErr.swap(err);
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // Runs f with both standard streams captured into out and err. A fatal
  // stop inside f fails the test with what was printed, instead of ending
  // the test program silently.
  template <class F>
  void Capture(F f) {
    struct FatalStop {};
    prgutil::SetFatalHandler([] { throw FatalStop(); });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    bool fatal = false;
    try {
      f();
    } catch (const FatalStop&) {
      fatal = true;
    }
    prgutil::SetFatalHandler(nullptr);
    out += ::testing::internal::GetCapturedStdout();
    err += ::testing::internal::GetCapturedStderr();
    if (fatal) {
      stopped = true;
      ADD_FAILURE() << "a step ended the run:\n" << out << "\n" << err;
    }
  }

  void Models() {
    Capture([&] { ApplyCorrections(gc); });
  }
  void Antenna() {
    Capture([&] { ApplyATXVal(gc); });
  }

  PhsDiffHeader sdh;
  PhsDiffData sdd{sdh};
  PhsDiff sd{sdh, sdd};
  IONEXHeader ionxh;
  IONEXData ionxd{ionxh};
  IONEX ionx{ionxh, ionxd};
  TesvarC gc{sdh, sdd, sd, ionxh, ionxd, ionx};
  std::string setupOut, setupErr;  // what the set-up steps printed
  std::string out;  // standard output of the steps run after the set-up
  std::string err;  // standard error of the same steps
  bool stopped = false;  // a step ended the run
};

inline std::unique_ptr<Pipeline> Prepare(const std::vector<std::string>& args) {
  return std::make_unique<Pipeline>(args);
}

// First record of every epoch, from the epoch sizes.
inline std::vector<int32_t> FirstRecords(const PhsDiffData& d) {
  std::vector<int32_t> first;
  int32_t k = 0;
  for (int32_t i = 0; i < d.GetNEpoch(); ++i) {
    first.push_back(k);
    k += d.nsat(i);
  }
  return first;
}

}  // namespace pptest

#endif
