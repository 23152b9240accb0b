#ifndef GNSSF2_RECORDTABLES_H
#define GNSSF2_RECORDTABLES_H

// Access to observation records stored flat, epoch after epoch: the records
// of epoch i are the nsat(i) rows that start at the sum of nsat(j) for j < i,
// and row k of sat and of every observation table is the same satellite at
// the same epoch. The templates serve any record table with the members
// nsat, sat and the accessors GetNEpoch(), GetNObs().

#include <algorithm>
#include <cstdint>

#include "GNSS/SatSystem.h"
#include "GNSS/gnssobs.h"
#include "matrix/matrix.h"

namespace rectabns {

// Value of record k of a table; a table the file lacks reads as missing.
inline long double Obs(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() ? t(k).GetObs() : 0.0L; }
inline bool Present(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() && !t(k).IsNull(); }

// Sizes a combination table to the records; every record starts missing.
inline void Clear(matrix<gnssobs>& t, int32_t n) { t.Resize(n, 1, gnssobs()); }

// Row of satellite prn among the records of epoch i that start at row io;
// -1 when the epoch has none.
template <class Data>
int32_t RecordOf(const Data& d, int16_t prn, int32_t i, int32_t io) {
  if (i < 0 || i >= static_cast<int32_t>(d.GetNEpoch()) || io < 0) return -1;
  const int32_t end = std::min(io + static_cast<int32_t>(d.nsat(i)), static_cast<int32_t>(d.GetNObs()));
  for (int32_t k = io; k < end; ++k)
    if (d.sat(k) == prn) return k;
  return -1;
}

// Epochs from..to (the first starting at record ioFrom) that hold a record of
// satellite prn.
template <class Data>
int32_t CountRecords(const Data& d, int16_t prn, int32_t from, int32_t ioFrom, int32_t to) {
  int32_t count = 0;
  for (int32_t i = std::max(from, 0), io = ioFrom; i <= to && i < static_cast<int32_t>(d.GetNEpoch()); io += d.nsat(i), ++i)
    if (RecordOf(d, prn, i, io) >= 0) ++count;
  return count;
}

// Record k, of satellite s, carries a phase with bit 0 of its loss-of-lock
// indicator set: L1, or the second carrier the combinations use (L2, Galileo
// L7). The receiver saw lock lost or a cycle slip there, so the phase starts
// a new ambiguity even where the combinations show no jump. Tables the data
// lack read as unflagged.
template <class Data>
bool PhaseSlipFlagged(const Data& d, int32_t k, int16_t s) {
  auto flagged = [k](const matrix<gnssobs>& t) { return k < t.NRow() && (t(k).GetLli() & 1U) != 0; };
  return flagged(d.L1) || flagged(satsys::IsGAL(s) ? d.L7 : d.L2);
}

// Removes the phases of record k, the record of satellite s, from the
// tables the header flags name: the values of L1, L3, L4 and MW (their
// flags and strengths stay) and the whole second carrier, L2 or Galileo L7.
// True when the file has L1: the record counts as one removed.
template <class Header, class Data>
bool ClearPhases(const Header& h, Data& d, int32_t k, int32_t s) {
  auto clearValue = [k](matrix<gnssobs>& t) {
    if (k < t.NRow()) t(k).SetObs(0.0L);
  };
  if (h.iL1) clearValue(d.L1);
  if (!satsys::IsGAL(s) && h.iL2 && k < d.L2.NRow()) d.L2(k) = 0.0L;
  if (satsys::IsGAL(s) && h.iL7 && k < d.L7.NRow()) d.L7(k) = 0.0L;
  if (h.iL3) clearValue(d.L3);
  if (h.iL4) clearValue(d.L4);
  if (h.iMW) clearValue(d.MW);
  return h.iL1;
}

// Sizes the misclosures and the used/excluded flags of one observation type
// to n records (0 and false) when the type is processed.
inline void SizeMisclosures(bool selected, int32_t n, matrix<long double>& f, matrix<bool>& used,
                            matrix<bool>& outl) {
  if (!selected) return;
  f.Resize(n, 1, 0.0L);
  used.Resize(n, 1, false);
  outl.Resize(n, 1, false);
}

}  // namespace rectabns

#endif
