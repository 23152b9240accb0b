/*
 * Writes the binary residual file and holds the conversion helpers it uses. Every field goes
 * through one byte sink, PutBytes, which writes little-endian bytes, counts only bytes that were
 * written successfully and skips all writes once the stream has failed. The file is built by
 * calling WriteHeader once, then WriteEpoch for each epoch followed by nrec WriteRecord calls; the
 * writer does not check that the record counts match. Extended values are packed by
 * EncodeExtended80 into 12-byte slots. MeanAzimuth is a separate helper.
 */
#include "GNSSf2/ResStaticFile.h"
#include "funkcije/KotnePretvorbe.h"

#include <cmath>

namespace {

constexpr long double kTwoPi = 2.0L * kotns::piExt;
constexpr long double kTwo32 = 4294967296.0L;

// A whole number 0 <= s < 2^64 held exactly in a long double, as uint64.
uint64_t ToUInt64(long double s) {
  // Splitting into two halves keeps each part below 2^32, so each uint32 conversion is exact; for
  // example, s = 2^63 gives hi = 2^31 and lo = 0, which yields 0x8000000000000000.
  const long double hi = std::floor(s / kTwo32);
  const long double lo = s - hi * kTwo32;
  return (static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | static_cast<uint32_t>(lo);
}

}  // namespace

// x87 double-extended format (Intel 64 and IA-32 Architectures Software
// Developer's Manual, vol. 1, 4.2.2): 1 sign bit, 15-bit exponent biased by
// 16383, 64-bit significand whose bit 63 is the explicit integer bit.
void EncodeExtended80(long double v, unsigned char out[resfilens::kExtSlotSize]) {
  constexpr uint64_t kTop = 0x8000000000000000ULL;
  constexpr int32_t kMaxExp = 0x7FFF;
  uint64_t sig = 0;
  int32_t exp = 0;
  if (std::isnan(v)) {
    exp = kMaxExp;
    // Sets the integer bit and the top fraction bit.
    sig = kTop | (kTop >> 1);
  } else if (std::isinf(v)) {
    exp = kMaxExp;
    sig = kTop;
  } else if (v != 0.0L) {
    const long double a = std::fabs(v);
    int e = 0;
    const long double m = std::frexp(a, &e);  // a = m 2^e, 0.5 <= m < 1
    // Example: v = 1 gives m = 0.5 and e = 1, so exp = 16383; s = 2^63, so only the explicit
    // integer bit is set.
    exp = e - 1 + 16383;
    if (exp >= 1) {
      // Scaling by 2^64 puts m's leading bit at bit 63. nearbyint rounds in the current rounding
      // mode, which is to nearest by default.
      long double s = std::nearbyint(std::ldexp(m, 64));
      if (s >= std::ldexp(1.0L, 64)) {  // rounding carried into a new bit
        s = std::ldexp(1.0L, 63);
        ++exp;
      }
      // Values too large for the 15-bit exponent are written as infinity.
      if (exp >= kMaxExp) {
        exp = kMaxExp;
        sig = kTop;
      } else {
        sig = ToUInt64(s);
      }
    } else {
      // Below the normal range: exponent field 0, value = significand 2^-16445.
      const long double s = std::nearbyint(std::ldexp(a, 16445));
      // When rounding reaches 2^63, the value is the smallest normal number, so the exponent field
      // becomes 1 and the integer bit is already set in s.
      exp = s >= std::ldexp(1.0L, 63) ? 1 : 0;
      sig = ToUInt64(s);
    }
  }
  // signbit keeps the sign of -0 and of a negative NaN.
  const uint32_t se = static_cast<uint32_t>(exp) | (std::signbit(v) ? 0x8000u : 0u);
  // Least significant byte first, whatever the host byte order.
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(sig >> (8 * i));
  out[8] = static_cast<unsigned char>(se & 0xFFu);
  out[9] = static_cast<unsigned char>((se >> 8) & 0xFFu);
  // The two padding bytes of the 12-byte slot are zero.
  out[10] = 0;
  out[11] = 0;
}

long double MeanAzimuth(long double a0, long double a1) {
  // Example in degrees: a0 = 350 and a1 = 20 give d = -330, which becomes 30; m = 350 + 15 = 365,
  // which wraps to 5.
  long double d = std::fmod(a1 - a0, kTwoPi);  // (-2 pi, 2 pi)
  if (d > kotns::piExt) d -= kTwoPi;
  if (d <= -kotns::piExt) d += kTwoPi;
  long double m = std::fmod(a0 + d / 2.0L, kTwoPi);
  if (m < 0.0L) m += kTwoPi;
  // Adding 2 pi to a tiny negative m can round to exactly 2 pi; this step maps that case to 0.
  if (m >= kTwoPi) m -= kTwoPi;
  return m;
}

bool ResStaticFile::Open(const std::string& name) {
  // Reopening first closes any file already open.
  if (out.is_open()) out.close();
  nbytes = 0;
  // Clears the error flags of an earlier file so they do not block the new one.
  out.clear();
  out.open(name, std::ios::out | std::ios::binary | std::ios::trunc);
  return out.is_open() && out.good();
}

void ResStaticFile::PutBytes(const unsigned char* b, int n) {
  // After any failure the rest of the writes do nothing, so nbytes stops growing.
  if (!out.is_open() || !out.good()) return;
  out.write(reinterpret_cast<const char*>(b), n);
  if (out.good()) nbytes += n;
}

void ResStaticFile::PutInt16(int16_t v) {
  const uint16_t u = static_cast<uint16_t>(v);
  const unsigned char b[2] = {static_cast<unsigned char>(u & 0xFFu), static_cast<unsigned char>(u >> 8)};
  PutBytes(b, 2);
}

void ResStaticFile::PutUInt32(uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v & 0xFFu), static_cast<unsigned char>((v >> 8) & 0xFFu),
                              static_cast<unsigned char>((v >> 16) & 0xFFu),
                              static_cast<unsigned char>((v >> 24) & 0xFFu)};
  PutBytes(b, 4);
}

