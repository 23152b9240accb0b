// Files given that the run took nothing from: which are named, and how.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GNSSf2/UnusedInputFiles.h"
#include "PROGINC/ProgramError.h"

namespace {

// The members the check reads, with what the run took from each file.
struct FakeState {
  struct Troposphere {
    int64_t gpt2 = 0, vmf1 = 0;
    int64_t GPT2Evaluations() const { return gpt2; }
    int64_t VMF1Evaluations() const { return vmf1; }
  } trpmodel;
  struct Removed {
    int32_t ofRun = 0;
  } scrxRemoved;
  bool isSCrx = false, isGPT2file = false, isVMF1file = false, isKlob = false, isMyion = false, isIonx = false;
  std::string scrxfile = "sat.crx", gpt2file = "gpt2.grd", vmf1file = "vmf1.txt", ionkfile = "brdc.20n",
              myionfile = "dizeda.ion", ionxfile = "codg.20i";
};

std::string Warned(const FakeState& gc, int64_t ionApplied, int64_t ionexBiases) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  unusedfiles::WarnUnusedFiles(gc, ionApplied, ionexBiases);
  testing::internal::GetCapturedStderr();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// An IONEX file serves by its ionosphere delays or by its code biases; the
// other ionosphere files by their delays only.
TEST(UnusedFiles, IonosphereFilesServeByWhatTheRunTook) {
  const std::string ionex =
      "IONEX IONOSPHERE FILE codg.20i NOT USED: NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY OR A CODE BIAS "
      "FROM IT!";
  const std::string klob =
      "KLOBUCHAR IONOSPHERE FILE brdc.20n NOT USED: NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY FROM IT "
      "(IONOSPHERE-FREE Pc3, Pp3 AND L3 NEED NONE)!";
  const std::string dizeda =
      "DIZEDA IONOSPHERE FILE dizeda.ion NOT USED: NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY FROM IT "
      "(IONOSPHERE-FREE Pc3, Pp3 AND L3 NEED NONE)!";
  const struct {
    bool FakeState::*given;
    int64_t delays, biases;
    std::string warning;  // empty: none
  } cases[] = {
      {&FakeState::isIonx, 0, 0, ionex},   {&FakeState::isIonx, 0, 5, ""},      {&FakeState::isIonx, 3, 0, ""},
      {&FakeState::isKlob, 0, 0, klob},    {&FakeState::isKlob, 0, 5, klob},    {&FakeState::isKlob, 2, 0, ""},
      {&FakeState::isMyion, 0, 0, dizeda}, {&FakeState::isMyion, 0, 5, dizeda}, {&FakeState::isMyion, 2, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.delays) + " " + std::to_string(c.biases) + " " + c.warning);
    FakeState gc;
    gc.*c.given = true;
    const std::string out = Warned(gc, c.delays, c.biases);
    EXPECT_EQ(out, c.warning.empty()
                       ? ""
                       : "\n#### Tesvar: Warning -> " + c.warning + " ####\n     Continuing Tesvar ... \n\n");
  }
}

// Nothing given: nothing said, whatever the counts.
TEST(UnusedFiles, NoFileGivenNoWarning) { EXPECT_EQ(Warned(FakeState{}, 0, 0), ""); }
