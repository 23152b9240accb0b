#ifndef MATRIX_MATRIX_H
#define MATRIX_MATRIX_H

// Dense two-dimensional table over one element type, stored row by row in one
// heap array and indexed from 0. Every element access through the index
// operators is tested against the dimensions; a failed test ends the run with
// the matrix error frame (exit status 1), so an index error is always a stop,
// never a wrong value. A column vector is an n x 1 matrix.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "matrix/MError.h"

template <class T>
class matrix {
 public:
  matrix() = default;
  matrix(int32_t rows, int32_t cols) { Allocate(rows, cols); }
  // An n x 1 column vector.
  explicit matrix(int32_t n) { Allocate(n, 1); }
  matrix(int32_t rows, int32_t cols, const T& value) { AllocateFilled(rows, cols, value); }
  matrix(const matrix& B) {
    Allocate(B.r, B.c, false);
    CopyFrom(B);
  }
  matrix(matrix&& B) noexcept : r(B.r), c(B.c), v(B.v) {
    B.r = 0;
    B.c = 0;
    B.v = nullptr;
  }
  ~matrix() { delete[] v; }

  matrix& operator=(const matrix& B) {
    if (this == &B) return *this;
    if (r != B.r || c != B.c) {
      Release();
      Allocate(B.r, B.c, false);
    }
    CopyFrom(B);
    return *this;
  }
  matrix& operator=(matrix&& B) noexcept {
    if (this == &B) return *this;
    delete[] v;
    r = B.r;
    c = B.c;
    v = B.v;
    B.r = 0;
    B.c = 0;
    B.v = nullptr;
    return *this;
  }
  matrix& operator=(const T& value) {
    Fill(value);
    return *this;
  }

  // Keeps the contents when the shape is unchanged; otherwise the old
  // contents are lost.
  void Resize(int32_t rows, int32_t cols) {
    if (rows == r && cols == c) return;
    Release();
    Allocate(rows, cols);
  }
  void Resize(int32_t n) { Resize(n, 1); }
  void Resize(int32_t rows, int32_t cols, const T& value) {
    if (rows == r && cols == c) {
      Fill(value);
      return;
    }
    Release();
    AllocateFilled(rows, cols, value);
  }

  int32_t NRow() const { return r; }
  int32_t NCol() const { return c; }
  int32_t Length() const { return r * c; }

  // Flat (row-major) element k = j + i*c.
  T& operator()(int32_t k) { return v[FlatIndex(k)]; }
  const T& operator()(int32_t k) const { return v[FlatIndex(k)]; }
  T& operator()(int32_t i, int32_t j) { return v[Index(i, j)]; }
  const T& operator()(int32_t i, int32_t j) const { return v[Index(i, j)]; }

  // The element array (Length() elements), for the routines that address it
  // directly; null when the matrix is not set.
  T* Data() { return v; }
  const T* Data() const { return v; }

  matrix& operator*=(const T& value) {
    const int32_t n = Length();
    for (int32_t k = 0; k < n; ++k) v[k] *= value;
    return *this;
  }
  matrix& operator+=(const matrix& B) {
    if (r != B.r || c != B.c) Error("Operator:   +=\nMatrix dims do not agree: ", r, c, B.r, B.c);
    const int32_t n = Length();
    for (int32_t k = 0; k < n; ++k) v[k] += B.v[k];
    return *this;
  }
  matrix& operator-=(const matrix& B) {
    if (r != B.r || c != B.c) Error("Operator:   -=\nMatrix dims do not agree: ", r, c, B.r, B.c);
    const int32_t n = Length();
    for (int32_t k = 0; k < n; ++k) v[k] -= B.v[k];
    return *this;
  }

  // Equal shape and every element equal.
  bool operator==(const matrix& B) const {
    if (r != B.r || c != B.c) return false;
    const int32_t n = Length();
    for (int32_t k = 0; k < n; ++k)
      if (!(v[k] == B.v[k])) return false;
    return true;
  }
  bool operator!=(const matrix& B) const { return !(*this == B); }

 private:
  // Negative dimensions, or more elements than a 32-bit index can address,
  // end the run: no table of the system can be that large, so such a shape
  // comes from a damaged count.
  // zero false: for a caller that writes every element at once (a copy, a
  // fill), which then need not be cleared first.
  void Allocate(int32_t rows, int32_t cols, bool zero = true) {
    if (rows < 0 || cols < 0 ||
        (rows > 0 && cols > std::numeric_limits<int32_t>::max() / rows))
      invError("Function:   matrix\nMatrix dimensions not valid: ", rows, cols);
    r = rows;
    c = cols;
    const int32_t n = rows * cols;
    // Arithmetic elements start at zero rather than at whatever the heap
    // held, so a caller's unfilled element is a reproducible value.
    v = n > 0 ? (zero ? new T[n]() : new T[n]) : nullptr;
  }
  // Every element value: a +0 number is what the cleared allocation holds
  // already, any other value is written once.
  void AllocateFilled(int32_t rows, int32_t cols, const T& value) {
    bool plusZero = false;
    if constexpr (std::is_floating_point_v<T>)
      plusZero = value == T(0) && !std::signbit(value);
    else if constexpr (std::is_integral_v<T>)
      plusZero = value == T(0);
    Allocate(rows, cols, plusZero);
    if (!plusZero) Fill(value);
  }
  void Release() {
    delete[] v;
    v = nullptr;
    r = 0;
    c = 0;
  }
  void Fill(const T& value) {
    const int32_t n = Length();
    for (int32_t k = 0; k < n; ++k) v[k] = value;
  }
  void CopyFrom(const matrix& B) {
    const int32_t n = Length();
    for (int32_t k = 0; k < n; ++k) v[k] = B.v[k];
  }
  int32_t FlatIndex(int32_t k) const {
    if (r == 0 || c == 0) invError("Operator:   ()\nMatrix is not set: ", r, c);
    if (k < 0 || k >= r * c) Error("Operator:   ()\nMatrix index not in range: ", k, r * c - 1);
    return k;
  }
  int32_t Index(int32_t i, int32_t j) const {
    if (r == 0 || c == 0) invError("Operator:   ()\nMatrix is not set: ", r, c);
    if (i < 0 || i >= r) Error("Operator:   ()\nRow index not in range: ", i, r - 1);
    if (j < 0 || j >= c) Error("Operator:   ()\nColumn index not in range: ", j, c - 1);
    return j + i * c;
  }

  int32_t r = 0;      // number of rows
  int32_t c = 0;      // number of columns
  T* v = nullptr;     // r*c elements, row-major, owned
};

#endif
