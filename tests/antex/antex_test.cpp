// ANTEX antenna calibrations: counts, receiver and satellite offsets and
// variations against the file's own numbers, selection by validity, the
// particular cases of the format and the frames of damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/AntennaPCV.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/antexNew.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/ymdhms.h"

namespace fs = std::filesystem;

namespace {

const std::string kExcerpt = std::string(TEST_DATA_DIR) + "/antex/igs08_excerpt.atx";
const std::string kHandmade = std::string(TEST_DATA_DIR) + "/antex/handmade.atx";
const std::string kIgs05 = std::string(SHARED_DATA_DIR) + "/products-2010182/igs05.atx";
const std::string kIgs08 = std::string(SHARED_DATA_DIR) + "/products-2013054/igs08_1719.atx";

const char* const kTRM = "TRM29659.00     NONE";

mjd Epoch(int y, int mo, int d, int h = 0, int mi = 0, long double s = 0.0L) {
  return ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                           static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s));
}

void Read(antex& atx, const std::string& path) {
  atx.SetFile(path);
  atx.ReadFile();
}

struct PCV {
  double g1 = -1, g2 = -1, r1 = -1, r2 = -1, e1 = -1, e7 = -1;
};

PCV Pcv(antex& atx, double zen, double azm) {
  PCV p;
  atx.GetAntennaPCV(zen, azm, p.g1, p.g2, p.r1, p.r2, p.e1, p.e7);
  return p;
}

neu Offset(antex& atx, int16_t slot) {
  neu d(9, 9, 9);
  atx.GetAntennaOffset(d, slot);
  return d;
}

// Independent reading of one frequency block of the first record whose type
// line starts with `type`: the offset (mm), the NOAZI row and the azimuth
// rows (mm, each led by its azimuth).
struct Block {
  double n = 0, e = 0, u = 0;
  std::vector<double> noazi;
  std::vector<std::vector<double>> rows;  // [azimuth, values...]
};

Block ReadBlock(const std::string& path, const std::string& type, const std::string& freq) {
  std::ifstream in(path);
  std::string line;
  bool inRecord = false, inFreq = false;
  Block b;
  while (std::getline(in, line)) {
    if (!inRecord) {
      inRecord = line.find("TYPE / SERIAL NO") != std::string::npos && line.compare(0, type.size(), type) == 0;
      continue;
    }
    if (line.find("END OF ANTENNA") != std::string::npos) break;
    if (line.find("START OF FREQUENCY") != std::string::npos) {
      inFreq = line.substr(3, 3) == freq;
      continue;
    }
    if (!inFreq) continue;
    if (line.find("END OF FREQUENCY") != std::string::npos) break;
    std::istringstream w(line.find("NOAZI") != std::string::npos ? line.substr(8) : line);
    std::vector<double> v;
    double x;
    while (w >> x) v.push_back(x);
    if (line.find("NORTH / EAST / UP") != std::string::npos) {
      std::istringstream o(line);
      o >> b.n >> b.e >> b.u;
    } else if (line.find("NOAZI") != std::string::npos) {
      b.noazi = v;
    } else {
      b.rows.push_back(v);
    }
  }
  return b;
}

// Bilinear value (m) of an azimuth grid read by ReadBlock, nodes every dzen
// from 0 and every dazi from 0.
double Bilinear(const Block& b, double zen, double azm, double dzen, double dazi) {
  const int iz = static_cast<int>(zen / dzen), ia = static_cast<int>(azm / dazi);
  const double fz = zen / dzen - iz, fa = azm / dazi - ia;
  auto A = [&](int a, int z) { return b.rows[a][z + 1] / 1000.0; };
  return (1 - fa) * (1 - fz) * A(ia, iz) + (1 - fa) * fz * A(ia, iz + 1) + fa * (1 - fz) * A(ia + 1, iz) +
         fa * fz * A(ia + 1, iz + 1);
}

void ExpectOffset(const neu& d, double n_mm, double e_mm, double u_mm) {
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetN()), n_mm / 1000.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetE()), e_mm / 1000.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetU()), u_mm / 1000.0);
}

