/*
 * Defines the two redirect streams and the constructor of the state object. The constructor binds
 * the references to main's RINEX and IONEX objects and gives the other members their starting
 * values. Most switches start off, while RunProg, isSolidTide and CorrAmbig start on. Thresholds,
 * accuracies and iteration limits get their defaults here. Derived weights, counts and statistics
 * start at zero until later steps form them.
 */
#include "MurdelC.h"

// Default-constructed, so neither stream is open until a file is opened on it.
std::ofstream coutRedirect;
std::ofstream cerrRedirect;

namespace {
// rad, 14 degrees: the Sun-Earth angle at the satellite below which its
// eclipse season counts.
constexpr long double kEclipsThres = 14.0L * 3.141592653589793L / 180.0L;
}  // namespace

MurdelC::MurdelC(RINEXHeader& h, RINEXData& d, RINEX& f, IONEXHeader& ih, IONEXData& id, IONEX& ix)
    : rnxh(h), rnxd(d), rnx(f), ionxh(ih), ionxd(id), ionx(ix) {
  // Selector codes of the ellipsoid reader: 0 for the GRS80 of GPS and Galileo, and 2 for the
  // PZ-90 of GLONASS, as the header lists.
  eGPS.Set(0);
  eGAL.Set(0);
  eGLN.Set(2);

  isRnx = isClkErr = false;
  isGPSnav = isGLNnav = isGALnav = isPEph = false;
  isSCrx = isPclk = false;
  isVMF1file = isGPT2file = false;
  isIonx = isKlob = isMyion = false;
  isP1P2 = isP1C1 = isP2C2 = isMyDCB = false;
  isMP1 = isMP2 = false;
  isAtx = isRCodTrc = isAprCrd = isGLNfrch = false;
  isPTide = isOTide = false;
  isClkFile = isresfile = isOutDCBFile = isOutTropFile = isOutTropEphFile = isSkyPlot = isPRCorr = false;
  isCoutFile = isCerrFile = false;
  isGNUPlotKin = isGNUPlotStat = false;

  verbose = iCout = false;
  isGPS = isGLN = isGAL = false;
  isGPSxdcb = isGLNxdcb = isGALxdcb = false;
  ifEstTropo = ifEstTropoGrad = false;
  isDateChkDaily = false;
  isThresL4 = isL4ScreenConst = false;
  doCopyFilterC = false;
  isHelp = false;
  RunProg = true;
  isTrpModel = false;
  isSolidTide = true;
  isMinElev = isMinDailyObs = false;
  isThresBlunder = isMaxfDiff = isAzmOffAtx = false;
  CorrAmbig = true;
  splitMidnightAmbs = false;
  ifC1 = ifP1 = ifP2 = ifPc3 = ifPp3 = ifL3 = false;
  ifEstKin = ifEstSta = false;

  obsP = COSZ;
  TrpModel = TrpMappFun = -1;
  IonexUnit = 0;
  IonexProc = 1;
  IonexTECV = 0;
  MinElevation = 10.0;
  MinDailyObs = 50.0;
  ThresBlunder = 4.0L;
  MaxfDiff = 500.0L;
  MinObs = 5;
  RecCodeTrackType = 0;
  AzmOffAtx = 0.0;
  MaxIter = 10;
  IterDone = 0;
  IterThres = 0.0001;
  IterThresFin = 0.0;

  sigC = 0.2L;
  sigP = 0.2L;
  // Derived from the default code accuracies here: sigL1 = 0.2 / 100 = 0.002 m and sig0 = 0.2 / 10
  // = 0.02 m. A later change of sigC or sigP does not carry over to these by itself.
  sigL1 = sigC / 100.0L;
  sig0 = sigP / 10.0L;
  // Formed by the argument check; a plain value until then.
  sigPc3G = sigPc3R = sigPc3E = sigPp3G = sigPp3R = sigPp3E = 0.0L;
  sigL3G = sigL3R = sigL3E = 0.0L;
  p0C = p0P = p0L1 = 0.0L;
  p0Pc3G = p0Pc3R = p0Pc3E = p0Pp3G = p0Pp3R = p0Pp3E = 0.0L;
  p0L3G = p0L3R = p0L3E = 0.0L;

  ndcbC1 = ndcbP1 = ndcbP2 = ndcbPc3 = ndcbPp3 = 0;
  ndcbConstr = 0;
  isdcbC1 = isdcbP1 = isdcbP2 = isdcbPc3 = isdcbPp3 = false;
  isDCB_Gc = isDCB_Rc = isDCB_Ec = false;

  TropoInterval = TropoShift = TropoGradInterval = 0.0L;
  nTropoUnk = 0;
  // Set to 1 rather than 0, because 0 would tie the gradient nodes to the zenith-delay nodes.
  nTropoGradInt = 1;
  nTropoUnkGrad = nTropoUnkGradN = nTropoUnkGradE = 0;

  // When arcs are split at midnight, a piece shorter than 120 epochs is dropped.
  MinObsAmb = 120;
  nAmb = 0;
  ThresL40 = 0.05L;
  dThresL4 = 0.02L;
  MWRMSThres = 0.86L;
  MaxAmbTimeGap = 30.5L;
  MWOutliersThres = 4.0L;
  P3OutliersThres = 4.0L;

  // 14 deg is about 0.2443 rad.
  satEclipsThres = kEclipsThres;
  // Room for 100 eclipsing satellites, one zero-filled column each; NEclipsSat counts the rows in
  // use.
  EclipsSat.Resize(100, 1, 0);
  EclipsNObs.Resize(100, 1, 0);
  NEclipsSat = 0;

  RecMag = 0.0L;

  ixX = ixY = ixZ = 0;
  // -1 means there is no inter-system clock column yet for GPS, GLONASS or Galileo.
  ixDTsys[0] = ixDTsys[1] = ixDTsys[2] = -1;
  nDTsys = 0;
  NXcrd = NUnkDCB = NUnk = NClk = NUnkUndef = 0;
  dtGNSS[0] = dtGNSS[1] = dtGNSS[2] = 0.0L;

  vtPv = 0.0L;
  s0apost = s0apost_C1 = s0apost_P1 = s0apost_P2 = s0apost_Pc3 = s0apost_Pp3 = s0apost_L3 = 0.0L;
  NObs = NObsOutl = NObsOutlPh = NObsOutlCd = 0;
  NObsG = NObsR = NObsE = 0;
  NObsOutlG = NObsOutlR = NObsOutlE = 0;
  NObsOutlGPh = NObsOutlRPh = NObsOutlEPh = NObsOutlGCd = NObsOutlRCd = NObsOutlECd = 0;
}
