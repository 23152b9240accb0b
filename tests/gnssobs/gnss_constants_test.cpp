// GNSS frequencies and wavelengths against their defining multiples, and the
// linear combinations against the textbook identities on synthetic
// observations built from range, ionosphere and ambiguities.

#include <gtest/gtest.h>

#include <cmath>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mGNSSc.h"

namespace {

// These are the speed of light and the 10.23 MHz base frequency. Every GPS and Galileo carrier
// below is an integer or half-integer multiple of the base.
constexpr long double kC = 299792458.0L;  // m/s
constexpr long double kF0 = 10.23e6L;     // Hz

// The tolerance is relative, so when want is 0 only exact equality passes.
void ExpectRel(long double got, long double want, long double rel, const char* what) {
  EXPECT_LE(std::fabs(got - want), rel * std::fabs(want)) << what << ": " << static_cast<double>(got) << " vs "
                                                          << static_cast<double>(want);
}

// Sets GLC for a pair of carrier frequencies by their definitions.
void SetGlcFor(long double f1, long double f2) {
  // GLC is one global coefficient set, shared by every combination function and every test.
  // Whatever a test writes stays for the tests after it.
  GLC::lamb1 = kC / f1;
  GLC::lamb2 = kC / f2;
  // For GPS L1/L2 this gives 154²/(154² - 120²) = 23716/9316 ≈ 2.5457 and 14400/9316 ≈ 1.5457. The
  // difference is always 1, which keeps the range in P3 unscaled.
  GLC::LCion1 = f1 * f1 / (f1 * f1 - f2 * f2);
  GLC::LCion2 = f2 * f2 / (f1 * f1 - f2 * f2);
  // For GPS, 154/(154 - 120) = 77/17 ≈ 4.529.
  GLC::LCwl1 = f1 / (f1 - f2);
  GLC::LCwl2 = f2 / (f1 - f2);
  GLC::LCnl1 = f1 / (f1 + f2);
  GLC::LCnl2 = f2 / (f1 + f2);
  // alpha is the ratio of the ionospheric delay on the second frequency to that on the first,
  // ≈1.647 for GPS.
  GLC::alpha = (f1 / f2) * (f1 / f2);
}

}  // namespace

TEST(GnssConstants, FrequenciesAreTheirDefiningMultiples) {
  struct Row {
    const char* name;
    long double value, exact;
  };
  // IS-GPS-200 and the Galileo OS SIS ICD: multiples of 10.23 MHz; the
  // GLONASS ICD: 1602 and 1246 MHz centres, 0.5625 and 0.4375 MHz spacing.
  const Row rows[] = {
      {"GPS f0", GPSc::freq0, kF0},
      {"GPS L1", GPSc::freq1, 154 * kF0},
      {"GPS L2", GPSc::freq2, 120 * kF0},
      {"GPS L5", GPSc::freq5, 115 * kF0},
      {"GAL E1", GALILEOc::freq1, 154 * kF0},
      {"GAL E5b", GALILEOc::freq2, 118 * kF0},
      {"GAL E5a", GALILEOc::freq5, 115 * kF0},
      {"GAL E5", GALILEOc::freq8, 116.5L * kF0},
      {"GLO G1", GLONASSc::freq10, 1602e6L},
      {"GLO G2", GLONASSc::freq20, 1246e6L},
      {"GLO G3", GLONASSc::freq3, 1202.025e6L},
      {"GLO dG1", GLONASSc::dfreq10, 0.5625e6L},
      {"GLO dG2", GLONASSc::dfreq20, 0.4375e6L},
  };
  // Every exact value is a whole number of hertz (1575.42e6 and 1202.025e6 among them), so exact
  // equality can be asked.
  for (const Row& r : rows) EXPECT_EQ(r.value, r.exact) << r.name;
  EXPECT_EQ(GPSc::c, kC);
}

