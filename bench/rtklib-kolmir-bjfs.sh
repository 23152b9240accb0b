#!/usr/bin/env bash
# The BJFS day (2020-001) with RTKLIB's rnx2rtkp as an outside check of
# Kolmir's static solution (bench/kolmir-static.md). Not a test: it prints
# the peer's positions minus the reference marker position in the local
# frame: PPP static (dual-frequency, ZTD estimated, last epoch), the mean
# of the single-point ionosphere-free code solutions with the same precise
# orbits and clocks, and the scatter of PPP kinematic epochs (a check of
# bench/kolmir-kinematic.md).
#
#   bench/rtklib-kolmir-bjfs.sh
#
# rnx2rtkp misreads SP3 files that list 100 or more satellites: the WUM
# orbits are cut to their GPS satellites first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
b="$root/../shared/data/bjfs-2020001"
atx="$root/../shared/data/products-2013054/igs08_1719.atx"
command -v rnx2rtkp > /dev/null || { echo "rnx2rtkp not found (Debian: apt-get install rtklib)" >&2; exit 1; }
[ -f "$b/bjfs0010.20o" ] || { echo "bjfs-2020001 not present" >&2; exit 0; }
work="$(mktemp -d "${TMPDIR:-/tmp}/rtklib-bjfs.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

# GPS satellites only, with the header's satellite list rewritten.
for day in 20193650000 20200010000 20200020000; do
  "$root/bench/sp3-gps-only.py" "$b/WUM0MGXFIN_${day}_01D_15M_ORB.SP3" "sp3_$day.sp3"
done

# rnx2rtkp reads key=value lines.
printf '%s\n' pos1-posmode=ppp-static pos1-frequency=l1+2 pos1-elmask=10 pos1-ionoopt=dual-freq \
  pos1-tropopt=est-ztd pos1-sateph=precise pos1-navsys=1 pos1-posopt1=on pos1-posopt2=on pos1-posopt3=on \
  pos1-posopt4=on pos1-posopt5=on pos2-armode=off out-solformat=xyz ant1-anttype='*' ant1-antdelu=0.0465 \
  "file-satantfile=$atx" "file-rcvantfile=$atx" "file-blqfile=$b/ocnload.blq" \
  "file-eopfile=$b/WUM0MGXFIN_20200010000_01D_01D_ERP.ERP" > ppp.conf
sed -e 's/=ppp-static/=single/' ppp.conf > spp.conf
sed -e 's/=ppp-static/=ppp-kine/' ppp.conf > kin.conf
clk="$b/WHU5MGXFIN_20200010000_01D_30S_CLK.CLK"
rnx2rtkp -k ppp.conf -o ppp.pos "$b/bjfs0010.20o" sp3_20193650000.sp3 sp3_20200010000.sp3 sp3_20200020000.sp3 \
  "$clk" "$b/brdc0010.20n" 2> ppp.err
rnx2rtkp -k kin.conf -o kin.pos "$b/bjfs0010.20o" sp3_20193650000.sp3 sp3_20200010000.sp3 sp3_20200020000.sp3 \
  "$clk" "$b/brdc0010.20n" 2> kin.err
rnx2rtkp -k spp.conf -o spp.pos "$b/bjfs0010.20o" sp3_20200010000.sp3 "$clk" "$b/brdc0010.20n" 2> spp.err
# An option the peer rejects leaves it on its default: stop rather than
# record figures of other settings.
if grep -h "invalid option" ppp.err kin.err spp.err >&2; then exit 1; fi

# Reference marker position at 2020.0 (README of the data set), m.
python3 - <<'PY'
import math
ref = (-2148744.558, 4426641.166, 4044655.804)
f, l = math.radians(39.609), math.radians(115.892)
def neu(p):
    dx, dy, dz = (a - b for a, b in zip(p, ref))
    return (-math.sin(f) * math.cos(l) * dx - math.sin(f) * math.sin(l) * dy + math.cos(f) * dz,
            -math.sin(l) * dx + math.cos(l) * dy,
            math.cos(f) * math.cos(l) * dx + math.cos(f) * math.sin(l) * dy + math.sin(f) * dz)
def rows(name):
    return [[float(v) for v in r.split()[2:5]] for r in open(name) if not r.startswith('%')]
ppp = rows('ppp.pos')[-1]
spp = rows('spp.pos')
mean = [sum(r[i] for r in spp) / len(spp) for i in range(3)]
for label, p in (('PPP static, last epoch', ppp), ('code single point, mean of %d epochs' % len(spp), mean)):
    n, e, u = neu(p)
    print('%-40s X %.4f Y %.4f Z %.4f   N %.3f E %.3f U %.3f 3D %.3f m'
          % (label, p[0], p[1], p[2], n, e, u, math.sqrt(n * n + e * e + u * u)))
# Kinematic PPP: RMS of the epochs about the reference over the spans of
# bench/kolmir-kinematic.md (column 2 of the .pos file: hh:mm:ss.sss, GPS
# time; epochs of the next day dropped).
def sod(r):
    h, m, sec = r.split()[1].split(':')
    return 3600 * int(h) + 60 * int(m) + float(sec) if r.startswith('2020/01/01') else 1e9
kin = [(sod(r), [float(v) for v in r.split()[2:5]]) for r in open('kin.pos') if not r.startswith('%')]
for a, b in ((0, 86400), (3600, 86400), (3600, 79200)):
    d = [neu(p) for t, p in kin if a <= t < b]
    rms = [math.sqrt(sum(x[i] ** 2 for x in d) / len(d)) for i in range(3)]
    print('PPP kinematic [%5d s, %5d s) %4d epochs  RMS about the reference N %.3f E %.3f U %.3f m'
          % (a, b, len(d), rms[0], rms[1], rms[2]))
PY
