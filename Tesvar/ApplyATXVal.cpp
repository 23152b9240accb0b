/*
 * Applies ANTEX receiver and satellite antenna corrections to the single-difference observations
 * in place. ApplyATXVal handles the base (column 0) and then the rover (column 1), running a
 * receiver pass and then a satellite pass for each. Each pass walks the records, skips those whose
 * carriers cannot be found, and adds the per-carrier corrections times the station's sign. The
 * receiver pass picks the station's antenna by type and serial from the header. The satellite pass
 * uses the per-record geometry, the Sun at each epoch and the station position, and lists records
 * without satellite variations on standard output.
 */
#include "ApplyATXVal.h"

#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "GNSS/AntennaPCV.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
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

bool Carriers(const TesvarC& gc, int32_t sat, AntennaCarriers& cr) {
  return AntennaCarriersOf(sat, gc.isGPS, gc.isGLN, gc.isGAL, cr);
}

// The base's corrections enter its observations with the opposite sign of
// the rover's: the single differences are rover minus base.
long double StationSign(int c) { return c == 0 ? -1.0L : 1.0L; }

void ReceiverPass(TesvarC& gc, int c) {
  const bool base = c == 0;
  const int row = base ? PhsDiffHeader::BASE : PhsDiffHeader::ROVER;
  const PhsDiffHeader& h = gc.sdh;
  PhsDiffData& d = gc.sdd;
  std::ostream& o = std::cout;
  Log(gc.verbose, base ? " ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS) - BASE RECEIVER!!"
                       : " ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS) - ROVER RECEIVER!!");
  Log(gc.verbose, "           Receiver antenna phase offset and variations");

  if (base) ProgramSubSubTitle("ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS):", 0);
  char title[128];
  std::snprintf(title, sizeof(title), base ? "GNSS ANTENNA ON BASE STATION: %s" : "GNSS ANTENNA ON ROVER STATION: %s",
                h.mname[row]);
  ProgramSubSubSubTitle(title, 2);

  const char* type = h.anttype[row];
  const char* serial = h.antserial[row];
  // The antenna is chosen for the first epoch. Without a match, this station gets no receiver
  // correction, but its satellite pass still runs.
  if (!SelectReceiverAntenna(gc.atx, type, serial, d.GetMJD(0), " ", o)) return;
  neu off[antexns::NFREQ];  // m
  ReceiverAntennaOffsets(gc.atx, off, o);

  const int32_t n = d.GetNObs();
  for (int32_t k = 0; k < n; ++k) {
    AntennaCarriers cr;
    if (!Carriers(gc, d.sat(k), cr)) continue;
    // A record without a satellite position has elevation and azimuth 0.
    long double c1 = 0, c2 = 0;  // m
    ReceiverAntennaCorrection(gc.atx, off, cr, gc.ELV(k, c), gc.AZM(k, c), 0.0, c1, c2);
    // Base corrections are negated: a c1 of 0.012 m on the base enters as -0.012 m.
    AddAntennaCorrection(h, d, k, cr, StationSign(c) * c1, StationSign(c) * c2);
  }
}

// The ionosphere-free coefficients of the record's system, and for the
// rover its wide-lane ones too, are left set for the steps that follow.
void SetCombinationCoefficients(int32_t sat, bool rover) {
  // Bit mask: the ionosphere-free coefficients are always set, and for the rover the wide-lane
  // ones as well.
  const unsigned parts = syscoefns::kGLCIon | (rover ? syscoefns::kGLCLanes : 0u);
  if (satsys::IsGAL(sat))
    syscoefns::SetGLCGalileo(parts);
  else
    syscoefns::SetGLC(sat, parts);
}

// Broadcast orbits refer to the satellite antenna phase centre already.
bool BroadcastOrbit(const TesvarC& gc, int32_t sat) {
  return (satsys::IsGPS(sat) && gc.isGPSnav) || (satsys::IsGLN(sat) && gc.isGLNnav) ||
         (satsys::IsGAL(sat) && gc.isGALnav);
}

void SatellitePass(TesvarC& gc, int c) {
  const bool base = c == 0;
  PhsDiffData& d = gc.sdd;
  std::ostream& o = std::cout;
  Log(gc.verbose, "           Satellite antenna phase variations");
  o << "  GNSS satellite phase center offset  :";
  int32_t problems = 0;
  const xyz& station = base ? gc.RecPosFC_BASE : gc.RecPosFC_ROVER;
  const long double mag = base ? gc.RecMag_BASE : gc.RecMag_ROVER;  // m

  int32_t k0 = 0;  // first record of epoch i
  for (int32_t i = 0; i < d.GetNEpoch(); ++i) {
    // Records are stored epoch by epoch, so epoch i spans k0 to k0 + nsat(i) - 1.
    const int32_t k1 = k0 + d.nsat(i);
    const xyz sun = gc.SunMag(i) * gc.posSunUnit(i);  // m
    const mjd eph = d.epoch(i);
    for (int32_t k = k0; k < k1; ++k) {
      const long double dist = gc.SAT_DIST(k, c);  // m
      // A distance under 1 m means the record has no satellite position.
      if (dist < 1.0L) continue;
      const int16_t n = d.sat(k);
      AntennaCarriers cr;
      if (!Carriers(gc, n, cr)) continue;
      SetCombinationCoefficients(n, !base);

      long double c1 = 0, c2 = 0;  // m
      // The last flag asks for the satellite offset only when the orbit is precise rather than
      // broadcast.
      if (!SatelliteAntennaCorrection(gc.atx, n, eph, cr, gc.ELV(k, c), mag, dist, gc.SAT_POS(k, c), sun, station,
                                      !BroadcastOrbit(gc, n), c1, c2)) {
        o << std::endl << "    Satellite: " << std::setw(4) << n << "    epoch: " << eph << "     -> NO PCV INFORMATION FOUND";
        ++problems;
      }
      // The correction is added even when no variations were found; such a record is only counted
      // and listed.
      AddAntennaCorrection(gc.sdh, d, k, cr, StationSign(c) * c1, StationSign(c) * c2);
    }
    k0 = k1;
  }
  if (problems == 0) o << " All satellites OK" << std::endl;
  o << std::endl;
  if (!base) o << std::endl;
}

}  // namespace

// The rover's satellite pass comes last, so the coefficients left set include its wide-lane ones.
void ApplyATXVal(TesvarC& gc) {
  // Without an ANTEX file, nothing is printed and the observations stay as they are.
  if (!gc.isAtx) return;
  ReceiverPass(gc, 0);
  SatellitePass(gc, 0);
  ReceiverPass(gc, 1);
  SatellitePass(gc, 1);
}
