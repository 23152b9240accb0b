// The words for a solution that estimated nothing: each cause in its order
// (chosen types, observations, orbits and clocks, mask, the solution itself), the missing raw types
// of a system, and the end of a kinematic-only run without a solved epoch.

#include "GNSSf2/NoEstimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "PROGINC/ProgramError.h"

namespace {

// Adds d whole days to a fixed MJD and sec seconds into that day; the expected text shows Day(0,
// 86370.0) printed as 23:59:30.0, the last epoch of that day.
mjd Day(int d, double sec = 0.0) { return mjd(58849 + d, sec); }

// The observation file of every case below; orbit and clock spans are compared with its span.
const noestimate::FileSpan kObs{"OBSERVATION FILE", "bjfs0010.20o", Day(0), Day(0, 86370.0)};

}  // namespace

TEST(NoEstimateReason, FirstCauseInOrder) {
  // This orbit span lies inside the observation day, so the spans overlap.
  const std::vector<noestimate::FileSpan> sameDay = {{"PRECISE ORBIT FILE", "day1.sp3", Day(0), Day(0, 85500.0)}};
  // This orbit span starts a day after the observation span ends, so they do not overlap.
  const std::vector<noestimate::FileSpan> nextDay = {{"PRECISE ORBIT FILE", "day2.sp3", Day(1), Day(1, 85500.0)}};
  // The orbits serve the day, the clocks are of the next one.
  const std::vector<noestimate::FileSpan> clockNextDay = {
      sameDay[0], {"PRECISE CLOCK FILE", "day2.clk", Day(1), Day(1, 86370.0), "CLOCK"}};
  // The five fields of c come into play in order: each case makes the next field nonzero, and the
  // message moves on to the next cause.
  struct Case {
    noestimate::RecordCounts c;
    // Only the last case sets this, which turns the "no observation entered" message into the
    // singular normal equations one.
    bool anyObs;
    std::vector<noestimate::FileSpan> orbits;
    std::string want;
  };
  // Cases three and four have the same counts and differ only in the files. A non-overlapping
  // orbit file, or a clock file tagged "CLOCK", gets named with both spans. Overlapping files give
  // the general message instead.
  const Case cases[] = {
      {{false, 0, 0, 0, -90.0}, false, sameDay, "NO OBSERVATION TYPE OF THE SOLUTION CHOSEN [-l option] - NOTHING TO ESTIMATE!"},
      {{true, 0, 0, 0, -90.0}, false, sameDay,
       "NO OBSERVATIONS OF THE CHOSEN TYPES AND SYSTEMS LEFT AFTER PREPROCESSING OF OBSERVATION FILE bjfs0010.20o - "
       "NOTHING TO ESTIMATE!"},
      {{true, 500, 0, 0, -90.0}, false, nextDay,
       "PRECISE ORBIT FILE day2.sp3 COVERS 2020-01-02 00:00:00.0 - 2020-01-02 23:45:00.0, OBSERVATION FILE "
       "bjfs0010.20o SPANS 2020-01-01 00:00:00.0 - 2020-01-01 23:59:30.0: NO SATELLITE POSITION FOR ANY "
       "OBSERVATION - NOTHING TO ESTIMATE!"},
      {{true, 500, 0, 0, -90.0}, false, clockNextDay,
       "PRECISE CLOCK FILE day2.clk COVERS 2020-01-02 00:00:00.0 - 2020-01-02 23:59:30.0, OBSERVATION FILE "
       "bjfs0010.20o SPANS 2020-01-01 00:00:00.0 - 2020-01-01 23:59:30.0: NO SATELLITE CLOCK FOR ANY "
       "OBSERVATION - NOTHING TO ESTIMATE!"},
      // Overlapping spans: the orbits are not to blame by their span.
      {{true, 500, 0, 0, -90.0}, false, sameDay,
       "NO SATELLITE POSITION FROM THE ORBIT FILES FOR ANY OBSERVATION OF OBSERVATION FILE bjfs0010.20o - "
       "NOTHING TO ESTIMATE!"},
      {{true, 500, 480, 0, 86.62}, false, sameDay,
       "ELEVATION MASK OF 89.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT 86.6 DEG) - NOTHING TO ESTIMATE!"},
      {{true, 500, 480, 300, 86.62}, false, sameDay,
       "NO OBSERVATION ENTERED THE STATIC SOLUTION (ALL LEFT OUT OR REJECTED) - NOTHING TO ESTIMATE!"},
      {{true, 500, 480, 300, 86.62}, true, sameDay,
       "THE OBSERVATIONS DO NOT DETERMINE THE COORDINATES (SINGULAR NORMAL EQUATIONS) - NO ESTIMATE!"},
  };
  // The mask 89.0 shows up as "89.0 DEG", and the highest elevation 86.62 is rounded to 86.6.
  for (const Case& k : cases) EXPECT_EQ(noestimate::Reason(k.c, k.anyObs, 89.0, kObs, k.orbits), k.want);
  // Nothing left after the problem list removed some: the list is named.
  noestimate::RecordCounts listed;
  // Only removedByList is set; the extra file-name argument makes the problem file the named
  // cause.
  listed.removedByList = 40;
  EXPECT_EQ(noestimate::Reason(listed, false, 89.0, kObs, sameDay, "problems.crx"),
            "SATELLITE PROBLEM FILE problems.crx REMOVED EVERY OBSERVATION OF THE CHOSEN TYPES AND SYSTEMS OF "
            "OBSERVATION FILE bjfs0010.20o - NOTHING TO ESTIMATE!");
}

