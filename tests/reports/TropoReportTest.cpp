// Troposphere section of the solution reports and the troposphere estimate
// file, on a state object built by hand. The dry parts are compared with a
// separate troposphere model object evaluated at each station; every other
// number is chosen so that its text is known.

#include <string>
#include <vector>

#include "GNSS/TroposphereModel.h"
#include "GNSS/ymdhms.h"
#include "PrintTropo.h"
#include "ReportState.h"

using namespace rptest;

namespace {

const char* const kEp0 = " 2005-04-07 00:00:00";
const char* const kEp1 = " 2005-04-07 02:00:00";
const std::string kMark = " **** UNDETERMINED ****";

std::string Rule(int n) { return "   " + std::string(static_cast<std::size_t>(n), '-') + "\n"; }
std::string Title(const std::string& t) { return "  " + t + "\n  " + std::string(t.size(), '-') + "\n\n"; }

// m, the modelled zenith dry delay at a station, from a model object of its own.
long double Dry(const flh& pos, const mjd& t) {
  gTropModel m;
  gTropDelay d;
  m.SetAtmParams(pos);
  m.GetZenithDelay(d, pos, t);
  return d.ZenithDelayDry();
}

// Two nodes two hours apart; the rover 1000 m above the base. Unknown
// columns from 3, all determined, s0apost 1e-6 m^2.
void TropoState(State& s, int32_t nUnk) {
  TesvarC& gc = s.gc;
  s.SetEpochs(53467, {0.0L, 3600.0L, 7170.0L});
  s.SetUnknowns(nUnk);
  gc.ifEstTropo = true;
  gc.s0apost = 1e-6L;
  gc.RecPosFCG_BASE = flh(Rad(46, 0, 0), Rad(14, 0, 0), 300.0L);
  gc.RecPosFCG_ROVER = flh(Rad(46, 0, 0), Rad(14, 0, 1), 1300.0L);
  gc.TropoEpoch.Resize(2, 1);
  gc.TropoEpoch(0) = mjd(53467, 0.0L);
  gc.TropoEpoch(1) = mjd(53467, 7200.0L);
}

void SetNodes(matrix<long double>& x, matrix<int32_t>& ix, const std::vector<long double>& v, int32_t col0) {
  const int32_t n = static_cast<int32_t>(v.size());
  x.Resize(n, 1);
  ix.Resize(n, 1);
  for (int32_t k = 0; k < n; ++k) {
    x(k) = v[static_cast<std::size_t>(k)];
    ix(k) = col0 + k;
  }
}

// Both stations estimated: base nodes in columns 3-4, rover nodes in 5-6
// (the second undetermined), rover gradients east 7-8 (the second
// undetermined) and north 9-10.
void PerStationState(State& s) {
  TropoState(s, 11);
  TesvarC& gc = s.gc;
  gc.ifEstTropoB = gc.ifEstTropoR = true;
  gc.nTropoUnkB = gc.nTropoUnkR = 2;
  SetNodes(gc.xTropoB, gc.ixTropoB, {0.1234L, -0.01L}, 3);
  SetNodes(gc.xTropoR, gc.ixTropoR, {0.05L, 0.06L}, 5);
  gc.QxxAll(3, 3) = 4.0L;
  gc.QxxAll(4, 4) = 9.0L;
  gc.QxxAll(5, 5) = 16.0L;
  gc.IsUnkOK(6) = false;
  gc.ifEstTropoGrad = gc.ifEstTropoGradR = true;
  gc.nTropoUnkGradER = gc.nTropoUnkGradNR = 2;
  gc.TropoGradEpoch = gc.TropoEpoch;
  SetNodes(gc.xTropoGradER, gc.ixTropoGradER, {0.001L, 0.002L}, 7);
  SetNodes(gc.xTropoGradNR, gc.ixTropoGradNR, {-0.0005L, 0.0003L}, 9);
  gc.QxxAll(7, 7) = 0.25L;
  gc.QxxAll(9, 9) = 1.0L;
  gc.QxxAll(10, 10) = 4.0L;
  gc.IsUnkOK(8) = false;
}

// Rover relative to base: nodes in columns 3-4.
void DifferenceState(State& s) {
  TropoState(s, 5);
  TesvarC& gc = s.gc;
  gc.ifEstTropoR = true;
  gc.nTropoUnkR = 2;
  SetNodes(gc.xTropoR, gc.ixTropoR, {0.0321L, -0.0123L}, 3);
  gc.QxxAll(3, 3) = 2.25L;
  gc.QxxAll(4, 4) = 6.25L;
}

std::string Row(int id, const char* ep, long double dry, long double wet, long double sig) {
  return Fmt("%6d     %s%12.4Lf%10.4Lf%10.4Lf +- %8.4Lf\n", id, ep, dry, wet, dry + wet, sig);
}
std::string FileRow(const std::string& names, const char* ep, long double dry, long double wet, long double sig) {
  return names + Fmt("%s%15.4Lf%10.4Lf%10.4Lf +- %8.4Lf\n", ep, dry, wet, dry + wet, sig);
}

const char* const kParam =
    "    Parameter type: continuous piece-wise linear function\n"
    "    Units: meters\n"
    "\n";

}  // namespace

