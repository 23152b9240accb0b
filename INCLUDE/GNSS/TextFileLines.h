#ifndef GNSS_TEXTFILELINES_H
#define GNSS_TEXTFILELINES_H

// Line reading and lenient number fields shared by the readers of the small
// station, satellite and ionosphere files. The files are small, so each is
// read once into memory and then counted, sized and parsed.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/ReadTextLine.h"
#include "GNSS/mjd.h"

namespace txtline {

// Reads the lines of a stream without their line ends (LF or CR LF). Reading
// stops at the first line that is refused (longer than maxLen characters, or
// holding a zero byte): its 1-based number is put into badLine (0 when every
// line is taken), it is not stored, and the status returned tells why (END
// when every line was taken).
LineStatus ReadLines(std::istream& in, std::size_t maxLen, std::vector<std::string>& lines,
                     int32_t& badLine);
// The same for a file; false when the file cannot be opened. A line holding
// a zero byte ends the run with the frame naming the file and the line; the
// number of a line longer than maxLen goes into longLine for the reader's
// own frame.
bool ReadLines(const std::string& path, std::size_t maxLen, std::vector<std::string>& lines,
               int32_t& longLine);

// True when the line holds nothing but white space.
bool IsBlank(const std::string& line);

// Number fields that are read from their start column: leading blanks are
// skipped and the first blank-delimited word within [pos, pos + len) must be
// one number as a whole (len < 0: up to the end of the line). False for a
// field beyond the end of the line, a blank field or a word that is not a
// number, so a damaged field is never taken as zero. value is left unchanged
// on failure.
bool LeadInt(const std::string& line, int pos, int len, int32_t& value);
bool LeadLDouble(const std::string& line, int pos, int len, long double& value);

// A calendar date written as six fields (year, month, day, hour, minute,
// second) starting at cols[0] .. cols[5]; each field ends where the next one
// starts and the second at cols[6]. False when a field is not a number or the
// fields are no valid date and time (month 13, 25:00), so that the reader
// names its file and line.
bool LeadDate(const std::string& line, const int (&cols)[7], mjd& t);

}  // namespace txtline

#endif
