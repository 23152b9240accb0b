#ifndef TESVAR_TESVARC_H
#define TESVAR_TESVARC_H

// The one state object of Tesvar. main builds it after the single-differences
// and IONEX objects; every step takes it by reference, reads its settings from
// it and leaves its results in it. Steps hand results to later steps only
// through these members and through the observation data. The members are
// public on purpose: the steps read and write them directly.

#include <cstdint>
#include <fstream>
#include <string>

#include "GNSS/GLNSat.h"
#include "GNSS/GLNbEph.h"
#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "GNSS/GPSbEph.h"
#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/IonKlobuchar.h"
#include "GNSS/LuniSolarPosition.h"
#include "GNSS/OceanTideLoading.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/PoleTide.h"
#include "GNSS/SatCRX.h"
#include "GNSS/SolidEarthTide.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/antexNew.h"
#include "GNSS/diZeda.h"
#include "GNSS/elipsoid.h"
#include "GNSS/flh.h"
#include "GNSS/gCRD.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/GNSS_ExcludeProblemSat.h"
#include "matrix/matrix.h"

// The streams that take over the buffers of the standard output and error
// streams when the command line redirects them into files (-wo, -we). They
// stay attached until the process ends.
extern std::ofstream coutRedirect;
extern std::ofstream cerrRedirect;

class TesvarC {
 public:
  // Weighting of the observations (obsP).
  enum { OBSP1 = 0, COSZ = 1 };
  // Ambiguity fixing method (FixAmbType): rounding to the nearest integer.
  enum { ROUND = 0 };

  TesvarC(PhsDiffHeader& h, PhsDiffData& d, PhsDiff& f, IONEXHeader& ih, IONEXData& id, IONEX& ix);
  TesvarC(const TesvarC&) = delete;
  TesvarC& operator=(const TesvarC&) = delete;
  ~TesvarC() = default;

  bool GetRunProg() const { return RunProg; }
  bool GetVerbose() const { return verbose; }
  bool GetNOutl() const { return NObsOutl != 0; }
  bool GetIsSCRX() const { return isSCrx; }
  SatCRX& GetSatCRX() { return scrx; }

  // --- The single-differences objects of main ---
  PhsDiffHeader& sdh;
  PhsDiffData& sdd;  // preprocessing corrects the observations in place
  PhsDiff& sd;

  // --- Readers and models ---
  GPSbEph gpsnav;
  GLNbEph glnnav;
  GPSbEph galnav;    // the Galileo navigation file is read by the GPS reader
  GNSSpEph pephM;    // precise orbits and clocks (SP3)
  SatCRX scrx;       // satellite problem list
  ProblemSatRemoved scrxRemoved;  // what the list removed from the observations
  int64_t nIonApplied = 0;         // misclosures that took a model ionosphere delay
  // Precise satellite clocks: the file steps both programs share name the
  // member, but the argument check drops -ec (satellite clocks cancel in the
  // double differences), so it is never set nor read.
  GNSSpClk pclkM;
  IONEXHeader& ionxh;
  IONEXData& ionxd;
  IONEX& ionx;
  IonKlobuchar ionk;
  diZeda myion;
  gTropModel trpmodel;
  gTropDelay trpdelay;  // result of the last troposphere evaluation
  antex atx;
  LuniSolarPosition lsp;
  SolidEarthTide nset;
  PoleTide ptide;
  OceanTideLoading otide;
  gCRD acrd;         // a-priori station coordinates
  GLNSat glnfc;      // GLONASS frequency channels
  elipsoid eGPS;     // GRS80, used for every coordinate conversion
  elipsoid eGAL;     // GRS80
  elipsoid eGLN;     // PZ-90

  // --- File names (kept whole: a path is never cut) and output streams ---
  std::string sdfile;        // -r
  std::string clkFName;
  std::string gnavfile;      // -eg
  std::string rnavfile;      // -er
  std::string enavfile;      // -ee
  std::string sp3file;       // -ep
  std::string scrxfile;      // -sx
  std::string pclkfile;      // -ec
  std::string vmf1file;      // -vm
  std::string gpt2file;      // -g2
  std::string ionxfile;      // -ii
  std::string ionkfile;      // -ik
  std::string myionfile;     // -im
  std::string atxfile;       // -pv
  std::string aprcrdfile;    // -ac
  std::string glnfreqch;     // -gf
  std::string ptidefile;     // -eo
  std::string otidefile;     // -bq
  std::string resfile;       // -fp
  std::string esttropfile;   // -ot
  std::string esttropephfile;  // -oT; listed in the report, written by no step
  std::string CoutFile;      // -wo
  std::string CerrFile;      // -we
  bool isCoutFile;
  bool isCerrFile;
  std::string gnuplotKin;    // -gpk
  std::string gnuplotStat;   // -gps
  std::fstream gplotKin;
  std::fstream gplotStat;

