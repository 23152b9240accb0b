// Antenna corrections on the synthetic data sets: every corrected code and
// phase against the corrections computed here from the calibrations of the
// hand-made ANTEX file (receiver offsets and variations of base and rover,
// satellite offsets and variations), the report section, the frequency
// routing of GLONASS and Galileo, and the combination coefficients left
// behind.
//
// Calibrations of antenna_2013054.atx (mm; variations at 0, 45 and 90 deg
// zenith, satellites at 0, 7 and 14 deg nadir):
//   TRM29659.00 NONE (type): G01 1/2/90 (0, 3, 9), G02 0.5/-1/120 (0, 4, 12),
//     R01 1.5/2.5/91 (0, 3.5, 9.5), R02 0.7/-1.2/121 (0, 4.5, 12.5),
//     E01 1.2/2.2/92 (0, 3.2, 9.2), E07 0.6/-1.1/122 (0, 4.2, 12.2)
//   LEIAR25.R3 LEIT serial 12345, 2012-2014: G01 0.8/-0.4/160 (0, 1, 5),
//     G02 0.2/0.3/158 (0, 2, 6); the other systems take the GPS values
//   LEIAR25.R3 LEIT (type): 9/9/999 (0, 9, 9), after the serial-number
//     record, so that neither selection takes it
//   G01: x/y/z 394/0/1600, G01 (0, -2, 4), G02 (0, -3, 5)
//   G03: 279/0/2319, G01 (0, 1, 2), G02 (0, 1.5, 2.5); G11 not listed

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GNSS/gnssobs.h"
#include "models_pipeline.h"
#include "models_reference.h"

using namespace pptest;

namespace {

const char* const kAtx = "antenna_2013054.atx";

struct Calibration {
  long double n, e, u;    // m, offset (satellite: body x, y, z)
  long double pcv[3];     // m, at the three grid nodes
};

constexpr long double mm = 1e-3L;

// Piecewise-linear variation on three equally spaced nodes from 0 to 2 step,
// held at the last node beyond it.
long double Pcv(const Calibration& cal, long double angle, long double step) {
  if (angle >= 2.0L * step) return cal.pcv[2];
  if (angle <= step) return cal.pcv[0] + (cal.pcv[1] - cal.pcv[0]) * angle / step;
  return cal.pcv[1] + (cal.pcv[2] - cal.pcv[1]) * (angle - step) / step;
}

// The receiver part of a station's correction: variation at the zenith angle
// minus the offset along the line of sight.
long double Receiver(const Calibration& cal, long double E, long double A) {
  const long double deg = 180.0L / kPi;
  return Pcv(cal, 90.0L - E * deg, 45.0L) -
         (cal.n * std::cos(E) * std::cos(A) + cal.e * std::cos(E) * std::sin(A) + cal.u * std::sin(E));
}

xyz Unit(const xyz& v) { return v * (1.0L / v.GetLength()); }

// The satellite part: variation at the nadir angle minus the offset (body
// frame: z to the geocentre, y perpendicular to the Sun, x completing)
// along the line of sight satellite -> station.
long double Satellite(const Calibration& cal, bool withOffset, const xyz& station, long double R, const xyzt& satT,
                      long double E, const xyz& sun) {
  const xyz sat(satT.GetX(), satT.GetY(), satT.GetZ());
  const long double nadir = std::asin(std::cos(E) * R / sat.GetLength()) * 180.0L / kPi;
  long double along = 0;
  if (withOffset) {
    const xyz z = Unit(sat * -1.0L);
    const xyz y = Unit(CrossP(z, Unit(sun - sat)));
    const xyz x = CrossP(y, z);
    const xyz d = cal.n * x + cal.e * y + cal.u * z;
    along = Unit(station - sat) * d;
  }
  return Pcv(cal, nadir, 7.0L) - along;
}

const Calibration kBaseG1{1.00 * mm, 2.00 * mm, 90.00 * mm, {0, 3.00 * mm, 9.00 * mm}};
const Calibration kBaseG2{0.50 * mm, -1.00 * mm, 120.00 * mm, {0, 4.00 * mm, 12.00 * mm}};
const Calibration kBaseR1{1.50 * mm, 2.50 * mm, 91.00 * mm, {0, 3.50 * mm, 9.50 * mm}};
const Calibration kBaseR2{0.70 * mm, -1.20 * mm, 121.00 * mm, {0, 4.50 * mm, 12.50 * mm}};
const Calibration kBaseE1{1.20 * mm, 2.20 * mm, 92.00 * mm, {0, 3.20 * mm, 9.20 * mm}};
const Calibration kBaseE7{0.60 * mm, -1.10 * mm, 122.00 * mm, {0, 4.20 * mm, 12.20 * mm}};
const Calibration kRoverG1{0.80 * mm, -0.40 * mm, 160.00 * mm, {0, 1.00 * mm, 5.00 * mm}};
const Calibration kRoverG2{0.20 * mm, 0.30 * mm, 158.00 * mm, {0, 2.00 * mm, 6.00 * mm}};
const Calibration kSatG01[2] = {{394.0 * mm, 0, 1600.0 * mm, {0, -2.0 * mm, 4.0 * mm}},
                                {394.0 * mm, 0, 1600.0 * mm, {0, -3.0 * mm, 5.0 * mm}}};
const Calibration kSatG03[2] = {{279.0 * mm, 0, 2319.0 * mm, {0, 1.0 * mm, 2.0 * mm}},
                                {279.0 * mm, 0, 2319.0 * mm, {0, 1.5 * mm, 2.5 * mm}}};

// The observation tables of the data, copied before the step.
struct Observations {
  matrix<gnssobs> C1, P1, P2, L1, L2, C7, L7;
  explicit Observations(const PhsDiffData& d)
      : C1(d.C1), P1(d.P1), P2(d.P2), L1(d.L1), L2(d.L2), C7(d.C7), L7(d.L7) {}
};

long double Change(const matrix<gnssobs>& after, const matrix<gnssobs>& before, int32_t k) {
  return after(k).GetObs() - before(k).GetObs();
}

}  // namespace

