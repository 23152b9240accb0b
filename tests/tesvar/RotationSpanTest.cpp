// Tesvar with an Earth rotation file (-eo): one whose records reach within a
// day of the single differences serves them; one a few days off serves them
// with one warning naming both spans; one of another year is refused with
// both spans before any processing, never extrapolated over years. An IONEX
// file of another day is refused the same way.

#include <string>

#include "TesvarRun.h"
#include "common/TestText.h"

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

TEST(TesvarRotationSpan, ErpFileMustReachNearTheObservations) {
  const std::string dir = ScratchDir();
  const std::string sd = Examples("3040_0759_2005092.sd");
  const std::string args[] = {"-r" + sd, "-eg" + Examples("30400920.05n"), "-csG", "-lC1,P2,L1,L2", "-xSTA"};
  auto run = [&](const std::string& erp) {
    return RunTesvar({args[0], args[1], args[2], args[3], args[4], "-eo" + erp}, dir);
  };
  // Records around 2005-04-02, the day of the data.
  Result ok = run(Fixture("preprocessing/pole_2005092.erp"));
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_TRUE(HasEndLine(ok.out));
  EXPECT_FALSE(Has(ok.err, "Warning")) << ok.err;
  // The same records three days earlier: the last 1.5 days before the data.
  std::string text = ReadAll(Fixture("preprocessing/pole_2005092.erp"));
  for (const char* day : {"53461.50", "53462.50", "53463.50"}) {
    const std::size_t at = text.find(day);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 5, std::to_string(std::stoi(std::string(day, 5)) - 3));
  }
  const std::string near = dir + "/near.erp";
  WriteFile(near, text);
  Result warned = run(near);
  EXPECT_EQ(warned.status, 0) << warned.err;
  const std::string warning = "EARTH ROTATION PARAMETER FILE " + near +
                              " COVERS 2005-03-29 12:00:00.0 - 2005-03-31 12:00:00.0, SINGLE DIFFERENCES FILE " + sd +
                              " SPANS 2005-04-02 00:00:00.0 - 2005-04-02 00:59:30.0: THE POLE IS EXTRAPOLATED MORE "
                              "THAN ONE DAY BEYOND THE FILE'S RECORDS!";
  EXPECT_TRUE(Has(warned.out, WarningLine(warning))) << warned.out;
  EXPECT_EQ(testutil::Occurrences(warned.err, "Warning"), 1) << warned.err;
  EXPECT_TRUE(HasEndLine(warned.out));
  // The record of 2020-01-01.
  const std::string far = Fixture("tides/wum_2020001_erp2.erp");
  Result r = run(far);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      Has(r.err, SpanError("EARTH ROTATION PARAMETER FILE", far, "2020-01-01 12:00:00.0 - 2020-01-01 12:00:00.0", sd,
                           "THE POLE WOULD BE EXTRAPOLATED MORE THAN SEVEN DAYS BEYOND THE FILE'S RECORDS!")))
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
