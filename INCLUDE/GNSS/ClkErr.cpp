#include "GNSS/ClkErr.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

constexpr std::size_t kMaxLine = 99;
constexpr std::size_t kRefSystemCol = 18;
// One past the largest day number an mjd holds.
constexpr int64_t kMaxDay = 200000;
// us: a clock error moves the reception epoch by itself; a day or more is no
// clock error of that epoch (and could move it out of every date).
constexpr long double kMaxClockError = 86400e6L;

[[noreturn]] void FileError(const std::string& file, const std::string& what) {
  const std::string msg = "RECEIVER CLOCK FILE " + what + " [" + file + "]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

// "%d %lf %lf": MJD day, seconds of day, clock error in microseconds, each
// a whole word in the decimal form every product field takes (so 0x1p-5
// and 1e999 are damage); words after the third are ignored.
bool ParseEpoch(const std::string& line, int64_t& day, long double& sec, long double& us) {
  std::istringstream in(line);
  std::string w[3];
  if (!(in >> w[0] >> w[1] >> w[2])) return false;
  int32_t d = 0;
  auto number = [](const std::string& word, long double& v) {
    return FieldToLDouble(word.c_str(), 0, static_cast<int>(word.size()), v);
  };
  if (!FieldToInt(w[0].c_str(), 0, static_cast<int>(w[0].size()), d) || !number(w[1], sec) || !number(w[2], us))
    return false;
  day = d;
  return true;
}

}  // namespace

ClkErr::ClkErr() : nepoch(0), RefSystem(' ') {}

void ClkErr::SetFile(const char* f) { clkfile = f != nullptr ? f : ""; }

void ClkErr::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  // A missing or unreadable file fails the line 1 test.
  txtline::ReadLines(clkfile, kMaxLine, lines, longLine);
  if (longLine > 0) FileError(clkfile, "- LINE " + std::to_string(longLine) + " LONGER THAN 99 CHARACTERS");
  if (lines.empty() || lines[0].find("CLOCK ERROR FILE:") == std::string::npos)
    ProgramErrorFile(prgutil::PrgName, "Line 1 of clock file is not >CLOCK ERROR FILE:< line!", clkfile);
  if (lines.size() < 2 || lines[1].find("CLOCK REF. SYS. :") == std::string::npos)
    ProgramErrorFile(prgutil::PrgName, "Line 2 of clock file is not >CLOCK REF. SYS. :< line!", clkfile);
  RefSystem = lines[1].size() > kRefSystemCol ? lines[1][kRefSystemCol] : ' ';

  // Only lines that hold an epoch count, so an empty last line never
  // becomes an epoch at day 0.
  int32_t n = 0;
  for (std::size_t k = 2; k < lines.size(); ++k)
    if (!txtline::IsBlank(lines[k])) ++n;
  nepoch = n;
  epoch.Resize(nepoch, 1);
  CErr.Resize(nepoch, 1);

  int32_t i = 0;
  for (std::size_t k = 2; k < lines.size(); ++k) {
    if (txtline::IsBlank(lines[k])) continue;
    int64_t day = 0;
    long double sec = 0, us = 0;
    // A second of 86400 (a rounded epoch just before midnight) carries into
    // the next day.
    if (!ParseEpoch(lines[k], day, sec, us) || day < 0 || day >= kMaxDay - 1 || sec < 0 || sec > 86400)
      FileError(clkfile, "- LINE " + std::to_string(k + 1) + " IS NOT AN EPOCH LINE");
    if (!(std::fabs(us) < kMaxClockError))
      FileError(clkfile, "- LINE " + std::to_string(k + 1) + ": CLOCK ERROR OF A DAY OR MORE");
    mjd t(static_cast<uint32_t>(day), 0.0L);
    t += sec;
    epoch(i) = t;
    CErr(i) = us * 1e-6L;
    ++i;
  }
}

int32_t ClkErr::FindEpoch(const mjd& t, long double tol, int32_t start) const {
  if (start < 0 || start >= nepoch) start = 0;
  for (int32_t k = 0; k < nepoch; ++k) {
    const int32_t i = (start + k) % nepoch;
    if (std::fabs(epoch(i) - t) <= tol) return i;
  }
  return -1;
}

std::vector<int32_t> ClkErr::EpochIndices(const std::vector<mjd>& epochs, long double tol) const {
  // Both lists in time order (the order of the file and of the epochs as
  // given is kept through their index lists), then one pass over both: the
  // file's next epoch never lies before the one matched last.
  auto byTime = [](int32_t n, auto at) {
    std::vector<int32_t> order(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return at(b) > at(a); });
    return order;
  };
  const std::vector<int32_t> file = byTime(nepoch, [&](int32_t i) { return epoch(i); });
  const std::vector<int32_t> obs =
      byTime(static_cast<int32_t>(epochs.size()), [&](int32_t i) { return epochs[static_cast<std::size_t>(i)]; });
  std::vector<int32_t> ix(epochs.size(), -1);
  std::size_t k = 0;
  for (const int32_t i : obs) {
    const mjd& t = epochs[static_cast<std::size_t>(i)];
    // File epochs more than tol before t serve no later epoch either.
    while (k < file.size() && t - epoch(file[k]) > tol) ++k;
    if (k < file.size() && !(epoch(file[k]) - t > tol)) ix[static_cast<std::size_t>(i)] = file[k];
  }
  return ix;
}
