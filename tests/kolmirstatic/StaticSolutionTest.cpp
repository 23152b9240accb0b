// The static solution and the outlier check on observations made in the
// test from a real precise orbit (three GPS satellites of the IGS final
// orbit excerpt): codes with a known noise, phases with known ambiguities,
// one receiver clock per epoch, an a-priori position 40 m off. The solution
// must find the station again, an injected code blunder must be flagged,
// and the repeated solution must leave it out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "GNSS/xyz_flh.h"
#include "GNSSf2/SatelliteRange.h"
#include "Kolmir_ProcStatic.h"
#include "Kolmir_ResCheck.h"
#include "kolmir/KolmirState.h"

namespace {

constexpr long double kC = 299792458.0L;
// With 600 s steps from 7200 s, epoch 108 falls at 7200 + 64800 = 72000 s, so 108 intervals give
// 109 epochs.
constexpr int32_t kEpochs = 109;  // 02:00 to 20:00, every 10 min
constexpr int32_t kSats = 3;
const int16_t kSat[kSats] = {1, 3, 11};
const xyz kTruth(-2148744.346L, 4426641.217L, 4044655.862L);
constexpr long double kSigCode = 0.5L;   // m
constexpr long double kSigPhase = 0.005L;  // m
// Record k is epoch k / 3 and satellite slot k % 3, so record 151 is the code of G03 at epoch 50.
constexpr int32_t kBlunderRecord = 151;
constexpr long double kAmb[kSats] = {12.25L, -3.5L, 7.75L};  // m

// Noise of standard deviation 1: uniform in [-sqrt 3, sqrt 3).
struct Noise {
  uint64_t s = 777;
  long double Next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // The value lies in [-1, 1) in steps of 1e-6. Scaling by sqrt 3 gives a uniform variance of
    // a²/3 = 1.
    const long double u = static_cast<long double>((s >> 11) % 2000000) / 1000000.0L - 1.0L;
    return u * std::sqrt(3.0L);
  }
};

// The receiver clock is in metres: 150 m at epoch 0, rising to 236.4 m at epoch 108.
long double TrueClock(int32_t i) { return 150.0L + 0.8L * i; }  // m

// The orbit excerpt of G01, G03 and G11 for the whole day, with the
// satellite-list lines (taken from the four-satellite excerpt) it lacks.
std::string OrbitFile() {
  // One file per test: ctest runs the tests of this fixture side by side.
  const std::string name = ::testing::TempDir() + "kolmirstatic_orbit_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sp3";
  std::ifstream orbit(TEST_DATA_DIR "/broadcast/igs17286_excerpt.sp3");
  std::ifstream lists(TEST_DATA_DIR "/precise/igs17286_excerpt.sp3");
  std::ofstream out(name);
  std::string line;
  // The first two lines of the orbit excerpt are its header start. They must come before the
  // satellite-list lines copied next.
  for (int n = 0; n < 2 && std::getline(orbit, line); ++n) out << line << '\n';
  bool first = true;
  while (std::getline(lists, line))
    if (line[0] == '+') {
      // Only the first '+' line has its first 19 characters replaced, giving the count 3 and
      // G01G03G11. Later '+' lines are copied as they are.
      if (first) line.replace(0, 19, "+    3   G01G03G11");
      first = false;
      out << line << '\n';
    }
  while (std::getline(orbit, line)) out << line << '\n';
  return name;
}

template <class T>
void Zeros(matrix<T>& m, int32_t r, int32_t c, T v) {
  m.Resize(r, c);
  for (int32_t k = 0; k < m.Length(); ++k) m(k) = v;
}

class StaticSolution : public ::testing::Test {
 protected:
  kolmirtest::State st;
  MurdelC& gc = st.gc;
  std::ostringstream out;
  std::streambuf* saved = nullptr;

