#include "GNSSf2/ProgressDisplay.h"

#include <iomanip>
#include <iostream>

void ProgressDisplay::Step(int32_t i, int32_t n) {
  if (!on_ || n <= 0) return;
  // In integers: a quotient formed in floating point may fall just below a
  // whole percentage and skip its multiple of 5.
  const int32_t p = static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n);
  if (p % 5 != 0 || p == last_) return;
  Draw(p);
}

void ProgressDisplay::Done() {
  if (on_) Draw(100);
}

void ProgressDisplay::Draw(int32_t p) {
  std::cerr << "\b\b\b\b\b\b" << std::setw(4) << p << " %";
  last_ = p;
}
