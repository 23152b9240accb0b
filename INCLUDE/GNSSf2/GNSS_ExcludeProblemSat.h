#ifndef GNSSF2_GNSS_EXCLUDEPROBLEMSAT_H
#define GNSSF2_GNSS_EXCLUDEPROBLEMSAT_H

// Problem-satellite exclusion: sets to 0 (missing) every L1, L2, C1, P1 and P2
// observation that the satellite problem list marks as bad, before any model
// is computed, and reports what it removed.

#include <cstdint>
#include <iomanip>
#include <iostream>

#include "GNSS/SatCRX.h"
#include "GNSS/SatSystem.h"
#include "GNSS/gnssobs.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "matrix/matrix.h"

class PhsDiffHeader;
class PhsDiffData;
class RINEXHeader;
class RINEXData;

// The observations the list removed, per satellite system (satsys index)
// and raw type: a type of a system that ends with no observation is then
// told apart from one the file never had.
struct ProblemSatRemoved {
  enum Raw { L1, L2, C1, P1, P2, kNRaw };
  int32_t n[satsys::kNSys][kNRaw] = {};

  // Removed observations of raw type name ("C1", ...) of system sys; 0 for
  // a type the list never removes.
  int32_t Of(int32_t sys, const char* name) const;
  // All removed observations of the systems flagged, and of their phases.
  int32_t Total(bool gps, bool gln, bool gal) const;
  int32_t Phases(bool gps, bool gln, bool gal) const;

  // All removed observations of the systems the run had when the list was
  // applied (KeepRunSystems): a system the list emptied leaves the run
  // later, yet the list did serve it.
  int32_t ofRun = 0;
  void KeepRunSystems(bool gps, bool gln, bool gal) { ofRun = Total(gps, gln, gal); }
};

// The step for the single-differences file and for the RINEX observation
// file. Does nothing (and removes nothing) when isSCrx is false.
ProblemSatRemoved ExcludeProblemSat(PhsDiffHeader& sdh, PhsDiffData& sdd, SatCRX& scrx, bool isSCrx, bool verbose);
ProblemSatRemoved ExcludeProblemSat(RINEXHeader& rnxh, RINEXData& rnxd, SatCRX& scrx, bool isSCrx, bool verbose);

namespace exclprobns {

// Removes one observation when its type is in the file and it is not already
// missing; the flags stay. True when something was removed.
inline bool Remove(bool hasType, matrix<gnssobs>& t, int32_t k) {
  if (!hasType || t(k).IsNull()) return false;
  t(k).SetObs(0.0L);
  return true;
}

// The exclusion on any observation header and data pair that carries the type
// flags iL1, iL2, iC1, iP1, iP2, the per-epoch tables epoch and nsat, the
// per-record table sat and the gnssobs tables L1, L2, C1, P1, P2, with its
// records stored epoch after epoch. nEpoch is the data's number of epochs.
template <class Header, class Data>
ProblemSatRemoved Exclude(Header& h, Data& d, int32_t nEpoch, SatCRX& scrx, bool isSCrx, bool verbose) {
  ProblemSatRemoved removed;
  if (!isSCrx) return removed;
  if (verbose) {
    std::cerr << prgutil::PrgName << "::ExcludeProblemSat(): EXCLUDING PROBLEMATIC SATELLITES!" << std::endl;
    std::cerr << prgutil::PrgName << "::ExcludeProblemSat():         Excluding: ";
  }
  ProgramSubSubTitle("EXCLUDING PROBLEMATIC SATELLITES:", 0);

  int32_t nsat = 0, nobs = 0, nphase = 0, ncode = 0;
  for (int32_t e = 0; e < scrx.nsat; ++e) {
    const int16_t satE = scrx.sat(e);
    const mjd& from = scrx.eph(e, SatCRX::FROM);
    const mjd& to = scrx.eph(e, SatCRX::TO);
    const int16_t problem = scrx.TypAct(e, SatCRX::PROBLEM);
    int32_t nobsS = 0, nphaseS = 0, ncodeS = 0;  // removed by this entry
    int32_t k0 = 0;  // first record of epoch i
    for (int32_t i = 0; i < nEpoch; k0 += d.nsat(i), ++i) {
      if (d.epoch(i) < from || d.epoch(i) > to) continue;
      for (int32_t k = k0; k < k0 + d.nsat(i); ++k) {
        if (d.sat(k) != satE) continue;
        const bool phase = problem == scrxns::BAD_PHASE || problem == scrxns::BAD_PHASE_CODE;
        const bool code = problem == scrxns::BAD_CODE || problem == scrxns::BAD_PHASE_CODE;
        if (!phase && !code) {
          ProgramWarning(prgutil::PrgName, "UNKNOWN PROBLEM FROM SATELLITE PROBLEM FILE - EXPECTED 1|2|3");
          continue;
        }
        const int32_t sys = satsys::Index(satE);
        int32_t none[ProblemSatRemoved::kNRaw] = {};
        int32_t* by = sys >= 0 ? removed.n[sys] : none;
        auto take = [&](bool hasType, matrix<gnssobs>& t, ProblemSatRemoved::Raw r, int32_t& count) {
          const int32_t n = Remove(hasType, t, k);
          by[r] += n;
          count += n;
        };
        if (phase) {
          take(h.iL1, d.L1, ProblemSatRemoved::L1, nphaseS);
          take(h.iL2, d.L2, ProblemSatRemoved::L2, nphaseS);
        }
        if (code) {
          take(h.iC1, d.C1, ProblemSatRemoved::C1, ncodeS);
          take(h.iP1, d.P1, ProblemSatRemoved::P1, ncodeS);
          take(h.iP2, d.P2, ProblemSatRemoved::P2, ncodeS);
        }
      }
    }
    nobsS = nphaseS + ncodeS;
    if (nobsS > 0) {
      std::cout << "  SAT: " << std::setw(4) << satE << "    #OBS: " << std::setw(6) << nobsS
                << "    #PHS: " << nphaseS << "    #COD: " << ncodeS << std::endl;
      nobs += nobsS;
      nphase += nphaseS;
      ncode += ncodeS;
      ++nsat;
    }
  }
  if (nsat > 0) std::cout << std::endl;
  std::cout << "  Number of problematic satellites    : " << std::setw(6) << nsat << std::endl;
  std::cout << "  Number of problematic observations  : " << std::setw(6) << nobs << std::endl;
  std::cout << "                 PHASE observations   : " << std::setw(6) << nphase << std::endl;
  std::cout << "                 CODE observations    : " << std::setw(6) << ncode << std::endl;
  std::cout << std::endl << std::endl;
  if (verbose) {
    std::cerr << nsat << " sats  " << nobs << " obs  ->  " << nphase << " phase  " << ncode << " code"
              << std::endl;
  }
  return removed;
}

}  // namespace exclprobns

#endif
