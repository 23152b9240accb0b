#ifndef GNSS_TECERROR_H
#define GNSS_TECERROR_H

// Error frames of the TEC map table, in the layout of the matrix library's
// frames with "TEC::ERROR:" as their head. Both are shown in the report and on
// the standard error stream and end the run (exit status 1).

#include <cstdint>

// A table with a zero dimension: the message and the four dimensions.
[[noreturn]] void TECExistError(const char* msg, int32_t nEpoch, int32_t nHght, int32_t nLat,
                                int32_t nLon);
// An index outside [0, n): the message, the index and the dimension n.
[[noreturn]] void TECIndexError(const char* msg, int32_t i, int32_t n);

#endif
