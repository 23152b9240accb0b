// Station geometry, model terms, satellite range and progress display,
// checked against closed forms of simple geometries.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSSf2/ProgressDisplay.h"
#include "GNSSf2/SatelliteRange.h"
#include "GNSSf2/StationGeometry.h"
#include "GNSSf2/StationModelTerms.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kR = 6371000.0L;  // m

// A station on the equator at longitude 0: north = z, east = y, up = x.
StationFrame Equator() {
  return MakeStationFrame(xyz(kR, 0, 0), flh(0, 0, 0), xyz(1, 0, 0), kR, 0.00669437999014L);
}

TEST(StationGeometry, ElevationAndAzimuthOfAxisDirections) {
  const StationFrame st = Equator();
  struct Row {
    const char* what;
    xyzt sat;
    long double E, A;  // rad, closed form
  } rows[] = {
      {"zenith", xyzt(2 * kR, 0, 0, 0), kPi / 2, -1},
      {"north at 45 deg", xyzt(2 * kR, 0, kR, 0), kPi / 4, 0},
      {"east at 45 deg", xyzt(2 * kR, kR, 0, 0), kPi / 4, kPi / 2},
      {"west on the horizon", xyzt(kR, -kR, 0, 0), 0, 3 * kPi / 2},
      {"south below the horizon", xyzt(kR / 2, 0, -kR / 2, 0), -kPi / 4, kPi},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    long double E = 0, A = 0;
    ElevationAzimuth(st, r.sat, E, A);
    EXPECT_NEAR(static_cast<double>(E), static_cast<double>(r.E), 1e-12);
    if (r.A >= 0) {
      EXPECT_NEAR(static_cast<double>(A), static_cast<double>(r.A), 1e-12);
    }
  }
}

TEST(StationGeometry, FrameLatitudes) {
  // At 45 deg geodetic latitude: tan(beta) = (1 - e^2) tan(phi).
  const long double phi = kPi / 4, e2 = 0.00669437999014L;
  const StationFrame st = MakeStationFrame(xyz(), flh(phi, kPi / 2, 0), xyz(), kR, e2);
  EXPECT_NEAR(static_cast<double>(st.latDeg), 45.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(st.lonDeg), 90.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(st.betaDeg), static_cast<double>(std::atan(1 - e2) * 180 / kPi), 1e-12);
  // The local axes are orthonormal.
  EXPECT_NEAR(static_cast<double>(st.north * st.east), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(st.north * st.up), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(st.up * st.up), 1.0, 1e-15);
}

TEST(StationGeometry, WeightAndRelativisticRange) {
  EXPECT_NEAR(static_cast<double>(ElevationWeight(kPi / 6)), 0.25, 1e-15);
  EXPECT_NEAR(static_cast<double>(ElevationWeight(kPi / 2)), 1.0, 1e-15);
  // GPS in the zenith (orbit radius 26560 km): about 12.7 mm of Shapiro
  // delay (IERS Conventions 2010, sec. 11.5: up to 19 mm at the horizon).
  const long double rs = 26560000.0L;
  EXPECT_NEAR(static_cast<double>(RelativisticRange(rs, kR, rs - kR)), 0.0127, 0.0002);
  // At the horizon the path is longer and the delay larger, within 19 mm.
  const long double rhoH = std::sqrt(rs * rs - kR * kR);
  const long double h = RelativisticRange(rs, kR, rhoH);
  EXPECT_GT(h, RelativisticRange(rs, kR, rs - kR));
  EXPECT_LT(h, 0.019L);
  EXPECT_EQ(RelativisticRange(rs, kR, 0.0L), 0.0L);
}

TEST(StationModelTerms, TideRangesFollowTheDisplacementSign) {
  const StationFrame st = Equator();
  SolidEarthTide solid;
  PoleTide pole;
  OceanTideLoading ocean;
  StationTides d;
  d.solid = xyz(0.1L, 0, 0);     // m, 10 cm up (Earth-fixed x at this station)
  d.pole = neu(0, 0, 0.02L);     // m, 2 cm up
  d.ocean = neu(0.01L, 0, 0);    // m, 1 cm north
  const xyzt zenith(2 * kR, 0, 0, 0);
  // Models not in use give no terms.
  const TideRanges none = RecordTideRanges(TideModels(), d, st, zenith, kR, kPi / 2, 0);
  EXPECT_EQ(none.solid, 0.0L);
  EXPECT_EQ(none.pole, 0.0L);
  EXPECT_EQ(none.ocean, 0.0L);
  // A station moved up towards a satellite in the zenith is nearer to it;
  // a northward move changes the range to it by nothing.
  const TideModels all{&solid, &pole, &ocean};
  const TideRanges z = RecordTideRanges(all, d, st, zenith, kR, kPi / 2, 0);
  EXPECT_NEAR(static_cast<double>(z.solid), -0.1, 1e-15);
  EXPECT_NEAR(static_cast<double>(z.pole), -0.02, 1e-15);
  EXPECT_NEAR(static_cast<double>(z.ocean), 0.0, 1e-15);
}

