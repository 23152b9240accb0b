#!/usr/bin/env bash
# Tesvar and Kolmir against the peer program rnx2rtkp (RTKLIB) on the same
# inputs, run one after the other on this machine: wall-clock seconds (the
# best of REPEAT runs, default 3), peak memory, and the ratio ours / peer.
# Not a test: it only measures. Run it on an idle machine.
#
#   bench/speed-vs-peer.sh [build folder]          (default: build)
#   REPEAT=5 bench/speed-vs-peer.sh
#
# Cases (each skipped when its data is absent from ../shared/data):
#   upc        UPC1-UPC2, 1 h at 1 s, 38 m, static L1+L2, ambiguities fixed
#   catalonia  EBRE-GARR, 24 h at 30 s, 130 km, ionosphere-free float,
#              troposphere estimated, PCO+PCV
#   bjfs       BJFS 2020-001 PPP static, 24 h at 30 s, Pc3+L3, troposphere
#              estimated, WUM orbits (GPS-only copy for the peer), WHU
#              clocks, ERP, BLQ, ANTEX; Kolmir also on the first 6 and 12 h
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
data="$root/../shared/data"
repeat="${REPEAT:-3}"
command -v rnx2rtkp > /dev/null || { echo "rnx2rtkp not found (Debian: apt-get install rtklib)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (Debian: apt-get install time)" >&2; exit 1; }
for p in Tesvar Kolmir; do
  [ -x "$build/$p" ] || { echo "$build/$p not found (build it first)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/speed-vs-peer.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

# best LABEL CMD...: runs CMD REPEAT times in a fresh folder, prints the best
# wall time and that run's peak memory; sets $best_s.
best() {
  local label="$1"; shift
  local i s m bs="" bm=""
  for ((i = 0; i < repeat; ++i)); do
    rm -rf run && mkdir run
    (cd run && /usr/bin/time -f '%e %M' -o ../time.txt "$@" > /dev/null 2> /dev/null) ||
      { echo "   $label: the run failed ($*)"; best_s=""; return 0; }
    read -r s m < time.txt
    if [ -z "$bs" ] || awk -v a="$s" -v b="$bs" 'BEGIN { exit !(a < b) }'; then bs=$s; bm=$m; fi
  done
  best_s=$bs
  printf '   %-34s %7.2f s  %7.1f MB\n' "$label" "$bs" "$(awk -v m="$bm" 'BEGIN { print m / 1024 }')"
}

ratio() {
  [ -n "$1" ] && [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN { printf "   ratio ours / peer: %.3f\n", a / b }'
}

# The peer's options common to the two baselines (as bench/rtklib-reference.sh).
baseline_conf() {
  cat << EOF
pos1-posmode=static
pos1-frequency=l1+2
pos1-soltype=forward
pos1-elmask=10
pos1-tidecorr=off
pos1-ionoopt=off
pos1-tropopt=saas
pos1-sateph=brdc
pos1-navsys=1
pos2-armode=fix-and-hold
pos2-arthres=3
out-solformat=enu
out-solstatic=all
ant2-postype=rinexhead
EOF
}

upc="$data/upc-2010077"
if [ -f "$upc/UPC1_UPC2_2010077.sd" ] && [ -f "$upc/UPC20770.11o" ]; then
  echo "== upc: 1 h at 1 s, static L1+L2, fixed"
  baseline_conf > upc.conf
  best "Tesvar" "$build/Tesvar" -r"$upc/UPC1_UPC2_2010077.sd" -eg"$upc/brdc0770.10n" -csG -me10 \
    -tmSAAST,NIELL -lL1,L2 -xSTA -faROUND -worep.txt -welog.txt
  ours=$best_s
  best "rnx2rtkp static fix-and-hold" rnx2rtkp -k ../upc.conf -o out.pos "$upc/UPC20770.11o" \
    "$upc/UPC10770.11o" "$upc/brdc0770.10n"
  ratio "$ours" "$best_s"
else
  echo "== upc-2010077 not present: skipped"
fi

cat_="$data/catalonia-ebre-garr-2010077"
if [ -f "$cat_/EBRE_GARR_2010077.sd" ] && [ -f "$cat_/GARR0770.10o" ]; then
  echo "== catalonia: 24 h at 30 s, ionosphere-free float, troposphere estimated"
  { baseline_conf; printf '%s\n' pos1-ionoopt=dual-freq pos1-tropopt=est-ztd pos1-posopt1=on pos1-posopt2=on \
      pos2-armode=off ant1-anttype='*' ant2-anttype='*' "file-satantfile=$cat_/igs05.atx" \
      "file-rcvantfile=$cat_/igs05.atx"; } > cat.conf
  best "Tesvar" "$build/Tesvar" -r"$cat_/EBRE_GARR_2010077.sd" -eg"$cat_/brdc0770.10n" -pv"$cat_/igs05.atx" \
    -csG -me10 -tmSAAST,NIELL -lPc3,L3,MW -ti02:00:00ROVER -xSTA -faROUND -worep.txt -welog.txt
  ours=$best_s
  best "rnx2rtkp static LC float" rnx2rtkp -k ../cat.conf -o out.pos "$cat_/GARR0770.10o" "$cat_/EBRE0770.10o" \
    "$cat_/brdc0770.10n"
  ratio "$ours" "$best_s"
else
  echo "== catalonia-ebre-garr-2010077 not present: skipped"
fi

b="$data/bjfs-2020001"
atx="$data/products-2013054/igs08_1719.atx"
if [ -f "$b/bjfs0010.20o" ] && [ -f "$atx" ]; then
  echo "== bjfs: PPP static, Pc3+L3, troposphere estimated"
  sp3="$b/WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"
  clk="$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"
  erp="$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP"
  # The peer misreads SP3 files listing 100 or more satellites: a GPS-only copy.
  "$root/bench/sp3-gps-only.py" "$sp3" gps.sp3
  printf '%s\n' pos1-posmode=ppp-static pos1-frequency=l1+2 pos1-elmask=10 pos1-ionoopt=dual-freq \
    pos1-tropopt=est-ztd pos1-sateph=precise pos1-navsys=1 pos1-posopt1=on pos1-posopt2=on pos1-posopt3=on \
    pos1-posopt4=on pos1-posopt5=on pos2-armode=off out-solformat=xyz ant1-anttype='*' ant1-antdelu=0.0465 \
    "file-satantfile=$atx" "file-rcvantfile=$atx" "file-blqfile=$b/ocnload.blq" "file-eopfile=$erp" > ppp.conf
  # The observation file up to (not including) the first epoch at hour h.
  cut_hours() {
    awk -v h="$2" 'BEGIN { hdr = 1 }
      hdr { print; if (index($0, "END OF HEADER")) hdr = 0; next }
      /^ [0-9][0-9] +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9.]+ +[0-9] +[0-9]+/ { if ($4 + 0 >= h) exit }
      { print }' "$1" > "$3"
  }
  for h in 6 12 24; do
    obs="$b/bjfs0010.20o"
    if [ "$h" != 24 ]; then cut_hours "$obs" "$h" "bjfs-${h}h.20o"; obs="$work/bjfs-${h}h.20o"; fi
    best "Kolmir ${h} h" "$build/Kolmir" -r"$obs" -ep"$sp3" -ec"$clk" -eo"$erp" -bq"$b/ocnload.blq" \
      -cb2"$b/P1C12001_RINEX.DCB" -cb3"$b/P2C22001_RINEX.DCB" -g2"$b/gpt2_5.grd" -tmGPT2,GLPT2 -csG -xSTA \
      -lPc3,L3 -ti02:00:00 -pv"$atx" -worep.txt -welog.txt
  done
  ours=$best_s
  best "rnx2rtkp ppp-static 24 h" rnx2rtkp -k ../ppp.conf -o out.pos "$b/bjfs0010.20o" ../gps.sp3 "$clk" \
    "$b/brdc0010.20n"
  ratio "$ours" "$best_s"
else
  echo "== bjfs-2020001 not present: skipped"
fi
