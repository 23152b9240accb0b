// Kolmir's per-observation models: GLONASS channels, code biases, satellite
// geometry and tide terms, antenna phase centres. Expected values from the
// GLONASS ICD, the files themselves read independently in the test, closed
// forms of a satellite in the zenith, and a second orbit source.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/GLNbEphData.h"
#include "GNSS/GPSbEphData.h"
#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "GNSS/OceanTideLoading.h"
#include "GNSS/PoleTide.h"
#include "GNSS/SatSystem.h"
#include "GNSS/SolidEarthTide.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/GlonassChannels.h"
#include "GNSSf2/SatelliteRange.h"
#include "GNSSf2/StationGeometry.h"
#include "GNSSf2/StationModelTerms.h"
#include "GNSSf2/SystemCoefficients.h"
#include "Kolmir_AntennaPhaseCenter.h"
#include "Kolmir_ApplyCorrections.h"
#include "Kolmir_CheckArguments.h"
#include "Kolmir_GetInitPos.h"
#include "Kolmir_ReadFiles.h"
#include "Kolmir_SetFiles.h"
#include "StaticObsTypes.h"
#include "common/ProgramRun.h"
#include "funkcije/KotnePretvorbe.h"
#include "kolmir/KolmirState.h"

using progrun::Exists;
using progrun::Shared;

