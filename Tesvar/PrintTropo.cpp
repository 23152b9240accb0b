/*
 * Prints the troposphere section of a solution report and rewrites the troposphere estimate file
 * from its start. PrintTropo chooses between two layouts: separate tables for base and rover when
 * both stations estimate zenith delays, or one table of rover-minus-base differences otherwise.
 * For each node it models the dry delay with the shared gc.trpmodel into gc.trpdelay, takes the
 * wet part and its column from the estimate, prints the row, and writes a file row only for
 * determined nodes. Gradient tables follow when gradients are estimated. ymdhmsns::NDecSecond is
 * set to 0 before any epoch is printed and stays so.
 */
#include "PrintTropo.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/TimeConverse.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "GNSSf2/TropoColumns.h"
#include "GNSSf2/TropoEstFile.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "matrix/matrix.h"

namespace {

const char* const kParamType = "    Parameter type: continuous piece-wise linear function";
const char* const kUnits = "    Units: meters";
const char* const kUndetermined = " **** UNDETERMINED ****";

// m, precision of the unknown in column c of the reported solution.
long double Sigma(const TesvarC& gc, int32_t c) { return std::sqrt(gc.QxxAll(c, c) * gc.s0apost); }

// Start of a node's report row: its number and epoch.
void NodeHead(int32_t k, const ymdhms& ep) { std::cout << std::setw(6) << k + 1 << "     " << ep; }

// Rest of a node's report row and, for a determined node, its file row.
// names holds the file row's name fields, already formatted.
void NodeValues(const TesvarC& gc, TropoEstFile& file, const std::string& names, const ymdhms& ep, long double dry,
                long double wet, int32_t col) {
  // An undetermined node gets only the mark on the report and no file row, so the file carries
  // determined nodes alone.
  if (!gc.IsUnkOK(col)) {
    std::cout << std::setw(34) << kUndetermined << std::endl;
    return;
  }
  const long double sig = Sigma(gc, col);
  PrintTropoNode(std::cout, dry, wet, sig);
  std::cout << std::endl;
  // The file row repeats the printed values and precision, so report and file agree.
  file.WriteNode(names, ep, dry, wet, sig);
}

// One gradient component: value, " +- " and precision, or the mark.
void GradientField(const TesvarC& gc, int width, long double value, int32_t col) {
  // The width sets the column: 18 for the east-west field and 15 for the south-north field,
  // aligned under the heading of GradientTable.
  if (gc.IsUnkOK(col))
    PrintTropoGradient(std::cout, width, value, Sigma(gc, col));
  else
    std::cout << std::setw(27) << kUndetermined;
}

// Gradient table of one station after its heading line.
void GradientTable(const TesvarC& gc, const std::string& heading, int32_t n, const matrix<long double>& xE,
                   const matrix<long double>& xN, const matrix<int32_t>& ixE, const matrix<int32_t>& ixN) {
  std::cout << heading << std::endl << kParamType << std::endl << kUnits << std::endl << std::endl;
  std::cout << "    ID         TROPO_GRAD_EPOCH          E-W GRAD   PRECISION       S-N GRAD   PRECISION"
            << std::endl;
  PrintChar('-', 85, 3);
  for (int32_t k = 0; k < n; ++k) {
    // Gradient nodes have their own epochs, TropoGradEpoch, separate from the zenith-delay nodes.
    std::cout << std::setw(6) << k + 1 << "     " << mjd2ymdhms(gc.TropoGradEpoch(k));
    GradientField(gc, 18, xE(k), ixE(k));
    GradientField(gc, 15, xN(k), ixN(k));
    std::cout << std::endl;
  }
  PrintChar('-', 85, 3);
  std::cout << std::endl << std::endl;
}

// Zenith delays of one station, and its gradients when they are estimated.
void StationBlock(TesvarC& gc, TropoEstFile& file, bool rover) {
  // Every station-specific source is picked by the rover flag, so one body serves both stations.
  const char* name = gc.sdh.mname[rover ? PhsDiffHeader::ROVER : PhsDiffHeader::BASE];
  const flh& pos = rover ? gc.RecPosFCG_ROVER : gc.RecPosFCG_BASE;
  const int32_t n = rover ? gc.nTropoUnkR : gc.nTropoUnkB;
  const matrix<long double>& x = rover ? gc.xTropoR : gc.xTropoB;
  const matrix<int32_t>& ix = rover ? gc.ixTropoR : gc.ixTropoB;

  ProgramSubSubSubTitle(rover ? "SITE SPECIEFIC TROPOSPHERE PARAMETERS - ROVER STATION:"
                              : "SITE SPECIEFIC TROPOSPHERE PARAMETERS - BASE STATION:",
                        2);
  std::cout << "  ZENITH TROPOSPHERE DELAYS - STATION " << name << std::endl
            << kParamType << std::endl
            << kUnits << std::endl
            << std::endl
            << "    ID              TROPO_EPOCH    DRY[MOD]  WET[EST]     TOTAL   PRECISION" << std::endl;
  PrintChar('-', 72, 3);

  ymdhmsns::NDecSecond = 0;
  // The station and its atmosphere are set once, before the loop, because the position stays fixed
  // across its nodes.
  gc.trpmodel.SetPoint(name);
  gc.trpmodel.SetAtmParams(pos);
  const std::string names = TropoEstFile::NameField(name);
  for (int32_t k = 0; k < n; ++k) {
    // GetZenithDelay overwrites gc.trpdelay, so the dry part is read straight after each call.
    gc.trpmodel.GetZenithDelay(gc.trpdelay, pos, gc.TropoEpoch(k));
    const long double dry = gc.trpdelay.ZenithDelayDry();
    const ymdhms ep = mjd2ymdhms(gc.TropoEpoch(k));
    NodeHead(k, ep);
    // The dry part is modelled and the wet part is the estimate x(k); ix(k) is the node's column
    // in QxxAll and IsUnkOK.
    NodeValues(gc, file, names, ep, dry, x(k), ix(k));
  }
  PrintChar('-', 72, 3);
  std::cout << std::endl;

  // The gradient count nTropoUnkGrad* is separate from the zenith node count n.
  if (rover ? gc.ifEstTropoGradR : gc.ifEstTropoGradB) {
    if (rover)
      GradientTable(gc, std::string("  TROPOSPHERE EAST AND NORTH GRADIENTS - STATION ") + name,
                    gc.nTropoUnkGradER, gc.xTropoGradER, gc.xTropoGradNR, gc.ixTropoGradER, gc.ixTropoGradNR);
    else
      GradientTable(gc, std::string("  TROPOSPHERE EAST AND NORTH GRADIENTS - STATION ") + name,
                    gc.nTropoUnkGradEB, gc.xTropoGradEB, gc.xTropoGradNB, gc.ixTropoGradEB, gc.ixTropoGradNB);
  }
}

void PerStation(TesvarC& gc) {
  // The file is reopened on each call, which discards what an earlier report wrote.
  TropoEstFile file(gc.isOutTropFile, gc.esttropfile);
  file.WriteLine(TropoEstFile::kStationHeader);
  file.WriteLine(TropoEstFile::kStationRule);
  // Base is printed before rover, under the single header written above.
  if (gc.ifEstTropoB) StationBlock(gc, file, false);
  if (gc.ifEstTropoR) StationBlock(gc, file, true);
  file.Finish();
  std::cout << std::endl;
}

// Rover relative to base: the dry column is the difference of the two
// stations' modelled dry delays.
void Difference(TesvarC& gc) {
  const char* base = gc.sdh.mname[PhsDiffHeader::BASE];
  const char* rover = gc.sdh.mname[PhsDiffHeader::ROVER];
  const std::string stations = std::string(base) + " - " + rover;

  TropoEstFile file(gc.isOutTropFile, gc.esttropfile);
  file.WriteLine("# GNSS-STATIONS                            TROPOSPHERE_EPOCH      dDRY[MOD] dWET[EST]    dTOTAL"
                 "   PRECISION");
  file.WriteLine(std::string("#") + std::string(106, '-'));

  ProgramSubSubSubTitle("SITE SPECIEFIC TROPOSPHERE PARAMETERS - BASE-ROVER STATIONS:", 2);
  std::cout << "  ZENITH TROPOSPHERE DELAYS DIFFERENCES - STATIONS " << stations << std::endl
            << kParamType << std::endl
            << kUnits << std::endl
            << std::endl
            << "    ID              TROPO_EPOCH   dDRY[MOD] dWET[EST]    dTOTAL   PRECISION" << std::endl;
  PrintChar('-', 72, 3);

  ymdhmsns::NDecSecond = 0;
  // Both stations' name fields sit side by side in each file row.
  const std::string names = TropoEstFile::NameField(base) + TropoEstFile::NameField(rover);
  // Only the rover's nodes exist in this layout, so they drive both the loop and the estimate
  // values.
  for (int32_t k = 0; k < gc.nTropoUnkR; ++k) {
    const mjd& t = gc.TropoEpoch(k);
    const ymdhms ep = mjd2ymdhms(t);
    NodeHead(k, ep);
    // Base and rover share gc.trpmodel and gc.trpdelay, so the model is switched to each station
    // in turn at every node.
    gc.trpmodel.SetPoint(base);
    gc.trpmodel.SetAtmParams(gc.RecPosFCG_BASE);
    gc.trpmodel.GetZenithDelay(gc.trpdelay, gc.RecPosFCG_BASE, t);
    const long double dryB = gc.trpdelay.ZenithDelayDry();
    gc.trpmodel.SetPoint(rover);
    gc.trpmodel.SetAtmParams(gc.RecPosFCG_ROVER);
    gc.trpmodel.GetZenithDelay(gc.trpdelay, gc.RecPosFCG_ROVER, t);
    const long double dryR = gc.trpdelay.ZenithDelayDry();
    // The dry column is rover minus base: dryR 2.295 m and dryB 2.301 m give -0.006 m.
    NodeValues(gc, file, names, ep, dryR - dryB, gc.xTropoR(k), gc.ixTropoR(k));
  }
  PrintChar('-', 72, 3);
  std::cout << std::endl;

  // Only the rover's gradient set is reported here, under both station names.
  if (gc.ifEstTropoGradR)
    GradientTable(gc, "  TROPOSPHERE EAST AND NORTH GRADIENTS - STATIONS " + stations, gc.nTropoUnkGradER,
                  gc.xTropoGradER, gc.xTropoGradNR, gc.ixTropoGradER, gc.ixTropoGradNR);
  file.Finish();
  std::cout << std::endl;
}

}  // namespace

void PrintTropo(TesvarC& gc) {
  if (!gc.ifEstTropo) return;
  // Both stations estimated selects the per-station layout; any other estimated case takes the
  // difference layout.
  if (gc.ifEstTropoB && gc.ifEstTropoR)
    PerStation(gc);
  else
    Difference(gc);
}
