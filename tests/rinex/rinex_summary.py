#!/usr/bin/env python3
"""Independent reading of a RINEX 2 observation file for the reader tests.

Prints the epoch count, record count, satellite list (G +0, R +100, E +200),
the smallest positive epoch step, and per observation type the number of
present values and their sum, plus the values of three sampled records.
Usage: rinex_summary.py FILE
"""
import datetime
import sys


def main(path):
    lines = open(path, encoding="latin-1").read().splitlines()
    i, types = 0, []
    while "END OF HEADER" not in lines[i][60:]:
        if "# / TYPES OF OBSERV" in lines[i][60:]:
            if lines[i][:6].strip():
                n = int(lines[i][:6])
            types += lines[i][6:60].split()
        i += 1
    i += 1
    assert len(types) == n
    offset = {"G": 0, " ": 0, "R": 100, "E": 200}
    epochs, sats, values = [], [], []
    while i < len(lines):
        ln = lines[i]
        i += 1
        if not ln.strip():
            continue
        flag = int(ln[28]) if ln[28] != " " else 0
        nsat = int(ln[29:32])
        if 2 <= flag <= 5:
            i += nsat
            continue
        yy, mo, dd, hh, mi = (int(ln[k:k + 3]) for k in (0, 3, 6, 9, 12))
        sec = float(ln[15:26])
        t = datetime.datetime(1900 + yy if yy >= 80 else 2000 + yy, mo, dd, hh, mi) + datetime.timedelta(seconds=sec)
        satlist = ln[32:68]
        for _ in range((nsat - 1) // 12):
            satlist += lines[i][32:68]
            i += 1
        per = (n + 4) // 5
        for j in range(nsat):
            f = satlist[3 * j:3 * j + 3]
            sats.append(offset[f[0]] + int(f[1:]))
            text = "".join(lines[i + r][:80].ljust(80) for r in range(per))
            i += per
            values.append([float(text[16 * k:16 * k + 14]) if text[16 * k:16 * k + 14].strip() else 0.0
                           for k in range(n)])
        epochs.append(t)
    steps = [(b - a).total_seconds() for a, b in zip(epochs, epochs[1:]) if b > a]
    print("epochs", len(epochs), "records", len(sats), "interval", min(steps))
    print("sats", " ".join(str(s) for s in sorted(set(sats))))
    for k, name in enumerate(types):
        present = [v[k] for v in values if abs(v[k]) >= 1e-4]
        print("type %s present %d sum %.3f" % (name, len(present), sum(present)))
    for r in (0, len(values) // 2, len(values) - 1):
        print("record %d sat %d" % (r, sats[r]), " ".join("%.3f" % v for v in values[r]))


if __name__ == "__main__":
    main(sys.argv[1])
