/*
 * Prints the fixed texts that open the eclipse-season section and its table, and makes the two
 * per-satellite tables big enough for every satellite of the data.
 */
#include "GNSSf2/EclipseReport.h"

#include <iomanip>
#include <iostream>

#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

void PrintEclipseTitle(long double thres) {
  std::cout << std::fixed;
  ProgramSubSubTitle("SETTING ECLIPSING SEASONS FOR SATELLITES:", 0);
  // The threshold comes in radians and is printed in degrees, one decimal.
  std::cout << "  Minimum Sun-Earth angle at satellite: " << std::setw(6) << std::setprecision(1) << rad2deg(thres)
            << std::endl
            << std::endl;
  ProgramSubSubSubTitle("ECLIPSING SATELLITE AND ECLIPSING SEASONS:", 2);
}

void PrintEclipseTableHeader() {
  std::cout << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
            << "END EPOCH" << std::setw(16) << "#ECLIPSING OBS" << std::endl;
  PrintChar('-', 63, 3);
}

void SizeEclipseTables(int32_t nSat, matrix<int16_t>& sats, matrix<int32_t>& nObs) {
  // Only grows the tables: when sats already has nSat rows or more, both are left untouched, so
  // this never shrinks them.
  if (nSat <= sats.NRow()) return;
  sats.Resize(nSat, 1, 0);
  nObs.Resize(nSat, 1, 0);
}
