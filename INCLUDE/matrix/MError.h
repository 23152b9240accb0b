#ifndef MATRIX_MERROR_H
#define MATRIX_MERROR_H

// Error and warning frames of the matrix library, shown in the report and on
// the standard error stream (prgutil::ShowFrame); the error frames end the
// run through prgutil::FatalExit() (exit status 1), the warning frames return.

#include <cstdint>

// Index out of range: "i -> [0, upper]".
[[noreturn]] void Error(const char* msg, int32_t i, int32_t upper);
// Two shapes that do not agree: "[r1, c1] -> [r2, c2]".
[[noreturn]] void Error(const char* msg, int32_t r1, int32_t c1, int32_t r2, int32_t c2);
// Shape of a matrix that cannot be used: "[r, c]".
[[noreturn]] void invError(const char* msg, int32_t r, int32_t c);
// A value (a pivot in units of the inversion threshold) and its index.
[[noreturn]] void invError(const char* msg, long double value, int32_t j);
// Dimension of a packed symmetric/triangular matrix: "[n]".
[[noreturn]] void UError(const char* msg, int32_t n);
// A pivot in units of the inversion threshold and its index; returns.
void invWarning(const char* msg, long double value, int32_t j);
// Message only; returns.
void normWarning(const char* msg);
// Message only; used by the decompositions.
[[noreturn]] void qrgivError(const char* msg);
// Element count n asked of a vector of shape [r, c].
[[noreturn]] void subnormError(const char* msg, int32_t n, int32_t r, int32_t c);

#endif
