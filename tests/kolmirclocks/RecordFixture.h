#ifndef TESTS_KOLMIRCLOCKS_RECORDFIXTURE_H
#define TESTS_KOLMIRCLOCKS_RECORDFIXTURE_H

// Observation tables built in memory: epochs 30 s apart with the satellites
// given, every listed table sized to the records and all values missing;
// the tests then write the values they need. Also a capture of the two
// console streams.

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/mjd.h"

namespace clocktest {

// Day 58849 = 2020-01-01.
inline mjd EpochTime(int32_t i) { return mjd(58849, 30.0L * i); }

inline void Build(RINEXHeader& h, RINEXData& d, const std::vector<std::vector<short>>& epochs) {
  const int32_t neph = static_cast<int32_t>(epochs.size());
  int32_t nobs = 0;
  for (const auto& e : epochs) nobs += static_cast<int32_t>(e.size());
  d.SetNRecords(static_cast<unsigned long>(neph), static_cast<unsigned long>(nobs));
  d.epoch.Resize(neph, 1);
  d.flag.Resize(neph, 1, '0');
  d.nsat.Resize(neph, 1);
  d.sat.Resize(nobs, 1);
  int32_t k = 0;
  for (int32_t i = 0; i < neph; ++i) {
    d.epoch(i) = EpochTime(i);
    d.nsat(i) = static_cast<short>(epochs[static_cast<std::size_t>(i)].size());
    for (short s : epochs[static_cast<std::size_t>(i)]) d.sat(k++) = s;
  }
  for (matrix<gnssobs>* t : {&d.C1, &d.P1, &d.C2, &d.P2, &d.C7, &d.L1, &d.L2, &d.PC3, &d.PP3, &d.L3})
    t->Resize(nobs, 1, gnssobs());
  h.iC1 = h.iP1 = h.iP2 = h.iL1 = h.iL2 = true;
  h.iC2 = h.iC7 = h.iPC3 = h.iPP3 = h.iL3 = false;
  d.istart = 0;
  d.iend = neph;
}

// Both console streams of a call, as text.
struct Captured {
  std::string out, err;
};

template <class F>
Captured Capture(F f) {
  std::ostringstream o, e;
  std::streambuf* so = std::cout.rdbuf(o.rdbuf());
  std::streambuf* se = std::cerr.rdbuf(e.rdbuf());
  f();
  std::cout.rdbuf(so);
  std::cerr.rdbuf(se);
  return {o.str(), e.str()};
}

}  // namespace clocktest

#endif
