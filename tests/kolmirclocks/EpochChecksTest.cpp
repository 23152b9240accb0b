// Epoch checks: which observations count, the satellites and observations an
// epoch needs, the order of the epochs, and the report section.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GNSSf2/GNSS_CheckRNXEpochs.h"
#include "Kolmir_SetRNXCheckType.h"
#include "kolmir/KolmirState.h"
#include "kolmirclocks/RecordFixture.h"

namespace {

// The richest selection decides: later rules override earlier ones.
TEST(EpochChecks, CheckTypeFromSelection) {
  // Each row gives the six selection switches copied into the state's flags, and the check type
  // SetRNXCheckType must leave. C1 or P1 alone gives the first single frequency and P2 alone the
  // second. C1 with P2, or either ionosphere-free code, gives the double frequency, and L3 with P2
  // gives PPP.
  struct Row {
    bool c1, p1, p2, pc3, pp3, l3;
    short type;
  } rows[] = {
      {false, false, false, false, false, false, CRENS::CFREQ1},
      {true, false, false, false, false, false, CRENS::CFREQ1},
      {false, true, false, false, false, false, CRENS::CFREQ1},
      {false, false, true, false, false, false, CRENS::CFREQ2},
      {true, false, true, false, false, false, CRENS::CDOUBFREQ},
      {false, false, false, true, false, false, CRENS::CDOUBFREQ},
      {false, false, false, false, true, false, CRENS::CDOUBFREQ},
      {false, false, true, false, false, true, CRENS::PPP},
      {true, true, true, true, true, true, CRENS::PPP},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.c1 << r.p1 << r.p2 << r.pc3 << r.pp3 << r.l3);
    kolmirtest::State st;
    st.gc.ifC1 = r.c1;
    st.gc.ifP1 = r.p1;
    st.gc.ifP2 = r.p2;
    st.gc.ifPc3 = r.pc3;
    st.gc.ifPp3 = r.pp3;
    st.gc.ifL3 = r.l3;
    // Reset to -1 so that a type left by the previous row or test cannot pass for the one this row
    // expects.
    CRENS::CheckType = -1;
    SetRNXCheckType(st.gc);
    EXPECT_EQ(CRENS::CheckType, r.type);
  }
}

// What RunCheck returns: the console text of the check, each epoch's IsEpochOKG status, and the
// counters of epochs bad by satellites, bad by observations and good.
struct Checked {
  clocktest::Captured text;
  std::vector<short> status;
  long nBadSat, nBadObs, nOK;
};

// Runs the check on the epochs given; every record has C1, P2 and L3 present
// unless the epoch's index is in l3Missing (then the first records of that
// epoch, as many as given, lack L3).
Checked RunCheck(const std::vector<std::vector<short>>& epochs, short type, bool iG, bool iR, bool iE,
            int32_t l3MissingEpoch = -1, int32_t nL3Missing = 0) {
  RINEXHeader h;
  RINEXData d(h);
  clocktest::Build(h, d, epochs);
  // Build leaves L3 unlisted in the header, so it is listed here for the check to count it.
  h.iL3 = true;
  int32_t k = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(epochs.size()); ++i)
    for (int32_t j = 0; j < d.nsat(i); ++j, ++k) {
      d.C1(k) = 2.0e7L;
      d.P2(k) = 2.0e7L;
      // With the default l3MissingEpoch of -1 no epoch index matches, so every record gets L3.
      if (!(i == l3MissingEpoch && j < nL3Missing)) d.L3(k) = 2.0e7L;
    }
  // CheckType is a shared setting read by the check, so it must be set before each call.
  CRENS::CheckType = type;
  Checked c;
  // Capture redirects cout and cerr for the call only, so the report and the error-stream summary
  // end up in c.text.
  c.text = clocktest::Capture([&] { CheckRNXEpochs(h, d, iG, iR, iE, true); });
  for (int32_t i = 0; i < d.nepochall; ++i) c.status.push_back(d.IsEpochOKG(i));
  c.nBadSat = d.NBadEphSat;
  c.nBadObs = d.NBadEphObs;
  c.nOK = d.NOKEph;
  // For every case run here, IsEpochOKR must agree with IsEpochOKG epoch by epoch.
  for (int32_t i = 0; i < d.nepochall; ++i) EXPECT_EQ(d.IsEpochOKR(i), d.IsEpochOKG(i));
  return c;
}

