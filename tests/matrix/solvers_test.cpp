/*
 * Tests for general inversion (inv and invDestroy), the chr decomposition, subnorm, sort and
 * UniqList. Several results depend on globals in the invns, normns and sortns namespaces, so each
 * test sets them before use and reads them back after the calls. Warnings are printed to standard
 * output and are captured and compared exactly with CaptureCout. Fatal frames are checked in death
 * tests, each in a child process that exits with status 1. Random symmetric positive definite
 * matrices check that the factors and inverses reproduce the identity or the original matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "frame_capture.h"
#include "matrix_test_util.h"
#include "matrix/I.h"
#include "matrix/UniqList.h"
#include "matrix/chr.h"
#include "matrix/inv.h"
#include "matrix/matrix.h"
#include "matrix/matrixOperators.h"
#include "matrix/norm.h"
#include "matrix/sort.h"
#include "matrix/tr.h"

using mtest::CaptureCout;
using mtest::ErrorFrame;
using mtest::Make;
using mtest::ExpectNear;
using mtest::Exactly;
using mtest::StdoutToStderr;
using mtest::WarningFrame;
using testing::ExitedWithCode;

namespace {

using Mat = matrix<long double>;

// Checks that no element of a result computed on a singular path is infinite or NaN.
bool AllFinite(const Mat& a) {
  for (int32_t k = 0; k < a.Length(); ++k)
    if (!std::isfinite(a(k))) return false;
  return true;
}

// Random symmetric positive definite matrix G G^T + n I.
Mat RandomSpd(int32_t n, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Mat G(n, n);
  for (int32_t k = 0; k < n * n; ++k) G(k) = u(rng);
  Mat A = G * tr(G);
  A += I(n, static_cast<long double>(n));
  return A;
}

// The second pivot of the rank-1 matrix [[1,2],[2,4]] becomes 0, so the warning names index 1. The
// pivot is printed as a multiple of the threshold.
const std::string kSingularLast =
    WarningFrame("Function:   inv\nMatrix is SINGULAR:          0 x thres at index     1");

TEST(Inv, KnownInverses) {
  // Closed forms: [[2,1],[1,3]]^-1 = [[3,-1],[-1,2]]/5; a permutation is its own inverse;
  // the 3x3 Hilbert matrix has the integer inverse below.
  invns::IsSingular = true;
  // A dimension of -1 inverts the whole matrix. The flag is preset to true to show that a regular
  // inversion clears it. With determinant 5, [[3,-1],[-1,2]]/5 gives 0.6, -0.2 and 0.4.
  ExpectNear(inv(Make(2, 2, {2, 1, 1, 3}), -1), Make(2, 2, {0.6L, -0.2L, -0.2L, 0.4L}), 1e-17L);
  EXPECT_FALSE(invns::IsSingular);
  EXPECT_EQ(inv(Make(2, 2, {0, 1, 1, 0}), -1), Make(2, 2, {0, 1, 1, 0}));

  const Mat H = Make(3, 3, {1, 1.0L / 2, 1.0L / 3, 1.0L / 2, 1.0L / 3, 1.0L / 4, 1.0L / 3,
                            1.0L / 4, 1.0L / 5});
  // The Hilbert matrix is badly conditioned, so the tolerance is looser here, at 1e-13.
  ExpectNear(inv(H, -1), Make(3, 3, {9, -36, 30, -36, 192, -180, 30, -180, 180}), 1e-13L);
  EXPECT_FALSE(invns::IsSingular);

  // Leading 2x2 block of a 3x3 matrix.
  const Mat M = Make(3, 3, {2, 1, 99, 1, 3, 99, 99, 99, 99});
  // A dimension of 2 inverts only the leading 2x2 block; the entries equal to 99 are never read.
  ExpectNear(inv(M, 2), Make(2, 2, {0.6L, -0.2L, -0.2L, 0.4L}), 1e-17L);

  // In place: only the leading block of the caller's matrix changes.
  Mat minv(3, 3, 7.0L);
  // The overload that fills the caller's matrix writes only the leading dim x dim block; the
  // remaining entries keep the value 7.
  inv(M, minv, 2);
  ExpectNear(minv, Make(3, 3, {0.6L, -0.2L, 7, -0.2L, 0.4L, 7, 7, 7, 7}), 1e-17L);
}

TEST(Inv, RandomSpdTimesInverseIsIdentity) {
  // A fixed seed makes the random matrices the same on every run.
  std::mt19937 rng(20240611);
  for (int32_t n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    const Mat A = RandomSpd(n, rng);
    const Mat Ai = inv(A, -1);
    EXPECT_FALSE(invns::IsSingular);
    ExpectNear(A * Ai, I<long double>(n), 1e-15L);
    Mat Bi(n, n);
    inv(A, Bi, -1);
    ExpectNear(Bi, Ai, 1e-15L);
    // Working in the caller's scratch matrix changes no bit of the result.
    Mat scratch(A), Di(n, n);
    // invDestroy works inside the caller's scratch copy, and its result must match inv bit for
    // bit, so the comparison uses EXPECT_EQ, not a tolerance.
    invDestroy(scratch, Di, -1);
    EXPECT_EQ(Di, Ai);
  }
}

TEST(Inv, SingularPivotsSetTheFlagAndWarn) {
  // Last pivot 0: warning with index 1, unfinished matrix returned.
  invns::IsSingular = false;
  Mat r;
  std::string out = CaptureCout([&] { r = inv(Make(2, 2, {1, 2, 2, 4}), -1); });
  EXPECT_EQ(out, kSingularLast);
  EXPECT_TRUE(invns::IsSingular);
  EXPECT_TRUE(AllFinite(r));

  out = CaptureCout([&] { inv(Make(2, 2, {1, 2, 2, 4}), r, -1); });
  // The overload that fills the caller's matrix prints "Singular" rather than "SINGULAR", and the
  // exact match checks that difference.
  EXPECT_EQ(out, WarningFrame("Function:   inv\nMatrix is Singular:          0 x thres at index     1"));

  // First column zero: stops at the first pivot, now with a warning too.
  out = CaptureCout([&] { r = inv(Make(3, 3, {0, 1, 2, 0, 3, 4, 0, 5, 7}), -1); });
  // When the first column is all zero, elimination stops at the first pivot, so the warning names
  // index 0.
  EXPECT_EQ(out, WarningFrame("Function:   inv\nMatrix is SINGULAR:          0 x thres at index     0"));
  EXPECT_TRUE(invns::IsSingular);
  EXPECT_TRUE(AllFinite(r));

  // A regular inversion clears a flag left set by an earlier one.
  inv(Make(2, 2, {2, 1, 1, 3}), -1);
  EXPECT_FALSE(invns::IsSingular);
}

TEST(Inv, ThresholdIsStrict) {
  const Mat at = Make(2, 2, {1e-14L, 0, 0, 1});
  // A pivot exactly at 1e-14 is accepted without output, and its inverse is 1e14. A pivot of
  // 0.5e-14 is reported as "0.5 x thres", which shows that the test is strict.
  std::string out = CaptureCout([&] { EXPECT_NEAR(inv(at, -1)(0, 0), 1e14L, 1e-2L); });
  EXPECT_EQ(out, "");
  EXPECT_FALSE(invns::IsSingular);

  const Mat below = Make(2, 2, {0.5e-14L, 0, 0, 1});
  out = CaptureCout([&] { inv(below, -1); });
  EXPECT_EQ(out, WarningFrame("Function:   inv\nMatrix is SINGULAR:        0.5 x thres at index     0"));
  EXPECT_TRUE(invns::IsSingular);
}

TEST(Inv, OneByOneIsPivotTested) {
  invns::IsSingular = true;
  // A 1x1 matrix also goes through the pivot test: 4 gives 0.25, and 0 raises the flag and a
  // warning.
  EXPECT_EQ(inv(Make(1, 1, {4}), -1)(0), 0.25L);
  EXPECT_FALSE(invns::IsSingular);

  Mat r;
  const std::string out = CaptureCout([&] { r = inv(Make(1, 1, {0}), -1); });
  EXPECT_EQ(out, WarningFrame("Function:   inv\nMatrix is SINGULAR:          0 x thres at index     0"));
  EXPECT_TRUE(invns::IsSingular);
  EXPECT_TRUE(AllFinite(r));

  Mat minv(1, 1, 3.0L);
  CaptureCout([&] { inv(Make(1, 1, {0}), minv, -1); });
  EXPECT_TRUE(invns::IsSingular);
  // Even when singular, the overload that fills the caller's matrix leaves its preset 3 replaced
  // only by finite values.
  EXPECT_TRUE(AllFinite(minv));
}

TEST(Chr, DecomposeSolveInverse) {
  // [[4,2],[2,3]] = L L^T with L = [[2,0],[1,sqrt 2]]; b = (2,1) gives x = (0.5, 0).
  chr<long double> c;
  const Mat A = Make(2, 2, {4, 2, 2, 3});
  c.dcmp(A);
  EXPECT_NEAR(c.GetL()(0, 0), 2.0L, 1e-18L);
  EXPECT_NEAR(c.GetL()(1, 0), 1.0L, 1e-18L);
  // For [[4,2],[2,3]]: l00 = sqrt 4 = 2, l10 = 2/2 = 1, and l11 = sqrt(3 - 1) = sqrt 2. The
  // determinant is (2 sqrt 2)^2 = 8, and the inverse is [[3,-2],[-2,4]]/8.
  EXPECT_NEAR(c.GetL()(1, 1), std::sqrt(2.0L), 1e-18L);
  EXPECT_FALSE(c.IsSingular());
  ExpectNear(c.solve(Make(2, 1, {2, 1})), Make(2, 1, {0.5L, 0}), 1e-18L);
  ExpectNear(c.inv(), Make(2, 2, {0.375L, -0.25L, -0.25L, 0.5L}), 1e-18L);
  EXPECT_NEAR(c.det(), 8.0L, 1e-17L);
}

TEST(Chr, RandomSpdFactorReproducesMatrix) {
  std::mt19937 rng(7);
  for (int32_t n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    const Mat A = RandomSpd(n, rng);
    chr<long double> c;
    c.dcmp(A);
    Mat L(n, n, 0.0L);
    // Only the lower triangle of GetL is copied into a zeroed matrix, so L L^T depends on nothing
    // above the diagonal.
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j <= i; ++j) L(i, j) = c.GetL()(i, j);
    ExpectNear(L * tr(L), A, 1e-15L);
    ExpectNear(c.inv(), inv(A, -1), 1e-15L);
    Mat b(n, 1);
    for (int32_t i = 0; i < n; ++i) b(i) = i + 1;
    ExpectNear(A * c.solve(b), b, 1e-15L);
  }
}

TEST(Chr, ZeroPivotIsFlaggedAndGivesFiniteResults) {
  chr<long double> c;
  // For [[1,1],[1,1]]: l00 = 1 and l10 = 1, so the second pivot is 1 - 1 = 0 at index 1. The solve
  // still returns the finite (2, 0).
  std::string out = CaptureCout([&] { c.dcmp(Make(2, 2, {1, 1, 1, 1})); });
  EXPECT_EQ(out, WarningFrame("Function:   chr::dcmp(A)\n\t\tZero pivot - Matrix is SINGULAR:          0 "
                              "x thres at index     1"));
  EXPECT_TRUE(c.IsSingular());
  ExpectNear(c.solve(Make(2, 1, {2, 2})), Make(2, 1, {2, 0}), 1e-18L);
  EXPECT_TRUE(AllFinite(c.inv()));

  // Rank 2 of 4, consistent right-hand side: a finite solution that satisfies the system.
  const Mat V = Make(4, 2, {1, 0, 2, 1, 0, 3, 1, 1});
  // V is 4x2, so A = V V^T has rank 2. b is built from A times a vector, so the system is
  // consistent and has a solution.
  const Mat A = V * tr(V);
  const Mat b = A * Make(4, 1, {1, -1, 2, 0.5L});
  out = CaptureCout([&] { c.dcmp(A); });
  const size_t first = out.find("MATRIX::WARNING:");
  ASSERT_NE(first, std::string::npos);
  // Searching again after the first match checks that the warning is printed only once in this
  // decomposition.
  EXPECT_EQ(out.find("MATRIX::WARNING:", first + 1), std::string::npos) << "reported once";
  EXPECT_TRUE(c.IsSingular());
  const Mat x = c.solve(b);
  ASSERT_TRUE(AllFinite(x));
  ExpectNear(A * x, b, 1e-14L);
  EXPECT_TRUE(AllFinite(c.inv()));

  // A new regular decomposition clears the flag.
  c.dcmp(Make(2, 2, {4, 2, 2, 3}));
  EXPECT_FALSE(c.IsSingular());
}

TEST(Norm, KindsOfTheNorm) {
  const Mat v = Make(2, 1, {3, -4});
  struct Row {
    int16_t kind;
    long double p;
    long double expected;
  };
  // Closed forms for (3, -4).
  const Row rows[] = {{1, 0, 5}, {0, 0, 7}, {1000, 0, 4}, {-1000, 0, 3},
                      {2, 3, std::cbrt(91.0L)}};
  for (const Row& r : rows) {
    normns::norm = r.kind;
    EXPECT_NEAR(subnorm(v, 2, r.p), r.expected, 1e-18L) << r.kind;
  }
  normns::norm = 1000;
  // Only the first nr = 1 elements count, so the -9 further down is ignored.
  EXPECT_EQ(subnorm(Make(3, 1, {1, -9, 2}), 1, 0), 1.0L) << "only the first nr elements";

  // An unknown kind prints a warning, resets normns::norm to 1, and returns the Euclidean norm, 5.
  normns::norm = 5;
  long double n = 0;
  std::string out = CaptureCout([&] { n = subnorm(v, 2, 0); });
  EXPECT_EQ(out, "\n" + mtest::Rule() +
                     "MATRIX::WARNING:\n\n\tFunction:   norm\nNORM type is not properly set - Using "
                     "default NORM2!\n\n" +
                     mtest::Rule() + "Continuing program...\n\n");
  EXPECT_EQ(normns::norm, 1);
  EXPECT_NEAR(n, 5.0L, 1e-18L);

  // A 2x2 argument is not a vector, so subnorm prints a message and returns 0.
  out = CaptureCout([&] { n = subnorm(Mat(2, 2, 1.0L), 2, 0); });
  EXPECT_NE(out.find("Matrix norm is not evaluated!"), std::string::npos);
  EXPECT_EQ(n, 0.0L);
}

TEST(Norm, FatalFrames) {
  struct Case {
    const char* name;
    void (*op)();
    std::string text;
  };
  const Case cases[] = {
      {"nr beyond the vector", [] { subnorm(Mat(2, 1, 1.0L), 3, 0); },
       ErrorFrame("Function:   subnorm\nNumber of elements for subnorm greater than vector size:  "
                  "[    2,    1] -> n = 3")},
      {"default matrix", [] { subnorm(Mat(), 0, 0); },
       ErrorFrame("Function:   subnorm\nMatrix/Vector is not defined:  [    0,    0]")},
      {"empty column vector, largest value", [] { normns::norm = 1000; subnorm(Mat(0, 1), 0, 0); },
       ErrorFrame("Function:   subnorm\nMatrix/Vector is not defined:  [    0,    1]")},
      {"no elements asked, smallest value", [] { normns::norm = -1000; subnorm(Mat(3, 1, 1.0L), 0, 0); },
       ErrorFrame("Function:   subnorm\nMatrix/Vector is not defined:  [    3,    1]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings of normns::norm inside a case run in the child process, so they do not reach later
    // tests.
    EXPECT_EXIT(StdoutToStderr(c.op), ExitedWithCode(1), Exactly(c.text));
  }
}

TEST(Sort, BubbleSortWithPermutation) {
  const Mat v = Make(4, 1, {3, 1, 2, 1});
  matrix<int32_t> ix;
  // ix gives the source index of each sorted element. The two equal 1s keep their original order
  // (1, then 3), both ascending and descending.
  EXPECT_EQ(sort(v, ix), Make(4, 1, {1, 1, 2, 3}));
  matrix<int32_t> expected(4, 1);
  expected(0) = 1, expected(1) = 3, expected(2) = 2, expected(3) = 0;
  EXPECT_EQ(ix, expected);

  sortns::sort = sortns::DISC;
  EXPECT_EQ(sort(v, ix), Make(4, 1, {3, 2, 1, 1}));
  expected(0) = 0, expected(1) = 2, expected(2) = 1, expected(3) = 3;
  EXPECT_EQ(ix, expected);
  // The sort direction is global, so it is reset to ascending for later code.
  sortns::sort = sortns::ASC;

  matrix<int16_t> s(3, 1);
  s(0) = 7, s(1) = -2, s(2) = 5;
  const matrix<int16_t> sorted = sort(s);
  EXPECT_EQ(sorted(0), -2);
  EXPECT_EQ(sorted(2), 7);
  EXPECT_EQ(s(0), 7) << "argument unchanged";
}

TEST(UniqList, DistinctSortedValues) {
  matrix<int16_t> s(4, 1);
  s(0) = 5, s(1) = 3, s(2) = 5, s(3) = 1;
  const matrix<int16_t> u = UniqList(s);
  ASSERT_EQ(u.NRow(), 3);
  EXPECT_EQ(u(0), 1);
  EXPECT_EQ(u(1), 3);
  EXPECT_EQ(u(2), 5);
  // UniqList returns the distinct values in ascending order, so all-equal input gives a single
  // row.
  EXPECT_EQ(UniqList(matrix<int16_t>(3, 1, int16_t{4})).NRow(), 1);

  // A zero-row input fails at element access, so the frame comes from operator(), not from
  // UniqList.
  EXPECT_EXIT(StdoutToStderr([] { UniqList(matrix<int16_t>(0, 1)); }), ExitedWithCode(1),
              Exactly(ErrorFrame("Operator:   ()\nMatrix is not set:  [    0,    1]")));
}

TEST(SolverFrames, FatalFramesAreExactAndExitWithOne) {
  struct Case {
    const char* name;
    void (*op)();
    std::string text;
  };
  // For [[1,2],[2,1]]: l00 = 1 and l10 = 2, so s = 1 - 4 = -3 at k = 1. That line is printed
  // before the fatal frame.
  const std::string notPsd =
      "k = 1  s = -3\n" +
      ErrorFrame("Function:   chr::dcmp(A)\n\t\tMatrix is not POSITIVE SEMI-DEFINIT!");
  const Case cases[] = {
      {"inv dim 4 of 3x3", [] { inv(Mat(3, 3, 1.0L), 4); },
       ErrorFrame("Function:   inv\nDimension of submatrix inproper:  [   -1,   -1]")},
      {"inv of 2x3", [] { inv(Mat(2, 3, 1.0L), -1); },
       ErrorFrame("Function:   inv\nMatrix is not square:  [    2,    3]")},
      {"inv of empty", [] { inv(Mat(), -1); },
       ErrorFrame("Function:   inv\nMatrix is not defined:  [    0,    0]")},
      {"in-place inv into a too small matrix", [] { Mat m(1, 1); inv(I<long double>(2), m, -1); },
       ErrorFrame("Operator:   ()\nColumn index not in range:     1 -> [    0,    0]")},
      {"dcmp not positive semi-definite",
       [] { chr<long double> c; c.dcmp(Make(2, 2, {1, 2, 2, 1})); }, notPsd},
      {"dcmp of empty", [] { chr<long double> c; c.dcmp(Mat()); },
       ErrorFrame("Function:   chr::dcmp(A)\n\t\tMatrix is not set!")},
      {"dcmp of 2x3", [] { chr<long double> c; c.dcmp(Mat(2, 3, 1.0L)); },
       ErrorFrame("Function:   chr::dcmp(A)\n\t\t#Row != #Cols -> Underdetermined/overdetermined "
                  "system!")},
      {"solve with wrong size",
       [] { chr<long double> c; c.dcmp(I<long double>(2)); c.solve(Mat(3, 1, 1.0L)); },
       ErrorFrame("Function:   chr::solve(b,x)\n\t\tVector b is not of proper size!")},
      {"chr::inv before dcmp", [] { chr<long double> c; c.inv(); },
       ErrorFrame("Function:   chr::inv()\n\t\tDecomposition of matrix has not yet been performed!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs in a child process with standard output sent to standard error, where the
    // exact frame and exit code 1 are matched.
    EXPECT_EXIT(StdoutToStderr(c.op), ExitedWithCode(1), Exactly(c.text));
  }
}

}  // namespace
