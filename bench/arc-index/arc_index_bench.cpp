// Arc look-up of every record of a RINEX file: the linear scan GetAmbIndex
// against the per-satellite index AmbArcIndex, on the arcs of the file's L4
// and MW screening (every record taken above the mask). Prints the arc and
// record counts, the seconds of each look-up pass and whether every answer
// agrees. Not a test: it only measures.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "GNSS/RINEX.h"
#include "GNSSf2/AmbArcIndex.h"
#include "GNSSf2/GetAmbIndex.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RINEX_OBS_FILE [repeats]\n", argv[0]);
    return 2;
  }
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 1;
  RINEXHeader h;
  RINEXData d(h);
  RINEX r(h, d);
  r.SetFile(argv[1]);
  r.ReadFile();
  d.SetLC_L4();
  d.SetLC_MW(!h.iP1);
  const long double dt = h.GetInterval();
  matrix<long double> elev(d.GetNObs(), 1, 1.0L);
  int32_t n = 0;
  d.ScreenL4Linear(elev, 0.0L, 15, 0.05L, 0.02L, 5.0L * dt + 0.5L, n);
  d.ScreenMW(0.86L, 15, elev, n);

  matrix<int16_t> AP(n, 1);
  matrix<int32_t> AI(n, 4, 0);
  for (int32_t a = 0; a < n; ++a) {
    const AmbArc& x = d.AmbArcs[static_cast<std::size_t>(a)];
    AP(a) = x.sat;
    AI(a, 0) = x.first;
    AI(a, 1) = x.firstRec;
    AI(a, 2) = x.last;
    AI(a, 3) = x.count;
  }

  using clk = std::chrono::steady_clock;
  long long sumScan = 0, sumIndex = 0;
  const auto t0 = clk::now();
  for (int rep = 0; rep < repeats; ++rep)
    for (int32_t i = 0, io = 0; i < d.GetNEpoch(); io += d.nsat(i), ++i)
      for (int32_t k = io; k < io + d.nsat(i); ++k) {
        int32_t a = -1;
        GetAmbIndex(d.sat(k), i, AI, AP, n, a);
        sumScan += a;
      }
  const auto t1 = clk::now();
  const AmbArcIndex index(AP, AI, n);
  for (int rep = 0; rep < repeats; ++rep)
    for (int32_t i = 0, io = 0; i < d.GetNEpoch(); io += d.nsat(i), ++i)
      for (int32_t k = io; k < io + d.nsat(i); ++k) sumIndex += index.Find(d.sat(k), i);
  const auto t2 = clk::now();

  const double scan = std::chrono::duration<double>(t1 - t0).count();
  const double indexed = std::chrono::duration<double>(t2 - t1).count();
  std::printf("arcs %d records %ld repeats %d\n", n, d.GetNObs(), repeats);
  std::printf("GetAmbIndex scan  %.4f s\nAmbArcIndex       %.4f s (build included)\n", scan, indexed);
  std::printf("answers %s\n", sumScan == sumIndex ? "agree" : "DIFFER");
  return sumScan == sumIndex ? 0 : 1;
}
