#ifndef FUNKCIJE_PARALLELFOR_H
#define FUNKCIJE_PARALLELFOR_H

// Independent work over the indices [0, n) spread over the machine's cores:
// contiguous blocks, one per thread, the calling thread taking the first.
// Every index is done exactly once whatever the thread count, so work that
// writes only what belongs to its own indices gives the same result as one
// plain loop.

#include <cstdint>
#include <functional>

// Threads a parallel loop may use: the machine's cores, at least 1, at most
// 16 (the blocks of a loop are too small for more to pay).
int32_t WorkerThreads();

// work(begin, end) for contiguous blocks covering [0, n). A block has at
// least minBlock indices, so a short loop runs on the calling thread alone.
// An exception of any block is raised again here once every block ended.
// The threads are started by the first loop and wait between loops; loops
// of several calling threads take turns, and work must not start a loop of
// its own.
void ParallelFor(int32_t n, int32_t minBlock, const std::function<void(int32_t begin, int32_t end)>& work);

#endif