  // --- Option flags and codes ---
  bool verbose;
  bool iCout;
  bool isSDfile;
  bool isClkErr;
  bool isGLNnav, isGPSnav, isGALnav;
  bool isPEph;
  bool isSCrx;
  bool isPclk;
  bool isVMF1file, isGPT2file;
  bool isIonx, isKlob, isMyion;  // at most one after the argument check
  bool isL4Ion;
  bool isAtx;
  bool isTrpModel;
  bool isAprCrd;
  bool isGLNfrch;
  bool isPTide, isOTide;
  bool isPhaseWindUp;
  bool isEcclipsing;
  bool isresfile;
  bool isGPS, isGLN, isGAL;
  bool ifEstTropo, ifEstTropoGrad;
  bool ifEstTropoB, ifEstTropoR, ifEstTropoGradB, ifEstTropoGradR;
  bool isOutTropFile, isOutTropEphFile;
  bool ifTropoSigma;
  bool isSkyPlot;
  bool isHelp;
  bool RunProg;
  int16_t obsP;                   // OBSP1 or COSZ
  int16_t TrpModel, TrpMappFun;   // selector codes; -1 = not given
  int32_t IonexUnit, IonexProc, IonexTECV;
  bool ifC1, ifP1, ifP2, ifPc3, ifPp3, ifL3, ifL1, ifL2, ifMW;
  bool ifEstKin, ifEstSta;

  // --- Thresholds and accuracies ---
  double MinElevation;            // deg
  bool isMinElev;
  long double ThresBlunder;       // multiples of the a-posteriori standard deviation
  long double MaxfDiff;           // m
  bool isThresBlunder, isMaxfDiff;
  bool isSolidTide;
  bool isGNUPlotKin, isGNUPlotStat;
  int32_t MinObs;
  long double sig0;               // m^2, a-priori variance of unit weight
  long double sigC, sigP, sigL;   // m, standard deviations of C/A code, P code, phase
  // m^2, code variances per type and system (G GPS, R GLONASS, E Galileo)
  long double sigC1G, sigP1G, sigP2G, sigPc3G, sigPp3G, sigMWG;
  long double sigC1R, sigP1R, sigP2R, sigPc3R, sigPp3R, sigMWR;
  long double sigC1E, sigP1E, sigP2E, sigPc3E, sigPp3E, sigMWE;
  // m^2, phase variances per type and system
  long double sigL1G, sigL2G, sigL3G, sigL5G;
  long double sigL1R, sigL2R, sigL3R, sigL5R;
  long double sigL1E, sigL2E, sigL3E, sigL5E;
  long double COutliersThres;

  // --- Troposphere unknowns ---
  long double TropoInterval, TropoShift;  // s
  long double TropoGradInterval;          // s
  long double TropoSigma;                 // m, constraint between consecutive nodes
  matrix<mjd> TropoEpoch, TropoGradEpoch;
  // m, node values of the zenith delays and gradients of base and rover
  matrix<long double> xTropoB, xTropoR, xTropoGradNB, xTropoGradEB, xTropoGradNR, xTropoGradER;
  matrix<int32_t> ixTropoB, ixTropoR, ixTropoGradNB, ixTropoGradEB, ixTropoGradNR, ixTropoGradER;
  int32_t nTropoUnkB, nTropoUnkR;
  int32_t nTropoGradInt;  // 0 = one per zenith-delay interval
  int32_t nTropoUnkGradB, nTropoUnkGradR;
  int32_t nTropoUnkGradNB, nTropoUnkGradEB, nTropoUnkGradNR, nTropoUnkGradER;

  // --- Ambiguities and fixing ---
  int32_t nAmbClustersG, nAmbClustersR, nAmbClustersE;
  matrix<int32_t> AmbClustersG, AmbClustersR, AmbClustersE;
  bool CorrAmbig;
  int32_t MinObsAmb;
  int32_t nAmbL1, nAmbL2, nAmbL3;
  int32_t nAmbMW;
  int32_t nAmbCorrL1, nAmbCorrL2, nAmbCorrL3;
  int32_t nAmbCorrMW;
  long double ThresL40, dThresL4;  // m, L4 screening thresholds
  long double MWRMSThres;          // Melbourne-Wuebbena screening threshold
  long double MaxAmbTimeGap;       // s
  matrix<long double> xAmbL1, xAmbL2, xAmbL3;  // m
  matrix<long double> xAmbMW, sAmbMW;          // wide-lane cycles
  matrix<int32_t> AmbIndex;
  matrix<int32_t> ixAmbL1, ixAmbL2, ixAmbL3;
  matrix<int32_t> ixAmbL5;
  matrix<int16_t> AmbSat;
  matrix<bool> isRefSat;
  int32_t nRefSat;
  bool isFixAmb;
  int16_t FixAmbType;
  long double MaxAmbRndDif, MaxAmbRndSig;  // cycles
  long double MWOutliersThres;
  matrix<bool> AmbL1Fix, AmbL2Fix, AmbL3Fix, AmbMWFix;
  int32_t nAmbL1Fix, nAmbL2Fix, nAmbL3Fix, nAmbMWFix;
  matrix<long double> IonP4filter;

