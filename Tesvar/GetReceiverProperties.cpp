/*
 * Settles the station geometry that later models use and prints it in blocks.
 * GetReceiverProperties stops on a file without epochs, then reports names, antennas, receivers
 * and the data span. It takes the a-priori marker positions, from the a-priori coordinate file at
 * the middle epoch when one is in use and otherwise from the header, and stops on any position
 * whose distance from the geocentre is implausible. The header eccentricity moves each marker to
 * its antenna reference point, and the baseline is formed for both. Unit vectors and distances for
 * the solid Earth tide come from the markers.
 */
#include "GetReceiverProperties.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/StationBlock.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

// m: a marker position must lie this close to the Earth's surface to be
// taken as an a-priori position (the header of a file without positions
// carries zeros, from which every model term would be undefined).
constexpr long double kMinGeocentric = 6.0e6L;
// With the lower bound this forms a shell; for example 6378137 m passes, while 0 fails, as does a
// position thousands of kilometres off the surface.
constexpr long double kMaxGeocentric = 7.0e6L;

bool Plausible(const xyz& p) {
  long double r = p.GetLength();
  return std::isfinite(static_cast<double>(r)) && r >= kMinGeocentric && r <= kMaxGeocentric;
}

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::GetReceiverProperties():" << text << std::endl;
}

// The station line of blocks B to G: the marker name right-aligned in 35
// columns and the separator.
std::ostream& Station(const char* name, const char* sep = "   : ") {
  // std::right is sticky, so cout keeps right alignment after this call until something changes
  // it.
  return std::cout << std::right << std::setw(35) << name << sep;
}

void BlockHead(const char* heading) {
  std::cout << heading << std::endl;
  PrintChar('-', 37, 2);
}

void StationReport(TesvarC& gc) {
  const PhsDiffHeader& h = gc.sdh;
  const int B = PhsDiffHeader::BASE, R = PhsDiffHeader::ROVER;
  std::ostream& o = std::cout;
  ProgramSubTitle("GETTING BASE AND ROVER RECEIVER PROPERTIES:", 0);
  o << "  MARKER NAME / MARKER NUMBER         : BASE - " << h.mname[B] << " / " << h.mnumber[B]
    << "     ROVER: " << h.mname[R] << " / " << h.mnumber[R] << std::endl;
  o << "  GNSS antenna type                   : BASE - " << h.anttype[B] << " [" << h.antserial[B]
    << "]     ROVER: " << h.anttype[R] << " [" << h.antserial[R] << "]" << std::endl;
  o << "  GNSS receiver type                  : BASE - " << h.rectype[B] << "     ROVER: " << h.rectype[R]
    << std::endl;
  o << std::endl;

  // neph is at least 1 here, because GetReceiverProperties calls ProgramError on an empty file
  // before it calls this; epoch(neph - 1) is then the last epoch.
  const int32_t neph = gc.sdd.GetNEpoch();
  const mjd first = gc.sdd.epoch(0);
  const mjd last = gc.sdd.epoch(neph - 1);
  PrintDataSpan(first, last);
  o << std::endl;
}

