#ifndef GNSSF2_NOESTIMATE_H
#define GNSSF2_NOESTIMATE_H

// Why a solution estimated nothing, said in the terms of the run's inputs:
// the observation type a file lacks, the orbit file that does not cover the
// observations, the elevation mask. A run that estimates nothing must end as
// a failure, never print its a-priori values as estimates; both programs
// count their records and ask here for the words.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GNSS/GLNbEph.h"
#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "GNSS/GPSbEph.h"
#include "GNSS/mjd.h"

namespace noestimate {

// Records of the chosen systems holding an observation of a chosen type,
// and how far they got towards the solution.
struct RecordCounts {
  bool typeChosen = true;       // a type the solution estimates from is chosen
  long withObs = 0;             // hold an observation of a chosen type
  long positioned = 0;          // of them, with a satellite position
  long aboveMask = 0;           // of those, above the elevation mask
  double maxElevation = -90.0;  // deg, highest elevation of the positioned
  long removedByList = 0;       // observations of them the satellite problem list removed
};

// The epochs an input file spans; kind names it in a message ("PRECISE
// ORBIT FILE"), value what it gives for a satellite ("POSITION", "CLOCK").
struct FileSpan {
  std::string kind;
  std::string file;
  mjd first, last;
  std::string value = "POSITION";
};

// The message for a solution that had no observation (anyObs false) or
// whose coordinates no observation determines (anyObs true). The first cause
// found in the order chosen types, observations left after preprocessing
// (naming problemFile when its list removed some), orbits, mask names the
// fault; a span in orbits (the orbit files, then the clock file) that does
// not overlap the observation span obs is named with both.
std::string Reason(const RecordCounts& c, bool anyObs, double maskDeg, const FileSpan& obs,
                   const std::vector<FileSpan>& orbits, const std::string& problemFile = "");

// Raw observation types that no record of one system holds, from the counts
// of records holding each (name, count) that a chosen type is formed from:
// "NO P1 OBSERVATIONS OF GALILEO IN FILE x"; when each has records but never
// in one record, that no record holds them together.
std::string MissingTypes(const std::vector<std::pair<std::string, long>>& raw, const std::string& system,
                         const std::string& file);

// Chosen phase types (names "L3" or "L1, L2") that ended with no
// observation in the solution, and why: the fault a run reports after its
// complete report.
std::string PhaseTypeFault(const std::string& names, const std::string& why);

// Why no phase arc was formed: none reached minObs observations without a
// gap longer than maxGap (s) or a cycle slip.
std::string NoArcReason(int32_t minObs, long double maxGap);
// Why the nArcs arcs formed gave no observation: every one (of kind what,
// "L3 OBSERVATION" or "OBSERVATION") was left out or rejected.
std::string ArcsLeftOutReason(int32_t nArcs, const std::string& what);
// Why GLONASS phases give nothing: no frequency channel source.
extern const char* const kNoGlonassChannel;

// The span of the precise orbit file, when one is used and read.
std::vector<FileSpan> OrbitSpans(bool isPEph, const GNSSpEph& peph, const std::string& file);
// The span of the precise clock file, when one is used and read.
std::vector<FileSpan> ClockSpans(bool used, const GNSSpClk& pclk, const std::string& file);

// The epochs the records of a navigation file serve (the earliest record
// less validity, s, to the latest plus it), appended to spans; nothing for a
// file without records.
template <class Nav>
void AddNavSpan(const char* kind, const Nav& nav, const std::string& file, long double validity,
                std::vector<FileSpan>& spans) {
  const int64_t n = static_cast<int64_t>(nav.GetNSat());
  if (n < 1) return;
  mjd first = nav.GetMJD(0), last = nav.GetMJD(0);
  for (int64_t i = 1; i < n; ++i) {
    const mjd& t = nav.GetMJD(static_cast<int32_t>(i));
    if (first > t) first = t;
    if (t > last) last = t;
  }
  first += -validity;
  last += validity;
  spans.push_back({kind, file, first, last});
}

// A run that asked for kinematic positions only (kinematicOnly) and solved
// no epoch ends with the reason.
void CheckKinematic(bool kinematicOnly, int32_t nSolved);

// Ends the run with the program's error frame and the reason.
[[noreturn]] void Fail(const std::string& reason);

}  // namespace noestimate

#endif
