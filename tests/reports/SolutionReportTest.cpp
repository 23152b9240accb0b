// Float and fixed solution reports and the static plot file, on a state
// object built by hand. Expected texts are written out from the report
// layout (field widths and decimals), the numbers from closed forms: the
// rover antenna sits at latitude 0 and longitude 0, where north, east and up
// are the Cartesian Z, Y and X axes.

#include <cmath>
#include <string>
#include <vector>

#include "GNSS/mGNSSc.h"
#include "PrintFixed.h"
#include "PrintFloat.h"
#include "ReportState.h"

using namespace rptest;

namespace {

// Float solution of a 13 m baseline with five L1/L2 ambiguity rows: a
// reference row and a second arc of G05, an undetermined G12 arc, a GLONASS
// (channel 5) and a Galileo arc. Coordinate cofactors diag(1, 4, 9),
// s0apost 9e-6 m^2: precisions 3, 6 and 9 mm.
void FloatState(State& s) {
  TesvarC& gc = s.gc;
  GLONASSc::SetFrequency(5.0L, 2);  // R03
  gc.ifEstSta = true;
  gc.ifC1 = gc.ifL1 = gc.ifL2 = true;
  s.SetEpochs(53467, {0.0L, 1800.0L, 3600.0L});
  gc.IterDone = 3;
  gc.IterThresFin = 1.234e-5;
  gc.NObs = 1000;
  gc.NObsG = 800;
  gc.NObsR = 200;
  gc.NObsE = 0;
  gc.NObsOutl = 10;
  gc.NObsOutlG = 8;
  gc.NObsOutlR = 2;
  gc.NObsOutlE = 0;
  s.SetUnknowns(11);
  gc.NUnkUndef = 2;
  gc.sig0 = 4e-6L;
  gc.s0apost = 9e-6L;
  gc.s0apost_C1 = 0.0625L;
  gc.s0apost_L1 = 4e-6L;
  gc.s0apost_L2 = 6.25e-6L;
  gc.s0apost_P2 = 1.0L;  // not selected: never printed
  gc.QxxAll(0, 0) = 1.0L;
  gc.QxxAll(1, 1) = 4.0L;
  gc.QxxAll(2, 2) = 9.0L;
  gc.Delta_RecPos0.Set(3.01L, 3.99L, 12.0L);
  gc.RecPosCorr.Set(-0.01L, 0.01L, 0.0L);
  gc.Delta_RecPosEst.Set(3.0L, 4.0L, 12.0L);
  gc.RecPosCorrG.Set(0.0L, 0.01L, -0.01L);
  gc.RecPosFCG_ROVER = flh(0.0L, 0.0L, 0.0L);
  gc.RecPosFCG_BASE = flh(0.8L, 0.3L, 100.0L);  // not the origin of the local frame

  const int32_t n = 5;
  gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = n;
  gc.nRefSat = 1;
  gc.nAmbCorrL1 = 1;
  gc.AmbSat.Resize(n, 1);
  gc.AmbIndex.Resize(n, 4, 0);
  gc.isRefSat.Resize(n, 1, false);
  gc.xAmbL1.Resize(n, 1, 0.0L);
  gc.xAmbL2.Resize(n, 1, 0.0L);
  gc.xAmbL3.Resize(n, 1, 0.0L);
  gc.ixAmbL1.Resize(n, 1, -1);
  gc.ixAmbL2.Resize(n, 1, -1);
  gc.AmbL1Fix.Resize(n, 1, false);
  gc.AmbL2Fix.Resize(n, 1, false);
  gc.AmbL3Fix.Resize(n, 1, false);
  const int16_t sats[n] = {5, 5, 12, 103, 205};
  const int32_t idx[n][4] = {{0, 0, 2, 100}, {0, 0, 1, 60}, {1, 0, 2, 50}, {0, 0, 2, 120}, {0, 0, 2, 110}};
  for (int32_t i = 0; i < n; ++i) {
    gc.AmbSat(i) = sats[i];
    for (int32_t j = 0; j < 4; ++j) gc.AmbIndex(i, j) = idx[i][j];
  }
  gc.isRefSat(0) = true;
  const long double lG1 = GPSc::lamb1, lG2 = GPSc::lamb2;
  const long double lR1 = GLONASSc::lamb(2, 0), lR2 = GLONASSc::lamb(2, 1);
  const long double lE1 = GALILEOc::lamb1, lE2 = GALILEOc::lamb2;
  // Row, value in cycles, precision in cycles, wavelength.
  struct Amb {
    int32_t row;
    long double v, sig, lam;
  };
  const Amb l1[] = {{1, 10.5L, 0.02L, lG1}, {2, 1.0L, 0.1L, lG1}, {3, 7.25L, 0.04L, lR1}, {4, 100.125L, 0.03L, lE1}};
  const Amb l2[] = {{1, 2.0L, 0.05L, lG2}, {2, 1.0L, 0.1L, lG2}, {3, -1.25L, 0.01L, lR2}, {4, -3.5L, 0.06L, lE2}};
  int32_t col = 3;
  for (const Amb& a : l1) {
    gc.ixAmbL1(a.row) = col;
    gc.xAmbL1(a.row) = a.v * a.lam;
    gc.QxxAll(col, col) = (a.sig * a.lam) * (a.sig * a.lam) / gc.s0apost;
    ++col;
  }
  for (const Amb& a : l2) {
    gc.ixAmbL2(a.row) = col;
    gc.xAmbL2(a.row) = a.v * a.lam;
    gc.QxxAll(col, col) = (a.sig * a.lam) * (a.sig * a.lam) / gc.s0apost;
    ++col;
  }
  gc.IsUnkOK(4) = false;  // G12 on L1
  gc.IsUnkOK(8) = false;  // G12 on L2
}

// The same solution as fixed: L1 fixed on rows 1 and 4, L2 on row 1; the
// undetermined row 2 carries an L1 fixed flag that must not show. Galileo
// counts and cofactor correlations for the plot file; a-priori and estimated
// station coordinates.
void FixedState(State& s) {
  FloatState(s);
  TesvarC& gc = s.gc;
  gc.AmbL1Fix(1) = gc.AmbL1Fix(2) = gc.AmbL1Fix(4) = true;
  gc.AmbL2Fix(1) = true;
  gc.nAmbL1Fix = 2;
  gc.nAmbL2Fix = 1;
  gc.NObsE = 5;
  gc.NObsOutlE = 1;
  gc.QxxAll(0, 1) = gc.QxxAll(1, 0) = 0.5L;
  gc.QxxAll(0, 2) = gc.QxxAll(2, 0) = 0.25L;
  gc.QxxAll(1, 2) = gc.QxxAll(2, 1) = -0.125L;
  gc.RecPos0_BASE.Set(4000000.1234L, 1000000.5678L, 4800000.9L);
  gc.RecPos0G_BASE = flh(Rad(46, 2, 45.12345L), Rad(14, 30, 10.5L), 350.1234L);
  gc.RecPos0_ROVER.Set(4000003.1334L, 1000004.5578L, 4800012.9L);
  gc.RecPosEst.Set(4000003.1234L, 1000004.5678L, 4800012.9L);
  gc.RecPos0G_ROVER = flh(Rad(46, 2, 45.5L), Rad(14, 30, 10.75L), 360.5L);
  gc.RecPosEstG = flh(Rad(46, 2, 45.5L), Rad(14, 30, 10.7505L), 360.49L);
}

const char* const kFloatReport =
      "FLOAT SOLUTION OF UNKNOWNS:\n"
      "===========================\n"
      "\n"
      "  # of ITERATIONS :          3       THRESHOLD:   1.23e-05\n"
      "  # of EPOCHS     :          3\n"
      "  # of OBS        :       1000    G:      800    R:      200    E:        0\n"
      "  # of OUTLIERS   :         10    G:        8    R:        2    E:        0\n"
      "                           1.0%   G:      1.0%   R:      1.0%   E:      0.0%\n"
      "\n"
      "  # of UNKNOWNS   :         11\n"
      "  # of CRD        :          3\n"
      "  # of L1 AMBIG.  :          4\n"
      "  # of L2 AMBIG.  :          4\n"
      "  # of L3 AMBIG.  :          0\n"
      "  # of TRP DELAY B:          0\n"
      "  # of TRP DELAY R:          0\n"
      "  # of TRP GRD B E:          0\n"
      "  # of TRP GRD B N:          0\n"
      "  # of TRP GRD R E:          0\n"
      "  # of TRP GRD R N:          0\n"
      "  # of UNDEF UNKS :          2\n"
      "  # of REDUNDANCY :        991\n"
      "\n"
      "  REF. STD. APRIORI                              :             2.0 mm\n"
      "  REF. STD. APOSTERIORI                          :             3.0 mm\n"
      "  REF. STD. APOSTERIORI - C1                     :           250.0 mm\n"
      "  REF. STD. APOSTERIORI - L1                     :             2.0 mm\n"
      "  REF. STD. APOSTERIORI - L2                     :             2.5 mm\n"
      "  REFERENCE VARIANCE OF UNIT WEIGHT [GLOBAL TEST]:            2.25         [SQRT]      1.50\n"
      "\n"
      "  BASE-ROVER BASELINE COMPONENTS:\n"
      "  -------------------------------\n"
      "\n"
      "    Estimated baseline length:        13.0000 m  +-    8.54 mm\n"
      "\n"
      "         Approximate  Correction    Estimated   Precision                        Correction   Precision\n"
      "                 [m]        [mm]          [m]        [mm]                              [mm]        [mm]\n"
      "    ---------------------------------------------------------------------------------------------------\n"
      "    DX:       3.0100      -10.00       3.0000        3.00    DN: [     12.0000]        0.00        9.00\n"
      "    DY:       3.9900       10.00       4.0000        6.00    DE: [      4.0000]       10.00        6.00\n"
      "    DZ:      12.0000        0.00      12.0000        9.00    DU: [      3.0000]      -10.00        3.00\n"
      "    ---------------------------------------------------------------------------------------------------\n"
      "\n"
      "  PHASE AMBIGUITIES (REAL VALUES):\n"
      "  --------------------------------\n"
      "\n"
      "    Number of all ambiguities: \n"
      "    L1 ambiguities:       5      Corrected L1 ambiguities:       1\n"
      "    L2 ambiguities:       5      Corrected L2 ambiguities:       0\n"
      "\n"
      "    ID     PRN        START_EPOCH              END_EPOCH                     L1 AMBIGUITY[c]       #OBS/AMBIG                 L2 AMBIGUITY[c]       #OBS/AMBIG\n"
      "   -----------------------------------------------------------------------------------------------------------------------------------------------------------\n"
      "     1     G 5    2005-04-07 00:00:00    2005-04-07 01:00:00                                                                      *** REFERENCE SATELLITE ****\n"
      "     2     G 5    2005-04-07 00:00:00    2005-04-07 00:30:00             10.5000 +-     0.0200             60              2.0000 +-     0.0500             60\n"
      "\n"
      "     3     G12    2005-04-07 00:30:00    2005-04-07 01:00:00            **** UNDETERMINED ****              0            **** UNDETERMINED ****              0\n"
      "\n"
      "     4     R 3    2005-04-07 00:00:00    2005-04-07 01:00:00              7.2500 +-     0.0400            120             -1.2500 +-     0.0100            120\n"
      "\n"
      "     5     E 5    2005-04-07 00:00:00    2005-04-07 01:00:00            100.1250 +-     0.0300            110             -3.5000 +-     0.0600            110\n"
      "   -----------------------------------------------------------------------------------------------------------------------------------------------------------\n"
      "                                AVERAGE AMBIGUITY PRECISION:                            0.0300                                           0.0400\n"
      "\n"
      "\n";

}  // namespace

