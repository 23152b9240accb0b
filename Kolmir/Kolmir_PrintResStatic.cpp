/*
 * Writes the static solution's records to a binary file, epoch by epoch. Each epoch block gives
 * its time and its count of records. Then follows one record per satellite and observation type
 * that entered the solution, holding the type's f value, the elevation and azimuth in degrees, and
 * its excl entry. Epochs with no such record get no block.
 */
#include "Kolmir_PrintResStatic.h"

#include <array>
#include <cstdint>
#include <iostream>

#include "GNSS/RINEXData.h"
#include "GNSSf2/ResStaticFile.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ResultFileWarning.h"
#include "StaticObsTypes.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

const char* const kWhat = "BINARY RESIDUAL FILE";

// The observation of record k entered the static solution in some pass.
bool Written(const statobs::TypeTables& ty, int32_t k) { return ty.on && (*ty.used)(k); }

}  // namespace

void PrintResStatic(MurdelC& gc) {
  if (!(gc.ifEstSta && gc.isresfile)) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintResStatic(): WRITING RESIDUALS OF STATIC SOLUTION -> ";
  ResStaticFile file;
  if (!file.Open(gc.resfile)) {
    if (gc.verbose) std::cerr << "NOT WRITTEN!" << std::endl;
    WarnResultFileNotOpened(kWhat, gc.resfile, "RESIDUALS");
    return;
  }
  RINEXData& d = gc.rnxd;
  const std::array<statobs::TypeTables, statobs::kNTypes> T = statobs::Tables(gc);
  file.WriteHeader(d.satList);

  const int32_t nEp = static_cast<int32_t>(d.GetNEpoch());
  int64_t nall = 0;
  int32_t i1 = 0;
  // i1 is the first record of epoch i in the flat record tables. It grows in the loop's step, so
  // it also advances past skipped epochs: with 8 and then 7 satellites, epoch 1 starts at record
  // 8.
  for (int32_t i = 0; i < nEp; i1 += d.nsat(i), ++i) {
    const int32_t i2 = i1 + d.nsat(i);
    // The count is taken before writing because the epoch line carries it ahead of its records.
    int32_t n = 0;
    for (int32_t k = i1; k < i2; ++k)
      for (const statobs::TypeTables& ty : T) n += Written(ty, k) ? 1 : 0;
    if (n == 0) continue;
    const mjd& ep = d.epoch(i);
    file.WriteEpoch(ep.GetMJDay(), ep.GetSecond(), n);
    for (int32_t k = i1; k < i2; ++k) {
      const long double elv = rad2deg(gc.ELV(k)), azm = rad2deg(gc.AZM(k));
      for (int t = 0; t < statobs::kNTypes; ++t) {
        const statobs::TypeTables& ty = T[static_cast<std::size_t>(t)];
        if (!Written(ty, k)) continue;
        file.WriteRecord(d.sat(k), static_cast<int16_t>(t), (*ty.f)(k), elv, azm, (*ty.excl)(k));
      }
    }
    nall += n;
  }

  if (!file.Close()) {
    if (gc.verbose) std::cerr << "NOT WRITTEN!" << std::endl;
    WarnResultFileIncomplete(kWhat, gc.resfile);
    return;
  }
  if (gc.verbose) std::cerr << nall << " RESIDUALS!" << std::endl;
}
