#!/usr/bin/env python3
"""Independent look at the GPS phase tracks of a RINEX 2 observation file:
for every satellite the runs of epochs with L1 and L2 (cut where the file
steps by more than MAXGAP seconds or the satellite lacks a phase, and before
an epoch where L1 or L2 carries bit 0 of the loss-of-lock indicator) and,
inside a run, the epochs where the second difference of L4 = lam1 L1 - lam2 L2
jumps by more than SLIP metres. Epochs are file indices from 0.

    l4_tracks.py FILE [MAXGAP [SLIP]]
"""
import math
import sys

C = 299792458.0
LAM1 = C / 1575.42e6
LAM2 = C / 1227.60e6


def read(path):
    with open(path) as f:
        lines = f.read().splitlines()
    i = 0
    types = []
    while True:
        l = lines[i]
        i += 1
        if l[60:].startswith("# / TYPES OF OBSERV"):
            types += l[6:60].split()
        if l[60:].startswith("END OF HEADER"):
            break
    ntypes = int(len(types))
    per_sat_lines = (ntypes + 4) // 5
    epochs = []  # (seconds of day, {prn: {type: value}})
    while i < len(lines):
        l = lines[i]
        i += 1
        if not l.strip():
            continue
        h, m, s = int(l[10:12]), int(l[13:15]), float(l[15:26])
        n = int(l[29:32])
        sats = l[32:68]
        while len(sats.replace(" ", "")) < 3 * n:
            sats += lines[i][32:68]
            i += 1
        prns = [sats[3 * j:3 * j + 3] for j in range(n)]
        obs = {}
        for p in prns:
            text = ""
            for _ in range(per_sat_lines):
                text += lines[i].ljust(80)[:80]
                i += 1
            vals = {}
            for t, name in enumerate(types):
                f = text[16 * t:16 * t + 14].strip()
                vals[name] = float(f) if f else 0.0
                lli = text[16 * t + 14]
                vals[name + "lli"] = int(lli) if lli.isdigit() else 0
            if p[0] in "G ":
                obs[int(p[1:])] = vals
        epochs.append((3600 * h + 60 * m + s, obs))
    return epochs


def main():
    path = sys.argv[1]
    maxgap = float(sys.argv[2]) if len(sys.argv) > 2 else 150.5
    slip = float(sys.argv[3]) if len(sys.argv) > 3 else 0.05 / 3 + 0.02 * math.sqrt(150.5)
    ep = read(path)
    sats = sorted({p for _, o in ep for p in o})
    for p in sats:
        runs, slips = [], []
        start = prev = None
        hist = []
        for i, (t, o) in enumerate(ep):
            v = o.get(p)
            ok = v is not None and v.get("L1", 0) != 0 and v.get("L2", 0) != 0
            lost = ok and ((v.get("L1lli", 0) | v.get("L2lli", 0)) & 1) == 1
            cut = prev is not None and (not ok or t - ep[i - 1][0] > maxgap or prev != i - 1 or lost)
            if cut:
                runs.append((start, prev))
                start = prev = None
                hist = []
            if not ok:
                continue
            if start is None:
                start = i
            prev = i
            hist.append(LAM1 * v["L1"] - LAM2 * v["L2"])
            if len(hist) >= 3 and abs(hist[-1] - 2 * hist[-2] + hist[-3]) > slip:
                slips.append(i)
        if start is not None:
            runs.append((start, prev))
        print("G%02d runs %s slips %s" % (p, " ".join("%d-%d" % r for r in runs), " ".join(map(str, slips))))


main()
