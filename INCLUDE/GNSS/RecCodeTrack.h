#ifndef GNSS_RECCODETRACK_H
#define GNSS_RECCODETRACK_H

// Receiver code-tracking list: which codes a receiver type tracks (P1 and P2,
// C1 and P2, or C1 and X2), for the code-bias handling of point positioning.

#include <cstdint>
#include <string>

class RecCodeTrack {
 public:
  // Code-tracking classes.
  enum : int16_t { P1P2 = 0, C1P2 = 1, C1X2 = 2 };

  // Stores the path; ends the run when no file of that name can be opened.
  void SetFile(const char* f);
  // Class of the receiver type; a type that is not listed, or whose codes
  // give no class, draws one warning and gives P1P2.
  int16_t GetRecCodeTrack(const char* receiver) const;
  // True when some line of the list names the receiver type; the first stops
  // at the first such line, the second reads the whole list.
  bool CheckRecName(const char* receiver) const;
  bool GetRecType(const char* receiver) const;

 private:
  std::string file;
};

#endif
