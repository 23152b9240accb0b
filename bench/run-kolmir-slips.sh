#!/usr/bin/env bash
# Kolmir's static solution of the BJFS day (30 s, GPS) with integer cycle
# slips written into the observation file. Not a test: it only measures.
#
#   bench/run-kolmir-slips.sh [path/to/Kolmir]             (default: build/Kolmir)
#   bench/run-kolmir-slips.sh --flagged [path/to/Kolmir]
#
# Slips (L1, L2 cycles) over epochs (counted from 0) inside arcs of the clean
# day: G05 (5, 5) at 120-245, G13 (3, 5) at 150-306, G30 (-7, -4) at 1800-2035;
# the phases step at the first epoch of the span and back after its last.
#
# Default: once with the arc connection (the default) and once without it
# (-ca), next to the clean file: arcs tested and joined, ambiguity unknowns,
# and the position against the reference.
#
# --flagged: the slip (3, 2), (1, 0), (0, 1), (1, 1) or (9, 7) in turn, with
# and without the loss-of-lock indicator's bit 0 set on L1 and L2 at every
# step, under the default L4 screening and under -tc0.02,0.002L, in two
# layouts: "mid", one step in the middle of an arc of the clean day that
# stays to the end of the file (G05 at epoch 107 of 0-214, G13 at 153 of
# 0-306, G30 at 1722 of 1439-2005); "span", the three spans above. Each row:
# the position minus that of the clean file under the same -tc (N, E, U, 3D
# in mm), the precision the report gives (N, E, U in mm) and the arcs tested
# and joined by the connection. Figures: bench/kolmir-flagged-slips.md.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
flagged=0
if [ "${1:-}" = "--flagged" ]; then
  flagged=1
  shift
fi
kolmir="${1:-$root/build/Kolmir}"
# shellcheck source=bjfs-kolmir.sh
. "$root/bench/bjfs-kolmir.sh"
bjfs_setup kolmir-slips

# inject DST N1,N2|- LLI(0|1) [mid]: the BJFS day with the slips of every
# span (N1,N2 replaces each span's own; "-" keeps them) by
# bench/inject-slips.py; LLI 1 sets bit 0 of both phases' indicator at the
# steps; mid puts one step in the middle of each arc instead.
inject() {
  local dst="$1" size="$2" lli="$3" layout="${4:-span}" specs=() flag=()
  if [ "$layout" = mid ]; then
    specs=(G05:107:5:5 G13:153:3:5 G30:1722:-7:-4)
  else
    specs=(G05:120-245:5:5 G13:150-306:3:5 G30:1800-2035:-7:-4)
  fi
  if [ "$size" != - ]; then
    local n1="${size%,*}" n2="${size#*,}" k
    for k in "${!specs[@]}"; do specs[k]="${specs[k]%:*:*}:$n1:$n2"; done
  fi
  [ "$lli" = 1 ] && flag=(--flag)
  "$root/bench/inject-slips.py" "${flag[@]}" "$b/bjfs0010.20o" "$dst" "${specs[@]}"
}

# run OBS REPORT [OPTION...]
run() {
  local obs="$1" report="$2"
  shift 2
  "$kolmir" -r"$obs" -ep"$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3" \
    -ec"$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK" -eo"$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" \
    -bq"$b/ocnload.blq" -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" \
    -tmGPT2,GLPT2 -csG -xSTA -lPc3,L3 -ti02:00:00 -pv"$atx" "$@" > "$report" 2> /dev/null
}

# Pairs tested and joined (- without a connection), ambiguity unknowns.
counts() {
  awk '/^  # of possible ambiguities to fix/ { tested = $NF }
       /^  # of fixed\/connected ambiguities/ { joined = $NF }
       /^  # of AMBIGUITIES:/ { amb = $NF }
       END { printf "   pairs tested %s, joined %s, ambiguities %s\n", tested != "" ? tested : "-", joined != "" ? joined : "-", amb }' "$1"
}

if [ "$flagged" -eq 0 ]; then
  inject "$work/slipped.20o" - 0
  for obs in "$b/bjfs0010.20o" "$work/slipped.20o"; do
    for con in "" "-ca"; do
      echo "== $(basename "$obs") ${con:-connection on}"
      run "$obs" "$work/report.txt" $con
      counts "$work/report.txt"
      bjfs_offset "$work/report.txt"
    done
  done
  exit 0
fi

# One row: REPORT minus CLEAN in the local frame at BJFS (mm), the report's
# N, E, U precision (mm), pairs tested and joined.
row() {
  awk -v label="$1" '
    FNR == 1 { f++ }
    /^  ECEF COORDINATES:/ { ecef = 1 }
    ecef && /^    X: / { x[f] = $4 } ecef && /^    Y: / { y[f] = $4 } ecef && /^    Z: / { z[f] = $4; ecef = 0 }
    f == 2 && /^    N: / { sn = $NF } f == 2 && /^    E: / { se = $NF } f == 2 && /^    U: / { su = $NF }
    f == 2 && /^  # of possible ambiguities to fix/ { tested = $NF }
    f == 2 && /^  # of fixed\/connected ambiguities/ { joined = $NF }
    END {
      pi = atan2(0, -1); p = 39.609 * pi / 180; l = 115.892 * pi / 180
      dx = x[2] - x[1]; dy = y[2] - y[1]; dz = z[2] - z[1]
      n = -sin(p) * cos(l) * dx - sin(p) * sin(l) * dy + cos(p) * dz
      e = -sin(l) * dx + cos(l) * dy
      u = cos(p) * cos(l) * dx + cos(p) * sin(l) * dy + sin(p) * dz
      printf "| %-29s | %6.1f | %6.1f | %6.1f | %6.1f | %4.1f %4.1f %4.1f | %3s / %3s |\n", label,
        1000 * n, 1000 * e, 1000 * u, 1000 * sqrt(dx * dx + dy * dy + dz * dz), 1000 * sn, 1000 * se, 1000 * su, tested, joined
    }' "$2" "$3"
}

echo "| case | dN mm | dE mm | dU mm | 3D mm | sigma N E U mm | tested / joined |"
echo "|---|---|---|---|---|---|---|"
for tc in "" "-tc0.02,0.002L"; do
  run "$b/bjfs0010.20o" "$work/clean.txt" $tc
  row "clean ${tc:-default -tc}" "$work/clean.txt" "$work/clean.txt"
  for layout in mid span; do
    for size in 3,2 1,0 0,1 1,1 9,7; do
      for lli in 0 1; do
        inject "$work/slipped.20o" "$size" "$lli" "$layout"
        run "$work/slipped.20o" "$work/report.txt" $tc
        label="$layout ($size)"
        [ "$lli" = 1 ] && label="$label LLI"
        row "$label ${tc:-default}" "$work/clean.txt" "$work/report.txt"
      done
    done
  done
done
