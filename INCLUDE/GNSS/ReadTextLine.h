#ifndef GNSS_READTEXTLINE_H
#define GNSS_READTEXTLINE_H

// Bounded reading of one text line for the fixed-column file readers: a line
// longer than the reader's limit is reported instead of being cut or grown
// without bound, and a carriage return before the line end (a file written
// with CR LF line ends) is dropped.

#include <cstddef>
#include <istream>
#include <string>

enum class LineStatus { OK, END, TOO_LONG, NUL_BYTE };

// Reads the next line into line (without its line end). END when the stream
// holds no further line; TOO_LONG when the line has more than maxLen
// characters; NUL_BYTE when the line holds a zero byte (no text file does,
// and the C-string field parsers would take the line as ending there). After
// TOO_LONG and NUL_BYTE the stream is left in the failed state.
LineStatus ReadTextLine(std::istream& in, std::string& line, std::size_t maxLen);

// True for the statuses of a line the reader must refuse (TOO_LONG, NUL_BYTE).
inline bool IsRefusedLine(LineStatus st) { return st == LineStatus::TOO_LONG || st == LineStatus::NUL_BYTE; }

// Cause of a refused line for the reader's frame: tooLong for TOO_LONG (each
// reader names its own limit), "LINE HOLDS A NUL BYTE" for NUL_BYTE.
const char* RefusedLineText(LineStatus st, const char* tooLong);

#endif
