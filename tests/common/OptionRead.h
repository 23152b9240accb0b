#ifndef TESTS_COMMON_OPTIONREAD_H
#define TESTS_COMMON_OPTIONREAD_H

// One option argument read in process as a program's option loop reads it,
// by the row its parser picks.

#include <gtest/gtest.h>

#include <string>

#include "PROGINC/ProgramError.h"

namespace testutil {

// What row (the parser's pick for arg, nullptr when none) wrote on the
// standard error stream while applying arg to gc, followed by "STOPPED" when
// it ended the run (its frame also goes to the standard output, captured and
// dropped) or by "NO ROW".
template <class Row, class State>
std::string ApplyOption(const Row* row, State& gc, const std::string& arg) {
  struct Stop {};
  prgutil::SetFatalHandler([] { throw Stop(); });
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::string stopped;
  try {
    if (row == nullptr) stopped = "NO ROW";
    else row->Apply(gc, arg.c_str());
  } catch (const Stop&) {
    stopped = "STOPPED";
  }
  prgutil::SetFatalHandler(nullptr);
  testing::internal::GetCapturedStdout();
  return testing::internal::GetCapturedStderr() + stopped;
}

}  // namespace testutil

#endif
