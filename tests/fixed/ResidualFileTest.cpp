// The binary residual file: the 80-bit value slots, the mean azimuth, the
// writer, and the step that fills it from a hand-built solution, all read
// back by the independent reader of FixedTestUtil.h.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FixedTestUtil.h"
#include "GNSSf2/ResStaticFile.h"
#include "PrintResStatic.h"

namespace {

using fxtest::kDeg;

std::vector<unsigned char> Slot(long double v) {
  std::vector<unsigned char> b(12);
  EncodeExtended80(v, b.data());
  return b;
}

// Expected slots from the x87 format description: significand bytes 0-7,
// sign and biased exponent in bytes 8-9, two zero pad bytes.
TEST(Extended80, KnownBitPatterns) {
  struct Row {
    long double v;
    uint64_t sig;
    unsigned se;
  } rows[] = {
      {1.0L, 0x8000000000000000ULL, 0x3FFF},
      {-2.5L, 0xA000000000000000ULL, 0xC000},  // 1.25 * 2^1
      {0.5L, 0x8000000000000000ULL, 0x3FFE},
      {3.0L, 0xC000000000000000ULL, 0x4000},
      {86399.5L, 0xA8BFC00000000000ULL, 0x400F},  // 1.318352... * 2^16
      {0.0L, 0, 0x0000},
      {-0.0L, 0, 0x8000},
      {INFINITY, 0x8000000000000000ULL, 0x7FFF},
      {-INFINITY, 0x8000000000000000ULL, 0xFFFF},
  };
  for (const Row& r : rows) {
    std::vector<unsigned char> b = Slot(r.v);
    uint64_t sig = 0;
    for (int i = 7; i >= 0; --i) sig = (sig << 8) | b[i];
    EXPECT_EQ(sig, r.sig) << static_cast<double>(r.v);
    EXPECT_EQ(static_cast<unsigned>(b[8] | (b[9] << 8)), r.se) << static_cast<double>(r.v);
    EXPECT_EQ(b[10], 0);
    EXPECT_EQ(b[11], 0);
  }
  std::vector<unsigned char> nan = Slot(std::numeric_limits<long double>::quiet_NaN());
  EXPECT_EQ(nan[9] & 0x7F, 0x7F);
  EXPECT_EQ(nan[8], 0xFF);
  EXPECT_TRUE(std::isnan(fxtest::DecodeExt(nan.data())));
}

TEST(Extended80, RoundTripThroughIndependentDecoder) {
  const long double vals[] = {0.1L, -0.0123456789L, 6378137.123456789L, 1e-300L, 123456789.987654321L,
                              3.141592653589793238L, -1e30L};
  for (long double v : vals) EXPECT_EQ(fxtest::DecodeExt(Slot(v).data()), v) << static_cast<double>(v);
}

// Where long double is itself the x87 format, the slot must be its first ten
// bytes exactly, subnormals included.
TEST(Extended80, SameBytesAsNativeX87) {
  if (LDBL_MANT_DIG != 64 || sizeof(long double) < 10) GTEST_SKIP() << "long double is not the x87 format here";
  const long double vals[] = {0.1L, -1.0L / 3.0L, 1234.5678L, LDBL_MIN, LDBL_MAX, LDBL_TRUE_MIN,
                              LDBL_MIN / 3.0L, -LDBL_TRUE_MIN * 12345.0L, 55000.0L, 1e-4L};
  for (long double v : vals) {
    unsigned char native[sizeof(long double)];
    std::memcpy(native, &v, sizeof v);
    std::vector<unsigned char> b = Slot(v);
    EXPECT_EQ(std::memcmp(native, b.data(), 10), 0) << static_cast<double>(v);
  }
}

TEST(MeanAzimuth, ShorterArcMidpoint) {
  struct Row {
    double a0, a1, mean;  // deg
  } rows[] = {
      {359, 1, 0}, {1, 359, 0}, {10, 20, 15}, {350, 20, 5}, {180, 180, 180}, {0, 0, 0},
      {179, 181, 180}, {300, 340, 320}, {0.5, 359.9, 0.2}, {200, 10, 285},
  };
  for (const Row& r : rows) {
    const long double m = MeanAzimuth(r.a0 * kDeg, r.a1 * kDeg);
    EXPECT_GE(m, 0.0L);
    EXPECT_LT(m, 2.0L * 3.14159265358979323846L);
    // Angular distance to the expected direction.
    const long double d = std::remainder(m - r.mean * kDeg, 2.0L * 3.14159265358979323846L);
    EXPECT_NEAR(static_cast<double>(d), 0.0, 1e-12) << r.a0 << " " << r.a1;
  }
}

// The file of the format description's size example: three satellites, one
// epoch with two records, 2 + 6 + 20 + 82 = 110 bytes.
TEST(ResStaticFileWriter, SizeExampleReadsBack) {
  const std::string path = fxtest::TempPath("small.res");
  ResStaticFile w;
  ASSERT_TRUE(w.Open(path));
  matrix<int16_t> sats(3, 1);
  sats(0) = 5;
  sats(1) = 112;
  sats(2) = 219;
  w.WriteHeader(sats);
  w.WriteEpoch(59000, 43200.5L, 2);
  w.WriteRecord(5, resfilens::L1, -0.0125L, 35.5L, 359.25L, false);
  w.WriteRecord(219, resfilens::L2, 0.25L, 12.0L, 1.0L, true);
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(resfilens::FileSize(3, 1, 2), 110);

  fxtest::ResFile r = fxtest::ReadResFile(path);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes.size(), 110u);
  EXPECT_EQ(r.sats, (std::vector<int16_t>{5, 112, 219}));
  ASSERT_EQ(r.epochs.size(), 1u);
  EXPECT_EQ(r.epochs[0].day, 59000u);
  EXPECT_EQ(r.epochs[0].sec, 43200.5L);
  ASSERT_EQ(r.epochs[0].recs.size(), 2u);
  const fxtest::ResFile::Rec& a = r.epochs[0].recs[0];
  EXPECT_EQ(a.sat, 5);
  EXPECT_EQ(a.type, 6);
  EXPECT_EQ(a.res, -0.0125L);
  EXPECT_EQ(a.elv, 35.5L);
  EXPECT_EQ(a.azm, 359.25L);
  EXPECT_EQ(a.flag, 0);
  const fxtest::ResFile::Rec& b = r.epochs[0].recs[1];
  EXPECT_EQ(b.sat, 219);
  EXPECT_EQ(b.type, 7);
  EXPECT_EQ(b.flag, 1);
  // Record layout: satellite at 0, type at 2, residual slot at 4 (0.25 =
  // 1.0 * 2^-2: significand 0x80.., exponent 0x3FFD), flag at 40.
  const unsigned char* p = &r.bytes[b.at];
  EXPECT_EQ(p[0], 219);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 7);
  EXPECT_EQ(p[4 + 7], 0x80);
  EXPECT_EQ(p[4 + 8], 0xFD);
  EXPECT_EQ(p[4 + 9], 0x3F);
  EXPECT_EQ(p[4 + 10], 0);
  EXPECT_EQ(p[4 + 11], 0);
  EXPECT_EQ(p[40], 1);
}

