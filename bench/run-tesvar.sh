#!/usr/bin/env bash
# Times Tesvar on the sample data sets and prints, per run, the wall-clock
# seconds, the peak memory and the moment each step of the run started (from
# the verbose log). Not a test: it only measures.
#
#   bench/run-tesvar.sh [path/to/Tesvar]     (default: build/Tesvar)
#
# Data sets (each skipped when absent from ../shared/data):
#   upc-2010077                  1 s, one hour, 38 m baseline
#   upc-2010077 x 24 (made here) 1 s, a whole day: the hour repeated with its
#                                epochs moved by whole hours, 86,400 epochs
#   catalonia-ebre-garr-2010077  30 s, a whole day, 130 km baseline
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=step-timing.sh
. "$root/bench/step-timing.sh"
tesvar="$(program_path Tesvar "${1:-$root/build/Tesvar}")"
data="$root/../shared/data"

work="$(mktemp -d "${TMPDIR:-/tmp}/tesvar-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The upc hour repeated 24 times: epoch lines get their seconds of day moved
# to hour h; the satellite lines that each announces are copied.
make_day() {
  local src="$1" dst="$2"
  awk 'BEGIN { hdr = 1 }
       hdr { print; if (index($0, "END OF HEADER")) hdr = 0; next }
       { body[++n] = $0 }
       END {
         for (h = 0; h < 24; ++h) {
           left = 0
           for (i = 1; i <= n; ++i) {
             line = body[i]
             if (left > 0) {
               --left
             } else if (split(line, w, " ") == 6) {
               left = w[1]
               sec = w[3] - 18000 + 3600 * h
               line = sprintf("%3d %6d %14.7f %14.6f %14.6f %14.6f", w[1], w[2], sec, w[4], w[5], w[6])
             }
             print line
           }
         }
       }' "$src" > "$dst"
}

run() {
  local name="$1"; shift
  local dir="$work/$name"
  echo "== $name"
  timed_run Tesvar "$tesvar" "$dir" "$@" || return 0
  grep -E "Number of L4 ambiguities|Number of MW ambiguities|Correcting observations for MS jumps" \
    "$dir/report.txt" | sed 's/^/   /' || true
  rm -rf "$dir"
}

opts=(-csG -lC1,P2,L1,L2,L3 -xSTA -me10)

upc="$data/upc-2010077"
if [ -f "$upc/UPC1_UPC2_2010077.sd" ]; then
  run upc-1s-hour -r"$upc/UPC1_UPC2_2010077.sd" -eg"$upc/brdc0770.10n" "${opts[@]}"
  make_day "$upc/UPC1_UPC2_2010077.sd" "$work/upc-day.sd"
  run upc-1s-day -r"$work/upc-day.sd" -eg"$upc/brdc0770.10n" "${opts[@]}"
  rm -f "$work/upc-day.sd"
else
  echo "== upc-2010077 not present: 1 s runs skipped"
fi

cat_="$data/catalonia-ebre-garr-2010077"
if [ -f "$cat_/EBRE_GARR_2010077.sd" ]; then
  run ebre-garr-30s-day -r"$cat_/EBRE_GARR_2010077.sd" -eg"$cat_/brdc0770.10n" "${opts[@]}"
else
  echo "== catalonia-ebre-garr-2010077 not present: skipped"
fi
