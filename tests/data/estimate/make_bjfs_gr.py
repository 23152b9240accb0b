#!/usr/bin/env python3
"""Writes the fixtures of the runs whose chosen system or phase contributes
nothing, cut from the BJFS day of the shared data (bjfs-2020001), values
unchanged:
 - bjfs_gr_20ep.20o: 20 epochs (22:00:00 - 22:09:30) of bjfs0010.20o, where
   the receiver tracks GLONASS besides GPS; the header says M (MIXED);
 - wum_gps_0000_0345.sp3: the day's WUM orbits from 00:00 to 03:45 with the
   GPS satellites only (a GPS-only product for bjfs_ge_20ep.20o).
Usage: make_bjfs_gr.py SHARED_DATA_DIR"""
import sys

data = sys.argv[1] + "/bjfs-2020001/"

lines = open(data + "bjfs0010.20o").read().split("\n")
out = []
i = 0
while "END OF HEADER" not in lines[i]:
    l = lines[i].replace("G (GPS)  ", "M (MIXED)")
    if "TIME OF FIRST OBS" in l:
        l = "  2020     1     1    22     0    0.0000000     GPS         TIME OF FIRST OBS"
    out.append(l)
    i += 1
out.append(lines[i])
i += 1
kept = 0
while i < len(lines) and lines[i].strip() and kept < 20:
    head = lines[i]
    n = int(head[29:32])
    block = [head]
    i += 1
    for _ in range(12, n, 12):
        block.append(lines[i])
        i += 1
    block += lines[i:i + 2 * n]
    i += 2 * n
    if int(head[10:12]) == 22:
        out += block
        kept += 1
open("bjfs_gr_20ep.20o", "w").write("\n".join(out) + "\n")

sp3 = open(data + "WUM0MGXFIN_20200010000_01D_15M_ORB.SP3").read().split("\n")
sats = []
for l in sp3:
    if l.startswith("+ "):
        body = l[9:60]
        sats += [body[k:k + 3] for k in range(0, len(body), 3) if body[k] == "G"]
nodes = 16
res, done, epochs = [], set(), 0
for l in sp3:
    kind = "++" if l.startswith("++") else ("+" if l.startswith("+") else "")
    if kind:
        if kind in done:
            continue
        done.add(kind)
        for g in range(5):
            part = sats[g * 17:(g + 1) * 17]
            if kind == "+":
                body = "".join(part).ljust(51, " ").replace("   ", "  0")
                res.append(("+   %2d   " % len(sats) if g == 0 else "+        ") + body)
            else:
                res.append("++       " + ("  2" * len(part)).ljust(51).replace("   ", "  0"))
        continue
    if l.startswith("#c") or l.startswith("#a"):
        l = l[:32] + "%7d" % nodes + l[39:]
    if l.startswith("*"):
        epochs += 1
        if epochs > nodes:
            break
    if l[:1] in "PV" and l[1] != "G":
        continue
    if l.startswith("EOF"):
        break
    res.append(l)
res.append("EOF")
open("wum_gps_0000_0345.sp3", "w").write("\n".join(res) + "\n")
