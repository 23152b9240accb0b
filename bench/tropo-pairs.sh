#!/usr/bin/env bash
# Runs every troposphere model and mapping-function pair of -tm in both
# programs on the README samples, with and without a VMF1 file (-vm) and a
# GPT2 grid (-g2), and with VMF1 files that lack the station or the data's
# epochs. Prints one line per run: program, pair, files, exit status, and
# either the estimated position's difference from the SAAST,NIELL run
# (largest coordinate and 3-D, mm; Kolmir: marker, Tesvar: fixed rover) or
# the error text that stopped the run.
#
#   bench/tropo-pairs.sh [BUILD_DIR]
#
# The VMF1 files are written here: six-hourly zh from Saastamoinen's
# hydrostatic delay on the standard atmosphere at the station, zw 0.1 m, and
# ah, aw the mean terms of the nearest GPT2 grid cell, for the day of each
# sample and the day after. The GPT2 grid is ../shared/data's; the script
# stops when it is absent.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
grid="$root/../shared/data/bjfs-2020001/gpt2_5.grd"
[ -f "$grid" ] || { echo "GPT2 grid $grid absent: skipped"; exit 0; }
work="$(mktemp -d "${TMPDIR:-/tmp}/tropo-pairs.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# point lat(deg) lon(deg) h(m) first-MJD-day
python3 - "$grid" "$work" <<'PY'
import math, sys
grid, work = sys.argv[1], sys.argv[2]
stations = [("BJFS", 39.6086, 115.8925, 87.4, 58849),
            ("3040", 35.1321, 139.6243, 75.8, 53462),
            ("0759", 35.1609, 139.6138, 70.2, 53462)]
cells = []
for line in open(grid):
    if line.startswith('%'): continue
    w = line.split()
    cells.append((float(w[0]), float(w[1]), float(w[24]) / 1000, float(w[29]) / 1000))
def series(name, lat, lon, h, day0, shift):
    lon360 = lon % 360
    c = min(cells, key=lambda c: (c[0] - lat) ** 2 + (c[1] - lon360) ** 2)
    p = 1013.25 * (1 - 0.0000226 * h) ** 5.225
    zh = 0.0022768 * p / (1 - 0.00266 * math.cos(2 * math.radians(lat)) - 0.00028 * h / 1000)
    out = []
    for lab, v in (("zh", zh), ("zw", 0.1), ("ah", c[2]), ("aw", c[3])):
        nodes = [(day0 + shift + k // 4, 21600 * (k % 4)) for k in range(5)]
        out.append("%s %s %d %s" % (name, lab, len(nodes), " ".join("%d %d %.6f" % (d, s, v) for d, s in nodes)))
    return out
def write(path, lines):
    open(path, "w").write("\n".join(lines) + "\n")
full = sum((series(*s, 0) for s in stations), [])
write(work + "/vmf1.txt", full)
write(work + "/vmf1-nostation.txt", series("OTHR", 39.6, 115.9, 87.0, 58849, 0) + series("OTHR", 35.1, 139.6, 75.0, 53462, 0))
write(work + "/vmf1-otherday.txt", sum((series(*s, 10) for s in stations), []))
PY

models="SAAST HOPF VIENNA GPT GPT2"
mappings="NIELL CHAO DAVIS MARINI UNB3 VMF1 GLPT2"
variants="none vm g2 vm+g2 vm-nostation vm-otherday"

# Estimated X Y Z of the last coordinate block named by $2 in report $1.
position() {
  awk -v h="$2" '{ l = $0; gsub(/^[ \t]+|[ \t]+$/, "", l) } l == h { n = 0; b = 1; next }
    b && ($1 == "X:" || $1 == "Y:" || $1 == "Z:") { v[++n] = $4; if (n == 3) { b = 0; x = v[1]; y = v[2]; z = v[3] } }
    END { if (x != "") print x, y, z }' "$1"
}

run() {  # program pair variant -> prints exit status, report path
  local prg="$1" pair="$2" var="$3" out="$work/$1-$2-$3.txt" files=()
  case "$var" in
    vm) files=("-vm$work/vmf1.txt") ;;
    g2) files=("-g2$grid") ;;
    vm+g2) files=("-vm$work/vmf1.txt" "-g2$grid") ;;
    vm-nostation) files=("-vm$work/vmf1-nostation.txt" "-g2$grid") ;;
    vm-otherday) files=("-vm$work/vmf1-otherday.txt" "-g2$grid") ;;
  esac
  local status=0
  if [ "$prg" = Kolmir ]; then
    (cd "$root/examples/bjfs-2020001" && "$build/Kolmir" -rbjfs0010.20o -epWUM0MGXFIN_20200010000_01D_15M_ORB.SP3 \
      -ecWHU5MGXFIN_20200010000_01D_30S_CLK.CLK -eoWUM0MGXFIN_20200010000_01D_01D_ERP.ERP -pvigs08_1719_bjfs.atx \
      -bqbjfs.blq -csG -lPc3,L3 -tm"$pair" -ti01:00:00 -xSTA "${files[@]}" -wo"$out" -we"$out.err") || status=$?
  else
    (cd "$root/examples/geonet-0759-3040-2005092" && "$build/Tesvar" -r3040_0759_2005092.sd -eg30400920.05n \
      -pvigs05_gps_trm29659.atx -bqgeonet_0759_3040.blq -csG -me10 -tm"$pair" -lC1,P2,L1,L2,L3 -xSTA,KIN -st \
      -faROUND "${files[@]}" -wo"$out" -we"$out.err") || status=$?
  fi
  echo "$status $out"
}

for prg in Kolmir Tesvar; do
  heading="ECEF COORDINATES:"; [ "$prg" = Tesvar ] && heading="ROVER ECEF COORDINATES:"
  read -r _ refout < <(run "$prg" SAAST,NIELL none)
  ref="$(position "$refout" "$heading")"
  echo "== $prg: SAAST,NIELL at $ref"
  printf '%-7s %-14s %-13s %4s  %s\n' program pair files exit "max|d| 3-D [mm] / error"
  for m in $models; do
    for f in $mappings; do
      for var in $variants; do
        case "$var" in vm-*) case "$m,$f" in VIENNA,*|*,VMF1) ;; *) continue ;; esac ;; esac
        read -r status out < <(run "$prg" "$m,$f" "$var")
        if [ "$status" = 0 ]; then
          pos="$(position "$out" "$heading")"
          what="$(awk -v a="$ref" -v b="$pos" 'BEGIN { split(a, p); split(b, q); m = 0; s = 0
            for (k = 1; k <= 3; ++k) { d = (q[k] - p[k]) * 1000; s += d * d; if (d < 0) d = -d; if (d > m) m = d }
            printf "%7.1f %7.1f", m, sqrt(s) }')"
        else
          what="$(grep -m1 -o 'Error -> .* \*\*\*\*' "$out" | sed 's/ \*\*\*\*$//')"
        fi
        printf '%-7s %-14s %-13s %4s  %s\n' "$prg" "$m,$f" "$var" "$status" "$what"
      done
    done
  done
done
