#!/usr/bin/env python3
"""Copies a RINEX 2 observation file with 7 types (two lines a satellite, L1
and L2 the first two fields) with integer cycle slips written into L1 and L2
and, with --flag, bit 0 of both phases' loss-of-lock indicator set at the
epochs where they step (FIRST and the one after LAST).

    bench/inject-slips.py [--flag] IN OUT SAT:FIRST[-LAST]:N1:N2 ...

SAT as in the file (G01), FIRST and LAST epoch indices counted from 0 (LAST
left out: to the end of the file), N1 and N2 the cycles added to L1 and L2
from FIRST to LAST.
"""
import sys

args = sys.argv[1:]
flag_steps = args[:1] == ["--flag"]
if flag_steps:
    args = args[1:]
src, dst, specs = args[0], args[1], args[2:]
slips = {}
for s in specs:
    sat, span, n1, n2 = s.split(":")
    first, _, last = span.partition("-")
    slips[sat] = (int(first), int(last) if last else 1 << 30, int(n1), int(n2))


def shift(field, n):
    return field if not field.strip() or n == 0 else "%14.3f" % (float(field) + n)


def flag(field):
    # Bit 0 of the indicator (column 15 of the field), other bits kept.
    if not field[:14].strip():
        return field
    old = int(field[14]) if field[14].isdigit() else 0
    return field[:14] + str(old | 1) + field[15:]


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
        if sat in slips:
            first, last, n1, n2 = slips[sat]
            if first <= epoch <= last:
                line = line.ljust(32)
                line = (shift(line[0:14], n1) + line[14:16] + shift(line[16:30], n2) + line[30:]).rstrip()
            if flag_steps and epoch in (first, last + 1):
                line = line.ljust(32)
                line = (flag(line[0:16]) + flag(line[16:32]) + line[32:]).rstrip()
        out.append(line)
        out.append(lines[i + 1])
        i += 2
open(dst, "w").write("\n".join(out))
