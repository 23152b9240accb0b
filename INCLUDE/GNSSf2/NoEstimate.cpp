/*
 * Builds the words that end a run without an estimate. Reason checks the causes in a fixed order
 * and returns the first one that applies. The other functions compose single messages or collect
 * the epoch spans of the orbit and clock files that Reason compares with the observations. Fail
 * and CheckKinematic pass the message to ProgramError under the program's name.
 */
#include "GNSSf2/NoEstimate.h"

#include <cstdio>

#include "GNSS/ReaderSteps.h"
#include "PROGINC/ProgramError.h"

namespace noestimate {

namespace {

const char* const kNothing = " - NOTHING TO ESTIMATE!";

// Spans overlap unless one starts after the other ends. Equal end epochs count as overlap, so a
// file ending exactly at the first observation is not blamed.
bool Overlap(const FileSpan& a, const FileSpan& b) { return !(a.first > b.last) && !(b.first > a.last); }

}  // namespace

std::string Reason(const RecordCounts& c, bool anyObs, double maskDeg, const FileSpan& obs,
                   const std::vector<FileSpan>& orbits, const std::string& problemFile) {
  if (!c.typeChosen) return "NO OBSERVATION TYPE OF THE SOLUTION CHOSEN [-l option]" + std::string(kNothing);
  // With nothing left, the problem list is blamed before preprocessing when it removed anything.
  if (c.withObs <= 0 && c.removedByList > 0)
    return "SATELLITE PROBLEM FILE " + problemFile + " REMOVED EVERY OBSERVATION OF THE CHOSEN TYPES AND SYSTEMS OF " +
           obs.kind + " " + obs.file + kNothing;
  if (c.withObs <= 0)
    return "NO OBSERVATIONS OF THE CHOSEN TYPES AND SYSTEMS LEFT AFTER PREPROCESSING OF " + obs.kind + " " +
           obs.file + kNothing;
  if (c.positioned <= 0) {
    // The first orbit or clock span that misses the observation span is named with both spans.
    // When every span overlaps, the general no-position message follows.
    for (const FileSpan& o : orbits)
      if (!Overlap(o, obs))
        return SpansText(o.kind, o.file, o.first, o.last, obs.kind, obs.file, obs.first, obs.last) + ": NO SATELLITE " +
               o.value + " FOR ANY OBSERVATION" + kNothing;
    return "NO SATELLITE POSITION FROM THE ORBIT FILES FOR ANY OBSERVATION OF " + obs.kind + " " + obs.file +
           kNothing;
  }
  // Reached only when records had positions, so maxElevation is a real elevation rather than its
  // -90 start.
  if (c.aboveMask <= 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "ELEVATION MASK OF %.1f DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT %.1f DEG)%s", maskDeg,
                  c.maxElevation, kNothing);
    return text;
  }
  // Both messages below need every count positive. Without any observation in the solution, the
  // run reports left-out or rejected data; otherwise the normal equations were singular.
  if (!anyObs) return "NO OBSERVATION ENTERED THE STATIC SOLUTION (ALL LEFT OUT OR REJECTED)" + std::string(kNothing);
  return "THE OBSERVATIONS DO NOT DETERMINE THE COORDINATES (SINGULAR NORMAL EQUATIONS) - NO ESTIMATE!";
}

std::string MissingTypes(const std::vector<std::pair<std::string, long>>& raw, const std::string& system,
                         const std::string& file) {
  std::string names;
  // Types counted 0 are joined with commas, e.g. {P1,0},{C7,5} gives "NO P1 OBSERVATIONS OF ...".
  for (const auto& r : raw)
    if (r.second <= 0) names += (names.empty() ? "" : ", ") + r.first;
  // Every type has records, so they never meet in one record; all names are joined with AND.
  if (names.empty()) {
    for (const auto& r : raw) names += (names.empty() ? "" : " AND ") + r.first;
    return "NO RECORD OF " + system + " WITH " + names + " TOGETHER IN FILE " + file;
  }
  return "NO " + names + " OBSERVATIONS OF " + system + " IN FILE " + file;
}

std::string PhaseTypeFault(const std::string& names, const std::string& why) {
  // A comma in names selects the plural wording.
  const bool several = names.find(',') != std::string::npos;
  return std::string(several ? "CHOSEN TYPES " : "CHOSEN TYPE ") + names + " CONTRIBUTED NO OBSERVATION TO THE " +
         "SOLUTION: " + why + "!";
}

std::string NoArcReason(int32_t minObs, long double maxGap) {
  char text[160];
  std::snprintf(text, sizeof text,
                "NO PHASE ARC OF AT LEAST %d OBSERVATIONS WITHOUT A GAP OF MORE THAN %.1f S OR A CYCLE SLIP ABOVE THE "
                "ELEVATION MASK",
                static_cast<int>(minObs), static_cast<double>(maxGap));
  return text;
}

std::string ArcsLeftOutReason(int32_t nArcs, const std::string& what) {
  return "EVERY " + what + " OF THE " + std::to_string(nArcs) + " AMBIGUITY ARCS LEFT OUT OR REJECTED";
}

const char* const kNoGlonassChannel = "GLONASS PHASES NEED FREQUENCY CHANNELS (-gf)";

std::vector<FileSpan> OrbitSpans(bool isPEph, const GNSSpEph& peph, const std::string& file) {
  // An unused or empty file gives no span, so Reason never blames it.
  if (!isPEph || peph.GetNEpoch() < 1) return {};
  return {{"PRECISE ORBIT FILE", file, peph.GetMJD(0), peph.GetMJD(peph.GetNEpoch() - 1)}};
}

std::vector<FileSpan> ClockSpans(bool used, const GNSSpClk& pclk, const std::string& file) {
  if (!used || pclk.GetNEpoch() < 1) return {};
  // The value "CLOCK" makes Reason say NO SATELLITE CLOCK instead of POSITION.
  return {{"PRECISE CLOCK FILE", file, pclk.GetEpoch(0), pclk.GetEpoch(pclk.GetNEpoch() - 1), "CLOCK"}};
}

void CheckKinematic(bool kinematicOnly, int32_t nSolved) {
  // Only a kinematic-only run with no solved epoch fails here.
  if (!kinematicOnly || nSolved > 0) return;
  Fail("NO EPOCH OF THE KINEMATIC SOLUTION SOLVED (TOO FEW OBSERVATIONS OR A SINGULAR GEOMETRY AT EVERY EPOCH)" +
       std::string(kNothing));
}

void Fail(const std::string& reason) { ProgramError(prgutil::PrgName, reason.c_str()); }

}  // namespace noestimate