// The whole float report, byte for byte: statistics (the Galileo column with
// no observation shows 0 and 0.0 %), baseline with its precision
// sqrt(J Q J^T s0) = 37/13 * 3 mm, GLONASS and Galileo wavelengths in the
// ambiguity table, reference and undetermined rows, averages over the
// determined rows only.
TEST(PrintFloat, WholeReport) {
  State s;
  FloatState(s);
  Printed p = Capture([&] { PrintFloat(s.gc); });
  EXPECT_EQ(p.out, kFloatReport);
  EXPECT_EQ(p.err, "");  // nothing on the log without verbose
}

TEST(PrintFloat, VerboseLogAndStaticGate) {
  State s;
  FloatState(s);
  s.gc.verbose = true;
  Printed p = Capture([&] { PrintFloat(s.gc); });
  EXPECT_EQ(p.err,
            "Tesvar::PrintFloat(): PRINTING FLOAT SOLUTION OF UNKNOWNS!\n"
            "Tesvar::PrintFloat():         RMS C1: 250.0 mm\n"
            "Tesvar::PrintFloat():         RMS L1: 2.0 mm\n"
            "Tesvar::PrintFloat():         RMS L2: 2.5 mm\n");
  s.gc.ifEstSta = false;
  p = Capture([&] { PrintFloat(s.gc); });
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(p.err, "");
}

