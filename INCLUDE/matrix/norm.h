#ifndef MATRIX_NORM_H
#define MATRIX_NORM_H

// Vector norms of the first nr elements of a row or column vector; the kind
// is the process-wide setting normns::norm.

#include <cmath>
#include <cstdint>

#include "matrix/MError.h"
#include "matrix/matrix.h"

namespace normns {
constexpr int16_t NORM1 = 0;      // sum of absolute values
constexpr int16_t NORM2 = 1;      // Euclidean norm
constexpr int16_t NORMP = 2;      // p-norm
constexpr int16_t INF = 1000;     // largest absolute value
constexpr int16_t MININF = -1000; // smallest absolute value
// Kind of norm of subnorm; an unknown value is reset to NORM2.
inline int16_t norm = NORM2;
}  // namespace normns

template <class T>
long double subnorm(const matrix<T>& A, int32_t nr, long double p) {
  const int32_t r = A.NRow();
  const int32_t c = A.NCol();
  // A vector without elements, or a request for none of them, has no norm:
  // the smallest and largest values would otherwise be read from an element
  // that is not there.
  if (r == 0 || c == 0) invError("Function:   subnorm\nMatrix/Vector is not defined: ", r, c);
  if (nr > r * c)
    subnormError("Function:   subnorm\nNumber of elements for subnorm greater than vector size: ",
                 nr, r, c);
  if (nr <= 0) invError("Function:   subnorm\nMatrix/Vector is not defined: ", r, c);

  const int16_t kind = normns::norm;
  if (kind != normns::NORM1 && kind != normns::NORM2 && kind != normns::NORMP &&
      kind != normns::INF && kind != normns::MININF) {
    normWarning("Function:   norm\nNORM type is not properly set - Using default NORM2!");
    normns::norm = normns::NORM2;
  }
  if (r > 1 && c > 1) {
    normWarning("Function:   norm\nMatrix norm is not evaluated!");
    return 0.0L;
  }

  const T* x = A.Data();
  long double res = 0.0L;
  switch (normns::norm) {
    case normns::NORM1:
      for (int32_t k = 0; k < nr; ++k) res += std::fabs(static_cast<long double>(x[k]));
      break;
    case normns::NORMP:
      for (int32_t k = 0; k < nr; ++k) res += std::pow(std::fabs(static_cast<long double>(x[k])), p);
      res = std::pow(res, 1.0L / p);
      break;
    case normns::INF:
      res = std::fabs(static_cast<long double>(x[0]));
      for (int32_t k = 1; k < nr; ++k) {
        const long double a = std::fabs(static_cast<long double>(x[k]));
        if (a > res) res = a;
      }
      break;
    case normns::MININF:
      res = std::fabs(static_cast<long double>(x[0]));
      for (int32_t k = 1; k < nr; ++k) {
        const long double a = std::fabs(static_cast<long double>(x[k]));
        if (a < res) res = a;
      }
      break;
    default:
      for (int32_t k = 0; k < nr; ++k) {
        const long double a = static_cast<long double>(x[k]);
        res += a * a;
      }
      res = std::sqrt(res);
      break;
  }
  return res;
}

#endif
