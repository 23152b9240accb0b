#ifndef MATRIX_UMATRIX_H
#define MATRIX_UMATRIX_H

// Packed n x n symmetric or triangular matrix: only the upper triangle is
// stored, row by row. The accessor is symmetric, (i, j) and (j, i) address the
// same cell, so a lower-triangular factor L keeps L(j, i), j > i, in the cell
// of (i, j).

#include <cstdint>

#include "matrix/MError.h"

template <class T>
class umatrix {
 public:
  umatrix() = default;
  explicit umatrix(int32_t dim) { Allocate(dim); }
  umatrix(const umatrix& B) {
    Allocate(B.n);
    for (int64_t k = 0; k < Cells(n); ++k) v[k] = B.v[k];
  }
  umatrix& operator=(const umatrix& B) {
    if (this == &B) return *this;
    Resize(B.n);
    for (int64_t k = 0; k < Cells(n); ++k) v[k] = B.v[k];
    return *this;
  }
  ~umatrix() {
    n = 0;
    delete[] v;
  }

  // Always a new array of n(n+1)/2 cells, even when n is unchanged.
  void Resize(int32_t dim) {
    delete[] v;
    v = nullptr;
    n = 0;
    Allocate(dim);
  }

  int32_t Dim() const { return n; }

  T& operator()(int32_t i, int32_t j) { return v[Index(i, j)]; }
  const T& operator()(int32_t i, int32_t j) const { return v[Index(i, j)]; }

 private:
  static int64_t Cells(int32_t dim) { return static_cast<int64_t>(dim) * (dim + 1) / 2; }
  void Allocate(int32_t dim) {
    if (dim < 0) UError("Function:   umatrix\nUMatrix dimension not valid: ", dim);
    n = dim;
    v = dim > 0 ? new T[Cells(dim)]() : nullptr;
  }
  int64_t Index(int32_t i, int32_t j) const {
    if (n == 0) UError("Operator:   ()\nUMatrix is not set: ", 0);
    if (i < 0 || i >= n) Error("Operator:   ()\nRow index not in range: ", i, n - 1);
    if (j < 0 || j >= n) Error("Operator:   ()\nColumn index not in range: ", j, n - 1);
    if (j < i) {
      const int32_t t = i;
      i = j;
      j = t;
    }
    const int64_t ii = i;
    return ii * n - ii * (ii - 1) / 2 + (j - i);
  }

  int32_t n = 0;    // dimension
  T* v = nullptr;   // n(n+1)/2 cells of the upper triangle, owned
};

#endif
