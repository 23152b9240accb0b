#!/usr/bin/env bash
# Kolmir's static solution of the BJFS day (30 s, GPS) with integer cycle
# slips written into the observation file, once with the arc connection (the
# default) and once without it (-ca), next to the clean file: arcs tested and
# joined, ambiguity unknowns, and the position against the reference. Not a
# test: it only measures.
#
#   bench/run-kolmir-slips.sh [path/to/Kolmir]     (default: build/Kolmir)
#
# Slips (L1, L2 cycles) over epochs (counted from 0) inside arcs of the clean
# day: G05 (5, 5) at 120-245, G13 (3, 5) at 150-306, G30 (-7, -4) at 1800-2035.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolmir="${1:-$root/build/Kolmir}"
# shellcheck source=bjfs-kolmir.sh
. "$root/bench/bjfs-kolmir.sh"
bjfs_setup kolmir-slips

"$root/bench/inject-slips.py" "$b/bjfs0010.20o" "$work/slipped.20o" G05:120-245:5:5 G13:150-306:3:5 \
  G30:1800-2035:-7:-4

# Pairs tested and joined (- without a connection), ambiguity unknowns.
counts() {
  awk '/^  # of possible ambiguities to fix/ { tested = $NF }
       /^  # of fixed\/connected ambiguities/ { joined = $NF }
       /^  # of AMBIGUITIES:/ { amb = $NF }
       END { printf "   pairs tested %s, joined %s, ambiguities %s\n", tested != "" ? tested : "-", joined != "" ? joined : "-", amb }' "$1"
}

for obs in "$b/bjfs0010.20o" "$work/slipped.20o"; do
  for con in "" "-ca"; do
    echo "== $(basename "$obs") ${con:-connection on}"
    "$kolmir" -r"$obs" -ep"$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3" \
      -ec"$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK" -eo"$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" \
      -bq"$b/ocnload.blq" -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" \
      -tmGPT2,GLPT2 -csG -xSTA -lPc3,L3 -ti02:00:00 -pv"$atx" $con > "$work/report.txt" 2> /dev/null
    counts "$work/report.txt"
    bjfs_offset "$work/report.txt"
  done
done
