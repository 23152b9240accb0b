#include "GNSS/GLNSat.h"

#include <sstream>
#include <vector>

#include "GNSS/ReaderSteps.h"
#include "GNSS/SatLabel.h"
#include "GNSS/TextFileLines.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

constexpr std::size_t kMaxLine = 511;

// Start columns of the FROM and TO dates; each list ends at the column after
// the second.
constexpr int kFromCols[7] = {10, 15, 18, 21, 24, 27, 31};
constexpr int kToCols[7] = {31, 36, 39, 42, 45, 48, 51};
constexpr int kChannelCol = 51;

[[noreturn]] void FileError(const std::string& file, const std::string& what) {
  const std::string msg = "GLONASS FREQUENCY CHANNEL FILE " + what + " [" + file + "]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

// Comment lines start with "#" or a blank; empty lines hold nothing.
bool IsEntry(const std::string& line) { return !line.empty() && line[0] != '#' && line[0] != ' '; }

}  // namespace

GLNSat::GLNSat() : IsGLNSat(false), nsat(0), lastEph(88068, 86399.0L) {}

void GLNSat::SetFile(const char* f) {
  file = f != nullptr ? f : "";
  if (!FileExists(file)) ProgramErrorFile(prgutil::PrgName, "GLONASS FREQUENCY CHANNEL FILE DOES NOT EXIST!", file);
}

void GLNSat::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  if (!txtline::ReadLines(file, kMaxLine, lines, longLine))
    ProgramErrorFile(prgutil::PrgName, "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!", file);
  if (longLine > 0)
    FileError(file, "- LINE " + std::to_string(longLine) + " LONGER THAN 511 CHARACTERS");
  if (lines.empty()) FileError(file, "IS EMPTY");

  int32_t n = 0;
  for (const std::string& line : lines)
    if (IsEntry(line)) ++n;
  nsat = n;
  sat.Resize(nsat, 1);
  eph.Resize(nsat, 2);
  FreqChannel.Resize(nsat, 1);
  lineOf.assign(static_cast<std::size_t>(nsat), 0);

  int32_t i = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (!IsEntry(line)) continue;
    const std::string bad = "- LINE " + std::to_string(k + 1) + " IS NOT A VALID ENTRY";
    int32_t slot = 0;
    if (!txtline::LeadInt(line, 1, 9, slot) || slot < 1 || slot > 99) FileError(file, bad);
    mjd from;
    if (!txtline::LeadDate(line, kFromCols, from)) FileError(file, bad);
    // A blank column 31 (or a line ending before it) leaves the interval open.
    mjd to = lastEph;
    const bool hasTo = line.size() > static_cast<std::size_t>(kToCols[0]) && line[kToCols[0]] != ' ';
    if (hasTo && !txtline::LeadDate(line, kToCols, to)) FileError(file, bad);
    long double channel = 0;
    if (!txtline::LeadLDouble(line, kChannelCol, -1, channel)) FileError(file, bad);
    const std::string fault = GLONASSc::ChannelFault(channel);
    if (!fault.empty()) FileError(file, "- LINE " + std::to_string(k + 1) + ": " + fault);
    sat(i) = static_cast<int16_t>(100 + slot);
    eph(i, FROM) = from;
    eph(i, TO) = to;
    FreqChannel(i) = channel;
    lineOf[static_cast<std::size_t>(i)] = static_cast<int32_t>(k + 1);
    ++i;
  }
}

long double GLNSat::GetFreqNum(int16_t satellite, const mjd& epoch) {
  auto holds = [&](int32_t i) { return sat(i) == satellite && epoch >= eph(i, FROM) && epoch <= eph(i, TO); };
  int32_t served = -1;
  for (int32_t i = 0; i < nsat; ++i) {
    if (!holds(i)) continue;
    if (served < 0) served = i;
    // Every pair of entries that hold the epoch is compared: the entry that
    // serves may only touch the epoch while two later ones give the slot two
    // channels there.
    for (int32_t j = i + 1; j < nsat; ++j) {
      // Intervals that only touch (one ends where the other begins) share
      // the boundary epoch, and entries that agree on the channel leave no
      // doubt: in both the first in file order serves.
      if (!holds(j) || eph(i, TO) <= eph(j, FROM) || eph(j, TO) <= eph(i, FROM)) continue;
      if (FreqChannel(j) == FreqChannel(i)) continue;
      std::ostringstream what;
      what << "- LINES " << lineOf[static_cast<std::size_t>(i)] << " AND " << lineOf[static_cast<std::size_t>(j)]
           << " BOTH GIVE " << satsys::SatText(satellite) << " A CHANNEL AT " << DateText(epoch) << " ("
           << static_cast<double>(FreqChannel(i)) << " AND " << static_cast<double>(FreqChannel(j)) << ")";
      FileError(file, what.str());
    }
  }
  IsGLNSat = served >= 0;
  return served >= 0 ? FreqChannel(served) : 0.0L;
}

bool GLNSat::Lists(int16_t satellite) const {
  for (int32_t i = 0; i < nsat; ++i)
    if (sat(i) == satellite) return true;
  return false;
}

bool GLNSat::Span(mjd& from, mjd& to) const {
  for (int32_t i = 0; i < nsat; ++i) {
    if (i == 0 || from > eph(i, FROM)) from = eph(i, FROM);
    if (i == 0 || eph(i, TO) > to) to = eph(i, TO);
  }
  return nsat > 0;
}
