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
  EXPECT_NE(s.err.find("MINIMUM DAILY NUMBER OF DATA MUST BE IN RANGE  0% - 100%: NOT USING THIS PARAMETER - "
                       "ARGUMENT \"-md100.5\"!"),
            std::string::npos)
      << s.err;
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
      // A model or mapping function computed from a file that is not given
      // would run on zero delays or coefficients.
      {{"-tmVIENNA,NIELL"}, "VIENNA TROPOSPHERE MODEL SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!"},
      {{"-tmSAAST,VMF1"}, "VMF1 TROPOSPHERE MAPPING FUNCTION SET WITHOUT VMF1 FILE [ use -vmFILENAME ]!"},
      {{"-tmGPT2,NIELL"}, "GPT2 TROPOSPHERE MODEL SET WITHOUT GPT2 GRID FILE [ use -g2FILENAME ]!"},
      {{"-tmSAAST,GLPT2", "-g2" + AnyFile("grid.grd")},
       "GPT2 TROPOSPHERE MAPPING FUNCTION NEEDS THE GPT2 TROPOSPHERE MODEL [ use -tmGPT2,GLPT2 ]!"},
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
  // Without a model nothing asked for would be estimated: refused before the
  // interval matters.
  EXPECT_EXIT(
      {
        State s;
        s.Parse(WithFiles({"-ti00:00:00"}));
        CheckArguments(s.gc);
      },
      ::testing::ExitedWithCode(1),
      testutil::Lit("TROPOSPHERE ESTIMATION SET WITHOUT TROPOSPHERE MODEL [ use -tmMODEL,MAPPING, e.g. -tmSAAST,NIELL ]!"));
}

