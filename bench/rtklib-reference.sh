#!/usr/bin/env bash
# Computes the static base->rover baselines of the sample pairs with RTKLIB's
# rnx2rtkp, as an outside check of Tesvar's fixed solution. Not a test: it
# only prints numbers (see bench/rtklib-reference.md for how to read them).
#
#   bench/rtklib-reference.sh
#
# Per pair it prints the east/north/up baseline [m] of the last epoch of the
# forward static filter, in the local frame at the base position (the base
# RINEX header APPROX POSITION), its quality flag (1 = fixed), the ratio and
# how many epochs were fixed. Data sets (each skipped when absent from
# ../shared/data):
#   geonet-0759-3040-2005092   3.3 km, 30 s, one hour, antenna PCV from ANTEX
#   upc-2010077                38 m, 1 s, one hour, antennas unknown (no PCV)
#   catalonia-ebre-garr-2010077
#                              130 km, 30 s, one day, ionosphere-free LC,
#                              troposphere estimated, antenna PCO and PCV
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
data="$root/../shared/data"

command -v rnx2rtkp > /dev/null || {
  echo "rnx2rtkp not found (Debian: apt-get install rtklib)" >&2
  exit 1
}

work="$(mktemp -d "${TMPDIR:-/tmp}/rtklib-ref.XXXXXX")"
trap 'rm -rf "$work"' EXIT

ver="$(dpkg-query -W -f '${Version}' rtklib 2> /dev/null || true)"
echo "rnx2rtkp: $(command -v rnx2rtkp)${ver:+ (rtklib $ver)}"

# Options common to every run: static, GPS, 10 deg mask, Saastamoinen,
# broadcast orbits, no ionosphere model (it cancels on these short baselines),
# base held at its RINEX header position, output east/north/up of the baseline.
write_conf() {
  local conf="$1" antex="$2" anttype="$3"
  cat > "$conf" << EOF
pos1-posmode       =static
pos1-frequency     =l1+2
pos1-soltype       =forward
pos1-elmask        =10
pos1-dynamics      =off
pos1-tidecorr      =off
pos1-ionoopt       =off
pos1-tropopt       =saas
pos1-sateph        =brdc
pos1-posopt1       =on
pos1-navsys        =1
pos2-armode        =fix-and-hold
pos2-arthres       =3
pos2-arlockcnt     =0
pos2-arminfix      =10
pos2-elmaskhold    =0
pos2-slipthres     =0.05
pos2-maxage        =30
pos2-rejionno      =30
out-solformat      =enu
out-outhead        =on
out-outopt         =on
out-solstatic      =all
out-timeform       =hms
ant1-postype       =llh
ant1-anttype       =$anttype
ant2-postype       =rinexhead
ant2-anttype       =$anttype
file-satantfile    =$antex
file-rcvantfile    =$antex
EOF
}

# run LABEL CONF "key=value ..." [rnx2rtkp arguments]: one processing, one line.
run() {
  local label="$1" conf="$2" over="$3"
  shift 3
  local c="$work/run.conf" pos="$work/run.pos" kv
  cp "$conf" "$c"
  for kv in $over; do
    grep -v "^${kv%%=*} " "$c" > "$c.tmp" || true
    echo "${kv%%=*} =${kv#*=}" >> "$c.tmp"
    mv "$c.tmp" "$c"
  done
  if ! rnx2rtkp -k "$c" -o "$pos" "$@" 2> /dev/null || [ ! -s "$pos" ]; then
    printf '   %-26s rnx2rtkp failed\n' "$label"
    return
  fi
  awk -v label="$label" '
    /^%/ { next }
    { ++n; if ($6 == 1) ++fixed; last = $0 }
    END {
      if (n == 0) { printf "   %-26s no solution\n", label; exit }
      split(last, f, " ")
      printf "   %-26s E %10.4f  N %10.4f  U %8.4f  Q %s  ratio %5.1f  fixed %d/%d epochs\n",
             label, f[3], f[4], f[5], f[6], f[length(f)], fixed, n
    }' "$pos"
  rm -f "$pos"
}

geo="$data/geonet-0759-3040-2005092"
if [ -f "$geo/07590920.05o" ] && [ -f "$geo/30400920.05o" ] && [ -f "$geo/30400920.05n" ]; then
  antex="$root/examples/geonet-0759-3040-2005092/igs05_gps_trm29659.atx"
  [ -f "$antex" ] || antex="$data/upc-2010077/igs05.atx"
  if [ -f "$antex" ]; then
    echo "== geonet-0759-3040-2005092 (rover 0759, base 3040, PCV from $(basename "$antex"))"
    write_conf "$work/geo.conf" "$antex" "*"
  else
    echo "== geonet-0759-3040-2005092 (rover 0759, base 3040, no ANTEX found: no PCV)"
    write_conf "$work/geo.conf" "" ""
  fi
  files=("$geo/07590920.05o" "$geo/30400920.05o" "$geo/30400920.05n")
  run "L1+L2 fix-and-hold" "$work/geo.conf" "" "${files[@]}"
  run "L1+L2 continuous" "$work/geo.conf" "pos2-armode=continuous" "${files[@]}"
