#!/usr/bin/env python3
"""Independent elevation and azimuth of every line of a Kolmir sky plot file.

    bench/skyplot-check.py SKYPLOT SP3 X Y Z

X Y Z: the antenna reference point (m) the run used. Satellite positions
from the SP3 file by 10-node Lagrange interpolation, with the light-time
iteration and the Earth's rotation during the travel time; elevation and
azimuth in the local geodetic frame of GRS80. Prints the largest
differences (deg) to the file's values, which are rounded to 0.01 deg.
"""
import math
import sys

C = 299792458.0
OMEGA = 7.2921151467e-5
A_GRS80 = 6378137.0
F_GRS80 = 1 / 298.257222101


def read_sp3(path):
    epochs, pos = [], {}
    for line in open(path):
        if line.startswith('*'):
            y, mo, d, h, mi = (int(v) for v in line[1:].split()[:5])
            s = float(line.split()[6])
            epochs.append(mjd_of(y, mo, d) * 86400.0 + h * 3600 + mi * 60 + s)
        elif line.startswith('PG') and epochs:
            prn = int(line[2:4])
            x, yv, z = (float(v) * 1000 for v in line[4:46].split())
            if abs(x) + abs(yv) + abs(z) > 1:
                pos.setdefault(prn, {})[len(epochs) - 1] = (x, yv, z)
    return epochs, pos


def mjd_of(y, m, d):
    # Valid 1901-2099.
    return 367 * y - 7 * (y + (m + 9) // 12) // 4 + 275 * m // 9 + d - 678987


def interp(epochs, rows, t, n=10):
    i = max(0, min(len(epochs) - n, int((t - epochs[0]) / (epochs[1] - epochs[0])) - n // 2 + 1))
    idx = list(range(i, i + n))
    if any(j not in rows for j in idx):
        return None
    out = [0.0, 0.0, 0.0]
    for j in idx:
        L = 1.0
        for k in idx:
            if k != j:
                L *= (t - epochs[k]) / (epochs[j] - epochs[k])
        for c in range(3):
            out[c] += L * rows[j][c]
    return out


def geodetic(x, y, z):
    e2 = F_GRS80 * (2 - F_GRS80)
    lon = math.atan2(y, x)
    p = math.hypot(x, y)
    lat = math.atan2(z, p * (1 - e2))
    for _ in range(10):
        n = A_GRS80 / math.sqrt(1 - e2 * math.sin(lat) ** 2)
        h = p / math.cos(lat) - n
        lat = math.atan2(z, p * (1 - e2 * n / (n + h)))
    return lat, lon


def main():
    sky, sp3 = sys.argv[1], sys.argv[2]
    rec = [float(v) for v in sys.argv[3:6]]
    epochs, pos = read_sp3(sp3)
    lat, lon = geodetic(*rec)
    n_ = (-math.sin(lat) * math.cos(lon), -math.sin(lat) * math.sin(lon), math.cos(lat))
    e_ = (-math.sin(lon), math.cos(lon), 0.0)
    u_ = (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))
    worst_e = worst_a = 0.0
    count = 0
    for line in open(sky):
        f = line.split()
        day, sod, sat, elv, azm = int(f[0]), float(f[1]), int(f[2]), float(f[3]), float(f[4])
        if sat > 99:
            continue
        t = day * 86400.0 + sod
        tau = 0.075
        for _ in range(10):
            s = interp(epochs, pos[sat], t - tau)
            # The satellite of the emission epoch in the frame of reception.
            th = OMEGA * tau
            sx = math.cos(th) * s[0] + math.sin(th) * s[1]
            sy = -math.sin(th) * s[0] + math.cos(th) * s[1]
            d = (sx - rec[0], sy - rec[1], s[2] - rec[2])
            rho = math.sqrt(sum(v * v for v in d))
            tau = rho / C
        dn = sum(a * b for a, b in zip(d, n_))
        de = sum(a * b for a, b in zip(d, e_))
        du = sum(a * b for a, b in zip(d, u_))
        E = math.degrees(math.asin(du / rho))
        A = math.degrees(math.atan2(de, dn)) % 360.0
        da = abs(A - azm)
        da = min(da, 360 - da)
        worst_e = max(worst_e, abs(E - elv))
        worst_a = max(worst_a, da)
        count += 1
    print(f"records {count}  max |dE| {worst_e:.4f} deg  max |dA| {worst_a:.4f} deg")
    return 0 if worst_e <= 0.01 and worst_a <= 0.01 else 1


if __name__ == '__main__':
    sys.exit(main())
