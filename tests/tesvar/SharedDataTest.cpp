// Tesvar on the second public data set (two receivers 38 m apart, one hour
// at 1 s) with the full ANTEX file and the GPT2 grid; skipped when the
// shared data are absent.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TesvarRun.h"

using namespace tvtest;

TEST(TesvarShared, UpcBaselineWithGpt2AndAntex) {
  const std::string sd = Shared("upc-2010077/UPC1_UPC2_2010077.sd");
  if (!Exists(sd)) GTEST_SKIP() << "shared data set upc-2010077 not present";
  std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + sd, "-eg" + Shared("upc-2010077/brdc0770.10n"), "-pv" + Shared("upc-2010077/igs05.atx"),
                        "-tmGPT2,GLPT2", "-g2" + Shared("upc-2010077/gpt2_5.grd"), "-lC1P1P2L1L2", "-xSTA,KIN",
                        "-me15", "-v", "-woupc.txt", "-weupc.log"},
                       dir);
  ASSERT_EQ(r.status, 0) << ReadAll(dir + "/upc.log");
  std::string rep = ReadAll(dir + "/upc.txt");
  std::string log = ReadAll(dir + "/upc.log");

  // Counts of the file as counted here.
  SdScan scan = ScanSd(sd);
  char counts[160];
  std::snprintf(counts, sizeof(counts), "reading SINGLE DIFFERENCES file - %d epochs, %zu C1 observations, %zu obs types",
                scan.nEpoch, scan.recs.size(), scan.types.size());
  EXPECT_TRUE(Has(log, counts)) << counts;
  EXPECT_EQ(scan.nEpoch, 3600);
  EXPECT_TRUE(Has(log, "Tesvar::ReadFiles():        reading GPT2 TROP. MODEL/MAPP. FUNCTION file!"));
  EXPECT_TRUE(Has(log, "Tesvar::SetFiles():         setting TROPOSPHERE model and mapping function: 3/6"));

  EXPECT_EQ(After(rep, "     Troposphere model                : "), "GPT2");
  EXPECT_EQ(After(rep, "     Troposphere mapping function     : "), "GPT2");
  EXPECT_EQ(After(rep, "  GPT2 mapping function / model file  : "), Shared("upc-2010077/gpt2_5.grd"));
  EXPECT_EQ(After(rep, "  Code observations used              :"), " C/A P1 P2");
  EXPECT_EQ(After(rep, "      KINEMATIC                       : "), "YES");
  EXPECT_EQ(After(rep, "      STATIC                          : "), "YES");
  EXPECT_EQ(After(rep, "  MARKER NAME / MARKER NUMBER         : "), "BASE - UPC1 / Unknown     ROVER: UPC2 / Unknown");

  // The a-priori baseline from the header positions; the data set's
  // reference length of the two antennas is 37.95 m.
  double d[3], len2 = 0;
  for (int k = 0; k < 3; ++k) {
    d[k] = scan.xyz[1][k] - scan.xyz[0][k];
    len2 += d[k] * d[k];
  }
  std::string lenLine =
      After(rep.substr(At(rep, "  A-priori BASELINE length")), "        Physical stabilization        : ");
  ASSERT_FALSE(lenLine.empty());
  EXPECT_NEAR(std::stod(lenLine), std::sqrt(len2), 1e-4);
  EXPECT_NEAR(std::sqrt(len2), 37.95, 0.01);
  EXPECT_TRUE(HasEndLine(rep));
}
