// Argument check of Kolmir: the a-priori standard deviations and weights of
// the observation types, and the settings it refuses or completes.

#include <cmath>
#include <string>
#include <vector>

#include "Kolmir_CheckArguments.h"
#include "KolmirState.h"
#include "common/TestText.h"

using kolmirtest::State;

namespace {

// Readable stand-ins: the argument check only tests that files open.
std::string AnyFile(const std::string& name) { return testutil::WriteScratch("kolmircheck", name, "x\n"); }

// An observation file and an orbit file, then the arguments.
std::vector<std::string> WithFiles(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"-r" + AnyFile("obs.20o"), "-ep" + AnyFile("orb.sp3")};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

void Check(State& s, const std::vector<std::string>& args) {
  s.Parse(WithFiles(args));
  std::ostringstream cerrText;
  std::streambuf* saved = std::cerr.rdbuf(cerrText.rdbuf());
  CheckArguments(s.gc);
  std::cerr.rdbuf(saved);
  s.err += cerrText.str();
}

// sigma and weight of one system, recomputed from its carrier frequencies:
// ionosphere-free coefficients a = f1^2 / (f1^2 - f2^2), b = f2^2 / (f1^2 - f2^2).
struct Expected {
  long double sPc3, sPp3, sL3, pPc3, pPp3, pL3;
};
Expected FromFrequencies(long double f1, long double f2, long double sig0) {
  const long double d = f1 * f1 - f2 * f2, a = f1 * f1 / d, b = f2 * f2 / d;
  const long double sigC = 0.2L, sigP = 0.2L, sigL = 0.002L;
  Expected e;
  e.sPc3 = std::sqrt(sigC * sigC * a * a + sigP * sigP * b * b);
  e.sPp3 = sigP * std::sqrt(a * a + b * b);
  e.sL3 = sigL * std::sqrt(a * a + b * b);
  e.pPc3 = (sig0 / e.sPc3) * (sig0 / e.sPc3);
  e.pPp3 = (sig0 / e.sPp3) * (sig0 / e.sPp3);
  e.pL3 = (sig0 / e.sL3) * (sig0 / e.sL3);
  return e;
}

void ExpectClose(long double got, long double want, const char* what) {
  EXPECT_NEAR(static_cast<double>(got / want), 1.0, 1e-15) << what;
}

}  // namespace

// The weight table for sig0 0.02 (codes only) and 0.05 (with L3), every
// system: GPS L1/L2, GLONASS with the ratio 9/7, Galileo E1/E5b. The
// published rounded values (0.595651 m, 70.4622 and so on) follow too.
TEST(KolmirWeights, RecomputedFromFrequencies) {
  struct Row {
    std::vector<std::string> types;
    long double sig0;
  };
  for (const Row& r : {Row{{"-lPc3,Pp3"}, 0.02L}, Row{{"-lPc3,L3"}, 0.05L}}) {
    SCOPED_TRACE(r.types[0]);
    State s;
    Check(s, r.types);
    const MurdelC& g = s.gc;
    EXPECT_EQ(g.sig0, r.sig0);
    ExpectClose(g.p0C, (r.sig0 / 0.2L) * (r.sig0 / 0.2L), "p0C");
    ExpectClose(g.p0P, (r.sig0 / 0.2L) * (r.sig0 / 0.2L), "p0P");
    const Expected G = FromFrequencies(1575.42L, 1227.60L, r.sig0);
    const Expected R = FromFrequencies(9.0L, 7.0L, r.sig0);
    const Expected E = FromFrequencies(1575.42L, 1207.14L, r.sig0);
    ExpectClose(g.sigPc3G, G.sPc3, "sigPc3G");
    ExpectClose(g.sigPp3G, G.sPp3, "sigPp3G");
    ExpectClose(g.sigL3G, G.sL3, "sigL3G");
    ExpectClose(g.p0Pc3G, G.pPc3, "p0Pc3G");
    ExpectClose(g.p0Pp3G, G.pPp3, "p0Pp3G");
    ExpectClose(g.p0L3G, G.pL3, "p0L3G");
    ExpectClose(g.sigPc3R, R.sPc3, "sigPc3R");
    ExpectClose(g.sigPp3R, R.sPp3, "sigPp3R");
    ExpectClose(g.sigL3R, R.sL3, "sigL3R");
    ExpectClose(g.p0Pc3R, R.pPc3, "p0Pc3R");
    ExpectClose(g.p0Pp3R, R.pPp3, "p0Pp3R");
    ExpectClose(g.p0L3R, R.pL3, "p0L3R");
    ExpectClose(g.sigPc3E, E.sPc3, "sigPc3E");
    ExpectClose(g.sigPp3E, E.sPp3, "sigPp3E");
    ExpectClose(g.sigL3E, E.sL3, "sigL3E");
    ExpectClose(g.p0Pc3E, E.pPc3, "p0Pc3E");
    ExpectClose(g.p0Pp3E, E.pPp3, "p0Pp3E");
    ExpectClose(g.p0L3E, E.pL3, "p0L3E");
  }
  State s;
  Check(s, {"-lPc3,L3"});
  EXPECT_NEAR(static_cast<double>(s.gc.sigPc3G), 0.595651, 5e-7);
  EXPECT_NEAR(static_cast<double>(s.gc.p0L3G), 70.4622, 5e-5);
  EXPECT_NEAR(static_cast<double>(s.gc.p0L3E), 79.2344, 5e-5);
}

