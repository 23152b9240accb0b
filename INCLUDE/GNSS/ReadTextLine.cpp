#include "GNSS/ReadTextLine.h"

#include <vector>

LineStatus ReadTextLine(std::istream& in, std::string& line, std::size_t maxLen) {
  line.clear();
  if (!in.good()) return LineStatus::END;
  // Room for maxLen characters, a carriage return and the terminator: a line
  // that fills the buffer without reaching its end is too long.
  std::vector<char> buf(maxLen + 3);
  in.getline(buf.data(), static_cast<std::streamsize>(buf.size()));
  const std::streamsize got = in.gcount();
  if (in.fail()) {
    // getline sets failbit when nothing was extracted (end of the stream) or
    // when the buffer filled before the line end.
    if (got == 0) return LineStatus::END;
    if (static_cast<std::size_t>(got) >= buf.size() - 1) return LineStatus::TOO_LONG;
    return LineStatus::END;
  }
  line.assign(buf.data());
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > maxLen) {
    in.setstate(std::ios::failbit);
    return LineStatus::TOO_LONG;
  }
  return LineStatus::OK;
}
