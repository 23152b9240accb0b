/*
 * Adds ANTEX antenna phase-centre corrections to the codes and phases of the records, first for
 * the receiver antenna and then for the satellite antennas. ApplyATXVal does nothing without the
 * ANTEX option and runs the two passes in that order. Both passes read the elevation, azimuth and,
 * for satellites, distance and position that CalculateAE stored per record in MurdelC. They skip
 * records whose geometry was never set. The satellite pass also changes the global ANTEX warning
 * level around each lookup and leaves the system combination coefficients set.
 */
#include "Kolmir_AntennaPhaseCenter.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <set>

#include "GNSS/AntennaPCV.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/antexNew.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSSf2/AntennaCorrections.h"
#include "GNSSf2/ReceiverAntennaSelection.h"
#include "GNSSf2/SystemCoefficients.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ApplyATXVal():" << text << std::endl;
}

// rad: a record without a satellite position keeps elevation and azimuth 0.
constexpr long double kNoGeometry = 0.0001L;

// Only both angles near zero count as missing geometry: an elevation of 0.00005 rad with azimuth
// 1.2 rad is still processed.
bool NoGeometry(long double E, long double A) { return std::fabs(A) < kNoGeometry && std::fabs(E) < kNoGeometry; }

bool Carriers(const MurdelC& gc, int32_t sat, AntennaCarriers& cr) {
  return AntennaCarriersOf(sat, gc.isGPS, gc.isGLN, gc.isGAL, cr);
}

void ReceiverPass(MurdelC& gc) {
  Log(gc.verbose, " ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS)!!");
  Log(gc.verbose, "           Receiver antenna phase offset and variations");
  ProgramSubSubTitle("ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS):", 0);
  std::ostream& o = std::cout;
  RINEXData& d = gc.rnxd;
  // The antenna is chosen for the date of the first epoch; a file without epochs passes a
  // default-constructed mjd.
  const mjd first = d.nepochall > 0 ? d.GetMJD(0) : mjd();
  // Without a matching antenna this pass adds nothing, but ApplyATXVal still runs the satellite
  // pass.
  if (!SelectReceiverAntenna(gc.atx, gc.rnxh.anttype.c_str(), gc.rnxh.antnumb.c_str(), first, "  ", o)) return;
  neu off[antexns::NFREQ];  // m
  ReceiverAntennaOffsets(gc.atx, off, o);

  // The azimuth offset applies only when its option was given; otherwise 0 deg.
  const double azmOffset = gc.isAzmOffAtx ? gc.AzmOffAtx : 0.0;  // deg
  for (long k = 0; k < d.nsatall; ++k) {
    const long double E = gc.ELV(k), A = gc.AZM(k);  // rad
    if (NoGeometry(E, A)) continue;
    AntennaCarriers cr;
    if (!Carriers(gc, d.sat(k), cr)) continue;
    long double c1 = 0, c2 = 0;  // m
    ReceiverAntennaCorrection(gc.atx, off, cr, E, A, azmOffset, c1, c2);
    // Only the first-carrier correction is kept apart, and only when isPRCorr made SizeTables
    // create the prcAtx table.
    if (gc.isPRCorr) gc.prcAtx(k) = c1;
    AddAntennaCorrection(gc.rnxh, d, k, cr, c1, c2);
  }
}

// The ionosphere-free coefficients of the record's system are left set for
// the steps that follow.
void SetCombinationCoefficients(int32_t sat) {
  // Galileo has its own setter; GPS and GLONASS are chosen by the satellite number.
  if (satsys::IsGAL(sat))
    syscoefns::SetGLCGalileo(syscoefns::kGLCIon);
  else
    syscoefns::SetGLC(sat, syscoefns::kGLCIon);
}

// Broadcast orbits refer to the satellite antenna phase centre already.
bool BroadcastOrbit(const MurdelC& gc, int32_t sat) {
  return (satsys::IsGPS(sat) && gc.isGPSnav) || (satsys::IsGLN(sat) && gc.isGLNnav) ||
         (satsys::IsGAL(sat) && gc.isGALnav);
}

void SatellitePass(MurdelC& gc) {
  Log(gc.verbose, "           Satellite antenna phase variations");
  std::ostream& o = std::cout;
  o << "  GNSS satellite phase center offset  :";
  RINEXData& d = gc.rnxd;
  // A satellite the ANTEX file lacks is reported at its first record only:
  // its later records stay without correction, quietly.
  std::set<int32_t> missing;
  // The configured warning level, put back after every lookup so that silencing one satellite does
  // not silence the rest.
  const int16_t warns = antexns::PrintWarns;

  long k0 = 0;  // first record of epoch i
  for (long i = 0; i < d.nepochall; ++i) {
    // Epoch i owns nsat(i) consecutive records from k0; e.g. k0 20 and nsat 7 give records 20 to
    // 26 and k1 27.
    const long k1 = k0 + d.nsat(i);
    const xyz sun = gc.SunMag(i) * gc.posSunUnit(i);  // m
    const mjd eph = d.epoch(i);
    for (long k = k0; k < k1; ++k) {
      const long double dist = gc.SAT_DIST(k);  // m
      // A distance under 1 m marks a record that got no satellite position.
      if (dist < 1.0L || NoGeometry(gc.ELV(k), gc.AZM(k))) continue;
      const int16_t n = d.sat(k);
      AntennaCarriers cr;
      if (!Carriers(gc, n, cr)) continue;
      SetCombinationCoefficients(n);

      const bool known = missing.count(n) != 0;
      // A satellite already reported missing is looked up with warnings off, so the lookup does
      // not repeat them at every record.
      antexns::PrintWarns = known ? static_cast<int16_t>(antexns::NO) : warns;
      long double c1 = 0, c2 = 0;  // m
      // The flag before the outputs is false when the satellite's system uses broadcast orbits.
      const bool found = SatelliteAntennaCorrection(gc.atx, n, eph, cr, gc.ELV(k), gc.RecMag, dist, gc.SAT_POS(k),
                                                    sun, gc.RecPosFC, !BroadcastOrbit(gc, n), c1, c2);
      antexns::PrintWarns = warns;
      if (!found) {
        if (!known) {
          o << std::endl << "    Satellite: " << std::setw(4) << n << "    epoch: " << eph
            << "     -> NO PCV INFORMATION FOUND";
          missing.insert(n);
        }
        continue;
      }
      AddAntennaCorrection(gc.rnxh, d, k, cr, c1, c2);
    }
    k0 = k1;
  }
  // The OK note appears only when no satellite was missing; otherwise the list of missing
  // satellites simply ends with the blank lines.
  if (missing.empty()) o << " All satellites OK" << std::endl;
  o << std::endl << std::endl;
}

}  // namespace

void ApplyATXVal(MurdelC& gc) {
  // Without the ANTEX option neither pass runs.
  if (!gc.isAtx) return;
  ReceiverPass(gc);
  SatellitePass(gc);
}
