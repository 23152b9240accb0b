#ifndef TESTS_RECKERNELS_RECORD_TABLE_H
#define TESTS_RECKERNELS_RECORD_TABLE_H

// A record table shaped like the observation data of one receiver file:
// counts nepochall and nsatall behind GetNEpoch()/GetNObs(), the header
// reached through rhead, and only the tables the record kernels read. Built
// from one satellite list per epoch, 1 s apart; every value starts missing.

#include <cstdint>
#include <set>
#include <vector>

#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "matrix/matrix.h"

namespace rectest {

struct Header {
  bool iC1 = true, iP1 = true, iP2 = true, iL1 = true, iL2 = true, iC7 = true, iL7 = true;
  bool iPC3 = false, iPP3 = false, iL3 = false, iL4 = false, iMW = false, iCL1 = false;
};

struct Table {
  Header hdr;
  Header& rhead = hdr;
  int32_t nepochall = 0, nsatall = 0;
  matrix<mjd> epoch;
  matrix<int16_t> nsat, sat, satList;
  matrix<gnssobs> C1, P1, P2, L1, L2, C7, L7, PC3, PP3, L3, L4, MW, CL1;

  explicit Table(const std::vector<std::vector<int16_t>>& epochs) {
    nepochall = static_cast<int32_t>(epochs.size());
    for (const auto& e : epochs) nsatall += static_cast<int32_t>(e.size());
    epoch.Resize(nepochall, 1);
    nsat.Resize(nepochall, 1);
    sat.Resize(nsatall, 1);
    for (matrix<gnssobs>* t : {&C1, &P1, &P2, &L1, &L2, &C7, &L7}) t->Resize(nsatall, 1, gnssobs());
    std::set<int16_t> sats;
    int32_t k = 0;
    for (int32_t i = 0; i < nepochall; ++i) {
      epoch(i) = mjd(58000, 3600.0L + i);
      const auto& e = epochs[static_cast<std::size_t>(i)];
      nsat(i) = static_cast<int16_t>(e.size());
      for (int16_t s : e) {
        sat(k++) = s;
        sats.insert(s);
      }
    }
    satList.Resize(static_cast<int32_t>(sats.size()), 1);
    int32_t n = 0;
    for (int16_t s : sats) satList(n++) = s;
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  int32_t GetNEpoch() const { return nepochall; }
  int32_t GetNObs() const { return nsatall; }
};

// nEpochs epochs that each hold the same satellites.
inline std::vector<std::vector<int16_t>> Repeat(const std::vector<int16_t>& sats, int32_t nEpochs) {
  return std::vector<std::vector<int16_t>>(static_cast<std::size_t>(nEpochs), sats);
}

}  // namespace rectest

#endif