TEST(ResStaticFileWriter, UncreatableFileIsReported) {
  ResStaticFile w;
  EXPECT_FALSE(w.Open("/nonexistent-folder-of-the-test/x.res"));
  w.WriteEpoch(1, 2.0L, 3);
  EXPECT_EQ(w.GetNBytes(), 0);
  EXPECT_FALSE(w.Close());
}

// Two C1 groups (GPS, GLONASS) and the GPS L1 group over three epochs.
//   epoch 0: G03, G07 (highest, the reference), G12, R05 (alone), S301
//            G12 L1 rejected -> written with flag 1; R05 is its own reference
//   epoch 1: G03, G07: C1 of G03 alone, L1 of both rejected -> no block
//   epoch 2: G03, G07: C1 of both; G03 at azimuths 359 and 1 deg
struct ResidualCase {
  std::unique_ptr<fxtest::State> s = fxtest::NewState();
  int32_t n = 0;

  ResidualCase() {
    s->SetRecords({{3, 7, 12, 105, 301}, {3, 7}, {3, 7}});
    TesvarC& gc = s->gc;
    n = s->d.nobs;
    gc.ifEstSta = true;
    gc.isresfile = true;
    gc.ifC1 = gc.ifL1 = gc.ifL2 = true;
    s->h.iC1 = s->h.iL1 = true;
    s->h.iL2 = false;  // L2 selected but not in the data: no records
    fxtest::State::SizeType(n, gc.fc1, gc.ifOc1, gc.ifXc1);
    fxtest::State::SizeType(n, gc.fl1, gc.ifOl1, gc.ifXl1);
    fxtest::State::SizeType(n, gc.fl2, gc.ifOl2, gc.ifXl2);
    // epoch 0: records 0-4
    const long double c1[] = {1.5L, 1.0L, 0.75L, 2.0L, 9.0L};
    const long double l1[] = {0.030L, 0.010L, 0.520L, 0, 0};
    for (int32_t k = 0; k < 5; ++k) {
      gc.fc1(k) = c1[k];
      gc.ifOc1(k) = true;
      if (k < 3) {
        gc.fl1(k) = l1[k];
        gc.ifOl1(k) = true;
      }
    }
    gc.ifXl1(2) = true;
    gc.ELV(1, 0) = 60 * kDeg;
    gc.ELV(1, 1) = 62 * kDeg;
    gc.ELV(0, 0) = 20 * kDeg;
    gc.ELV(0, 1) = 30 * kDeg;
    gc.fl2(0) = 0.5L;  // a value with no used flag: never written
    // epoch 1: records 5, 6
    gc.fc1(5) = 3.0L;
    gc.ifOc1(5) = true;
    for (int32_t k = 5; k < 7; ++k) {
      gc.fl1(k) = 0.2L;
      gc.ifOl1(k) = true;
      gc.ifXl1(k) = true;
    }
    // epoch 2: records 7, 8; G07 higher
    gc.fc1(7) = 0.25L;
    gc.fc1(8) = 1.0L;
    gc.ifOc1(7) = gc.ifOc1(8) = true;
    gc.ELV(8, 0) = gc.ELV(8, 1) = 70 * kDeg;
    gc.AZM(7, 0) = 359 * kDeg;
    gc.AZM(7, 1) = 1 * kDeg;
    gc.ELV(7, 0) = 10 * kDeg;
    gc.ELV(7, 1) = 11 * kDeg;
  }
};

