#!/usr/bin/env python3
"""Cuts the Kolmir sample of examples/ out of the shared BJFS day: the
observation file to a span of hours, the SP3 orbits to that span with two
hours on either side for the interpolation window (GPS only, by
bench/sp3-gps-only.py), the clock file (GPS satellites only) to the span with
one node on either side, the ocean loading block of BJFS, and the ANTEX
blocks of the BJFS antenna and of the GPS satellites observed in the span, as
valid on that day. Values are copied, never changed.

    bench/make-kolmir-sample.py DATA ANTEX OUT FIRST_HOUR HOURS

DATA is ../shared/data/bjfs-2020001, ANTEX an ANTEX file that holds the BJFS
antenna (../shared/data/products-2013054/igs08_1719.atx).
"""
import datetime as dt
import os
import subprocess
import sys

data, antex, out, first, hours = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
day = dt.datetime(2020, 1, 1)
t0 = day + dt.timedelta(hours=first)
t1 = t0 + dt.timedelta(hours=hours)
os.makedirs(out, exist_ok=True)


def lines_of(name):
    with open(os.path.join(data, name)) as f:
        return f.read().splitlines()


def write(name, lines):
    with open(os.path.join(out, name), "w") as f:
        f.write("\n".join(lines) + "\n")


# RINEX 2 observation file: epochs t0 <= t < t1; the header's first epoch set
# to the first one kept.
obs = lines_of("bjfs0010.20o")
end = next(i for i, l in enumerate(obs) if "END OF HEADER" in l)
body, sats, keep, first_epoch = [], set(), False, None
i = end + 1
while i < len(obs):
    head = obs[i]
    y, mo, d, h, mi = (int(head[k:k + 3]) for k in range(0, 15, 3))
    t = dt.datetime(2000 + y, mo, d, h, mi) + dt.timedelta(seconds=float(head[15:26]))
    n = int(head[29:32])
    names = head[32:68]
    lines = [head]
    i += 1
    while len(names.rstrip()) < 3 * n:
        names += obs[i][32:68]
        lines.append(obs[i])
        i += 1
    lines += obs[i:i + 2 * n]  # 7 types: two lines a satellite
    i += 2 * n
    if t0 <= t < t1:
        body += lines
        sats.update(names[3 * k:3 * k + 3].replace(" ", "0") for k in range(n))
        first_epoch = first_epoch or t
header = []
for l in obs[:end + 1]:
    if "TIME OF FIRST OBS" in l:
        f = first_epoch
        l = "%6d%6d%6d%6d%6d%13.7f     GPS         TIME OF FIRST OBS" % (f.year, f.month, f.day, f.hour, f.minute,
                                                                        f.second)
    header.append(l)
write("bjfs0010.20o", header + body)

# SP3-c: epochs from t0 - 2 h to t1 + 2 h, the epoch count, the first epoch
# and its GPS week and second in the first two lines; then GPS only by
# bench/sp3-gps-only.py.
sp3 = lines_of("WUM0MGXFIN_20200010000_01D_15M_ORB.SP3")
a, b = t0 - dt.timedelta(hours=2), t1 + dt.timedelta(hours=2)
head, recs, n, keep, body = [], [], 0, False, False
for l in sp3:
    if l.startswith("* "):
        body = True
        p = l[3:].split()
        t = dt.datetime(*map(int, p[:5])) + dt.timedelta(seconds=float(p[5]))
        keep = a <= t <= b
        n += keep
        if n == 1 and keep:
            start = t
    if not body:
        head.append(l)
    elif keep or l.startswith("EOF"):
        recs.append(l)
gw = start - dt.datetime(1980, 1, 6)
week, sow = gw.days // 7, (gw.days % 7) * 86400 + gw.seconds
mjd = (start - dt.datetime(1858, 11, 17)).days
head[0] = head[0][:3] + "%4d %2d %2d %2d %2d %11.8f %7d" % (start.year, start.month, start.day, start.hour,
                                                             start.minute, start.second, n) + head[0][39:]
head[1] = head[1][:3] + "%4d %15.8f" % (week, sow) + head[1][23:39] + "%5d %15.13f" % (
    mjd, (start - day).seconds / 86400.0)
sp3out = os.path.join(out, "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3")
write(sp3out + ".all", head + recs)
subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "sp3-gps-only.py"), sp3out + ".all",
                sp3out], check=True)
os.remove(sp3out + ".all")

# RINEX clock 3.00: satellite records (AS) of GPS from t0 - 30 s to t1; the
# satellite count and list of the header rewritten.
clk = lines_of("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK")
end = next(i for i, l in enumerate(clk) if "END OF HEADER" in l)
csats = [l[k:k + 3] for l in clk[:end] if "PRN LIST" in l[60:] for k in range(0, 60, 4)]
csats = [s for s in csats if s.startswith("G")]
head = []
for l in clk[:end]:
    if "# OF SOLN SATS" in l[60:]:
        head.append("%6d" % len(csats) + " " * 54 + "# OF SOLN SATS")
        head += [" ".join(csats[k:k + 15]).ljust(60) + "PRN LIST" for k in range(0, len(csats), 15)]
    elif "PRN LIST" not in l[60:]:
        head.append(l)
head.append(clk[end])
a = t0 - dt.timedelta(seconds=30)
recs = []
for l in clk[end + 1:]:
    if l.startswith("AS G"):
        p = l[8:].split()
        t = dt.datetime(*map(int, p[:5])) + dt.timedelta(seconds=float(p[5]))
        if a <= t <= t1:
            recs.append(l)
write("WHU5MGXFIN_20200010000_01D_30S_CLK.CLK", head + recs)

# ERP: whole (three lines of values).
write("WUM0MGXFIN_20200010000_01D_01D_ERP.ERP", lines_of("WUM0MGXFIN_20200010000_01D_01D_ERP.ERP"))

# BLQ: the header and the block of BJFS.
blq = lines_of("ocnload.blq")
end = next(i for i, l in enumerate(blq) if "END HEADER" in l)
at = next(i for i, l in enumerate(blq) if l.strip() == "BJFS")
write("bjfs.blq", blq[:end + 2] + blq[at:at + 11])

# ANTEX: the header, the receiver antenna of BJFS and every block of a GPS
# satellite observed in the span valid on the day.
atx = open(antex).read().splitlines()
end = next(i for i, l in enumerate(atx) if "END OF HEADER" in l)
keep = atx[:end + 1]
block = []
for l in atx[end + 1:]:
    block.append(l)
    if "END OF ANTENNA" not in l:
        continue
    kind = next(x for x in block if "TYPE / SERIAL NO" in x)
    frm = [x for x in block if "VALID FROM" in x]
    until = [x for x in block if "VALID UNTIL" in x]
    ok = True
    if frm:
        ok = dt.datetime(*map(int, frm[0].split()[:5])) <= day
    if until:
        ok = ok and dt.datetime(*map(int, until[0].split()[:5])) > day
    prn = kind[20:23]
    if kind.startswith("TRM59900.00     SCIS") or (prn in sats and ok):
        keep += block
    block = []
write("igs08_1719_bjfs.atx", keep)
print("epochs from %s, %d GPS satellites, %d SP3 epochs, %d clock records" % (first_epoch, len(sats), n, len(recs)))
