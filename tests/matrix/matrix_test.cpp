/*
 * Tests for the matrix<T> and umatrix<T> containers. The death test gives each fatal case its own
 * child process and checks that the child exits with status 1 and prints exactly the expected
 * frame. Each child first sends standard output to standard error, because the death test only
 * compares standard error. The other tests check ordinary behaviour: Resize keeping or replacing
 * storage, row-major flat indexing, deep copies and assignment, products and the transpose, and
 * the packed symmetric layout of umatrix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame_capture.h"
#include "matrix_test_util.h"
#include "matrix/I.h"
#include "matrix/matrix.h"
#include "matrix/matrixOperators.h"
#include "matrix/matrixUtil.h"
#include "matrix/tr.h"
#include "matrix/umatrix.h"

using mtest::ErrorFrame;
using mtest::Make;
using mtest::Exactly;
using mtest::StdoutToStderr;
using testing::ExitedWithCode;

namespace {

using Mat = matrix<long double>;

// Hides a constant index from the optimiser, which would otherwise warn about
// the deliberate out-of-range access on the path after the frame.
int32_t Opaque(int32_t k) {
  // A volatile read cannot be folded into a constant, so the compiler cannot prove that the index
  // 9 is out of range at build time; the value comes back unchanged.
  volatile int32_t v = k;
  return v;
}

// Every fatal frame of the container: exact text and exit status 1.
TEST(MatrixFrames, FatalFramesAreExactAndExitWithOne) {
  // A lambda that captures nothing converts to a plain function pointer, so every case can sit in
  // one array together with its expected text.
  struct Case {
    const char* name;
    void (*op)();
    std::string text;
  };
  // Each bound in a frame is derived from the shape: a 3x3 matrix allows flat indices [0, 8], that
  // is 3*3-1. A matrix resized to zero rows still reports its 2 columns. A 70000 x 70000 matrix
  // holds 4.9e9 elements, which exceeds the largest int32 index of about 2.1e9, so the constructor
  // rejects it.
  const Case cases[] = {
      {"two-index on default matrix", [] { Mat m; m(0, 0) = 1; },
       ErrorFrame("Operator:   ()\nMatrix is not set:  [    0,    0]")},
      {"flat index on default matrix", [] { Mat m; m(0) = 1; },
       ErrorFrame("Operator:   ()\nMatrix is not set:  [    0,    0]")},
      {"matrix resized to zero rows", [] { Mat m(2, 2); m.Resize(0, 2); m(0) = 1; },
       ErrorFrame("Operator:   ()\nMatrix is not set:  [    0,    2]")},
      {"flat index -1 on 3x3", [] { Mat m(3, 3); m(-1) = 1; },
       ErrorFrame("Operator:   ()\nMatrix index not in range:    -1 -> [    0,    8]")},
      {"flat index past the end", [] { Mat m(3, 3); m(Opaque(9)) = 1; },
       ErrorFrame("Operator:   ()\nMatrix index not in range:     9 -> [    0,    8]")},
      {"row 7 of a 5-row matrix", [] { Mat m(5, 2); m(7, 0) = 1; },
       ErrorFrame("Operator:   ()\nRow index not in range:     7 -> [    0,    4]")},
      {"column -1", [] { const Mat m(5, 2, 0.0L); (void)m(1, -1); },
       ErrorFrame("Operator:   ()\nColumn index not in range:    -1 -> [    0,    1]")},
      {"+= with 3x1 and 1x3", [] { Mat a(3, 1, 1.0L); Mat b(1, 3, 1.0L); a += b; },
       ErrorFrame("Operator:   +=\nMatrix dims do not agree:   [    3,    1] -> [    1,    3]")},
      {"2x3 times 2x3", [] { Mat a(2, 3, 1.0L); Mat b(2, 3, 1.0L); Mat c = a * b; },
       ErrorFrame("Function:   matrix operator *\nMatrix dimensions do not fit!  [    2,    3] -> "
                  "[    2,    3]")},
      {"umatrix of dimension 0", [] { umatrix<long double> u; u(0, 0) = 1; },
       ErrorFrame("Operator:   ()\nUMatrix is not set:  [    0]")},
      {"umatrix row 3 of 3", [] { umatrix<long double> u(3); u(3, 0) = 1; },
       ErrorFrame("Operator:   ()\nRow index not in range:     3 -> [    0,    2]")},
      {"umatrix column -1", [] { umatrix<long double> u(3); u(0, -1) = 1; },
       ErrorFrame("Operator:   ()\nColumn index not in range:    -1 -> [    0,    2]")},
      {"negative dimension", [] { Mat m(-2, 3); },
       ErrorFrame("Function:   matrix\nMatrix dimensions not valid:  [   -2,    3]")},
      {"more elements than an int32 index", [] { matrix<char> m(70000, 70000); },
       ErrorFrame("Function:   matrix\nMatrix dimensions not valid:  [70000,70000]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // StdoutToStderr is needed because the frames are printed to standard output, while
    // EXPECT_EXIT matches only the child's standard error.
    EXPECT_EXIT(StdoutToStderr(c.op), ExitedWithCode(1), Exactly(c.text));
  }
}

TEST(Matrix, ResizeKeepsContentsOnlyForTheSameShape) {
  Mat m = Make(2, 3, {1, 2, 3, 4, 5, 6});
  const long double* before = m.Data();
  // Resizing to the same shape keeps the same buffer, so the data pointer and the element (1,2) =
  // 6 are unchanged.
  m.Resize(2, 3);
  EXPECT_EQ(m.Data(), before);
  EXPECT_EQ(m(1, 2), 6.0L);

  // The new shape has the same 6 elements but different dimensions; only the dimensions are
  // checked, not the contents.
  m.Resize(3, 2);
  EXPECT_EQ(m.NRow(), 3);
  EXPECT_EQ(m.NCol(), 2);
  EXPECT_EQ(m.Length(), 6);

  Mat col = Make(4, 1, {1, 2, 3, 4});
  col.Resize(4);
  EXPECT_EQ(col(3), 4.0L);

  Mat row = Make(1, 4, {1, 2, 3, 4});
  // Resize with one argument gives an n x 1 column, so a 1x4 row becomes 4x1; a 4x1 column keeps
  // its shape and contents.
  row.Resize(4);
  EXPECT_EQ(row.NRow(), 4);
  EXPECT_EQ(row.NCol(), 1);

  Mat f = Make(2, 2, {1, 2, 3, 4});
  const long double* fb = f.Data();
  // With a fill value, the buffer is kept for the same shape, yet every element is still
  // overwritten with 9.
  f.Resize(2, 2, 9.0L);
  EXPECT_EQ(f.Data(), fb);
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(f(k), 9.0L);
  f.Resize(1, 3, -1.0L);
  EXPECT_EQ(f.Length(), 3);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(f(k), -1.0L);
}

TEST(Matrix, FlatIndexIsRowMajor) {
  matrix<int32_t> t(4, 2);
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t j = 0; j < 2; ++j) t(i, j) = 10 * i + j;
  // In row-major order, flat index k is element (k/2, k%2): k = 5 is (2,1), which holds 10*2+1 =
  // 21.
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(t(k), 10 * (k / 2) + k % 2) << k;
}

TEST(Matrix, CopiesAreDeepAndAssignmentTakesTheShape) {
  Mat a = Make(2, 2, {1, 2, 3, 4});
  Mat b(a);
  b(0, 0) = 100;
  EXPECT_EQ(a(0, 0), 1.0L);

  Mat& self = a;
  // Assigning a matrix to itself must leave its contents intact.
  a = self;
  EXPECT_EQ(a, Make(2, 2, {1, 2, 3, 4}));

  Mat c(5, 1, 0.0L);
  // Assignment takes the source's 2x2 shape in place of the 5x1 shape, and the copy is independent
  // of the source.
  c = a;
  EXPECT_EQ(c.NRow(), 2);
  EXPECT_EQ(c.NCol(), 2);
  EXPECT_EQ(c, a);
  c(1, 1) = -1;
  EXPECT_EQ(a(1, 1), 4.0L);

  // Assigning a scalar fills every element.
  c = 7.0L;
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(c(k), 7.0L);

  matrix<std::string> s(2, 2);
  // Elements that are not numbers are default-constructed, so every std::string starts empty.
  EXPECT_EQ(s(1, 1), "");
  s(0, 1) = "GPS";
  matrix<std::string> s2;
  s2 = s;
  EXPECT_EQ(s2(0, 1), "GPS");

  matrix<bool> flags(3, 1, true);
  flags = false;
  EXPECT_FALSE(flags(2));
}

TEST(Matrix, ArithmeticProductTransposeIdentity) {
  Mat a = Make(2, 3, {1, 2, 3, 4, 5, 6});
  Mat b = Make(3, 2, {7, 8, 9, 10, 11, 12});
  // Hand-computed product.
  EXPECT_EQ(a * b, Make(2, 2, {58, 64, 139, 154}));
  EXPECT_EQ(tr(a), Make(3, 2, {1, 4, 2, 5, 3, 6}));
  // I(n, s) is s times the n x n identity.
  EXPECT_EQ(I(3, 2.0L), Make(3, 3, {2, 0, 0, 0, 2, 0, 0, 0, 2}));
  EXPECT_EQ(a * I<long double>(3), a);

  a *= 2.0L;
  EXPECT_EQ(a, Make(2, 3, {2, 4, 6, 8, 10, 12}));
  a += Make(2, 3, {1, 1, 1, 1, 1, 1});
  EXPECT_EQ(a, Make(2, 3, {3, 5, 7, 9, 11, 13}));

  int16_t x = 3, y = -4;
  SWAP(x, y);
  EXPECT_EQ(x, -4);
  EXPECT_EQ(y, 3);
}

// For n = 3 the upper triangle is stored row by row, so (i,j) with i <= j sits at offset i*n -
// i*(i-1)/2 + (j-i). For example (1,2) is 3 - 0 + 1 = 4 and (2,2) is 6 - 1 + 0 = 5. An index with
// i > j is mapped to (j,i).
TEST(UMatrix, PackedUpperTriangleIsSymmetric) {
  umatrix<long double> u(3);
  const long double* base = &u(0, 0);
  EXPECT_EQ(&u(2, 0), &u(0, 2));
  EXPECT_EQ(&u(0, 2) - base, 2);
  EXPECT_EQ(&u(1, 1) - base, 3);
  EXPECT_EQ(&u(1, 2) - base, 4);
  EXPECT_EQ(&u(2, 1) - base, 4);
  EXPECT_EQ(&u(2, 2) - base, 5);
  EXPECT_EQ(u.Dim(), 3);
  u(2, 1) = 5.5L;
  umatrix<long double> c(u);
  EXPECT_EQ(c(1, 2), 5.5L);
}

}  // namespace
