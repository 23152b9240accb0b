// The per-satellite arc index gives the row the linear scan of GetAmbIndex
// gives, for every satellite and epoch of a table.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "GNSSf2/AmbArcIndex.h"
#include "GNSSf2/GetAmbIndex.h"

namespace {

struct Arc {
  int16_t sat;
  int32_t first, last;
};

void ExpectSameAsScan(const std::vector<Arc>& arcs, int32_t namb) {
  const int32_t n = static_cast<int32_t>(arcs.size());
  matrix<int16_t> AP(n, 1);
  matrix<int32_t> AI(n, 4, 0);
  for (int32_t a = 0; a < n; ++a) {
    AP(a) = arcs[static_cast<std::size_t>(a)].sat;
    AI(a, 0) = arcs[static_cast<std::size_t>(a)].first;
    AI(a, 2) = arcs[static_cast<std::size_t>(a)].last;
  }
  const AmbArcIndex index(AP, AI, namb);
  int32_t maxSat = 0, maxEpoch = 0;
  for (const Arc& a : arcs) {
    maxSat = std::max<int32_t>(maxSat, a.sat);
    maxEpoch = std::max({maxEpoch, a.first, a.last});
  }
  for (int16_t s = -1; s <= maxSat + 1; ++s)
    for (int32_t i = -2; i <= maxEpoch + 2; ++i) {
      int32_t scan = -2;
      GetAmbIndex(s, i, AI, AP, namb, scan);
      ASSERT_EQ(index.Find(s, i), scan) << "sat " << s << " epoch " << i;
    }
}

TEST(AmbArcIndex, AgreesWithTheScan) {
  const struct {
    const char* name;
    std::vector<Arc> arcs;
    int32_t namb;
  } rows[] = {
      {"empty table", {}, 0},
      {"grouped, in time order", {{1, 0, 29}, {1, 30, 59}, {1, 70, 99}, {3, 5, 5}, {7, 10, 90}}, 5},
      {"gap of one epoch between arcs", {{2, 0, 9}, {2, 11, 20}}, 2},
      // Only the first namb rows count; a larger namb means all rows.
      {"namb below the rows", {{1, 0, 50}, {1, 51, 100}}, 1},
      {"namb above the rows", {{1, 0, 50}}, 9},
      // Tables the arc steps should not leave behind: the scan's first row wins.
      {"overlapping arcs", {{4, 0, 60}, {4, 50, 100}, {4, 20, 30}}, 3},
      {"satellite rows interleaved", {{5, 40, 80}, {6, 0, 10}, {5, 0, 39}}, 3},
      {"reversed arc", {{8, 50, 40}, {8, 60, 70}}, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectSameAsScan(r.arcs, r.namb);
  }
}

TEST(AmbArcIndex, AgreesWithTheScanOnRandomTables) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> sat(1, 35), len(1, 40), gap(0, 5), n(0, 30);
  for (int t = 0; t < 50; ++t) {
    // Arcs grouped by satellite and in time order, as the arc step leaves them.
    std::vector<Arc> arcs;
    int16_t s = 0;
    int32_t at = 0;
    for (int a = n(rng); a > 0; --a) {
      if (s == 0 || gap(rng) == 0) {
        s = static_cast<int16_t>(s + 1 + sat(rng) % 3);
        at = gap(rng);
      }
      const int32_t first = at, last = at + len(rng) - 1;
      arcs.push_back({s, first, last});
      at = last + 1 + gap(rng);
    }
    SCOPED_TRACE(t);
    ExpectSameAsScan(arcs, static_cast<int32_t>(arcs.size()));
  }
}

}  // namespace
