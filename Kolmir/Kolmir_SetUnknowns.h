#ifndef KOLMIR_KOLMIR_SETUNKNOWNS_H
#define KOLMIR_KOLMIR_SETUNKNOWNS_H

#include <cstdint>

#include "MurdelC.h"

// Layout of the unknowns of the static solution, columns from 0: dX, dY, dZ;
// inter-system clock biases (ixDTsys, none for the first processed system);
// satellite code biases by type C1, P1, P2, Pc3, Pp3, within a type in the
// order of satList (ixdcbC1 ... ixdcbPp3, -1 = none); zenith wet delay
// nodes (ixTropo); east, then north gradient nodes; one L3 ambiguity per arc
// (ixAmb). Behind the NUnk unknowns NFin holds one zero-sum row per system
// with code biases. Sizes the normal equations, misclosures and flags, and
// prints the table of unknowns. Receiver clocks are eliminated per epoch and
// only counted (NClk).
void SetUnknowns(MurdelC& gc);

// Code-bias columns: a satellite of a system with its switch gets a column
// of a type once three records above the mask with a satellite position
// carry that type. ix = last column used, advanced per column.
void SetUnknowns_SatDCB(MurdelC& gc, int32_t& ix);

// Borders NFin with the zero-sum rows of the code biases, one per system.
void SetDCBConstraints(MurdelC& gc);

#endif
