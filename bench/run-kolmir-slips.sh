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

# RINEX 2 with 7 types: two lines a satellite, L1 and L2 the first two fields.
python3 - "$b/bjfs0010.20o" "$work/slipped.20o" <<'PY'
import sys
slips = {"G05": (120, 245, 5, 5), "G13": (150, 306, 3, 5), "G30": (1800, 2035, -7, -4)}
src, dst = sys.argv[1], sys.argv[2]
lines = open(src).read().split("\n")
out, i, epoch = [], 0, -1
while i < len(lines) and "END OF HEADER" not in lines[i]:
    out.append(lines[i]); i += 1
out.append(lines[i]); i += 1
def shift(field, n):
    return field if not field.strip() or n == 0 else "%14.3f" % (float(field) + n)
while i < len(lines):
    head = lines[i]
    if not head.strip():
        out.append(head); i += 1; continue
    epoch += 1
    n = int(head[29:32]); sats = head[32:68]; out.append(head); i += 1
    while len(sats) < 3 * n:
        sats += lines[i][32:68]; out.append(lines[i]); i += 1
    for s in range(n):
        sat = sats[3 * s:3 * s + 3].replace(" ", "0")
        l = lines[i].ljust(32)
        if sat in slips and slips[sat][0] <= epoch <= slips[sat][1]:
            _, _, n1, n2 = slips[sat]
            l = shift(l[0:14], n1) + l[14:16] + shift(l[16:30], n2) + l[30:]
            l = l.rstrip()
        out.append(l if sat in slips else lines[i]); out.append(lines[i + 1]); i += 2
open(dst, "w").write("\n".join(out))
PY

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
