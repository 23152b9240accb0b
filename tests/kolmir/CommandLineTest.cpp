// Command line of Kolmir read in process: the order of the option rows, the
// letter-case rules and the values the options set.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KolmirOptions.h"
#include "Kolmir_Help.h"
#include "KolmirState.h"
#include "common/OptionRead.h"

using kolmirtest::State;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
const std::string kUnknown = "UNKNOWN PARAMETHER: ";

}  // namespace

// File options: which member each argument reaches, with the first-match
// order and the letter rules deciding between neighbouring rows.
TEST(KolmirCommandLine, FileOptionsReachTheirMember) {
  struct Row {
    std::string arg;
    std::string MurdelC::*file;
    bool MurdelC::*flag;
    std::string name;
  };
  const std::vector<Row> rows = {
      {"-rOBS.20o", &MurdelC::rnxfile, &MurdelC::isRnx, "OBS.20o"},
      {"-ROBS.20o", &MurdelC::rnxfile, &MurdelC::isRnx, "OBS.20o"},
      // -e: second letter in either case, independent of the first.
      {"-eGnav.n", &MurdelC::gnavfile, &MurdelC::isGPSnav, "nav.n"},
      {"-Ernav.g", &MurdelC::rnavfile, &MurdelC::isGLNnav, "nav.g"},
      {"-EEnav.l", &MurdelC::enavfile, &MurdelC::isGALnav, "nav.l"},
      {"-epo.sp3", &MurdelC::sp3file, &MurdelC::isPEph, "o.sp3"},
      {"-ECc.clk", &MurdelC::pclkfile, &MurdelC::isPclk, "c.clk"},
      {"-eoe.erp", &MurdelC::ptidefile, &MurdelC::isPTide, "e.erp"},
      // -ic is tested before the ionosphere group takes every -i.
      {"-icrcv.clk", &MurdelC::clkFName, &MurdelC::isClkErr, "rcv.clk"},
      {"-IIion.i", &MurdelC::ionxfile, &MurdelC::isIonx, "ion.i"},
      {"-iKbrdc.n", &MurdelC::ionkfile, &MurdelC::isKlob, "brdc.n"},
      {"-mp1a.mp1", &MurdelC::mp1file, &MurdelC::isMP1, "a.mp1"},
      {"-MP2b.mp2", &MurdelC::mp2file, &MurdelC::isMP2, "b.mp2"},
      {"-cb1x.dcb", &MurdelC::dcbp1p2file, &MurdelC::isP1P2, "x.dcb"},
      {"-CB2y.dcb", &MurdelC::dcbp1c1file, &MurdelC::isP1C1, "y.dcb"},
      {"-cbMz.dcb", &MurdelC::mydbcfile, &MurdelC::isMyDCB, "z.dcb"},
      {"-gpkk.plt", &MurdelC::gnuplotKin, &MurdelC::isGNUPlotKin, "k.plt"},
      {"-GPss.plt", &MurdelC::gnuplotStat, &MurdelC::isGNUPlotStat, "s.plt"},
      // -ot and -oT differ only in the case of t.
      {"-ottro.txt", &MurdelC::esttropfile, &MurdelC::isOutTropFile, "tro.txt"},
      {"-Ottro.txt", &MurdelC::esttropfile, &MurdelC::isOutTropFile, "tro.txt"},
      {"-OTeph.txt", &MurdelC::esttropephfile, &MurdelC::isOutTropEphFile, "eph.txt"},
      {"-oTeph.txt", &MurdelC::esttropephfile, &MurdelC::isOutTropEphFile, "eph.txt"},
      {"-G2grid.grd", &MurdelC::gpt2file, &MurdelC::isGPT2file, "grid.grd"},
      // -pcosz is the pseudo-range correction file "osz", not the weighting.
      {"-pcosz", &MurdelC::prcorrfile, &MurdelC::isPRCorr, "osz"},
      {"-bqload.blq", &MurdelC::otidefile, &MurdelC::isOTide, "load.blq"},
      {"-FPres.bin", &MurdelC::resfile, &MurdelC::isresfile, "res.bin"},
      // An empty name still sets the flag.
      {"-sx", &MurdelC::scrxfile, &MurdelC::isSCrx, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arg);
    State s;
    s.Parse({r.arg});
    EXPECT_TRUE(s.gc.*r.flag);
    EXPECT_EQ(s.gc.*r.file, r.name);
    EXPECT_FALSE(Has(s.err, "Warning")) << s.err;
  }
}

