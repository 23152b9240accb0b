#!/usr/bin/env python3
"""Copies an SP3 file with its GPS satellites only, the header's satellite
list rewritten: the peer program rnx2rtkp misreads SP3 files that list 100
or more satellites.

    bench/sp3-gps-only.py IN OUT
"""
import sys
lines = open(sys.argv[1]).read().splitlines()
sats = []
for l in lines:
    if l.startswith('+ '):
        body = l[9:60]
        sats += [body[i:i + 3] for i in range(0, len(body), 3) if body[i] == 'G']
groups = [sats[i:i + 17] for i in range(0, 85, 17)]
out, done = [], set()
for l in lines:
    kind = '++' if l.startswith('++') else ('+' if l.startswith('+') else '')
    if kind:
        if kind not in done:
            done.add(kind)
            for k, g in enumerate(groups):
                if kind == '+':
                    out.append(('+  %3d   ' % len(sats) if k == 0 else '+        ') + ''.join(g) + '  0' * (17 - len(g)))
                else:
                    out.append('++       ' + '  0' * 17)
        continue
    if l[:1] in 'PV' and l[1:2] != 'G':
        continue
    out.append(l)
open(sys.argv[2], 'w').write('\n'.join(out) + '\n')
