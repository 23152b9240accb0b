#include "GNSSf2/AmbArcIndex.h"

#include <algorithm>

AmbArcIndex::AmbArcIndex(const matrix<int16_t>& AP, const matrix<int32_t>& AI, int32_t namb) {
  const int32_t n = AI.NCol() < 3 ? 0 : std::max(0, std::min({namb, AP.NRow(), AI.NRow()}));
  int32_t maxSat = -1;
  for (int32_t a = 0; a < n; ++a) maxSat = std::max<int32_t>(maxSat, AP(a));
  bySat_.assign(static_cast<std::size_t>(maxSat + 1), Span{});

  // Counting sort by satellite keeps the row order within a satellite.
  for (int32_t a = 0; a < n; ++a)
    if (AP(a) >= 0) ++bySat_[static_cast<std::size_t>(AP(a))].end;
  int32_t at = 0;
  for (Span& s : bySat_) {
    s.begin = at;
    at += s.end;
    s.end = s.begin;
  }
  rows_.resize(static_cast<std::size_t>(at));
  for (int32_t a = 0; a < n; ++a) {
    if (AP(a) < 0) continue;
    Span& s = bySat_[static_cast<std::size_t>(AP(a))];
    const Row r{AI(a, 0), AI(a, 2), a};
    if (s.end > s.begin) {
      const Row& prev = rows_[static_cast<std::size_t>(s.end - 1)];
      if (!(prev.last < r.first) || r.first > r.last) s.sorted = false;
    } else if (r.first > r.last) {
      s.sorted = false;
    }
    rows_[static_cast<std::size_t>(s.end++)] = r;
  }
}

int32_t AmbArcIndex::Find(int16_t prn, int32_t ieph) const {
  if (prn < 0 || static_cast<std::size_t>(prn) >= bySat_.size()) return -1;
  const Span& s = bySat_[static_cast<std::size_t>(prn)];
  const auto b = rows_.begin() + s.begin, e = rows_.begin() + s.end;
  if (!s.sorted) {
    // A table whose arcs overlap is answered as the scan would.
    const auto it = std::find_if(b, e, [ieph](const Row& r) { return r.first <= ieph && ieph <= r.last; });
    return it == e ? -1 : it->row;
  }
  // The last arc starting at or before ieph is the only candidate.
  auto it = std::upper_bound(b, e, ieph, [](int32_t t, const Row& r) { return t < r.first; });
  if (it == b) return -1;
  --it;
  return ieph <= it->last ? it->row : -1;
}