// Independent counts of a file: "START OF ANTENNA" blocks, and type lines
// holding BLOCK, GLONASS and GALILEO.
struct Counts {
  int start = 0, gps = 0, gln = 0, gal = 0;
};

Counts Count(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  Counts c;
  while (std::getline(in, line)) {
    if (line.find("START OF ANTENNA") != std::string::npos) ++c.start;
    if (line.find("TYPE / SERIAL NO") == std::string::npos) continue;
    if (line.find("BLOCK") != std::string::npos)
      ++c.gps;
    else if (line.find("GLONASS") != std::string::npos)
      ++c.gln;
    else if (line.find("GALILEO") != std::string::npos)
      ++c.gal;
  }
  return c;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const std::size_t k = s.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) s.replace(k, from.size(), to);
  return s;
}

}  // namespace

TEST(Antex, CountsEqualStartOfAntennaBlocks) {
  std::vector<std::string> files = {kExcerpt};
  for (const std::string& f : {kIgs05, kIgs08})
    if (fs::exists(f)) files.push_back(f);
  if (files.size() == 1) std::cout << "real ANTEX files not present; excerpt only\n";
  for (const std::string& f : files) {
    const Counts c = Count(f);
    antex atx;
    Read(atx, f);
    EXPECT_EQ(atx.GetNAntenna(), c.start) << f;
    EXPECT_EQ(atx.GetNGPSSat(), c.gps) << f;
    EXPECT_EQ(atx.GetNGLNSat(), c.gln) << f;
    EXPECT_EQ(atx.GetNGALSat(), c.gal) << f;
    EXPECT_EQ(atx.GetNGPSSat() + atx.GetNGLNSat() + atx.GetNGALSat() + atx.GetNRec(), c.start) << f;
  }
  antex ex;
  Read(ex, kExcerpt);
  EXPECT_EQ(ex.GetNAntenna(), 7);
  EXPECT_EQ(ex.GetNGPSSat(), 4);
  EXPECT_EQ(ex.GetNGLNSat(), 2);
  EXPECT_EQ(ex.GetNRec(), 1);
}

