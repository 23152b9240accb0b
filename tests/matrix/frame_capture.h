#ifndef TESTS_MATRIX_FRAME_CAPTURE_H
#define TESTS_MATRIX_FRAME_CAPTURE_H

// Helpers for checking the matrix frames byte for byte.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace mtest {

inline std::string Rule() { return std::string(60, '*') + "\n"; }

// A fatal frame as the console shows it, body = message and numbers, and
// the program's frame that follows it.
inline std::string ErrorFrame(const std::string& body) {
  return "\n" + Rule() + "MATRIX::ERROR:\n\n\t" + body + "\n\n" + Rule() + "Exiting program...\n\n" +
         "\n**** Tesvar: Error -> MATRIX ERROR REPORTED ABOVE - THE INPUT DATA OR OPTIONS CANNOT BE PROCESSED! "
         "****\n     Exiting Tesvar ... \n\n";
}

// A warning frame of a pivot (value and index already in the body).
inline std::string WarningFrame(const std::string& body) {
  return "\n" + Rule() + "MATRIX::WARNING:\n\n\t" + body + "\n\n" + Rule();
}

// Inside a death test: sends the standard output stream to the standard
// error stream, which the death test compares.
template <class F>
void StdoutToStderr(F fn) {
  std::cout.flush();
  std::fflush(stdout);
  dup2(2, 1);
  fn();
}

// Standard output of a call that returns.
template <class F>
std::string CaptureCout(F fn) {
  testing::internal::CaptureStdout();
  fn();
  std::cout.flush();
  return testing::internal::GetCapturedStdout();
}

// Exact-text matcher for the death tests.
inline testing::Matcher<const std::string&> Exactly(const std::string& s) {
  return testing::Matcher<const std::string&>(s);
}

}  // namespace mtest

#endif
