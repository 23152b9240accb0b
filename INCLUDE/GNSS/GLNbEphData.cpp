#include "GNSS/GLNbEphData.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/GPSbEphData.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "matrix/UniqList.h"

namespace {

struct Record {
  int16_t sat;
  mjd epoch;
  std::array<long double, GLNbEphData::NPARAM> v;
};

}  // namespace

GLNbEphData::GLNbEphData() : nsatall(0) {}

void GLNbEphData::SetNRecords(int32_t n) {
  if (n <= 0) Error("NUMBER OF RECORDS not set!");
  if (n > std::numeric_limits<int32_t>::max() / NPARAM) Error("NUMBER OF RECORDS not valid!");
  nsatall = n;
  sat.Resize(n, 1);
  mjdo.Resize(n, 1);
  data.Resize(n, NPARAM);
}

void GLNbEphData::ReadRecords(std::istream& in, const char* file, int32_t firstLine) {
  std::string body;
  std::vector<std::size_t> lineStart;
  const int32_t longLine = GPSbEphData::ReadRecordText(in, body, lineStart);
  if (longLine > 0)
    Error((std::string("FILE ") + file + ": LINE " + std::to_string(firstLine + longLine) +
           " LONGER THAN 255 CHARACTERS!").c_str());

  std::istringstream is(body);
  std::vector<Record> recs;
  for (;;) {
    is >> std::ws;
    const int32_t line = firstLine + GPSbEphData::LineOf(lineStart, is.tellg());
    int32_t number = 0;
    const int st = GPSbEphData::ReadSatNumber(is, number);
    if (st == 0) break;
    const std::string where = std::string("FILE ") + file + ", RECORD " + std::to_string(recs.size() + 1) +
                              " (LINE " + std::to_string(line) + ")";
    if (st < 0) Error((where + ": NO VALID SATELLITE NUMBER AT THE START OF THE RECORD!").c_str());

    Record r;
    r.sat = static_cast<int16_t>(number);
    ymdhms ep;
    is >> ep;
    if (std::fabs(ep.GetSecond()) > 0.01L) {
      char msg[128];
      std::snprintf(msg, sizeof(msg), "GLONASS EPHEMERIS DATA: SATELLITE R%02d EPOCH SECONDS %5.1lf [NOT FULL MINUTES]",
                    static_cast<int>(number), static_cast<double>(ep.GetSecond()));
      ProgramWarning(prgutil::PrgName, msg);
    }
    // The records are stamped in UTC; every epoch of the system is GPS time.
    r.epoch = ymdhms2mjd(ep);
    r.epoch += static_cast<long double>(LeapSecond(r.epoch));
    for (int32_t k = 0; k < NPARAM; ++k) {
      if (!GPSbEphData::ReadParameter(is, r.v[static_cast<std::size_t>(k)]))
        Error((where + ": VALUE " + std::to_string(k + 1) + " OF " + std::to_string(NPARAM) +
               " MISSING OR DAMAGED!").c_str());
    }
    is.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    recs.push_back(r);
  }

  if (recs.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    Error("NUMBER OF RECORDS not valid!");
  SetNRecords(static_cast<int32_t>(recs.size()));
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i);
    sat(row) = recs[i].sat;
    mjdo(row) = recs[i].epoch;
    for (int32_t k = 0; k < NPARAM; ++k) data(row, k) = recs[i].v[static_cast<std::size_t>(k)];
  }
  satList = UniqList(sat);
}

void GLNbEphData::Warning(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GLNbEphData: Warning -> " << text << " ####" << std::endl;
  std::cout << "     Continuing GLNbEphData ... " << std::endl;
}

void GLNbEphData::Error(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GLNbEphData: Error -> " << text << " ####" << std::endl;
  std::cout << "     Exiting GLNbEphData ... " << std::endl;
  prgutil::FatalExit();
}