TEST(Antex, ReceiverWithAzimuthGridReproduced) {
  antex atx;
  Read(atx, kExcerpt);
  atx.SetAntenna(kTRM);
  ASSERT_EQ(atx.GetAtxIndex(), 6);
  const AntennaPCV& r = atx.GetRecord(6);
  EXPECT_TRUE(r.hasAzimuthPCV);
  EXPECT_EQ(r.nZen, 19);
  EXPECT_EQ(r.nAzi, 73);
  EXPECT_EQ(r.PCVType, SATTYPENS::RECEIVER);

  const Block g1 = ReadBlock(kExcerpt, kTRM, "G01"), g2 = ReadBlock(kExcerpt, kTRM, "G02");
  const Block r1 = ReadBlock(kExcerpt, kTRM, "R01"), r2 = ReadBlock(kExcerpt, kTRM, "R02");
  ASSERT_EQ(g1.rows.size(), 73u);
  ExpectOffset(Offset(atx, antexns::FREQ1G), 0.19, 0.23, 90.99);  // file values, mm
  ExpectOffset(Offset(atx, antexns::FREQ2G), -0.01, 0.00, 120.40);
  ExpectOffset(Offset(atx, antexns::FREQ1R), r1.n, r1.e, r1.u);
  ExpectOffset(Offset(atx, antexns::FREQ2R), r2.n, r2.e, r2.u);
  // No Galileo calibration: E1 from GPS L1, E5b from GPS L2.
  ExpectOffset(Offset(atx, antexns::FREQ1E), 0.19, 0.23, 90.99);
  ExpectOffset(Offset(atx, antexns::FREQ7E), -0.01, 0.00, 120.40);

  // Nodes: zenith 10 deg (column 2) at azimuth 0 and 45.
  PCV p = Pcv(atx, 10.0, 0.0);
  EXPECT_DOUBLE_EQ(p.g1, -0.97 / 1000.0);
  EXPECT_DOUBLE_EQ(p.g2, g2.rows[0][3] / 1000.0);
  EXPECT_DOUBLE_EQ(p.r1, r1.rows[0][3] / 1000.0);
  EXPECT_DOUBLE_EQ(p.e1, p.g1);
  EXPECT_DOUBLE_EQ(p.e7, p.g2);
  p = Pcv(atx, 10.0, 45.0);
  EXPECT_DOUBLE_EQ(p.g1, g1.rows[9][3] / 1000.0);
  // Between nodes: bilinear in zenith and azimuth.
  for (const auto& za : std::vector<std::pair<double, double>>{{12.3, 47.2}, {63.7, 301.9}, {2.5, 177.5}}) {
    p = Pcv(atx, za.first, za.second);
    EXPECT_NEAR(p.g1, Bilinear(g1, za.first, za.second, 5.0, 5.0), 1e-15) << za.first << " " << za.second;
    EXPECT_NEAR(p.g2, Bilinear(g2, za.first, za.second, 5.0, 5.0), 1e-15);
    EXPECT_NEAR(p.r2, Bilinear(r2, za.first, za.second, 5.0, 5.0), 1e-15);
  }
  // Edges: azimuth just below 360 takes the 360 row, just above 0 and
  // negative the first row; zenith at or below zen1 + 0.001 the first node,
  // beyond zen2 - 0.001 the last.
  EXPECT_DOUBLE_EQ(Pcv(atx, 10.0, 359.9995).g1, g1.rows[72][3] / 1000.0);
  EXPECT_DOUBLE_EQ(Pcv(atx, 10.0, 0.0005).g1, g1.rows[0][3] / 1000.0);
  EXPECT_DOUBLE_EQ(Pcv(atx, 10.0, -20.0).g1, g1.rows[0][3] / 1000.0);
  EXPECT_DOUBLE_EQ(Pcv(atx, 0.0, 90.0).g1, g1.rows[18][1] / 1000.0);
  EXPECT_DOUBLE_EQ(Pcv(atx, 95.0, 90.0).g1, g1.rows[18][19] / 1000.0);
  // Interior zenith at a clamped azimuth: linear in zenith along the row.
  const double zlin = g1.rows[0][3] / 1000.0 + 0.4 * (g1.rows[0][4] - g1.rows[0][3]) / 1000.0;
  EXPECT_NEAR(Pcv(atx, 12.0, 0.0).g1, zlin, 1e-15);
}

TEST(Antex, ReceiverWithGpsOnlyServesTheOtherSystems) {
  if (!fs::exists(kIgs05)) GTEST_SKIP() << "igs05.atx not present: " << kIgs05;
  antex atx;
  Read(atx, kIgs05);
  atx.SetAntenna(kTRM);
  ASSERT_GE(atx.GetAtxIndex(), 0);
  const Block g1 = ReadBlock(kIgs05, kTRM, "G01"), g2 = ReadBlock(kIgs05, kTRM, "G02");
  ExpectOffset(Offset(atx, antexns::FREQ1G), -0.06, -0.91, 91.95);
  ExpectOffset(Offset(atx, antexns::FREQ2G), g2.n, g2.e, g2.u);
  ExpectOffset(Offset(atx, antexns::FREQ1R), -0.06, -0.91, 91.95);
  ExpectOffset(Offset(atx, antexns::FREQ2R), g2.n, g2.e, g2.u);
  ExpectOffset(Offset(atx, antexns::FREQ1E), -0.06, -0.91, 91.95);
  ExpectOffset(Offset(atx, antexns::FREQ7E), g2.n, g2.e, g2.u);
  const PCV p = Pcv(atx, 33.3, 123.4);
  EXPECT_NEAR(p.g1, Bilinear(g1, 33.3, 123.4, 5.0, 5.0), 1e-15);
  EXPECT_NEAR(p.g2, Bilinear(g2, 33.3, 123.4, 5.0, 5.0), 1e-15);
  EXPECT_EQ(p.r1, p.g1);
  EXPECT_EQ(p.r2, p.g2);
  EXPECT_EQ(p.e1, p.g1);
  EXPECT_EQ(p.e7, p.g2);
}

