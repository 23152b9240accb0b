#!/usr/bin/env bash
# Kolmir's static solution of the BJFS day (30 s, GPS) with cycle slips of a
# few L1, L2 cycles written into the observation file without a loss-of-lock
# indicator, at the default L4 thresholds and with -tc0.02,0.002L: L4 arcs,
# pairs tested and joined by the connection, ambiguity unknowns, and the
# position against the reference (README's section on cycle slips). Not a
# test: it only measures.
#
#   bench/run-kolmir-l4-slips.sh [path/to/Kolmir]     (default: build/Kolmir)
#
# Slips from epoch 1740 (14:30) to the end of the day: G01 (3, 2),
# G07 (1, 0), G30 (0, 1), G08 (1, 1); then the same with G11 (9, 7) added.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolmir="${1:-$root/build/Kolmir}"
# shellcheck source=bjfs-kolmir.sh
. "$root/bench/bjfs-kolmir.sh"
bjfs_setup kolmir-l4-slips

four=(G01:1740:3:2 G07:1740:1:0 G30:1740:0:1 G08:1740:1:1)
"$root/bench/inject-slips.py" "$b/bjfs0010.20o" "$work/four.20o" "${four[@]}"
"$root/bench/inject-slips.py" "$b/bjfs0010.20o" "$work/five.20o" "${four[@]}" G11:1740:9:7

for obs in "$b/bjfs0010.20o" "$work/four.20o" "$work/five.20o"; do
  for tc in "" -tc0.02,0.002L; do
    echo "== $(basename "$obs") ${tc:-default thresholds}"
    "$kolmir" -r"$obs" -ep"$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3" \
      -ec"$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK" -eo"$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" \
      -bq"$b/ocnload.blq" -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" \
      -tmGPT2,GLPT2 -csG -xSTA -lPc3,L3 -ti02:00:00 -pv"$atx" $tc > "$work/report.txt" 2> /dev/null
    awk '/^   Number of L4 ambiguities/ { l4 = $NF }
         /^  # of possible ambiguities to fix/ { tested = $NF }
         /^  # of fixed\/connected ambiguities/ { joined = $NF }
         /^  # of AMBIGUITIES:/ { amb = $NF }
         END { printf "   L4 arcs %s, pairs tested %s, joined %s, ambiguities %s\n", l4, tested, joined, amb }' \
      "$work/report.txt"
    bjfs_offset "$work/report.txt"
  done
done
