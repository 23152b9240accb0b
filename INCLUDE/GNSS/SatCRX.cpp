/*
 * Reads the satellite problem file in two passes over its lines. After six header lines, the data
 * block runs to the first near-empty line. One pass counts the entry lines to size the tables. The
 * second parses each entry into a satellite, problem code, action and FROM..TO interval. A
 * malformed entry ends the run with a message naming the file and the 1-based line. SetFile comes
 * before ReadFile, and ReadFile before GetSatelliteProblem, which scans the filled tables.
 */
#include "GNSS/SatCRX.h"

#include <vector>

#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

constexpr std::size_t kMaxLine = 511;
constexpr std::size_t kHeaderLines = 6;
// These are the boundaries of the six FROM date fields; the last one, 53, is also where the TO
// date starts.
constexpr int kFromCols[7] = {32, 37, 40, 43, 46, 49, 53};
// The TO second runs to the end of the line.
constexpr int kToCols[6] = {53, 58, 61, 64, 67, 70};
// A line shorter than this has no TO date.
constexpr std::size_t kFullLine = 72;

[[noreturn]] void FileError(const std::string& file, const std::string& what) {
  const std::string msg = "SATELLITE PROBLEM FILE " + what + " [" + file + "]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

// The data block ends at a line of 4 characters or fewer once blanks are
// removed at both ends (an empty line).
bool EndsBlock(const std::string& line) {
  std::size_t b = line.find_first_not_of(' ');
  if (b == std::string::npos) return true;
  std::size_t e = line.find_last_not_of(' ');
  // For example, "  ab  " gives b=2 and e=3, a length of 2, so it ends the block.
  return e - b + 1 <= 4;
}

bool IsEntry(const std::string& line) {
  // Both passes use this test, so the counted n always matches the rows filled.
  return line.size() > 14 && (line[14] == '1' || line[14] == '2' || line[14] == '3');
}

}  // namespace

// lastEph becomes the TO of any entry that gives no end date.
SatCRX::SatCRX() : nsat(0), lastEph(88068, 86399.0L) {}

void SatCRX::SetFile(const char* f) {
  file = f != nullptr ? f : "";
  if (!FileExists(file)) ProgramErrorFile(prgutil::PrgName, "SATELLITE PROBLEM FILE DOES NOT EXIST!", file);
}

void SatCRX::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  if (!txtline::ReadLines(file, kMaxLine, lines, longLine))
    ProgramErrorFile(prgutil::PrgName, "SATELLITE PROBLEM FILE CAN NOT BE OPENED!", file);
  if (longLine > 0)
    FileError(file, "- LINE " + std::to_string(longLine) + " LONGER THAN 511 CHARACTERS");
  if (lines.empty()) FileError(file, "IS EMPTY");
  // Six header lines always precede the data block; fewer means a cut file.
  if (lines.size() < kHeaderLines) FileError(file, "HAS AN INCOMPLETE HEADER");

  std::size_t end = kHeaderLines;
  while (end < lines.size() && !EndsBlock(lines[end])) ++end;

  int32_t n = 0;
  for (std::size_t k = kHeaderLines; k < end; ++k)
    if (IsEntry(lines[k])) ++n;
  nsat = n;
  sat.Resize(nsat, 1);
  eph.Resize(nsat, 2);
  TypAct.Resize(nsat, 2);

  int32_t i = 0;
  for (std::size_t k = kHeaderLines; k < end; ++k) {
    const std::string& line = lines[k];
    if (!IsEntry(line)) continue;
    const std::string bad = "- LINE " + std::to_string(k + 1) + " IS NOT A VALID ENTRY";
    int32_t s = 0, problem = 0, action = 0;
    // The ranges keep every value within int16_t before the casts below, and the problem code must
    // lie between BAD_PHASE and BAD_PHASE_CODE.
    if (!txtline::LeadInt(line, 1, 12, s) || s < 1 || s > 32767) FileError(file, bad);
    if (!txtline::LeadInt(line, 13, 8, problem) || problem < scrxns::BAD_PHASE ||
        problem > scrxns::BAD_PHASE_CODE)
      FileError(file, bad);
    if (!txtline::LeadInt(line, 21, 11, action) || action < -32768 || action > 32767)
      FileError(file, bad);
    mjd from;
    if (!txtline::LeadDate(line, kFromCols, from)) FileError(file, bad);
    mjd to = lastEph;
    // A TO date needs the full line width and a non-blank first TO column; otherwise the interval
    // stays open up to lastEph.
    const bool hasTo = line.size() >= kFullLine && line[kToCols[0]] != ' ';
    if (hasTo) {
      int cols[7] = {kToCols[0], kToCols[1], kToCols[2], kToCols[3], kToCols[4], kToCols[5],
                     static_cast<int>(line.size())};
      if (!txtline::LeadDate(line, cols, to)) FileError(file, bad);
    }
    sat(i) = static_cast<int16_t>(s);
    eph(i, FROM) = from;
    eph(i, TO) = to;
    TypAct(i, PROBLEM) = static_cast<int16_t>(problem);
    TypAct(i, ACTION) = static_cast<int16_t>(action);
    ++i;
  }
}

void SatCRX::GetSatelliteProblem(int16_t satellite, const mjd& epoch, int16_t& problem,
                                 int16_t& action) const {
  // The scan runs in file order with both ends inclusive, so when a satellite's intervals overlap,
  // the earlier entry wins.
  for (int32_t i = 0; i < nsat; ++i) {
    if (sat(i) == satellite && epoch >= eph(i, FROM) && epoch <= eph(i, TO)) {
      problem = TypAct(i, PROBLEM);
      action = TypAct(i, ACTION);
      return;
    }
  }
  problem = 0;
  action = 0;
}
