// GLONASS frequency channels and GLONASS broadcast positions on a small
// GLONASS data set of 2010-03-18: two satellites (slots 1 and 2), epochs at
// 00:20, 05:00 and 09:30 GPS time; the navigation file holds slot 1 at 00:15
// (channel 1) and 00:45 (channel 5) and slot 2 at 00:15 (channel -4); the
// channel file gives slot 1 channel 2 and slot 2 a channel valid only until
// 2010-03-01.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DDObsTypes.h"
#include "GNSS/GLNbEph.h"
#include "models_pipeline.h"
#include "models_reference.h"

using namespace pptest;

namespace {

std::vector<std::string> GlonassArgs(const std::vector<std::string>& more) {
  std::vector<std::string> a = {"-r" + Fixture("glonass_2010077.sd"), "-csR", "-lC1,P2,L1,L2"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Carrier frequencies (Hz) of channel k: GLONASS ICD, 1602 + 0.5625 k MHz and
// 1246 + 0.4375 k MHz.
long double G1(int k) { return 1602.0e6L + 0.5625e6L * k; }
long double G2(int k) { return 1246.0e6L + 0.4375e6L * k; }

void ExpectSlot(int slot, int k) {
  SCOPED_TRACE("slot " + std::to_string(slot) + " channel " + std::to_string(k));
  EXPECT_NEAR(GLONASSc::freq(slot - 1, 0), G1(k), 1e-3);
  EXPECT_NEAR(GLONASSc::freq(slot - 1, 1), G2(k), 1e-3);
  EXPECT_NEAR(GLONASSc::lamb(slot - 1, 0), 299792458.0L / G1(k), 1e-15);
  EXPECT_NEAR(GLONASSc::lamb(slot - 1, 1), 299792458.0L / G2(k), 1e-15);
}

bool TablesZero() {
  for (int r = 0; r < GLONASSc::NSlot; ++r)
    for (int c = 0; c < 2; ++c)
      if (GLONASSc::freq(r, c) != 0.0L || GLONASSc::lamb(r, c) != 0.0L) return false;
  return true;
}

}  // namespace

// Navigation data as the channel source: the first record of a slot in file
// order decides (slot 1: channel 1, not the 5 of its later record).
TEST(ModelsGlonass, ChannelsFromTheNavigationRecords) {
  const std::string nav = Fixture("glonass_2010077.10g");
  auto p = Prepare(GlonassArgs({"-er" + nav}));
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const std::string section =
      "SETTING GLONASS FREQUENCY CHANNEL:\n==================================\n\n"
      "  GLONASS frequency channel source    : GLONASS broadcast navigation file [" +
      nav +
      "]\n"
      "    Satellite:  R 1    f. channel:        1.0\n"
      "    Satellite:  R 2    f. channel:       -4.0\n\n\n"
      "MODELING GNSS BIASES:\n";
  EXPECT_EQ(p->out.substr(0, section.size()), section);
  ExpectSlot(1, 1);
  ExpectSlot(2, -4);
  EXPECT_EQ(GLONASSc::freq(2, 0), 0.0L);  // slot 3 is not in the data
}

// Zero where no channel is known: every table of the slot.
void ExpectSlotZero(int slot) {
  SCOPED_TRACE("slot " + std::to_string(slot) + " without channel");
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(GLONASSc::freq(slot - 1, c), 0.0L);
    EXPECT_EQ(GLONASSc::lamb(slot - 1, c), 0.0L);
    EXPECT_EQ(GLONASSc::alphaG(slot - 1, c), 0.0L);
  }
}

// Phases (L1, L2) and codes (C1) of the data present for satellite sat.
struct Held {
  int32_t l1 = 0, l2 = 0, c1 = 0;
};
Held HeldOf(const PhsDiffData& d, int16_t sat) {
  Held h;
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    if (d.sat(k) != sat) continue;
    h.l1 += d.L1(k).IsNull() ? 0 : 1;
    h.l2 += d.L2(k).IsNull() ? 0 : 1;
    h.c1 += d.C1(k).IsNull() ? 0 : 1;
  }
  return h;
}