// Code only: no ambiguity table, no ambiguity counts; a convergence norm in
// scientific notation does not leave the stream in it.
TEST(PrintFloat, CodeOnlyHasNoAmbiguityTable) {
  State s;
  FloatState(s);
  s.gc.ifL1 = s.gc.ifL2 = false;
  Printed p = Capture([&] { PrintFloat(s.gc); });
  EXPECT_FALSE(Has(p.out, "PHASE AMBIGUITIES"));
  std::vector<std::string> v = Lines(p.out);
  EXPECT_NE(Find(v, "  # of L1 AMBIG.  :          0"), -1);
  EXPECT_NE(Find(v, "  # of L2 AMBIG.  :          0"), -1);
  EXPECT_NE(Find(v, "  # of EPOCHS     :          3"), -1);
  EXPECT_NE(Find(v, "  REF. STD. APRIORI                              :             2.0 mm"), -1);
}

// With L1, L2 and L3 the reference mark fills 147 columns; an L3 group is in
// metres; a type whose rows are all undetermined averages 0.0000.
TEST(PrintFloat, ThreePhaseTypes) {
  State s;
  FloatState(s);
  TesvarC& gc = s.gc;
  gc.ifL3 = true;
  gc.NUnk = 15;
  gc.QxxAll.Resize(15, 15, 0.0L);
  gc.IsUnkOK.Resize(15, 1, false);  // every L1, L2 and L3 unknown undetermined
  gc.QxxAll(0, 0) = 1.0L;
  gc.ixAmbL3.Resize(5, 1, -1);
  for (int32_t i = 1; i < 5; ++i) gc.ixAmbL3(i) = 10 + i;
  gc.IsUnkOK(0) = gc.IsUnkOK(1) = gc.IsUnkOK(2) = true;
  gc.IsUnkOK(12) = true;  // row 2 on L3
  gc.xAmbL3(2) = -1.23456L;
  gc.QxxAll(12, 12) = 0.0004L / gc.s0apost;  // 2 cm
  Printed p = Capture([&] { PrintFloat(s.gc); });
  std::vector<std::string> v = Lines(p.out);
  const std::string ep0 = " 2005-04-07 00:00:00", ep1 = " 2005-04-07 00:30:00", ep2 = " 2005-04-07 01:00:00";
  const std::string mark = " **** UNDETERMINED ****";
  const std::string undet = std::string(34 - mark.size(), ' ') + mark + std::string(14, ' ') + "0";
  EXPECT_NE(Find(v, "     1     G 5   " + ep0 + "   " + ep2 + std::string(147 - 29, ' ') +
                        " *** REFERENCE SATELLITE ****"),
            -1);
  EXPECT_NE(Find(v, "     3     G12   " + ep1 + "   " + ep2 + undet + undet +
                        "             -1.2346 +-     0.0200             50"),
            -1)
      << p.out;
  EXPECT_TRUE(Has(p.out, "AMBIGUITY[c]       #OBS/AMBIG                 L3 AMBIGUITY[m]       #OBS/AMBIG\n"));
  EXPECT_TRUE(Has(p.out, "    L3 ambiguities:       5      Corrected L3 ambiguities:       0\n"));
  EXPECT_NE(Find(v, "                                AVERAGE AMBIGUITY PRECISION:" + std::string(28, ' ') + "0.0000" +
                        std::string(43, ' ') + "0.0000" + std::string(43, ' ') + "0.0200"),
            -1);
  EXPECT_NE(Find(v, "   " + std::string(57 + 147, '-')), -1);
}

