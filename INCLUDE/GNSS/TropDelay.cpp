/*
 * Writes a TropDelay as fixed-point "mapping function x zenith delay", dry first and then wet. The
 * stream keeps the fixed floatfield after the call.
 */
#include "GNSS/TropDelay.h"

#include <iomanip>

std::ostream& operator<<(std::ostream& os, const TropDelay& td) {
  os.setf(std::ios::fixed, std::ios::floatfield);
  os << std::setw(12) << std::setprecision(6) << td.mfdry << " x " << std::setw(6) << std::setprecision(4)
     << td.tdry << std::setw(14) << std::setprecision(6) << td.mfwet << " x " << std::setw(6)
     << std::setprecision(4) << td.twet;
  return os;
}