// A channel file wins over the navigation data; a satellite without a valid
// entry keeps its codes, its phases are left out, and one warning names it
// with the file and the epochs its entries cover.
TEST(ModelsGlonass, ChannelFileIsTheSourceWhenGiven) {
  const std::string file = Fixture("glnsat_2010077.txt");
  auto p = Prepare(GlonassArgs({"-er" + Fixture("glonass_2010077.10g"), "-gf" + file}));
  ASSERT_FALSE(p->stopped);
  const Held before = HeldOf(p->sdd, 102);
  ASSERT_GT(before.l1, 0);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const std::string section =
      "  GLONASS frequency channel source    : GLONASS frequency channel file [" + file +
      "]\n"
      "    Satellite:  R 1    f. channel:        2.0\n"
      "    Satellite:  R 2    f. channel:  NOT FOUND -> PHASES LEFT OUT\n\n\n";
  EXPECT_NE(p->out.find(section), std::string::npos) << p->out;
  const std::string warning =
      "#### Tesvar: Warning -> GLONASS FREQUENCY CHANNEL FILE " + file +
      " (ENTRIES 2010-01-01 00:00:00.0 - 2099-12-31 23:59:59.0) GIVES NO CHANNEL AT THE FIRST OBSERVATION EPOCH "
      "2010-03-18 00:20:00.0 FOR R02 (LISTED FOR OTHER EPOCHS ONLY) - NOT USING THEIR " +
      std::to_string(before.l1 + before.l2) + " PHASE OBSERVATIONS! ####";
  EXPECT_NE(p->out.find(warning), std::string::npos) << p->out;
  EXPECT_EQ(p->out.find("GIVES NO CHANNEL"), p->out.rfind("GIVES NO CHANNEL"));
  EXPECT_EQ(p->out.find("k = 0"), std::string::npos);
  EXPECT_EQ(p->err.find("k = 0"), std::string::npos);
  ExpectSlot(1, 2);
  ExpectSlotZero(2);
  // Its codes keep the ionospheric scale of the band centre.
  const ddobs::SysConst sc = ddobs::Constants(102, ddobs::GLN);
  EXPECT_NEAR(sc.alpha1, (1575.42L / 1602.0L) * (1575.42L / 1602.0L), 1e-15L);
  EXPECT_NEAR(sc.alpha2, (1575.42L / 1246.0L) * (1575.42L / 1246.0L), 1e-15L);
  const Held after = HeldOf(p->sdd, 102);
  EXPECT_EQ(after.l1, 0);
  EXPECT_EQ(after.l2, 0);
  EXPECT_EQ(after.c1, before.c1);
  EXPECT_GT(HeldOf(p->sdd, 101).l1, 0);
}

// A satellite of the data without a navigation record: no channel, its
// phases left out, the warning naming its slot and the file's span.
TEST(ModelsGlonass, SatelliteMissingFromTheNavigationRecords) {
  std::string text = ReadText(Fixture("glonass_2010077.10g"));
  const std::size_t slot2 = text.find("\n 2 10  3 18");
  ASSERT_NE(slot2, std::string::npos);
  const std::size_t next = text.find("\n 1 10  3 18  0 45");
  ASSERT_NE(next, std::string::npos);
  text.erase(slot2, next - slot2);
  const std::string nav = Scratch("slot1_only.10g");
  WriteText(nav, text);
  auto p = Prepare(GlonassArgs({"-er" + nav}));
  ASSERT_FALSE(p->stopped);
  p->Capture([&] { SetGlonassFrequency(p->gc); });
  ASSERT_FALSE(p->stopped);
  EXPECT_NE(p->out.find("    Satellite:  R 1    f. channel:        1.0\n"
                        "    Satellite:  R 2    f. channel:  NOT FOUND -> PHASES LEFT OUT\n"),
            std::string::npos)
      << p->out;
  EXPECT_NE(p->out.find("GLONASS NAVIGATION FILE " + nav + " (RECORDS FOR "), std::string::npos) << p->out;
  EXPECT_NE(p->out.find(") HAS NO RECORD, AND SO NO FREQUENCY CHANNEL, FOR R02 - NOT USING THEIR "), std::string::npos)
      << p->out;
  ExpectSlotZero(2);
  EXPECT_EQ(HeldOf(p->sdd, 102).l1, 0);
  EXPECT_GT(HeldOf(p->sdd, 102).c1, 0);
  std::remove(nav.c_str());
}