TEST(Antex, SatelliteFoundByValidityPeriod) {
  antex atx;
  Read(atx, kExcerpt);
  const int16_t g01 = 1;
  struct Case {
    mjd t;
    int32_t index;
    double u_mm;
    bool iir;
  } cases[] = {
      {Epoch(2000, 1, 1), 0, 2380.80, false},                        // BLOCK IIA, G032
      {Epoch(2008, 10, 16, 23, 59, 59.9999999L), 0, 2380.80, false},  // last instant of G032
      {Epoch(2008, 10, 23), 1, 2352.20, false},                      // first instant of G037
      {Epoch(2010, 6, 1), 2, 965.60, true},                          // BLOCK IIR-M
      {Epoch(2013, 2, 23), 3, 1561.30, false},                       // BLOCK IIF, open end
  };
  for (const Case& c : cases) {
    atx.SetSatellite(g01, c.t);
    EXPECT_EQ(atx.GetAtxIndex(), c.index);
    const neu d = Offset(atx, antexns::FREQ1G);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.GetU()), c.u_mm / 1000.0);
    EXPECT_EQ(atx.IsBlockIIR(), c.iir);
  }
  // x, y offsets of the body frame kept in the n, e fields.
  atx.SetSatellite(g01, cases[0].t);
  ExpectOffset(Offset(atx, antexns::FREQ2G), 279.00, 0.00, 2380.80);

  // Between two validity periods nothing is found: a warning in the report
  // and zeros afterwards.
  testing::internal::CaptureStdout();
  atx.SetSatellite(g01, Epoch(2008, 10, 20));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("#### Tesvar: Warning -> SATELLITE: 1 NOT FOUND IN ANTEX FILE - SETING ALL CALIBRATION "
                     "PARAMETERS TO ZERO! ####"),
            std::string::npos)
      << out;
  EXPECT_EQ(atx.GetAtxIndex(), -1);
  EXPECT_FALSE(atx.IsBlockIIR());
  ExpectOffset(Offset(atx, antexns::FREQ1G), 0, 0, 0);
  const PCV z = Pcv(atx, 5.0, 0.0);
  EXPECT_EQ(z.g1, 0.0);
  EXPECT_EQ(z.r1, 0.0);
  // Satellite 0 never selects a receiver record.
  testing::internal::CaptureStdout();
  atx.SetSatellite(0, Epoch(2010, 6, 1));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(atx.GetAtxIndex(), -1);
}

TEST(Antex, SatelliteVariationsOnlyForItsOwnSystem) {
  antex atx;
  Read(atx, kExcerpt);
  // BLOCK IIR-M G01: nadir 0..14 by 1; 3.4 deg between nodes 3 and 4.
  const int16_t g01 = 1, r01 = 101;
  atx.SetSatellite(g01, Epoch(2010, 6, 1));
  PCV p = Pcv(atx, 3.4, 0.0);
  EXPECT_NEAR(p.g1, (4.60 + 0.4 * (0.50 - 4.60)) / 1000.0, 1e-15);
  EXPECT_NEAR(p.g2, p.g1, 0.0);
  EXPECT_EQ(p.r1, 0.0);
  EXPECT_EQ(p.r2, 0.0);
  EXPECT_EQ(p.e1, 0.0);
  EXPECT_EQ(p.e7, 0.0);
  EXPECT_DOUBLE_EQ(Pcv(atx, 0.0, 0.0).g1, 10.70 / 1000.0);   // first node, no extrapolation
  EXPECT_DOUBLE_EQ(Pcv(atx, 14.0, 0.0).g1, 12.10 / 1000.0);  // last node
  EXPECT_DOUBLE_EQ(Pcv(atx, 17.0, 0.0).g1, 12.10 / 1000.0);

  // GLONASS-M R01: the GLONASS pair only; its GPS offsets are zero.
  atx.SetSatellite(r01, Epoch(2013, 2, 23));
  ASSERT_EQ(atx.GetAtxIndex(), 4);
  ExpectOffset(Offset(atx, antexns::FREQ1R), -545.00, 0.00, 2500.30);
  ExpectOffset(Offset(atx, antexns::FREQ1G), 0, 0, 0);
  p = Pcv(atx, 13.5, 0.0);
  EXPECT_NEAR(p.r1, (0.00 + 0.5 * (1.50 - 0.00)) / 1000.0, 1e-15);
  EXPECT_EQ(p.g1, 0.0);
  EXPECT_EQ(p.e1, 0.0);
  EXPECT_FALSE(atx.IsBlockIIR());

  // A frequency slot outside 0-5 warns and gives zeros.
  testing::internal::CaptureStdout();
  ExpectOffset(Offset(atx, 6), 0, 0, 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("FREQUENCY TYPE NOT PROPER (GETTING ANTENNA OFFSET)!"),
            std::string::npos);
}

