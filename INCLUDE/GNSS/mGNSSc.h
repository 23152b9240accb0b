#ifndef GNSS_MGNSSC_H
#define GNSS_MGNSSC_H

// Constants of GPS, GLONASS and Galileo, the GLONASS per-slot frequency
// tables (filled at run time from the frequency channels) and the current
// linear-combination coefficient set GLC.
//
// Satellite numbers: GPS PRN 1-99, GLONASS 100 + slot (101-199), Galileo
// 200 + PRN (201-299); numbers above 299 belong to other systems. The GLONASS
// tables are indexed by row = number - 101 (slots 1 to 32).
//
// The combination constants are computed from their definitions in extended
// precision: f1 = freq1, f2 = freq2 of each system.

#include <cstdint>
#include <string>

#include "matrix/matrix.h"

namespace GPSc {
// IS-GPS-200: all carriers are multiples of the 10.23 MHz fundamental.
constexpr long double c = 299792458.0L;         // m/s, speed of light
constexpr long double freq0 = 10230000.0L;      // Hz, fundamental frequency
constexpr long double freq1 = 154.0L * freq0;   // Hz, L1
constexpr long double freq2 = 120.0L * freq0;   // Hz, L2
constexpr long double freq5 = 115.0L * freq0;   // Hz, L5
constexpr long double lamb0 = c / freq0;        // m
constexpr long double lamb1 = c / freq1;        // m
constexpr long double lamb2 = c / freq2;        // m
constexpr long double lamb5 = c / freq5;        // m
constexpr long double lamWL = c / (freq1 - freq2);  // m, wide lane
constexpr long double lamNL = c / (freq1 + freq2);  // m, narrow lane
constexpr long double LCion1 = freq1 * freq1 / (freq1 * freq1 - freq2 * freq2);
constexpr long double LCion2 = freq2 * freq2 / (freq1 * freq1 - freq2 * freq2);
constexpr long double LCwl1 = freq1 / (freq1 - freq2);
constexpr long double LCwl2 = freq2 / (freq1 - freq2);
constexpr long double LCnl1 = freq1 / (freq1 + freq2);
constexpr long double LCnl2 = freq2 / (freq1 + freq2);
constexpr long double alpha = (freq1 / freq2) * (freq1 / freq2);
constexpr long double f1_f2 = freq1 / freq2;
}  // namespace GPSc

namespace GALILEOc {
// Galileo OS SIS ICD: E1, E5a, E5b and E5 as multiples of 10.23 MHz; the
// second frequency of the combinations is E5b.
constexpr long double c = 299792458.0L;         // m/s
constexpr long double freq0 = 10230000.0L;      // Hz
constexpr long double freq1 = 154.0L * freq0;   // Hz, E1
constexpr long double freq2 = 118.0L * freq0;   // Hz, E5b
constexpr long double freq5 = 115.0L * freq0;   // Hz, E5a
constexpr long double freq8 = 116.5L * freq0;   // Hz, E5 (full band)
constexpr long double lamb0 = c / freq0;        // m
constexpr long double lamb1 = c / freq1;        // m
constexpr long double lamb2 = c / freq2;        // m
constexpr long double lamb5 = c / freq5;        // m
constexpr long double lamb8 = c / freq8;        // m
constexpr long double lamWL = c / (freq1 - freq2);  // m
constexpr long double lamNL = c / (freq1 + freq2);  // m
constexpr long double LCion1 = freq1 * freq1 / (freq1 * freq1 - freq2 * freq2);
constexpr long double LCion2 = freq2 * freq2 / (freq1 * freq1 - freq2 * freq2);
constexpr long double LCwl1 = freq1 / (freq1 - freq2);
constexpr long double LCwl2 = freq2 / (freq1 - freq2);
constexpr long double LCnl1 = freq1 / (freq1 + freq2);
constexpr long double LCnl2 = freq2 / (freq1 + freq2);
constexpr long double alpha = (freq1 / freq2) * (freq1 / freq2);
constexpr long double f1_f2 = freq1 / freq2;
}  // namespace GALILEOc