namespace {

std::string Bjfs(const std::string& name) { return Shared("bjfs-2020001/" + name); }
const std::string kSp3 = "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3";
const std::string kAtx = "products-2013054/igs08_1719.atx";

// Both console streams captured while it lives.
struct Capture {
  std::ostringstream out, err;
  std::streambuf* o = std::cout.rdbuf(out.rdbuf());
  std::streambuf* e = std::cerr.rdbuf(err.rdbuf());
  ~Capture() {
    std::cout.rdbuf(o);
    std::cerr.rdbuf(e);
  }
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// GRS80, the ellipsoid of GPS.
elipsoid Grs80() {
  elipsoid e;
  e.Set(0);
  return e;
}

// A station at the BJFS reference point.
StationFrame Bjfs(const elipsoid& el) {
  const xyz p(-2148744.6687L, 4426641.6149L, 4044656.5514L);
  return MakeStationFrame(p, xyz2flh(p, el), p.GetUnitVector(1.0L), p.GetLength(), el.GetESQR());
}

// Fills the observation tables of a state: epochs of the satellites sats
// each, every code and phase of the header's types set to base.
void FillRecords(kolmirtest::State& s, int epochs, const std::vector<short>& sats, long double base) {
  RINEXHeader& h = s.rnxh;
  h.iC1 = h.iP1 = h.iP2 = h.iL1 = h.iL2 = h.iC7 = h.iL7 = true;
  RINEXData& d = s.rnxd;
  const long n = epochs * static_cast<long>(sats.size());
  d.SetNRecords(static_cast<unsigned long>(epochs), static_cast<unsigned long>(n));
  d.epoch.Resize(epochs);
  d.nsat.Resize(epochs);
  d.sat.Resize(n);
  d.satList.Resize(static_cast<int32_t>(sats.size()));
  for (std::size_t j = 0; j < sats.size(); ++j) d.satList(static_cast<int32_t>(j)) = sats[j];
  for (matrix<gnssobs>* t : {&d.C1, &d.P1, &d.P2, &d.L1, &d.L2, &d.C7, &d.L7}) {
    t->Resize(n);
    for (long k = 0; k < n; ++k) (*t)(k).SetObs(base);
  }
  for (int i = 0; i < epochs; ++i) {
    d.epoch(i) = mjd(58849, 30.0L * i);
    d.nsat(i) = static_cast<short>(sats.size());
    for (std::size_t j = 0; j < sats.size(); ++j) d.sat(i * static_cast<long>(sats.size()) + j) = sats[j];
  }
}

}  // namespace

// GLONASS ICD: L1 = 1602 MHz + k 0.5625 MHz, L2 = 1246 MHz + k 0.4375 MHz;
// slot 0 and slots above the 32 rows are passed over, not indexed. A slot
// without a record has no channel: its row stays zero (no wavelength, even
// when an earlier run in the process filled it), and it is named.
TEST(KolmirModels, GlonassChannelsFromNavigation) {
  GLNbEphData nav;
  nav.nsatall = 2;
  nav.sat.Resize(2);
  nav.data.Resize(2, 15, 0.0L);
  nav.sat(0) = 5;
  nav.data(0, GLNbEphData::FRQNUM) = -7;
  nav.sat(1) = 5;  // a later record of the slot does not count
  nav.data(1, GLNbEphData::FRQNUM) = 3;
  GlonassChannelSource src;
  src.nav = &nav;
  GLONASSc::SetFrequency(2, 8);
  std::ostringstream report;
  Capture c;
  const GlonassChannelsSet set = SetGlonassChannels(src, {5, 100, 105, 109, 133}, report);
  EXPECT_EQ(set.outside, 2);
  EXPECT_EQ(set.none, std::vector<int16_t>{109});
  EXPECT_NEAR(GLONASSc::freq(4, 0), 1598.0625e6L, 1e-3L);
  EXPECT_NEAR(GLONASSc::freq(4, 1), 1246e6L - 7 * 437.5e3L, 1e-3L);
  EXPECT_NEAR(GLONASSc::lamb(4, 0), 299792458.0L / 1598.0625e6L, 1e-15L);
  for (int col = 0; col < 2; ++col) {
    EXPECT_EQ(GLONASSc::lamb(8, col), 0.0L);
    EXPECT_EQ(GLONASSc::alphaG(8, col), 0.0L);
  }
  EXPECT_EQ(GLONASSc::lambWL(8), 0.0L);
  EXPECT_EQ(report.str(),
            "    Satellite:  R 5    f. channel:       -7.0\n"
            "    Satellite:  R 9    f. channel:  NOT FOUND -> PHASES LEFT OUT\n");
  // The warning is the caller's, once for all such satellites.
  EXPECT_EQ(c.err.str(), "");
  EXPECT_EQ(NoChannelWarning(src, set.none, "brdc.10g", "2010-03-18 00:00:00.0 - 2010-03-18 01:00:00.0", 40),
            "GLONASS NAVIGATION FILE brdc.10g (RECORDS FOR 2010-03-18 00:00:00.0 - 2010-03-18 01:00:00.0) HAS NO "
            "RECORD, AND SO NO FREQUENCY CHANNEL, FOR R09 - NOT USING THEIR 40 PHASE OBSERVATIONS!");
}

// A GLONASS code keeps its ionospheric scale without a channel: that of the
// band centre, within 1 % of every channel's; with a channel, the channel's.
TEST(KolmirModels, GlonassCodeIonosphereScale) {
  GLONASSc::ClearFrequency(9);
  const long double f1 = 1575.42e6L;
  EXPECT_NEAR(syscoefns::GlnAlpha(110, 0), (f1 / 1602e6L) * (f1 / 1602e6L), 1e-15L);
  EXPECT_NEAR(syscoefns::GlnAlpha(110, 1), (f1 / 1246e6L) * (f1 / 1246e6L), 1e-15L);
  GLONASSc::SetFrequency(-7, 9);
  EXPECT_NEAR(syscoefns::GlnAlpha(110, 1), (f1 / (1246e6L - 7 * 437.5e3L)) * (f1 / (1246e6L - 7 * 437.5e3L)), 1e-15L);
  EXPECT_EQ(syscoefns::GlnAlpha(133, 0), 0.0L);
  // The solution's factor of a C1 and a P2 record.
  GLONASSc::ClearFrequency(9);
  EXPECT_EQ(statobs::IonFactor(statobs::C1, 110), syscoefns::GlnAlpha(110, 0));
  EXPECT_EQ(statobs::IonFactor(statobs::P2, 110), syscoefns::GlnAlpha(110, 1));
  EXPECT_GT(statobs::IonFactor(statobs::P2, 110), 1.5L);
}

// A station moved 1 cm up shortens the range to a satellite in its zenith by
// 1 cm through each tide term, whichever frame the displacement comes in.
TEST(KolmirModels, TideTermsOfZenithSatellite) {
  const elipsoid grs80 = Grs80();
  const StationFrame st = Bjfs(grs80);
  SolidEarthTide solid;
  PoleTide pole;
  OceanTideLoading ocean;
  TideModels m;
  m.solid = &solid;
  m.pole = &pole;
  m.ocean = &ocean;
  const long double rho = 20200e3L;  // m
  const xyz s = st.refPoint + rho * st.up;
  const xyzt sat(s.GetX(), s.GetY(), s.GetZ(), 0.0L);
  long double E = 0, A = 0;
  ElevationAzimuth(st, sat, E, A);
  ASSERT_NEAR(E, kotns::pi / 2, 1e-9L);
  StationTides d;
  d.solid = 0.01L * st.up;
  d.pole = neu(0.0L, 0.0L, 0.01L);
  d.ocean = neu(0.0L, 0.0L, 0.01L);
  const TideRanges r = RecordTideRanges(m, d, st, sat, rho, E, A);
  EXPECT_NEAR(r.solid, -0.01L, 1e-9L);
  EXPECT_NEAR(r.pole, -0.01L, 1e-9L);
  EXPECT_NEAR(r.ocean, -0.01L, 1e-9L);
}

// Monthly P1-C1 biases: class 2 receivers (C1, X2) correct C1 and P2, class 1
// (C1, P2) C1 only, by the file's value in ns times c; Galileo is listed
// without correction; a missing code stays missing.
TEST(KolmirModels, CodeBiasesFromMonthlyP1C1) {
  const std::string file = Bjfs("P1C12001_RINEX.DCB");
  if (!Exists(file)) GTEST_SKIP() << "P1-C1 file not found";
  long double ns = 0;  // G05 read from the file here, independently of the reader
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("G05", 0) == 0) ns = std::stold(line.substr(26, 12));
  ASSERT_NE(ns, 0.0L);
  const long double b = ns * 1e-9L * 299792458.0L;  // m

