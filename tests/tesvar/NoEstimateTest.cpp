// Tesvar runs that can estimate nothing end with the reason and exit status
// 1, never with the a-priori baseline as the estimate: the README's example
// with an elevation mask above every satellite, static and kinematic only.

#include <string>
#include <vector>

#include "TesvarRun.h"

using namespace tvtest;

TEST(TesvarNoEstimate, MaskAboveEverySatelliteFails) {
  for (const char* x : {"-xSTA,KIN", "-xKIN"}) {
    SCOPED_TRACE(x);
    const std::string dir = ScratchDir();
    const std::vector<std::string> args = {"-r" + Examples("3040_0759_2005092.sd"), "-eg" + Examples("30400920.05n"),
                                           "-pv" + Examples("igs05_gps_trm29659.atx"),
                                           "-bq" + Examples("geonet_0759_3040.blq"), "-csG", "-me89",
                                           "-tmSAAST,NIELL", "-lC1,P2,L1,L2,L3", x, "-st", "-faROUND"};
    const Result r = RunTesvar(args, dir);
    EXPECT_EQ(r.status, 1);
    // Both receivers must see it: the lower of the two elevations counts.
    const double e =
        ValueAfter(r.err, "**** Tesvar: Error -> ELEVATION MASK OF 89.0 DEG LEAVES NO OBSERVATION (HIGHEST SATELLITE AT ");
    EXPECT_GT(e, 10.0);
    EXPECT_LT(e, 89.0);
    EXPECT_TRUE(Has(r.err, "DEG) - NOTHING TO ESTIMATE! ****"));
    EXPECT_FALSE(HasEndLine(r.out));
    EXPECT_FALSE(Has(r.out, "Estimated baseline length"));
  }
}