// Per-station layout: the whole section byte for byte, with the dry parts
// of each station's own position, an undetermined node and gradient, and the
// file holding only the determined zenith nodes, base first.
TEST(PrintTropo, PerStationLayoutAndFile) {
  State s;
  PerStationState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/tropo.est";
  ymdhmsns::NDecSecond = 3;  // the section prints whole seconds whatever was set before
  Printed p = Capture([&] { PrintTropo(gc); });

  const flh& pb = gc.RecPosFCG_BASE;
  const flh& pr = gc.RecPosFCG_ROVER;
  const long double b0 = Dry(pb, gc.TropoEpoch(0)), b1 = Dry(pb, gc.TropoEpoch(1));
  const long double r0 = Dry(pr, gc.TropoEpoch(0));
  // Independent sense of the model: about 2.3 m at sea level, some 11 % less
  // 1000 m higher.
  EXPECT_GT(b0, 2.1L);
  EXPECT_LT(b0, 2.4L);
  EXPECT_GT(b0 - r0, 0.2L);

  const std::string head = "    ID              TROPO_EPOCH    DRY[MOD]  WET[EST]     TOTAL   PRECISION\n";
  const std::string expected =
      Title("SITE SPECIEFIC TROPOSPHERE PARAMETERS - BASE STATION:") +
      "  ZENITH TROPOSPHERE DELAYS - STATION BASE\n" + kParam + head + Rule(72) + Row(1, kEp0, b0, 0.1234L, 0.002L) +
      Row(2, kEp1, b1, -0.01L, 0.003L) + Rule(72) + "\n" +
      Title("SITE SPECIEFIC TROPOSPHERE PARAMETERS - ROVER STATION:") +
      "  ZENITH TROPOSPHERE DELAYS - STATION ROVER\n" + kParam + head + Rule(72) + Row(1, kEp0, r0, 0.05L, 0.004L) +
      Fmt("%6d     %s%34s\n", 2, kEp1, kMark.c_str()) + Rule(72) + "\n" +
      "  TROPOSPHERE EAST AND NORTH GRADIENTS - STATION ROVER\n" + kParam +
      "    ID         TROPO_GRAD_EPOCH          E-W GRAD   PRECISION       S-N GRAD   PRECISION\n" + Rule(85) +
      Fmt("%6d     %s%18.4f +- %8.4f%15.4f +- %8.4f\n", 1, kEp0, 0.001, 0.0005, -0.0005, 0.001) +
      Fmt("%6d     %s%27s%15.4f +- %8.4f\n", 2, kEp1, kMark.c_str(), 0.0003, 0.002) + Rule(85) + "\n\n" + "\n";
  EXPECT_EQ(p.out, expected);
  EXPECT_EQ(p.err, "");
  EXPECT_EQ(ymdhmsns::NDecSecond, 0);

  const std::string file = ReadAll(gc.esttropfile);
  const std::string names[2] = {"BASE                ", "ROVER               "};
  EXPECT_EQ(file,
            "# GNSS-STATION         TROPOSPHERE_EPOCH       DRY[MOD]  WET[EST]     TOTAL   PRECISION\n"
            "#--------------------------------------------------------------------------------------\n" +
                FileRow(names[0], kEp0, b0, 0.1234L, 0.002L) + FileRow(names[0], kEp1, b1, -0.01L, 0.003L) +
                FileRow(names[1], kEp0, r0, 0.05L, 0.004L));
  for (const std::string& l : Lines(file)) EXPECT_EQ(l.size(), 87u) << l;
}

