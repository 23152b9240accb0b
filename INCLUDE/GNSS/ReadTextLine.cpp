#include "GNSS/ReadTextLine.h"

#include <streambuf>
#include <string>

LineStatus ReadTextLine(std::istream& in, std::string& line, std::size_t maxLen) {
  line.clear();
  if (!in.good()) return LineStatus::END;
  // Characters are taken one by one up to the line end, so the work and the
  // memory follow the line read, not the limit (readers of long-record files
  // allow lines of a megabyte).
  std::streambuf* sb = in.rdbuf();
  using traits = std::char_traits<char>;
  std::size_t n = 0;   // characters of the line, its end not counted
  bool nul = false;    // a zero byte was met
  bool ended = false;  // the line end was met
  for (;;) {
    const traits::int_type c = sb == nullptr ? traits::eof() : sb->sbumpc();
    if (traits::eq_int_type(c, traits::eof())) {
      in.setstate(std::ios::eofbit);
      break;
    }
    if (traits::to_char_type(c) == '\n') {
      ended = true;
      break;
    }
    // maxLen characters, a carriage return and one more cannot make a line
    // of at most maxLen characters.
    if (++n > maxLen + 2) {
      in.setstate(std::ios::failbit);
      line.clear();
      return LineStatus::TOO_LONG;
    }
    if (traits::to_char_type(c) == '\0') nul = true;
    line.push_back(traits::to_char_type(c));
  }
  if (n == 0 && !ended) {
    in.setstate(std::ios::failbit);
    return LineStatus::END;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > maxLen) {
    in.setstate(std::ios::failbit);
    return LineStatus::TOO_LONG;
  }
  if (nul) {
    in.setstate(std::ios::failbit);
    line.clear();
    return LineStatus::NUL_BYTE;
  }
  return LineStatus::OK;
}

const char* RefusedLineText(LineStatus st, const char* tooLong) {
  return st == LineStatus::NUL_BYTE ? "LINE HOLDS A NUL BYTE" : tooLong;
}
