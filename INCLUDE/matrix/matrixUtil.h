#ifndef MATRIX_MATRIXUTIL_H
#define MATRIX_MATRIXUTIL_H

// Exchanges two values.
template <class T>
void SWAP(T& x, T& y) {
  T t = x;
  x = y;
  y = t;
}

#endif