TEST(StationModelTerms, SingleLayerIonosphereMapping) {
  const StationFrame st = Equator();
  IonoModels m;
  m.dizeda = true;
  const mjd t(58000, 0.0L);
  // Zenith: the vertical value itself; horizon: 1 / cos z' with
  // sin z' = R / (R + H), R = 6371 km, H = 450 km.
  EXPECT_NEAR(static_cast<double>(SlantIonoDelay(m, st, t, 2.0L, kPi / 2, 0.3L)), 2.0, 1e-15);
  const long double sz = 6371.0L / 6821.0L;
  EXPECT_NEAR(static_cast<double>(SlantIonoDelay(m, st, t, 1.0L, 0.0L, 1.0L)),
              static_cast<double>(1 / std::sqrt(1 - sz * sz)), 1e-14);
  EXPECT_FALSE(IonoModels().InUse());
  EXPECT_EQ(SlantIonoDelay(IonoModels(), st, t, 1.0L, 0.5L, 0.5L), 0.0L);
}

TEST(SatelliteRange, NoSourceOrForeignNumberGivesNoPosition) {
  GPSbEph nav;  // empty: no broadcast records
  OrbitSources none;
  OrbitSources gpsOnly;
  gpsOnly.gpsnav = &nav;
  const mjd t(58000, 0.0L);
  long double dist = 0;
  xyzt pos;
  for (int32_t sat : {5, 105, 205, 300, 0}) {
    SCOPED_TRACE(sat);
    EXPECT_FALSE(SatelliteRange(none, sat, t, xyz(kR, 0, 0), dist, pos));
  }
  // A GLONASS satellite is not looked up in the GPS orbits.
  EXPECT_FALSE(SatelliteRange(gpsOnly, 105, t, xyz(kR, 0, 0), dist, pos));
}

// A batch forms what SatelliteRange forms, bit for bit, on enough jobs to
// spread over threads; jobs of other systems, of satellites without records
// and of epochs far from every record stay for the caller.
TEST(SatelliteRange, BatchFormsWhatTheLoopForms) {
  GPSbEph nav;
  const std::string path = std::string(TEST_DATA_DIR) + "/broadcast/brdc0540_excerpt.13n";
  nav.SetFile(path.c_str());
  nav.ReadFile();
  OrbitSources o;
  o.gpsnav = &nav;
  // 2013-02-23 00:00 GPS time.
  const mjd day0(56346, 0.0L);
  std::vector<RangeJob> jobs;
  for (int32_t i = 0; i < 600; ++i) {
    RangeJob job;
    job.sat = std::vector<int32_t>{1, 3, 11, 12, 105, 203}[static_cast<size_t>(i % 6)];
    job.t = day0;
    job.t += 37.0L * i;
    job.rec = xyz(4696989.6 + i, 723994.1, 4239678.3);
    jobs.push_back(job);
  }
  RangeJob far;  // a day after the file
  far.sat = 1;
  far.t = mjd(56348, 0.0L);
  far.rec = xyz(kR, 0, 0);
  jobs.push_back(far);
  FormRanges(o, jobs);

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int32_t formed = 0;
  for (const RangeJob& job : jobs) {
    SCOPED_TRACE(job.sat);
    long double dist = 0;
    xyzt psat;
    const bool ok = SatelliteRange(o, job.sat, job.t, job.rec, dist, psat);
    if (!job.formed) {
      // Left for the caller: another system, no record, or a message.
      EXPECT_TRUE(job.sat > 99 || job.sat == 12 || job.t.GetMJDay() == 56348);
      continue;
    }
    ++formed;
    EXPECT_TRUE(ok);
    EXPECT_EQ(job.dist, dist);
    EXPECT_EQ(job.psat.GetX(), psat.GetX());
    EXPECT_EQ(job.psat.GetY(), psat.GetY());
    EXPECT_EQ(job.psat.GetZ(), psat.GetZ());
    EXPECT_EQ(job.psat.GetT(), psat.GetT());
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(formed, 300);
}

// The redraws written while the loop runs.
std::string Drawn(bool on, int32_t n) {
  std::ostringstream out;
  std::streambuf* old = std::cerr.rdbuf(out.rdbuf());
  ProgressDisplay p(on);
  for (int32_t i = 0; i < n; ++i) p.Step(i, n);
  p.Done();
  std::cerr.rdbuf(old);
  return out.str();
}

TEST(ProgressDisplay, EachMultipleOfFiveOnceThenHundred) {
  const std::string bs = "\b\b\b\b\b\b";
  // 100 items: every multiple of 5 from 0 to 95, then 100.
  std::string want;
  for (int p = 0; p < 100; p += 5) {
    char f[8];
    std::snprintf(f, sizeof(f), "%4d %%", p);
    want += bs + f;
  }
  want += bs + " 100 %";
  EXPECT_EQ(Drawn(true, 100), want);
  // 3 items: 0, 33, 66 -> only 0 is a multiple of 5.
  EXPECT_EQ(Drawn(true, 3), bs + "   0 %" + bs + " 100 %");
  // 7 of 700 items share each whole percentage: still drawn once.
  EXPECT_EQ(Drawn(true, 700), Drawn(true, 100));
  EXPECT_EQ(Drawn(false, 100), "");
}

}  // namespace