  void SetUp() override {
    const std::string orbit = OrbitFile();
    // The orbit must be read before the loop below, because SatelliteRange takes its positions
    // from pephM through o.peph.
    gc.pephM.SetFile(orbit.c_str());
    gc.pephM.ReadFile();
    gc.isPEph = true;
    gc.isGPS = true;
    gc.ifPc3 = gc.ifL3 = true;
    st.rnxh.iPC3 = st.rnxh.iL3 = true;
    gc.isThresBlunder = true;
    gc.ThresBlunder = 3.0L;
    gc.sig0 = 1.0L;
    gc.sigPc3G = kSigCode;
    gc.sigL3G = kSigPhase;
    // Weights are inverse variances and sig0 is 1, so the a-posteriori variance of unit weight
    // should come out near 1, which the first test checks.
    gc.p0Pc3G = 1.0L / (kSigCode * kSigCode);
    gc.p0L3G = 1.0L / (kSigPhase * kSigPhase);
    gc.MinElevation = 10.0;
    gc.MaxIter = 10;
    gc.IterThres = 1e-6;

    RINEXData& d = st.rnxd;
    const int32_t ns = kEpochs * kSats;
    d.SetNRecords(kEpochs, ns);
    d.epoch.Resize(kEpochs, 1);
    Zeros<short>(d.nsat, kEpochs, 1, kSats);
    d.sat.Resize(ns, 1);
    d.satList.Resize(kSats, 1);
    for (int32_t j = 0; j < kSats; ++j) d.satList(j) = kSat[j];
    d.PC3.Resize(ns, 1);
    d.L3.Resize(ns, 1);
    for (auto* m : {&gc.TROP, &gc.MFTROP, &gc.ION, &gc.SETIDE, &gc.PTIDE, &gc.OTIDE, &gc.REL2, &gc.fc3, &gc.fl3})
      Zeros<long double>(*m, ns, 1, 0.0L);
    Zeros<long double>(gc.MFGRAD, ns, 2, 0.0L);
    // 0.5 rad (about 28.6 deg) keeps every record above the 10 deg mask, except where the third
    // test lowers it.
    Zeros<long double>(gc.ELV, ns, 1, 0.5L);
    Zeros<long double>(gc.WGHT, ns, 1, 1.0L);
    for (auto* m : {&gc.ifOc3, &gc.ifXc3, &gc.ifOl3, &gc.ifXl3}) Zeros<bool>(*m, ns, 1, false);
    Zeros<long double>(gc.mB, ns, kNSlots, 0.0L);
    // Slot index -1 marks an empty design slot.
    Zeros<int32_t>(gc.mIB, ns, kNSlots, -1);

    OrbitSources o;
    o.peph = &gc.pephM;
    Noise noise;
    for (int32_t i = 0; i < kEpochs; ++i) {
      d.epoch(i) = mjd(56346, 7200.0L + 600.0L * i);
      mjd emit(d.epoch(i));
      // The receiver clock runs ahead of true time by TrueClock(i) / kC seconds, about 5.0e-7 s at
      // epoch 0. The emission computation starts from the true reception time.
      emit += -TrueClock(i) / kC;
      for (int32_t j = 0; j < kSats; ++j) {
        const int32_t k = i * kSats + j;
        d.sat(k) = kSat[j];
        long double dist = 0.0L;
        xyzt ps;
        ASSERT_TRUE(SatelliteRange(o, kSat[j], emit, kTruth, dist, ps));
        // All other corrections are zero arrays, so the modelled range is just geometry, minus the
        // satellite clock in metres, plus the receiver clock.
        const long double range = dist - kC * ps.GetT() + TrueClock(i);
        // The blunder is 5 sigma, or 2.5 m. The noise never exceeds 0.5 × sqrt 3 ≈ 0.87 m.
        d.PC3(k) = range + kSigCode * noise.Next() + (k == kBlunderRecord ? 5.0L * kSigCode : 0.0L);
        d.L3(k) = range + kSigPhase * noise.Next() + kAmb[j];
      }
    }

    gc.nAmb = kSats;
    Zeros<int32_t>(gc.AmbIndex, kSats, 4, 0);
    gc.AmbSat.Resize(kSats, 1);
    gc.ixAmb.Resize(kSats, 1);
    gc.xAmb.Resize(kSats, 1);
    for (int32_t a = 0; a < kSats; ++a) {
      gc.AmbSat(a) = kSat[a];
      // Each arc spans all epochs, from 0 to kEpochs - 1, so its satellite's 109 phases all share
      // one ambiguity.
      gc.AmbIndex(a, 2) = kEpochs - 1;
      gc.AmbIndex(a, 3) = kEpochs;
      // Unknowns 0 to 2 are the coordinates and 3 to 5 the ambiguities, which gives NUnk = 6.
      gc.ixAmb(a) = 3 + a;
      // The a-priori ambiguity is 0.4 m off. The solution must bring it within 5 cm of kAmb.
      gc.xAmb(a) = kAmb[a] + 0.4L;
    }
    gc.NXcrd = 3;
    gc.ixX = 0;
    gc.ixY = 1;
    gc.ixZ = 2;
    // A value of -1 means no inter-system clock bias unknown is set up.
    gc.ixDTsys[0] = gc.ixDTsys[1] = gc.ixDTsys[2] = -1;
    gc.NUnk = 3 + kSats;
    Zeros<long double>(gc.NFin, gc.NUnk, gc.NUnk, 0.0L);
    Zeros<long double>(gc.Nc, gc.NUnk, gc.NUnk, 0.0L);
    Zeros<long double>(gc.Nt, gc.NUnk, gc.NUnk, 0.0L);
    for (auto* m : {&gc.tall, &gc.xtemp, &gc.xAll, &gc.tc, &gc.tt}) Zeros<long double>(*m, gc.NUnk, 1, 0.0L);
    Zeros<bool>(gc.IsUnkOK, gc.NUnk, 1, true);
    Zeros<long double>(gc.dtAll, kEpochs, 1, 0.0L);
    // The offset (25, -20, 24) m has length sqrt(1601) ≈ 40.01 m.
    gc.RecPos0 = kTruth + xyz(25.0L, -20.0L, 24.0L);
    gc.RecPosFC = gc.RecPos0;
    gc.RecPos0G = xyz2flh(gc.RecPos0, gc.eGPS);

    // Report lines go into out so their count can be checked. TearDown restores cout even when a
    // test fails.
    saved = std::cout.rdbuf(out.rdbuf());
  }
  void TearDown() override { std::cout.rdbuf(saved); }