  struct Row {
    int16_t trackClass;
    long double dC1, dP2;
  } rows[] = {{2, b, b}, {1, b, 0.0L}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.trackClass);
    kolmirtest::State s;
    s.gc.isGPS = s.gc.isGAL = true;
    s.gc.isGLN = false;
    s.gc.isP1C1 = true;
    s.gc.RecCodeTrackType = row.trackClass;
    s.gc.p1c1.SetFile(file.c_str());
    s.gc.p1c1.ReadFile();
    FillRecords(s, 2, {5, 201}, 2.0e7L);
    s.rnxd.C1(2) = gnssobs();  // G05 of the second epoch without C1
    Capture c;
    ApplyDCB(s.gc);
    const RINEXData& d = s.rnxd;
    EXPECT_NEAR(d.C1(0).GetObs() - 2.0e7L, row.dC1, 1e-9L);
    EXPECT_NEAR(d.P1(0).GetObs() - 2.0e7L, row.dC1, 1e-9L);
    EXPECT_NEAR(d.P2(0).GetObs() - 2.0e7L, row.dP2, 1e-9L);
    EXPECT_TRUE(d.C1(2).IsNull());
    for (long k : {1L, 3L}) {
      EXPECT_EQ(d.C1(k).GetObs(), 2.0e7L);
      EXPECT_EQ(d.P2(k).GetObs(), 2.0e7L);
    }
    const std::string& o = c.out.str();
    EXPECT_NE(o.find("  Differential code bias (DCB) source : DCB values provided by CODE\n"), std::string::npos);
    EXPECT_NE(o.find("    Satellite:    201     DCB F1:     0.0000     DCB F2:     0.0000\n"), std::string::npos) << o;
    // A listed type counts its values even when its correction is 0.
    EXPECT_NE(o.find("    [#C1:       1     #P1:       2     #P2:       2]"), std::string::npos) << o;
  }
}

// Navigation group delay of -10 ns: dtL1 = 10 ns c = 2.9979 m, dtL2 = (f1/f2)^2
// dtL1 = 4.9374 m; the first record of the PRN in file order decides.
TEST(KolmirModels, CodeBiasesFromGroupDelay) {
  kolmirtest::State s;
  s.gc.isGPS = true;
  s.gc.isGPSnav = true;
  GPSbEphData& nav = s.gc.gpsnav.gdata;
  nav.nsatall = 2;
  nav.sat.Resize(2);
  nav.data.Resize(2, 28, 0.0L);
  nav.sat(0) = nav.sat(1) = 5;
  nav.data(0, GPSbEphData::TGD) = -10e-9L;
  nav.data(1, GPSbEphData::TGD) = -20e-9L;
  FillRecords(s, 1, {5}, 2.0e7L);
  Capture c;
  ApplyDCB(s.gc);
  EXPECT_NEAR(s.rnxd.C1(0).GetObs() - 2.0e7L, 10e-9L * 299792458.0L, 1e-9L);
  EXPECT_NEAR(s.rnxd.P2(0).GetObs() - 2.0e7L, 10e-9L * 299792458.0L * GPSc::alpha, 1e-9L);
  EXPECT_NE(c.out.str().find("  Differential code bias (DCB) source : Navigation time group delay\n"
                             "    Satellite:      5     DCB F1:     2.9979     DCB F2:     4.9374    [#C1:"),
            std::string::npos)
      << c.out.str();
}

