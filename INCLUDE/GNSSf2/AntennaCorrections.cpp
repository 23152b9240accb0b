#include "GNSSf2/AntennaCorrections.h"

#include <cmath>

#include "GNSS/GNSSSatBasis.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "funkcije/KotnePretvorbe.h"
#include "funkcije/Trig80.h"

namespace {

// The GLONASS wavelengths come from the per-slot tables of the 32 slots;
// the data readers admit no other GLONASS number.
bool InSlotTables(int32_t sat) { return sat >= 101 && sat <= 100 + GLONASSc::NSlot; }

}  // namespace

bool AntennaCarriersOf(int32_t sat, bool gps, bool gln, bool gal, AntennaCarriers& cr) {
  if (satsys::IsGPS(sat) && gps) {
    cr = {false, antexns::FREQ1G, antexns::FREQ2G, GPSc::lamb1, GPSc::lamb2};
    return true;
  }
  if (InSlotTables(sat) && gln) {
    cr = {false, antexns::FREQ1R, antexns::FREQ2R, GLONASSc::lamb(sat - 101, 0), GLONASSc::lamb(sat - 101, 1)};
    return true;
  }
  if (satsys::IsGAL(sat) && gal) {
    cr = {true, antexns::FREQ1E, antexns::FREQ7E, GALILEOc::lamb1, GALILEOc::lamb2};
    return true;
  }
  return false;
}

namespace {

// Sines and cosines of a line of sight, formed once for both frequencies.
struct SightAngles {
  long double sinE, cosE, sinA, cosA;
  SightAngles(long double E, long double A) {
    // Azimuths run to 2 pi: the library's own reduction would be slow.
    trig80::SinCos(E, sinE, cosE);
    trig80::SinCos(A, sinA, cosA);
  }
};

long double Project(const neu& off, const SightAngles& s) {
  const double on = static_cast<double>(off.GetN());
  const double oe = static_cast<double>(off.GetE());
  const double ou = static_cast<double>(off.GetU());
  return oe * s.cosE * s.sinA + on * s.cosE * s.cosA + ou * s.sinE;
}

}  // namespace

long double LineOfSightOffset(const neu& off, long double E, long double A) { return Project(off, SightAngles(E, A)); }

void ReceiverAntennaCorrection(antex& atx, const neu off[antexns::NFREQ], const AntennaCarriers& cr, long double E,
                               long double A, double azmOffsetDeg, long double& c1, long double& c2) {
  const double zen = 90.0 - static_cast<double>(rad2deg(E));  // deg
  double azm = static_cast<double>(rad2deg(A));               // deg
  if (azmOffsetDeg != 0.0) {
    azm += azmOffsetDeg;
    if (azm < 0.0) azm += 360.0;
    if (azm > 360.0) azm -= 360.0;
  }
  double pcv[antexns::NFREQ];  // m
  atx.GetAntennaPCV(zen, azm, pcv[0], pcv[1], pcv[2], pcv[3], pcv[4], pcv[5]);
  const SightAngles sight(E, A);
  c1 = Project(off[cr.slot1], sight) - pcv[cr.slot1];
  c2 = Project(off[cr.slot2], sight) - pcv[cr.slot2];
}

bool SatelliteAntennaCorrection(antex& atx, int32_t sat, const mjd& eph, const AntennaCarriers& cr, long double E,
                                long double recMag, long double satDist, const xyzt& satPos, const xyz& sun,
                                const xyz& station, bool withOffset, long double& c1, long double& c2) {
  const double nadir = static_cast<double>(rad2deg(std::asin(std::cos(E) * recMag / satDist)));  // deg
  atx.SetSatellite(static_cast<int16_t>(sat), eph);
  const bool found = atx.GetAtxIndex() != -1;
  // A satellite antenna is calibrated on its own system's frequencies only:
  // its variations are taken from that pair of the six slots.
  double pcv[antexns::NFREQ];  // m
  atx.GetAntennaPCV(nadir, 0.0, pcv[0], pcv[1], pcv[2], pcv[3], pcv[4], pcv[5]);
  long double along = 0.0L;  // m, satellite offset along the line of sight
  if (withOffset) {
    neu off;
    atx.GetAntennaOffset(off, cr.slot1);
    xyz X, Y, Z;
    GNSSSatBasis(X, Y, Z, satPos, sun);
    // Body-frame x, y, z of the offset are kept in its n, e, u fields.
    const xyz dOff = off.GetN() * X + off.GetE() * Y + off.GetU() * Z;
    const xyz r = (station - satPos).GetUnitVector(1.0L);
    along = r * dOff;
  }
  c1 = along - pcv[cr.slot1];
  c2 = along - pcv[cr.slot2];
  return found;
}
