#ifndef KOLMIR_STATICOBSTYPES_H
#define KOLMIR_STATICOBSTYPES_H

// The six observation types of the static solution and of the residual
// check, in their fixed order C1, P1, P2, Pc3, Pp3, L3: which are processed,
// where their observations, misclosures, flags and code biases are, and their
// weights and ionosphere factors per satellite system.

#include <array>
#include <cstdint>

#include "GNSS/gnssobs.h"
#include "MurdelC.h"
#include "matrix/matrix.h"

namespace statobs {

enum Type { C1 = 0, P1 = 1, P2 = 2, PC3 = 3, PP3 = 4, L3 = 5, kNTypes = 6 };

struct TypeTables {
  bool on = false;                          // selected and listed in the header
  matrix<gnssobs>* obs = nullptr;           // m
  matrix<long double>* f = nullptr;         // m, misclosure per record
  matrix<bool>* used = nullptr;             // entered the normal equations
  matrix<bool>* excl = nullptr;             // rejected
  bool dcbOn = false;                       // code biases of the type are estimated
  matrix<int32_t>* ixdcb = nullptr;         // bias column per satellite of the list
  matrix<long double>* dcb = nullptr;       // m, bias per satellite of the list
};

std::array<TypeTables, kNTypes> Tables(MurdelC& gc);

// A-priori weight of type t for system sys (satsys index).
long double Weight(const MurdelC& gc, int t, int32_t sys);

// Factor of the a-priori ionosphere delay on L1 in type t of satellite sat:
// alpha1 for C1 and P1, alpha2 for P2, 0 for the ionosphere-free types.
long double IonFactor(int t, int32_t sat);

}  // namespace statobs

#endif