// The cast keeps the two's complement bit pattern.
void ResStaticFile::PutInt32(int32_t v) { PutUInt32(static_cast<uint32_t>(v)); }

void ResStaticFile::PutExt(long double v) {
  unsigned char b[resfilens::kExtSlotSize];
  EncodeExtended80(v, b);
  PutBytes(b, resfilens::kExtSlotSize);
}

void ResStaticFile::WriteHeader(const matrix<int16_t>& satList) {
  // The count is written as int16, followed by one entry for each row of the one-column matrix.
  const int32_t n = satList.NRow();
  PutInt16(static_cast<int16_t>(n));
  for (int32_t i = 0; i < n; ++i) PutInt16(satList(i));
}

// 4 + 12 + 4 = 20 bytes, which is kEpochHeadSize.
void ResStaticFile::WriteEpoch(uint32_t mjday, long double second, int32_t nrec) {
  PutUInt32(mjday);
  PutExt(second);
  PutInt32(nrec);
}

// 2 + 2 + 3 x 12 + 1 = 41 bytes, which is kRecordSize.
void ResStaticFile::WriteRecord(int16_t sat, int16_t type, long double residual, long double elevation,
                                long double azimuth, bool rejected) {
  PutInt16(sat);
  PutInt16(type);
  PutExt(residual);
  PutExt(elevation);
  PutExt(azimuth);
  const unsigned char flag = rejected ? 1 : 0;
  PutBytes(&flag, 1);
}

bool ResStaticFile::Close() {
  if (!out.is_open()) return false;
  out.flush();
  const bool ok = out.good();
  out.close();
  // A failure during close sets failbit, which is caught here.
  return ok && !out.fail();
}