TEST(GnssConstants, WavelengthsAndCoefficientsMatchDefinitions) {
  struct Row {
    const char* name;
    long double value, exact, listed;
  };
  // These are GPS L1, GPS L2 and Galileo E5b.
  const long double g1 = 154 * kF0, g2 = 120 * kF0, e2 = 118 * kF0;
  // The third column holds the decimals published with the constants.
  const Row rows[] = {
      {"GPS lamb1", GPSc::lamb1, kC / g1, 0.190293672798364880988L},
      {"GPS lamb2", GPSc::lamb2, kC / g2, 0.24421021342456826394L},
      {"GPS lamb5", GPSc::lamb5, kC / (115 * kF0), 0.254828048790853840626L},
      {"GPS lamWL", GPSc::lamWL, kC / (g1 - g2), 0.861918400322005637346L},
      {"GPS lamNL", GPSc::lamNL, kC / (g1 + g2), 0.106953378142146684935L},
      {"GPS LCion1", GPSc::LCion1, g1 * g1 / (g1 * g1 - g2 * g2), 2.54572778016316014771L},
      {"GPS LCion2", GPSc::LCion2, g2 * g2 / (g1 * g1 - g2 * g2), 1.54572778016316014771L},
      {"GPS LCwl1", GPSc::LCwl1, 77.0L / 17.0L, 4.52941176470588224845L},
      {"GPS LCnl2", GPSc::LCnl2, 60.0L / 137.0L, 0.437956204379562064055L},
      {"GPS alpha", GPSc::alpha, (77.0L / 60.0L) * (77.0L / 60.0L), 1.64694444444444476616L},
      {"GAL lamb2", GALILEOc::lamb2, kC / e2, 0.24834936958430670909L},
      {"GAL lamb8", GALILEOc::lamb8, kC / (116.5L * kF0), 0.251547000952344992886L},
      {"GAL lamWL", GALILEOc::lamWL, kC / (g1 - e2), 0.81403404474856087971L},
      {"GAL LCion1", GALILEOc::LCion1, g1 * g1 / (g1 * g1 - e2 * e2), 2.42197712418300614701L},
      {"GAL f1_f2", GALILEOc::f1_f2, 154.0L / 118.0L, 1.30508474576271193968L},
      {"GLO lamb10", GLONASSc::lamb10, kC / 1602e6L, 0.187136365792759051184L},
      {"GLO lamb3", GLONASSc::lamb3, kC / 1202.025e6L, 0.249406175412325034832L},
      {"GLO alpha", GLONASSc::alpha, 81.0L / 49.0L, 1.65306122448979597728L},
  };
  for (const Row& r : rows) {
    // The published decimals part from the exact quotients after about the sixteenth digit, so
    // they get the looser bound. For example, 77/17 = 4.52941176470588235… against the listed
    // 4.52941176470588224845.
    ExpectRel(r.value, r.exact, 1e-18L, r.name);
    ExpectRel(r.value, r.listed, 1e-15L, r.name);
  }
}

TEST(GnssConstants, GlonassChannelTables) {
  // Untouched rows are zero from the start.
  EXPECT_EQ(GLONASSc::freq(31, 0), 0.0L);
  EXPECT_EQ(GLONASSc::lambWL(31, 0), 0.0L);
  for (int k = -7; k <= 6; ++k) {
    // Channels -7 to 6 go to rows 0 to 13.
    const int16_t row = static_cast<int16_t>(k + 7);
    GLONASSc::SetFrequency(k, row);
    // For k = -7, f1 = 1602 - 3.9375 = 1598.0625 MHz and f2 = 1246 - 3.0625 = 1242.9375 MHz.
    const long double f1 = 1602e6L + k * 0.5625e6L, f2 = 1246e6L + k * 0.4375e6L;
    EXPECT_EQ(GLONASSc::freq(row, 0), f1) << k;
    EXPECT_EQ(GLONASSc::freq(row, 1), f2) << k;
    ExpectRel(GLONASSc::lamb(row, 0), kC / f1, 1e-18L, "lamb G1");
    ExpectRel(GLONASSc::lamb(row, 1), kC / f2, 1e-18L, "lamb G2");
    ExpectRel(GLONASSc::lambWL(row, 0), kC / (f1 - f2), 1e-17L, "lambWL");
    ExpectRel(GLONASSc::lambNL(row, 0), kC / (f1 + f2), 1e-17L, "lambNL");
    // alphaG is measured against GPS L1 at 1575.42 MHz, not against the other GLONASS band.
    ExpectRel(GLONASSc::alphaG(row, 0), (1575.42e6L / f1) * (1575.42e6L / f1), 1e-18L, "alphaG G1");
    ExpectRel(GLONASSc::alphaG(row, 1), (1575.42e6L / f2) * (1575.42e6L / f2), 1e-18L, "alphaG G2");
    // The bands stand 9 : 7 on every channel.
    ExpectRel(GLONASSc::freq(row, 0) / GLONASSc::freq(row, 1), GLONASSc::f1_f2, 1e-18L, "9:7");
  }
}

