#!/usr/bin/env bash
# Times Kolmir's static solution on the BJFS day (30 s, GPS) cut to its first
# 6, 12 and 24 hours: per run the moment each step started (from the verbose
# log), the seconds of the static solution alone (ProcStatic to the step
# after it), the whole run's seconds and peak memory, and the estimated
# position against the reference. Not a test: it only measures.
#
#   bench/run-kolmir-static.sh [path/to/Kolmir]     (default: build/Kolmir)
#
# Two observation selections: code only (-lPc3), and code with phase and
# troposphere nodes every 2 h (-lPc3,L3 -ti02:00:00, ANTEX of 2013 with the
# BJFS antenna).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=step-timing.sh
. "$root/bench/step-timing.sh"
kolmir="$(program_path Kolmir "${1:-$root/build/Kolmir}")"
# shellcheck source=bjfs-kolmir.sh
. "$root/bench/bjfs-kolmir.sh"
bjfs_setup kolmir-bench

# The observation file up to (not including) the first epoch at hour h.
cut_hours() {
  awk -v h="$2" 'BEGIN { hdr = 1 }
    hdr { print; if (index($0, "END OF HEADER")) hdr = 0; next }
    /^ [0-9][0-9] +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9.]+ +[0-9] +[0-9]+/ { if ($4 + 0 >= h) exit }
    { print }' "$1" > "$3"
}

run() {
  local name="$1" obs="$2"; shift 2
  local dir="$work/$name"
  echo "== $name"
  timed_run Kolmir "$kolmir" "$dir" -r"$obs" -ep"$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3" \
    -ec"$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK" -eo"$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" \
    -bq"$b/ocnload.blq" -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" \
    -tmGPT2,GLPT2 -csG -xSTA "$@" || return 0
  awk '{ t[$2] = $1; o[++n] = $2 }
       END { for (i = 1; i < n; ++i) if (o[i] == "ProcStatic") printf "   static solution: %.3f s\n", t[o[i + 1]] - t[o[i]] }' \
    "$dir/steps.txt"
  awk '/^  # of ITERATIONS/ { it = $5 } /^  # of OBS / { nobs = $5 }
       END { printf "   iterations %s, observations %s\n", it, nobs }' "$dir/report.txt"
  bjfs_offset "$dir/report.txt"
  rm -rf "$dir"
}

for h in 6 12 24; do
  obs="$work/bjfs-${h}h.20o"
  cut_hours "$b/bjfs0010.20o" "$h" "$obs"
  run "bjfs-${h}h-Pc3" "$obs" -lPc3 -pv"$atx"
  run "bjfs-${h}h-Pc3-L3-tropo" "$obs" -lPc3,L3 -ti02:00:00 -pv"$atx"
  rm -f "$obs"
done