TEST(NoEstimateReason, MissingRawTypesOfASystem) {
  // Only types with a zero count are listed.
  EXPECT_EQ(noestimate::MissingTypes({{"P1", 0}, {"P2", 25000}}, "GPS", "bjfs0010.20o"),
            "NO P1 OBSERVATIONS OF GPS IN FILE bjfs0010.20o");
  // Several missing types are joined with ", ".
  EXPECT_EQ(noestimate::MissingTypes({{"P1", 0}, {"C7", 0}}, "GALILEO", "x.20o"),
            "NO P1, C7 OBSERVATIONS OF GALILEO IN FILE x.20o");
  // No count is zero here, so the message is about the types never occurring together in one
  // record.
  EXPECT_EQ(noestimate::MissingTypes({{"C1", 4}, {"P2", 4}}, "GLONASS", "x.20o"),
            "NO RECORD OF GLONASS WITH C1 AND P2 TOGETHER IN FILE x.20o");
}

TEST(NoEstimateReason, PhaseTypesWithoutObservation) {
  // NoArcReason builds the clause with the arc length and the gap; "!" is appended after it.
  EXPECT_EQ(noestimate::PhaseTypeFault("L3", noestimate::NoArcReason(15, 150.5L)),
            "CHOSEN TYPE L3 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: NO PHASE ARC OF AT LEAST 15 OBSERVATIONS "
            "WITHOUT A GAP OF MORE THAN 150.5 S OR A CYCLE SLIP ABOVE THE ELEVATION MASK!");
  // A list of types switches the word to "TYPES", and the reason text is used as given.
  EXPECT_EQ(noestimate::PhaseTypeFault("L1, L2", "WHY"),
            "CHOSEN TYPES L1, L2 CONTRIBUTED NO OBSERVATION TO THE SOLUTION: WHY!");
}

TEST(NoEstimateKinematic, OnlyAKinematicOnlyRunWithoutSolvedEpochFails) {
  // The exit message includes the program name, so it is set before the death test.
  prgutil::PrgName = "Kolmir";
  // These two calls must return: a kinematic epoch was solved, or the run is not kinematic-only.
  noestimate::CheckKinematic(true, 1);
  noestimate::CheckKinematic(false, 0);
  // Only a kinematic-only run with zero solved epochs exits with code 1. The pattern escapes the
  // asterisks and parentheses.
  EXPECT_EXIT(noestimate::CheckKinematic(true, 0), ::testing::ExitedWithCode(1),
              "\\*\\*\\*\\* Kolmir: Error -> NO EPOCH OF THE KINEMATIC SOLUTION SOLVED \\(TOO FEW OBSERVATIONS OR "
              "A SINGULAR GEOMETRY AT EVERY EPOCH\\) - NOTHING TO ESTIMATE! \\*\\*\\*\\*");
}
