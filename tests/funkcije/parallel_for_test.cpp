// The parallel loop: every index once, in blocks of the size asked, and a
// failure of any block reported to the caller.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "funkcije/ParallelFor.h"

namespace {

TEST(ParallelFor, EveryIndexExactlyOnce) {
  struct Row {
    int32_t n, minBlock;
  } rows[] = {{0, 1}, {1, 1}, {7, 1}, {63, 64}, {64, 64}, {1000, 1}, {1001, 64}, {100000, 7}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    std::vector<std::atomic<int>> done(static_cast<size_t>(r.n));
    std::atomic<int32_t> blocks{0}, smallest{r.n};
    ParallelFor(r.n, r.minBlock, [&](int32_t begin, int32_t end) {
      ++blocks;
      int32_t expect = smallest.load();
      while (end - begin < expect && !smallest.compare_exchange_weak(expect, end - begin)) {
      }
      for (int32_t i = begin; i < end; ++i) ++done[static_cast<size_t>(i)];
    });
    for (const std::atomic<int>& d : done) EXPECT_EQ(d.load(), 1);
    if (r.n == 0) {
      EXPECT_EQ(blocks.load(), 0);
      continue;
    }
    EXPECT_LE(blocks.load(), WorkerThreads());
    // No block below the minimum unless the whole loop is.
    EXPECT_GE(smallest.load(), std::min(r.n, r.minBlock));
  }
}

TEST(ParallelFor, FailureOfABlockReachesTheCaller) {
  std::atomic<int32_t> covered{0};
  EXPECT_THROW(ParallelFor(10000, 1,
                           [&](int32_t begin, int32_t end) {
                             covered += end - begin;
                             if (begin > 0) throw std::runtime_error("block");
                           }),
               std::runtime_error);
  // Every block ran to its end before the failure was raised.
  EXPECT_EQ(covered.load(), 10000);
}

// A run ends with exit while the pool's threads wait for work: the exit
// does not wait for them. (The child re-executes the test program, so that
// it starts the pool itself.)
TEST(ParallelFor, ExitWhileThreadsWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atomic<int32_t> done{0};
        ParallelFor(1000, 1, [&](int32_t begin, int32_t end) { done += end - begin; });
        std::exit(done.load() == 1000 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