// The fixed report: statistics without Galileo and with the fixed
// ambiguities counted as known, base and rover coordinate blocks, the fixed
// ambiguity table with "FIX" in place of the precision.
TEST(PrintFixed, Report) {
  State s;
  FixedState(s);
  Printed p = Capture([&] { PrintFixed(s.gc); });
  const std::string& out = p.out;
  std::vector<std::string> v = Lines(out);

  // No title of its own: the report starts with the statistics.
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v[0], "  # of ITERATIONS :          3       THRESHOLD:   1.23e-05");
  for (const char* line : {
           "  # of OBS        :       1000    G:      800    R:      200",
           "  # of OUTLIERS   :         10    G:        8    R:        2",
           "                           1.0%   G:      1.0%   R:      1.0%",
           "  # of UNKNOWNS   :          8",
           "  # of L1 AMBIG.  :          2",
           "  # of L2 AMBIG.  :          3",
           "  # of L3 AMBIG.  :          0",
           "  # of REDUNDANCY :        994",
           "    Estimated baseline length:        13.0000 m  +-    8.59 mm",
       })
    EXPECT_NE(Find(v, line), -1) << line;
  EXPECT_FALSE(Has(out, "%   E: "));

  EXPECT_TRUE(Has(out,
      "  ECEF COORDINATES:\n"
      "  -----------------\n"
      "\n"
      "  BASE RECEIVER COORDINATES:\n"
      "  --------------------------\n"
      "\n"
      "    BASE STATION: BASE\n"
      "    ---------------------------------------------\n"
      "    X:     4000000.1234      N:    46  2 45.12345\n"
      "    Y:     1000000.5678      E:    14 30 10.50000\n"
      "    Z:     4800000.9000      U:          350.1234\n"
      "    ---------------------------------------------\n"
      "\n"
      "  BASE-ROVER BASELINE COMPONENTS:\n"));

  EXPECT_TRUE(Has(out,
      "    ---------------------------------------------------------------------------------------------------\n"
      "\n"
      "  ROVER ECEF COORDINATES:\n"
      "  -----------------------\n"
      "\n"
      "            Approximate  Correction       Estimated   Precision\n"
      "                    [m]        [mm]             [m]        [mm]\n"
      "    -----------------------------------------------------------\n"
      "    X:     4000003.1334      -10.00    4000003.1234        3.00\n"
      "    Y:     1000004.5578       10.00    1000004.5678        6.00\n"
      "    Z:     4800012.9000        0.00    4800012.9000        9.00\n"
      "    -----------------------------------------------------------\n"
      "\n"
      "  ROVER GEODETIC COORDINATES:\n"
      "  ---------------------------\n"
      "\n"
      "             Approximate  Correction           Estimated   Precision\n"
      "                 [dms/m]        [mm]             [dms/m]        [mm]\n"
      "    ----------------------------------------------------------------\n"
      "    N:    46  2 45.50000        0.00      46  2 45.50000        9.00\n"
      "    E:    14 30 10.75000       10.00      14 30 10.75050        6.00\n"
      "    U:          360.5000      -10.00            360.4900        3.00\n"
      "    ----------------------------------------------------------------\n"
      "\n"
      "  PHASE AMBIGUITIES (FIXED VALUES):\n"))
      << out;

  EXPECT_TRUE(Has(out,
      "  PHASE AMBIGUITIES (FIXED VALUES):\n"
      "  ---------------------------------\n"
      "\n"
      "    Number of all ambiguities: \n"
      "    L1 ambiguities:       4      Fixed L1 ambiguities:       2    [ 50.00%]\n"
      "    L2 ambiguities:       4      Fixed L2 ambiguities:       1    [ 25.00%]\n"
      "\n"
      "    ID     PRN        START_EPOCH              END_EPOCH                     L1 AMBIGUITY[c]       #OBS/AMBIG                 L2 AMBIGUITY[c]       #OBS/AMBIG\n"
      "   -----------------------------------------------------------------------------------------------------------------------------------------------------------\n"
      "     1     G 5    2005-04-07 00:00:00    2005-04-07 01:00:00                                                                      *** REFERENCE SATELLITE ****\n"
      "     2     G 5    2005-04-07 00:00:00    2005-04-07 00:30:00             10.5000           FIX             60              2.0000           FIX             60\n"
      "\n"
      "     3     G12    2005-04-07 00:30:00    2005-04-07 01:00:00            **** UNDETERMINED ****              0            **** UNDETERMINED ****              0\n"
      "\n"
      "     4     R 3    2005-04-07 00:00:00    2005-04-07 01:00:00              7.2500 +-     0.0400            120             -1.2500 +-     0.0100            120\n"
      "\n"
      "     5     E 5    2005-04-07 00:00:00    2005-04-07 01:00:00            100.1250           FIX            110             -3.5000 +-     0.0600            110\n"
      "   -----------------------------------------------------------------------------------------------------------------------------------------------------------\n"
      "                                AVERAGE AMBIGUITY PRECISION:                            0.0400                                           0.0350\n"
      "\n"
      "\n"))
      << out;
  EXPECT_EQ(p.err, "");
}

