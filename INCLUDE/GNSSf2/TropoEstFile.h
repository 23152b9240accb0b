#ifndef GNSSF2_TROPOESTFILE_H
#define GNSSF2_TROPOESTFILE_H

// The troposphere estimate file of both programs: after two header lines,
// one line per determined zenith-delay node with the station name(s) in
// fields of 20 columns, the node epoch with whole seconds, the modelled dry
// delay (15.4), the estimated wet delay (10.4), the total (10.4), " +- " and
// the precision (8.4), all in metres; a value wider than its column is
// written after a blank.

#include <fstream>
#include <string>

#include "GNSS/ymdhms.h"

class TropoEstFile {
 public:
  // Header lines of the file of one or more stations, each with its own
  // delays.
  static const char* const kStationHeader;
  static const char* const kStationRule;

  // Opens name (truncating it) when wanted; a file that cannot be opened is
  // named in a program warning and the caller's report goes on without it.
  TropoEstFile(bool wanted, const std::string& name);

  bool IsOpen() const { return out.is_open(); }
  // Writes a header line as given (with its line end).
  void WriteLine(const std::string& line);
  // One node: names already laid out (NameField of each station), the node
  // epoch, dry, wet and precision in m.
  void WriteNode(const std::string& names, const ymdhms& epoch, long double dry, long double wet, long double sigma);
  // Closes the file; a write that failed on the way draws a program warning.
  void Finish();

  // A station name left-aligned in 20 columns (a longer name whole).
  static std::string NameField(const char* name);

 private:
  std::string name;
  std::ofstream out;
};

#endif