// Every corrected observation of the GPS data set equals the observation plus
// c(base) - c(rover) formed here, with SP3 orbits (satellite offsets applied)
// and with broadcast orbits (which refer to the satellite antenna already:
// variations only). A null observation stays null.
TEST(AntennaSynthetic, EveryObservationCorrectedByBaseMinusRover) {
  struct Case {
    std::string orbit;
    bool satelliteOffsets;
  };
  const Case cases[] = {{"-ep" + Fixture("igs17286_g01g03g11.sp3"), true},
                        {"-eg" + OtherFixture("broadcast/brdc0540_excerpt.13n"), false}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.orbit);
    auto p = Prepare({"-r" + Fixture("syn_2013054.sd"), cs.orbit, "-csG", "-lC1,P2,L1,L2", "-pv" + Fixture(kAtx)});
    ASSERT_FALSE(p->stopped);
    p->Models();
    const Observations before(p->sdd);
    p->Antenna();
    ASSERT_FALSE(p->stopped);
    const TesvarC& gc = p->gc;
    const PhsDiffData& d = p->sdd;
    const xyz* st[2] = {&gc.RecPosFC_BASE, &gc.RecPosFC_ROVER};
    const long double R[2] = {gc.RecMag_BASE, gc.RecMag_ROVER};
    const std::vector<int32_t> first = FirstRecords(d);
    const long double lamb[2] = {299792458.0L / 1575.42e6L, 299792458.0L / 1227.60e6L};  // m
    int32_t checked = 0;
    for (int32_t i = 0; i < d.GetNEpoch(); ++i) {
      const xyz sun = gc.SunMag(i) * gc.posSunUnit(i);
      for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k, ++checked) {
        SCOPED_TRACE("record " + std::to_string(k) + " G" + std::to_string(d.sat(k)));
        ASSERT_TRUE(gc.OKSAT(k));
        const Calibration* sat = d.sat(k) == 1 ? kSatG01 : d.sat(k) == 3 ? kSatG03 : nullptr;
        long double corr[2][2];  // [station][frequency], m
        for (int c = 0; c < 2; ++c) {
          const long double E = gc.ELV(k, c), A = gc.AZM(k, c);
          for (int f = 0; f < 2; ++f) {
            const Calibration& rec = c == 0 ? (f == 0 ? kBaseG1 : kBaseG2) : (f == 0 ? kRoverG1 : kRoverG2);
            corr[c][f] = Receiver(rec, E, A);
            if (sat != nullptr)
              corr[c][f] += Satellite(sat[f], cs.satelliteOffsets, *st[c], R[c], gc.SAT_POS(k, c), E, sun);
          }
        }
        const long double c1 = corr[0][0] - corr[1][0], c2 = corr[0][1] - corr[1][1];  // m
        EXPECT_NEAR(Change(d.C1, before.C1, k), c1, 1e-9);
        EXPECT_NEAR(Change(d.P1, before.P1, k), c1, 1e-9);
        EXPECT_NEAR(Change(d.L1, before.L1, k), c1 / lamb[0], 1e-8);
        EXPECT_NEAR(Change(d.L2, before.L2, k), c2 / lamb[1], 1e-8);
        if (before.P2(k).IsNull())
          EXPECT_EQ(d.P2(k).GetObs(), 0.0L);
        else
          EXPECT_NEAR(Change(d.P2, before.P2, k), c2, 1e-9);
        // Antennas of different type: centimetres.
        EXPECT_GT(std::fabs(c1), 0.01);
        EXPECT_LT(std::fabs(c1), 0.1);
      }
    }
    EXPECT_EQ(checked, 9);
  }
}