TEST(Antex, HandmadeRecords) {
  antex atx;
  testing::internal::CaptureStderr();
  Read(atx, kHandmade);
  const std::string err = testing::internal::GetCapturedStderr();
  // New satellite types are taken with a warning, classified by system.
  EXPECT_NE(err.find("GLONASS SATELLITE TYPE >GLONASS-K2          < UNDETERMINED"), std::string::npos) << err;
  EXPECT_NE(err.find("GPS SATELLITE TYPE >BLOCK IIIF          < UNDETERMINED"), std::string::npos) << err;
  EXPECT_EQ(atx.GetNAntenna(), 7);
  EXPECT_EQ(atx.GetNGPSSat(), 1);
  EXPECT_EQ(atx.GetNGLNSat(), 1);
  EXPECT_EQ(atx.GetNGALSat(), 1);
  EXPECT_EQ(atx.GetNRec(), 4);  // TEST1 twice, TEST2, and the BeiDou antenna

  // GLONASS-K2 R09: GLONASS pair.
  const int16_t r09 = 109, g11 = 11, e11 = 211, c11 = 311;
  const mjd now = Epoch(2020, 1, 1);
  atx.SetSatellite(r09, now);
  ASSERT_EQ(atx.GetAtxIndex(), 2);
  PCV p = Pcv(atx, 0.5, 0.0);
  EXPECT_DOUBLE_EQ(p.r1, 1.5 / 1000.0);
  EXPECT_DOUBLE_EQ(p.r2, 2.0 / 1000.0);
  EXPECT_EQ(p.g1, 0.0);
  // BLOCK IIIF G11: a GPS satellite, not IIR.
  atx.SetSatellite(g11, now);
  ASSERT_EQ(atx.GetAtxIndex(), 3);
  EXPECT_FALSE(atx.IsBlockIIR());
  EXPECT_DOUBLE_EQ(Pcv(atx, 1.5, 0.0).g2, 2.5 / 1000.0);
  ExpectOffset(Offset(atx, antexns::FREQ1G), 100.0, 0.0, 1000.0);
  // Galileo E11: E05 between E01 and E07 is not kept.
  atx.SetSatellite(e11, now);
  ASSERT_EQ(atx.GetAtxIndex(), 4);
  p = Pcv(atx, 1.0, 0.0);
  EXPECT_DOUBLE_EQ(p.e1, 2.0 / 1000.0);
  EXPECT_DOUBLE_EQ(p.e7, 5.0 / 1000.0);
  EXPECT_EQ(p.g1, 0.0);
  ExpectOffset(Offset(atx, antexns::FREQ7E), 210.0, 0.0, 810.0);
  // A BeiDou satellite antenna is a receiver-class record without a number.
  EXPECT_EQ(atx.GetRecord(5).PCVType, SATTYPENS::RECEIVER);
  EXPECT_EQ(atx.GetRecord(5).SatID, 0);
  testing::internal::CaptureStdout();
  atx.SetSatellite(c11, now);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(atx.GetAtxIndex(), -1);

  // TEST1: G01 only, grid from 5 deg, no azimuth; a comment holding "DAZI"
  // is not a grid; G05 is not kept.
  atx.SetAntenna("TEST1           NONE");
  ASSERT_EQ(atx.GetAtxIndex(), 0);
  EXPECT_FALSE(atx.GetRecord(0).hasAzimuthPCV);
  ExpectOffset(Offset(atx, antexns::FREQ2R), 1.0, 2.0, 100.0);
  p = Pcv(atx, 7.5, 200.0);  // node 0 at 5 deg, fraction 0.5
  EXPECT_DOUBLE_EQ(p.g1, 1.5 / 1000.0);
  EXPECT_EQ(p.g2, p.g1);
  EXPECT_EQ(p.r1, p.g1);
  EXPECT_EQ(p.e7, p.g1);
  EXPECT_DOUBLE_EQ(Pcv(atx, 5.0, 0.0).g1, 1.0 / 1000.0);   // exactly zen1
  EXPECT_DOUBLE_EQ(Pcv(atx, 2.0, 0.0).g1, 1.0 / 1000.0);   // below zen1
  EXPECT_DOUBLE_EQ(Pcv(atx, 14.0, 0.0).g1, 3.6 / 1000.0);  // 10 + 0.8*5
  // Serial and validity select the individual calibration; outside its
  // validity, or with the type calibration's blank serial, the type record.
  atx.SetAntenna("TEST1           NONE", "SN001               ", Epoch(2010, 6, 1));
  EXPECT_EQ(atx.GetAtxIndex(), 6);
  atx.SetAntenna("TEST1           NONE", "SN001               ", Epoch(2011, 6, 1));
  EXPECT_EQ(atx.GetAtxIndex(), -1);
  atx.SetAntenna("TEST1           NONE", "                    ", Epoch(2011, 6, 1));
  EXPECT_EQ(atx.GetAtxIndex(), 0);
  atx.SetAntenna("TEST1           NONE", "SN001               ");
  EXPECT_EQ(atx.GetAtxIndex(), 6);

  // TEST2: azimuth grid every 120 deg, zenith every 5 deg, by hand.
  atx.SetAntenna("TEST2           NONE");
  ASSERT_EQ(atx.GetAtxIndex(), 1);
  // zen 7.5, azm 60: rows 0 and 120, columns 5 and 10: (1,2) and (3,6) mm.
  p = Pcv(atx, 7.5, 60.0);
  EXPECT_DOUBLE_EQ(p.g1, 0.25 * (1 + 2 + 3 + 6) / 1000.0);
  EXPECT_DOUBLE_EQ(p.g2, 2 * p.g1);
  // On the 5 deg column, midway between the 240 and 360 deg rows (5 and 1 mm).
  EXPECT_DOUBLE_EQ(Pcv(atx, 5.0, 300.0).g1, 3.0 / 1000.0);
}