// Rover only: one table of differences; the dry column is the rover's
// modelled delay minus the base's, and the file rows carry both names.
TEST(PrintTropo, DifferenceLayoutAndFile) {
  State s;
  DifferenceState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/tropo.est";
  Printed p = Capture([&] { PrintTropo(gc); });

  long double d[2];
  for (int32_t k = 0; k < 2; ++k)
    d[k] = Dry(gc.RecPosFCG_ROVER, gc.TropoEpoch(k)) - Dry(gc.RecPosFCG_BASE, gc.TropoEpoch(k));
  EXPECT_LT(d[0], -0.2L);
  const std::string expected =
      Title("SITE SPECIEFIC TROPOSPHERE PARAMETERS - BASE-ROVER STATIONS:") +
      "  ZENITH TROPOSPHERE DELAYS DIFFERENCES - STATIONS BASE - ROVER\n" + kParam +
      "    ID              TROPO_EPOCH   dDRY[MOD] dWET[EST]    dTOTAL   PRECISION\n" + Rule(72) +
      Row(1, kEp0, d[0], 0.0321L, 0.0015L) + Row(2, kEp1, d[1], -0.0123L, 0.0025L) + Rule(72) + "\n" + "\n";
  EXPECT_EQ(p.out, expected);

  const std::string names = "BASE                ROVER               ";
  const std::string file = ReadAll(gc.esttropfile);
  EXPECT_EQ(file,
            "# GNSS-STATIONS                            TROPOSPHERE_EPOCH      dDRY[MOD] dWET[EST]    dTOTAL   "
            "PRECISION\n"
            "#-------------------------------------------------------------------------------------------------------"
            "---\n" +
                FileRow(names, kEp0, d[0], 0.0321L, 0.0015L) + FileRow(names, kEp1, d[1], -0.0123L, 0.0025L));
  for (const std::string& l : Lines(file)) EXPECT_EQ(l.size(), 107u) << l;
}

// The numbers of a file row are those of its report row.
TEST(PrintTropo, FileNumbersEqualReport) {
  State s;
  PerStationState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/tropo.est";
  Printed p = Capture([&] { PrintTropo(gc); });
  std::vector<std::string> report;
  for (const std::string& l : Lines(p.out))
    if (l.size() == 75 && l.find(" +- ") != std::string::npos) report.push_back(l.substr(6));
  std::vector<std::string> file = Lines(ReadAll(gc.esttropfile));
  ASSERT_EQ(file.size(), 2 + report.size());
  for (std::size_t i = 0; i < report.size(); ++i) {
    const std::string& r = report[i];  // epoch 25 (with 5 blanks), dry 12, rest 36
    const std::string& f = file[i + 2];
    EXPECT_EQ(f.substr(20, 20), r.substr(5, 20));
    EXPECT_EQ(std::stod(f.substr(40, 15)), std::stod(r.substr(25, 12)));
    EXPECT_EQ(f.substr(55), r.substr(37));
  }
}