// Without ambiguity fixing the fixed report's counts equal the float
// report's and nothing shows "FIX".
TEST(PrintFixed, WithoutFixingMatchesFloatCounts) {
  State s;
  FloatState(s);
  Printed fl = Capture([&] { PrintFloat(s.gc); });
  Printed fx = Capture([&] { PrintFixed(s.gc); });
  std::vector<std::string> vf = Lines(fl.out), vx = Lines(fx.out);
  for (const char* prefix : {"  # of UNKNOWNS   : ", "  # of L1 AMBIG.  : ", "  # of L2 AMBIG.  : ",
                             "  # of REDUNDANCY : ", "  REFERENCE VARIANCE"}) {
    std::string a, b;
    for (const std::string& l : vf)
      if (l.rfind(prefix, 0) == 0) a = l;
    for (const std::string& l : vx)
      if (l.rfind(prefix, 0) == 0) b = l;
    EXPECT_FALSE(a.empty()) << prefix;
    EXPECT_EQ(a, b) << prefix;
  }
  EXPECT_FALSE(Has(fx.out, "FIX "));
  EXPECT_TRUE(Has(fx.out, "      Fixed L1 ambiguities:       0    [  0.00%]\n"));
}

// A fixed L3 ambiguity whose unknown had no observations shows its value
// (metres) and FIX; the same row's L1, flagged fixed too, shows the mark.
// A type without ambiguities besides the reference reports 0.00 %.
TEST(PrintFixed, FixedL3OfUndeterminedUnknown) {
  State s;
  FloatState(s);
  TesvarC& gc = s.gc;
  gc.ifL2 = false;
  gc.ifL3 = true;
  gc.ixAmbL3.Resize(5, 1, -1);
  for (int32_t i = 1; i < 5; ++i) gc.ixAmbL3(i) = 6 + i;  // columns 7-10, reused
  gc.AmbL3Fix(2) = gc.AmbL1Fix(2) = true;
  gc.nAmbL3Fix = 1;
  gc.xAmbL3(2) = 0.10703L;
  Printed p = Capture([&] { PrintFixed(s.gc); });
  const std::string mark = " **** UNDETERMINED ****";
  EXPECT_TRUE(Has(p.out, "     3     G12    2005-04-07 00:30:00    2005-04-07 01:00:00" + std::string(11, ' ') + mark +
                             std::string(14, ' ') + "0" + std::string(14, ' ') + "0.1070" + std::string(11, ' ') +
                             "FIX" + std::string(13, ' ') + "50\n"))
      << p.out;
  EXPECT_TRUE(Has(p.out, "  # of L3 AMBIG.  :          3\n"));
  EXPECT_TRUE(Has(p.out, "  # of UNKNOWNS   :         10\n"));

  State t;
  FloatState(t);
  t.gc.nRefSat = 5;  // only reference ambiguities
  Printed q = Capture([&] { PrintFixed(t.gc); });
  EXPECT_TRUE(Has(q.out, "    L1 ambiguities:       0      Fixed L1 ambiguities:       0    [  0.00%]\n"));
}