// Arguments whose letters break the case rule of every row that starts like
// them: an unknown option with a warning, and no member set.
TEST(KolmirCommandLine, MixedCaseLettersAreUnknown) {
  for (const std::string arg : {"-cS", "-Sx", "-bT", "-cBm", "-pw", "-pwCOSZ", "-wO", "-mP1"}) {
    SCOPED_TRACE(arg);
    State s;
    s.Parse({"-rOBS", arg});
    EXPECT_TRUE(Has(s.err, kUnknown + arg)) << s.err;
  }
}

// Each row's letters taken by a later row would be a fault of the order; the
// refusal rows of a group stand after its named forms.
TEST(KolmirCommandLine, GroupFallbacksWarnOrRefuse) {
  struct Row {
    std::string arg;
    std::string warning;
  };
  const std::vector<Row> rows = {
      {"-mp3x", "MULTIPATH FILE NOT SET CORRECTLY [ use -mp[1|2]FILENAME ] - ARGUMENT \"-mp3x\"!"},
      {"-ixfile", "IONOSPHERE FILE NOT SET CORRECTLY [ use -i[k|i|m]FILENAME ] - ARGUMENT \"-ixfile\"!"},
      {"-cb4file", "DIFFERENTIAL CODE BIAS (DCB) FILE NOT SET CORRECTLY [ use -cb[1|2|3,m]FILENAME ] - ARGUMENT "
                   "\"-cb4file\"!"},
  };
  for (const Row& r : rows) {
    State s;
    s.Parse({"-rOBS", r.arg});
    EXPECT_TRUE(Has(s.err, r.warning)) << r.arg << "\n" << s.err;
  }
}

TEST(KolmirCommandLine, SystemsAccumulate) {
  State s;
  s.Parse({"-csGR", "-rOBS"});
  EXPECT_TRUE(s.gc.isGPS && s.gc.isGLN);
  EXPECT_FALSE(s.gc.isGAL);
  s.Parse({"-CSe"});
  EXPECT_TRUE(s.gc.isGPS && s.gc.isGLN && s.gc.isGAL);
}

// The VMF1 file option starts with v: the pre-pass also switches the
// verbose log on, and the option still names the file.
TEST(KolmirCommandLine, VmfOptionSwitchesVerboseOn) {
  State s;
  s.Parse({"-rOBS", "-vmVMF.TXT"});
  EXPECT_TRUE(s.gc.verbose);
  EXPECT_TRUE(s.gc.isVMF1file);
  EXPECT_EQ(s.gc.vmf1file, "VMF.TXT");
  EXPECT_TRUE(Has(s.err, "Kolmir::GetFiles():         VMF1 and/or VIENNA troposphere model data: VMF.TXT!"));
}

// -tm: GPT2 must win over GPT, which it contains; the mapping word decides
// isTrpModel.
TEST(KolmirCommandLine, TroposphereModelWords) {
  struct Row {
    std::string arg;
    int model, mapping;
  };
  const std::vector<Row> rows = {
      {"-tmSAAST,NIELL", 0, 0}, {"-tmhopf,chao", 1, 1},   {"-TMVienna,Vmf1", 4, 5},
      {"-tmGPT2,GLPT2", 3, 6},  {"-tmgpt2,niell", 3, 0},  {"-tmGpt,Davis", 2, 2},
      {"-tmGPT,MARINI", 2, 3},  {"-tmUNB3", -1, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arg);
    State s;
    s.Parse({"-rOBS", r.arg});
    EXPECT_EQ(s.gc.TrpModel, r.model);
    EXPECT_EQ(s.gc.TrpMappFun, r.mapping);
    EXPECT_TRUE(s.gc.isTrpModel);
  }
}

