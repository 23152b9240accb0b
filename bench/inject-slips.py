#!/usr/bin/env python3
"""Copies a RINEX 2 observation file with 7 types (two lines a satellite, L1
and L2 the first two fields) with integer cycle slips written into L1 and L2
and no loss-of-lock indicator set.

    bench/inject-slips.py IN OUT SAT:FIRST[-LAST]:N1:N2 ...

SAT as in the file (G01), FIRST and LAST epoch indices counted from 0 (LAST
left out: to the end of the file), N1 and N2 the cycles added to L1 and L2
from FIRST to LAST.
"""
import sys

src, dst, specs = sys.argv[1], sys.argv[2], sys.argv[3:]
slips = {}
for s in specs:
    sat, span, n1, n2 = s.split(":")
    first, _, last = span.partition("-")
    slips[sat] = (int(first), int(last) if last else 1 << 30, int(n1), int(n2))


def shift(field, n):
    return field if not field.strip() or n == 0 else "%14.3f" % (float(field) + n)


lines = open(src).read().split("\n")
out, i, epoch = [], 0, -1
while "END OF HEADER" not in lines[i]:
    out.append(lines[i])
    i += 1
out.append(lines[i])
i += 1
while i < len(lines):
    head = lines[i]
    if not head.strip():
        out.append(head)
        i += 1
        continue
    epoch += 1
    n = int(head[29:32])
    sats = head[32:68]
    out.append(head)
    i += 1
    while len(sats.rstrip()) < 3 * n:
        sats += lines[i][32:68]
        out.append(lines[i])
        i += 1
    for k in range(n):
        sat = sats[3 * k:3 * k + 3].replace(" ", "0")
        line = lines[i]
        if sat in slips and slips[sat][0] <= epoch <= slips[sat][1]:
            n1, n2 = slips[sat][2:]
            line = line.ljust(32)
            line = (shift(line[0:14], n1) + line[14:16] + shift(line[16:30], n2) + line[30:]).rstrip()
        out.append(line)
        out.append(lines[i + 1])
        i += 2
open(dst, "w").write("\n".join(out))
