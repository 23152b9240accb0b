#!/usr/bin/env bash
# Compares the between-satellite P1-C1 biases that Kolmir's C1/P1 filter
# estimates with CODE's 30-day P1-C1 solution. Not a test: it only measures.
#
#   bench/kolmir-p1c1.sh [path/to/Kolmir]     (default: build/Kolmir)
#
# BJFS 2020-001 lists P1 but carries it for GPS in no record (only for a few
# GLONASS satellites in the last three hours, whose clocks the WHU file
# lacks), so the comparison runs on the two UPC receivers of 2010-077 (one
# hour, 1 s, C1 and P1, broadcast orbits) against P1C1_ALL.DCB of products-
# 2010182 (30 days ending 2010 day 203: four months later). The receiver's
# own bias is common to all satellites: both sets are reduced by their mean
# over the satellites they share.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolmir="${1:-$root/build/Kolmir}"
data="$root/../shared/data"
u="$data/upc-2010077"
dcb="$data/products-2010182/P1C1_ALL.DCB"
[ -f "$u/UPC10770.11o" ] && [ -f "$dcb" ] || { echo "== upc-2010077 or products-2010182 not present"; exit 0; }

work="$(mktemp -d "${TMPDIR:-/tmp}/kolmir-p1c1.XXXXXX")"
trap 'rm -rf "$work"' EXIT

for st in UPC1 UPC2; do
  obs="$u/${st}0770.11o"
  (cd "$work" && "$kolmir" -r"$obs" -eg"$u/brdc0770.10n" -g2"$u/gpt2_5.grd" -tmGPT2,GLPT2 -csG -xSTA -lPc3 -pf \
    > "$work/$st.txt" 2> "$work/$st.err") || true
  echo "== $st"
  python3 - "$work/$st.txt" "$dcb" <<'PY'
import math, re, sys
report, dcbfile = sys.argv[1], sys.argv[2]
dcb = {}
for l in open(dcbfile):
    m = re.match(r'^G(\d\d)\s+(-?\d+\.\d+)\s+\d+\.\d+', l)
    if m:
        dcb[int(m.group(1))] = float(m.group(2))
text = open(report).read()
if 'FILTERING  C1/P1' not in text:
    print('   no C1/P1 filter report'); sys.exit(0)
table = text.split('FILTERING  C1/P1')[1].split('Number of all')[0]
est = {}
ns_per_m = 1.0 / 0.299792458
for l in table.splitlines():
    if len(l) > 60 and l[11] == 'G':
        est[int(l[12:14])] = (float(l[14:34]) * ns_per_m, int(l[44:59]))
common = sorted(p for p in est if p in dcb)
me = sum(est[p][0] for p in common) / len(common)
md = sum(dcb[p] for p in common) / len(common)
print('   sat   Kolmir    CODE    diff (ns, each minus its mean)   #diff')
diffs = []
for p in common:
    d = est[p][0] - me - (dcb[p] - md)
    diffs.append((d, est[p][1]))
    print('   G%02d %8.3f %8.3f %7.3f %8d' % (p, est[p][0] - me, dcb[p] - md, d, est[p][1]))
rms = lambda v: math.sqrt(sum(x * x for x in v) / len(v))
print('   rms of the differences, all %d satellites: %.3f ns' % (len(diffs), rms([d for d, _ in diffs])))
# The same with both means taken over the well-observed satellites only.
good = [p for p in common if est[p][1] >= 1000]
ge = sum(est[p][0] for p in good) / len(good)
gd = sum(dcb[p] for p in good) / len(good)
long = [est[p][0] - ge - (dcb[p] - gd) for p in good]
print('   rms, %d satellites with 1000 or more differences (their own means): %.3f ns' % (len(long), rms(long)))
PY
done
