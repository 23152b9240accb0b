#ifndef KOLMIR_MURDELC_H
#define KOLMIR_MURDELC_H

// The one state object of Kolmir. main builds it after the RINEX and IONEX
// objects; every step takes it by reference, reads its settings from it and
// leaves its results in it. Steps hand results to later steps only through
// these members and through the observation data, which preprocessing
// corrects in place. The members are public on purpose: the steps read and
// write them directly.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "GNSS/ClkErr.h"
#include "GNSS/DCB.h"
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
#include "GNSS/PoleTide.h"
#include "GNSS/RecCodeTrack.h"
#include "GNSS/SatCRX.h"
#include "GNSS/SolidEarthTide.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/antexNew.h"
#include "GNSS/diZeda.h"
#include "GNSS/elipsoid.h"
#include "GNSS/flh.h"
#include "GNSS/gCRD.h"
#include "GNSS/mjd.h"
#include "GNSS/myDCB.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/GNSS_ExcludeProblemSat.h"
#include "matrix/matrix.h"
#include "teqc/CompactTEQC.h"

// The streams that take over the buffers of the standard output and error
// streams when the command line redirects them into files (-wo, -we).
extern std::ofstream coutRedirect;
extern std::ofstream cerrRedirect;

class RINEXHeader;
class RINEXData;
class RINEX;

class MurdelC {
 public:
  // Weighting of the observations (obsP).
  enum { OBSP1 = 0, COSZ = 1 };

  MurdelC(RINEXHeader& h, RINEXData& d, RINEX& f, IONEXHeader& ih, IONEXData& id, IONEX& ix);
  MurdelC(const MurdelC&) = delete;
  MurdelC& operator=(const MurdelC&) = delete;
  ~MurdelC() = default;

  bool GetRunProg() const { return RunProg; }
  bool GetVerbose() const { return verbose; }
  bool GetIsGPS() const { return isGPS; }
  bool GetIsGLN() const { return isGLN; }
  bool GetIsGAL() const { return isGAL; }
  bool GetIsSCRX() const { return isSCrx; }
  SatCRX& GetSatCRX() { return scrx; }
  bool GetNOutl() const { return NObsOutl != 0; }

  // --- The observation and IONEX objects of main ---
  RINEXHeader& rnxh;
  RINEXData& rnxd;  // preprocessing corrects the observations in place
  RINEX& rnx;
  IONEXHeader& ionxh;
  IONEXData& ionxd;
  IONEX& ionx;

  // --- Readers and models ---
  ClkErr clkerr;     // a-priori receiver clocks (an earlier run's result)
  std::vector<int32_t> clkerrIx;  // per observation epoch: its epoch in clkerr, -1 without
  GPSbEph gpsnav;
  GLNbEph glnnav;
  GPSbEph galnav;    // the Galileo navigation file is read by the GPS reader
  GNSSpEph pephM;    // precise orbits of all systems (SP3)
  SatCRX scrx;       // satellite problem list
  ProblemSatRemoved scrxRemoved;  // what the list removed from the observations
  int64_t nIonApplied = 0;         // misclosures that took a model ionosphere delay
  int64_t nIonexBiases = 0;        // code observations corrected by IONEX biases
  std::string phaseFault[satsys::kNSys];  // why a system's phases give no L3, found before the arcs
  GNSSpClk pclkM;    // precise satellite clocks
  CompactTEQC mp1;   // teqc multipath of the first code
  CompactTEQC mp2;   // teqc multipath of the second code
  IonKlobuchar ionk;
  diZeda myion;
  gTropModel trpmodel;
  gTropDelay trpdelay;  // result of the last troposphere evaluation
  antex atx;
  DCB p1p2, p1c1, p2c2;  // monthly code biases P1-P2, P1-C1, P2-C2
  myDCB mydcb;           // code biases estimated by Rimbel
  RecCodeTrack rctrack;
  LuniSolarPosition lsp;
  SolidEarthTide nset;
  PoleTide ptide;
  OceanTideLoading otide;
  gCRD acrd;         // a-priori station coordinates
  GLNSat glnfc;      // GLONASS frequency channels
  elipsoid eGPS;     // GRS80
  elipsoid eGAL;     // GRS80
  elipsoid eGLN;     // PZ-90

