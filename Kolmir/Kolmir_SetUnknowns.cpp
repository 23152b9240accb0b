/*
 * Lays out the parameter columns of the static solution and sizes its normal equations.
 * SetUnknowns puts the coordinates at columns 0 to 2 and the inter-system biases right after them.
 * It then passes a running last-column counter ix through the code-bias, troposphere and ambiguity
 * steps, each of which assigns ++ix. NUnk plus one border row per system with code biases sizes
 * NFin, tall and the solution vectors; SetDCBConstraints fills those border rows, so it runs only
 * after NFin is resized. DCBTypes binds each code-bias type's observations, switch, table and
 * count to MurdelC members by reference, so one loop serves all five types.
 */
#include "Kolmir_SetUnknowns.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/ObsPresent.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SetTropoIntervals.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// Records that make a code bias estimable.
constexpr int32_t kMinDCBRecords = 3;

// One code-bias type: its observations, switches and tables in MurdelC.
struct DCBType {
  // The members are references into MurdelC, so a DCBType must not outlive the gc it was built
  // from.
  const matrix<gnssobs>& obs;
  bool& flag;
  bool inHeader;
  matrix<int32_t>& ix;
  matrix<long double>& value;  // m
  int32_t& count;
  const char* logName;   // verbose line
  const char* logCount;
};

std::vector<DCBType> DCBTypes(MurdelC& gc) {
  const RINEXHeader& h = gc.rnxh;
  const RINEXData& d = gc.rnxd;
  // In the header test an ionosphere-free type needs its first code plus P2 or C7.
  const bool second = h.iP2 || h.iC7;  // second code, Galileo E5b
  return {
      {d.C1, gc.isdcbC1, h.iC1, gc.ixdcbC1, gc.dcbC1, gc.ndcbC1, "C1 DCB values:", "  #C1 DCB "},
      {d.P1, gc.isdcbP1, h.iP1, gc.ixdcbP1, gc.dcbP1, gc.ndcbP1, "P1 DCB values:", "  #P1 DCB "},
      {d.P2, gc.isdcbP2, h.iP2, gc.ixdcbP2, gc.dcbP2, gc.ndcbP2, "P2 DCB values:", "  #P2 DCB "},
      {d.PC3, gc.isdcbPc3, h.iC1 && second, gc.ixdcbPc3, gc.dcbPc3, gc.ndcbPc3, "P3[C1,P2/C7] DCB values:",
       "  #Pc3 DCB "},
      {d.PP3, gc.isdcbPp3, h.iP1 && second, gc.ixdcbPp3, gc.dcbPp3, gc.ndcbPp3, "P3[P1,P2/C7] DCB values:",
       "  #Pp3 DCB "},
  };
}

// The code-bias switch of a satellite's system.
bool EstimatesDCB(const MurdelC& gc, int32_t sat) {
  // Selected picks the switch that belongs to the satellite's system.
  return satsys::Selected(sat, gc.isGPSxdcb, gc.isGLNxdcb, gc.isGALxdcb);
}

void Log(const MurdelC& gc, const char* text, int32_t value) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::SetUnknowns():" << text << value << std::endl;
}

void Line(const char* text, int32_t value) { std::cout << text << std::setw(6) << value << std::endl; }

// Assigns the next n columns; ix holds the last column given.
void Columns(matrix<int32_t>& cols, int32_t n, int32_t& ix) {
  // Example: with ix = 5 and n = 3 the columns become 6, 7 and 8, and ix ends at 8; n = 0 leaves
  // cols empty and ix unchanged.
  cols.Resize(n, 1);
  for (int32_t j = 0; j < n; ++j) cols(j) = ++ix;
}

void InterSystemBiases(MurdelC& gc) {
  const bool used[satsys::kNSys] = {gc.isGPS, gc.isGLN, gc.isGAL};
  // Bias columns start right after the coordinates. Example: with GPS and Galileo processed and
  // GLONASS not, GPS gets -1 as clock carrier, GLONASS -1, Galileo column 3, and nDTsys is 1.
  int32_t col = gc.NXcrd;
  bool clockCarrier = true;
  gc.nDTsys = 0;
  for (int32_t s = 0; s < satsys::kNSys; ++s) {
    gc.ixDTsys[s] = -1;
    gc.dtGNSS[s] = 0.0L;
    if (!used[s]) continue;
    // The first processed system carries the receiver clock.
    if (clockCarrier) {
      clockCarrier = false;
      continue;
    }
    gc.ixDTsys[s] = col++;
    ++gc.nDTsys;
  }
}

