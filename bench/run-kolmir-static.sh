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
data="$root/../shared/data"

b="$data/bjfs-2020001"
atx="$data/products-2013054/igs08_1719.atx"
[ -f "$b/bjfs0010.20o" ] || { echo "== bjfs-2020001 not present: nothing to time"; exit 0; }

work="$(mktemp -d "${TMPDIR:-/tmp}/kolmir-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The observation file up to (not including) the first epoch at hour h.
cut_hours() {
  awk -v h="$2" 'BEGIN { hdr = 1 }
    hdr { print; if (index($0, "END OF HEADER")) hdr = 0; next }
    /^ [0-9][0-9] +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9.]+ +[0-9] +[0-9]+/ { if ($4 + 0 >= h) exit }
    { print }' "$1" > "$3"
}

# Reference marker position at 2020.0 (README of the data set), m.
ref=(-2148744.558 4426641.166 4044655.804)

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
  # Estimated position (column 4 of the ECEF rows) against the reference, in
  # the local frame at BJFS.
  awk -v rx="${ref[0]}" -v ry="${ref[1]}" -v rz="${ref[2]}" '
    /^  ECEF COORDINATES:/ { ecef = 1 }
    ecef && /^    X: / { x = $4 } ecef && /^    Y: / { y = $4 } ecef && /^    Z: / { z = $4; ecef = 0 }
    /^  # of ITERATIONS/ { it = $5 }
    /^  # of OBS / { nobs = $5 }
    END {
      pi = atan2(0, -1); f = 39.609 * pi / 180; l = 115.892 * pi / 180
      dx = x - rx; dy = y - ry; dz = z - rz
      n = -sin(f) * cos(l) * dx - sin(f) * sin(l) * dy + cos(f) * dz
      e = -sin(l) * dx + cos(l) * dy
      u = cos(f) * cos(l) * dx + cos(f) * sin(l) * dy + sin(f) * dz
      printf "   iterations %s, observations %s\n", it, nobs
      printf "   minus reference: N %.3f  E %.3f  U %.3f  3D %.3f m\n", n, e, u, sqrt(dx * dx + dy * dy + dz * dz)
    }' "$dir/report.txt"
  rm -rf "$dir"
}

for h in 6 12 24; do
  obs="$work/bjfs-${h}h.20o"
  cut_hours "$b/bjfs0010.20o" "$h" "$obs"
  run "bjfs-${h}h-Pc3" "$obs" -lPc3 -pv"$atx"
  run "bjfs-${h}h-Pc3-L3-tropo" "$obs" -lPc3,L3 -ti02:00:00 -pv"$atx"
  rm -f "$obs"
done