// Four satellites numbered under 100 and two between 100 and 200, the split the other tests use
// for GPS and GLONASS.
const std::vector<short> kSix = {3, 5, 7, 9, 104, 106};

TEST(EpochChecks, TooFewSatellitesWithTwoSystems) {
  // With GPS and GLONASS both on, the report's minimum is five satellites. The middle epoch's four
  // fall one short, so it alone is NOSAT and is the one bad-satellite epoch.
  const Checked c = RunCheck({kSix, {3, 5, 104, 106}, kSix}, CRENS::PPP, true, true, false);
  EXPECT_EQ(c.status, (std::vector<short>{CRENS::EPHOK, CRENS::NOSAT, CRENS::EPHOK}));
  EXPECT_EQ(c.nBadSat, 1);
  EXPECT_EQ(c.nBadObs, 0);
  EXPECT_EQ(c.nOK, 2);
  EXPECT_NE(c.text.out.find("  # of Minimum satellites per epoch  :     5\n"), std::string::npos);
  EXPECT_NE(c.text.out.find("  Checking for problematic epochs    : \n     Epoch: "), std::string::npos);
  EXPECT_NE(c.text.out.find("    -> # OF SATELLITES PROBLEM\n\n"), std::string::npos);
  EXPECT_NE(c.text.out.find("  # of BAD epochs:          1         # of BAD SAT:     1    # of BAD OBS:     0\n"),
            std::string::npos);
}

TEST(EpochChecks, TooFewIonosphereFreeObservations) {
  // The first two records of epoch 1 lack L3, leaving four of six. Under PPP that is too few
  // observations, though the same epoch passes when codes are counted.
  const Checked c = RunCheck({kSix, kSix, kSix}, CRENS::PPP, true, true, false, 1, 2);
  EXPECT_EQ(c.status, (std::vector<short>{CRENS::EPHOK, CRENS::NOOBS, CRENS::EPHOK}));
  EXPECT_EQ(c.nBadObs, 1);
  EXPECT_NE(c.text.out.find("    -> # OF OBSERVATIONS PROBLEM"), std::string::npos);
  // Counting codes instead, the same epoch is good.
  EXPECT_EQ(RunCheck({kSix, kSix, kSix}, CRENS::CDOUBFREQ, true, true, false, 1, 2).nOK, 3);
}

TEST(EpochChecks, CleanFileReport) {
  const Checked c = RunCheck({kSix, kSix}, CRENS::PPP, true, false, false);
  EXPECT_EQ(c.nOK, 2);
  // The report is compared from "  Testing" to its end, so any change of wording or spacing there
  // fails the test.
  EXPECT_EQ(c.text.out.substr(c.text.out.find("  Testing")),
            "  Testing consecutive epochs in RINEX:  OK\n\n"
            "  # of Minimum satellites per epoch  :     4\n"
            "  # of Minimum observations per epoch:     4\n"
            "  Checking for problematic epochs    :  NO PROBLEM\n\n"
            "  # of ALL epochs:          2\n"
            "  # of OK epochs:           2\n"
            "  # of BAD epochs:          0         # of BAD SAT:     0    # of BAD OBS:     0\n\n\n");
  EXPECT_NE(c.text.out.find("VERIFICATION OF HEALTHY EPOCHS:"), std::string::npos);
  EXPECT_NE(c.text.err.find("Kolmir::CheckRNXEpochs():      # of OK epochs   : 2\n"), std::string::npos);
}

// An epoch carrying the time of the one before is not consecutive, and the check ends the process
// with code 1.
TEST(EpochChecksDeathTest, RepeatedEpochEndsTheRun) {
  // The expected error message begins with this name.
  prgutil::PrgName = "Kolmir";
  EXPECT_EXIT(
      {
        RINEXHeader h;
        RINEXData d(h);
        clocktest::Build(h, d, {kSix, kSix, kSix});
        d.epoch(2) = d.epoch(1);
        CheckRNXEpochs(h, d, true, false, false, false);
      },
      testing::ExitedWithCode(1), "Kolmir: Error -> RINEX FILE HAS EPOCHS THAT ARE NOT CONSECUTIVE!");
}

}  // namespace
