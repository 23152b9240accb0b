#ifndef TESTS_COMMON_BJFSINPUTS_H
#define TESTS_COMMON_BJFSINPUTS_H

// The BJFS day of the shared data (2020-001, GPS, 30 s) as Kolmir's runs on
// it name it: the observation file and its products.

#include <string>
#include <vector>

#include "common/ProgramRun.h"

namespace progrun {

inline std::string Bjfs(const std::string& name) { return Shared("bjfs-2020001/" + name); }

// Observations, orbits, clocks, ERP, ocean loading, P1C1 and P2C2 code
// biases and the GPT2 grid, followed by more.
inline std::vector<std::string> BjfsInputArgs(const std::vector<std::string>& more) {
  std::vector<std::string> a = {"-r" + Bjfs("bjfs0010.20o"),
                                "-ep" + Bjfs("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"),
                                "-ec" + Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"),
                                "-eo" + Bjfs("WUM0MGXFIN_20200010000_01D_01D_ERP.ERP"),
                                "-bq" + Bjfs("ocnload.blq"),
                                "-cb2" + Bjfs("P1C12001_RINEX.DCB"),
                                "-cb3" + Bjfs("P2C22001_RINEX.DCB"),
                                "-g2" + Bjfs("gpt2_5.grd")};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

}  // namespace progrun

#endif
