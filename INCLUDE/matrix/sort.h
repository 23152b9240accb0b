#ifndef MATRIX_SORT_H
#define MATRIX_SORT_H

// Stable bubble sort of a column vector; the order is the process-wide
// setting sortns::sort. Equal values keep their input order.

#include <cstdint>

#include "matrix/matrix.h"

namespace sortns {
constexpr uint16_t ASC = 0;
constexpr uint16_t DISC = 1;  // any value other than ASC sorts descending
inline uint16_t sort = ASC;
}  // namespace sortns

namespace sortdetail {

// Sorts the first m elements of s; ix (may be null) follows the exchanges.
template <class T>
void Bubble(T* s, int32_t* ix, int32_t m) {
  const bool asc = sortns::sort == sortns::ASC;
  for (int32_t last = m - 1; last > 0; --last) {
    bool swapped = false;
    for (int32_t i = 0; i < last; ++i) {
      const bool out = asc ? (s[i + 1] < s[i]) : (s[i] < s[i + 1]);
      if (!out) continue;
      const T t = s[i];
      s[i] = s[i + 1];
      s[i + 1] = t;
      if (ix != nullptr) {
        const int32_t k = ix[i];
        ix[i] = ix[i + 1];
        ix[i + 1] = k;
      }
      swapped = true;
    }
    if (!swapped) break;
  }
}

}  // namespace sortdetail

// Sorted copy of vec; vIx(i) receives the input position of the value now at
// position i.
template <class T>
matrix<T> sort(const matrix<T>& vec, matrix<int32_t>& vIx) {
  const int32_t m = vec.NRow();
  vIx.Resize(m, 1);
  for (int32_t i = 0; i < m; ++i) vIx.Data()[i] = i;
  matrix<T> s(vec);
  sortdetail::Bubble(s.Data(), vIx.Data(), m);
  return s;
}

// Sorted copy of vec.
template <class T>
matrix<T> sort(const matrix<T>& vec) {
  matrix<T> s(vec);
  sortdetail::Bubble(s.Data(), static_cast<int32_t*>(nullptr), vec.NRow());
  return s;
}

#endif