// Static plot file: the header and one line whose numbers are the report's;
// the reference epoch is the middle of the data span.
TEST(PrintFixed, StaticPlotFile) {
  State s;
  FixedState(s);
  TesvarC& gc = s.gc;
  const std::string dir = ScratchDir();
  gc.isGNUPlotStat = true;
  gc.gnuplotStat = dir + "/static.plt";
  gc.verbose = true;
  Printed p = Capture([&] { PrintFixed(gc); });
  const std::string header =
      "#   EPOCH[MJD]      NEPH      NOBS    #GPS    #GLN    #GAL NOUTLIERS   #OGPS   #OGLN   #OGAL        S0     "
      "GTEST               X               Y               Z                   Q11                   Q22          "
      "         Q33                   Q12                   Q13                   Q23   MARKER NAME\n";
  const std::string line =
      " 53467  1800.0         3      1000     800     200       5        10       8       2       1  0.003000    "
      "2.2500          3.0000          4.0000         12.0000     1.000000000000000     4.000000000000000     "
      "9.000000000000000     0.500000000000000     0.250000000000000    -0.125000000000000   BASE   ROVER\n";
  EXPECT_EQ(ReadAll(gc.gnuplotStat), header + line);
  EXPECT_EQ(header.size(), 160u + 6 * 22 + 14 + 1);
  EXPECT_TRUE(Has(p.err, "Tesvar::PrintFixed():         Printing STATIC COORDINATES!\n"));

  // Vanishing residuals: the line is commented out; the file is replaced.
  gc.s0apost = 0.0L;
  Capture([&] { PrintFixed(gc); });
  std::vector<std::string> v = Lines(ReadAll(gc.gnuplotStat));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1].rfind("# 53467  1800.0         3", 0), 0u) << v[1];
  EXPECT_TRUE(Has(v[1], "  0.000000    0.0000")) << v[1];
}

