/*
 * Reads the records that follow the header into three row-aligned tables, one row per record:
 * satellite number, epoch (toc) and the 28 broadcast values. SetNRecords sizes them from the count
 * actually read, and satList is then built from the filled satellite column. Any fault goes
 * through Error, which shows its frame and ends the run.
 */
#include "GNSS/GPSbEphData.h"

#include <istream>
#include <limits>
#include <string>

#include "GNSS/ReaderSteps.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "matrix/UniqList.h"

GPSbEphData::GPSbEphData() : nsatall(0) {}

void GPSbEphData::SetNRecords(uint32_t n) {
  if (n == 0) Error("NUMBER OF RECORDS not set!");
  // Keeps rows times NPARAM within int32_t: the limit is 2147483647 / 28 = 76695844 records.
  if (n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max() / NPARAM))
    Error("NUMBER OF RECORDS not valid!");
  nsatall = n;
  const int32_t rows = static_cast<int32_t>(n);
  sat.Resize(rows, 1);
  mjdo.Resize(rows, 1);
  data.Resize(rows, NPARAM);
}

void GPSbEphData::ReadRecords(std::istream& in, const char* file, int32_t firstLine) {
  // The epoch a record writes is its toc; the fit interval and the spare
  // fields of the last line are not read.
  const NavRecords recs =
      ReadNavRecords(in, file, firstLine, NPARAM, [](int32_t, const ymdhms& ep) { return ymdhms2mjd(ep); }, Error);
  // A file with no records gives a count of 0, which SetNRecords turns into the fatal "NUMBER OF
  // RECORDS not set!".
  SetNRecords(static_cast<uint32_t>(recs.sat.size()));
  FillNavTables(recs, NPARAM, sat, mjdo, data);
  // Built only after FillNavTables, so the list reflects the satellite column as filled.
  satList = UniqList(sat);
}

void GPSbEphData::Warning(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GPSbEphData: Warning -> ") + text +
                     " ####\n     Continuing GPSbEphData ... \n");
}

void GPSbEphData::Error(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GPSbEphData: Error -> ") + text + " ####\n     Exiting GPSbEphData ... \n");
  prgutil::FatalExit();
}
