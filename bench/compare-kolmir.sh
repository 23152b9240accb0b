#!/usr/bin/env bash
# Runs two Kolmir builds on the same inputs and compares every report and
# result file byte by byte; only the report date and the elapsed seconds are
# masked. For speed work that must not change a single printed digit.
#
#   bench/compare-kolmir.sh OLD_KOLMIR NEW_KOLMIR
#
# Cases on the BJFS day (2020-001, GPS, 30 s, WUM orbits, WHU clocks, ERP,
# BLQ, DCB, GPT2; skipped when ../shared/data lacks it): static Pc3; static
# Pc3+L3 with troposphere nodes every 2 h and the troposphere, clock and
# static plot files; kinematic Pc3+L3 with the kinematic plot and the binary
# residual file. Exit status 0 when every case is identical, 1 otherwise.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 OLD_KOLMIR NEW_KOLMIR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
data="$root/../shared/data"
# shellcheck source=compare-outputs.sh
. "$root/bench/compare-outputs.sh"
take_builds "$1" "$2"

b="$data/bjfs-2020001"
atx="$data/products-2013054/igs08_1719.atx"
if [ ! -f "$b/bjfs0010.20o" ] || [ ! -f "$atx" ]; then
  echo "bjfs: skipped (data absent)"; exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/compare-kolmir.XXXXXX")"
trap 'rm -rf "$work"' EXIT

failed=0
# run_case NAME ARGS... : runs both builds, each in a run folder of its own
# with the inputs linked in, so that both reports name the same paths.
run_case() {
  local name="$1"
  shift
  local side exe
  for side in old new; do
    exe="$old"; [ "$side" = new ] && exe="$new"
    local run="$work/$name/run-$side" out="$work/$name/$side"
    mkdir -p "$run" "$out"
    ln -s "$b"/* "$atx" "$run"/
    (cd "$run" && "$exe" -rbjfs0010.20o -epWUM0MGXFIN_20200010000_01D_15M_ORB.SP3 \
        -ecWHU5MGXFIN_20200010000_01D_30S_CLK.CLK -eoWUM0MGXFIN_20200010000_01D_01D_ERP.ERP \
        -bqocnload.blq -cb2P1C12001_RINEX.DCB -cb3P2C22001_RINEX.DCB -g2gpt2_5.grd -tmGPT2,GLPT2 -csG \
        -pv"$(basename "$atx")" "$@" -v -woreport.txt -welog.txt) ||
      echo "$name: $side run ended with status $?" > "$run/status.txt"
    find "$run" -maxdepth 1 -type f -exec mv {} "$out"/ \;
  done
  compare_outputs "$name"
}

run_case static-pc3 -xSTA -lPc3
run_case static-pc3-l3-tropo -xSTA -lPc3,L3 -ti02:00:00 -ottropo.txt -oTtropo_epoch.txt -cfclock.clk \
  -gpsstatic.plt
run_case kinematic -xSTA,KIN -lPc3,L3 -ti02:00:00 -gpkkinematic.plt -fpresiduals.bin

exit $failed
