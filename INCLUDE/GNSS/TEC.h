#ifndef GNSS_TEC_H
#define GNSS_TEC_H

// Four-dimensional table of ionosphere map values (epoch, height, latitude,
// longitude), every access tested against the dimensions. Nodes without a
// value in the file (IONEX "9999") hold the not-available mark.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

class TEC {
 public:
  TEC();
  TEC(int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon);
  TEC(int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon, long double value);

  // New dimensions and a new array (the old contents are released); with a
  // value every element is set to it, otherwise to 0.
  void Resize(int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon);
  void Resize(int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon, long double value);

  // The value at (iEph, iHgt, iLat, iLon), TEC units; a table not set or an
  // index outside its dimension ends the run with the TEC frame.
  long double& operator()(int32_t iEph, int32_t iHgt, int32_t iLat, int32_t iLon);
  const long double& operator()(int32_t iEph, int32_t iHgt, int32_t iLat, int32_t iLon) const;

  int32_t GetNEpoch() const { return nEpoch; }
  int32_t GetNHght() const { return nHght; }
  int32_t GetNLat() const { return nLat; }
  int32_t GetNLon() const { return nLon; }

  // Mark of a node that the file gives as not available.
  static constexpr long double NotAvailable() { return std::numeric_limits<long double>::quiet_NaN(); }
  static bool IsAvailable(long double v) { return !std::isnan(v); }

 private:
  std::size_t Index(int32_t iEph, int32_t iHgt, int32_t iLat, int32_t iLon) const;

  int32_t nEpoch;  // number of maps
  int32_t nHght;   // number of heights
  int32_t nLat;    // number of latitudes
  int32_t nLon;    // number of longitudes
  // nEpoch*nLat*nHght*nLon values: epochs outermost, then latitudes,
  // heights and longitudes.
  std::vector<long double> tec;
};

#endif