// With a precise orbit file the argument check drops the navigation files, so
// without a channel file GLONASS has no channel source: no channel report and
// the tables stay zero. The orbit file has no GLONASS satellite: no record
// gets a position.
TEST(ModelsGlonass, NoChannelSourceLeavesTheTablesZero) {
  auto p = Prepare({"-r" + Fixture("glonass_2010077.sd"), "-csR", "-lC1", "-er" + Fixture("glonass_2010077.10g"),
                    "-ep" + Fixture("igs17286_g01g03g11.sp3")});
  ASSERT_FALSE(p->stopped);
  ASSERT_TRUE(p->gc.isGLN);
  ASSERT_FALSE(p->gc.isGLNnav);
  p->Models();
  ASSERT_FALSE(p->stopped);
  EXPECT_EQ(p->out.find("SETTING GLONASS FREQUENCY CHANNEL:"), std::string::npos);
  EXPECT_TRUE(TablesZero());
  for (int32_t k = 0; k < p->sdd.GetNObs(); ++k) {
    EXPECT_FALSE(p->gc.OKSAT(k));
    EXPECT_EQ(p->gc.ELV(k, 0), 0.0L);
    EXPECT_EQ(p->gc.WGHT(k), 1.0L);
  }
}

// Broadcast GLONASS positions: the stored positions are the navigation
// class's light-time positions, elevations and azimuths agree with the local
// frame formed here; at 05:00 and 09:30 the records lie hours from every
// navigation record (00:15, 00:45) and get no position, without ending the
// run.
TEST(ModelsGlonass, BroadcastPositionsAndTheirReach) {
  const std::string navFile = Fixture("glonass_2010077.10g");
  auto p = Prepare(GlonassArgs({"-er" + navFile}));
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const TesvarC& gc = p->gc;
  const PhsDiffData& d = p->sdd;
  GLNbEph nav;
  nav.SetFile(navFile.c_str());
  ::testing::internal::CaptureStdout();
  nav.ReadFile();
  ::testing::internal::GetCapturedStdout();
  const xyz* st[2] = {&gc.RecPosFC_BASE, &gc.RecPosFC_ROVER};
  const std::vector<int32_t> first = FirstRecords(d);
  ASSERT_EQ(d.GetNEpoch(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const mjd t[2] = {BaseEpoch(d, i), RoverEpoch(d, i)};
    for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k) {
      SCOPED_TRACE("record " + std::to_string(k));
      if (i >= 1) {
        EXPECT_FALSE(gc.OKSAT(k));
        EXPECT_EQ(gc.SAT_DIST(k, 0), 0.0L);
        EXPECT_EQ(gc.SAT_DIST(k, 1), 0.0L);
        EXPECT_EQ(gc.REL2(k, 0), 0.0L);
        continue;
      }
      ASSERT_TRUE(gc.OKSAT(k));
      for (int c = 0; c < 2; ++c) {
        xyzt S, V;
        ::testing::internal::CaptureStdout();
        nav.CalcSatPosition(static_cast<int16_t>(d.sat(k) - 100), t[c], t[c], *st[c], S, V, 0);
        ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(nav.PSisOK);
        EXPECT_NEAR(gc.SAT_POS(k, c).GetX(), S.GetX(), 1e-6);
        EXPECT_NEAR(gc.SAT_POS(k, c).GetY(), S.GetY(), 1e-6);
        EXPECT_NEAR(gc.SAT_POS(k, c).GetZ(), S.GetZ(), 1e-6);
        const Look look = LookAngles(*st[c], S);
        EXPECT_NEAR(gc.ELV(k, c), look.E, 1e-6);
        EXPECT_NEAR(AngleDiff(gc.AZM(k, c), look.A), 0.0L, 1e-6);
      }
    }
  }
}