// Only a P1-C1 file and a receiver of class 0: nothing changed, and the
// only output is the warning that names the file as unused.
TEST(KolmirModels, CodeBiasesNeedASource) {
  kolmirtest::State s;
  s.gc.isGPS = true;
  s.gc.isP1C1 = true;
  s.gc.dcbp1c1file = "P1C1.DCB";
  s.gc.RecCodeTrackType = 0;
  FillRecords(s, 1, {5}, 2.0e7L);
  Capture c;
  ApplyDCB(s.gc);
  EXPECT_EQ(c.out.str(), "\n#### Kolmir: Warning -> DCB FILE - P1C1 P1C1.DCB NOT USED: THE RECEIVER'S CODE-TRACKING "
                         "CLASS IS P1/P2, WHICH TAKES NO P1-C1 BIAS [ set the class C1/P2 or C1/X2 with -ctFILE, a "
                         "receiver code-tracking list that names the receiver type ]! ####\n     Continuing Kolmir "
                         "... \n\n");
  EXPECT_EQ(s.rnxd.C1(0).GetObs(), 2.0e7L);
}

// Antenna corrections of TRM59900.00 SCIS and the satellite antenna of G05
// by hand from igs08_1719.atx: receiver G01 offset (0.82, -0.35, 111.19) mm,
// G02 (0.38, 0.48, 124.76) mm, variations at azimuth 0 and zenith angle 30
// deg -4.71 and -3.04 mm, at zenith 0; G05 (IIR-M) offset up 822.60 mm,
// variation at nadir 0 10.70 mm on both frequencies. A satellite in the
// zenith sees the station along its body z axis: offset . r = up offset.
// Galileo E01 has no entry in that file: one warning, no satellite model.
TEST(KolmirModels, AntennaCorrectionsByHand) {
  if (!Exists(Shared(kAtx))) GTEST_SKIP() << "ANTEX file not found";
  kolmirtest::State s;
  MurdelC& gc = s.gc;
  gc.isGPS = gc.isGAL = true;
  gc.isGLN = false;
  gc.isPEph = true;
  gc.isGPSnav = gc.isGALnav = false;
  gc.isAtx = true;
  gc.isAzmOffAtx = false;
  gc.atx.SetFile(Shared(kAtx));
  gc.atx.ReadFile();
  s.rnxh.anttype = "TRM59900.00     SCIS";
  s.rnxh.antnumb = "5317361110          ";
  const long double base = 2.0e7L;
  FillRecords(s, 2, {2, 5, 201}, base);
  const elipsoid grs80 = Grs80();
  const StationFrame st = Bjfs(grs80);
  gc.RecPosFC = st.refPoint;
  gc.RecMag = st.mag;
  const long n = s.rnxd.nsatall;
  gc.ELV.Resize(n, 1, kotns::pi / 2);
  gc.AZM.Resize(n, 1, 0.0L);
  gc.SAT_DIST.Resize(n, 1, 0.0L);
  gc.SAT_POS.Resize(n, 1, xyzt());
  gc.posSunUnit.Resize(2, 1, xyz(1.0L, 0.0L, 0.0L));
  gc.SunMag.Resize(2, 1, 1.5e11L);
  const xyz above = st.refPoint + 20200e3L * st.up;  // m
  for (long k = 0; k < n; ++k) {
    if (s.rnxd.sat(k) == 2) {
      gc.ELV(k) = kotns::pi / 3;  // receiver part only: no satellite position
      continue;
    }
    gc.SAT_POS(k) = xyzt(above.GetX(), above.GetY(), above.GetZ(), 0.0L);
    gc.SAT_DIST(k) = above.GetLength();
  }
  Capture c;
  ApplyATXVal(gc);

  const long double s60 = std::sqrt(3.0L) / 2;
  const long double rec2L1 = (0.82L * 0.5L + 111.19L * s60 + 4.71L) * 1e-3L;  // m
  const long double rec2L2 = (0.38L * 0.5L + 124.76L * s60 + 3.04L) * 1e-3L;
  const long double recZ1 = 0.11119L, recZ2 = 0.12476L;
  const long double sat5 = 0.8226L - 0.0107L;
  struct Row {
    long k;
    long double c1, c2;
  } rows[] = {{0, rec2L1, rec2L2}, {1, recZ1 + sat5, recZ2 + sat5}, {4, recZ1 + sat5, recZ2 + sat5}};
  const RINEXData& d = s.rnxd;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    EXPECT_NEAR(d.C1(r.k).GetObs() - base, r.c1, 1e-6L);
    EXPECT_NEAR(d.P1(r.k).GetObs() - base, r.c1, 1e-6L);
    EXPECT_NEAR(d.P2(r.k).GetObs() - base, r.c2, 1e-6L);
    EXPECT_NEAR((d.L1(r.k).GetObs() - base) * GPSc::lamb1, r.c1, 1e-6L);
    EXPECT_NEAR((d.L2(r.k).GetObs() - base) * GPSc::lamb2, r.c2, 1e-6L);
    EXPECT_EQ(d.C7(r.k).GetObs(), base);
  }
  // E01: its receiver correction only, on C1 and C7, never P2.
  const long double e01 = d.C1(2).GetObs() - base;
  EXPECT_GT(e01, 0.05L);
  EXPECT_LT(e01, 0.2L);
  EXPECT_EQ(d.C1(5).GetObs() - base, e01);
  EXPECT_EQ(d.P2(2).GetObs(), base);
  EXPECT_NE(d.C7(2).GetObs(), base);
  const std::string& o = c.out.str();
  EXPECT_EQ(Count(o, "-> NO PCV INFORMATION FOUND"), 1) << o;
  EXPECT_EQ(Count(o, "SATELLITE: 201 NOT FOUND IN ANTEX FILE"), 1) << o;
  EXPECT_NE(o.find("  GNSS antenna phase center offset    : TRM59900.00     SCIS  [5317361110          ]\n"),
            std::string::npos);
  // The last record handled is Galileo (E1/E5b).
  EXPECT_NEAR(GLC::LCion1, 2.421977124183006L, 1e-12L);
}