// Only one kind of code bias can be estimated: a raw code and an
// ionosphere-free one together leave the biases without a datum.
void DCBTypeFlags(MurdelC& gc) {
  // With no system switch set, the type flags are left as they were.
  if (!gc.isGPSxdcb && !gc.isGLNxdcb && !gc.isGALxdcb) return;
  const RINEXHeader& h = gc.rnxh;
  gc.isdcbC1 = gc.ifC1 && h.iC1;
  gc.isdcbP1 = gc.ifP1 && h.iP1;
  gc.isdcbP2 = gc.ifP2 && h.iP2;
  gc.isdcbPc3 = gc.ifPc3 && h.iC1 && h.iP2;
  gc.isdcbPp3 = gc.ifPp3 && h.iP1 && h.iP2;
  // Example: C1 selected together with Pc3 gives both raw and combined flags, so all five are
  // cleared.
  if ((gc.isdcbC1 || gc.isdcbP1 || gc.isdcbP2) && (gc.isdcbPc3 || gc.isdcbPp3)) {
    ProgramWarning(prgutil::PrgName, "COMBINED OBSERVATION PROCESSING (RAW AND LIN. COMBS) -> DCB VALUES UNKONWNS UNSET!");
    gc.isdcbC1 = gc.isdcbP1 = gc.isdcbP2 = gc.isdcbPc3 = gc.isdcbPp3 = false;
  }
}

void Troposphere(MurdelC& gc, int32_t& ix) {
  if (!gc.ifEstTropo) return;
  const RINEXData& d = gc.rnxd;
  const mjd eS = d.GetMJD(0);
  const mjd eE = d.GetMJD(d.GetNEpoch() - 1);
  // The tropospheric nodes span the first to the last epoch; their columns follow the code biases.
  SetTropoIntervals(eS, eE, gc.TropoInterval, gc.TropoShift, gc.TropoEpoch, gc.nTropoUnk);
  Columns(gc.ixTropo, gc.nTropoUnk, ix);
  gc.xTropo.Resize(gc.nTropoUnk, 1, 0.0L);
  if (!gc.ifEstTropoGrad) return;
  SetTropoGradEpochs(gc.TropoEpoch, gc.nTropoGradInt, gc.TropoGradInterval, gc.TropoGradEpoch);
  // Each gradient component has one node more than there are gradient intervals, and all east
  // columns come before the north ones.
  gc.nTropoUnkGradE = gc.nTropoUnkGradN = gc.nTropoGradInt + 1;
  Columns(gc.ixTropoGradE, gc.nTropoUnkGradE, ix);
  Columns(gc.ixTropoGradN, gc.nTropoUnkGradN, ix);
  gc.xTropoGradE.Resize(gc.nTropoUnkGradE, 1, 0.0L);
  gc.xTropoGradN.Resize(gc.nTropoUnkGradN, 1, 0.0L);
}

}  // namespace

void SetUnknowns_SatDCB(MurdelC& gc, int32_t& ix) {
  const RINEXData& d = gc.rnxd;
  const int32_t nList = d.satList.NRow();
  const long double mask = ElevationMask(gc.MinElevation);  // rad
  int32_t maxSat = 0;
  for (int32_t j = 0; j < nList; ++j) maxSat = std::max<int32_t>(maxSat, d.satList(j));
  // counted is indexed by satellite number up to the largest number in satList.
  std::vector<int32_t> counted(static_cast<std::size_t>(maxSat + 1));

  for (DCBType& t : DCBTypes(gc)) {
    // The column table is sized and set to -1 even for a disabled type, so later lookups by
    // satList row stay in range.
    t.ix.Resize(nList, 1, -1);
    if (!(t.flag && t.inHeader)) {
      t.flag = false;
      continue;
    }
    t.value.Resize(nList, 1, 0.0L);
    t.count = 0;
    // One pass over the records counts every satellite at once.
    std::fill(counted.begin(), counted.end(), 0);
    for (int32_t k = 0; k < d.GetNObs(); ++k) {
      const int32_t s = d.sat(k);
      // Records of a satellite outside the counted range, or beyond ELV or OKSAT, are skipped.
      if (s < 0 || s > maxSat || k >= gc.ELV.NRow() || k >= gc.OKSAT.NRow()) continue;
      if (gc.ELV(k) > mask && gc.OKSAT(k) && obsrec::Present(t.obs, k)) ++counted[static_cast<std::size_t>(s)];
    }
    for (int32_t j = 0; j < nList; ++j) {
      const int32_t s = d.satList(j);
      // Example: a satellite with only two qualifying records gets no column for this type.
      if (s < 0 || !EstimatesDCB(gc, s) || counted[static_cast<std::size_t>(s)] < kMinDCBRecords) continue;
      // Columns go type by type and, within a type, in satList order.
      t.ix(j) = ++ix;
      ++t.count;
    }
    if (gc.verbose)
      std::cerr << prgutil::PrgName << "::SetUnknowns():         " << t.logName << t.logCount << std::setw(4)
                << t.count << std::endl;
  }

  // has marks each system that received at least one code-bias column of any type; only those
  // systems, with their switch set, get a constraint row.
  bool has[satsys::kNSys] = {false, false, false};
  for (const DCBType& t : DCBTypes(gc))
    for (int32_t j = 0; j < nList; ++j) {
      const int32_t sys = satsys::Index(d.satList(j));
      if (sys >= 0 && t.ix(j) >= 0) has[sys] = true;
    }
  gc.isDCB_Gc = gc.isGPSxdcb && has[satsys::kGPS];
  gc.isDCB_Rc = gc.isGLNxdcb && has[satsys::kGLN];
  gc.isDCB_Ec = gc.isGALxdcb && has[satsys::kGAL];
  // The booleans add up to a count of 0 to 3 constraint rows.
  gc.ndcbConstr = gc.isDCB_Gc + gc.isDCB_Rc + gc.isDCB_Ec;
  Log(gc, "         # of DCB constraints: ", gc.ndcbConstr);
}

