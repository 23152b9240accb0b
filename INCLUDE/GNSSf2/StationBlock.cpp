/*
 * Prints the data span to the standard output and sets the global print settings that the flh and
 * xyz output use afterwards.
 */
#include "GNSSf2/StationBlock.h"

#include <cstdint>
#include <iomanip>
#include <iostream>

#include "GNSS/TimeConverse.h"
#include "GNSS/flh.h"
#include "GNSS/xyz.h"
#include "GNSS/ymdhms.h"

long double PrintDataSpan(const mjd& first, const mjd& last) {
  std::ostream& o = std::cout;
  // The difference is in seconds; Sec2HMS splits it into hours, minutes and seconds.
  const long double span = last - first;  // s
  uint16_t hh = 0, mm = 0;
  long double ss = 0;
  Sec2HMS(span, hh, mm, ss);
  // Space fill keeps the setw padding free of a fill character left by earlier output.
  o << std::setfill(' ');
  o << "  GNSS observation data interval      : " << std::setw(3) << hh << ":" << std::setw(2) << mm << ":"
    << std::fixed << std::setprecision(1) << std::setw(4) << ss << "  [" << span << " s]" << std::endl;
  o << "                First data epoch      : " << mjd2ymdhms(first) << "   [" << first << "]" << std::endl;
  o << "                 Last data epoch      : " << mjd2ymdhms(last) << "   [" << last << "]" << std::endl;
  return span;
}

void SetStationCoordinatePrint() {
  // These are namespace-wide settings, so they affect every later flh and xyz output.
  flhns::Unit = flhns::DMSV;
  flhns::NDecFL = 5;
  flhns::WidthFL = 16;
  flhns::WidthH = 12;
  xyzns::Width = 16;
}
