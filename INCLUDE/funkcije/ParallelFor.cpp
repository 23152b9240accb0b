#include "funkcije/ParallelFor.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Threads kept waiting between loops: starting a thread costs far more than
// a block of a typical loop. The pool lives until the process ends and its
// threads are never joined, so that an exit never waits for them; blocks no
// thread takes are done by the calling thread.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
  }

  // block(b) for b in [0, blocks), on the pool's threads and the calling
  // thread; returns when every block has ended. One loop at a time.
  void Run(int32_t blocks, const std::function<void(int32_t)>& block) {
    std::lock_guard<std::mutex> oneLoop(loop_);
    {
      std::lock_guard<std::mutex> lock(m_);
      block_ = &block;
      blocks_ = blocks;
      next_ = 0;
      ended_ = 0;
      ++generation_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock<std::mutex> lock(m_);
    allEnded_.wait(lock, [&] { return ended_ == blocks_; });
    block_ = nullptr;
  }

 private:
  WorkerPool() {
    const int32_t n = WorkerThreads() - 1;
    for (int32_t i = 0; i < n; ++i) {
      try {
        std::thread([this] { Wait(); }).detach();
      } catch (const std::system_error&) {
        break;  // fewer threads: the calling thread takes what is left
      }
    }
  }

  // Blocks of the current loop until none is left.
  void Work() {
    std::unique_lock<std::mutex> lock(m_);
    while (block_ != nullptr && next_ < blocks_) {
      const int32_t b = next_++;
      const std::function<void(int32_t)>& block = *block_;
      lock.unlock();
      block(b);
      lock.lock();
      if (++ended_ == blocks_) allEnded_.notify_all();
    }
  }

  [[noreturn]] void Wait() {
    uint64_t seen = 0;
    while (true) {
      {
        std::unique_lock<std::mutex> lock(m_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
      }
      Work();
    }
  }

  std::mutex loop_;  // one loop at a time
  std::mutex m_;     // guards the members below
  std::condition_variable wake_, allEnded_;
  const std::function<void(int32_t)>* block_ = nullptr;
  int32_t blocks_ = 0, next_ = 0, ended_ = 0;
  uint64_t generation_ = 0;  // counts the loops
};

}  // namespace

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
  const std::function<void(int32_t)> block = [&](int32_t b) {
    // Blocks differ in size by at most one index.
    const int32_t begin = static_cast<int32_t>(static_cast<int64_t>(n) * b / blocks);
    const int32_t end = static_cast<int32_t>(static_cast<int64_t>(n) * (b + 1) / blocks);
    try {
      work(begin, end);
    } catch (...) {
      failed[static_cast<size_t>(b)] = std::current_exception();
    }
  };
  WorkerPool::Instance().Run(blocks, block);
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}
