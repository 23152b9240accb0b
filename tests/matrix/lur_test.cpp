// LU decomposition with partial pivoting: systems and inverses with closed
// forms, row exchanges, and the singular pivot (the last one included).

#include "matrix/lur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame_capture.h"
#include "matrix_test_util.h"
#include "matrix/I.h"
#include "matrix/matrix.h"
#include "matrix/matrixOperators.h"

using mtest::ErrorFrame;
using mtest::Make;
using mtest::ExpectNear;
using mtest::Exactly;
using mtest::StdoutToStderr;
using testing::ExitedWithCode;

using Mat = mtest::Mat;

TEST(Lur, SolvesAndInvertsKnownSystems) {
  struct Case {
    const char* name;
    Mat A;
    Mat b;
    Mat x;     // closed-form solution of A x = b
    Mat Ainv;  // closed-form inverse
    long double det;
  };
  const Case cases[] = {
      // Textbook elimination example; the largest first-column element is
      // in the second row, so the first step exchanges rows.
      {"3x3", Make(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2}), Make(3, 1, {8, -11, -3}), Make(3, 1, {2, 3, -1}),
       Make(3, 3, {4, 3, -1, -2, -2, 1, 5, 4, -1}), -1},
      // Pascal matrix of order 4: integer inverse, determinant 1.
      {"4x4 Pascal", Make(4, 4, {1, 1, 1, 1, 1, 2, 3, 4, 1, 3, 6, 10, 1, 4, 10, 20}), Make(4, 1, {-2, -10, -27, -57}),
       Make(4, 1, {1, -2, 3, -4}), Make(4, 4, {4, -6, 4, -1, -6, 14, -11, 3, 4, -11, 10, -3, -1, 3, -3, 1}), 1},
      // Zero in the upper-left corner: rows must be exchanged.
      {"2x2 zero corner", Make(2, 2, {0, 2, 3, 1}), Make(2, 1, {4, 5}), Make(2, 1, {1, 2}),
       Make(2, 2, {-1.0L / 6, 1.0L / 3, 0.5L, 0}), -6},
      // A cyclic permutation: the decomposition must find every pivot off the diagonal.
      {"3x3 permutation", Make(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}), Make(3, 1, {7, 8, 9}), Make(3, 1, {8, 9, 7}),
       Make(3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0}), 1},
      {"1x1", Make(1, 1, {4}), Make(1, 1, {2}), Make(1, 1, {0.5L}), Make(1, 1, {0.25L}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lur<long double> lu;
    lu.dcmp(c.A);
    ExpectNear(lu.solve(c.b), c.x, 1e-16L);
    const Mat Ainv = lu.inv();
    ExpectNear(Ainv, c.Ainv, 1e-16L);
    ExpectNear(Ainv * c.A, I<long double>(c.A.NRow()), 1e-16L);
    ExpectNear(c.A * Ainv, I<long double>(c.A.NRow()), 1e-16L);
    EXPECT_NEAR(lu.det(), c.det, 1e-16L);
  }
}

TEST(Lur, FactorsReproducePermutedMatrix) {
  // P A = L U for a matrix that needs two row exchanges.
  const Mat A = Make(3, 3, {0, 2, 1, 3, 1, 4, 6, 5, 2});
  lur<long double> lu;
  lu.dcmp(A);
  const int32_t n = 3;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      long double s = 0;
      for (int32_t k = 0; k <= std::min(i, j); ++k) s += (k == i ? 1.0L : lu.GetL()(i, k)) * lu.GetU()(k, j);
      EXPECT_NEAR(s, A(lu.GetP()(i), j), 1e-17L) << i << "," << j;
    }
  // Pivot 6 (third row), then 2 (first row) against -1.5: two exchanges.
  EXPECT_EQ(lu.GetP()(0), 2);
  EXPECT_EQ(lu.GetSign(), 1);
  // The determinant by cofactors: 0 - 2 (6 - 24) + 1 (15 - 6) = 45.
  EXPECT_NEAR(lu.det(), 45.0L, 1e-15L);
}

TEST(LurDeathTest, FatalFramesAreExactAndExitWithOne) {
  struct Case {
    const char* name;
    void (*op)();
    std::string text;
  };
  const std::string singular = ErrorFrame("Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!");
  const Case cases[] = {
      {"first column zero", [] { lur<long double> lu; lu.dcmp(Make(2, 2, {0, 1, 0, 1})); }, singular},
      // Singular only in the last pivot: every earlier pivot is regular.
      {"last pivot zero", [] { lur<long double> lu; lu.dcmp(Make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 0})); }, singular},
      {"last pivot by rank", [] { lur<long double> lu; lu.dcmp(Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})); },
       singular},
      {"last pivot below threshold",
       [] { lur<long double> lu; lu.dcmp(Make(2, 2, {1, 1, 1, 1 + 5e-14L})); }, singular},
      {"1x1 zero", [] { lur<long double> lu; lu.dcmp(Make(1, 1, {0})); }, singular},
      {"empty", [] { lur<long double> lu; lu.dcmp(Mat()); },
       ErrorFrame("Function:   lu::dcmp(A)\n\t\tMatrix is not set!")},
      {"3x2", [] { lur<long double> lu; lu.dcmp(Mat(3, 2, 1.0L)); },
       ErrorFrame("Function:   lu::dcmp(A)\n\t\t#Row != #Cols -> Underdetermined/overdetermined system!")},
      {"solve with wrong size",
       [] { lur<long double> lu; lu.dcmp(I<long double>(2)); lu.solve(Mat(3, 1, 1.0L)); },
       ErrorFrame("Function:   lur::solve(b,x)\n\t\tVector b is not of proper size!")},
      {"inv before dcmp", [] { lur<long double> lu; lu.inv(); },
       ErrorFrame("Function:   lu::inv\nSistem has not been decomposed yet (run lu::dcmp(A,f) or lu::dcmp(A))!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(StdoutToStderr(c.op), ExitedWithCode(1), Exactly(c.text));
  }
  // A pivot at the threshold is still regular.
  lur<long double> lu;
  lu.dcmp(Make(2, 2, {1, 1, 1, 1 + 2e-13L}));
  EXPECT_NEAR(lu.det(), 2e-13L, 1e-18L);
}
