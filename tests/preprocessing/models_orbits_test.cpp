// Per-observation models on the synthetic 2013-02-23 data set (two stations
// 10 km apart, three epochs of G01, G03 and G11, IGS final orbits): precise
// orbit availability at both stations, and the three ionosphere models.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GNSS/IonKlobuchar.h"
#include "GNSS/xyz_flh.h"
#include "models_pipeline.h"
#include "models_reference.h"

using namespace pptest;

namespace {

const char* const kSp3 = "igs17286_g01g03g11.sp3";

std::vector<std::string> SynArgs(const std::string& sp3, const std::vector<std::string>& more = {}) {
  std::vector<std::string> a = {"-r" + Fixture("syn_2013054.sd"), "-ep" + sp3, "-csG", "-lC1,P2,L1,L2",
                                "-tmSAAST,NIELL"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// A copy of the orbit file with the G01 record of one epoch (hours and
// minutes as the epoch line writes them, "hh mm") blank,
// as a file without that position writes it.
std::string Sp3WithoutG01At(const std::string& hhmm) {
  std::string text = ReadText(Fixture(kSp3));
  const std::string epochLine = "*  2013  2 23 " + hhmm + "  0.00000000\n";
  std::size_t at = text.find(epochLine);
  EXPECT_NE(at, std::string::npos) << hhmm;
  at += epochLine.size();
  const std::size_t end = text.find('\n', at);
  EXPECT_EQ(text.compare(at, 4, "PG01"), 0);
  text.replace(at, end - at, "PG01      0.000000      0.000000      0.000000 999999.999999");
  const std::string path = Scratch("g01_" + hhmm.substr(0, 2) + ".sp3");
  WriteText(path, text);
  return path;
}

// Slant factor of the single-layer ionosphere at 450 km for elevation E (rad).
long double SlantFactor(long double E) {
  const long double sz = std::cos(E) * 6371.0L / (6371.0L + 450.0L);
  return 1.0L / std::sqrt(1.0L - sz * sz);
}

}  // namespace

// The first epoch is received by the base just before 12:15 and by the rover
// just after, so the two light-time solutions interpolate G01 from 14-epoch
// windows that differ by one node: 10:30 only in the base window, 14:00 only
// in the rover window. A missing node in either makes the record unusable at
// both stations; a model term of one station alone would bias the single
// difference.
TEST(ModelsPrecise, PositionNeededAtBothStations) {
  struct Case {
    const char* missing;  // G01 epoch left blank, "" for none
    bool first;           // G01 usable at the first epoch (12:15)
    bool later;           // G01 usable at 12:30 (window 10:45 to 14:00)
  };
  const Case cases[] = {{"", true, true}, {"10 30", false, true}, {"14  0", false, false}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string("G01 missing at ") + cs.missing);
    const std::string sp3 = *cs.missing ? Sp3WithoutG01At(cs.missing) : Fixture(kSp3);
    auto p = Prepare(SynArgs(sp3));
    ASSERT_FALSE(p->stopped);
    p->Models();
    ASSERT_FALSE(p->stopped);
    const TesvarC& gc = p->gc;
    ASSERT_EQ(p->sdd.GetNObs(), 9);
    for (int32_t k = 0; k < 9; ++k) {
      SCOPED_TRACE("record " + std::to_string(k));
      const bool usable = p->sdd.sat(k) != 1 || (k < 3 ? cs.first : cs.later);
      EXPECT_EQ(gc.OKSAT(k), usable);
      for (int c = 0; c < 2; ++c) {
        if (usable) {
          EXPECT_GT(gc.ELV(k, c), 0.4L);
          EXPECT_GT(gc.SAT_DIST(k, c), 2.0e7L);
          EXPECT_GT(gc.TROP(k, c), 2.0L);
          continue;
        }
        EXPECT_EQ(gc.ELV(k, c), 0.0L);
        EXPECT_EQ(gc.AZM(k, c), 0.0L);
        EXPECT_EQ(gc.SAT_DIST(k, c), 0.0L);
        EXPECT_EQ(gc.REL2(k, c), 0.0L);
        EXPECT_EQ(gc.TROP(k, c), 0.0L);
      }
      if (!usable) {
        EXPECT_EQ(gc.WGHT(k), 1.0L);
      }
    }
    if (*cs.missing) {
      std::remove(sp3.c_str());
    }
  }
}

// IONEX maps are found by the whole epoch: the data of 2013-02-23 12:15 lie
// between the third and fourth maps of a file that starts on 2013-02-22 at
// 12:00 (40 and 60 TECU). Read by the seconds of the data day they would fall
// between the first two maps (10 and 20 TECU). Both stations use the base
// reception epoch; the maps are read above the station.
TEST(ModelsPrecise, IonexMapsFoundByTheWholeEpoch) {
  auto p = Prepare(SynArgs(Fixture(kSp3), {"-ii" + Fixture("two_days_2013054.ionex")}));
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  EXPECT_NE(p->out.find("  Ionosphere modelling\n"), std::string::npos);
  const TesvarC& gc = p->gc;
  const PhsDiffData& d = p->sdd;
  const std::vector<int32_t> first = FirstRecords(d);
  // m of L1 delay per TEC unit: 40.3e16 / f1^2.
  const long double perTEC = 40.3e16L / (1575.42e6L * 1575.42e6L);
  for (int32_t i = 0; i < d.GetNEpoch(); ++i) {
    const mjd t = BaseEpoch(d, i);
    const long double sinceThird = t - mjd(56346, 43200.0L);  // s
    const long double vtec = 40.0L + 20.0L * sinceThird / 43200.0L;
    for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k)
      for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(gc.ION(k, c), perTEC * vtec * SlantFactor(gc.ELV(k, c)), 1e-9) << k << " " << c;
  }
}

