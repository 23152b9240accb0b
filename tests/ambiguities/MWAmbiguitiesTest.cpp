// Melbourne-Wuebbena ambiguities: weighted mean with one outlier-rejection
// pass against closed forms on synthetic series, and the report row.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "AmbTestUtil.h"
#include "GNSS/mGNSSc.h"
#include "MWAmbiguities.h"

using namespace ambtest;

namespace {

// One arc of satellite sat with one MW value (m) per epoch at the given
// elevations (degrees); MW step run; returns the report.
std::string RunArc(Scene& s, int16_t sat, const std::vector<long double>& mw, const std::vector<long double>& elv,
                   double mask = 5.0) {
  const int32_t n = static_cast<int32_t>(mw.size());
  s.Uniform(n, 30.0L, {sat});
  s.SetArcs({{sat, 0, n - 1}});
  for (int32_t e = 0; e < n; ++e) {
    s.d.MW(e) = mw[static_cast<std::size_t>(e)];
    s.gc().ELV(e, 0) = Deg(elv[static_cast<std::size_t>(e)]);
    s.gc().ELV(e, 1) = Deg(10);  // the rover's elevation plays no part
  }
  s.gc().ifL1 = true;
  s.gc().MinElevation = mask;
  testing::internal::CaptureStdout();
  MWAmbiguities(s.gc());
  return testing::internal::GetCapturedStdout();
}

// Closed form of the weighted mean and its standard deviation.
struct Mean {
  long double x;
  long double sig;
};
Mean WeightedMean(const std::vector<long double>& v, const std::vector<long double>& p) {
  long double S = 0, Sl = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    S += p[i];
    Sl += p[i] * v[i];
  }
  const long double x = Sl / S;
  long double vv = 0;
  for (std::size_t i = 0; i < v.size(); ++i) vv += p[i] * (v[i] - x) * (v[i] - x);
  return {x, std::sqrt(vv / (v.size() - 1) / S)};
}

}  // namespace

TEST(MWAmbiguities, WeightedMeanAndOneRejectionPass) {
  struct Case {
    const char* what;
    std::vector<long double> mw;   // m
    std::vector<long double> elv;  // deg
    std::vector<int> kept;         // indices of the values the mean must use
    int accepted;
    int outliers;
    const char* percent;  // as printed
  };
  const std::vector<long double> v11 = {0.50, 0.52, 0.48, 0.51, 0.49, 0.50, 0.52, 0.48, 0.51, 0.49, 1.50};
  std::vector<long double> v30(28, 0.5L);
  for (std::size_t i = 0; i < v30.size(); ++i) v30[i] += (i % 3 == 0 ? 0.1L : (i % 3 == 1 ? -0.1L : 0.0L));
  v30.push_back(1.5L);
  v30.push_back(1.5L);
  std::vector<int> first28;
  for (int i = 0; i < 28; ++i) first28.push_back(i);
  const std::vector<Case> cases = {
      // Standardized residual of 1.50 m is -3.16: rejected.
      {"one outlier among eleven", v11, std::vector<long double>(11, 45), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       10, 1, "10.0"},
      // Standardized residual of 3.0 m is only -2.23: kept.
      {"large value below the threshold", {0.5, 0.6, 0.4, 0.5, 0.5, 3.0}, std::vector<long double>(6, 45),
       {0, 1, 2, 3, 4, 5}, 6, 0, "0.0"},
      // Percentage relative to the accepted values: 2 of 28.
      {"two outliers", v30, std::vector<long double>(30, 60), first28, 28, 2, "7.1"},
      // Below 30 degrees a value weighs 2 sin(e); at 30 degrees and above 1.
      {"elevation weights", {1.0, 2.0, 2.5, 3.0, 1.5}, {20, 30, 45, 10, 29.9}, {0, 1, 2, 3, 4}, 5, 0,
       "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const std::string out = RunArc(s, 3, c.mw, c.elv);
    std::vector<long double> v, p;
    for (int i : c.kept) {
      v.push_back(c.mw[static_cast<std::size_t>(i)]);
      const long double e = Deg(c.elv[static_cast<std::size_t>(i)]);
      p.push_back(e < Deg(30) ? 2.0L * std::sin(e) : 1.0L);
    }
    const Mean m = WeightedMean(v, p);
    EXPECT_NEAR(static_cast<double>(s.gc().xAmbMW(0) * GPSc::lamWL), static_cast<double>(m.x), 1e-12);
    EXPECT_NEAR(static_cast<double>(s.gc().sAmbMW(0) * GPSc::lamWL), static_cast<double>(m.sig), 1e-12);
    std::ostringstream row;
    row << std::fixed << std::setprecision(4) << "       1   G 3     53462 36000.0     53462 "
        << std::setprecision(1) << std::setw(7) << 36000.0 + 30.0 * (c.mw.size() - 1) << std::setprecision(4)
        << std::setw(10) << c.accepted << std::setw(20) << static_cast<double>(s.gc().xAmbMW(0)) << std::setw(10)
        << static_cast<double>(s.gc().sAmbMW(0)) << std::setw(10) << c.outliers << std::setw(8) << c.percent << "%\n";
    EXPECT_TRUE(Has(out, row.str())) << out << "\nexpected: " << row.str();
  }
}

TEST(MWAmbiguities, ElevenValuesWithOneOutlierToFourDecimals) {
  Scene s;
  RunArc(s, 3, {0.50, 0.52, 0.48, 0.51, 0.49, 0.50, 0.52, 0.48, 0.51, 0.49, 1.50}, std::vector<long double>(11, 45));
  EXPECT_NEAR(static_cast<double>(s.gc().xAmbMW(0) * GPSc::lamWL), 0.5000, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.gc().sAmbMW(0) * GPSc::lamWL), 0.0047, 5e-5);
  EXPECT_NEAR(static_cast<double>(GPSc::lamWL), 0.861918400322005637346, 1e-15);
}