// BJFS 2020-001 through the steps of a run: broadcast and precise positions
// of every record agree to a few metres (the broadcast orbits refer to the
// antenna phase centre, up to about 2.6 m away), the elevation of each
// record follows from the satellite position independently, and every
// record of the day up to the orbit file's last node (23:45:00) is usable
// with the precise orbits and clocks but the four of G21 and G29 at 00:00:00
// and 00:00:30 (the clock file lacks their 00:00:00 values, and the orbit
// file's clock of another product does not stand in); the records after the
// last node are not usable either (no extrapolation).
class KolmirModelsBjfs : public ::testing::Test {
 protected:
  static void Run(kolmirtest::State& s, const std::string& orbit) {
    s.Parse({"-r" + Bjfs("bjfs0010.20o"), orbit, "-ec" + Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"), "-csG",
             "-lPc3,L3"});
    Capture c;
    CheckArguments(s.gc);
    SetFiles(s.gc);
    ReadFiles(s.gc);
    GetReceiverProperties(s.gc);
    ApplyCorrections(s.gc);
  }
};

TEST_F(KolmirModelsBjfs, BroadcastAgreesWithPrecise) {
  if (!Exists(Bjfs(kSp3)) || !Exists(Bjfs("brdc0010.20n"))) GTEST_SKIP() << "BJFS data not found";
  kolmirtest::State p, b;
  Run(p, "-ep" + Bjfs(kSp3));
  Run(b, "-eg" + Bjfs("brdc0010.20n"));
  const long n = p.rnxd.nsatall;
  ASSERT_GT(n, 20000);
  ASSERT_EQ(b.rnxd.nsatall, n);
  long usable = 0;
  long double worst = 0, worstElv = 0, sumSq = 0;  // m, rad, m^2
  const elipsoid grs80 = Grs80();
  const flh g = xyz2flh(p.gc.RecPosFC, grs80);
  const long double lat = g.GetF(), lon = g.GetL();
  const xyz up(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
  long gps = 0;  // records of GPS, the one system processed (the file also has GLONASS)
  const mjd lastNode(58849, 85500.0L);
  for (long k = 0, i = 0, iEnd = p.rnxd.nsat(0); k < n; ++k) {
    while (k >= iEnd) iEnd += p.rnxd.nsat(++i);
    const int32_t s = p.rnxd.sat(k);
    // The clock file lacks the 00:00:00 values of G21 and G29; at 00:00:30
    // its own node serves them.
    const bool noClock = (s == 21 || s == 29) && i == 0;
    if (satsys::IsGPS(s) && !(p.rnxd.epoch(i) > lastNode) && !noClock) ++gps;
    if (noClock) {
      EXPECT_FALSE(p.gc.OKSAT(k)) << "G" << s << " epoch " << i;
    }
    if (!p.gc.OKSAT(k)) {
      EXPECT_EQ(p.gc.ELV(k), 0.0L);
      continue;
    }
    ++usable;
    ASSERT_TRUE(b.gc.OKSAT(k));
    const xyzt& sp = p.gc.SAT_POS(k);
    const xyzt& sb = b.gc.SAT_POS(k);
    const xyz dp(sp.GetX() - sb.GetX(), sp.GetY() - sb.GetY(), sp.GetZ() - sb.GetZ());
    worst = std::max(worst, dp.GetLength());
    sumSq += dp.GetLength() * dp.GetLength();
    // Elevation from the geodetic up direction; the Earth's rotation during
    // the travel time turns the line of sight by less than 0.0001 deg.
    const xyz los = xyz(sp.GetX(), sp.GetY(), sp.GetZ()) - p.gc.RecPosFC;
    const long double E = std::asin((los * up) / los.GetLength());
    worstElv = std::max(worstElv, std::fabs(E - p.gc.ELV(k)));
  }
  EXPECT_EQ(usable, gps);
  // Broadcast orbit errors of a few metres at most, on top of the offset.
  EXPECT_LT(worst, 8.0L);
  EXPECT_LT(std::sqrt(sumSq / usable), 3.0L);
  EXPECT_LT(rad2deg(worstElv), 0.01L);
}

// Precise clocks: a satellite of the clock file takes its clock from there
// (at a clock epoch exactly the file's value, less the same relativistic
// term as the orbit file's clock); a GLONASS satellite, which the clock file
// lacks, keeps the orbit file's clock and stays usable.
TEST(KolmirModels, SatelliteClockFromClockFile) {
  const std::string sp3 = Bjfs(kSp3), clk = Bjfs("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK");
  if (!Exists(sp3) || !Exists(clk)) GTEST_SKIP() << "BJFS products not found";
  GNSSpEph peph;
  GNSSpClk pclk;
  Capture c;
  peph.SetFile(sp3.c_str());
  peph.ReadFile();
  pclk.SetFile(clk.c_str());
  pclk.ReadFile();
  const mjd t(58849, 0.0L);
  pclk.SetEpochIndex(t);
  OrbitSources orbitOnly;
  orbitOnly.peph = &peph;
  orbitOnly.needClock = true;
  OrbitSources withClock = orbitOnly;
  withClock.pclk = &pclk;
  const xyz rec = Bjfs(Grs80()).refPoint;
  long double rho = 0;
  xyzt a, b;
  // G05 at 2020-01-01 00:00:00 in the clock file: -0.545964354552E-05 s.
  ASSERT_TRUE(SatelliteRange(withClock, 5, t, rec, rho, b));
  EXPECT_NEAR(b.GetT() + peph.Relativity, -0.545964354552e-5L, 1e-16L);
  ASSERT_TRUE(SatelliteRange(orbitOnly, 5, t, rec, rho, a));
  EXPECT_NEAR(a.GetX(), b.GetX(), 1e-9L);
  EXPECT_NE(a.GetT(), b.GetT());
  ASSERT_TRUE(SatelliteRange(orbitOnly, 105, t, rec, rho, a));
  ASSERT_TRUE(SatelliteRange(withClock, 105, t, rec, rho, b));
  EXPECT_EQ(a.GetT(), b.GetT());
  // No position (a day the orbit file does not cover): not usable.
  EXPECT_FALSE(SatelliteRange(withClock, 5, mjd(58852, 0.0L), rec, rho, b));
}