TEST(Antex, SelectionFrames) {
  antex atx;
  Read(atx, kExcerpt);
  EXPECT_EXIT(atx.SetAntenna("TRM29659.00 NONE"), ::testing::ExitedWithCode(1),
              "\\*\\*\\*\\* Tesvar: Error -> ANTENNA NAME MUST HAVE 20 CHARACTERS! \\*\\*\\*\\*");
  EXPECT_EXIT(atx.SetAntenna("TRM29659.00     NONE ", "", Epoch(2010, 1, 1)), ::testing::ExitedWithCode(1),
              "ANTENNA NAME MUST HAVE 20 CHARACTERS!");
  testing::internal::CaptureStdout();
  atx.SetAntenna("LEIAR25.R3      LEIT");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "\n#### Tesvar: Warning -> ANTENNA: LEIAR25.R3      LEIT NOT FOUND IN ANTEX FILE - SETING ALL "
            "CALIBRATION PARAMETERS TO ZERO! ####\n     Continuing Tesvar ... \n\n");
  EXPECT_EQ(atx.GetAtxIndex(), -1);
  const PCV p = Pcv(atx, 30.0, 30.0);
  EXPECT_EQ(p.g1, 0.0);
  EXPECT_EQ(p.e7, 0.0);
  ExpectOffset(Offset(atx, antexns::FREQ1G), 0, 0, 0);
}

