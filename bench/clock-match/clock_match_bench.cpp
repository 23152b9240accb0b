// Times the matching of observation epochs to the epochs of an a-priori
// receiver clock file (-ic): the search from the last match for every epoch
// (ClkErr::FindEpoch, as the matching was done) against the one pass over
// both sorted lists (ClkErr::EpochIndices). Not a test: it only measures and
// checks that both give the same indices.
//
//   clock_match_bench SCRATCH_DIR

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GNSS/ClkErr.h"
#include "GNSS/mjd.h"
#include "PROGINC/ProgramError.h"

namespace {

// A clock file of one day of 1 s epochs on MJD day.
std::string WriteClockFile(const std::string& dir, uint32_t day) {
  const std::string path = dir + "/clock-" + std::to_string(day) + ".clk";
  std::ofstream out(path);
  out << "CLOCK ERROR FILE: bench\nCLOCK REF. SYS. : G\n";
  for (int s = 0; s < 86400; ++s) out << day << " " << s << ".0 " << 0.25 * (s % 7) << "\n";
  return path;
}

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  prgutil::PrgName = "clock_match_bench";
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SCRATCH_DIR\n", argv[0]);
    return 2;
  }
  const uint32_t obsDay = 58849;
  std::vector<mjd> epochs;  // one day at 1 Hz
  for (int s = 0; s < 86400; ++s) epochs.emplace_back(obsDay, static_cast<long double>(s));
  const long double tol = 1.0e-3L;  // s, as Kolmir matches

  std::printf("%-28s %10s %14s %14s %8s\n", "clock file", "matched", "search [s]", "one pass [s]", "answers");
  const struct {
    const char* name;
    uint32_t day;
  } cases[] = {{"same day (every epoch)", obsDay}, {"another day (no epoch)", obsDay + 1}};
  for (const auto& c : cases) {
    ClkErr clk;
    const std::string path = WriteClockFile(argv[1], c.day);
    clk.SetFile(path.c_str());
    clk.ReadFile();

    auto t0 = std::chrono::steady_clock::now();
    std::vector<int32_t> search;
    search.reserve(epochs.size());
    int32_t next = 0;
    for (const mjd& t : epochs) {
      const int32_t k = clk.FindEpoch(t, tol, next);
      search.push_back(k);
      if (k >= 0) next = k + 1;
    }
    const double tSearch = Seconds(t0);

    t0 = std::chrono::steady_clock::now();
    const std::vector<int32_t> pass = clk.EpochIndices(epochs, tol);
    const double tPass = Seconds(t0);

    long matched = 0;
    for (const int32_t k : pass) matched += k >= 0;
    std::printf("%-28s %10ld %14.3f %14.3f %8s\n", c.name, matched, tSearch, tPass,
                search == pass ? "agree" : "DIFFER");
  }
  return 0;
}
