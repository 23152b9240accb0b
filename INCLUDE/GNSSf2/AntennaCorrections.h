#ifndef GNSSF2_ANTENNACORRECTIONS_H
#define GNSSF2_ANTENNACORRECTIONS_H

// Antenna phase-centre corrections from the ANTEX calibrations: the receiver
// antenna's offset along the line of sight and its variation by zenith angle
// and azimuth, the satellite antenna's offset (body frame) and its variation
// by nadir angle. Each correction (m) is the offset projected on the line of
// sight minus the variation: the amount the observation of the phase centre
// exceeds that of the reference point. The caller chooses the sign with
// which it enters its observations.

#include <cstdint>

#include "GNSS/AntennaPCV.h"
#include "GNSS/antexNew.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "matrix/matrix.h"

// The frequency pair of a satellite's system: the ANTEX slots of the first
// and second frequency and their wavelengths (m; 0 for a GLONASS slot whose
// channel is not known).
struct AntennaCarriers {
  bool galileo = false;  // second frequency E5b (C7, L7) rather than L2 (P2, L2)
  int16_t slot1 = 0, slot2 = 0;
  long double lamb1 = 0, lamb2 = 0;
};

// The carriers of satellite sat; false when its system is not processed
// (gps, gln, gal) or the number lies outside the three systems.
bool AntennaCarriersOf(int32_t sat, bool gps, bool gln, bool gal, AntennaCarriers& cr);

// m, an offset (north, east, up; m) projected on the line of sight at
// elevation E and azimuth A (rad), in double precision as the calibrations.
long double LineOfSightOffset(const neu& off, long double E, long double A);

// m, receiver antenna corrections c1, c2 of the two frequencies of cr for a
// satellite at elevation E and azimuth A (rad), from the offsets off of the
// six slots and the variations of the selected antenna of atx. The
// variations are looked up at the azimuth shifted by azmOffsetDeg (deg, an
// antenna not turned to north), folded into 0..360.
void ReceiverAntennaCorrection(antex& atx, const neu off[antexns::NFREQ], const AntennaCarriers& cr, long double E,
                               long double A, double azmOffsetDeg, long double& c1, long double& c2);

// m, satellite antenna corrections c1, c2 of satellite sat at epoch eph seen
// from a station at station (m) of geocentric distance recMag (m), the
// satellite at satPos (m) and geocentric distance satDist (m) and elevation E
// (rad), the Sun at sun (m, Earth-fixed). With withOffset (orbits of the
// centre of mass) the first-frequency offset enters both frequencies. False
// when the ANTEX file has no antenna of the satellite for the epoch: the
// corrections are then 0.
bool SatelliteAntennaCorrection(antex& atx, int32_t sat, const mjd& eph, const AntennaCarriers& cr, long double E,
                                long double recMag, long double satDist, const xyzt& satPos, const xyz& sun,
                                const xyz& station, bool withOffset, long double& c1, long double& c2);

namespace antcorrns {

inline void Add(bool hasType, matrix<gnssobs>& t, int32_t k, long double v) {
  if (hasType && !t(k).IsNull()) t(k) += v;
}

}  // namespace antcorrns

// Adds c1 (m) to the observations of record k on the first frequency and c2
// (m) to those on the second, phases in cycles, each only when the header
// lists the type and the record has the value; without a known wavelength
// the phases stay. For any header and data pair with the type flags iL1, iC1,
// iP1, iL2, iP2, iL7, iC7 and the gnssobs tables of those names.
template <class Header, class Data>
void AddAntennaCorrection(const Header& h, Data& d, int32_t k, const AntennaCarriers& cr, long double c1,
                          long double c2) {
  if (cr.lamb1 > 0.0L) antcorrns::Add(h.iL1, d.L1, k, c1 / cr.lamb1);
  antcorrns::Add(h.iC1, d.C1, k, c1);
  antcorrns::Add(h.iP1, d.P1, k, c1);
  if (cr.galileo) {
    if (cr.lamb2 > 0.0L) antcorrns::Add(h.iL7, d.L7, k, c2 / cr.lamb2);
    antcorrns::Add(h.iC7, d.C7, k, c2);
  } else {
    if (cr.lamb2 > 0.0L) antcorrns::Add(h.iL2, d.L2, k, c2 / cr.lamb2);
    antcorrns::Add(h.iP2, d.P2, k, c2);
  }
}

#endif
