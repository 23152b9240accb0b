#ifndef GNSSF2_RESSTATICFILE_H
#define GNSSF2_RESSTATICFILE_H

// The binary residual file of both programs: a header with the satellite
// list, then one block per epoch that carries residual records. Every field
// is written byte by byte in a fixed layout, so the file is the same on every
// platform whatever the compiler makes of long double:
//
//   header        int16 N, then N x int16 satellite numbers
//   epoch block   uint32 MJD day, ext seconds of day, int32 n, n records
//   record        int16 satellite, int16 type code, ext residual [m],
//                 ext elevation [deg], ext azimuth [deg], uint8 outlier flag
//
// Integers are little-endian two's complement. "ext" is a 12-byte slot: the
// 80-bit x87 double-extended value in bytes 0-9 (64-bit significand with
// explicit integer bit in bytes 0-7, then the 15-bit biased exponent and the
// sign in bit 15 of the little-endian word of bytes 8-9) and two zero bytes.

#include <cstdint>
#include <fstream>
#include <string>

#include "matrix/matrix.h"

namespace resfilens {

constexpr int kExtSlotSize = 12;      // bytes of one extended value
constexpr int kRecordSize = 41;       // bytes of one residual record
constexpr int kEpochHeadSize = 20;    // bytes of an epoch block before its records

// Observation type codes of the records. Tesvar writes 0-7 (double
// differences), Kolmir 0-5 (undifferenced).
enum TypeCode : int16_t {
  C1 = 0,
  P1 = 1,
  P2 = 2,   // Galileo: E5b code C7
  PC3 = 3,  // ionosphere-free code from C1 and P2
  PP3 = 4,  // ionosphere-free code from P1 and P2
  L3 = 5,   // ionosphere-free phase
  L1 = 6,
  L2 = 7    // Galileo: E5b phase L7
};

// Size in bytes of a file with nsat satellites in its header, nepoch epoch
// blocks and nrec records in all.
constexpr int64_t FileSize(int64_t nsat, int64_t nepoch, int64_t nrec) {
  return 2 + 2 * nsat + kEpochHeadSize * nepoch + kRecordSize * nrec;
}

}  // namespace resfilens

// v as the 80-bit x87 double-extended value in out[0..9], out[10..11] zero.
// Values are rounded to the 64-bit significand (to nearest, ties to even)
// where long double is wider; beyond the 80-bit range they become infinite.
// A NaN is written as the x87 quiet NaN of its sign.
void EncodeExtended80(long double v, unsigned char out[resfilens::kExtSlotSize]);

// Mean direction of two azimuths in radians: the middle of the shorter arc
// between them, in [0, 2 pi). 359 and 1 degrees give 0, not 180. Two
// opposite directions have no shorter arc; either middle is returned.
long double MeanAzimuth(long double a0, long double a1);

// Writer of one residual file. Open creates the file (an existing one is
// replaced); every write after a failed Open or a failed earlier write does
// nothing, and Close tells whether the whole file reached the disk.
class ResStaticFile {
 public:
  ResStaticFile() = default;
  ResStaticFile(const ResStaticFile&) = delete;
  ResStaticFile& operator=(const ResStaticFile&) = delete;

  // False when the file cannot be created.
  bool Open(const std::string& name);
  bool IsOpen() const { return out.is_open(); }

  // The satellite list, rows of a one-column matrix, in the given order.
  void WriteHeader(const matrix<int16_t>& satList);
  // The head of an epoch block: day number, seconds of day [s] and the
  // number of records that follow.
  void WriteEpoch(uint32_t mjday, long double second, int32_t nrec);
  // One record: residual [m], elevation and azimuth [deg], rejected flag.
  void WriteRecord(int16_t sat, int16_t type, long double residual, long double elevation,
                   long double azimuth, bool rejected);

  // Closes the file; false when it was never opened or any write failed.
  bool Close();

  // Bytes written so far.
  int64_t GetNBytes() const { return nbytes; }

 private:
  void PutInt16(int16_t v);
  void PutUInt32(uint32_t v);
  void PutInt32(int32_t v);
  void PutExt(long double v);
  void PutBytes(const unsigned char* b, int n);

  std::ofstream out;
  int64_t nbytes = 0;
};

#endif
