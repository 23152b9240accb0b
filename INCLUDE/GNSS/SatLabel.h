#ifndef GNSS_SATLABEL_H
#define GNSS_SATLABEL_H

// How the report tables print a satellite.

#include <cstdint>
#include <iomanip>
#include <ostream>

#include "GNSS/SatSystem.h"

namespace satsys {

// The letter right-aligned in 4 and the number within the system in 2.
inline void PrintSat(std::ostream& os, int32_t sat) {
  os << std::setw(4) << Letter(sat) << std::setw(2) << InSystem(sat);
}

}  // namespace satsys

#endif