namespace GLONASSc {
// GLONASS ICD (FDMA): G1 = 1602 MHz + k * 0.5625 MHz, G2 = 1246 MHz +
// k * 0.4375 MHz; the two bands stand 9 : 7 for every channel k, so the
// combination coefficients do not depend on the channel.
constexpr long double c = 299792458.0L;        // m/s
constexpr long double freq0 = 178000000.0L;    // Hz, base frequency
constexpr long double freq10 = 9.0L * freq0;   // Hz, G1 centre (channel 0)
constexpr long double freq20 = 7.0L * freq0;   // Hz, G2 centre (channel 0)
constexpr long double freq3 = 1202025000.0L;   // Hz, G3
constexpr long double dfreq10 = 562500.0L;     // Hz, G1 channel spacing
constexpr long double dfreq20 = 437500.0L;     // Hz, G2 channel spacing
constexpr long double lamb10 = c / freq10;     // m
constexpr long double lamb20 = c / freq20;     // m
constexpr long double lamb3 = c / freq3;       // m
constexpr long double LCion1 = 81.0L / 32.0L;
constexpr long double LCion2 = 49.0L / 32.0L;
constexpr long double LCwl1 = 9.0L / 2.0L;
constexpr long double LCwl2 = 7.0L / 2.0L;
constexpr long double LCnl1 = 9.0L / 16.0L;
constexpr long double LCnl2 = 7.0L / 16.0L;
constexpr long double alpha = (9.0L / 7.0L) * (9.0L / 7.0L);
constexpr long double f1_f2 = 9.0L / 7.0L;

// Number of slots (rows) of the per-slot tables.
constexpr int32_t NSlot = 32;

// Per-slot tables, row = slot - 1; zero until SetFrequency fills the row.
extern matrix<long double> freq;    // Hz, 32 x 2: column 0 G1, column 1 G2
extern matrix<long double> lamb;    // m, 32 x 2: c / freq
extern matrix<long double> lambWL;  // m, 32 x 1: wide-lane wavelength
extern matrix<long double> lambNL;  // m, 32 x 1: narrow-lane wavelength
// 32 x 2: (f_L1(GPS) / freq)^2, the scale of a first-order ionospheric delay
// at GPS L1 to each GLONASS band.
extern matrix<long double> alphaG;

// Fills row `row` (slot - 1) of the five tables from the frequency channel k;
// a row outside 0-31 is an index error of the matrix library (the run ends).
void SetFrequency(long double k, int16_t row);
// Sets row `row` of the five tables back to zero: a slot without a known
// channel has no wavelength.
void ClearFrequency(int16_t row);

// Channels the navigation message has used; any other value, or one that is
// not a whole number, is damage of the file that gives it.
constexpr int32_t kMinChannel = -7;
constexpr int32_t kMaxChannel = 13;
bool IsChannel(long double k);
// Empty for a channel; otherwise the fault, "CHANNEL 99 IS NOT A WHOLE
// NUMBER FROM -7 TO +13", for the frame that names the file and the line.
std::string ChannelFault(long double k);
}  // namespace GLONASSc

// The coefficient set every combination reads at the moment of the call. The
// steps that form combinations write it for the satellite system of the
// record at hand just before; the last setting stays.
namespace GLC {
extern long double LCion1, LCion2;  // ionosphere-free coefficients
extern long double LCwl1, LCwl2;    // wide-lane coefficients
extern long double LCnl1, LCnl2;    // narrow-lane coefficients
extern long double lamb1, lamb2;    // m, carrier wavelengths of the two frequencies
extern long double lamb5;           // m
extern long double lamb3;           // m
extern long double lamb8;           // m
extern long double alpha;           // (f1 / f2)^2
}  // namespace GLC

#endif
