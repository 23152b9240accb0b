#ifndef GNSS_OBSPRESENT_H
#define GNSS_OBSPRESENT_H

// Whether observation k of a table is there: the table holds the type (a
// type the file does not carry has an empty table) and the value is not
// missing.

#include <cstdint>

#include "GNSS/gnssobs.h"
#include "matrix/matrix.h"

namespace obsrec {

inline bool Present(const matrix<gnssobs>& t, int32_t k) { return k >= 0 && k < t.NRow() && !t(k).IsNull(); }

}  // namespace obsrec

#endif