TEST(MWAmbiguities, ElevationMaskIsStrictAndTitleLines) {
  Scene s;
  // mask 10 degrees: a value exactly at the mask is not used.
  const long double atMask = 10.0 * 3.141592653589793L / 180.0L;
  const std::string out = RunArc(s, 3, {1.0, 1.2, 50.0}, {45, 45, 0}, 10.0);
  s.gc().ELV(2, 0) = atMask;
  testing::internal::CaptureStdout();
  MWAmbiguities(s.gc());
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(static_cast<double>(s.gc().xAmbMW(0) * GPSc::lamWL), 1.1, 1e-12);
  EXPECT_TRUE(Has(out, "ESTIMATING MELBOURNE-WUEBBENA AMBIGUITIES:\n" + std::string(42, '=') + "\n\n"));
  EXPECT_TRUE(Has(out, "  Outlier detection threshold         :    3.0 * STD_V\n"));
  EXPECT_TRUE(Has(out, "  Ambiguity units                     :  full cycles\n\n"));
  EXPECT_TRUE(Has(out, "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB           AMBIGUITY       STD     "
                       "OUTLIERS-STATS\n   " +
                           std::string(106, '-') + "\n"));
}

TEST(MWAmbiguities, GlonassAndGalileoWideLanes) {
  GLONASSc::SetFrequency(-4.0L, 4);  // slot 5: satellite 105
  {
    Scene s;
    RunArc(s, 105, {3.0, 3.2, 3.1}, {45, 45, 45});
    EXPECT_NEAR(static_cast<double>(s.gc().xAmbMW(0) * GLONASSc::lambWL(4)), 3.1, 1e-12);
    EXPECT_NE(GLONASSc::lambWL(4), GPSc::lamWL);
  }
  {
    Scene s;
    RunArc(s, 211, {3.0, 3.2, 3.1}, {45, 45, 45});
    EXPECT_NEAR(static_cast<double>(s.gc().xAmbMW(0) * 0.81403404474856087971L), 3.1, 1e-12);
  }
}

TEST(MWAmbiguities, ArcsWithTooFewValues) {
  // One value: kept, with an unknown deviation (never fixed later).
  {
    Scene s;
    RunArc(s, 3, {2.0}, {45});
    EXPECT_NEAR(static_cast<double>(s.gc().xAmbMW(0) * GPSc::lamWL), 2.0, 1e-12);
    EXPECT_TRUE(std::isnan(s.gc().sAmbMW(0)));
    EXPECT_FALSE(s.gc().sAmbMW(0) < 0.15L);
  }
  // No value: 0 with an unknown deviation and the dash row.
  {
    Scene s;
    const std::string out = RunArc(s, 3, {0.0, 0.0}, {45, 45});
    EXPECT_EQ(s.gc().xAmbMW(0), 0.0L);
    EXPECT_TRUE(std::isnan(s.gc().sAmbMW(0)));
    EXPECT_TRUE(Has(out, "         0              -.----    -.----        --     -.-%\n")) << out;
  }
  // Not selected: nothing happens.
  {
    Scene s;
    s.Uniform(3, 30.0L, {3});
    s.SetArcs({{3, 0, 2}});
    testing::internal::CaptureStdout();
    MWAmbiguities(s.gc());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(s.gc().xAmbMW.NRow(), 0);
  }
}
