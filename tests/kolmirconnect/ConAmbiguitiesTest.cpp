// Connection of ambiguity arcs in Kolmir: integer slips injected into the
// phases of the BJFS day (2020-001, GPS, 30 s) are found, repaired to the
// clean data and their arcs merged; on a small fixture a pair is joined and
// repaired, and a pair whose L4 fit is singular is left apart.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/RINEX.h"
#include "GNSSf2/SystemCoefficients.h"
#include "Kolmir_ConAmbiguities.h"
#include "Kolmir_SetAmbiguities.h"
#include "common/ProgramRun.h"
#include "kolmirarcs/ArcsState.h"

namespace {

using arcstest::Constant;
using arcstest::State;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// An integer slip of n1 L1 and n2 L2 cycles over epochs [from, to] of sat.
struct Slip {
  int16_t sat;
  int32_t from, to;
  long double n1, n2;  // cycles
};

void AddSlip(State& s, const Slip& slip) {
  RINEXData& d = s.rnxd;
  for (int32_t i = 0, io = 0; i < d.GetNEpoch(); io += d.nsat(i), ++i) {
    if (i < slip.from || i > slip.to) continue;
    for (int32_t k = io; k < io + d.nsat(i); ++k) {
      if (d.sat(k) != slip.sat) continue;
      if (!d.L1(k).IsNull()) d.L1(k) += slip.n1;
      if (!d.L2(k).IsNull()) d.L2(k) += slip.n2;
    }
  }
}

// BJFS read, slipped, combined and cut into arcs by the real steps; every
// record above the mask with a satellite position.
struct Bjfs : State {
  int32_t screened = 0;  // arcs before the connection

  explicit Bjfs(const std::vector<Slip>& slips) : State({}, 30.0f) {
    rnx.SetFile(progrun::Shared("bjfs-2020001/bjfs0010.20o").c_str());
    rnx.ReadFile();
    for (const Slip& s : slips) AddSlip(*this, s);
    CombineForArcs();
    Run(SetAmbiguities);
    screened = gc.nAmb;
    Run(ConAmbiguities);
  }
};

TEST(ConAmbiguities, InjectedSlipsInRealDataAreRepairedExactly) {
  if (!progrun::Exists(progrun::Shared("bjfs-2020001/bjfs0010.20o")))
    GTEST_SKIP() << "shared data absent: bjfs-2020001";
  // Inside the arcs G05 0-245, G13 0-275, G30 1450-1999 of the clean day
  // (G13 and G30 go on after a phase the receiver flagged as slipped); a
  // wide-lane-free slip (5, 5), a pure L2 slip and a large one.
  const std::vector<Slip> slips = {
      {5, 120, 245, 5, 5}, {13, 150, 275, 3, 5}, {30, 1800, 1999, -7, -4}};
  const Bjfs clean({});
  const Bjfs slipped(slips);

  // The screening split each slipped arc, the connection joined them again.
  EXPECT_EQ(slipped.screened, clean.screened + 3);
  EXPECT_EQ(Count(slipped.out, "   FIXED\n"), Count(clean.out, "   FIXED\n") + 3) << slipped.out;
  ASSERT_EQ(slipped.gc.nAmb, clean.gc.nAmb);
  for (int32_t a = 0; a < clean.gc.nAmb; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(slipped.gc.AmbSat(a), clean.gc.AmbSat(a));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(slipped.gc.AmbIndex(a, c), clean.gc.AmbIndex(a, c)) << c;
    EXPECT_NEAR(static_cast<double>(slipped.gc.xAmb(a)), static_cast<double>(clean.gc.xAmb(a)), 1e-6);
  }
  // Phases in cycles and combinations in m as the clean file has them.
  const RINEXData &c = clean.rnxd, &s = slipped.rnxd;
  const struct {
    const char* name;
    const matrix<gnssobs> RINEXData::*table;
  } tables[] = {{"L1", &RINEXData::L1}, {"L2", &RINEXData::L2}, {"L3", &RINEXData::L3},
                {"L4", &RINEXData::L4}, {"MW", &RINEXData::MW}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    int bad = 0;
    for (int32_t k = 0; k < c.GetNObs(); ++k)
      if (std::fabs(static_cast<double>((s.*t.table)(k).GetObs() - (c.*t.table)(k).GetObs())) > 1e-6) ++bad;
    EXPECT_EQ(bad, 0);
  }
}

// Satellite G01 over 40 epochs of 30 s, arcs 0-19 and 20-39; phases and
// combinations a smooth track, with an (n1, n2) slip from epoch 20.
struct Pair : State {
  Pair(long double n1, long double n2, bool fullL4) : State(Constant(40, {1}), 30.0f) {
    gc.ifL3 = gc.ifPc3 = true;
    gc.nAmb = 2;
    gc.AmbSat.Resize(2, 1, static_cast<int16_t>(1));
    gc.AmbIndex.Resize(2, 4, 0);
    const int32_t rows[2][4] = {{0, 0, 19, 20}, {20, 20, 39, 20}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 4; ++c) gc.AmbIndex(r, c) = rows[r][c];
    gc.xAmb.Resize(2, 1, 0.0L);
    syscoefns::SetGLC(1, syscoefns::kGLCAll);
    RINEXData& d = rnxd;
    for (int32_t k = 0; k < 40; ++k) {
      const long double t = k, jump = k >= 20 ? 1.0L : 0.0L;
      d.L1(k) = 1.0e7L + 100.0L * t + jump * n1;
      d.L2(k) = 0.8e7L + 78.0L * t + jump * n2;
      d.PC3(k) = 2.0e7L + 19.0L * t;
      d.L3(k) = 2.0e7L + 19.0L * t + 3.0L + jump * GNSS_L3(n1, n2);
      d.MW(k) = 0.3L + 0.001L * std::sin(t) + jump * GNSS_MW(n1, n2, 0.0L, 0.0L);
      const long double l4 = 2.0L + 1e-3L * t + 1e-5L * t * t + 1e-4L * std::cos(1.7L * t);  // m
      if (fullL4 || k == 19 || k == 20) d.L4(k) = l4 + jump * GNSS_L4(n1, n2);
    }
  }
};

TEST(ConAmbiguities, PairJoinedOnlyWhenTheL4FitIsRegular) {
  const struct {
    bool fullL4;
    int32_t arcs;     // after the step
    long double l1;   // cycles, L1 of epoch 30 afterwards
    bool singular;
  } rows[] = {
      {true, 1, 1.0e7L + 3000.0L, false},
      // One L4 value on each side: four unknowns from two epochs.
      {false, 2, 1.0e7L + 3000.0L + 2.0L, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.fullL4);
    Pair p(2.0L, 1.0L, r.fullL4);
    p.Run(ConAmbiguities);
    EXPECT_EQ(p.gc.nAmb, r.arcs) << p.out;
    EXPECT_NEAR(static_cast<double>(p.rnxd.L1(30).GetObs()), static_cast<double>(r.l1), 1e-6);
    EXPECT_EQ(p.err.find("PROBLEMS INVERTING MATRIX N - SINGULARITY POSSIBILITY!!!") != std::string::npos, r.singular)
        << p.err;
    EXPECT_EQ(Count(p.out, "   FIXED\n"), r.singular ? 0 : 1) << p.out;
    if (r.arcs == 1) {
      EXPECT_EQ(p.gc.AmbIndex(0, 2), 39);
      EXPECT_EQ(p.gc.AmbIndex(0, 3), 40);  // every record enters the recomputed value
      EXPECT_NEAR(static_cast<double>(p.gc.xAmb(0)), 3.0, 1e-6);
    }
  }
}

}  // namespace