// Klobuchar: the broadcast model at the station's geodetic latitude and
// longitude, the record's elevation and azimuth (degrees) and the seconds of
// day of the base reception epoch, for both stations.
TEST(ModelsPrecise, KlobucharDelayAtEachStation) {
  const std::string nav = OtherFixture("broadcast/brdc0540_excerpt.13n");
  auto p = Prepare(SynArgs(Fixture(kSp3), {"-ik" + nav}));
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const TesvarC& gc = p->gc;
  const PhsDiffData& d = p->sdd;
  IonKlobuchar klob;
  std::ifstream in(nav);
  in >> klob;
  const xyz* st[2] = {&gc.RecPosFC_BASE, &gc.RecPosFC_ROVER};
  const std::vector<int32_t> first = FirstRecords(d);
  for (int32_t i = 0; i < d.GetNEpoch(); ++i) {
    const double sod = static_cast<double>(BaseEpoch(d, i).GetSecond());
    for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k) {
      for (int c = 0; c < 2; ++c) {
        const Geodetic g = ToGeodetic(st[c]->GetX(), st[c]->GetY(), st[c]->GetZ());
        const double expected = klob.CalcIonDelay(static_cast<double>(g.lat * 180.0L / kPi),
                                                  static_cast<double>(g.lon * 180.0L / kPi),
                                                  static_cast<double>(gc.ELV(k, c) * 180.0L / kPi),
                                                  static_cast<double>(gc.AZM(k, c) * 180.0L / kPi), sod);
        EXPECT_NEAR(gc.ION(k, c), expected, 1e-6) << k << " " << c;
        EXPECT_GT(gc.ION(k, c), 0.5L);
        EXPECT_LT(gc.ION(k, c), 30.0L);
      }
    }
  }
}

// DiZeda: the zenith value of the record for the epoch, mapped by the single
// layer at 450 km.
TEST(ModelsPrecise, DiZedaZenithValueMappedToTheLineOfSight) {
  auto p = Prepare(SynArgs(Fixture(kSp3), {"-im" + Fixture("dizeda_2013054.txt")}));
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const TesvarC& gc = p->gc;
  const std::vector<int32_t> first = FirstRecords(p->sdd);
  const long double zenith[3] = {1.0L, 2.0L, 3.0L};  // m, the file's values of the three epochs
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t k = first[i]; k < first[i] + p->sdd.nsat(i); ++k)
      for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(gc.ION(k, c), zenith[i] * SlantFactor(gc.ELV(k, c)), 1e-12) << k << " " << c;
}
