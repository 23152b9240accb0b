#!/usr/bin/env python3
"""Decodes a binary residual file of Kolmir or Tesvar on its own, from the
documented layout (little-endian integers, 80-bit extended reals in 12-byte
slots), without the library's reader, and prints a summary:

    records <n> epochs <m> satellites <k>
    type <code> records <n> rejected <r> rms <m>

Exit status 1 when the file does not parse to its exact end.

    bench/decode-resfile.py FILE
"""
import math
import struct
import sys


def ext80(b):
    """Value of an x87 80-bit extended real in b[0:10]."""
    mant = int.from_bytes(b[0:8], "little")
    se = int.from_bytes(b[8:10], "little")
    sign = -1.0 if se & 0x8000 else 1.0
    exp = se & 0x7FFF
    if exp == 0x7FFF:
        return sign * math.inf if mant << 1 == 0 else math.nan
    if exp == 0 and mant == 0:
        return 0.0 * sign
    # Denormals carry exponent 1 - bias.
    e = (exp if exp else 1) - 16383 - 63
    return sign * math.ldexp(mant, e)


def decode(data):
    pos = 0

    def take(n):
        nonlocal pos
        if pos + n > len(data):
            raise ValueError("file ends inside a field at byte %d" % pos)
        b = data[pos:pos + n]
        pos += n
        return b

    nsat = struct.unpack("<h", take(2))[0]
    sats = [struct.unpack("<h", take(2))[0] for _ in range(nsat)]
    epochs = []
    while pos < len(data):
        day = struct.unpack("<I", take(4))[0]
        sec = ext80(take(12))
        n = struct.unpack("<i", take(4))[0]
        recs = []
        for _ in range(n):
            sat, typ = struct.unpack("<hh", take(4))
            res = ext80(take(12))
            elv = ext80(take(12))
            azm = ext80(take(12))
            rej = take(1)[0]
            recs.append((sat, typ, res, elv, azm, rej))
        epochs.append((day, sec, recs))
    return sats, epochs


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        sats, epochs = decode(data)
    except ValueError as e:
        print("damaged: %s" % e)
        return 1
    recs = [r for _, _, rs in epochs for r in rs]
    print("records %d epochs %d satellites %d" % (len(recs), len(epochs), len(sats)))
    for t in sorted({r[1] for r in recs}):
        rt = [r for r in recs if r[1] == t]
        rms = math.sqrt(sum(r[2] ** 2 for r in rt) / len(rt))
        print("type %d records %d rejected %d rms %.4f" % (t, len(rt), sum(r[5] for r in rt), rms))
    return 0


if __name__ == "__main__":
    sys.exit(main())