TEST(PrintResStatic, WritesDoubleDifferencesAgainstGroupReferences) {
  ResidualCase c;
  TesvarC& gc = c.s->gc;
  gc.resfile = fxtest::TempPath("static.res");
  gc.verbose = true;
  testing::internal::CaptureStderr();
  PrintResStatic(gc);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Tesvar::PrintResStatic(): WRITING DOUBLE DIFFERENCES RESIDUALS OF STATIC SOLUTION -> 5 RESIDUALS!\n");

  fxtest::ResFile r = fxtest::ReadResFile(gc.resfile);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.sats, (std::vector<int16_t>{3, 7, 12, 105, 301}));
  ASSERT_EQ(r.epochs.size(), 2u);
  EXPECT_EQ(r.NRecords(), 5u);
  EXPECT_EQ(static_cast<int64_t>(r.bytes.size()), resfilens::FileSize(5, 2, 5));
  EXPECT_EQ(r.bytes.size(), 257u);

  const fxtest::ResFile::Epoch& e0 = r.epochs[0];
  EXPECT_EQ(e0.day, 55000u);
  EXPECT_EQ(e0.sec, 0.0L);
  ASSERT_EQ(e0.recs.size(), 4u);
  struct Want {
    int16_t sat, type;
    long double res;
    uint8_t flag;
  } want[] = {{3, 0, 0.5L, 0}, {3, 6, 0.020L, 0}, {12, 0, -0.25L, 0}, {12, 6, 0.510L, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(e0.recs[i].sat, want[i].sat) << i;
    EXPECT_EQ(e0.recs[i].type, want[i].type) << i;
    EXPECT_NEAR(static_cast<double>(e0.recs[i].res), static_cast<double>(want[i].res), 1e-15) << i;
    EXPECT_EQ(e0.recs[i].flag, want[i].flag) << i;
  }
  EXPECT_NEAR(static_cast<double>(e0.recs[0].elv), 25.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(e0.recs[2].elv), 45.0, 1e-12);

  const fxtest::ResFile::Epoch& e2 = r.epochs[1];
  EXPECT_EQ(e2.sec, 60.0L);
  ASSERT_EQ(e2.recs.size(), 1u);
  EXPECT_EQ(e2.recs[0].sat, 3);
  EXPECT_EQ(e2.recs[0].res, -0.75L);
  EXPECT_NEAR(static_cast<double>(e2.recs[0].elv), 10.5, 1e-12);
  // 359 and 1 degrees: north, not south.
  const double az = static_cast<double>(e2.recs[0].azm);
  EXPECT_TRUE(az < 1e-9 || az > 360.0 - 1e-9) << az;
  EXPECT_LT(az, 360.0);

  // Every pad byte of every slot is zero.
  for (const fxtest::ResFile::Epoch& e : r.epochs)
    for (const fxtest::ResFile::Rec& rec : e.recs)
      for (std::size_t off : {4u, 16u, 28u}) {
        EXPECT_EQ(r.bytes[rec.at + off + 10], 0);
        EXPECT_EQ(r.bytes[rec.at + off + 11], 0);
      }
}

TEST(PrintResStatic, NothingWithoutStaticEstimationOrFileName) {
  for (int v = 0; v < 2; ++v) {
    ResidualCase c;
    TesvarC& gc = c.s->gc;
    gc.resfile = fxtest::TempPath("none" + std::to_string(v) + ".res");
    gc.verbose = true;
    if (v == 0) gc.ifEstSta = false;
    if (v == 1) gc.isresfile = false;
    testing::internal::CaptureStderr();
    PrintResStatic(gc);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(gc.resfile));
  }
}

// A file that cannot be created is named in a warning, and the verbose log
// reports no residuals for it.
TEST(PrintResStatic, UncreatableFileWarnsAndReportsNothing) {
  ResidualCase c;
  TesvarC& gc = c.s->gc;
  gc.resfile = "/nonexistent-folder-of-the-test/static.res";
  gc.verbose = true;
  testing::internal::CaptureStderr();
  PrintResStatic(gc);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("#### Tesvar: Warning -> BINARY RESIDUAL FILE CAN NOT BE OPENED "
                     "[/nonexistent-folder-of-the-test/static.res] - NO RESIDUALS WRITTEN! ####"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("RESIDUALS!\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("WRITING DOUBLE DIFFERENCES"), std::string::npos) << err;
}

}  // namespace
