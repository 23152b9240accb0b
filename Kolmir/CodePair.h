#ifndef KOLMIR_CODEPAIR_H
#define KOLMIR_CODEPAIR_H

// The two codes of one frequency as the code copies and code-bias filters
// treat them: the target code that the later steps use (C1, P2) and the
// other code of the pair (P1, C2). One routine serves both twins.

#include <cstdint>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/gnssobs.h"
#include "MurdelC.h"
#include "matrix/matrix.h"

struct CodePair {
  matrix<gnssobs> RINEXData::*target;
  matrix<gnssobs> RINEXData::*other;
  // The difference d = sign (other - target) is the pair's bias x, so the
  // other code stands for the target as other - sign x.
  long double sign;
  const char* copyLog;     // verbose log line of the copy
  const char* copyTitle;   // copy report: title, column and total
  const char* copyColumn;
  const char* copyTotal;
  const char* filterLog;   // verbose log line of the filter
  const char* names;       // the pair: "C1/P1"
  const char* diff;        // the filtered difference: "P1-C1"
  const char* diffBack;    // the reverse difference: "C1-P1"
};

// The first-frequency pair (C1 filled from P1) and the second (P2 from C2).
const CodePair& C1P1Pair();
const CodePair& C2P2Pair();

// What one copy did: codes copied per satellite of the list, their total,
// and the satellites that received copies.
struct CodeCopyResult {
  std::vector<int32_t> nCopied;
  int32_t total = 0;
  int32_t nSat = 0;
};

// Copies the other code into the missing target codes of every satellite of
// a switched-on system that never carries both codes in one record.
CodeCopyResult CopyCodePair(MurdelC& gc, const CodePair& cp);
// The copy report on the standard output.
void PrintCodeCopy(const MurdelC& gc, const CodePair& cp, const CodeCopyResult& r);

// The filter's result for one satellite.
struct CodePairBias {
  long double x = 0;   // m, the bias d
  long double sx = 0;  // m, its deviation; not a number with one accepted difference
  long double vv = 0;  // m^2, weighted square sum of the accepted residuals
  int32_t nAccepted = 0;
  int32_t nRejected = 0;
  int32_t nCombined = 0;  // records whose target code was rewritten
};

struct CodeFilterResult {
  std::vector<CodePairBias> sat;  // per satellite of the list
  int32_t nAccepted = 0;
  int32_t nRejected = 0;
  long double vv = 0;  // m^2, over all satellites
};

// Estimates the bias of the pair for every satellite of a switched-on system,
// removes both codes of each outlying difference and rewrites the target
// code from both codes corrected for the bias.
CodeFilterResult FilterCodePair(MurdelC& gc, const CodePair& cp);
// The filter report on the standard output.
void PrintCodeFilter(const MurdelC& gc, const CodePair& cp, const CodeFilterResult& r);

#endif
