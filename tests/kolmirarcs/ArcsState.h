#ifndef TESTS_KOLMIRARCS_ARCSSTATE_H
#define TESTS_KOLMIRARCS_ARCSSTATE_H

// A Kolmir state whose observation data are built in memory: one satellite
// list per epoch, epochs dt seconds apart, every record above the mask with
// a satellite position, every table of the file sized with values missing.
// The console streams are captured while a step runs.

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kolmir/KolmirState.h"

namespace arcstest {

struct State : kolmirtest::State {
  std::string out, err;

  State(const std::vector<std::vector<int16_t>>& epochs, float dt) {
    RINEXHeader& h = rnxh;
    RINEXData& d = rnxd;
    h.interval = dt;
    h.iC1 = h.iP2 = h.iL1 = h.iL2 = true;
    h.iPC3 = h.iL3 = h.iL4 = h.iMW = true;
    const long ne = static_cast<long>(epochs.size());
    long ns = 0;
    for (const auto& e : epochs) ns += static_cast<long>(e.size());
    d.SetNRecords(static_cast<unsigned long>(ne), static_cast<unsigned long>(ns));
    d.epoch.Resize(ne, 1);
    d.nsat.Resize(ne, 1);
    d.sat.Resize(ns, 1);
    for (matrix<gnssobs>* t : {&d.C1, &d.P2, &d.L1, &d.L2, &d.PC3, &d.L3, &d.L4, &d.MW}) t->Resize(ns, 1, gnssobs());
    std::set<int16_t> sats;
    long k = 0;
    for (long i = 0; i < ne; ++i) {
      d.epoch(i) = mjd(58849, dt * static_cast<long double>(i));
      const auto& e = epochs[static_cast<std::size_t>(i)];
      d.nsat(i) = static_cast<short>(e.size());
      for (int16_t s : e) {
        d.sat(k++) = s;
        sats.insert(s);
      }
    }
    d.satList.Resize(static_cast<int32_t>(sats.size()), 1);
    int32_t n = 0;
    for (int16_t s : sats) d.satList(n++) = s;
    d.NOKEph = ne;
    gc.ELV.Resize(ns, 1, 1.0L);
    gc.OKSAT.Resize(ns, 1, true);
    gc.isGPS = true;
  }

  // The combinations the arc steps read (Pc3, L3, L4, MW) formed from the
  // tables; every record above the mask with a satellite position; GPS
  // processed with L3 and the a-priori value from Pc3.
  void CombineForArcs() {
    RINEXData& d = rnxd;
    d.SetLC_PC3();
    d.SetLC_L3();
    d.SetLC_L4();
    d.SetLC_MW(true);
    gc.ELV.Resize(d.GetNObs(), 1, 1.0L);
    gc.OKSAT.Resize(d.GetNObs(), 1, true);
    gc.ifL3 = gc.ifPc3 = true;
    gc.isGPS = true;
  }

  // Records of satellite s, in time order.
  std::vector<int32_t> Records(int16_t s) const {
    std::vector<int32_t> r;
    for (int32_t k = 0; k < rnxd.GetNObs(); ++k)
      if (rnxd.sat(k) == s) r.push_back(k);
    return r;
  }

  template <class Step>
  void Run(Step step) {
    std::ostringstream o, e;
    std::streambuf* so = std::cout.rdbuf(o.rdbuf());
    std::streambuf* se = std::cerr.rdbuf(e.rdbuf());
    step(gc);
    std::cout.rdbuf(so);
    std::cerr.rdbuf(se);
    out = o.str();
    err = e.str();
  }
};

// Every epoch holds the same satellites.
inline std::vector<std::vector<int16_t>> Constant(int32_t n, const std::vector<int16_t>& sats) {
  return std::vector<std::vector<int16_t>>(static_cast<std::size_t>(n), sats);
}

}  // namespace arcstest

#endif
