// The Melbourne-Wuebbena check and the L3 filter of Kolmir on small arcs:
// which records are tested, which tables an outlier loses, the means against
// a direct computation in the test, the placeholder lines and the totals.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/SatWavelengths.h"
#include "Kolmir_L3Filter.h"
#include "Kolmir_MWAmbiguities.h"
#include "common/ProgramRun.h"
#include "funkcije/KotnePretvorbe.h"
#include "kolmirarcs/ArcsState.h"

namespace {

using arcstest::Constant;
using progrun::After;
using progrun::Has;

constexpr int kEpochs = 40;
constexpr int kOutlier = 7;  // record of the arc's satellite that is off

// 40 epochs of 30 s with G01, G03, satellite 400 and E05, one arc each in
// this order. Every table holds a value except MW of G03.
struct Fixture : arcstest::State {
  Fixture() : State(Constant(kEpochs, {1, 3, 205, 400}), 30.0f) {
    rnxh.iL7 = rnxh.iPP3 = true;
    for (matrix<gnssobs>* t : {&rnxd.L7, &rnxd.PP3}) t->Resize(rnxd.GetNObs(), 1, gnssobs());
    gc.ifL3 = true;
    gc.MinElevation = 10.0;
    const int16_t sats[] = {1, 3, 400, 205};
    gc.nAmb = 4;
    gc.AmbSat.Resize(4, 1);
    gc.AmbIndex.Resize(4, 4, 0);
    gc.xAmb.Resize(4, 1, 7.5L);
    for (int a = 0; a < 4; ++a) {
      gc.AmbSat(a) = sats[a];
      gc.AmbIndex(a, 2) = kEpochs - 1;
    }
    for (int16_t s : {1, 3, 205, 400}) {
      const std::vector<int32_t> rec = Records(s);
      for (std::size_t j = 0; j < rec.size(); ++j) {
        const int32_t k = rec[j];
        for (matrix<gnssobs>* t : {&rnxd.C1, &rnxd.P2, &rnxd.L1, &rnxd.L2, &rnxd.L7, &rnxd.PC3, &rnxd.PP3, &rnxd.L3,
                                   &rnxd.L4})
          (*t)(k) = 20.0L + static_cast<long double>(j);
        if (s != 3) rnxd.MW(k) = MW(static_cast<int>(j));
      }
    }
  }
  // m: a few centimetres of scatter about 30 wide lanes; one value 1 m off.
  static long double MW(int j) { return 30.0L * 0.86191840032200563735L + 0.01L * ((j % 5) - 2) + (j == kOutlier ? 1.0L : 0.0L); }
  std::string Line(int id) const {
    std::ostringstream s;
    s << std::setw(8) << id;
    const std::size_t p = out.find("\n" + s.str());
    return p == std::string::npos ? "" : out.substr(p + 1, out.find('\n', p + 1) - p - 1);
  }
};

TEST(MWAmbiguities, OutliersLoseTheirPhasesAndIonosphereFreeCodes) {
  Fixture f;
  const int32_t gps = f.Records(1)[kOutlier], gal = f.Records(205)[kOutlier];
  // At the mask a record is not used: an outlier there stays.
  const int32_t atMask = f.Records(1)[12];
  f.gc.ELV(atMask) = ElevationMask(f.gc.MinElevation);
  f.rnxd.MW(atMask) = f.MW(0) + 5.0L;
  f.Run(MWAmbiguities);

  struct Row {
    const char* table;
    const matrix<gnssobs>& t;
    bool gpsCleared, galCleared;
  } rows[] = {{"L1", f.rnxd.L1, true, true},   {"L2", f.rnxd.L2, true, false},  {"L7", f.rnxd.L7, false, true},
              {"L3", f.rnxd.L3, true, true},   {"L4", f.rnxd.L4, true, true},   {"PC3", f.rnxd.PC3, true, true},
              {"PP3", f.rnxd.PP3, true, true}, {"MW", f.rnxd.MW, false, false}, {"C1", f.rnxd.C1, false, false},
              {"P2", f.rnxd.P2, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.table);
    EXPECT_EQ(r.t(gps).IsNull(), r.gpsCleared);
    EXPECT_EQ(r.t(gal).IsNull(), r.galCleared);
    EXPECT_FALSE(r.t(atMask).IsNull());
    EXPECT_FALSE(r.t(gps + 4).IsNull());  // an accepted record of the same epoch block
  }
}

TEST(MWAmbiguities, TableAndTotalsAgainstADirectMean) {
  Fixture f;
  f.Run(MWAmbiguities);
  // Weights are 1 above 30 degrees: the plain mean of the accepted values.
  const long double wl = 0.86191840032200563735L;
  long double sum = 0, n = 0;
  for (int j = 0; j < kEpochs; ++j)
    if (j != kOutlier) sum += Fixture::MW(j), ++n;
  const long double mean = sum / n;
  long double vv = 0;
  for (int j = 0; j < kEpochs; ++j)
    if (j != kOutlier) vv += (Fixture::MW(j) - mean) * (Fixture::MW(j) - mean);

  const std::vector<std::string> w = progrun::Words(f.Line(1));
  ASSERT_EQ(w.size(), 12u) << f.Line(1);
  EXPECT_EQ(w[7], std::to_string(kEpochs - 1));
  EXPECT_NEAR(std::stod(w[8]), static_cast<double>(mean / wl), 1e-4);
  EXPECT_NEAR(std::stod(w[9]), static_cast<double>(std::sqrt(vv / (n - 1) / n) / wl), 1e-4);
  EXPECT_EQ(w[10], "1");
  EXPECT_TRUE(Has(f.Line(1), "   G 1    "));

  // G03 has no MW value: placeholders. Satellite 400: no line, yet E05
  // still starts a new block.
  EXPECT_TRUE(Has(f.Line(2), "         0              -.----    -.----        --     -.-%")) << f.Line(2);
  EXPECT_EQ(f.Line(3), "");
  EXPECT_TRUE(Has(f.out, "-.-%\n\n       4   E 5")) << f.out;

  // Two arcs, 78 accepted, 2 outliers; the accepted residuals over 77.
  EXPECT_EQ(After(f.out, "  Number of all MW observations   : "), "        78");
  EXPECT_EQ(After(f.out, "  Number of MW outliers           : "), "         2  [  2.6%]");
  const long double prec = std::sqrt(2 * vv / 77);
  std::ostringstream expect;
  expect << std::fixed << std::setprecision(1) << std::setw(10) << static_cast<double>(100 * prec) << " cm";
  EXPECT_EQ(After(f.out, "  Estimated precision of MW obs   : "), expect.str());
}

TEST(MWAmbiguities, NothingWithoutL3) {
  Fixture f;
  f.gc.ifL3 = false;
  f.Run(MWAmbiguities);
  EXPECT_EQ(f.out, "");
  EXPECT_FALSE(f.rnxd.L1(f.Records(1)[kOutlier]).IsNull());
}

// L3 - PC3 per record of G01: a few centimetres about 2 m, one value 1 m
// off, elevations from 10.5 to 88.5 degrees so that the weights matter.
struct L3Fixture : Fixture {
  L3Fixture() {
    gc.ifPc3 = gc.ifPp3 = true;
    const std::vector<int32_t> rec = Records(1);
    for (int j = 0; j < kEpochs; ++j) {
      const int32_t k = rec[static_cast<std::size_t>(j)];
      rnxd.L3(k) = rnxd.PC3(k).GetObs() + Value(j);
      gc.ELV(k) = deg2rad(10.5L + 2.0L * j);
    }
  }
  static long double Value(int j) { return 2.0L + 0.03L * ((j * 7) % 5 - 2) + (j == kOutlier ? 1.0L : 0.0L); }
};

TEST(L3Filter, WeightedMeanOfTheAcceptedValues) {
  L3Fixture f;
  const std::vector<int32_t> rec = f.Records(1);
  // Not tested and not cleared: no satellite position; PC3 missing while PP3
  // is there (PC3 is the selected code).
  f.gc.OKSAT(rec[3]) = false;
  f.rnxd.L3(rec[3]) = f.rnxd.PC3(rec[3]).GetObs() + 50.0L;
  f.rnxd.PC3(rec[5]) = 0.0L;
  f.Run(L3Filter);

  long double sp = 0, spl = 0;
  int n = 0;
  for (int j = 0; j < kEpochs; ++j) {
    if (j == kOutlier || j == 3 || j == 5) continue;
    const long double p = std::pow(std::sin(deg2rad(10.5L + 2.0L * j)), 2);
    sp += p, spl += p * L3Fixture::Value(j), ++n;
  }
  EXPECT_NEAR(static_cast<double>(f.gc.xAmb(0)), static_cast<double>(spl / sp), 1e-12);
  EXPECT_EQ(f.gc.AmbIndex(0, 3), n);

  EXPECT_TRUE(f.rnxd.L3(rec[kOutlier]).IsNull());
  for (const matrix<gnssobs>* t : {&f.rnxd.L1, &f.rnxd.L2, &f.rnxd.PC3, &f.rnxd.MW})
    EXPECT_FALSE((*t)(rec[kOutlier]).IsNull());
  EXPECT_FALSE(f.rnxd.L3(rec[3]).IsNull());
  EXPECT_FALSE(f.rnxd.L3(rec[5]).IsNull());

  // G03 and E05 have constant L3 - PC3 of 0: no scatter, nothing rejected.
  EXPECT_NEAR(static_cast<double>(f.gc.xAmb(1)), 0.0, 1e-12);
  EXPECT_EQ(f.gc.AmbIndex(1, 3), kEpochs);
  // Satellite 400 is filtered too; its line has no system letter.
  EXPECT_EQ(f.gc.AmbIndex(2, 3), kEpochs);
  EXPECT_TRUE(Has(f.Line(3), "       3     58849")) << f.Line(3);
  EXPECT_EQ(After(f.out, "  Number of L3-P3 outliers        : "), "         1  [  0.6%]");
}

TEST(L3Filter, AnArcWithoutValuesKeepsItsSetUpValue) {
  L3Fixture f;
  f.gc.ifPc3 = f.gc.ifPp3 = false;  // no code: no arc has a value
  f.Run(L3Filter);
  for (int a = 0; a < 4; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(f.gc.xAmb(a), 7.5L);
    EXPECT_EQ(f.gc.AmbIndex(a, 3), 0);
    EXPECT_TRUE(Has(f.Line(a + 1), "         0              -.----    -.----        --        --     -.-%"))
        << f.Line(a + 1);
  }
  EXPECT_EQ(After(f.out, "  Number of all L3-P3 observations: "), "         0");
}

}  // namespace