// The report: the base antenna found by type only, the rover antenna by type,
// serial number and validity (the type calibration after it in the file is
// not taken), the six offsets of each in millimetres, and one problem line
// per record of the satellite the file does not list.
TEST(AntennaSynthetic, ReportOfBothAntennasAndTheSatellites) {
  auto p = Prepare({"-r" + Fixture("syn_2013054.sd"), "-ep" + Fixture("igs17286_g01g03g11.sp3"), "-csG",
                    "-lC1,P2,L1,L2", "-pv" + Fixture(kAtx)});
  ASSERT_FALSE(p->stopped);
  p->Models();
  p->out.clear();
  p->Antenna();
  ASSERT_FALSE(p->stopped);
  const std::string& out = p->out;
  const std::string base =
      "ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS):\n"
      "=====================================================\n\n"
      "  GNSS ANTENNA ON BASE STATION: KRG1\n"
      "  ----------------------------------\n\n"
      "  GNSS antenna match criterium: TYPE [and DATE VALIDITY]\n"
      "  GNSS antenna phase center offset    : TRM29659.00     NONE []\n"
      "     GPS carriers [L1/L2]    [NEU][mm]:    1.00    2.00   90.00 /     0.50   -1.00  120.00\n"
      "     GLONASS carriers [L1/L2][NEU][mm]:    1.50    2.50   91.00 /     0.70   -1.20  121.00\n"
      "     GALILEO carriers [L1/L7][NEU][mm]:    1.20    2.20   92.00 /     0.60   -1.10  122.00\n"
      "  Reduction to Antenna Reference Point (ARP)!\n\n"
      "  GNSS satellite phase center offset  :";
  EXPECT_EQ(out.substr(0, base.size()), base);
  const std::string rover =
      "  GNSS ANTENNA ON ROVER STATION: KRG2\n"
      "  -----------------------------------\n\n"
      "  GNSS antenna match criterium: TYPE and SERIAL and DATE VALIDITY\n"
      "  GNSS antenna phase center offset    : LEIAR25.R3      LEIT [12345               ]\n"
      "     GPS carriers [L1/L2]    [NEU][mm]:    0.80   -0.40  160.00 /     0.20    0.30  158.00\n"
      "     GLONASS carriers [L1/L2][NEU][mm]:    0.80   -0.40  160.00 /     0.20    0.30  158.00\n"
      "     GALILEO carriers [L1/L7][NEU][mm]:    0.80   -0.40  160.00 /     0.20    0.30  158.00\n"
      "  Reduction to Antenna Reference Point (ARP)!\n\n";
  EXPECT_NE(out.find(rover), std::string::npos) << out;
  // G11: three epochs, two stations.
  std::size_t n = 0;
  for (std::size_t at = out.find("    Satellite:   11    epoch: "); at != std::string::npos;
       at = out.find("    Satellite:   11    epoch: ", at + 1)) {
    ++n;
    EXPECT_NE(out.find("     -> NO PCV INFORMATION FOUND", at), std::string::npos);
  }
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(out.find(" All satellites OK"), std::string::npos);
  EXPECT_EQ(out.find("    Satellite:    1 "), std::string::npos);
  EXPECT_EQ(out.find("    Satellite:    3 "), std::string::npos);
}