  // --- File names (kept whole: a path is never cut) and their flags ---
  std::string rnxfile;         // -r
  std::string clkFName;        // -ic
  std::string gnavfile;        // -eg
  std::string rnavfile;        // -er
  std::string enavfile;        // -ee
  std::string sp3file;         // -ep
  std::string scrxfile;        // -sx
  std::string pclkfile;        // -ec
  std::string vmf1file;        // -vm
  std::string gpt2file;        // -g2
  std::string ionxfile;        // -ii
  std::string ionkfile;        // -ik
  std::string myionfile;       // -im
  std::string dcbp1p2file;     // -cb1
  std::string dcbp1c1file;     // -cb2
  std::string dcbp2c2file;     // -cb3
  std::string mydbcfile;       // -cbm
  std::string mp1file;         // -mp1
  std::string mp2file;         // -mp2
  std::string atxfile;         // -pv
  std::string rctrackfile;     // -ct
  std::string aprcrdfile;      // -ac
  std::string glnfreqch;       // -gf
  std::string ptidefile;       // -eo
  std::string otidefile;       // -bq
  std::string clkfile;         // -cf, output
  std::string resfile;         // -fp, output
  std::string estdcbfile;      // -od, output
  std::string esttropfile;     // -ot, output
  std::string esttropephfile;  // -oT; listed in the report, written by no step
  std::string skyplotfile;     // -sp, output
  std::string prcorrfile;      // -pc, output
  std::string CoutFile;        // -wo
  std::string CerrFile;        // -we
  std::string gnuplotKin;      // -gpk, output
  std::string gnuplotStat;     // -gps, output
  std::fstream gplotKin;
  std::fstream gplotStat;

  bool isRnx, isClkErr;
  bool isGPSnav, isGLNnav, isGALnav, isPEph;
  bool isSCrx, isPclk;
  bool isVMF1file, isGPT2file;
  bool isIonx, isKlob, isMyion;  // at most one after the argument check
  bool isP1P2, isP1C1, isP2C2, isMyDCB;
  bool isMP1, isMP2;
  bool isAtx, isRCodTrc, isAprCrd, isGLNfrch;
  bool isPTide, isOTide;
  bool isClkFile, isresfile, isOutDCBFile, isOutTropFile, isOutTropEphFile, isSkyPlot, isPRCorr;
  bool isCoutFile, isCerrFile;
  bool isGNUPlotKin, isGNUPlotStat;

  // --- Run switches and selections ---
  bool verbose;
  bool iCout;
  bool isGPS, isGLN, isGAL;
  bool isGPSxdcb, isGLNxdcb, isGALxdcb;  // estimate satellite code biases
  bool ifEstTropo, ifEstTropoGrad;
  bool isDateChkDaily;
  bool isThresL4;
  bool isL4ScreenConst;  // true CONSTANT, false LINEAR
  bool doCopyFilterC;
  bool isHelp;
  bool RunProg;
  bool isTrpModel;
  bool isSolidTide;
  bool isMinElev;
  bool isMinDailyObs;
  bool isThresBlunder;
  bool isMaxfDiff;
  bool isAzmOffAtx;
  bool CorrAmbig;
  bool splitMidnightAmbs;
  bool ifC1, ifP1, ifP2, ifPc3, ifPp3, ifL3;
  bool ifEstKin, ifEstSta;

  // --- Settings with values ---
  mjd DateChkDaily;               // the day the data must belong to, 0 h
  int16_t obsP;                   // OBSP1 or COSZ
  int16_t TrpModel, TrpMappFun;   // selector codes; -1 = not given
  int32_t IonexUnit, IonexProc, IonexTECV;
  double MinElevation;            // deg
  double MinDailyObs;             // per cent
  std::string minDailyArg;        // the -md argument as typed, for its warning
  long double ThresBlunder;       // multiples of the residual's standard deviation
  long double MaxfDiff;           // m
  int32_t MinObs;
  int16_t RecCodeTrackType;
  double AzmOffAtx;               // deg
  int32_t MaxIter;
  int32_t IterDone;
  double IterThres;               // m
  double IterThresFin;            // m

  // --- Accuracies (m) and weights ---
  long double sig0;               // a-priori standard deviation of unit weight
  long double sigC, sigP;         // C1; P1 and P2
  long double sigPc3G, sigPc3R, sigPc3E;  // ionosphere-free code from C1 and P2
  long double sigPp3G, sigPp3R, sigPp3E;  // ionosphere-free code from P1 and P2
  long double sigL1;              // carrier phase
  long double sigL3G, sigL3R, sigL3E;     // ionosphere-free phase
  long double p0C, p0P;
  long double p0Pc3G, p0Pc3R, p0Pc3E, p0Pp3G, p0Pp3R, p0Pp3E;
  long double p0L1;
  long double p0L3G, p0L3R, p0L3E;

  // --- Code-bias unknowns (one row per satellite of the observation data) ---
  matrix<long double> dcbC1, dcbP1, dcbP2, dcbPc3, dcbPp3;  // m
  matrix<int32_t> ixdcbC1, ixdcbP1, ixdcbP2, ixdcbPc3, ixdcbPp3;
  int32_t ndcbC1, ndcbP1, ndcbP2, ndcbPc3, ndcbPp3;
  int32_t ndcbConstr;
  bool isdcbC1, isdcbP1, isdcbP2, isdcbPc3, isdcbPp3;
  bool isDCB_Gc, isDCB_Rc, isDCB_Ec;

