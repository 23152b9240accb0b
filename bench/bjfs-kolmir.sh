# Shared by the Kolmir benches on the BJFS day (sourced, not run).
#
#   bjfs_setup TAG        sets b (the data folder), atx (ANTEX with the BJFS
#                         antenna) and work (a scratch folder removed at
#                         exit); exits 0 with a note when the data is absent.
#   bjfs_offset REPORT    the estimated position of a Kolmir report (column 4
#                         of its ECEF rows) minus the reference marker
#                         position at 2020.0 (README of the data set), in the
#                         local frame at BJFS.

bjfs_setup() {
  local data="$root/../shared/data"
  b="$data/bjfs-2020001"
  atx="$data/products-2013054/igs08_1719.atx"
  [ -f "$b/bjfs0010.20o" ] || { echo "== bjfs-2020001 not present: nothing to measure"; exit 0; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
}

bjfs_offset() {
  awk -v rx=-2148744.558 -v ry=4426641.166 -v rz=4044655.804 '
    /^  ECEF COORDINATES:/ { ecef = 1 }
    ecef && /^    X: / { x = $4 } ecef && /^    Y: / { y = $4 } ecef && /^    Z: / { z = $4; ecef = 0 }
    END {
      pi = atan2(0, -1); f = 39.609 * pi / 180; l = 115.892 * pi / 180
      dx = x - rx; dy = y - ry; dz = z - rz
      n = -sin(f) * cos(l) * dx - sin(f) * sin(l) * dy + cos(f) * dz
      e = -sin(l) * dx + cos(l) * dy
      u = cos(f) * cos(l) * dx + cos(f) * sin(l) * dy + sin(f) * dz
      printf "   minus reference: N %.3f  E %.3f  U %.3f  3D %.3f m\n", n, e, u, sqrt(dx * dx + dy * dy + dz * dz)
    }' "$1"
}