// Without an ANTEX file nothing is printed, no observation changes and the
// combination coefficients stay as they were.
TEST(AntennaSynthetic, NothingWithoutAnAntexFile) {
  auto p = Prepare({"-r" + Fixture("syn_2013054.sd"), "-ep" + Fixture("igs17286_g01g03g11.sp3"), "-csG",
                    "-lC1,P2,L1,L2"});
  ASSERT_FALSE(p->stopped);
  p->Models();
  p->out.clear();
  const Observations before(p->sdd);
  GLC::LCion1 = GLC::LCion2 = GLC::LCwl1 = GLC::LCwl2 = -7.0L;
  p->Antenna();
  EXPECT_EQ(p->out, "");
  EXPECT_EQ(p->err, "");
  for (int32_t k = 0; k < p->sdd.GetNObs(); ++k) {
    EXPECT_EQ(p->sdd.C1(k).GetObs(), before.C1(k).GetObs());
    EXPECT_EQ(p->sdd.L1(k).GetObs(), before.L1(k).GetObs());
    EXPECT_EQ(p->sdd.L2(k).GetObs(), before.L2(k).GetObs());
  }
  EXPECT_EQ(GLC::LCion1, -7.0L);
  EXPECT_EQ(GLC::LCwl2, -7.0L);
}

// GLONASS: the receiver calibrations of the GLONASS slots with the
// wavelengths of each satellite's channel; GLONASS satellites without ANTEX
// records get no satellite correction. The combination coefficients are left
// at GLONASS values (ionosphere-free and wide-lane: 81/32, 49/32, 9/2, 7/2);
// the carrier wavelengths of the set are not touched.
TEST(AntennaGlonass, ChannelWavelengthsAndCombinationCoefficients) {
  auto p = Prepare({"-r" + Fixture("glonass_2010077.sd"), "-csR", "-lC1,P2,L1,L2",
                    "-er" + Fixture("glonass_2010077.10g"), "-pv" + Fixture(kAtx)});
  ASSERT_FALSE(p->stopped);
  p->Models();
  const Observations before(p->sdd);
  GLC::LCion1 = GLC::LCion2 = GLC::LCwl1 = GLC::LCwl2 = GLC::lamb1 = -7.0L;
  p->Antenna();
  ASSERT_FALSE(p->stopped);
  const TesvarC& gc = p->gc;
  const PhsDiffData& d = p->sdd;
  const int channel[2] = {1, -4};  // slots 1 and 2, from the navigation records
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    const int slot = d.sat(k) - 100;
    const long double l1 = 299792458.0L / (1602.0e6L + 0.5625e6L * channel[slot - 1]);
    const long double l2 = 299792458.0L / (1246.0e6L + 0.4375e6L * channel[slot - 1]);
    // Both stations carry the same antenna: the corrections differ only by
    // the small change of geometry over the 38 m baseline, and not at all
    // where no position exists (elevation and azimuth 0 at both).
    const long double c1 = Receiver(kBaseR1, gc.ELV(k, 0), gc.AZM(k, 0)) - Receiver(kBaseR1, gc.ELV(k, 1), gc.AZM(k, 1));
    const long double c2 = Receiver(kBaseR2, gc.ELV(k, 0), gc.AZM(k, 0)) - Receiver(kBaseR2, gc.ELV(k, 1), gc.AZM(k, 1));
    EXPECT_NEAR(Change(d.C1, before.C1, k), c1, 1e-9);
    EXPECT_NEAR(Change(d.L1, before.L1, k), c1 / l1, 1e-8);
    EXPECT_NEAR(Change(d.P2, before.P2, k), c2, 1e-9);
    EXPECT_NEAR(Change(d.L2, before.L2, k), c2 / l2, 1e-8);
  }
  EXPECT_EQ(GLC::LCion1, GLONASSc::LCion1);
  EXPECT_EQ(GLC::LCion2, GLONASSc::LCion2);
  EXPECT_EQ(GLC::LCwl1, GLONASSc::LCwl1);
  EXPECT_EQ(GLC::LCwl2, GLONASSc::LCwl2);
  EXPECT_EQ(GLC::lamb1, -7.0L);
  EXPECT_NE(p->out.find("    Satellite:  101    epoch: "), std::string::npos);
}