TEST(Antex, DamagedFilesEndWithTheFrame) {
  const fs::path dir = fs::temp_directory_path() / "antex_test_damaged";
  fs::create_directories(dir);
  const std::string text = ReadText(kExcerpt);
  static const char kBinary[] = "\x01\xff\n\x00\x00\x13";
  const std::size_t lastEnd = text.rfind("END OF ANTENNA");
  const std::size_t lastNoazi = text.rfind("   NOAZI");
  const std::size_t firstAzRow = text.find("     0.0    0.00   -0.25");
  struct Case {
    const char* name;
    std::string content;
    const char* frame;
  } cases[] = {
      {"empty", "", "ANTEX FILE DAMAGED - NO \"END OF HEADER\""},
      {"garbage", "this is not\nan antenna file\n", "ANTEX FILE DAMAGED - NO \"END OF HEADER\""},
      {"header_only", text.substr(0, text.find("START OF ANTENNA") - 60), "NO ANTENNA RECORD"},
      {"cut_in_record", text.substr(0, lastEnd - 60), "FILE ENDS INSIDE AN ANTENNA RECORD"},
      {"cut_in_noazi", text.substr(0, lastNoazi + 40), "FILE ENDS INSIDE AN ANTENNA RECORD|PHASE CENTER VARIATIONS"},
      {"cut_after_offset", text.substr(0, lastNoazi), "FILE ENDS INSIDE AN ANTENNA RECORD"},
      {"garbage_value", Replace(text, "     0.0    0.00   -0.25", "     0.0    0.00   -0.2x"),
       "NUMBER EXPECTED IN PHASE CENTER VARIATIONS"},
      {"missing_azimuth_row", text.substr(0, firstAzRow) + text.substr(text.find('\n', firstAzRow) + 1),
       "AZIMUTH ROWS DO NOT FOLLOW DAZI"},
      {"long_line", Replace(text, "IGS08_1719      ", std::string(600, 'X')), "LINE LONGER THAN 511 CHARACTERS"},
      {"no_dzen", Replace(text, "     0.0  14.0   1.0", "     0.0  14.0   0.0"), "ZEN1 / ZEN2 / DZEN NOT VALID"},
      {"absurd_zen", Replace(text, "     0.0  14.0   1.0", "     0.0 999.0   0.1"), "TOO MANY ZENITH NODES"},
      {"grid_mismatch", Replace(text, "     0.0  14.0   1.0", "     0.0  12.0   1.0"),
       "MORE PHASE CENTER VARIATIONS THAN ZEN1 / ZEN2 / DZEN DEFINE"},
      {"bad_valid", Replace(text, "  1992    11    22", "  1992    13    22"), "EPOCH NOT VALID IN VALID FROM / UNTIL"},
      {"bad_offset", Replace(text, "    279.00      0.00   2380.80", "    279.00      abcd   2380.80"),
       "NUMBER EXPECTED IN NORTH / EAST / UP"},
      {"end_without_start",
       Replace(text, "                                                            START OF ANTENNA",
               "                                                            COMMENT"),
       "\"END OF ANTENNA\" WITHOUT \"START OF ANTENNA\""},
      {"binary", std::string(kBinary, sizeof(kBinary) - 1), "ANTEX FILE DAMAGED"},
  };
  for (const Case& c : cases) {
    const fs::path p = dir / c.name;
    std::ofstream(p) << c.content;
    EXPECT_EXIT(
        {
          antex atx;
          atx.SetFile(p.string());
          atx.ReadFile();
        },
        ::testing::ExitedWithCode(1), std::string("\\*\\*\\*\\* Tesvar: Error -> .*(") + c.frame + ")")
        << c.name;
  }
  EXPECT_EXIT(
      {
        antex atx;
        atx.SetFile((dir / "absent.atx").string());
      },
      ::testing::ExitedWithCode(1),
      "\\*\\*\\*\\* Tesvar: Error -> ANTEX FILE DOES NOT EXISTS \\[.*absent\\.atx\\]! \\*\\*\\*\\*");
  fs::remove_all(dir);
}