void AprioriPositions(TesvarC& gc) {
  const PhsDiffHeader& h = gc.sdh;
  const int B = PhsDiffHeader::BASE, R = PhsDiffHeader::ROVER;
  if (gc.isAprCrd) {
    // Index (n - 1) / 2 picks the coordinates valid for the data; 5 epochs give index 2 and 4
    // epochs give index 1.
    const mjd mid = gc.sdd.epoch((gc.sdd.GetNEpoch() - 1) / 2);
    gc.RecPos0_BASE = gc.acrd.GetCRD(h.mname[B], h.mnumber[B], mid);
    // IsSite is read right after each lookup, before the rover lookup runs.
    if (!gc.acrd.IsSite()) {
      ProgramWarning(prgutil::PrgName,
                     "BASE SITE NAME NOT LISTED IN APRIORI COORDINATE FILE - USING VALUES FROM SINGLE DIFFERENCES "
                     "FILE!");
      gc.RecPos0_BASE = h.X0(B);
    }
    gc.RecPos0_ROVER = gc.acrd.GetCRD(h.mname[R], h.mnumber[R], mid);
    if (!gc.acrd.IsSite()) {
      ProgramWarning(prgutil::PrgName,
                     "ROVER SITE NAME NOT LISTED IN APRIORI COORDINATE FILE - USING VALUES FROM SINGLE "
                     "DIFFERENCES FILE!");
      gc.RecPos0_ROVER = h.X0(R);
    }
  } else {
    gc.RecPos0_BASE = h.X0(B);
    gc.RecPos0_ROVER = h.X0(R);
  }
  // The check comes after the source is chosen, so a zero or implausible header position is caught
  // whichever branch supplied it.
  if (!Plausible(gc.RecPos0_BASE))
    ProgramError(prgutil::PrgName,
                 "BASE STATION HAS NO PLAUSIBLE A-PRIORI POSITION (XYZ POSITION OF SINGLE DIFFERENCES FILE OR "
                 "APRIORI COORDINATE FILE)!");
  if (!Plausible(gc.RecPos0_ROVER))
    ProgramError(prgutil::PrgName,
                 "ROVER STATION HAS NO PLAUSIBLE A-PRIORI POSITION (XYZ POSITION OF SINGLE DIFFERENCES FILE OR "
                 "APRIORI COORDINATE FILE)!");
}

}  // namespace

