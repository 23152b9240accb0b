#include "GNSS/SatRecordIndex.h"

#include <algorithm>
#include <cstddef>

namespace {

// The rule over one satellite's rows in file order; the previous row is
// always the one before the current in this list.
int32_t ChooseInList(const std::vector<int32_t>& rows, const mjd& t, const matrix<mjd>& epoch) {
  if (rows.empty()) return -1;
  if (t < epoch(rows[0])) return rows[0];
  for (std::size_t j = 1; j < rows.size(); ++j) {
    const mjd& ep = epoch(rows[j - 1]);
    const mjd& er = epoch(rows[j]);
    if (t <= er && t >= ep) return (t - ep > er - t) ? rows[j] : rows[j - 1];
  }
  return rows.back();
}

// Epoch a not later than b, compared exactly (day, then second of day).
bool NotAfter(const mjd& a, const mjd& b) {
  return a.GetMJDay() < b.GetMJDay() || (a.GetMJDay() == b.GetMJDay() && a.GetSecond() <= b.GetSecond());
}

}  // namespace

int32_t ChooseRecordByScan(const matrix<int16_t>& sat, const matrix<mjd>& epoch, int32_t n, int32_t st,
                           const mjd& t) {
  bool havePrev = false;
  int32_t p = 0;
  for (int32_t r = 0; r < n; ++r) {
    if (sat(r) != st) continue;
    const mjd& er = epoch(r);
    if (!havePrev) {
      if (t < er) return r;
      p = r;
      havePrev = true;
      continue;
    }
    const mjd& ep = epoch(p);
    if (t <= er && t >= ep) return (t - ep > er - t) ? r : p;
    p = r;
  }
  return havePrev ? p : -1;
}

void SatRecordIndex::Clear() {
  rows_.clear();
  ascending_.clear();
  nrec_ = -1;
}

void SatRecordIndex::Build(const matrix<int16_t>& sat, const matrix<mjd>& epoch, int32_t n) {
  Clear();
  int32_t maxSat = -1;
  for (int32_t r = 0; r < n; ++r) {
    if (sat(r) < 0) return;
    maxSat = std::max<int32_t>(maxSat, sat(r));
  }
  rows_.assign(static_cast<std::size_t>(maxSat + 1), {});
  ascending_.assign(rows_.size(), 1);
  for (int32_t r = 0; r < n; ++r) {
    const std::size_t s = static_cast<std::size_t>(sat(r));
    if (!rows_[s].empty() && !NotAfter(epoch(rows_[s].back()), epoch(r))) ascending_[s] = 0;
    rows_[s].push_back(r);
  }
  nrec_ = n;
}

int32_t SatRecordIndex::Find(int32_t st, const mjd& t, const matrix<mjd>& epoch) const {
  if (st < 0 || static_cast<std::size_t>(st) >= rows_.size()) return -1;
  const std::vector<int32_t>& rows = rows_[static_cast<std::size_t>(st)];
  if (rows.empty()) return -1;
  if (!ascending_[static_cast<std::size_t>(st)]) return ChooseInList(rows, t, epoch);
  if (t < epoch(rows[0])) return rows[0];
  // With ascending epochs "t <= epoch" holds from some row on and
  // "t >= epoch" up to some row, so the first enclosing pair, if any, ends at
  // the first row j >= 1 not earlier than t.
  const auto it = std::partition_point(rows.begin() + 1, rows.end(), [&](int32_t r) { return !(t <= epoch(r)); });
  if (it != rows.end()) {
    const mjd& ep = epoch(*(it - 1));
    const mjd& er = epoch(*it);
    if (t >= ep) return (t - ep > er - t) ? *it : *(it - 1);
  }
  return rows.back();
}
