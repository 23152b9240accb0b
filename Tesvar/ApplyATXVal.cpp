#include "ApplyATXVal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "GNSS/AntennaPCV.h"
#include "GNSS/GNSSSatBasis.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/antexNew.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/matrix.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ApplyATXVal():" << text << std::endl;
}

enum class Sys { GPS, GLN, GAL };

// The frequency pair of a record's satellite system: the ANTEX slots of the
// first and second frequency and their wavelengths (m).
struct Carriers {
  Sys sys;
  int16_t slot1, slot2;
  long double lamb1, lamb2;
};

// The carriers of satellite n; false when its system is not processed.
bool CarriersOf(const TesvarC& gc, int32_t n, Carriers& cr) {
  if (n >= 1 && n <= 99 && gc.isGPS) {
    cr = {Sys::GPS, antexns::FREQ1G, antexns::FREQ2G, GPSc::lamb1, GPSc::lamb2};
    return true;
  }
  // The GLONASS wavelengths come from the per-slot tables of the 32 slots;
  // the data reader admits no other GLONASS number.
  if (n >= 101 && n <= 100 + GLONASSc::NSlot && gc.isGLN) {
    cr = {Sys::GLN, antexns::FREQ1R, antexns::FREQ2R, GLONASSc::lamb(n - 101, 0), GLONASSc::lamb(n - 101, 1)};
    return true;
  }
  if (n >= 200 && n <= 299 && gc.isGAL) {
    cr = {Sys::GAL, antexns::FREQ1E, antexns::FREQ7E, GALILEOc::lamb1, GALILEOc::lamb2};
    return true;
  }
  return false;
}

void Add(bool has, matrix<gnssobs>& t, int32_t k, long double v) {
  if (has && !t(k).IsNull()) t(k) += v;
}

// Adds c1 (m) to the observations of the first frequency and c2 (m) to those
// of the second; phases in cycles. Without a known wavelength (a GLONASS
// satellite whose channel is not known) the phases are left as they are.
void Correct(TesvarC& gc, int32_t k, const Carriers& cr, long double c1, long double c2) {
  const PhsDiffHeader& h = gc.sdh;
  PhsDiffData& d = gc.sdd;
  if (cr.lamb1 > 0.0L) Add(h.iL1, d.L1, k, c1 / cr.lamb1);
  Add(h.iC1, d.C1, k, c1);
  Add(h.iP1, d.P1, k, c1);
  if (cr.sys == Sys::GAL) {
    if (cr.lamb2 > 0.0L) Add(h.iL7, d.L7, k, c2 / cr.lamb2);
    Add(h.iC7, d.C7, k, c2);
  } else {
    if (cr.lamb2 > 0.0L) Add(h.iL2, d.L2, k, c2 / cr.lamb2);
    Add(h.iP2, d.P2, k, c2);
  }
}

// Offset of a receiver antenna (components in double, m) projected on the
// line of sight at elevation E and azimuth A (rad).
long double Projection(const neu& o, long double E, long double A) {
  const double on = static_cast<double>(o.GetN());
  const double oe = static_cast<double>(o.GetE());
  const double ou = static_cast<double>(o.GetU());
  return oe * std::cos(E) * std::sin(A) + on * std::cos(E) * std::cos(A) + ou * std::sin(E);
}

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
  gc.atx.SetAntenna(type, serial, d.GetMJD(0));
  if (gc.atx.GetAtxIndex() == -1) {
    gc.atx.SetAntenna(type);
    o << "  GNSS antenna match criterium: TYPE [and DATE VALIDITY]" << std::endl;
  } else {
    o << "  GNSS antenna match criterium: TYPE and SERIAL and DATE VALIDITY" << std::endl;
  }
  o << "  GNSS antenna phase center offset    : " << type << " [" << serial << "]" << std::endl;
  if (gc.atx.GetAtxIndex() == -1) {
    char msg[160];
    std::snprintf(msg, sizeof(msg),
                  "RECEIVER ANTENNA -%s- NOT FOUND IN ANTEX FILE - NO OFFSET AND VARIATIONS APPLED!", type);
    ProgramWarning(prgutil::PrgName, msg);
    o << "   NOT FOUND IN ANTEX FILE -> SETTING ALL PARAMETERS TO 0.0" << std::endl << std::endl;
    return;
  }

  neu off[antexns::NFREQ];  // m
  for (int16_t f = 0; f < antexns::NFREQ; ++f) gc.atx.GetAntennaOffset(off[f], f);
  neuns::NDecNE = 2;
  neuns::NDecU = 2;
  neuns::Unit = 1000;  // mm
  neuns::WidthU = 8;
  neuns::WidthNE = 8;
  o << "     GPS carriers [L1/L2]    [NEU][mm]:" << off[0] << " / " << off[1] << std::endl;
  o << "     GLONASS carriers [L1/L2][NEU][mm]:" << off[2] << " / " << off[3] << std::endl;
  o << "     GALILEO carriers [L1/L7][NEU][mm]:" << off[4] << " / " << off[5] << std::endl;
  o << "  Reduction to Antenna Reference Point (ARP)!" << std::endl << std::endl;

  const int32_t n = d.GetNObs();
  for (int32_t k = 0; k < n; ++k) {
    Carriers cr;
    if (!CarriersOf(gc, d.sat(k), cr)) continue;
    // A record without a satellite position has elevation and azimuth 0.
    const long double E = gc.ELV(k, c), A = gc.AZM(k, c);  // rad
    const double zen = 90.0 - static_cast<double>(rad2deg(E));  // deg
    const double azm = static_cast<double>(rad2deg(A));         // deg
    double pcv[antexns::NFREQ];                                 // m
    gc.atx.GetAntennaPCV(zen, azm, pcv[0], pcv[1], pcv[2], pcv[3], pcv[4], pcv[5]);
    const long double p1 = Projection(off[cr.slot1], E, A);
    const long double p2 = Projection(off[cr.slot2], E, A);
    const long double sign = base ? 1.0L : -1.0L;
    Correct(gc, k, cr, sign * (pcv[cr.slot1] - p1), sign * (pcv[cr.slot2] - p2));
  }
}

