#ifndef TESTS_FIXED_FIXEDTESTUTIL_H
#define TESTS_FIXED_FIXEDTESTUTIL_H

// A Tesvar state object built by hand for the tests of the fixing, fixed,
// kinematic and residual-file steps, and an independent reader of the binary
// residual file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "PROGINC/ProgramError.h"
#include "TesvarC.h"
#include "matrix/matrix.h"

namespace fxtest {

constexpr long double kDeg = 3.141592653589793L / 180.0L;

// Every object main builds around the state object.
struct State {
  PhsDiffHeader h;
  PhsDiffData d{h};
  PhsDiff f{h, d};
  IONEXHeader ih;
  IONEXData id{ih};
  IONEX ix{ih, id};
  TesvarC gc{h, d, f, ih, id, ix};

  State() { prgutil::PrgName = "Tesvar"; }

  // Epochs of 30 s from MJD 55000 0 s, with the satellites of each epoch
  // (one record per satellite); the per-record model tables sized with
  // elevation 45 deg at both stations, azimuth 0, weight 1, usable orbits.
  void SetRecords(const std::vector<std::vector<int16_t>>& epochs) {
    int32_t n = 0;
    for (const auto& e : epochs) n += static_cast<int32_t>(e.size());
    const int32_t ne = static_cast<int32_t>(epochs.size());
    d.SetNRecords(ne, n);
    d.epoch.Resize(ne, 1);
    d.nsat.Resize(ne, 1);
    d.sat.Resize(n, 1);
    d.clkErB.Resize(ne, 1, 0.0L);
    d.clkErR.Resize(ne, 1, 0.0L);
    d.dtR_B.Resize(ne, 1, 0.0L);
    std::vector<int16_t> list;
    int32_t k = 0;
    for (int32_t i = 0; i < ne; ++i) {
      d.epoch(i).Set(55000, 30.0L * i);
      d.nsat(i) = static_cast<int16_t>(epochs[static_cast<std::size_t>(i)].size());
      for (int16_t s : epochs[static_cast<std::size_t>(i)]) {
        d.sat(k++) = s;
        bool seen = false;
        for (int16_t x : list) seen = seen || x == s;
        if (!seen) list.push_back(s);
      }
    }
    std::sort(list.begin(), list.end());
    d.satList.Resize(static_cast<int32_t>(list.size()), 1);
    for (std::size_t i = 0; i < list.size(); ++i) d.satList(static_cast<int32_t>(i)) = list[i];
    gc.ELV.Resize(n, 2, 45.0L * kDeg);
    gc.AZM.Resize(n, 2, 0.0L);
    gc.WGHT.Resize(n, 1, 1.0L);
    gc.OKSAT.Resize(n, 1, true);
  }

  // Sizes the misclosure and flag vectors of one type to the records.
  static void SizeType(int32_t n, matrix<long double>& f, matrix<bool>& used, matrix<bool>& rej) {
    f.Resize(n, 1, 0.0L);
    used.Resize(n, 1, false);
    rej.Resize(n, 1, false);
  }
};

inline std::unique_ptr<State> NewState() { return std::make_unique<State>(); }

// A scratch file name of this test in the temporary folder.
inline std::string TempPath(const std::string& name) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("fixed_" + std::to_string(getpid()) + "_" + t->test_suite_name() + "_" + t->name());
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 80-bit x87 value of a 12-byte slot, decoded from its fields alone:
// value = (-1)^sign significand 2^(exponent - 16383 - 63), exponent 0 meaning
// 2^(1 - 16383 - 63).
inline long double DecodeExt(const unsigned char* b) {
  uint64_t sig = 0;
  for (int i = 7; i >= 0; --i) sig = (sig << 8) | b[i];
  const unsigned se = static_cast<unsigned>(b[8]) | (static_cast<unsigned>(b[9]) << 8);
  const int exp = static_cast<int>(se & 0x7FFFu);
  const bool neg = (se & 0x8000u) != 0;
  long double v;
  if (exp == 0x7FFF) {
    v = (sig << 1) == 0 ? INFINITY : NAN;
  } else {
    const long double hi = static_cast<long double>(static_cast<uint32_t>(sig >> 32));
    const long double lo = static_cast<long double>(static_cast<uint32_t>(sig & 0xFFFFFFFFu));
    const long double s = hi * 4294967296.0L + lo;
    v = std::ldexp(s, (exp == 0 ? 1 : exp) - 16383 - 63);
  }
  return neg ? -v : v;
}

// The residual file as an independent reader sees it.
struct ResFile {
  struct Rec {
    int16_t sat;
    int16_t type;
    long double res, elv, azm;
    uint8_t flag;
    std::size_t at;  // offset of the record in the file
  };
  struct Epoch {
    uint32_t day;
    long double sec;
    std::vector<Rec> recs;
  };
  std::vector<int16_t> sats;
  std::vector<Epoch> epochs;
  std::vector<unsigned char> bytes;
  bool ok = false;  // the whole file parsed, nothing left over
  std::size_t NRecords() const {
    std::size_t n = 0;
    for (const Epoch& e : epochs) n += e.recs.size();
    return n;
  }
};

inline ResFile ReadResFile(const std::string& path) {
  ResFile r;
  r.bytes = ReadBytes(path);
  const std::vector<unsigned char>& b = r.bytes;
  std::size_t p = 0;
  auto need = [&](std::size_t n) { return p + n <= b.size(); };
  auto i16 = [&]() {
    const int16_t v = static_cast<int16_t>(static_cast<uint16_t>(b[p] | (b[p + 1] << 8)));
    p += 2;
    return v;
  };
  auto u32 = [&]() {
    const uint32_t v = static_cast<uint32_t>(b[p]) | (static_cast<uint32_t>(b[p + 1]) << 8) |
                       (static_cast<uint32_t>(b[p + 2]) << 16) | (static_cast<uint32_t>(b[p + 3]) << 24);
    p += 4;
    return v;
  };
  auto ext = [&]() {
    const long double v = DecodeExt(&b[p]);
    p += 12;
    return v;
  };
  if (!need(2)) return r;
  const int16_t n = i16();
  if (n < 0 || !need(2 * static_cast<std::size_t>(n))) return r;
  for (int i = 0; i < n; ++i) r.sats.push_back(i16());
  while (p < b.size()) {
    if (!need(20)) return r;
    ResFile::Epoch e;
    e.day = u32();
    e.sec = ext();
    const int32_t nr = static_cast<int32_t>(u32());
    if (nr <= 0 || !need(41 * static_cast<std::size_t>(nr))) return r;
    for (int32_t k = 0; k < nr; ++k) {
      ResFile::Rec rec;
      rec.at = p;
      rec.sat = i16();
      rec.type = i16();
      rec.res = ext();
      rec.elv = ext();
      rec.azm = ext();
      rec.flag = b[p++];
      e.recs.push_back(rec);
    }
    r.epochs.push_back(e);
  }
  r.ok = true;
  return r;
}

}  // namespace fxtest

#endif
