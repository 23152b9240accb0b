#ifndef GNSS_SATLABEL_H
#define GNSS_SATLABEL_H

// How the report tables and messages name a satellite.

#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <string>

#include "GNSS/SatSystem.h"

namespace satsys {

// The letter right-aligned in 4 and the number within the system in 2.
inline void PrintSat(std::ostream& os, int32_t sat) {
  os << std::setw(4) << Letter(sat) << std::setw(2) << InSystem(sat);
}

// The letter and the number within the system in two digits, as messages
// name a satellite ("R05").
inline std::string SatText(int32_t sat) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d", Letter(sat), static_cast<int>(InSystem(sat)));
  return text;
}

}  // namespace satsys

#endif
