/*
 * Builds the axes from the satellite's position, the Sun direction and two normalised cross
 * products.
 */
#include "GNSS/GNSSSatBasis.h"

void GNSSSatBasis(xyz& Xv, xyz& Yv, xyz& Zv, const xyzt& pSat, const xyz& pSun) {
  xyz sat;
  sat = pSat;
  Zv = sat.GetUnitVector(-1);
  const xyz s = (pSun - sat).GetUnitVector(1);
  Yv = CrossP(Zv, s).GetUnitVector(1);
  Xv = CrossP(Yv, Zv).GetUnitVector(1);
}
