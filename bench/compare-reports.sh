#!/usr/bin/env bash
# Runs two Tesvar builds on the same inputs and compares every report and
# result file byte by byte; only the report date and the elapsed seconds are
# masked. For refactorings that must not change a single printed digit. The
# binary residual file holds 80-bit values: it is compared value by value
# (bench/compare-resfiles.py: same records, residuals within 1e-9 m).
#
#   bench/compare-reports.sh OLD_TESVAR NEW_TESVAR
#
# Cases: the README example, and from ../shared/data (each skipped when
# absent) geonet, UPC and the catalonia long baseline with Pc3, L3 and MW.
# Exit status 0 when every case is identical, 1 otherwise.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 OLD_TESVAR NEW_TESVAR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
data="$root/../shared/data"
# shellcheck source=compare-outputs.sh
. "$root/bench/compare-outputs.sh"
take_builds "$1" "$2"

work="$(mktemp -d "${TMPDIR:-/tmp}/compare-reports.XXXXXX")"
trap 'rm -rf "$work"' EXIT

failed=0
# run_case NAME DIR ARGS... : runs both builds in DIR with every result file.
run_case() {
  local name="$1" dir="$2"
  shift 2
  local side exe
  for side in old new; do
    exe="$old"; [ "$side" = new ] && exe="$new"
    mkdir -p "$work/$name/$side"
    # Inputs linked into a run folder of their own, so that both reports
    # name the same relative paths.
    local run="$work/$name/run-$side" out="$work/$name/$side"
    mkdir -p "$run"
    ln -s "$dir"/* "$run"/
    (cd "$run" && "$exe" "$@" -v -woreport.txt -welog.txt -ottropo.txt -oTtropo_epoch.txt \
        -gpsstatic.plt -gpkkinematic.plt -fpresiduals.bin) || echo "$name: $side run ended with status $?" >"$run/status.txt"
    find "$run" -maxdepth 1 -type f -exec mv {} "$out"/ \;
  done
  compare_outputs "$name"
}

ex="$root/examples/geonet-0759-3040-2005092"
run_case example "$ex" -r3040_0759_2005092.sd -eg30400920.05n -pvigs05_gps_trm29659.atx \
  -bqgeonet_0759_3040.blq -csG -me10 -tmSAAST,NIELL -lC1,P2,L1,L2,L3 -xSTA,KIN -st -faROUND

d="$data/geonet-0759-3040-2005092"
if [ -f "$d/3040_0759_2005092.sd" ]; then
  run_case geonet "$d" -r3040_0759_2005092.sd -eg30400920.05n -bqgeonet_0759_3040.blq \
    -me10 -tmSAAST,NIELL -lC1,P2,L1,L2 -xSTA,KIN -faROUND -ti01:00:00
else echo "geonet: skipped (data absent)"; fi

d="$data/upc-2010077"
if [ -f "$d/UPC1_UPC2_2010077.sd" ]; then
  run_case upc "$d" -rUPC1_UPC2_2010077.sd -egbrdc0770.10n -pvigs05.atx -tmGPT2,GLPT2 -g2gpt2_5.grd \
    -lC1P1P2L1L2 -xSTA,KIN -me15 -faROUND -wu
else echo "upc: skipped (data absent)"; fi

d="$data/catalonia-ebre-garr-2010077"
if [ -f "$d/EBRE_GARR_2010077.sd" ]; then
  run_case catalonia "$d" -rEBRE_GARR_2010077.sd -egbrdc0770.10n -pvigs05.atx -tmGPT2,GLPT2 -g2gpt2_5.grd \
    -lPc3,L3,MW -xSTA -me10 -faROUND -ti02:00:00 -wu
else echo "catalonia: skipped (data absent)"; fi

exit $failed