// -tc: two numbers, then the method letters; CONSTANT wins over LINEAR, and
// without a letter the method keeps its value.
TEST(KolmirCommandLine, L4ScreeningThresholdsAndMethod) {
  struct Row {
    std::vector<std::string> args;
    long double constant, rate;
    bool isConst;
  };
  const std::vector<Row> rows = {
      {{"-tc0.05,0.02"}, 0.05L, 0.02L, false},
      {{"-tc0.1,0.03C"}, 0.1L, 0.03L, true},
      {{"-TC0.1,0.03l"}, 0.1L, 0.03L, false},
      {{"-tc0.1,0.03LC"}, 0.1L, 0.03L, true},
      {{"-tc0.1,0.03c", "-tc0.2,0.04"}, 0.2L, 0.04L, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.back());
    State s;
    std::vector<std::string> args = r.args;
    args.push_back("-rOBS");
    s.Parse(args);
    EXPECT_TRUE(s.gc.isThresL4);
    EXPECT_NEAR(static_cast<double>(s.gc.ThresL40), static_cast<double>(r.constant), 1e-12);
    EXPECT_NEAR(static_cast<double>(s.gc.dThresL4), static_cast<double>(r.rate), 1e-12);
    EXPECT_EQ(s.gc.isL4ScreenConst, r.isConst);
  }
}

TEST(KolmirCommandLine, ObservationList) {
  struct Row {
    std::string arg;
    bool c1, p1, p2, pc3, pp3, l3;
  };
  const std::vector<Row> rows = {
      {"-lPc3L3", false, false, false, true, false, true},
      {"-L3", false, false, false, false, false, true},
      {"-lc1,p1,p2", true, true, true, false, false, false},
      {"-lpp3", false, false, false, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arg);
    State s;
    s.Parse({"-rOBS", r.arg});
    const MurdelC& g = s.gc;
    EXPECT_EQ(g.ifC1, r.c1);
    EXPECT_EQ(g.ifP1, r.p1);
    EXPECT_EQ(g.ifP2, r.p2);
    EXPECT_EQ(g.ifPc3, r.pc3);
    EXPECT_EQ(g.ifPp3, r.pp3);
    EXPECT_EQ(g.ifL3, r.l3);
  }
}

TEST(KolmirCommandLine, SettingValues) {
  State s;
  s.Parse({"-rOBS", "-me7.5", "-bt3", "-ft20", "-mi7", "-mt0.001", "-ti01:30:00D00:15:00", "-tgI0", "-st", "-ca",
           "-sm", "-pf", "-md60", "-ao90", "-xKIN", "-cxGPS,GAL", "-cd2020/01/05"});
  const MurdelC& g = s.gc;
  EXPECT_DOUBLE_EQ(g.MinElevation, 7.5);
  EXPECT_TRUE(g.isMinElev && g.isThresBlunder && g.isMaxfDiff && g.isMinDailyObs && g.isAzmOffAtx);
  EXPECT_EQ(g.ThresBlunder, 3.0L);
  EXPECT_EQ(g.MaxfDiff, 20.0L);
  EXPECT_EQ(g.MaxIter, 7);
  EXPECT_DOUBLE_EQ(g.IterThres, 0.001);
  EXPECT_EQ(g.TropoInterval, 5400.0L);
  EXPECT_EQ(g.TropoShift, 900.0L);
  EXPECT_TRUE(g.ifEstTropo && g.ifEstTropoGrad);
  EXPECT_EQ(g.nTropoGradInt, 0);
  EXPECT_FALSE(g.isSolidTide);
  EXPECT_FALSE(g.CorrAmbig);
  EXPECT_TRUE(g.splitMidnightAmbs && g.doCopyFilterC);
  EXPECT_DOUBLE_EQ(g.MinDailyObs, 60.0);
  EXPECT_DOUBLE_EQ(g.AzmOffAtx, 90.0);
  EXPECT_TRUE(g.ifEstKin);
  EXPECT_FALSE(g.ifEstSta);
  EXPECT_TRUE(g.isGPSxdcb && g.isGALxdcb);
  EXPECT_FALSE(g.isGLNxdcb);
  EXPECT_TRUE(g.isDateChkDaily);
  // 2020-01-05 0 h: MJD 58853; the other separator gives the same day.
  EXPECT_EQ(g.DateChkDaily.GetMJDay(), 58853u);
  State t;
  t.Parse({"-rOBS", "-cd2020-01-05"});
  EXPECT_EQ(t.gc.DateChkDaily.GetMJDay(), 58853u);
}