  // --- Troposphere unknowns ---
  long double TropoInterval, TropoShift;  // s
  long double TropoGradInterval;          // s
  matrix<mjd> TropoEpoch, TropoGradEpoch;
  matrix<long double> xTropo, xTropoGradN, xTropoGradE;  // m
  matrix<int32_t> ixTropo, ixTropoGradN, ixTropoGradE;
  int32_t nTropoUnk;
  int32_t nTropoGradInt;  // 0 = the gradient nodes follow the zenith-delay nodes
  int32_t nTropoUnkGrad, nTropoUnkGradN, nTropoUnkGradE;

  // --- Ambiguity arcs (ionosphere-free phase) ---
  int32_t MinObsAmb;
  int32_t nAmb;
  long double ThresL40;       // m, L4 screening, constant part
  long double dThresL4;       // m/sqrt(s), L4 screening, rate part
  long double MWRMSThres;
  long double MaxAmbTimeGap;  // s
  long double MWOutliersThres;
  matrix<long double> xAmb;   // m
  matrix<int32_t> AmbIndex;   // first epoch, first record, last epoch, count
  matrix<int32_t> ixAmb;
  matrix<int16_t> AmbSat;
  long double P3OutliersThres;

  // --- Per-record model values (row = observation record) ---
  matrix<long double> TROP;      // m, a-priori slant troposphere delay
  matrix<long double> MFTROP;    // wet mapping function
  matrix<long double> MFGRAD;    // gradient mapping functions: north, east
  matrix<long double> ION;       // m, a-priori ionosphere delay on L1
  matrix<long double> SETIDE;    // m, solid Earth tide range term
  matrix<long double> PTIDE;     // m, pole tide range term
  matrix<long double> OTIDE;     // m, ocean loading range term
  matrix<long double> ELV, AZM;  // rad
  matrix<long double> WGHT;      // elevation weight
  matrix<long double> REL2;      // m, relativistic range term
  matrix<long double> SAT_DIST;  // m
  matrix<xyzt> SAT_POS;          // m, s
  matrix<bool> OKSAT;
  // m, terms of the pseudo-range correction file
  matrix<long double> prcdDst, prcdTs, prcdRel, prcdTr, prcTrop, prcIon, prcAtx, prcTid;

  // --- Eclipsing satellites and the Sun ---
  long double satEclipsThres;    // rad
  matrix<int16_t> EclipsSat;
  matrix<int32_t> EclipsNObs;
  int32_t NEclipsSat;
  matrix<xyz> posSunUnit;        // one row per epoch
  matrix<long double> SunMag;    // m, one row per epoch

  // --- Receiver position (m; geodetic latitude and longitude in rad) ---
  xyz RecPosFC;       // antenna reference point, moved by the static solution
  flh RecPosFCG;
  xyz RecPos0;        // a-priori marker position
  flh RecPos0G;
  xyz RecPosEcc;
  neu RecPosEccLG;    // antenna eccentricity north, east, up
  xyz RecPosCorr;
  neu RecPosCorrG;
  xyz RecPosEst;
  flh RecPosEstG;
  xyz RecPosUnit;
  long double RecMag;  // m

  // --- Layout of the unknowns ---
  int32_t ixX, ixY, ixZ;
  int32_t ixDTsys[3];  // GPS, GLONASS, Galileo; -1 without a column
  int32_t nDTsys;
  int32_t NXcrd, NUnkDCB, NUnk, NClk, NUnkUndef;

  // --- Normal equations and solution ---
  matrix<long double> NFin, Nc, Nt, Nall, NtR;
  matrix<long double> tc, tt, tall, tcR, ttR;
  matrix<long double> QxxAll, xAll;
  matrix<long double> dtAll;   // m, receiver clock per epoch
  std::vector<bool> dtEstimated;  // per epoch: the static solution estimated its clock
  matrix<long double> QdtAll;
  long double dtGNSS[3];       // m, inter-system clocks of GPS, GLONASS, Galileo
  matrix<long double> Bmat;
  // m, misclosures of C1, P1, P2, Pc3, Pp3, L3 per record
  matrix<long double> fc1, fp1, fp2, fc3, fp3, fl3;
  matrix<bool> ifOc1, ifOp1, ifOp2, ifOc3, ifOp3, ifOl3;
  matrix<bool> ifXc1, ifXp1, ifXp2, ifXc3, ifXp3, ifXl3;
  matrix<long double> xtemp;
  matrix<bool> IsUnkOK;
  matrix<long double> mB;
  matrix<int32_t> mIB;

  // --- Statistics ---
  long double vtPv;
  long double s0apost, s0apost_C1, s0apost_P1, s0apost_P2, s0apost_Pc3, s0apost_Pp3, s0apost_L3;
  int32_t NObs, NObsOutl, NObsOutlPh, NObsOutlCd;
  int32_t NObsG, NObsR, NObsE;
  int32_t NObsOutlG, NObsOutlR, NObsOutlE;
  int32_t NObsOutlGPh, NObsOutlRPh, NObsOutlEPh, NObsOutlGCd, NObsOutlRCd, NObsOutlECd;
};

#endif
