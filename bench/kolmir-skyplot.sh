#!/usr/bin/env bash
# Kolmir's elevation and azimuth of every BJFS 2020-001 record against the
# independent computation of bench/skyplot-check.py, with precise (SP3) and
# with broadcast orbits; the reference always from the SP3 file.
#
#   bench/kolmir-skyplot.sh KOLMIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 KOLMIR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
d="$root/../shared/data/bjfs-2020001"
kolmir="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sp3="$d/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"
work="$(mktemp -d "${TMPDIR:-/tmp}/kolmir-skyplot.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
# Antenna reference point of the run: header position + 0.0465 m up.
arp="-2148744.6687 4426641.6149 4044656.5514"
for orbit in "-ep$sp3" "-eg$d/brdc0010.20n"; do
  "$kolmir" -r"$d/bjfs0010.20o" "$orbit" -csG -lPc3,L3 -xSTA -spsky.txt >report.txt 2>log.txt
  grep -q "A-priori PHASE CENTER coordinates" report.txt
  echo "${orbit:0:3}: $(python3 "$root/bench/skyplot-check.py" sky.txt "$sp3" $arp)"
done
