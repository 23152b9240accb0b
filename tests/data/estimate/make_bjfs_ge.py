#!/usr/bin/env python3
"""Writes bjfs_ge_20ep.20o: the first 20 epochs (10 min) of the BJFS day of
the shared data (bjfs-2020001/bjfs0010.20o) with two changes, so that a
chosen system lacks a chosen type while another has it:
 - every GPS record gets P1 = its C1 (the day carries no GPS P1);
 - three Galileo satellites above the horizon (E03, E05, E36) are added with
   L1, C1 and S1 only (no P1, no E5b), their C1 the range to the
   day's precise orbit interpolated linearly between its first two nodes.
Usage: make_bjfs_ge.py SHARED_DATA_DIR"""
import math
import sys

data = sys.argv[1] + "/bjfs-2020001/"
rx = (-2148744.6531, 4426641.5827, 4044656.5218)
gal = ["E03", "E05", "E36"]
lam1 = 299792458.0 / 1575.42e6

# Galileo positions at the first two nodes (00:00, 00:15).
nodes = []
for line in open(data + "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3"):
    if line.startswith("*"):
        if len(nodes) == 2:
            break
        nodes.append({})
    elif nodes and line[1:4] in gal and line.startswith("P"):
        nodes[-1][line[1:4]] = [float(v) * 1000.0 for v in line[4:46].split()]


def galileo_range(sat, sec):
    w = sec / 900.0
    p = [a + (b - a) * w for a, b in zip(nodes[0][sat], nodes[1][sat])]
    return math.sqrt(sum((a - b) ** 2 for a, b in zip(p, rx)))


def field(v, lli=" ", snr=" "):
    return "%14.3f%s%s" % (v, lli, snr) if v is not None else " " * 16


lines = open(data + "bjfs0010.20o").read().split("\n")
out = []
i = 0
while not lines[i].startswith(" " * 60 + "END OF HEADER"):
    out.append(lines[i].replace("G (GPS)  ", "M (MIXED)"))
    i += 1
out.append(lines[i])
i += 1
for ep in range(20):
    head = lines[i]
    n = int(head[29:32])
    sats = [head[32 + 3 * j:35 + 3 * j] for j in range(n)]
    i += 1
    recs = []
    for s in sats:
        a, b = lines[i], lines[i + 1]
        i += 2
        a = a.ljust(80)
        c1 = a[32:46]
        a = a[:48] + c1 + "  " + a[64:]  # P1 = C1
        recs.append(a.rstrip() + "\n" + b)
    sec = ep * 30.0
    for s in gal:
        r = galileo_range(s, sec)
        recs.append(field(r / lam1, " ", "8") + field(None) + field(r) + field(None) + field(None) + "\n" +
                    field(45.0))
    allsats = sats + gal
    epoch = head[:29] + "%3d" % len(allsats) + "".join(allsats[:12])
    out.append(epoch)
    for k in range(12, len(allsats), 12):
        out.append(" " * 32 + "".join(allsats[k:k + 12]))
    out.extend(x.rstrip() for x in "\n".join(recs).split("\n"))
open("bjfs_ge_20ep.20o", "w").write("\n".join(out) + "\n")