else
  echo "== geonet-0759-3040-2005092 not present: skipped"
fi

upc="$data/upc-2010077"
if [ -f "$upc/UPC20770.11o" ] && [ -f "$upc/UPC10770.11o" ] && [ -f "$upc/brdc0770.10n" ]; then
  echo "== upc-2010077 (rover UPC2, base UPC1, antennas unknown: no PCV)"
  write_conf "$work/upc.conf" "" ""
  files=("$upc/UPC20770.11o" "$upc/UPC10770.11o" "$upc/brdc0770.10n")
  h1=(-ts 2010/03/18 05:00:00 -te 2010/03/18 05:29:59)
  h2=(-ts 2010/03/18 05:30:00 -te 2010/03/18 05:59:59)
  run "L1+L2 fix-and-hold" "$work/upc.conf" "" "${files[@]}"
  run "L1+L2 continuous" "$work/upc.conf" "pos2-armode=continuous" "${files[@]}"
  run "L1+L2 05:00-05:30" "$work/upc.conf" "" "${h1[@]}" "${files[@]}"
  run "L1+L2 05:30-06:00" "$work/upc.conf" "" "${h2[@]}" "${files[@]}"
  run "L1 fix-and-hold" "$work/upc.conf" "pos1-frequency=l1" "${files[@]}"
  run "L1 continuous" "$work/upc.conf" "pos1-frequency=l1 pos2-armode=continuous" "${files[@]}"
  run "L1 05:00-05:30" "$work/upc.conf" "pos1-frequency=l1" "${h1[@]}" "${files[@]}"
  run "L1 05:30-06:00" "$work/upc.conf" "pos1-frequency=l1" "${h2[@]}" "${files[@]}"
  echo "   (header positions: E -27.4171 N -26.2340 U -0.0306)"
else
  echo "== upc-2010077 not present: skipped"
fi

# The long line: the ionosphere does not cancel over 130 km, so the
# ionosphere-free combination (dual-freq) with the zenith wet delay of both
# stations estimated. Antenna types and the rover's 0.054 m height come from
# the RINEX headers ("*"); pos1-posopt2 switches on the receiver PCV (without it
# only the offsets are applied). stats-prnbias=0 keeps the float ambiguities
# constant over an arc as a batch adjustment does; the default 1e-4 lets them
# drift and absorb part of any elevation-dependent error.
cat="$data/catalonia-ebre-garr-2010077"
if [ -f "$cat/GARR0770.10o" ] && [ -f "$cat/EBRE0770.10o" ] && [ -f "$cat/brdc0770.10n" ] &&
  [ -f "$cat/igs05.atx" ]; then
  echo "== catalonia-ebre-garr-2010077 (rover GARR, base EBRE, PCO+PCV from igs05.atx)"
  write_conf "$work/cat.conf" "$cat/igs05.atx" "*"
  files=("$cat/GARR0770.10o" "$cat/EBRE0770.10o" "$cat/brdc0770.10n")
  lc="pos1-ionoopt=dual-freq pos1-tropopt=est-ztd pos1-posopt2=on pos2-armode=off"
  run "LC float" "$work/cat.conf" "$lc" "${files[@]}"
  run "LC float PCO only" "$work/cat.conf" "$lc pos1-posopt2=off" "${files[@]}"
  run "LC float prnbias=0" "$work/cat.conf" "$lc stats-prnbias=0" "${files[@]}"
  run "LC float prnbias=0 PCO" "$work/cat.conf" "$lc stats-prnbias=0 pos1-posopt2=off" "${files[@]}"
  run "LC prnbias=0 mask 15" "$work/cat.conf" "$lc stats-prnbias=0 pos1-elmask=15" "${files[@]}"
  run "LC prnbias=0 mask 20" "$work/cat.conf" "$lc stats-prnbias=0 pos1-elmask=20" "${files[@]}"
  run "LC continuous" "$work/cat.conf" "$lc pos2-armode=continuous" "${files[@]}"
  run "L1+L2 est-stec continuous" "$work/cat.conf" "$lc pos1-ionoopt=est-stec pos2-armode=continuous" "${files[@]}"
  run "L1+L2 iono off prnbias=0" "$work/cat.conf" "$lc pos1-ionoopt=off stats-prnbias=0" "${files[@]}"
  echo "   (header positions: E 119081.4986 N 53394.2583 U -807.2799)"
else
  echo "== catalonia-ebre-garr-2010077 not present: skipped"
fi
