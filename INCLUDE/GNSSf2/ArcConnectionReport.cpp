/*
 * Writes the arc connection report to standard output: a settings block with the gap limit and the
 * MW and L2 thresholds, a two-line table heading, and two rows for each tested pair of arcs. The
 * first row of a pair shows the earlier arc with the float MW and L2 jumps and their sum as the L1
 * value. The second row shows the later arc, whether each combination was fixed and its fixed
 * value, and FIXED when the pair connects.
 */
#include "GNSSf2/ArcConnectionReport.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/SatSystem.h"
#include "PROGINC/ProgramOutput.h"

// std::fixed and the precision set here stay on std::cout after the function returns, so later
// output is formatted the same way.
void PrintConnectionSettings(long double dtmax, const SlipThresholds& th) {
  std::ostream& o = std::cout;
  o << std::fixed << std::setprecision(1) << "  Maximum time gap between cons. amb  : " << std::setw(6) << dtmax << " s"
    << std::endl;
  o << "  Melbourne-Wuebbena linear comb.     :" << std::endl;
  o << std::setprecision(2) << "   Max float-fixed difference         : " << std::setw(6) << th.MWth << " cy"
    << std::endl;
  o << "   Max float value precision          : " << std::setw(6) << th.sMWth << " cy" << std::endl;
  o << "  L4 and MW based L2 ambiguity        :" << std::endl;
  o << "   Max float-fixed difference         : " << std::setw(6) << th.L2th << " cy" << std::endl;
  o << "   Max float value precision          : " << std::setw(6) << th.sL2th << " cy" << std::endl;
  o << std::endl;
}

void PrintConnectionHeading() {
  std::cout << "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB    MW AMB          MW AMB[cy]    L2 AMB  "
               "        L2 AMB[cy]  L1 AMB[cy]  STATUS"
            << std::endl;
  // The 65 spaces end the word FIXED under MW AMB of the first line, so the sub-headings sit under
  // their ambiguity columns.
  std::cout << std::string(65, ' ') << "FIXED       VALUE  STDDEV     FIXED       VALUE  STDDEV       VALUE" << std::endl;
  PrintChar('-', 137, 3);
}

void PrintConnectionPair(int32_t sat, const ConnectionArc& earlier, const ConnectionArc& later, long double dMW,
                         long double sdMW, const SlipFix& f) {
  std::ostream& o = std::cout;
  // The L1 column is dMW + f.dL2; for example, 3.40 and -1.25 give 2.15.
  o << std::fixed << std::setprecision(2) << std::setw(8) << earlier.id << std::setw(4) << satsys::Letter(sat)
    << std::setw(2) << satsys::InSystem(sat) << "    " << earlier.first << "    " << earlier.last << std::setw(10)
    << earlier.count << std::setprecision(2) << std::setw(22) << dMW << std::setw(8) << sdMW << std::setw(10) << ""
    << std::setw(12) << f.dL2 << std::setw(8) << f.sdL2 << std::setw(12) << dMW + f.dL2 << std::endl;

  o << std::setw(8) << later.id << std::string(10, ' ') << later.first << "    " << later.last << std::setw(10)
    << later.count << std::setprecision(2) << std::setw(10) << (f.isMWFixed ? "YES" : "NO");
  // A placeholder of the same width 12 keeps the later columns aligned when MW is not fixed.
  if (f.isMWFixed)
    o << std::setw(12) << f.dMWF;
  else
    o << std::setw(12) << "-.--";
  o << std::setw(8) << "" << std::setw(10) << (f.isL2Fixed ? "YES" : "NO");
  // The fixed L1 value is shown only together with a fixed L2.
  if (f.isL2Fixed)
    o << std::setw(12) << f.dL2F << std::setw(8) << "" << std::setw(12) << f.dL1F;
  else
    o << std::setw(12) << "-.--" << std::setw(8) << "" << std::setw(12) << "-.--";
  // The STATUS column stays empty for a pair that does not connect, but the line is still ended.
  if (f.Connect()) o << "   FIXED";
  o << std::endl;
}
