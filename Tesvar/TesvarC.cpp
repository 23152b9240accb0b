/*
 * Defines the redirection streams and the constructor of the state object, which binds the
 * references to main's single-difference and IONEX objects and gives every scalar option,
 * threshold and counter its starting value. The argument parser runs afterwards and overwrites
 * only what the command line names, so these values are the defaults of a run.
 */
#include "TesvarC.h"
#include "funkcije/KotnePretvorbe.h"

// Namespace-scope objects with static storage, so they outlive main's locals as the header
// requires.
std::ofstream coutRedirect;
std::ofstream cerrRedirect;

namespace {
// rad, 14 degrees: the Sun-Earth angle at the satellite below which its
// eclipse season counts.
constexpr long double kEclipsThres = 14.0L * kotns::pi16 / 180.0L;
}  // namespace

TesvarC::TesvarC(PhsDiffHeader& h, PhsDiffData& d, PhsDiff& f, IONEXHeader& ih, IONEXData& id, IONEX& ix)
    : sdh(h), sdd(d), sd(f), ionxh(ih), ionxd(id), ionx(ix) {
  // GPS and Galileo share one ellipsoid code and GLONASS takes another.
  eGPS.Set(0);
  eGAL.Set(0);
  eGLN.Set(2);

  isCoutFile = isCerrFile = false;

  // Members that a step sets before any reader still get a plain value, so
  // that nothing is ever read uninitialised.
  verbose = iCout = false;
  isSDfile = isClkErr = false;
  isGLNnav = isGPSnav = isGALnav = false;
  isPEph = isSCrx = isPclk = false;
  isVMF1file = isGPT2file = false;
  isIonx = isKlob = isMyion = isL4Ion = false;
  isAtx = isTrpModel = isAprCrd = isGLNfrch = false;
  isPTide = isOTide = false;
  isPhaseWindUp = isEcclipsing = isresfile = false;
  isGPS = isGLN = isGAL = false;
  ifEstTropo = ifEstTropoGrad = false;
  ifEstTropoB = ifEstTropoR = ifEstTropoGradB = ifEstTropoGradR = false;
  isOutTropFile = isOutTropEphFile = false;
  ifTropoSigma = isSkyPlot = isHelp = false;
  RunProg = true;
  obsP = COSZ;
  TrpModel = TrpMappFun = -1;
  IonexUnit = 0;
  IonexProc = 1;
  IonexTECV = 0;
  ifC1 = ifP1 = ifP2 = ifPc3 = ifPp3 = ifL3 = ifL1 = ifL2 = ifMW = false;
  ifEstKin = ifEstSta = false;

  // Defaults: a 5 degree mask, outliers above 4 standard deviations, misclosures up to 50 m; the
  // paired is flags stay false until an option sets the value.
  MinElevation = 5.0;
  isMinElev = false;
  ThresBlunder = 4.0L;
  MaxfDiff = 50.0L;
  isThresBlunder = isMaxfDiff = false;
  isSolidTide = false;
  isGNUPlotKin = isGNUPlotStat = false;
  MinObs = 5;
  sig0 = 0.0L;
  // Code sigmas are 0.2 m and the phase sigma 0.2 / 100 = 0.002 m; the per-system variances below
  // start at 0.
  sigC = 0.2L;
  sigP = 0.2L;
  sigL = 0.2L / 100.0L;
  sigC1G = sigP1G = sigP2G = sigPc3G = sigPp3G = sigMWG = 0.0L;
  sigC1R = sigP1R = sigP2R = sigPc3R = sigPp3R = sigMWR = 0.0L;
  sigC1E = sigP1E = sigP2E = sigPc3E = sigPp3E = sigMWE = 0.0L;
  sigL1G = sigL2G = sigL3G = sigL5G = 0.0L;
  sigL1R = sigL2R = sigL3R = sigL5R = 0.0L;
  sigL1E = sigL2E = sigL3E = sigL5E = 0.0L;
  COutliersThres = 4.0L;

  TropoInterval = TropoShift = 0.0L;
  TropoGradInterval = 0.0L;
  TropoSigma = 0.03L;
  nTropoUnkB = nTropoUnkR = 0;
  // One gradient interval by default, which SetUnknowns turns into 2 nodes per gradient component.
  nTropoGradInt = 1;
  nTropoUnkGradB = nTropoUnkGradR = 0;
  nTropoUnkGradNB = nTropoUnkGradEB = nTropoUnkGradNR = nTropoUnkGradER = 0;

  nAmbClustersG = nAmbClustersR = nAmbClustersE = 0;
  // On from the start, so the -ca switch only sets it true again.
  CorrAmbig = true;
  MinObsAmb = 120;
  nAmbL1 = nAmbL2 = nAmbL3 = 0;
  nAmbMW = 0;
  nAmbCorrL1 = nAmbCorrL2 = nAmbCorrL3 = 0;
  nAmbCorrMW = 0;
  ThresL40 = 0.05L;
  dThresL4 = 0.02L;
  MWRMSThres = 0.86L;
  MaxAmbTimeGap = 30.5L;
  nRefSat = 0;
  isFixAmb = false;
  FixAmbType = ROUND;
  MaxAmbRndDif = 0.1L;
  MaxAmbRndSig = 0.15L;
  MWOutliersThres = 3.0L;
  nAmbL1Fix = nAmbL2Fix = nAmbL3Fix = nAmbMWFix = 0;

  satEclipsThres = kEclipsThres;
  // Fixed tables of 100 zeroed rows; NEclipsSat counts the rows in use.
  EclipsSat.Resize(100, 1, 0);
  EclipsNObs.Resize(100, 1, 0);
  NEclipsSat = 0;

  RecMag_BASE = RecMag_ROVER = 0.0L;

  ixX = ixY = ixZ = 0;
  vtPv = 0.0L;
  s0apost = s0apost_C1 = s0apost_P1 = s0apost_P2 = s0apost_Pc3 = s0apost_Pp3 = s0apost_L3 = s0apost_L2 =
      s0apost_L1 = 0.0L;
  s0apost_L5 = s0apost_MW = 0.0L;
  NObs = NObsOutl = NObsOutlPh = NObsOutlCd = 0;
  for (int32_t& n : NObsType) n = 0;
  NObsG = NObsR = NObsE = NObsOutlG = NObsOutlR = NObsOutlE = NObsOutlGPh = NObsOutlRPh = NObsOutlEPh =
      NObsOutlGCd = NObsOutlRCd = NObsOutlECd = 0;
  NXcrd = NUnk = NUnkUndef = 0;
  // At most 10 iterations, stopping below 0.005 m (5 mm).
  MaxIter = 10;
  IterDone = 0;
  IterThres = 0.005;
  IterThresFin = 0.0;
}
