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
data="$root/../shared/data"
b="$data/bjfs-2020001"
atx="$data/products-2013054/igs08_1719.atx"
[ -f "$b/bjfs0010.20o" ] || { echo "== bjfs-2020001 not present: nothing to measure"; exit 0; }

work="$(mktemp -d "${TMPDIR:-/tmp}/kolmir-slips.XXXXXX")"
trap 'rm -rf "$work"' EXIT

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

# Reference marker position at 2020.0 (README of the data set), m.
neu() {
  awk -v rx=-2148744.558 -v ry=4426641.166 -v rz=4044655.804 '
    /^  ECEF COORDINATES:/ { ecef = 1 }
    ecef && /^    X: / { x = $4 } ecef && /^    Y: / { y = $4 } ecef && /^    Z: / { z = $4; ecef = 0 }
    /^  # of possible ambiguities to fix/ { tested = $NF }
    /^  # of fixed\/connected ambiguities/ { joined = $NF }
    /^  # of AMBIGUITIES:/ { amb = $NF }
    END {
      pi = atan2(0, -1); f = 39.609 * pi / 180; l = 115.892 * pi / 180
      dx = x - rx; dy = y - ry; dz = z - rz
      n = -sin(f) * cos(l) * dx - sin(f) * sin(l) * dy + cos(f) * dz
      e = -sin(l) * dx + cos(l) * dy
      u = cos(f) * cos(l) * dx + cos(f) * sin(l) * dy + sin(f) * dz
      printf "   pairs tested %s, joined %s, ambiguities %s\n", tested != "" ? tested : "-", joined != "" ? joined : "-", amb
      printf "   minus reference: N %.3f  E %.3f  U %.3f  3D %.3f m\n", n, e, u, sqrt(dx * dx + dy * dy + dz * dz)
    }' "$1"
}

for obs in "$b/bjfs0010.20o" "$work/slipped.20o"; do
  for con in "" "-ca"; do
    echo "== $(basename "$obs") ${con:-connection on}"
    "$kolmir" -r"$obs" -ep"$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3" \
      -ec"$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK" -eo"$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" \
      -bq"$b/ocnload.blq" -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" \
      -tmGPT2,GLPT2 -csG -xSTA -lPc3,L3 -ti02:00:00 -pv"$atx" $con > "$work/report.txt" 2> /dev/null
    neu "$work/report.txt"
  done
done
