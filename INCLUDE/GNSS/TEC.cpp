/*
 * Stores ionosphere map values in one flat vector laid out by epoch, latitude, height and
 * longitude. Resize fixes the dimensions and fills the vector. Both operator() forms go through
 * Index, which ends the run through the TEC error frames when the table is empty or an index is
 * out of range.
 */
#include "GNSS/TEC.h"

#include "GNSS/TECError.h"

TEC::TEC() : nEpoch(0), nHght(0), nLat(0), nLon(0) {}

TEC::TEC(int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon) : TEC() {
  Resize(nEpoch, nHght, nLat, nLon);
}

TEC::TEC(int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon, long double value) : TEC() {
  Resize(nEpoch, nHght, nLat, nLon, value);
}

void TEC::Resize(int32_t ne, int32_t nh, int32_t nb, int32_t nl) { Resize(ne, nh, nb, nl, 0.0L); }

void TEC::Resize(int32_t ne, int32_t nh, int32_t nb, int32_t nl, long double value) {
  // Negative dimensions end the run; zero dimensions are accepted here but make every later access
  // fail.
  if (ne < 0 || nh < 0 || nb < 0 || nl < 0)
    TECExistError("Function:   Resize\nTEC dimensions not valid: ", ne, nh, nb, nl);
  nEpoch = ne;
  nHght = nh;
  nLat = nb;
  nLon = nl;
  // Swapping with an empty vector releases the old storage before the new size is filled.
  std::vector<long double>().swap(tec);
  tec.assign(static_cast<std::size_t>(ne) * static_cast<std::size_t>(nh) * static_cast<std::size_t>(nb) *
                 static_cast<std::size_t>(nl),
             value);
}

std::size_t TEC::Index(int32_t iEph, int32_t iHgt, int32_t iLat, int32_t iLon) const {
  if (nEpoch == 0 || nHght == 0 || nLat == 0 || nLon == 0)
    TECExistError("Operator:   ()\nTEC object is not set: ", nEpoch, nHght, nLat, nLon);
  if (iEph < 0 || iEph >= nEpoch) TECIndexError("Operator:   ()\nEpoch index not in range: ", iEph, nEpoch);
  if (iHgt < 0 || iHgt >= nHght) TECIndexError("Operator:   ()\nHeight index not in range: ", iHgt, nHght);
  if (iLat < 0 || iLat >= nLat) TECIndexError("Operator:   ()\nLatitude index not in range: ", iLat, nLat);
  if (iLon < 0 || iLon >= nLon) TECIndexError("Operator:   ()\nLongitude index not in range: ", iLon, nLon);
  // Latitude comes before height: with 2 epochs, 1 height, 3 latitudes and 4 longitudes, (1, 0, 2,
  // 3) gives ((1*3 + 2)*1 + 0)*4 + 3 = 23, the last of 24 elements.
  return ((static_cast<std::size_t>(iEph) * nLat + iLat) * nHght + iHgt) * nLon + iLon;
}

long double& TEC::operator()(int32_t iEph, int32_t iHgt, int32_t iLat, int32_t iLon) {
  return tec[Index(iEph, iHgt, iLat, iLon)];
}

const long double& TEC::operator()(int32_t iEph, int32_t iHgt, int32_t iLat, int32_t iLon) const {
  return tec[Index(iEph, iHgt, iLat, iLon)];
}
