#!/usr/bin/env bash
# Kolmir's kinematic solution of the BJFS day (2020-001, GPS, 30 s, Pc3 and
# L3, troposphere nodes every 2 h, ANTEX of 2013 with the BJFS antenna): the
# epochs' north, east, up against the run's own static position, per hour
# and over spans, with the run's time and peak memory; then the binary
# residual file decoded by bench/decode-resfile.py against the static
# solution's observation count. Not a test: it only measures.
#
#   bench/run-kolmir-kinematic.sh [path/to/Kolmir]     (default: build/Kolmir)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=step-timing.sh
. "$root/bench/step-timing.sh"
kolmir="$(program_path Kolmir "${1:-$root/build/Kolmir}")"
b="$root/../shared/data/bjfs-2020001"
atx="$root/../shared/data/products-2013054/igs08_1719.atx"
[ -f "$b/bjfs0010.20o" ] || { echo "== bjfs-2020001 not present: nothing to measure"; exit 0; }

work="$(mktemp -d "${TMPDIR:-/tmp}/kolmir-kin.XXXXXX")"
trap 'rm -rf "$work"' EXIT
dir="$work/run"
timed_run Kolmir "$kolmir" "$dir" -r"$b/bjfs0010.20o" -ep"$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3" \
  -ec"$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK" -eo"$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" \
  -bq"$b/ocnload.blq" -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" \
  -tmGPT2,GLPT2 -csG -xSTA,KIN -lPc3,L3 -ti02:00:00 -pv"$atx" \
  -gpk"$dir/kin.plt" -fp"$dir/res.bin"

# Columns 20-22 of the plot file: dN, dE, dU against the static position.
echo "== kinematic minus static, RMS per hour [m] (solved epochs / all)"
awk '!/^#/ { h = int($2 / 3600); c[h]++; n[h] += $20 ^ 2; e[h] += $21 ^ 2; u[h] += $22 ^ 2 }
     END { for (h = 0; h < 24; ++h) if (c[h]) printf "   %02d h  %4d  N %.4f  E %.4f  U %.4f\n", h, c[h],
             sqrt(n[h] / c[h]), sqrt(e[h] / c[h]), sqrt(u[h] / c[h]) }' "$dir/kin.plt"
for span in "0 86400" "3600 86400" "3600 79200"; do
  # shellcheck disable=SC2086
  set -- $span
  awk -v a="$1" -v b="$2" '!/^#/ && $2 >= a && $2 < b { c++; n += $20 ^ 2; e += $21 ^ 2; u += $22 ^ 2 }
       END { printf "   [%5d s, %5d s)  %4d epochs  N %.4f  E %.4f  U %.4f\n", a, b, c, sqrt(n / c),
             sqrt(e / c), sqrt(u / c) }' "$dir/kin.plt"
done
neph=$(awk '/^  # of EPOCHS/ { print $5 }' "$dir/report.txt")
echo "   epochs without a solution (empty table lines): $((neph - $(grep -vc '^#' "$dir/kin.plt"))) of $neph"

echo "== residual file"
echo "   static solution: $(grep '^  # of OBS ' "$dir/report.txt")"
python3 "$root/bench/decode-resfile.py" "$dir/res.bin" | sed 's/^/   /'