void SetCombinationCoefficients(Sys sys, bool rover) {
  switch (sys) {
    case Sys::GPS:
      GLC::LCion1 = GPSc::LCion1;
      GLC::LCion2 = GPSc::LCion2;
      if (rover) {
        GLC::LCwl1 = GPSc::LCwl1;
        GLC::LCwl2 = GPSc::LCwl2;
      }
      break;
    case Sys::GLN:
      GLC::LCion1 = GLONASSc::LCion1;
      GLC::LCion2 = GLONASSc::LCion2;
      if (rover) {
        GLC::LCwl1 = GLONASSc::LCwl1;
        GLC::LCwl2 = GLONASSc::LCwl2;
      }
      break;
    case Sys::GAL:
      GLC::LCion1 = GALILEOc::LCion1;
      GLC::LCion2 = GALILEOc::LCion2;
      if (rover) {
        GLC::LCwl1 = GALILEOc::LCwl1;
        GLC::LCwl2 = GALILEOc::LCwl2;
      }
      break;
  }
}

// Broadcast orbits refer to the satellite antenna phase centre already.
bool BroadcastOrbit(const TesvarC& gc, Sys sys) {
  return (sys == Sys::GPS && gc.isGPSnav) || (sys == Sys::GLN && gc.isGLNnav) || (sys == Sys::GAL && gc.isGALnav);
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
    const int32_t k1 = k0 + d.nsat(i);
    const xyz sun = gc.SunMag(i) * gc.posSunUnit(i);  // m
    const mjd eph = d.epoch(i);
    for (int32_t k = k0; k < k1; ++k) {
      const long double dist = gc.SAT_DIST(k, c);  // m
      if (dist < 1.0L) continue;
      const int16_t n = d.sat(k);
      Carriers cr;
      if (!CarriersOf(gc, n, cr)) continue;
      SetCombinationCoefficients(cr.sys, !base);

      const long double E = gc.ELV(k, c);
      const double nadir = static_cast<double>(rad2deg(std::asin(std::cos(E) * mag / dist)));  // deg
      gc.atx.SetSatellite(n, eph);
      if (gc.atx.GetAtxIndex() == -1) {
        o << std::endl << "    Satellite: " << std::setw(4) << n << "    epoch: " << eph << "     -> NO PCV INFORMATION FOUND";
        ++problems;
      }
      // A satellite antenna is calibrated on its own system's frequencies
      // only: its variations are taken from that pair of the six slots.
      double pcv[antexns::NFREQ];  // m
      gc.atx.GetAntennaPCV(nadir, 0.0, pcv[0], pcv[1], pcv[2], pcv[3], pcv[4], pcv[5]);

      long double along = 0.0L;  // m, satellite offset along the line of sight
      if (!BroadcastOrbit(gc, cr.sys)) {
        neu off;
        gc.atx.GetAntennaOffset(off, cr.slot1);
        xyz X, Y, Z;
        GNSSSatBasis(X, Y, Z, gc.SAT_POS(k, c), sun);
        // Body-frame x, y, z of the offset are kept in its n, e, u fields.
        const xyz dOff = off.GetN() * X + off.GetE() * Y + off.GetU() * Z;
        const xyz r = (station - gc.SAT_POS(k, c)).GetUnitVector(1.0L);
        along = r * dOff;
      }
      const long double sign = base ? 1.0L : -1.0L;
      Correct(gc, k, cr, sign * (pcv[cr.slot1] - along), sign * (pcv[cr.slot2] - along));
    }
    k0 = k1;
  }
  if (problems == 0) o << " All satellites OK" << std::endl;
  o << std::endl;
  if (!base) o << std::endl;
}

}  // namespace

void ApplyATXVal(TesvarC& gc) {
  if (!gc.isAtx) return;
  ReceiverPass(gc, 0);
  SatellitePass(gc, 0);
  ReceiverPass(gc, 1);
  SatellitePass(gc, 1);
}
