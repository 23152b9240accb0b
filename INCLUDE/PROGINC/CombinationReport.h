#ifndef PROGINC_COMBINATIONREPORT_H
#define PROGINC_COMBINATIONREPORT_H

// Report lines of the linear-combination step of both programs: the step's
// title, the millisecond jumps corrected and each combination formed.

// Names of the combinations as the report announces them.
constexpr const char* kLcPc3 = "P3[C1,P2/C7] Linear combination!";
constexpr const char* kLcPp3 = "P3[P1,P2/C7] Linear combination!";
constexpr const char* kLcL3 = "L3[L1,L2/L7] Linear combination!";
constexpr const char* kLcL4 = "L4[L1,L2/L7] Linear combination - cycle slip detection!";
// The Melbourne-Wuebbena combination with C1 or with P1 as its code.
const char* MelbourneWuebbenaName(bool c1);

// The step's log line and sub-title.
void CombinationsTitle(bool verbose);
// The number of millisecond jumps corrected in the phases.
void ReportMSJumps(bool verbose, long nJumps);
// The heading of the combinations formed.
void CombinationsHeading();
// One combination formed: on the log when verbose, and in the report.
void AnnounceCombination(bool verbose, const char* name);
// The empty lines that close the step.
void CombinationsEnd();

#endif
