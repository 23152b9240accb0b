#!/usr/bin/env bash
# Where to estimate the troposphere on a long baseline: Tesvar's fixed
# baseline on the 130 km catalonia pair with the zenith delay estimated at
# the rover only (-ti02:00:00ROVER), at both stations (-ti02:00:00BASE,ROVER)
# and not at all, against rnx2rtkp's solutions of bench/rtklib-reference.sh.
# Not a test: it only prints numbers (see bench/tropo-long-baseline.md).
#
#   bench/tropo-long-baseline.sh [BUILD_DIR]
#
# rnx2rtkp (Debian package rtklib) is run with the configuration and the
# run function of bench/rtklib-reference.sh for the catalonia pair: static,
# GPS, 10 deg mask, broadcast orbits, zenith wet delay of both stations
# estimated, antenna PCO+PCV from igs05.atx; the line printed is the last
# epoch of the forward filter (quality 1 = fixed).
#
# Every baseline is printed as north, east, up in the local frame at the
# rover's a-priori position (the frame of Tesvar's DN/DE/DU lines);
# rnx2rtkp's east/north/up at the base position is rotated into it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
data="$root/../shared/data/catalonia-ebre-garr-2010077"
[ -f "$data/EBRE_GARR_2010077.sd" ] || { echo "$data absent: skipped"; exit 0; }
command -v rnx2rtkp > /dev/null || { echo "rnx2rtkp not found (Debian: apt-get install rtklib)" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/tropo-long.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The configuration, the run function and the LC options of the catalonia
# runs, as bench/rtklib-reference.sh defines them.
eval "$(sed -n '/^write_conf() {/,/^}/p; /^run() {/,/^}/p; /^  lc="/s/^  //p' "$root/bench/rtklib-reference.sh")"
write_conf "$work/cat.conf" "$data/igs05.atx" "*"
files=("$data/GARR0770.10o" "$data/EBRE0770.10o" "$data/brdc0770.10n")
stec="$lc pos1-ionoopt=est-stec pos2-armode=continuous"
# label|options over the configuration
while IFS='|' read -r label over; do
  run "$label" "$work/cat.conf" "$over" "${files[@]}" < /dev/null
done > "$work/rtklib.txt" << EOF
LC float|$lc
LC float prnbias=0|$lc stats-prnbias=0
L1+L2 est-stec continuous|$stec
L1+L2 est-stec continuous prnbias=0|$stec stats-prnbias=0
L1+L2 est-stec fix-and-hold|$stec pos2-armode=fix-and-hold
EOF

# Estimated DX DY DZ of every baseline block of report $1 (float first,
# fixed last), one block per line.
baselines() {
  awk '/BASE-ROVER BASELINE COMPONENTS:/ { b = 1; n = 0; next }
    b && ($1 == "DX:" || $1 == "DY:" || $1 == "DZ:") { v[++n] = $4; if (n == 3) { b = 0; print v[1], v[2], v[3] } }' "$1"
}

{
  for ti in ROVER BASE,ROVER none; do
    opt=(-ti02:00:00"$ti") label="-ti02:00:00$ti"; [ "$ti" = none ] && opt=() label="without -ti"
    out="$work/$ti.txt"
    "$build/Tesvar" -r"$data/EBRE_GARR_2010077.sd" -eg"$data/brdc0770.10n" -pv"$data/igs05.atx" -csG -me10 \
      -tmSAAST,NIELL -lPc3,L3,MW "${opt[@]}" -xSTA -faROUND -wo"$out" -we"$out.log"
    fixed="$(grep -m1 -o 'fixed L3 (ionosphere-free): *ambiguities: *[0-9]*' "$out" | awk '{ print $NF }')"
    total="$(awk '/L3 ambiguity parameters/ { print $NF }' "$out")"
    baselines "$out" | sed -n '1p' | sed "s|^|T Tesvar $label float\||"
    baselines "$out" | sed -n '$p' | sed "s|^|T Tesvar $label fixed (L3 $fixed/$total)\||"
  done
  awk '{
      i = index($0, " E "); label = substr($0, 4, i - 4); sub(/ +$/, "", label)
      split(substr($0, i), f, " ")
      printf "R rnx2rtkp %s (Q %s, ratio %s, %s epochs fixed)|%s %s %s\n", label, f[8], f[10], f[12], f[2], f[4], f[6] }' "$work/rtklib.txt"
} > "$work/solutions.txt"

apriori="$(grep -A9 'ROVER ECEF COORDINATES:' "$work/ROVER.txt" | awk '$1 ~ /^[XYZ]:$/ { printf "%s ", $2 }')"
base="$(awk '/APPROX POSITION XYZ/ { print $1, $2, $3; exit }' "$data/EBRE0770.10o")"
python3 - "$work/solutions.txt" "$apriori" "$base" <<'PY'
import math, sys
def lat_lon(x, y, z):  # GRS80 geodetic latitude and longitude [rad]
    a, f = 6378137.0, 1 / 298.257222101
    e2 = f * (2 - f); p = math.hypot(x, y); lat = math.atan2(z, p * (1 - e2))
    for _ in range(10):
        n = a / math.sqrt(1 - e2 * math.sin(lat) ** 2)
        h = p / math.cos(lat) - n
        lat = math.atan2(z, p * (1 - e2 * n / (n + h)))
    return lat, math.atan2(y, x)
def axes(lat, lon):  # north, east, up unit vectors in ECEF
    sl, cl, so, co = math.sin(lat), math.cos(lat), math.sin(lon), math.cos(lon)
    return (-sl * co, -sl * so, cl), (-so, co, 0.0), (cl * co, cl * so, sl)
rover = axes(*lat_lon(*map(float, sys.argv[2].split())))
bn, be, bu = axes(*lat_lon(*map(float, sys.argv[3].split())))
rows = []
for line in open(sys.argv[1]):
    label, values = line.rstrip("\n").split("|")
    v = list(map(float, values.split()))
    if label[0] == "R":  # east, north, up at the base -> ECEF
        v = [v[0] * be[k] + v[1] * bn[k] + v[2] * bu[k] for k in range(3)]
    rows.append((label[2:], [sum(a * b for a, b in zip(ax, v)) for ax in rover]))
print("North, east, up of the baseline [m] in the local frame at the rover:")
print("| solution | N | E | U |")
print("| --- | --- | --- | --- |")
for label, neu in rows:
    print("| %s | %.4f | %.4f | %.4f |" % (label, *neu))
fixed = [r for r in rows if r[0].startswith("Tesvar") and " fixed " in r[0]]
refs = [r for r in rows if r[0].startswith("rnx2rtkp") and "(Q 1," in r[0]]
print()
print("Tesvar fixed minus rnx2rtkp fixed, N / E / U [mm]:")
print("| Tesvar | " + " | ".join(r[0] for r in refs) + " |")
print("| --- |" + " --- |" * len(refs))
for label, neu in fixed:
    print("| %s | " % label + " | ".join(
        "%+.1f / %+.1f / %+.1f" % tuple((a - b) * 1000 for a, b in zip(neu, r[1])) for r in refs) + " |")
PY
