/*
 * Prints the station block of the report and sets the receiver's a-priori geometry in the shared
 * state object. GetReceiverProperties runs its steps in a fixed order: the header report with the
 * -md data check, the code-tracking class, the marker position from AprioriPosition, and then the
 * antenna reference point as the marker plus the header eccentricity. The geodetic form of that
 * point feeds the troposphere model. The marker's unit vector and its distance from the origin
 * feed the solid Earth tide, so each step reads fields that the step before it wrote.
 */
#include "Kolmir_GetInitPos.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/StationBlock.h"
#include "GNSSf2/StationGeometry.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

// s
constexpr double kDaySeconds = 86400.0;

void Log(bool verbose, const char* text) {
  // Progress lines go to the error stream only with -v, so the report on the standard output is
  // the same either way.
  if (verbose) std::cerr << prgutil::PrgName << "::GetReceiverProperties():" << text << std::endl;
}

// One percentage line of the daily data quantity; too little data ends the
// run with the report's mark and the error frame naming the share and -md.
void QuantityLine(const char* text, const char* what, double percent, double minPercent) {
  std::cout << text << std::fixed << std::setprecision(1) << std::setw(8) << percent << "%";
  // A share equal to the minimum passes; only a smaller share prints the abort mark and reaches
  // ProgramError.
  if (minPercent > percent) {
    std::cout << "  *** PROBLEMATIC QUANTITY OF DATA ... ABORTING PROCESS!!" << std::endl << std::endl;
    char msg[160];
    std::snprintf(msg, sizeof msg, "%s OF THE RINEX FILE %.2f%% BELOW THE MINIMUM %.2f%% SET BY -md!", what,
                  percent, minPercent);
    ProgramError(prgutil::PrgName, msg);
  }
  std::cout << std::endl;
}

void StationReport(const MurdelC& gc) {
  const RINEXHeader& h = gc.rnxh;
  std::ostream& o = std::cout;
  ProgramSubSubTitle("GETTING STATION DATA PROPERTIES:", 0);
  o << "  MARKER NAME / MARKER NUMBER         : " << h.mname << " / " << h.mnumber << std::endl;
  o << "  GNSS antenna type / serial          : " << h.anttype << " / " << h.antnumb << std::endl;
  o << "  GNSS receiver type / serial         : " << h.rectype << " / " << h.recnumb << std::endl;
  o << std::endl;

  const long n = gc.rnxd.GetNEpoch();
  const long double span = PrintDataSpan(gc.rnxd.GetMJD(0), gc.rnxd.GetMJD(n - 1));  // s
  o << "                 Sampling interval    : " << std::setprecision(2) << std::setw(8) << h.GetInterval() << " s"
    << std::endl;
  o << "                 Number of epochs     : " << std::setw(8) << n << std::endl;
  o << std::endl;

  // Without -md the block ends after the epoch count, and no share is checked.
  if (!gc.isMinDailyObs) return;
  // Each epoch stands for one interval of the day: a day of 30 s epochs from
  // 00:00:00 to 23:59:30 covers it whole, in 86400 / interval epochs.
  const double interval = h.GetInterval() > 0.0f ? h.GetInterval() : 0.0;  // s
  // The span plus one interval, in seconds, divided by 864 is the percent of 86400 s: 86370 s from
  // 00:00:00 to 23:59:30 plus 30 s gives 86400 / 864 = 100%.
  QuantityLine("  Quantity of daily GNSS data span    : ", "DAILY DATA SPAN",
               static_cast<double>((span + interval) / 864), gc.MinDailyObs);
  // Epochs times the interval, as a percent of a day: 2880 epochs at 30 s give 2880 * 30 * 100 /
  // 86400 = 100%. Gaps in the data lower this share but not the span's share.
  QuantityLine("  Number of daily GNSS data           : ", "NUMBER OF DAILY EPOCHS",
               n * interval * 100 / kDaySeconds, gc.MinDailyObs);
  o << std::endl;
}