void GetReceiverProperties(TesvarC& gc) {
  const PhsDiffHeader& h = gc.sdh;
  const int B = PhsDiffHeader::BASE, R = PhsDiffHeader::ROVER;
  const char* nameB = h.mname[B];
  const char* nameR = h.mname[R];
  std::ostream& o = std::cout;

  Log(gc.verbose, " RECEIVER POSITION PARAMETERS!!");
  if (gc.sdd.GetNEpoch() < 1) ProgramError(prgutil::PrgName, "NO EPOCHS IN SINGLE DIFFERENCES FILE!");
  StationReport(gc);

  SetStationCoordinatePrint();
  Log(gc.verbose, "         Setting a-priori coordinates!");
  AprioriPositions(gc);

  // Each reference point starts at its marker and gets the eccentricity added below. The geodetic
  // marker positions are needed for the first print block.
  gc.RecPosFC_BASE = gc.RecPos0_BASE;
  gc.RecPosFC_ROVER = gc.RecPos0_ROVER;
  gc.RecPos0G_BASE = xyz2flh(gc.RecPos0_BASE, gc.eGPS);
  gc.RecPos0G_ROVER = xyz2flh(gc.RecPos0_ROVER, gc.eGPS);
  BlockHead("  A-priori station coordinates        :");
  o << "              CARTESIAN COORDINATES   : " << std::endl;
  Station(nameB) << gc.RecPos0_BASE << std::endl;
  Station(nameR) << gc.RecPos0_ROVER << std::endl;
  o << "              GEODETIC  COORDINATES   : " << std::endl;
  Station(nameB) << gc.RecPos0G_BASE << std::endl;
  Station(nameR) << gc.RecPos0G_ROVER << std::endl;
  o << std::endl;

  // Resetting to zero before adding the header offset means a repeated call does not pile up
  // eccentricities.
  gc.RecPosEccLG_BASE = neu(0, 0, 0);
  gc.RecPosEccLG_ROVER = neu(0, 0, 0);
  gc.RecPosEccLG_BASE += h.Dp(B);
  gc.RecPosEccLG_ROVER += h.Dp(R);
  Log(gc.verbose, "         SINGLE DIFFERENCES eccentricity Delta H/E/N!");
  // The eccentricity is rotated into the global frame at the marker.
  gc.RecPosFC_BASE += lg2g(gc.RecPosEccLG_BASE, gc.RecPos0_BASE, gc.eGPS);
  gc.RecPosFC_ROVER += lg2g(gc.RecPosEccLG_ROVER, gc.RecPos0_ROVER, gc.eGPS);
  BlockHead("  S.D. header eccentricity [NEU]     :");
  Station(nameB, "   :") << h.Dp(B) << std::endl;
  Station(nameR, "   :") << h.Dp(R) << std::endl;
  o << std::endl;

  gc.RecPosFCG_BASE = xyz2flh(gc.RecPosFC_BASE, gc.eGPS);
  gc.RecPos0G_BASE = xyz2flh(gc.RecPos0_BASE, gc.eGPS);
  gc.RecPosFCG_ROVER = xyz2flh(gc.RecPosFC_ROVER, gc.eGPS);
  gc.RecPos0G_ROVER = xyz2flh(gc.RecPos0_ROVER, gc.eGPS);
  BlockHead("  A-priori REF. POINT coordinates     :");
  o << "              CARTESIAN COORDINATES   : " << std::endl;
  Station(nameB) << gc.RecPosFC_BASE << std::endl;
  Station(nameR) << gc.RecPosFC_ROVER << std::endl;
  o << "              GEODETIC  COORDINATES   : " << std::endl;
  Station(nameB) << gc.RecPosFCG_BASE << std::endl;
  Station(nameR) << gc.RecPosFCG_ROVER << std::endl;
  o << std::endl;

  // Both baselines are rover minus base. Delta_RecPosEst starts equal to the marker baseline.
  gc.Delta_RecPos0 = gc.RecPos0_ROVER - gc.RecPos0_BASE;
  gc.Delta_RecPosEst = gc.Delta_RecPos0;
  gc.Delta_RecPosFC = gc.RecPosFC_ROVER - gc.RecPosFC_BASE;
  BlockHead("  A-priori BASELINE components        :");
  o << "        Physical stabilization        : " << gc.Delta_RecPos0 << std::endl;
  o << "       Antenna reference point        : " << gc.Delta_RecPosFC << std::endl;
  o << std::endl;
  BlockHead("  A-priori BASELINE length            :");
  // std::fixed and this precision stay in force on cout for every later block.
  o << std::fixed << std::setprecision(xyzns::NDec);
  o << "        Physical stabilization        : " << std::setw(16) << gc.Delta_RecPos0.GetLength() << " m"
    << std::endl;
  o << "       Antenna reference point        : " << std::setw(16) << gc.Delta_RecPosFC.GetLength() << " m"
    << std::endl;
  o << std::endl;

  Log(gc.verbose, "         BASE/ROVER Receiver unit vector and magnitude - solid earth tide!");
  // From the marker positions, not from the reference points.
  gc.RecPosUnit_BASE = gc.RecPos0_BASE.GetUnitVector(1);
  gc.RecMag_BASE = gc.RecPos0_BASE.GetLength();
  gc.RecPosUnit_ROVER = gc.RecPos0_ROVER.GetUnitVector(1);
  gc.RecMag_ROVER = gc.RecPos0_ROVER.GetLength();

  // xyzns::Width and NDec are globals, so the 16-column, 10-decimal format also holds for every
  // later xyz print, not just for the unit vectors.
  xyzns::Width = 16;
  xyzns::NDec = 10;
  BlockHead("  Solid Earth tide parameters         :");
  o << "         RECEIVER UNIT VECTOR         : " << std::endl;
  Station(nameB) << gc.RecPosUnit_BASE << std::endl;
  Station(nameR) << gc.RecPosUnit_ROVER << std::endl;
  o << "         RECEIVER DISTANCE FROM ORIGIN: " << std::endl;
  // Distances from the origin are printed to 0.1 m.
  Station(nameB) << std::fixed << std::setprecision(1) << std::setw(12) << gc.RecMag_BASE << " m " << std::endl;
  Station(nameR) << std::fixed << std::setprecision(1) << std::setw(12) << gc.RecMag_ROVER << " m " << std::endl;
  o << std::endl;
  o << std::endl << std::endl;
}
