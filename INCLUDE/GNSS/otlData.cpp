/*
 * The constructor sizes AMP and PHS to 11 zero entries, one per constituent. The stream operator
 * writes a block in file layout: header lines with the name, then the position in degrees
 * (converted from the stored radians) with 4 decimals, and the height in metres. Amplitude and
 * phase rows follow, in the order up, east, north.
 */
#include "GNSS/otlData.h"
#include "funkcije/KotnePretvorbe.h"

#include <cstdio>
#include <iomanip>

namespace {
constexpr long double kRad2Deg = 180.0L / kotns::pi16;
}

otlData::otlData() : pt{}, stapos(0, 0, 0) {
  AMP.Resize(11, 1, neu(0, 0, 0));
  PHS.Resize(11, 1, neu(0, 0, 0));
}

std::ostream& operator<<(std::ostream& os, const otlData& blk) {
  // The name is written as stored, after two leading blanks.
  os << "$$\n  " << blk.pt << "\n$$\n$$\n";
  os << "$$ " << blk.pt << ",                      RADI TANG  lon/lat:" << std::fixed << std::setprecision(4)
     << std::setw(10) << static_cast<double>(blk.stapos.GetL() * kRad2Deg) << std::setw(10)
     << static_cast<double>(blk.stapos.GetF() * kRad2Deg) << std::setprecision(3) << std::setw(9)
     << static_cast<double>(blk.stapos.GetH()) << "\n";
  for (int row = 0; row < 3; ++row) {
    os << ' ';
    for (int k = 0; k < 11; ++k) {
      const neu& a = blk.AMP(k);
      const long double v = row == 0 ? a.GetU() : (row == 1 ? a.GetE() : a.GetN());
      char buf[64];
      std::snprintf(buf, sizeof(buf), "%7.5f", static_cast<double>(v));
      // The amplitudes are below 1 m: the leading zero gives way to a blank.
      if (buf[0] == '0') buf[0] = ' ';
      os << buf;
    }
    os << '\n';
  }
  os << std::setprecision(1);
  for (int row = 0; row < 3; ++row) {
    os << ' ';
    for (int k = 0; k < 11; ++k) {
      const neu& p = blk.PHS(k);
      const long double v = row == 0 ? p.GetU() : (row == 1 ? p.GetE() : p.GetN());
      // The stored phases are negated back to the file's sign. A zero is written as 0.0 rather
      // than -0.0.
      os << std::setw(7) << static_cast<double>(v == 0 ? 0.0L : -v);
    }
    os << '\n';
  }
  return os;
}