void SetDCBConstraints(MurdelC& gc) {
  // Without any flagged system NFin is left unchanged.
  if (!gc.isDCB_Gc && !gc.isDCB_Rc && !gc.isDCB_Ec) return;
  Log(gc, "         Setting DCB constraints: ", gc.ndcbConstr);
  const RINEXData& d = gc.rnxd;
  const bool sysFlag[satsys::kNSys] = {gc.isDCB_Gc, gc.isDCB_Rc, gc.isDCB_Ec};
  const std::vector<DCBType> types = DCBTypes(gc);
  // The border rows start right after the NUnk unknowns, one per flagged system in the same order
  // the flags are counted in, so row r matches ndcbConstr.
  int32_t r = gc.NUnk;
  for (int32_t sys = 0; sys < satsys::kNSys; ++sys) {
    if (!sysFlag[sys]) continue;
    for (int32_t j = 0; j < d.satList.NRow(); ++j) {
      if (satsys::Index(d.satList(j)) != sys) continue;
      for (const DCBType& t : types) {
        // A disabled type still has a -1 table, which the index test rejects.
        if (!t.flag || j >= t.ix.NRow() || t.ix(j) < 0) continue;
        // The 1 is written symmetrically into row and column, once for every code-bias column of
        // the system across all types.
        gc.NFin(r, t.ix(j)) = gc.NFin(t.ix(j), r) = 1.0L;
      }
    }
    ++r;
  }
}

