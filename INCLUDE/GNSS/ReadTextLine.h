#ifndef GNSS_READTEXTLINE_H
#define GNSS_READTEXTLINE_H

// Bounded reading of one text line for the fixed-column file readers: a line
// longer than the reader's limit is reported instead of being cut or grown
// without bound, and a carriage return before the line end (a file written
// with CR LF line ends) is dropped.

#include <cstddef>
#include <istream>
#include <string>

enum class LineStatus { OK, END, TOO_LONG };

// Reads the next line into line (without its line end). END when the stream
// holds no further line; TOO_LONG when the line has more than maxLen
// characters (the stream is then left in the failed state).
LineStatus ReadTextLine(std::istream& in, std::string& line, std::size_t maxLen);

#endif
