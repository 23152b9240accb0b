#!/usr/bin/env bash
# Times the matching of a day of 1 Hz observation epochs to an a-priori
# receiver clock file (-ic) of the same and of another day: the search from
# the last match for each epoch against the one pass over both sorted lists
# (bench/clock-match/). Builds the small program against the library of the
# build directory. Not a test: it only measures.
#
#   bench/clock-match.sh [build-dir]     (default: build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
# shellcheck source=bench-program.sh
. "$root/bench/bench-program.sh"
build_bench clock-match "$root/bench/clock-match/clock_match_bench.cpp" "$build"
"$work/bench" "$work"