void SetUnknowns(MurdelC& gc) {
  gc.ixX = 0;
  gc.ixY = 1;
  gc.ixZ = 2;
  gc.NXcrd = 3;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::SetUnknowns(): SETTING UNKNOWNS IN ESTIMATION!" << std::endl;
  ProgramSubSubTitle("SETTING UNKNOWNS IN ESTIMATION:", 0);
  InterSystemBiases(gc);
  // ix is the last column used: coordinates 0 to 2 and biases 3 to 2 + nDTsys. Example: with
  // nDTsys = 1, ix is 3 and the first code-bias column is 4.
  int32_t ix = 2 + gc.nDTsys;

  // The flags must be settled before the columns are assigned from them.
  DCBTypeFlags(gc);
  SetUnknowns_SatDCB(gc, ix);
  gc.NUnkDCB = gc.ndcbC1 + gc.ndcbP1 + gc.ndcbP2 + gc.ndcbPc3 + gc.ndcbPp3;

  Troposphere(gc, ix);
  gc.nTropoUnkGrad = gc.nTropoUnkGradE + gc.nTropoUnkGradN;

  if (gc.ifL3) {
    // The ambiguity columns come last, one per current arc, so nAmb must already hold the final
    // arc count.
    gc.ixAmb.Resize(gc.nAmb, 1, -1);
    for (int32_t a = 0; a < gc.nAmb; ++a) gc.ixAmb(a) = ++ix;
  }

  // NUnk sums the same blocks that received columns above.
  gc.NUnk = gc.NXcrd + gc.nDTsys + gc.NUnkDCB + gc.nTropoUnk + gc.nTropoUnkGrad + (gc.ifL3 ? gc.nAmb : 0);
  const int32_t nBordered = gc.NUnk + gc.ndcbConstr;
  gc.NFin.Resize(nBordered, nBordered, 0.0L);
  gc.tall.Resize(nBordered, 1, 0.0L);
  // The receiver clocks are counted from NOKEph but get no column.
  gc.NClk = gc.rnxd.NOKEph;

  const struct {
    const char* text;
    int32_t value;
  } lines[] = {
      {"  Coordinate unknowns dX, dY, dZ      : ", gc.NXcrd},
      {"  GNSS inter-system clock biases      : ", gc.nDTsys},
      {"  Differential code biases (DCB)      : ", gc.NUnkDCB},
      {"                         C1 DCB       : ", gc.ndcbC1},
      {"                         P1 DCB       : ", gc.ndcbP1},
      {"                         P2 DCB       : ", gc.ndcbP2},
      {"               P3[C1,P2/C7] DCB       : ", gc.ndcbPc3},
      {"               P3[P1,P2/C7] DCB       : ", gc.ndcbPp3},
      {"                DCB constraints       : ", gc.ndcbConstr},
      {"  Troposphere zenit delays (wet)      : ", gc.nTropoUnk},
      {"  Troposphere Gradient parameters [E] : ", gc.nTropoUnkGradE},
      {"  Troposphere Gradient parameters [N] : ", gc.nTropoUnkGradN},
      {"  L3 ambiguity parameters             : ", gc.nAmb},
      {"  GNSS clk parameters [preeliminated] : ", gc.NClk},
  };
  for (const auto& l : lines) {
    std::cout << l.text << std::setw(6) << l.value;
    // The inter-system biases are always part of the model.
    if (&l == &lines[1]) std::cout << "  [YES]";
    std::cout << std::endl;
  }
  std::cout << std::endl;

  // Runs after the resize to nBordered, so the border rows exist.
  SetDCBConstraints(gc);
  Line("  Number of all estimated unknowns    : ", gc.NUnk);
  Line("  Number of all unknowns (+clock unk) : ", gc.NUnk + gc.NClk);
  std::cout << std::endl << std::endl;

  Log(gc, "         FINAL:    #UNKNOWNS: ", gc.NUnk);
  Log(gc, "                    #COORD  : ", gc.NXcrd);
  Log(gc, "                    #CLK DIF: ", gc.nDTsys);
  Log(gc, "                    #DCB    : ", gc.NUnkDCB);
  Log(gc, "                    #TROPO  : ", gc.nTropoUnk);
  Log(gc, "                    #TRPGR E: ", gc.nTropoUnkGradE);
  Log(gc, "                    #TRPGR N: ", gc.nTropoUnkGradN);
  Log(gc, "                    #L3 AMB : ", gc.nAmb);
  Log(gc, "         Preeliminated GNSS clock errors: ", gc.NClk);
  Log(gc, "         Constraints on DCBs: ", gc.ndcbConstr);

  // The solution vectors include the border rows, while Nc, Nt, tc and tt cover only the NUnk
  // unknowns.
  gc.xtemp.Resize(nBordered, 1, 0.0L);
  gc.xAll.Resize(nBordered, 1, 0.0L);
  gc.Nc.Resize(gc.NUnk, gc.NUnk, 0.0L);
  gc.Nt.Resize(gc.NUnk, gc.NUnk, 0.0L);
  gc.tc.Resize(gc.NUnk, 1, 0.0L);
  gc.tt.Resize(gc.NUnk, 1, 0.0L);
  gc.IsUnkOK.Resize(gc.NUnk, 1, true);

  const int32_t nobs = gc.rnxd.GetNObs();
  // Each selected observation type gets its misclosure tables sized to the number of records.
  rectabns::SizeMisclosures(gc.ifC1, nobs, gc.fc1, gc.ifOc1, gc.ifXc1);
  rectabns::SizeMisclosures(gc.ifP1, nobs, gc.fp1, gc.ifOp1, gc.ifXp1);
  rectabns::SizeMisclosures(gc.ifP2, nobs, gc.fp2, gc.ifOp2, gc.ifXp2);
  rectabns::SizeMisclosures(gc.ifPc3, nobs, gc.fc3, gc.ifOc3, gc.ifXc3);
  rectabns::SizeMisclosures(gc.ifPp3, nobs, gc.fp3, gc.ifOp3, gc.ifXp3);
  rectabns::SizeMisclosures(gc.ifL3, nobs, gc.fl3, gc.ifOl3, gc.ifXl3);
  // Twelve design slots per record are kept when a kinematic solution or the blunder check will
  // need them.
  if (gc.ifEstKin || gc.isThresBlunder) {
    gc.mB.Resize(nobs, 12, 0.0L);
    gc.mIB.Resize(nobs, 12, 0);
  }
}
