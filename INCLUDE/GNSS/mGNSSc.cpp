/*
 * Defines the GLONASS per-slot tables and the functions that fill or zero one row. It also holds
 * the channel test and the starting values of GLC: the GPS set, with lamb3 taken from GLONASS and
 * lamb8 from Galileo. All five tables must be updated together for a row, which SetFrequency and
 * ClearFrequency both do.
 */
#include "GNSS/mGNSSc.h"

#include <cmath>
#include <cstdio>

namespace GLONASSc {
// Created before main in this order, zero-filled.
matrix<long double> freq(NSlot, 2);
matrix<long double> lamb(NSlot, 2);
matrix<long double> lambWL(NSlot, 1);
matrix<long double> lambNL(NSlot, 1);
matrix<long double> alphaG(NSlot, 2);

void SetFrequency(long double k, int16_t row) {
  // For example, channel k = 1 gives G1 = 1602 MHz + 0.5625 MHz = 1602.5625 MHz and G2 = 1246.4375
  // MHz.
  freq(row, 0) = freq10 + k * dfreq10;
  freq(row, 1) = freq20 + k * dfreq20;
  for (int32_t j = 0; j < 2; ++j) lamb(row, j) = c / freq(row, j);
  // lamb1 lamb2 / (lamb2 - lamb1) equals c / (f1 - f2). For k = 0 that is c / 356 MHz, about 0.842
  // m.
  lambWL(row, 0) = lamb(row, 0) * lamb(row, 1) / (lamb(row, 1) - lamb(row, 0));
  lambNL(row, 0) = lamb(row, 0) * lamb(row, 1) / (lamb(row, 1) + lamb(row, 0));
  // For k = 0, column 0 is (1575.42 / 1602)^2, about 0.967.
  for (int32_t j = 0; j < 2; ++j) alphaG(row, j) = (GPSc::freq1 / freq(row, j)) * (GPSc::freq1 / freq(row, j));
}

void ClearFrequency(int16_t row) {
  // NCol gives 2 or 1, so every column of each table is zeroed.
  for (matrix<long double>* t : {&freq, &lamb, &lambWL, &lambNL, &alphaG})
    for (int32_t j = 0; j < t->NCol(); ++j) (*t)(row, j) = 0.0L;
}

// A NaN fails every comparison and is refused. For example, 13 passes, while 14 and 1.5 fail.
bool IsChannel(long double k) { return k >= kMinChannel && k <= kMaxChannel && k == std::floor(k); }

std::string ChannelFault(long double k) {
  if (IsChannel(k)) return "";
  char text[96];
  // %Lg matches the long double k, and sizeof text bounds the output.
  std::snprintf(text, sizeof text, "CHANNEL %.6Lg IS NOT A WHOLE NUMBER FROM %d TO +%d", k,
                static_cast<int>(kMinChannel), static_cast<int>(kMaxChannel));
  return text;
}
}  // namespace GLONASSc

namespace GLC {
// These read constexpr values, which are constant-initialised, so their value does not depend on
// the order in which files are initialised.
long double LCion1 = GPSc::LCion1;
long double LCion2 = GPSc::LCion2;
long double LCwl1 = GPSc::LCwl1;
long double LCwl2 = GPSc::LCwl2;
long double LCnl1 = GPSc::LCnl1;
long double LCnl2 = GPSc::LCnl2;
long double lamb1 = GPSc::lamb1;
long double lamb2 = GPSc::lamb2;
long double lamb5 = GPSc::lamb5;
long double lamb3 = GLONASSc::lamb3;
long double lamb8 = GALILEOc::lamb8;
long double alpha = GPSc::alpha;
}  // namespace GLC
