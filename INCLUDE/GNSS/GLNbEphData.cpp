/*
 * Reads the record section of a GLONASS navigation file through the shared navigation reader. It
 * supplies its own epoch conversion, error frame and channel check, then copies the records into
 * tables sized to exactly the number read and builds the list of distinct slots.
 */
#include "GNSS/GLNbEphData.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <istream>
#include <limits>
#include <string>

#include "GNSS/ReaderSteps.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "matrix/UniqList.h"

namespace {

// Epoch of a record: the file stamps the records in UTC, every epoch of the
// system is GPS time. An epoch off a full minute draws the program warning.
mjd EpochOfRecord(int32_t number, const ymdhms& ep) {
  // A deviation up to 0.01 s counts as a full minute; a record beyond that is still kept.
  if (std::fabs(ep.GetSecond()) > 0.01L) {
    char msg[128];
    std::snprintf(msg, sizeof(msg), "GLONASS EPHEMERIS DATA: SATELLITE R%02d EPOCH SECONDS %5.1lf [NOT FULL MINUTES]",
                  static_cast<int>(number), static_cast<double>(ep.GetSecond()));
    ProgramWarning(prgutil::PrgName, msg);
  }
  mjd epoch = ymdhms2mjd(ep);
  // The leap-second count at the UTC epoch is added, shifting a record stamped 12:00:00 UTC that
  // many seconds later in GPS time.
  epoch += static_cast<long double>(LeapSecond(epoch));
  return epoch;
}

// A record's frequency channel fixes the wavelengths of its slot.
std::string CheckValue(int32_t k, long double v) {
  // Only the channel column is checked; an empty string accepts the value.
  return k == GLNbEphData::FRQNUM ? GLONASSc::ChannelFault(v) : std::string();
}

}  // namespace

GLNbEphData::GLNbEphData() : nsatall(0) {}

void GLNbEphData::SetNRecords(int32_t n) {
  if (n <= 0) Error("NUMBER OF RECORDS not set!");
  // This keeps n * NPARAM within int32_t for the data table.
  if (n > std::numeric_limits<int32_t>::max() / NPARAM) Error("NUMBER OF RECORDS not valid!");
  nsatall = n;
  sat.Resize(n, 1);
  mjdo.Resize(n, 1);
  data.Resize(n, NPARAM);
}

void GLNbEphData::ReadRecords(std::istream& in, const char* file, int32_t firstLine) {
  const NavRecords recs = ReadNavRecords(in, file, firstLine, NPARAM, EpochOfRecord, Error, CheckValue);
  if (recs.sat.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    Error("NUMBER OF RECORDS not valid!");
  SetNRecords(static_cast<int32_t>(recs.sat.size()));
  FillNavTables(recs, NPARAM, sat, mjdo, data);
  // The slot list must be built after sat is filled.
  satList = UniqList(sat);
}

void GLNbEphData::Warning(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GLNbEphData: Warning -> ") + text +
                     " ####\n     Continuing GLNbEphData ... \n");
}

void GLNbEphData::Error(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GLNbEphData: Error -> ") + text + " ####\n     Exiting GLNbEphData ... \n");
  prgutil::FatalExit();
}
