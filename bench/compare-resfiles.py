#!/usr/bin/env python3
"""Compares two binary residual files (Kolmir or Tesvar) value by value:
the same satellites, epochs, records, types and rejection flags, and the
largest difference of the residuals (m), elevations and azimuths (rad).
For changes that may move the last bits of 80-bit values but no printed
digit. Exit status 0 when the structure is equal and every residual is
within TOL metres (default 1e-9), 1 otherwise.

    bench/compare-resfiles.py OLD NEW [TOL]
"""
import importlib.util
import os
import sys

spec = importlib.util.spec_from_file_location(
    "decode_resfile", os.path.join(os.path.dirname(os.path.abspath(__file__)), "decode-resfile.py"))
resfile = importlib.util.module_from_spec(spec)
spec.loader.exec_module(resfile)


def main():
    old_path, new_path = sys.argv[1], sys.argv[2]
    tol = float(sys.argv[3]) if len(sys.argv) > 3 else 1e-9
    files = []
    for path in (old_path, new_path):
        with open(path, "rb") as f:
            files.append(resfile.decode(f.read()))
    (sats_a, ep_a), (sats_b, ep_b) = files
    if sats_a != sats_b or len(ep_a) != len(ep_b):
        print("structure differs: satellites or number of epochs")
        return 1
    worst = [0.0, 0.0, 0.0]
    changed = 0
    for (da, sa, ra), (db, sb, rb) in zip(ep_a, ep_b):
        if da != db or sa != sb or len(ra) != len(rb):
            print("structure differs at epoch %d %.3f" % (da, sa))
            return 1
        for a, b in zip(ra, rb):
            if a[0:2] != b[0:2] or a[5] != b[5]:
                print("record differs at epoch %d %.3f: %s / %s" % (da, sa, a, b))
                return 1
            d = [abs(a[i] - b[i]) for i in (2, 3, 4)]
            changed += any(x > 0 for x in d)
            worst = [max(w, x) for w, x in zip(worst, d)]
    print("%d of %d records differ; largest difference: residual %.3g m, elevation %.3g rad, azimuth %.3g rad"
          % (changed, sum(len(r) for _, _, r in ep_a), worst[0], worst[1], worst[2]))
    return 0 if worst[0] <= tol else 1


if __name__ == "__main__":
    sys.exit(main())
