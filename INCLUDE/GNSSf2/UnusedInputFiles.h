#ifndef GNSSF2_UNUSEDINPUTFILES_H
#define GNSSF2_UNUSEDINPUTFILES_H

// The satellite problem, troposphere and ionosphere files both programs
// read: each that gave the run nothing is named once, with the reason, in
// the report and on the terminal. Decided from what the run took from it,
// not from the options.

#include <cstdint>

#include "PROGINC/UnusedFiles.h"

namespace unusedfiles {

// State: the program's state object. ionApplied: misclosures that took a
// model ionosphere delay (only one ionosphere model is in force);
// ionexBiases: code observations corrected by the IONEX file's biases.
template <class State>
void WarnUnusedFiles(const State& gc, int64_t ionApplied, int64_t ionexBiases) {
  WarnIfNotApplied(gc.isSCrx, gc.scrxRemoved.ofRun,
                   "GPS AND GLONASS SATELLITE PROBLEM FILE", gc.scrxfile,
                   "IT REMOVED NO OBSERVATION OF THE SATELLITES AND SPAN OF THE RUN!");
  WarnIfNotApplied(gc.isGPT2file, gc.trpmodel.GPT2Evaluations(), "GPT2 TROPOSPHERE MODEL FILE", gc.gpt2file,
                   "NO TROPOSPHERE DELAY OR MAPPING FUNCTION WAS COMPUTED FROM IT [ -tm with GPT2 or GLPT2 uses it ]!");
  WarnIfNotApplied(
      gc.isVMF1file, gc.trpmodel.VMF1Evaluations(), "VMF1 AND/OR VIENNA TROPOSPHERE MODEL FILE", gc.vmf1file,
      "NO TROPOSPHERE DELAY OR MAPPING FUNCTION WAS COMPUTED FROM IT [ -tm with VIENNA or VMF1 uses it ]!");
  const char* const noDelay =
      "NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY FROM IT (IONOSPHERE-FREE Pc3, Pp3 AND L3 NEED NONE)!";
  WarnIfNotApplied(gc.isKlob, ionApplied, "KLOBUCHAR IONOSPHERE FILE", gc.ionkfile, noDelay);
  WarnIfNotApplied(gc.isMyion, ionApplied, "DIZEDA IONOSPHERE FILE", gc.myionfile, noDelay);
  WarnIfNotApplied(gc.isIonx, ionApplied + ionexBiases, "IONEX IONOSPHERE FILE", gc.ionxfile,
                   "NO OBSERVATION OF THE RUN TOOK AN IONOSPHERE DELAY OR A CODE BIAS FROM IT!");
}

}  // namespace unusedfiles

#endif