// Long names are written whole and push the row to the right; a zero-node
// rover gives a table without rows and a file of its header alone.
TEST(PrintTropo, LongNamesAndNoNodes) {
  State s;
  DifferenceState(s);
  TesvarC& gc = s.gc;
  std::strcpy(s.sdh.mname[PhsDiffHeader::ROVER], "A_ROVER_NAME_OF_25_CHARS_");
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/tropo.est";
  Capture([&] { PrintTropo(gc); });
  std::vector<std::string> file = Lines(ReadAll(gc.esttropfile));
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(file[2].substr(0, 45), "BASE                A_ROVER_NAME_OF_25_CHARS_");
  EXPECT_EQ(file[2].substr(45, 20), kEp0);
  EXPECT_EQ(file[2].size(), 112u);

  gc.nTropoUnkR = 0;
  Printed p = Capture([&] { PrintTropo(gc); });
  EXPECT_TRUE(Has(p.out, "dTOTAL   PRECISION\n" + Rule(72) + Rule(72) + "\n\n"));
  file = Lines(ReadAll(gc.esttropfile));
  EXPECT_EQ(file.size(), 2u);
}

// The fixed report writes the file again from its start.
TEST(PrintTropo, SecondCallReplacesFile) {
  State s;
  DifferenceState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/tropo.est";
  Capture([&] { PrintTropo(gc); });
  gc.xTropoR(0) = 0.5L;
  gc.IsUnkOK(4) = false;
  Capture([&] { PrintTropo(gc); });
  std::vector<std::string> file = Lines(ReadAll(gc.esttropfile));
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[2].substr(75, 10), "    0.5000");  // after two names, epoch and dry part
}

// All nodes undetermined: marked rows, a file of header and rule only.
// Without troposphere estimation nothing at all.
TEST(PrintTropo, UndeterminedAndSwitchedOff) {
  State s;
  DifferenceState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/tropo.est";
  gc.IsUnkOK(3) = gc.IsUnkOK(4) = false;
  Printed p = Capture([&] { PrintTropo(gc); });
  EXPECT_TRUE(Has(p.out, Fmt("%6d     %s%34s\n", 1, kEp0, kMark.c_str()) +
                             Fmt("%6d     %s%34s\n", 2, kEp1, kMark.c_str())));
  EXPECT_EQ(Lines(ReadAll(gc.esttropfile)).size(), 2u);

  gc.ifEstTropo = false;
  std::remove(gc.esttropfile.c_str());
  p = Capture([&] { PrintTropo(gc); });
  EXPECT_EQ(p.out, "");
  EXPECT_FALSE(std::ifstream(gc.esttropfile).good());
}

// A file that cannot be opened: a warning names it, the section is printed
// all the same, and nothing is created.
TEST(PrintTropo, UnopenableFileWarns) {
  State s;
  DifferenceState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = ScratchDir() + "/missing-dir/tropo.est";
  Printed p = Capture([&] { PrintTropo(gc); });
  EXPECT_EQ(p.err, WarningFrame("TROPOSPHERE ESTIMATE FILE CAN NOT BE OPENED [" + gc.esttropfile +
                                "] - NO TROPOSPHERE ESTIMATES WRITTEN!"));
  EXPECT_TRUE(Has(p.out, "ZENITH TROPOSPHERE DELAYS DIFFERENCES - STATIONS BASE - ROVER\n"));
  EXPECT_EQ(Lines(p.out).size(), 14u);
  EXPECT_FALSE(std::ifstream(gc.esttropfile).good());
}

// A file whose writes fail (a full device): the warning says so.
TEST(PrintTropo, FailedWriteWarns) {
  if (!std::ofstream("/dev/full").is_open()) GTEST_SKIP() << "no /dev/full on this system";
  State s;
  DifferenceState(s);
  TesvarC& gc = s.gc;
  gc.isOutTropFile = true;
  gc.esttropfile = "/dev/full";
  Printed p = Capture([&] { PrintTropo(gc); });
  EXPECT_EQ(p.err, WarningFrame("TROPOSPHERE ESTIMATE FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"));
}
