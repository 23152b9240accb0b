#ifndef GNSSF2_PROGRESSDISPLAY_H
#define GNSSF2_PROGRESSDISPLAY_H

// The verbose percentage of a long loop, redrawn in place on the standard
// error stream: six backspaces, the whole percentage in 4 columns and " %",
// each time it reaches a new multiple of 5, and 100 at the end. The caller
// writes the text before it and the line end after it.

#include <cstdint>

class ProgressDisplay {
 public:
  explicit ProgressDisplay(bool on) : on_(on) {}
  // Item i of n is being worked on: p = 100 i / n, truncated.
  void Step(int32_t i, int32_t n);
  // Draws 100 (no line end).
  void Done();

 private:
  void Draw(int32_t p);
  bool on_;
  int32_t last_ = -1;
};

#endif