// Settings the check completes or drops with a warning.
TEST(KolmirCheck, DefaultsAndDroppedOptions) {
  State s;
  Check(s, {"-tgi2", "-md100.5", "-tc0.1,-2", "-odout.dcb"});
  const MurdelC& g = s.gc;
  EXPECT_TRUE(g.isGPS && g.isGLN && g.isGAL);
  EXPECT_TRUE(g.ifEstSta);
  EXPECT_TRUE(g.ifC1);
  EXPECT_FALSE(g.ifEstTropoGrad);
  EXPECT_FALSE(g.isMinDailyObs);
  EXPECT_NEAR(static_cast<double>(g.ThresL40), 0.1, 1e-12);
  EXPECT_EQ(g.dThresL4, 0.02L);
  EXPECT_FALSE(g.isOutDCBFile);
  EXPECT_NE(s.err.find("ONLY TROPOSPHERE GRADIENTS SET FOR ESTIMATION - ABORTING!"), std::string::npos);
  EXPECT_NE(s.err.find("LIST OF OBSERVATIONS IS NOT SET [-l option]: USING ONLY C1 OBSERVATIONS!"),
            std::string::npos);
}

// A troposphere interval of zero would make the node count run for ever (a
// value that is no time at all is refused by the option, see RunTest); L3
// without an ionosphere-free code has no code to filter against.
TEST(KolmirCheck, RefusedSettings) {
  struct Row {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string interval = "TROPOSPHERE ESTIMATION INTERVAL MUST BE A POSITIVE TIME [ use -tih:m:s ]!";
  const std::vector<Row> rows = {
      {{"-tmSAAST,NIELL", "-ti00:00:00"}, interval},
      {{"-lL3"}, "L3 PHASE OBSERVATIONS NEED IONOSPHERE-FREE CODE OBSERVATIONS [ use -l with Pc3 or Pp3 ]!"},
      {{"-lC1,P2,L3"}, "L3 PHASE OBSERVATIONS NEED IONOSPHERE-FREE CODE OBSERVATIONS [ use -l with Pc3 or Pp3 ]!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.back());
    EXPECT_EXIT(
        {
          State s;
          s.Parse(WithFiles(r.args));
          CheckArguments(s.gc);
        },
        ::testing::ExitedWithCode(1), testutil::Lit(r.error));
  }
  // Without a model the estimation is dropped before the interval matters.
  State s;
  Check(s, {"-ti00:00:00"});
  EXPECT_FALSE(s.gc.ifEstTropo);
}
