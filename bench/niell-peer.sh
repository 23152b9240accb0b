#!/usr/bin/env bash
# Evaluates the Niell mapping functions with the peer implementation of
# RTKLIB (tropmapf of rtkcmn.c, its NMF branch) at the rows of the Niell test
# in tests/troposphere/MappingFunctionTest.cpp, as an outside check of the
# values that test expects. Not a test: it only prints numbers.
#
#   bench/niell-peer.sh RTKLIB_SOURCE_DIR
#
# RTKLIB_SOURCE_DIR is the unpacked source of Debian's rtklib package
# (apt-get source rtklib, which needs a deb-src line), the folder that holds
# src/rtkcmn.c. Latitude and height as given, longitude 0.3 rad, 00:00 of the
# date, the elevation in degrees; 2020 dates, where the calendar day of the
# year RTKLIB takes equals the day count of the test.
set -euo pipefail
src="${1:?usage: bench/niell-peer.sh RTKLIB_SOURCE_DIR}/src"
[ -f "$src/rtkcmn.c" ] || { echo "no rtkcmn.c in $src" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/niell-peer.XXXXXX")"
trap 'rm -rf "$work"' EXIT

cat > "$work/drv.c" << 'C'
#include <stdio.h>
#include "rtklib.h"
int main(void) {
  /* latitude deg, height m, year, month, day, elevation deg */
  const double rows[][6] = {
      {40, 50, 2020, 1, 1, 7},     {40, 50, 2020, 7, 1, 7},      {55, 100, 2020, 6, 11, 10},
      {-40, 50, 2020, 1, 1, 7},    {-40, 50, 2020, 7, 1, 7},     {45, 0, 2020, 1, 1, 15},
      {-30, 1500, 2020, 7, 1, 5},  {15, 0, 2020, 2, 21, 10},     {10, 0, 2020, 2, 21, 10},
      {80, 200, 2020, 2, 21, 10},  {75, 200, 2020, 9, 8, 10},    {-62.5, 3000, 2020, 9, 8, 20},
      {0, 0, 2020, 9, 8, 90}};
  for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); i++) {
    const double ep[6] = {rows[i][2], rows[i][3], rows[i][4], 0, 0, 0};
    const gtime_t t = epoch2time(ep);
    const double pos[3] = {rows[i][0] * D2R, 0.3, rows[i][1]}, azel[2] = {0, rows[i][5] * D2R};
    double wet = 0;
    const double dry = tropmapf(t, pos, azel, &wet);
    printf("lat %6.1f  h %5.0f  %04.0f-%02.0f-%02.0f (doy %3.0f)  E %4.1f  dry %.15f  wet %.15f\n", rows[i][0],
           rows[i][1], rows[i][2], rows[i][3], rows[i][4], time2doy(t), rows[i][5], dry, wet);
  }
  return 0;
}
C
gcc -O0 -w -I"$src" "$work/drv.c" "$src/rtkcmn.c" -lm -o "$work/drv"
"$work/drv"
