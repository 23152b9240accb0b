#ifndef TESTS_MATRIX_MATRIX_TEST_UTIL_H
#define TESTS_MATRIX_MATRIX_TEST_UTIL_H

// Small matrices written out row by row, and their element-wise comparison.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "matrix/matrix.h"

namespace mtest {

using Mat = matrix<long double>;

// An r x c matrix from its elements, row by row.
inline Mat Make(int32_t r, int32_t c, std::initializer_list<long double> vals) {
  Mat m(r, c);
  int32_t k = 0;
  for (long double x : vals) m(k++) = x;
  return m;
}

inline void ExpectNear(const Mat& a, const Mat& b, long double tol) {
  ASSERT_EQ(a.NRow(), b.NRow());
  ASSERT_EQ(a.NCol(), b.NCol());
  for (int32_t k = 0; k < a.Length(); ++k) EXPECT_NEAR(a(k), b(k), tol) << "element " << k;
}

}  // namespace mtest

#endif
