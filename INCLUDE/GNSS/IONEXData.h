#ifndef GNSS_IONEXDATA_H
#define GNSS_IONEXDATA_H

// The vertical TEC maps and RMS maps of an IONEX file, and the ionospheric
// delay of a signal from them: bilinear interpolation in the grid, linear
// interpolation between consecutive maps and the single-layer mapping
// function.

#include <cstdint>
#include <istream>
#include <string>

#include "GNSS/IONEXHeader.h"
#include "GNSS/TEC.h"
#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class IONEXData {
 public:
  explicit IONEXData(IONEXHeader& head);

  // Grid dimensions from the header's grid definition; false when the grid
  // cannot be used (zero or wrongly signed increments, fewer than two nodes
  // in latitude or longitude, maps not north to south and west to east).
  static bool GridDims(const IONEXHeader& h, int32_t& nhgt, int32_t& nlat, int32_t& nlon);

  // Sizes EPH, TECVAL and TECRMS from the header; an unusable grid ends the
  // run with the program's error frame.
  void SetDimensions();

  // Reads the TEC maps and, when nRMSMaps equals the number of maps, the RMS
  // maps that follow them (nRMSMaps 0: the file has none and every RMS node
  // is not available). The stream stands after the header. A truncated or
  // damaged map ends the run naming the file and the line.
  void ReadMaps(std::istream& in, IonexSource& src, int32_t nRMSMaps);

  // Delay of a signal received at epoch eph by a station at latitude beta
  // and longitude la under elevation elev (degrees): in metres on GPS L1
  // (Unit 0) or in TEC units (other Unit), from the TEC maps (tecv 0) or
  // the RMS maps (other tecv). Type 0: nearest node, 1: bilinear in space and
  // linear in time, 2: maps rotated with the Earth; another Type warns and is
  // set to 2. Epochs, latitudes and longitudes outside the maps, and a point
  // where the maps give no value, end the run with the program's error frame.
  long double CalcIonDelay(const mjd& eph, const long double& beta, const long double& la,
                           const long double& elev, const int32_t& Unit, int32_t& Type,
                           const int32_t& tecv);
  // The same with the epoch as seconds from 0:00 of the day of the first map
  // (beyond 86400 on the following days).
  long double CalcIonDelay(const long double& secd, const long double& beta, const long double& la,
                           const long double& elev, const int32_t& Unit, int32_t& Type,
                           const int32_t& tecv);

  // The maps give a delay at epoch t (the time test of CalcIonDelay).
  bool ServesEpoch(const mjd& t) const;

  int32_t neph;  // number of maps
  int32_t nhgt;  // number of heights
  int32_t nlat;  // number of latitudes
  int32_t nlon;  // number of longitudes
  IONEXHeader& ihead;
  matrix<mjd> EPH;  // epoch of each TEC map (neph x 1)
  TEC TECVAL;       // TECU, vertical TEC maps; latitude index b at lat2 + b*|dlat|
  TEC TECRMS;       // TECU, RMS maps, same layout

 private:
  // The delay for an epoch dt seconds after the first map.
  long double Delay(long double dt, long double beta, long double la, long double elev, int32_t Unit,
                    int32_t& Type, int32_t tecv);
  // Maps iT1 and iT2 around an epoch dt seconds after the first map and the
  // fraction dsec between them; the message of the fault when the maps do
  // not reach the epoch, else nullptr.
  const char* TimeCell(long double dt, int32_t& iT1, int32_t& iT2, long double& dsec) const;
  void ReadMapSet(std::istream& in, IonexSource& src, TEC& T, bool isTEC, int32_t& exp10);
  // Longitude cell of la: nodes iL1, iL2 and the fraction dla.
  void LonCell(long double la, int32_t& iL1, int32_t& iL2, long double& dla) const;
  // Bilinear value of map it of T in the cell; not available when the
  // available nodes carry no weight at the point.
  long double InterpolateTECGrid(const TEC& T, int32_t it, int32_t iB1, int32_t iB2, int32_t iL1,
                                 int32_t iL2, long double dbeta, long double dla) const;
  // Linear value between two maps; a map without a value gives way to the
  // other one.
  long double InterpolateTECTime(long double V1, long double V2, long double dsec) const;
};

#endif
