// The indexed record choice of the navigation readers against the plain scan
// over every row: the same row for every satellite and many epochs of real
// navigation files, and for hand-made tables whose rows are out of order or
// repeat an epoch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/GPSbEph.h"
#include "GNSS/SatRecordIndex.h"
#include "GNSS/mjd.h"
#include "matrix/matrix.h"
#include "nav_test_util.h"

namespace {

// Epochs from 3 h before the first record to 3 h after the last: a 37 s grid
// plus every record epoch, 1e-15 s and 1 s either side of it, and every
// midpoint of two records of a satellite.
std::vector<mjd> ProbeEpochs(const GPSbEphData& d) {
  const int32_t n = static_cast<int32_t>(d.nsatall);
  mjd first = d.mjdo(0), last = d.mjdo(0);
  for (int32_t r = 1; r < n; ++r) {
    if (d.mjdo(r) < first) first = d.mjdo(r);
    if (d.mjdo(r) > last) last = d.mjdo(r);
  }
  std::vector<mjd> ts;
  mjd t = first;
  t += -10800.0L;
  const long double span = (last - first) + 21600.0L;
  for (long double s = 0.0L; s <= span; s += 37.0L) {
    mjd u = t;
    u += s;
    ts.push_back(u);
  }
  for (int32_t r = 0; r < n; ++r) {
    for (long double off : {0.0L, 1e-15L, -1e-15L, 1.0L, -1.0L}) {
      mjd u = d.mjdo(r);
      u += off;
      ts.push_back(u);
    }
    for (int32_t q = r + 1; q < n; ++q) {
      if (d.sat(q) != d.sat(r)) continue;
      mjd u = d.mjdo(r);
      u += (d.mjdo(q) - d.mjdo(r)) / 2.0L;
      ts.push_back(u);
      break;
    }
  }
  return ts;
}

void ExpectSameChoice(const std::string& path) {
  GPSbEph nav;
  nav.SetFile(path.c_str());
  nav.ReadFile();
  const GPSbEphData& d = nav.gdata;
  const std::vector<mjd> ts = ProbeEpochs(d);
  std::vector<int32_t> sats;
  for (int32_t i = 0; i < d.satList.NRow() * d.satList.NCol(); ++i) sats.push_back(d.satList(i));
  sats.push_back(0);    // no record
  sats.push_back(999);  // no record, beyond the index
  int64_t compared = 0;
  for (int32_t st : sats)
    for (const mjd& t : ts) {
      const int32_t scan = ChooseRecordByScan(d.sat, d.mjdo, static_cast<int32_t>(d.nsatall), st, t);
      ASSERT_EQ(nav.FindRecord(static_cast<uint16_t>(st), t), scan) << path << " sat " << st << " at " << t;
      ++compared;
    }
  EXPECT_GT(compared, 10000) << path;
}

}  // namespace

TEST(RecordIndex, SameRecordAsScanOnRealNavigationFiles) {
  ExpectSameChoice(navtest::Fixture("brdc0540_excerpt.13n"));
  int present = 0;
  for (const char* f : {"upc-2010077/brdc0770.10n", "products-2010182/brdc1820.10n", "products-2010182/brdc1830.10n",
                        "products-2013054/brdc0540.13n", "bjfs-2020001/brdc0010.20n"}) {
    const std::string path = navtest::Shared(f);
    if (!navtest::Exists(path)) continue;
    ++present;
    ExpectSameChoice(path);
  }
  if (present == 0) GTEST_SKIP() << "no shared navigation file present";
}

// Tables that the binary search must not be used on (a satellite whose
// epochs go back) or that hold one epoch twice, with probes at, between and
// beyond every epoch.
TEST(RecordIndex, SameRecordAsScanOnUnorderedAndRepeatedEpochs) {
  struct Row {
    int16_t sat;
    long double sec;  // s of day 55000
  };
  const std::vector<std::vector<Row>> tables = {
      {{1, 0}, {1, 7200}, {1, 14400}, {2, 3600}, {2, 3600}, {2, 10800}, {1, 21600}},
      {{5, 7200}, {5, 0}, {5, 14400}, {6, 0}, {6, 7200}, {5, 3600}},
      {{3, 7200}, {3, 7200}, {3, 7200}},
      {{4, 0}, {4, 7200.5L}, {4, 7200.5L}, {4, 7210}, {4, 86000}},
  };
  for (std::size_t k = 0; k < tables.size(); ++k) {
    const std::vector<Row>& tab = tables[k];
    const int32_t n = static_cast<int32_t>(tab.size());
    matrix<int16_t> sat(n, 1);
    matrix<mjd> ep(n, 1);
    for (int32_t r = 0; r < n; ++r) {
      sat(r) = tab[static_cast<std::size_t>(r)].sat;
      ep(r) = mjd(55000, tab[static_cast<std::size_t>(r)].sec);
    }
    SatRecordIndex idx;
    idx.Build(sat, ep, n);
    ASSERT_TRUE(idx.Covers(n));
    for (int32_t st = 0; st <= 7; ++st)
      for (long double s = -100.0L; s < 86400.0L; s += 0.25L) {
        const mjd t(55000, s < 0.0L ? 0.0L : s);
        EXPECT_EQ(idx.Find(st, t, ep), ChooseRecordByScan(sat, ep, n, st, t)) << "table " << k << " sat " << st
                                                                               << " s " << static_cast<double>(s);
      }
  }
}

TEST(RecordIndex, NegativeNumberLeavesTableUnindexed) {
  matrix<int16_t> sat(2, 1);
  matrix<mjd> ep(2, 1);
  sat(0) = 1;
  sat(1) = -1;
  ep(0) = mjd(55000, 0.0L);
  ep(1) = mjd(55000, 10.0L);
  SatRecordIndex idx;
  idx.Build(sat, ep, 2);
  EXPECT_FALSE(idx.Covers(2));
  EXPECT_EQ(ChooseRecordByScan(sat, ep, 2, 1, mjd(55000, 5.0L)), 0);
  EXPECT_EQ(ChooseRecordByScan(sat, ep, 2, 7, mjd(55000, 5.0L)), -1);
}
