#ifndef GNSSF2_STATIONMODELTERMS_H
#define GNSSF2_STATIONMODELTERMS_H

// The a-priori model terms of one station towards one satellite: the tide
// range terms (solid Earth, pole, ocean loading), the troposphere delay and
// mapping functions and the ionosphere delay. The model objects are the
// caller's; a null pointer is a model not in use. The displacements and the
// zenith delays depend on the station and the epoch only and are formed once
// per epoch, the range terms per record.

#include <cstdint>

#include "GNSS/IONEX.h"
#include "GNSS/IonKlobuchar.h"
#include "GNSS/OceanTideLoading.h"
#include "GNSS/PoleTide.h"
#include "GNSS/SolidEarthTide.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/StationGeometry.h"

struct TideModels {
  SolidEarthTide* solid = nullptr;  // Sun and Moon set by the caller for the epoch
  PoleTide* pole = nullptr;
  OceanTideLoading* ocean = nullptr;  // the station selected by the caller
};

// m, displacements of one station at one epoch.
struct StationTides {
  xyz solid;  // solid Earth tide (Earth-fixed)
  neu pole;   // pole tide (north, east, up)
  neu ocean;  // ocean tide loading (north, east, up)
};

// m, range terms of one record.
struct TideRanges {
  long double solid = 0, pole = 0, ocean = 0;
};

// Displacements of the station at t from the models in use.
StationTides EpochTides(const TideModels& m, const StationFrame& st, const mjd& t);

// Range terms of the satellite at sat (m), at range rho (m), elevation E and
// azimuth A (rad), from the displacements d; 0 for a model not in use.
TideRanges RecordTideRanges(const TideModels& m, const StationTides& d, const StationFrame& st, const xyzt& sat,
                            long double rho, long double E, long double A);

// Which troposphere terms a solution needs.
struct TropoRequest {
  bool estimate = false;    // zenith wet delay estimated: slant dry only, with the wet mapping function
  bool gradients = false;   // gradients estimated too: their mapping factors
  bool wetMapping = false;  // the wet mapping function in any case (troposphere epoch file)
};

// Slant troposphere terms of one record.
struct TropoTerms {
  long double slant = 0;  // m, slant dry delay, plus the slant wet delay when not estimated
  long double mfWet = 0;  // wet mapping function when requested, else 0
  long double gradN = 0;  // north and east gradient mapping factors when requested, else 0
  long double gradE = 0;
};

// Zenith delays of the station named name at pos and epoch t.
gTropDelay StationZenithTropo(gTropModel& m, const char* name, const flh& pos, const mjd& t);

// Slant terms at elevation E and azimuth A (rad): td holds the zenith delays
// on entry and the evaluated mapping functions on return.
TropoTerms SlantTropo(gTropModel& m, gTropDelay& td, const flh& pos, const mjd& t, long double E, long double A,
                      const TropoRequest& r);

// The ionosphere model in use (one at most).
struct IonoModels {
  const IonKlobuchar* klob = nullptr;
  IONEX* ionx = nullptr;
  int32_t ionexUnit = 0;
  int32_t* ionexProc = nullptr;  // the IONEX reader may change it
  int32_t ionexTecv = 0;
  bool dizeda = false;  // the zenith value of the DiZeda series, mapped here
  bool InUse() const { return klob || ionx || dizeda; }
};

// m on the first frequency, slant ionosphere delay at the station for a
// satellite at elevation E and azimuth A (rad) at epoch t; vertical (m) is
// the DiZeda zenith value of the epoch.
long double SlantIonoDelay(const IonoModels& m, const StationFrame& st, const mjd& t, long double vertical,
                           long double E, long double A);

// The terms of one record at one station: its geometry and every model term
// but the troposphere (whose zenith delays are formed once per epoch).
struct StationRecordTerms {
  long double E = 0, A = 0;  // rad, elevation and azimuth
  long double satDist = 0;   // m, geocentric distance of the satellite
  long double rel = 0;       // m, relativistic path range
  TideRanges tides;          // m
  long double ion = 0;       // m, slant ionosphere delay (0 without a model)
};

// The terms of the satellite at sat (m), at range rho (m) from the station,
// with the station's displacements d of the epoch; the ionosphere at ionEpoch
// with the DiZeda zenith value ionVertical (m).
StationRecordTerms StationTerms(const StationFrame& st, const xyzt& sat, long double rho, const TideModels& tm,
                                const StationTides& d, const IonoModels& im, const mjd& ionEpoch,
                                long double ionVertical);

#endif
