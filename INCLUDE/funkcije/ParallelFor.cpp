#include "funkcije/ParallelFor.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

int32_t WorkerThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int32_t>(std::clamp(cores, 1u, 16u));
}

void ParallelFor(int32_t n, int32_t minBlock, const std::function<void(int32_t begin, int32_t end)>& work) {
  if (n <= 0) return;
  const int32_t blocks = std::clamp(n / std::max(minBlock, 1), 1, WorkerThreads());
  if (blocks == 1) {
    work(0, n);
    return;
  }
  std::vector<std::exception_ptr> failed(static_cast<size_t>(blocks));
  auto block = [&](int32_t b) {
    // Blocks differ in size by at most one index.
    const int32_t begin = static_cast<int32_t>(static_cast<int64_t>(n) * b / blocks);
    const int32_t end = static_cast<int32_t>(static_cast<int64_t>(n) * (b + 1) / blocks);
    try {
      work(begin, end);
    } catch (...) {
      failed[static_cast<size_t>(b)] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(blocks - 1));
  int32_t started = 1;
  try {
    for (; started < blocks; ++started) threads.emplace_back(block, started);
  } catch (const std::system_error&) {
    // No thread to be had: the calling thread does the remaining blocks.
  }
  block(0);
  for (int32_t b = started; b < blocks; ++b) block(b);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}
