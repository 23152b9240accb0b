// Tesvar with an Earth rotation file (-eo): one whose records reach within a
// day of the single differences serves them; one of another year is refused
// with both spans before any processing, never extrapolated over years.

#include <string>

#include "TesvarRun.h"

using namespace tvtest;

namespace {

// The frame of a product file of kind (path file) whose epochs (covers) do
// not serve the example's single differences sd, ending with why.
std::string SpanError(const std::string& kind, const std::string& file, const char* covers, const std::string& sd,
                      const char* why) {
  return ErrorLine(kind + " " + file + " COVERS " + covers + ", SINGLE DIFFERENCES FILE " + sd +
                   " SPANS 2005-04-02 00:00:00.0 - 2005-04-02 00:59:30.0: " + why);
}

}  // namespace

TEST(TesvarRotationSpan, ErpFileMustReachTheObservations) {
  const std::string dir = ScratchDir();
  const std::string sd = Examples("3040_0759_2005092.sd");
  const std::string args[] = {"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-lC1,P2,L1,L2", "-xSTA"};
  // Records around 2005-04-02, the day of the data.
  const std::string near = Fixture("preprocessing/pole_2005092.erp");
  Result ok = RunTesvar({args[0], args[1], args[2], args[3], args[4], "-eo" + near}, dir);
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_TRUE(HasEndLine(ok.out));
  // The record of 2020-01-01.
  const std::string far = Fixture("tides/wum_2020001_erp2.erp");
  Result r = RunTesvar({args[0], args[1], args[2], args[3], args[4], "-eo" + far}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      Has(r.err, SpanError("EARTH ROTATION PARAMETER FILE", far, "2020-01-01 12:00:00.0 - 2020-01-01 12:00:00.0", sd,
                           "THE POLE WOULD BE EXTRAPOLATED MORE THAN ONE DAY BEYOND THE FILE'S RECORDS!")))
      << r.err;
  EXPECT_FALSE(HasEndLine(r.out));
}

// An IONEX file of another day is refused the same way, naming its maps'
// span, instead of ending inside the first delay with a time index.
TEST(TesvarRotationSpan, IonexFileMustReachTheObservations) {
  const std::string dir = ScratchDir();
  const std::string sd = Examples("3040_0759_2005092.sd");
  const std::string ionex = Fixture("ionex/small.ionex");
  Result r =
      RunTesvar({"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-lC1,P2,L1,L2", "-xSTA", "-ii" + ionex}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, SpanError("IONEX FILE", ionex, "2015-08-23 22:00:00.0 - 2015-08-24 00:00:00.0", sd,
                                   "THE MAPS DO NOT REACH THE OBSERVATIONS (NO IONOSPHERE DELAY THERE)!")))
      << r.err;
  EXPECT_FALSE(Has(r.err, "INPROPER"));
  EXPECT_FALSE(HasEndLine(r.out));
}