// Defaults after construction that the later steps rely on.
TEST(KolmirState, Defaults) {
  State s;
  const MurdelC& g = s.gc;
  EXPECT_EQ(g.sig0, 0.02L);
  EXPECT_NEAR(static_cast<double>(g.sigL1), 0.002, 1e-18);
  EXPECT_DOUBLE_EQ(g.MinElevation, 10.0);
  EXPECT_EQ(g.MaxIter, 10);
  EXPECT_DOUBLE_EQ(g.IterThres, 0.0001);
  EXPECT_EQ(g.ThresBlunder, 4.0L);
  EXPECT_EQ(g.MaxfDiff, 500.0L);
  EXPECT_TRUE(g.CorrAmbig && g.isSolidTide && g.RunProg);
  EXPECT_FALSE(g.isThresBlunder || g.verbose || g.isHelp);
  EXPECT_EQ(g.obsP, 1);
  EXPECT_EQ(g.TrpModel, -1);
  EXPECT_EQ(g.nTropoGradInt, 1);
  EXPECT_EQ(g.EclipsSat.NRow(), 100);
  EXPECT_NEAR(static_cast<double>(g.satEclipsThres), 14.0 * 3.141592653589793 / 180.0, 1e-15);
}

// The help lists the table; every form it shows must reach its own row, so
// the help cannot name an option the parser reads otherwise.
TEST(KolmirHelp, EveryListedOptionReachesItsRow) {
  for (const KolmirOption& row : KolmirOptions()) {
    if (row.help == nullptr) continue;
    EXPECT_EQ(MatchKolmirOption(row.Form().c_str()), &row) << row.Form();
    EXPECT_EQ(MatchKolmirOption(row.example), &row) << row.example;
  }
}

// The letter-case groups the help prints, tried on the parser: the spellings
// a group allows reach the same row, the ones it rules out do not.
TEST(KolmirHelp, LetterCaseGroupsHoldForTheParser) {
  testing::internal::CaptureStderr();
  KolmirPrintHelp();
  std::istringstream in(testing::internal::GetCapturedStderr());
  std::map<std::string, std::vector<std::string>> groups;  // heading -> options
  std::string line, heading;
  bool inCase = false;
  while (std::getline(in, line)) {
    if (line.rfind("LETTER CASE", 0) == 0) inCase = true;
    if (!inCase) continue;
    if (line.rfind("    -", 0) == 0) {
      std::istringstream words(line);
      for (std::string w; words >> w;) groups[heading].push_back(w);
    } else if (line.rfind("  ", 0) == 0 && line.rfind("   ", 0) != 0) {
      heading = line.substr(2);
    }
  }
  ASSERT_EQ(groups.size(), 3u);
  auto upper = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  std::size_t listed = 0, withHelp = 0;
  for (const KolmirOption& row : KolmirOptions()) withHelp += row.help != nullptr ? 1 : 0;
  for (const auto& g : groups) {
    SCOPED_TRACE(g.first);
    const bool each = g.first.rfind("Each letter", 0) == 0, pair = g.first.rfind("All letters", 0) == 0;
    for (const std::string& o : g.second) {
      ++listed;
      const KolmirOption* row = MatchKolmirOption(o.c_str());
      ASSERT_NE(row, nullptr) << o;
      const std::string value = std::string(row->example).substr(o.size());
      const std::string letters = o.substr(1);
      const std::string mixed = "-" + upper(letters.substr(0, 1)) + letters.substr(1) + value;
      if (each || pair) {
        EXPECT_EQ(MatchKolmirOption(("-" + upper(letters) + value).c_str()), row) << o;
        if (letters.size() > 1 && std::isalpha(static_cast<unsigned char>(letters[1]))) {
          EXPECT_EQ(MatchKolmirOption(mixed.c_str()) == row, each) << mixed;
        }
      } else {
        const std::string head = letters.substr(0, letters.size() - 1);
        const char last = letters.back();
        EXPECT_EQ(MatchKolmirOption(("-" + upper(head) + last + value).c_str()), row) << o;
        const char flipped = std::isupper(static_cast<unsigned char>(last))
                                 ? static_cast<char>(std::tolower(static_cast<unsigned char>(last)))
                                 : static_cast<char>(std::toupper(static_cast<unsigned char>(last)));
        EXPECT_NE(MatchKolmirOption(("-" + head + flipped + value).c_str()), row) << o;
      }
    }
  }
  // Every entry but -help, which any argument holding the word reaches.
  EXPECT_EQ(listed + 1, withHelp);
}

