#!/usr/bin/env bash
# Times the arc look-up of every record of a day of observations: the linear
# scan against the per-satellite arc index (bench/arc-index/). Builds the
# small program against the library of the build directory. Not a test: it
# only measures.
#
#   bench/arc-index.sh [build-dir] [repeats]     (defaults: build, 20)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
repeats="${2:-20}"
# shellcheck source=bench-program.sh
. "$root/bench/bench-program.sh"
build_bench arc-index "$root/bench/arc-index/arc_index_bench.cpp" "$build"

data="$root/../shared/data"
for f in bjfs-2020001/bjfs0010.20o catalonia-ebre-garr-2010077/EBRE0770.10o; do
  [ -f "$data/$f" ] || { echo "$f: absent, skipped"; continue; }
  echo "== $f"
  "$work/bench" "$data/$f" "$repeats"
done
