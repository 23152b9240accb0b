// Tesvar run end to end on the sample data sets: the per-observation models
// section and the antenna section of the report, with the receiver antenna
// offsets of both stations equal to their ANTEX entries read here.

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tesvar/TesvarRun.h"

using namespace tvtest;

namespace {

using Offsets = std::map<std::string, std::array<double, 3>>;  // mm by frequency code

// North, east, up offsets of every frequency of the first receiver antenna
// record of the given 20-character name, read from the ANTEX text.
Offsets AtxOffsets(const std::string& atx, const std::string& type) {
  Offsets off;
  std::istringstream in(ReadAll(atx));
  bool inRecord = false, found = false;
  std::string line, code;
  while (std::getline(in, line)) {
    if (Has(line, "TYPE / SERIAL NO")) inRecord = !found && line.compare(0, 20, type) == 0;
    if (!inRecord) continue;
    if (Has(line, "END OF ANTENNA")) {
      found = true;
      inRecord = false;
    } else if (Has(line, "START OF FREQUENCY")) {
      code = line.substr(3, 3);
    } else if (Has(line, "NORTH / EAST / UP") && !code.empty()) {
      std::istringstream v(line.substr(0, 30));
      std::array<double, 3> neu{};
      v >> neu[0] >> neu[1] >> neu[2];
      off[code] = neu;
    }
  }
  EXPECT_TRUE(found) << type;
  return off;
}

std::string Neu(const std::array<double, 3>& v) {
  char s[40];
  std::snprintf(s, sizeof(s), "%8.2f%8.2f%8.2f", v[0], v[1], v[2]);
  return s;
}

// The three offset lines of the report for an antenna; a system without its
// own calibration takes the GPS one of the same band.
std::string OffsetLines(const Offsets& o) {
  auto get = [&](const char* code, const char* fallback) {
    auto it = o.find(code);
    return Neu(it != o.end() ? it->second : o.at(fallback));
  };
  return "     GPS carriers [L1/L2]    [NEU][mm]:" + get("G01", "G01") + " / " + get("G02", "G02") + "\n" +
         "     GLONASS carriers [L1/L2][NEU][mm]:" + get("R01", "G01") + " / " + get("R02", "G02") + "\n" +
         "     GALILEO carriers [L1/L7][NEU][mm]:" + get("E01", "G01") + " / " + get("E07", "G02") + "\n";
}

// The antenna block of one station as the report writes it when the antenna
// is calibrated by type.
std::string StationBlock(const std::string& which, const std::string& name, const std::string& type,
                         const std::string& serial, const Offsets& o) {
  const std::string title = "GNSS ANTENNA ON " + which + " STATION: " + name;
  return "  " + title + "\n  " + std::string(title.size(), '-') + "\n\n" +
         "  GNSS antenna match criterium: TYPE [and DATE VALIDITY]\n"
         "  GNSS antenna phase center offset    : " +
         type + " [" + serial + "]\n" + OffsetLines(o) + "  Reduction to Antenna Reference Point (ARP)!\n\n";
}

}  // namespace

