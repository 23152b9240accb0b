/*
 * Owns the stream of the estimate file. The constructor opens it only when wanted, and each write
 * method does nothing while the stream is closed, so callers need not test IsOpen. Finish closes
 * the stream, then checks its state for an earlier failed write.
 */
#include "GNSSf2/TropoEstFile.h"

#include <iomanip>

#include "GNSSf2/TropoColumns.h"
#include "PROGINC/ResultFileWarning.h"

namespace {
const char* const kWhat = "TROPOSPHERE ESTIMATE FILE";
}  // namespace

const char* const TropoEstFile::kStationHeader =
    "# GNSS-STATION         TROPOSPHERE_EPOCH       DRY[MOD]  WET[EST]     TOTAL   PRECISION";
const char* const TropoEstFile::kStationRule =
    "#--------------------------------------------------------------------------------------";

TropoEstFile::TropoEstFile(bool wanted, const std::string& file) : name(file) {
  if (!wanted) return;
  out.open(name, std::ios::out | std::ios::trunc);
  if (!out.is_open()) {
    WarnResultFileNotOpened(kWhat, name, "TROPOSPHERE ESTIMATES");
    return;
  }
  // Fixed notation makes the precision set by PrintTropoNode count decimals.
  out << std::fixed;
}

void TropoEstFile::WriteLine(const std::string& line) {
  if (out.is_open()) out << line << '\n';
}

void TropoEstFile::WriteNode(const std::string& names, const ymdhms& epoch, long double dry, long double wet,
                             long double sigma) {
  if (!out.is_open()) return;
  out << names << epoch;
  // 15 is this file's dry-delay column width.
  PrintTropoNode(out, dry, wet, sigma, 15);
  out << std::endl;
}

void TropoEstFile::Finish() {
  if (!out.is_open()) return;
  out.close();
  if (!out) WarnResultFileIncomplete(kWhat, name);
}

std::string TropoEstFile::NameField(const char* station) {
  std::string s(station);
  // A name of 20 or more characters is kept whole, which shifts that line's later columns.
  if (s.size() < 20) s.append(20 - s.size(), ' ');
  return s;
}