  long double Error() const { return (gc.RecPosEst - kTruth).GetLength(); }
};

int32_t Count(const std::string& text, const std::string& what) {
  int32_t n = 0;
  // The search restarts one character after each hit, so overlapping occurrences are also counted.
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(StaticSolution, FindsStationFlagsBlunderAndRepeatsWithoutIt) {
  ProcStatic(gc);
  // The count is 2 × 109 × 3 = 654, one code and one phase per record.
  EXPECT_EQ(gc.NObs, 2 * kEpochs * kSats);
  EXPECT_EQ(gc.NClk, kEpochs);
  EXPECT_EQ(gc.NUnkUndef, 0);
  EXPECT_LT(Error(), 0.05L);
  EXPECT_GE(gc.IterDone, 2);
  EXPECT_LT(gc.IterThresFin, 1e-6);
  for (int32_t i = 0; i < kEpochs; ++i) EXPECT_NEAR(gc.dtAll(i), TrueClock(i), 1.0L) << i;
  for (int32_t a = 0; a < kSats; ++a) EXPECT_NEAR(gc.xAmb(a), kAmb[a], 0.05L) << a;
  // The noise was drawn with the a-priori standard deviations.
  EXPECT_NEAR(std::sqrt(gc.s0apost), 1.0L, 0.25L);
  // One progress line is printed per iteration.
  EXPECT_EQ(Count(out.str(), "   Processing iteration                : "), gc.IterDone);

  // The check must run on the first solution's residuals, and only the blunder record is expected
  // to be flagged.
  ResCheck(gc);
  EXPECT_EQ(gc.NObsOutl, 1);
  EXPECT_EQ(gc.NObsOutlGCd, 1);
  EXPECT_TRUE(gc.ifXc3(kBlunderRecord));
  EXPECT_TRUE(gc.GetNOutl());

  const xyz before = gc.RecPosEst;
  ProcStatic(gc);
  // The repeated solution drops the flagged code, leaving 653 observations.
  EXPECT_EQ(gc.NObs, 2 * kEpochs * kSats - 1);
  EXPECT_LT(Error(), 0.05L);
  EXPECT_GT((gc.RecPosEst - before).GetLength(), 0.0L);
  EXPECT_EQ(Count(out.str(), "ESTIMATING GNSS UNKNOWNS WITH PPP:"), 2);
}

TEST_F(StaticSolution, ArcWithoutAPrioriValueIsLeftOutNotNaN) {
  // The arc of G03 gets no usable a-priori value.
  gc.xAmb(1) = std::numeric_limits<long double>::quiet_NaN();
  std::ostringstream err;
  std::streambuf* e = std::cerr.rdbuf(err.rdbuf());
  ProcStatic(gc);
  std::cerr.rdbuf(e);
  EXPECT_NE(err.str().find("L3 AMBIGUITIES WITHOUT A-PRIORI VALUE LEFT OUT (UNDETERMINED): 1"), std::string::npos)
      << err.str();
  EXPECT_EQ(gc.NUnkUndef, 1);
  EXPECT_FALSE(gc.IsUnkOK(gc.ixAmb(1)));
  // Its 109 phases leave the solution: 654 - 109 = 545.
  EXPECT_EQ(gc.NObs, 2 * kEpochs * kSats - kEpochs);
  for (int32_t k = 0; k < gc.NUnk; ++k) EXPECT_TRUE(std::isfinite(gc.xAll(k))) << k;
  EXPECT_TRUE(std::isfinite(gc.s0apost));
  EXPECT_LT(Error(), 0.1L);
}

TEST_F(StaticSolution, RecordAtTheMaskAndUnlistedTypeStayOut) {
  // Elevation exactly at the mask is not above it.
  const long double mask = 10.0L * 3.141592653589793L / 180.0L;
  // Records 0 to 2 are epoch 0. An elevation exactly at the mask excludes them, so epoch 0 gets no
  // clock and dtAll(0) keeps 0.
  for (int32_t j = 0; j < kSats; ++j) gc.ELV(j) = mask;
  // With phases unused, only the 108 × 3 = 324 codes of epochs 1 to 108 remain.
  st.rnxh.iL3 = false;  // phases in the data, but the header does not list them
  gc.MaxIter = 1;
  ProcStatic(gc);
  EXPECT_EQ(gc.IterDone, 1);
  EXPECT_EQ(gc.NObs, (kEpochs - 1) * kSats);
  EXPECT_EQ(gc.dtAll(0), 0.0L);
  EXPECT_EQ(gc.NClk, kEpochs - 1);
  EXPECT_FALSE(gc.ifOc3(0));
  // Record 3 is G01 at epoch 1, which is above the mask, yet its phase stays out because the
  // header does not list L3.
  EXPECT_FALSE(gc.ifOl3(kSats));
}
