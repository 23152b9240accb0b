#include "GNSSf2/GNSS_PhaseWindUp.h"

#include <algorithm>
#include <cmath>

#include "GNSS/GNSSSatBasis.h"
#include "GNSS/g_lg.h"
#include "GNSS/neu.h"
#include "GNSSf2/sign.h"
#include "funkcije/KotnePretvorbe.h"

ReceiverDipoles ReceiverDipolesAt(const flh& station) {
  return {lg2g(neu(1.0L, 0.0L, 0.0L), station), lg2g(neu(0.0L, -1.0L, 0.0L), station)};
}

long double WindUpCycles(const xyz& R, const xyzt& P, const xyz& sun, const ReceiverDipoles& rec, bool blockIIR) {
  const xyz kv = (R - P).GetUnitVector(1.0L);  // satellite to station
  xyz X, Y, Z;
  GNSSSatBasis(X, Y, Z, P, sun);
  if (blockIIR) {
    X *= -1.0L;
    Y *= -1.0L;
  }
  // Wu, Wu, Hajj, Bertiger, Lichten (1993), Manuscripta Geodaetica 18:
  // effective dipoles of the transmitting and receiving antennas.
  const xyz Ds = (X - kv * (kv * X) - CrossP(kv, Y)).GetUnitVector(1.0L);
  const xyz Dr = (rec.x - kv * (kv * rec.x) + CrossP(kv, rec.y)).GetUnitVector(1.0L);
  const long double zeta = kv * CrossP(Ds, Dr);
  // Rounding can carry the cosine of nearly parallel dipoles past 1.
  const long double cosang = std::min(1.0L, std::max(-1.0L, Ds * Dr));
  return sign(zeta) * std::acos(cosang) / (2.0L * kotns::piExt);
}

bool WindUpBlockIIR(antex& atx, bool useAtx, int16_t sat, const mjd& t) {
  if (!useAtx) return false;
  atx.SetSatellite(sat, t);
  return atx.IsBlockIIR();
}

long double WindUpTrack::Next(const mjd& t, long double w) {
  if (!runs_.Opens(t)) w -= std::round(w - wPrev_);
  runs_.Add(t, w);
  wPrev_ = w;
  return w;
}
