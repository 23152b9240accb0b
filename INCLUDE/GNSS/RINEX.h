#ifndef GNSS_RINEX_H
#define GNSS_RINEX_H

// Driver of one RINEX 2 observation file over a header and a data object:
// checks the file, reads header and data, writes them back.

#include <string>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"

class RINEX {
 public:
  RINEX(RINEXHeader& rheadi, RINEXData& rdatai);
  RINEX(const RINEX&) = delete;
  RINEX& operator=(const RINEX&) = delete;
  ~RINEX() = default;

  // Stores the path; ends the run when the file can not be opened.
  void SetFile(const char* file);
  // Reads header and data; the epochs end in GPS time.
  void ReadFile();
  // When the file has C2 and no P2 (P1 and no C1): P2 (C1) becomes a copy
  // of C2 (P1) and the header lists it.
  void copyC2toP2();
  void copyP1toC1();
  // Header and data in RINEX 2 layout, to the standard output stream or a file.
  void PrintFile();
  void PrintFile(const char* file);

  std::string rinexfile;   // path of the observation file
  RINEXHeader& rhead;
  RINEXData& rdata;
  unsigned long nepoch;    // epochs read
  unsigned long nobsall;   // satellite records read
  unsigned long nwfepoch, nwfsat;  // not used
  bool IsTimeCorr;         // the epoch lines carry clock offsets

  [[noreturn]] static void RINEXError(const std::string& text);
  static void RINEXWarning(const std::string& text);
};

#endif