  // --- Per-record models (row = record, column 0 base, 1 rover) and eclipses ---
  matrix<long double> TROP;      // m, a-priori slant troposphere delay
  matrix<long double> MFTROP;    // wet mapping function
  matrix<long double> MFGRAD;    // gradient mapping functions: base N, base E, rover N, rover E
  matrix<long double> ION;       // m, a-priori ionosphere delay
  matrix<long double> SETIDE;    // m, solid Earth tide range term
  matrix<long double> PTIDE;     // m, pole tide range term
  matrix<long double> OTIDE;     // m, ocean loading range term
  matrix<long double> ELV, AZM;  // rad
  matrix<long double> WGHT;      // elevation weight
  matrix<long double> REL2;      // m, relativistic path range
  matrix<long double> SAT_DIST;  // m, geocentric satellite distance
  matrix<xyzt> SAT_POS;          // m, s
  matrix<bool> OKSAT;
  // m, receiver-satellite range of the records with OKSAT, at the station
  // positions RANGE_POS (base, rover) the modelling step used: the
  // solutions take range and SAT_POS from here while a station is there.
  matrix<long double> RANGE;
  xyz RANGE_POS[2];
  long double satEclipsThres;    // rad
  matrix<int16_t> EclipsSat;
  matrix<int32_t> EclipsNObs;
  int32_t NEclipsSat;
  matrix<xyz> posSunUnit;        // one row per epoch
  matrix<long double> SunMag;    // m, one row per epoch

  // --- Station positions (m; geodetic latitude and longitude in rad) ---
  xyz RecPosFC_BASE, RecPosFC_ROVER;      // antenna reference points
  xyz Delta_RecPosFC;                     // rover minus base reference point
  flh RecPosFCG_BASE, RecPosFCG_ROVER;
  xyz RecPos0_BASE, RecPos0_ROVER;        // a-priori marker positions
  xyz Delta_RecPos0;                      // a-priori baseline, rover minus base
  flh RecPos0G_BASE, RecPos0G_ROVER;
  xyz RecPosEcc_BASE, RecPosEcc_ROVER;
  neu RecPosEccLG_BASE, RecPosEccLG_ROVER;  // eccentricity north, east, up
  xyz RecPosCorr;                         // estimated rover correction
  neu RecPosCorrG;                        // the same, local
  xyz RecPosEst, Delta_RecPosEst;
  flh RecPosEstG;
  xyz RecPosUnit_BASE, RecPosUnit_ROVER;  // unit vectors of the marker positions
  long double RecMag_BASE, RecMag_ROVER;  // m, geocentric distances of the markers

  // --- Estimation ---
  int32_t ixX, ixY, ixZ;
  matrix<long double> NAll, tAll, QxxAll, xAll, Bmat;
  // m, misclosures of C1, P1, P2, Pc3, Pp3, L3, L2, L1
  matrix<long double> fc1, fp1, fp2, fc3, fp3, fl3, fl2, fl1;
  matrix<long double> fl5, fmw;
  matrix<bool> ifOc1, ifOp1, ifOp2, ifOc3, ifOp3, ifOl3, ifOl2, ifOl1;
  matrix<bool> ifOl5, ifOmw;
  matrix<bool> ifXc1, ifXp1, ifXp2, ifXc3, ifXp3, ifXl3, ifXl2, ifXl1;
  matrix<bool> ifXl5, ifXmw;
  matrix<long double> xtemp;
  matrix<bool> IsUnkOK;
  long double vtPv;
  long double s0apost, s0apost_C1, s0apost_P1, s0apost_P2, s0apost_Pc3, s0apost_Pp3, s0apost_L3,
      s0apost_L2, s0apost_L1;
  long double s0apost_L5, s0apost_MW;
  int32_t NObs, NObsOutl, NObsOutlPh, NObsOutlCd;
  int32_t NObsType[8];  // per type C1, P1, P2, Pc3, Pp3, L1, L2, L3 of the last solution
  int32_t NObsG, NObsR, NObsE, NObsOutlG, NObsOutlR, NObsOutlE, NObsOutlGPh, NObsOutlRPh, NObsOutlEPh,
      NObsOutlGCd, NObsOutlRCd, NObsOutlECd;
  int32_t NXcrd, NUnk, NUnkUndef;
  int32_t MaxIter;
  int32_t IterDone;
  double IterThres;     // m
  double IterThresFin;  // m
};

#endif