TEST(GnssConstants, GlonassRowOutsideTheTableEndsTheRun) {
  // Only rows 0 to 31 are accepted. Row 32 and row -1 end the process with code 1.
  EXPECT_EXIT(GLONASSc::SetFrequency(1, 32), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(GLONASSc::SetFrequency(1, -1), testing::ExitedWithCode(1), "");
}

TEST(GnssLinCombs, IdentitiesOnSyntheticObservations) {
  struct System {
    const char* name;
    long double f1, f2;
  };
  // This gives row 3 channel -4, the same channel as the GLONASS entry below.
  GLONASSc::SetFrequency(-4, 3);
  const System systems[] = {
      {"GPS L1/L2", 154 * kF0, 120 * kF0},
      {"Galileo E1/E5b", 154 * kF0, 118 * kF0},
      {"GLONASS k=-4", 1602e6L - 4 * 0.5625e6L, 1246e6L - 4 * 0.4375e6L},
  };
  const long double rho = 21234567.891L;  // m, geometric range plus clocks and troposphere
  const long double I = 7.345L;           // m, first-order ionospheric delay on the first frequency
  const long double N1 = 123456.0L, N2 = -98765.0L;  // cycles
  for (const System& s : systems) {
    SetGlcFor(s.f1, s.f2);
    const long double l1 = kC / s.f1, l2 = kC / s.f2, a = (s.f1 / s.f2) * (s.f1 / s.f2);
    const long double lwl = kC / (s.f1 - s.f2), lnl = kC / (s.f1 + s.f2);
    // Code delayed, phase advanced by the ionosphere; I scales with 1/f^2.
    const long double P1 = rho + I, P2 = rho + a * I;
    // Phase is in cycles: the advanced range over the wavelength, plus the integer ambiguity.
    const long double L1 = (rho - I) / l1 + N1, L2 = (rho - a * I) / l2 + N2;
    // Ranges near 2e7 m make this about 5e-15 relative, which leaves room for long double rounding
    // only.
    const long double tol = 1e-7L;  // m
    struct Row {
      const char* what;
      long double got, want;
    };
    const Row rows[] = {
        {"P3 = rho", GNSS_P3(P1, P2), rho},
        {"L3 = rho + iono-free ambiguity", GNSS_L3(L1, L2),
         rho + (s.f1 * s.f1 * l1 * N1 - s.f2 * s.f2 * l2 * N2) / (s.f1 * s.f1 - s.f2 * s.f2)},
        {"P4 = (a-1) I", GNSS_P4(P1, P2), (a - 1) * I},
        {"L4 = (a-1) I + l1 N1 - l2 N2", GNSS_L4(L1, L2), (a - 1) * I + l1 * N1 - l2 * N2},
        {"L5 = rho + I f1/f2 + lwl (N1-N2)", GNSS_L5(L1, L2), rho + I * s.f1 / s.f2 + lwl * (N1 - N2)},
        {"P5 = rho - I f1/f2", GNSS_P5(P1, P2), rho - I * s.f1 / s.f2},
        {"NLL = rho - I f1/f2 + lnl (N1+N2)", GNSS_NLL(L1, L2), rho - I * s.f1 / s.f2 + lnl * (N1 + N2)},
        {"NLP = rho + I f1/f2", GNSS_NLP(P1, P2), rho + I * s.f1 / s.f2},
        {"MW = lwl (N1-N2)", GNSS_MW(L1, L2, P1, P2), lwl * (N1 - N2)},
        {"CL1 = 2I - l1 N1", GNSS_CL1(P1, L1), 2 * I - l1 * N1},
        {"CLI = rho + l1 N1 / 2", GNSS_CLI(P1, L1), rho + l1 * N1 / 2},
    };
    for (const Row& r : rows)
      EXPECT_NEAR(static_cast<double>(r.got), static_cast<double>(r.want), static_cast<double>(tol))
          << s.name << ": " << r.what;

    // The gnssobs forms give the same values with the flags cleared.
    gnssobs oL1, oL2, oP1, oP2;
    oL1 = L1;
    oL2 = L2;
    oP1 = P1;
    oP2 = P2;
    // The loss-of-lock flag is set on one input only. The values must not change, and the combined
    // result is expected to carry flag 0.
    oL1.SetLli(1);
    EXPECT_EQ(GNSS_L3(oL1, oL2).GetObs(), GNSS_L3(L1, L2));
    EXPECT_EQ(GNSS_P3(oP1, oP2).GetObs(), GNSS_P3(P1, P2));
    EXPECT_EQ(GNSS_L4(oL1, oL2).GetObs(), GNSS_L4(L1, L2));
    EXPECT_EQ(GNSS_P4(oP1, oP2).GetObs(), GNSS_P4(P1, P2));
    EXPECT_EQ(GNSS_L5(oL1, oL2).GetObs(), GNSS_L5(L1, L2));
    EXPECT_EQ(GNSS_P5(oP1, oP2).GetObs(), GNSS_P5(P1, P2));
    EXPECT_EQ(GNSS_NLL(oL1, oL2).GetObs(), GNSS_NLL(L1, L2));
    EXPECT_EQ(GNSS_NLP(oP1, oP2).GetObs(), GNSS_NLP(P1, P2));
    EXPECT_EQ(GNSS_MW(oL1, oL2, oP1, oP2).GetObs(), GNSS_MW(L1, L2, P1, P2));
    EXPECT_EQ(GNSS_L3(oL1, oL2).GetLli(), 0);

    // Missing code: 0 on gnssobs, a value on long double.
    gnssobs none;
    // A default gnssobs counts as missing, so the gnssobs form returns 0. The long double form
    // still computes with a code of 0.
    EXPECT_EQ(GNSS_MW(oL1, oL2, oP1, none).GetObs(), 0.0L);
    EXPECT_NE(GNSS_MW(L1, L2, P1, 0.0L), 0.0L);
  }
}

TEST(GnssLinCombs, CoefficientSetChoosesTheSystem) {
  const long double P1 = 20000000.0L, P2 = 20000010.0L;  // m
  // The GLONASS code combination has its own fixed 81/32 and 49/32.
  SetGlcFor(154 * kF0, 120 * kF0);
  const long double gpsP3 = GNSS_P3(P1, P2);
  // 81/32 and 49/32 come from the 9:7 ratio: 9²/(9² - 7²) and 7²/(9² - 7²). Their difference is 1.
  EXPECT_EQ(GNSS_P3R(P1, P2), 81.0L / 32.0L * P1 - 49.0L / 32.0L * P2);
  GLC::LCion1 = GLONASSc::LCion1;
  GLC::LCion2 = GLONASSc::LCion2;
  // GNSS_P3 reads GLC, so loading the GLONASS coefficients makes it equal the fixed-coefficient
  // P3R.
  EXPECT_EQ(GNSS_P3(P1, P2), GNSS_P3R(P1, P2));
  EXPECT_NE(GNSS_P3(P1, P2), gpsP3);
  GLC::LCion1 = 99;  // P3R ignores the set
  EXPECT_EQ(GNSS_P3R(P1, P2), 81.0L / 32.0L * P1 - 49.0L / 32.0L * P2);
  // A slot never given a channel has zero wavelengths: phase terms vanish.
  GLC::lamb1 = GLONASSc::lamb(30, 0);
  GLC::lamb2 = GLONASSc::lamb(30, 1);
  // Row 30 was never given a channel, so both wavelengths are zero, and L4 is 0 whatever phases
  // are passed.
  EXPECT_EQ(GNSS_L4(1000.0L, 2000.0L), 0.0L);
  // This restores the GPS values in the nine fields SetGlcFor writes, for the tests that follow.
  SetGlcFor(154 * kF0, 120 * kF0);
}

// The set as the process starts (GLC is constant-initialised, so these
// copies are taken before any test writes it).
const long double kStartSet[] = {GLC::LCion1, GLC::LCion2, GLC::LCwl1, GLC::LCwl2, GLC::LCnl1, GLC::LCnl2,
                                 GLC::lamb1,  GLC::lamb2,  GLC::lamb5, GLC::lamb3, GLC::lamb8, GLC::alpha};

TEST(GnssLinCombs, StartSetIsGps) {
  const long double gps[] = {GPSc::LCion1, GPSc::LCion2, GPSc::LCwl1, GPSc::LCwl2,     GPSc::LCnl1,     GPSc::LCnl2,
                             GPSc::lamb1,  GPSc::lamb2,  GPSc::lamb5, GLONASSc::lamb3, GALILEOc::lamb8, GPSc::alpha};
  // GLC starts with GPS coefficients. Its lamb3 and lamb8 entries, though, start as the GLONASS G3
  // and Galileo E5 wavelengths.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(kStartSet[i], gps[i]) << i;
}