// The example set: both stations carry TRM29659.00 NONE; solid Earth tide,
// ocean loading, troposphere and Klobuchar ionosphere selected.
TEST(AntennaReport, ExampleSetModelsAndAntennaSections) {
  const std::string dir = ScratchDir();
  const std::string atx = Examples("igs05_gps_trm29659.atx");
  Result r = RunTesvar({"-r" + Examples("3040_0759_2005092.sd"), "-eg" + Examples("30400920.05n"), "-pv" + atx,
                        "-bq" + Examples("geonet_0759_3040.blq"), "-st", "-tmSAAST,NIELL", "-ik" + Examples("30400920.05n"),
                        "-lC1,P2,L1,L2,L3", "-csG", "-xSTA", "-v"},
                       dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& rep = r.out;
  // The verbose log: the steps' lines and the progress of the epoch loop.
  EXPECT_TRUE(Has(r.err, "Tesvar::ApplyCorrections(): OBSERVATIONS AND COORDINATE CORRECTIONS!\n"
                         "Tesvar::ApplyCorrections():         Azimuths, Elevation angles, Solid Earth Tide, "
                         "Troposphere, Ionosphere!\n"
                         "Tesvar::ApplyCorrections():         Process:       \b\b\b\b\b\b   0 %\b\b\b\b\b\b   5 %"));
  EXPECT_TRUE(Has(r.err, "  95 %\b\b\b\b\b\b 100 %\nTesvar::ApplyATXVal(): ANTENNA PHASE CENTER PARAMETERS (OFFSET, "
                         "VARIATIONS) - BASE RECEIVER!!\n"));
  EXPECT_TRUE(Has(r.err, "Tesvar::ApplyATXVal():           Satellite antenna phase variations\n"
                         "Tesvar::ApplyATXVal(): ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS) - ROVER "
                         "RECEIVER!!\n"));
  EXPECT_TRUE(Has(rep,
                  "MODELING GNSS BIASES:\n=====================\n\n"
                  "  Solid Earth tide\n  Ocean tide loading\n  Relativistic path range effect\n"
                  "  Troposphere modelling/estimation\n  Ionosphere modelling\n"
                  "  Elevation dependent observation weighting\n\n\n"
                  "ANTENNA PHASE CENTER PARAMETERS (OFFSET, VARIATIONS):\n"
                  "=====================================================\n\n"))
      << rep;
  const Offsets trm = AtxOffsets(atx, "TRM29659.00     NONE");
  EXPECT_EQ(trm.at("G01")[2], 91.95);  // the entry as published in igs05.atx
  const std::string type = "TRM29659.00     NONE";
  EXPECT_TRUE(Has(rep, StationBlock("BASE", "3040", type, "", trm) +
                           "  GNSS satellite phase center offset  : All satellites OK\n\n"))
      << rep;
  EXPECT_TRUE(Has(rep, StationBlock("ROVER", "0759", type, "", trm) +
                           "  GNSS satellite phase center offset  : All satellites OK\n\n\n"))
      << rep;
  // In the run order: station properties, models, antennas.
  EXPECT_LT(At(rep, "GETTING BASE AND ROVER RECEIVER PROPERTIES:"), At(rep, "MODELING GNSS BIASES:"));
  EXPECT_LT(At(rep, "MODELING GNSS BIASES:"), At(rep, "ANTENNA PHASE CENTER PARAMETERS"));
  EXPECT_TRUE(HasEndLine(rep));
}

// Two different antennas (EBRE TRM29659.00 NONE, GARR TRM41249.00 NONE), each
// with the offsets of its own ANTEX entry.
TEST(AntennaReport, TwoAntennasOfTheCataloniaSet) {
  const std::string sd = Shared("catalonia-ebre-garr-2010077/EBRE_GARR_2010077.sd");
  if (!Exists(sd)) GTEST_SKIP() << "shared data set catalonia-ebre-garr-2010077 not present";
  const std::string dir = ScratchDir();
  const std::string atx = Shared("catalonia-ebre-garr-2010077/igs05.atx");
  Result r = RunTesvar({"-r" + sd, "-eg" + Shared("catalonia-ebre-garr-2010077/brdc0770.10n"), "-pv" + atx,
                        "-lC1,P2,L1,L2", "-csG", "-xSTA"},
                       dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const Offsets base = AtxOffsets(atx, "TRM29659.00     NONE");
  const Offsets rover = AtxOffsets(atx, "TRM41249.00     NONE");
  EXPECT_NE(base.at("G01"), rover.at("G01"));
  EXPECT_TRUE(Has(r.out, StationBlock("BASE", "EBRE", "TRM29659.00     NONE", "0220071796", base))) << r.out;
  EXPECT_TRUE(Has(r.out, StationBlock("ROVER", "GARRAF", "TRM41249.00     NONE", "12545487", rover))) << r.out;
  EXPECT_TRUE(Has(r.out, "MODELING GNSS BIASES:\n"));
}

// The 1 s set: the antenna type "-" has no ANTEX entry: both stations get the
// warning and no receiver correction; the satellite antennas are all listed.
TEST(AntennaReport, UnknownAntennaOfTheUpcSet) {
  const std::string sd = Shared("upc-2010077/UPC1_UPC2_2010077.sd");
  if (!Exists(sd)) GTEST_SKIP() << "shared data set upc-2010077 not present";
  const std::string dir = ScratchDir();
  Result r = RunTesvar({"-r" + sd, "-eg" + Shared("upc-2010077/brdc0770.10n"), "-pv" + Shared("upc-2010077/igs05.atx"),
                        "-st", "-tmGPT2,GLPT2", "-g2" + Shared("upc-2010077/gpt2_5.grd"), "-lC1,P2,L1,L2", "-csG",
                        "-xSTA"},
                       dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string type = "-                   ";
  const std::string notFound = "  GNSS antenna match criterium: TYPE [and DATE VALIDITY]\n"
                               "  GNSS antenna phase center offset    : " +
                               type +
                               " [Unknown]\n"
                               "   NOT FOUND IN ANTEX FILE -> SETTING ALL PARAMETERS TO 0.0\n\n"
                               "  GNSS satellite phase center offset  : All satellites OK\n";
  std::size_t n = 0;
  for (std::size_t at = r.out.find(notFound); at != std::string::npos; at = r.out.find(notFound, at + 1)) ++n;
  EXPECT_EQ(n, 2u) << r.out;
  const std::string warn =
      WarningLine("RECEIVER ANTENNA -" + type + "- NOT FOUND IN ANTEX FILE - NO OFFSET AND VARIATIONS APPLED!");
  EXPECT_TRUE(Has(r.err, warn)) << r.err;
  EXPECT_TRUE(Has(r.out,
                  "MODELING GNSS BIASES:\n=====================\n\n"
                  "  Solid Earth tide\n  Relativistic path range effect\n  Troposphere modelling/estimation\n"
                  "  Elevation dependent observation weighting\n\n\n"))
      << r.out;
}