// Every value the help writes (each entry's example and the words its texts
// name) and the forms the option rows give, read without a warning; words
// that no row accounts for keep theirs.
TEST(KolmirHelp, WrittenValuesReadWithoutWarning) {
  auto read = [](State& s, const std::string& arg) {
    return testutil::ApplyOption(MatchKolmirOption(arg.c_str()), s.gc, arg);
  };
  std::vector<std::string> forms;
  for (const KolmirOption& row : KolmirOptions())
    if (row.help != nullptr) forms.push_back(row.example);
  forms.insert(forms.end(), {
      "-csgre", "-cxGPS,GLN,GAL", "-md50", "-ti01:30:00D00:15:00", "-ti00:59:59",
      // -tg: the help's CONST and LINEAR, and a count after the marker i or I.
      "-tgCONST", "-tgLINEAR", "-tgConst", "-tgLinear", "-tgconst", "-tglinear", "-tgI0", "-tgi3",
      "-lC1,P1,P2,Pc3,Pp3,L3", "-lc1,p1,p2,pc3,pp3,l3", "-L3",
      "-tmSAAST,NIELL", "-tmSaast,Chao", "-tmsaast,davis", "-tmHOPF,MARINI", "-tmHopf,Unb3", "-tmhopf,vmf1",
      "-tmVIENNA,GLPT2", "-tmVienna,Niell", "-tmvienna,chao", "-tmGPT2,DAVIS", "-tmGpt2,Marini", "-tmgpt2,unb3",
      "-tmGPT,VMF1", "-tmGpt,Glpt2", "-tmgpt,niell",
      "-xSTA,KIN", "-xsta,kin", "-xSTATIC", "-xKINEMATIC",
      "-pWCOSZ", "-PWCOSZ", "-pWcosz", "-me10", "-ao180", "-tc0.05,0.02", "-tc0.05,0.02L", "-tc0.02,0.002l",
      "-tc0.05,0.02c", "-bt4", "-ft500", "-cd2020-01-05", "-cd2020/01/05", "-mi10", "-mt0.0001"});
  for (const std::string& f : forms) {
    State s;
    EXPECT_EQ(read(s, f), "") << f;
  }
  // The counts the -tg words give: LINEAR is the marker I with no number,
  // 0 (as the zenith delays); CONST holds no marker, the count stays.
  for (const auto& [arg, count] : std::vector<std::pair<std::string, int>>{
           {"-tgLINEAR", 0}, {"-tgLinear", 0}, {"-tgCONST", 1}, {"-tgi3", 3}}) {
    State s;
    read(s, arg);
    EXPECT_EQ(s.gc.nTropoGradInt, count) << arg;
    EXPECT_TRUE(s.gc.ifEstTropoGrad) << arg;
  }
  const std::string tg = "[ use -tg[CONST|LINEAR|iCOUNT]; COUNT a whole number ]!";
  const std::vector<std::pair<std::string, std::string>> unknown = {
      {"-tgCONSTANT", "OPTION -tg VALUE \"CONSTANT\": \"ANT\" NOT KNOWN - IGNORED " + tg},
      {"-tgLINEAR,ROVER", "OPTION -tg VALUE \"LINEAR,ROVER\": \"ROVER\" NOT KNOWN - IGNORED " + tg},
      // The marker I with text that is no count.
      {"-tgSPLINE", "OPTION -tg VALUE \"SPLINE\" NOT VALID " + tg},
      {"-pWCOSZ,ELEV", "OPTION -pW VALUE \"COSZ,ELEV\": \"ELEV\" NOT KNOWN - IGNORED [ use -p[COSZ] ]!"},
  };
  for (const auto& [arg, text] : unknown) {
    State s;
    EXPECT_TRUE(Has(read(s, arg), text)) << arg;
  }
}