// The marker position: the coordinate file brought to the middle epoch, or
// the header's.
void AprioriPosition(MurdelC& gc) {
  const RINEXHeader& h = gc.rnxh;
  // The header's approximate position is the default; the coordinate file replaces it only when
  // the file lists the site.
  gc.RecPos0 = h.X0;
  if (gc.isAprCrd) {
    // The coordinate file's position is taken at the middle epoch, index NEpoch / 2, for example
    // epoch 1440 of 2880.
    const xyz p = gc.acrd.GetCRD(h.mname.c_str(), h.mnumber.c_str(), gc.rnxd.GetMJD(gc.rnxd.GetNEpoch() / 2));
    if (gc.acrd.IsSite())
      gc.RecPos0 = p;
    else
      ProgramWarning(prgutil::PrgName, "SITE NAME NOT LISTED IN APRIORI COORDINATE FILE - USING RINEX VALUES!");
  }
  // The check runs on whichever position was chosen, so a bad coordinate-file entry stops the run
  // just as a bad header value does.
  if (!NearEarthSurface(gc.RecPos0, gc.eGPS)) {
    const std::string msg = "STATION " + h.mname +
                            " HAS NO PLAUSIBLE A-PRIORI POSITION (APPROX POSITION XYZ OF RINEX FILE " + gc.rnxfile +
                            " OR APRIORI COORDINATE FILE) - NOT WITHIN 100 KM OF THE EARTH'S SURFACE!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
}

}  // namespace

void GetReceiverProperties(MurdelC& gc) {
  const RINEXHeader& h = gc.rnxh;
  std::ostream& o = std::cout;
  Log(gc.verbose, " RECEIVER POSITION PARAMETERS!!");
  StationReport(gc);

  SetStationCoordinatePrint();

  Log(gc.verbose, "         Receiver code tracking type!");
  // Without a code-tracking file the class is 0.
  gc.RecCodeTrackType = gc.isRCodTrc ? gc.rctrack.GetRecCodeTrack(h.rectype.c_str()) : 0;

  Log(gc.verbose, "         Setting a-priori coordinates!");
  AprioriPosition(gc);
  // The reference point starts from the marker and receives the eccentricity below; RecPos0 itself
  // stays the marker position.
  gc.RecPosFC = gc.RecPos0;
  gc.RecPos0G = xyz2flh(gc.RecPos0, gc.eGPS);
  o << "  A-priori coordinates (stabilization):" << std::endl;
  o << "              CARTESIAN COORDINATES   : " << gc.RecPos0 << std::endl;
  o << "              GEODETIC  COORDINATES   : " << gc.RecPos0G << std::endl;
  o << std::endl;

  // The field is reset before the addition so that the eccentricity is only the header's Dp,
  // whatever the field held before.
  gc.RecPosEccLG = neu(0, 0, 0);
  gc.RecPosEccLG += h.Dp;
  Log(gc.verbose, "         RINEX eccentricity Delta H/E/N!");
  // The eccentricity is rotated into the global frame at the marker.
  gc.RecPosFC += lg2g(gc.RecPosEccLG, gc.RecPos0, gc.eGPS);
  o << "  RINEX header eccentricity [NEU]     :" << h.Dp << std::endl;
  o << std::endl;

  gc.RecPosFCG = xyz2flh(gc.RecPosFC, gc.eGPS);
  o << "  A-priori PHASE CENTER coordinates   :" << std::endl;
  o << "              CARTESIAN COORDINATES   : " << gc.RecPosFC << std::endl;
  o << "              GEODETIC  COORDINATES   : " << gc.RecPosFCG << std::endl;
  o << std::endl;

  Log(gc.verbose, "         Setting point for troposphere model!");
  // The troposphere station takes the geodetic coordinates of the reference point, not those of
  // the marker.
  if (gc.isTrpModel) {
    gc.trpmodel.SetPoint(h.mname.c_str());
    gc.trpmodel.SetAtmParams(gc.RecPosFCG);
  }

  Log(gc.verbose, "         Receiver unit vector and magnitude - solid earth tide, satellite PCV!");
  // From the marker position, not from the reference point.
  gc.RecPosUnit = gc.RecPos0.GetUnitVector(1);
  gc.RecMag = gc.RecPos0.GetLength();
  gc.nset.SetStaPosition(gc.RecPosUnit, gc.RecMag);

  // These format settings stay in force for every later xyz print until they are changed again.
  xyzns::Width = 16;
  xyzns::NDec = 10;
  o << "  Solid Earth tide parameters         :" << std::endl;
  o << "         RECEIVER UNIT VECTOR         : " << gc.RecPosUnit << std::endl;
  o << "         RECEIVER DISTANCE FROM ORIGIN: " << std::fixed << std::setprecision(1) << std::setw(12)
    << gc.RecMag << " m " << std::endl;
  o << std::endl << std::endl;
}