// Forms the option grammar reads (parts anywhere in the value, h:m:s
// without bounds, any separator between the -tc numbers), the text no word
// of an option takes named in one warning, and result files the chosen
// solutions do not write: taken, with the settings as shown.
TEST(KolmirCheck, AcceptedOptionForms) {
  struct Row {
    std::vector<std::string> args;
    bool (*holds)(const MurdelC&);
    std::string warning;  // empty: no warning naming an option value
  };
  const std::string ti = "-tmSAAST,NIELL";
  const std::vector<Row> rows = {
      {{ti, "-ti00:90:00"}, [](const MurdelC& g) { return g.ifEstTropo && g.TropoInterval == 5400.0L; }, ""},
      {{ti, "-ti01:00:60"}, [](const MurdelC& g) { return g.TropoInterval == 3660.0L; }, ""},
      {{ti, "-ti01:00:00ROVERd00:30:00"},
       [](const MurdelC& g) { return g.TropoInterval == 3600.0L && g.TropoShift == 1800.0L; },
       "OPTION -ti VALUE \"01:00:00ROVERd00:30:00\": \"ROVER\" NOT KNOWN - IGNORED [ use -tih:m:s[dh:m:s]; hours "
       "and minutes whole numbers ]!"},
      // The help's -tg words: CONST keeps the count 1, LINEAR reads as i0.
      {{ti, "-ti01:00:00", "-tgCONST"},
       [](const MurdelC& g) { return g.ifEstTropoGrad && g.nTropoGradInt == 1; }, ""},
      {{ti, "-ti01:00:00", "-tgLINEAR"},
       [](const MurdelC& g) { return g.ifEstTropoGrad && g.nTropoGradInt == 0; }, ""},
      {{"-tc0.05x0.02"},
       [](const MurdelC& g) {
         return std::fabs(static_cast<double>(g.ThresL40) - 0.05) < 1e-12 &&
                std::fabs(static_cast<double>(g.dThresL4) - 0.02) < 1e-12 && !g.isL4ScreenConst;
       },
       ""},
      {{"-tc0.05_0.02C"},
       [](const MurdelC& g) { return std::fabs(static_cast<double>(g.dThresL4) - 0.02) < 1e-12 && g.isL4ScreenConst; },
       ""},
      {{"-lPc3,L4"}, [](const MurdelC& g) { return g.ifPc3 && !g.ifL3; },
       "OPTION -l VALUE \"Pc3,L4\": \"L4\" NOT KNOWN - IGNORED [ use -lC1,P1,P2,Pc3,Pp3,L3 ]!"},
      {{"-lPc3,L3,FOO"}, [](const MurdelC& g) { return g.ifPc3 && g.ifL3; },
       "OPTION -l VALUE \"Pc3,L3,FOO\": \"FOO\" NOT KNOWN - IGNORED [ use -lC1,P1,P2,Pc3,Pp3,L3 ]!"},
      {{"-lPc3L3"}, [](const MurdelC& g) { return g.ifPc3 && g.ifL3; }, ""},
      {{"-xSTA,KIM"}, [](const MurdelC& g) { return g.ifEstSta && !g.ifEstKin; },
       "OPTION -x VALUE \"STA,KIM\": \"KIM\" NOT KNOWN - IGNORED [ use -xSTA,KIN ]!"},
      {{"-cxGPS,GLO"}, [](const MurdelC& g) { return g.isGPSxdcb && !g.isGLNxdcb; },
       "OPTION -cx VALUE \"GPS,GLO\": \"GLO\" NOT KNOWN - IGNORED [ use -cxGPS,GLN,GAL ]!"},
      {{"-pWcosz,ELEV"}, [](const MurdelC& g) { return g.obsP == MurdelC::COSZ; },
       "OPTION -pW VALUE \"cosz,ELEV\": \"ELEV\" NOT KNOWN - IGNORED [ use -p[COSZ] ]!"},
      {{"-caNO"}, [](const MurdelC& g) { return !g.CorrAmbig; },
       "OPTION -ca VALUE \"NO\": \"NO\" NOT KNOWN - IGNORED [ use -ca alone ]!"},
      // Result files of a solution that is not chosen.
      {{"-xKIN", "-cfc.clk"}, [](const MurdelC& g) { return !g.isClkFile; },
       "STATIC ESTIMATION IS NOT SET: NO RECEIVER CLOCK OUTPUT FILE WILL BE WRITTEN!"},
      {{"-xKIN", "-gpss.plt"}, [](const MurdelC& g) { return !g.isGNUPlotStat; },
       "STATIC ESTIMATION IS NOT SET: NO STATIC GNUPLOT FILE WILL BE WRITTEN!"},
      {{"-xKIN", "-fpr.bin"}, [](const MurdelC& g) { return !g.isresfile; },
       "STATIC ESTIMATION IS NOT SET: NO RESIDUAL OUTPUT FILE WILL BE WRITTEN!"},
      {{"-gpkk.plt"}, [](const MurdelC& g) { return !g.isGNUPlotKin; },
       "KINEMATIC ESTIMATION IS NOT SET: NO KINEMATIC GNUPLOT FILE WILL BE WRITTEN!"},
      // No step writes it; the option stays, as it also has the wet mapping formed.
      {{"-oTe.trp"}, [](const MurdelC& g) { return g.isOutTropEphFile; },
       "EPOCH TROPOSPHERE DELAYS ARE WRITTEN BY NO STEP: NO EPOCH TROPOSPHERE OUTPUT FILE WILL BE WRITTEN!"},
      {{"-xSTA,KIN", "-gpkk.plt", "-gpss.plt", "-cfc.clk", "-fpr.bin"},
       [](const MurdelC& g) { return g.isGNUPlotKin && g.isGNUPlotStat && g.isClkFile && g.isresfile; }, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.back());
    State s;
    Check(s, r.args);
    EXPECT_TRUE(r.holds(s.gc)) << s.err;
    if (r.warning.empty()) {
      EXPECT_EQ(s.err.find("NOT KNOWN"), std::string::npos) << s.err;
      EXPECT_EQ(s.err.find("WILL BE WRITTEN"), std::string::npos) << s.err;
    } else {
      EXPECT_NE(s.err.find("#### Kolmir: Warning -> " + r.warning + " ####"), std::string::npos) << s.err;
    }
  }
}