// One epoch: the reference epoch is that epoch.
TEST(PrintFixed, ReferenceEpoch) {
  State s;
  s.SetEpochs(53467, {43200.0L});
  mjd t = GetReferenceEpoch(s.gc);
  EXPECT_EQ(t.GetMJDay(), 53467u);
  EXPECT_EQ(t.GetSecond(), 43200.0L);
}

// A plot file that cannot be opened: the warning names it, the report is
// printed all the same and no log line claims the coordinates were written.
TEST(PrintFixed, UnopenablePlotFileWarns) {
  State s;
  FixedState(s);
  TesvarC& gc = s.gc;
  gc.isGNUPlotStat = true;
  gc.gnuplotStat = ScratchDir() + "/no-such-dir/static.plt";
  gc.verbose = true;
  Printed p = Capture([&] { PrintFixed(gc); });
  EXPECT_TRUE(Has(p.err, WarningFrame("STATIC PLOT FILE CAN NOT BE OPENED [" + gc.gnuplotStat +
                                      "] - NO STATIC COORDINATES WRITTEN!")))
      << p.err;
  EXPECT_FALSE(Has(p.err, "Printing STATIC COORDINATES"));
  EXPECT_TRUE(Has(p.out, "PHASE AMBIGUITIES (FIXED VALUES):"));
  EXPECT_FALSE(std::ifstream(gc.gnuplotStat).good());
}

// A plot file whose writes fail (a full device): the warning says so.
TEST(PrintFixed, FailedPlotWriteWarns) {
  if (!std::ofstream("/dev/full").is_open()) GTEST_SKIP() << "no /dev/full on this system";
  State s;
  FixedState(s);
  s.gc.isGNUPlotStat = true;
  s.gc.gnuplotStat = "/dev/full";
  Printed p = Capture([&] { PrintFixed(s.gc); });
  EXPECT_EQ(p.err, WarningFrame("STATIC PLOT FILE COULD NOT BE WRITTEN COMPLETELY [/dev/full]!"));
}
