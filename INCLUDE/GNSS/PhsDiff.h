#ifndef GNSS_PHSDIFF_H
#define GNSS_PHSDIFF_H

// Driver of the single-differences observation file: keeps the path and reads
// the whole file into the header and data objects in two passes (count the
// epochs and records, size the tables, read).

#include <cstdint>
#include <string>

#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"

class PhsDiff {
 public:
  PhsDiff(PhsDiffHeader& h, PhsDiffData& d);
  PhsDiff(const PhsDiff&) = delete;
  PhsDiff& operator=(const PhsDiff&) = delete;

  // Stores the path; ends the run when the file cannot be opened.
  void SetFile(const char* file);
  // Counting pass, table sizes, then the header and data readers on one stream.
  void ReadFile();
  // When the file has C2 and no P2: P2 becomes a copy of C2 and the header
  // lists P2.
  void copyC2toP2();
  // Header and records on the standard output stream.
  void PrintFile();

  std::string sdfile;   // path of the single-differences file
  PhsDiffHeader& rhead;
  PhsDiffData& rdata;
  int32_t nepoch;       // epochs found by the counting pass
  int32_t nobsall;      // satellite records found by the counting pass

 private:
  void CountRec();
};

#endif
