/*
 * Writes the binary residual file of the static solution. For each epoch, observation type and
 * satellite system it writes the misclosure difference of every satellite against one reference,
 * with mean elevation, azimuth and rejection flag. Types are kept only when they are selected,
 * flagged in the data header and filled for every record. Each epoch is scanned twice: first to
 * pick references and count records, then to write the epoch heading with that count followed by
 * the records. Epochs with nothing to write are skipped.
 */
#include "PrintResStatic.h"

#include <cstdint>
#include <iostream>
#include <string>

#include "GNSS/SatSystem.h"
#include "GNSSf2/ResStaticFile.h"
#include "PROGINC/ResultFileWarning.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/matrix.h"

namespace {

constexpr int kNTypes = 8;
constexpr int kNSys = 3;  // GPS, GLONASS, Galileo

// One observation type as the residual file sees it.
struct ResType {
  int16_t code;
  bool hasGG;  // the data carry the type for GPS and GLONASS
  bool hasE;   // ... for Galileo
  const matrix<long double>* f;  // m, single-difference misclosures
  const matrix<bool>* used;
  const matrix<bool>* rejected;
};

}  // namespace

void PrintResStatic(TesvarC& gc) {
  if (!gc.ifEstSta) return;
  if (!gc.isresfile) return;

  const PhsDiffHeader& h = gc.sdh;
  const PhsDiffData& d = gc.sdd;
  // In the order in which a record's observations are taken.
  const ResType all[kNTypes] = {
      {resfilens::C1, gc.ifC1 && h.iC1, gc.ifC1 && h.iC1, &gc.fc1, &gc.ifOc1, &gc.ifXc1},
      {resfilens::P1, gc.ifP1 && h.iP1, gc.ifP1 && h.iP1, &gc.fp1, &gc.ifOp1, &gc.ifXp1},
      {resfilens::P2, gc.ifP2 && h.iP2, gc.ifP2 && h.iC7, &gc.fp2, &gc.ifOp2, &gc.ifXp2},
      {resfilens::PC3, gc.ifPc3 && h.iPC3, gc.ifPc3 && h.iPC3, &gc.fc3, &gc.ifOc3, &gc.ifXc3},
      {resfilens::PP3, gc.ifPp3 && h.iPP3, gc.ifPp3 && h.iPP3, &gc.fp3, &gc.ifOp3, &gc.ifXp3},
      {resfilens::L3, gc.ifL3 && h.iL3, gc.ifL3 && h.iL3, &gc.fl3, &gc.ifOl3, &gc.ifXl3},
      {resfilens::L1, gc.ifL1 && h.iL1, gc.ifL1 && h.iL1, &gc.fl1, &gc.ifOl1, &gc.ifXl1},
      {resfilens::L2, gc.ifL2 && h.iL2, gc.ifL2 && h.iL7, &gc.fl2, &gc.ifOl2, &gc.ifXl2}};
  // Only the types whose per-record vectors the solutions filled.
  ResType types[kNTypes];
  int nt = 0;
  // For Galileo, P2 and L2 follow the header's C7 and L7 flags; every other type uses the same
  // flag as GPS and GLONASS.
  for (const ResType& t : all) {
    if (!t.hasGG && !t.hasE) continue;
    // A type with a vector shorter than the record count is dropped, because records are indexed
    // up to nobs.
    if (t.f->NRow() < d.nobs || t.used->NRow() < d.nobs || t.rejected->NRow() < d.nobs) continue;
    types[nt++] = t;
  }

  ResStaticFile file;
  if (!file.Open(gc.resfile)) {
    WarnResultFileNotOpened("BINARY RESIDUAL FILE", gc.resfile, "RESIDUALS");
    return;
  }
  if (gc.verbose)
    std::cerr << "Tesvar::PrintResStatic(): WRITING DOUBLE DIFFERENCES RESIDUALS OF STATIC SOLUTION -> ";

  file.WriteHeader(d.satList);

  // System index 2 follows hasE and the others follow hasGG; used(k) must also hold for the
  // record.
  auto has = [&](const ResType& t, int sys, int32_t k) {
    return (sys == 2 ? t.hasE : t.hasGG) && (*t.used)(k);
  };

  int64_t nall = 0;
  int32_t i1 = 0;
  for (int32_t i = 0; i < d.neph; ++i) {
    // The records of epoch i occupy [i1, i2), nsat(i) in a row; i1 moves to i2 at the end of the
    // loop.
    const int32_t i2 = i1 + d.nsat(i);

    // The reference of each group: the observation not rejected whose lower
    // elevation at the two stations beats the best so far.
    int32_t ref[kNTypes][kNSys];
    long double best[kNTypes][kNSys];
    int32_t nobs[kNTypes][kNSys];
    for (int t = 0; t < kNTypes; ++t)
      for (int s = 0; s < kNSys; ++s) {
        ref[t][s] = -1;
        best[t][s] = 0.0L;
        nobs[t][s] = 0;
      }
    for (int32_t k = i1; k < i2; ++k) {
      const int sys = satsys::Index(d.sat(k));
      // A satellite outside the three systems is neither counted nor written.
      if (sys < 0) continue;
      const long double eB = gc.ELV(k, 0), eR = gc.ELV(k, 1);
      for (int t = 0; t < nt; ++t) {
        if (!has(types[t], sys, k)) continue;
        // Rejected observations are still counted and written, but cannot become the reference.
        ++nobs[t][sys];
        if ((*types[t].rejected)(k)) continue;
        // A candidate replaces the reference only when both elevations exceed the stored value,
        // which then becomes the larger of the two; e.g. after 0.3 and 0.5 rad the stored 0.5
        // keeps a later 0.4 and 0.6 pair from replacing it.
        if (eB > best[t][sys] && eR > best[t][sys]) {
          best[t][sys] = eB > eR ? eB : eR;
          ref[t][sys] = k;
        }
      }
    }
    int32_t n = 0;
    for (int t = 0; t < nt; ++t)
      for (int s = 0; s < kNSys; ++s)
        if (ref[t][s] >= 0) n += nobs[t][s] - 1;

    // The heading's count must equal the records written below, which is why both loops skip the
    // same cases.
    if (n > 0) {
      const mjd ep = d.epoch(i);
      file.WriteEpoch(ep.GetMJDay(), ep.GetSecond(), n);
      for (int32_t k = i1; k < i2; ++k) {
        const int sys = satsys::Index(d.sat(k));
        if (sys < 0) continue;
        for (int t = 0; t < nt; ++t) {
          const ResType& ty = types[t];
          const int32_t r = ref[t][sys];
          if (!has(ty, sys, k) || r < 0 || r == k) continue;
          // The residual is this observation's misclosure minus the reference's, one difference
          // between satellites.
          const long double res = (*ty.f)(k) - (*ty.f)(r);
          // Elevation is the mean of the base and rover values, in degrees.
          const long double elv = rad2deg((gc.ELV(k, 0) + gc.ELV(k, 1)) / 2.0L);
          // The mean direction, so that 359 and 1 degrees give north.
          long double azm = rad2deg(MeanAzimuth(gc.AZM(k, 0), gc.AZM(k, 1)));
          // A result of 360 or more is wrapped back by one turn.
          if (azm >= 360.0L) azm -= 360.0L;
          file.WriteRecord(d.sat(k), ty.code, res, elv, azm, (*ty.rejected)(k));
        }
      }
      nall += n;
    }
    i1 = i2;
  }

  // If closing fails, the file is reported as incomplete and no residual count is logged.
  if (!file.Close()) {
    if (gc.verbose) std::cerr << "NOT WRITTEN!" << std::endl;
    WarnResultFileIncomplete("BINARY RESIDUAL FILE", gc.resfile);
    return;
  }
  if (gc.verbose) std::cerr << nall << " RESIDUALS!" << std::endl;
}