// GLONASS without frequency channels (precise orbits, no channel file): the
// phases have no wavelength and stay as they are instead of turning into
// non-numbers; the codes are corrected. Without positions the zenith angle
// is 90 deg and the azimuth 0 at both stations; the rover carries the
// LEIAR25 antenna, for which the type-only selection takes the first record
// of that name, the serial-number calibration (its GPS values serve GLONASS).
TEST(AntennaGlonass, PhasesWithoutChannelStayUntouched) {
  std::string text = ReadText(Fixture("glonass_2010077.sd"));
  const std::string types = "20 TRM29659.00     NONE 20 TRM29659.00     NONE";
  ASSERT_NE(text.find(types), std::string::npos);
  text.replace(text.find(types), types.size(), "20 TRM29659.00     NONE 20 LEIAR25.R3      LEIT");
  const std::string sd = Scratch("glonass_leiar25.sd");
  WriteText(sd, text);
  auto p = Prepare({"-r" + sd, "-csR", "-lC1", "-er" + Fixture("glonass_2010077.10g"),
                    "-ep" + Fixture("igs17286_g01g03g11.sp3"), "-pv" + Fixture(kAtx)});
  ASSERT_FALSE(p->stopped);
  p->Models();
  const Observations before(p->sdd);
  p->Antenna();
  ASSERT_FALSE(p->stopped);
  const PhsDiffData& d = p->sdd;
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    ASSERT_FALSE(p->gc.OKSAT(k));
    EXPECT_EQ(d.L1(k).GetObs(), before.L1(k).GetObs());
    EXPECT_EQ(d.L2(k).GetObs(), before.L2(k).GetObs());
    // Variation at 90 deg minus the north offset. Base R01: 9.5 - 1.5 mm,
    // R02: 12.5 - 0.7 mm; rover G01: 5 - 0.8 mm, G02: 6 - 0.2 mm.
    EXPECT_NEAR(Change(d.C1, before.C1, k), (8.0L - 4.2L) * mm, 1e-9);
    EXPECT_NEAR(Change(d.P2, before.P2, k), (11.8L - 5.8L) * mm, 1e-9);
  }
  std::remove(sd.c_str());
}

// Galileo takes its second-frequency corrections (E5b calibration and
// wavelength) on L7 and C7 and never on L2 or P2; GPS never touches L7 or
// C7. The Galileo records have no orbit here (zenith angle 90 deg, azimuth
// 0): base E01 9.2 - 1.2 mm, E07 12.2 - 0.6 mm; rover (GPS values) 5 - 0.8 mm
// and 6 - 0.2 mm.
TEST(AntennaGalileo, SecondFrequencyOnL7AndC7) {
  auto p = Prepare({"-r" + Fixture("galileo_2013054.sd"), "-ep" + Fixture("igs17286_g01g03g11.sp3"), "-csGE",
                    "-lC1,P2,L1,L2", "-pv" + Fixture(kAtx)});
  ASSERT_FALSE(p->stopped);
  ASSERT_TRUE(p->gc.isGAL);
  p->Models();
  const Observations before(p->sdd);
  p->Antenna();
  ASSERT_FALSE(p->stopped);
  const PhsDiffData& d = p->sdd;
  const long double lambE1 = 299792458.0L / (154.0L * 10.23e6L), lambE5b = 299792458.0L / (118.0L * 10.23e6L);
  int galileo = 0;
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    if (d.sat(k) == 211) {
      ++galileo;
      EXPECT_FALSE(p->gc.OKSAT(k));
      EXPECT_NEAR(Change(d.C1, before.C1, k), 3.8L * mm, 1e-9);
      EXPECT_NEAR(Change(d.L1, before.L1, k), 3.8L * mm / lambE1, 1e-8);
      EXPECT_NEAR(Change(d.C7, before.C7, k), 5.8L * mm, 1e-9);
      EXPECT_NEAR(Change(d.L7, before.L7, k), 5.8L * mm / lambE5b, 1e-8);
      EXPECT_EQ(Change(d.P2, before.P2, k), 0.0L);
      EXPECT_EQ(Change(d.L2, before.L2, k), 0.0L);
    } else {
      EXPECT_TRUE(p->gc.OKSAT(k));
      EXPECT_NE(Change(d.L2, before.L2, k), 0.0L);
      EXPECT_NE(Change(d.P2, before.P2, k), 0.0L);
      EXPECT_EQ(Change(d.C7, before.C7, k), 0.0L);
      EXPECT_EQ(Change(d.L7, before.L7, k), 0.0L);
    }
  }
  EXPECT_EQ(galileo, 2);
}
