// The static report as golden text on a small hand-made solution: position
// in Cartesian and degree-minute-second form, an inter-system clock bias, and
// ambiguities of two satellites of which one is undetermined.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "GNSS/ClkErr.h"
#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "Kolmir_PrintStatic.h"
#include "kolmir/KolmirState.h"
#include "kolmir/UnwritableFile.h"

namespace {

template <class T>
void Fill(matrix<T>& m, int32_t r, int32_t c, T v) {
  m.Resize(r, c);
  for (int32_t k = 0; k < m.Length(); ++k) m(k) = v;
}

std::string Report(kolmirtest::State& st) {
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  PrintStatic(st.gc);
  std::cout.rdbuf(saved);
  return out.str();
}

void MakeSolution(kolmirtest::State& st) {
  MurdelC& gc = st.gc;
  RINEXData& d = st.rnxd;
  gc.ifEstSta = true;
  gc.isGPS = gc.isGLN = true;
  gc.ifPc3 = gc.ifL3 = true;
  d.SetNRecords(3, 6);
  d.epoch.Resize(3, 1);
  for (int32_t i = 0; i < 3; ++i) d.epoch(i) = mjd(58849, 30.0L * i);
  gc.IterDone = 3;
  gc.IterThresFin = 2.5e-5;
  gc.NObs = 12;
  gc.NObsG = 8;
  gc.NObsR = 4;
  gc.NObsOutl = 1;
  gc.NObsOutlG = 1;
  gc.NXcrd = 3;
  gc.nDTsys = 1;
  gc.ixDTsys[1] = 3;
  gc.dtGNSS[1] = 2.99792458L;
  gc.nAmb = 2;
  gc.NUnk = 6;
  gc.NClk = 3;
  gc.NUnkUndef = 1;
  gc.sig0 = 0.002L;
  gc.s0apost = 0.0000064L;  // sqrt: 2.53 mm
  gc.s0apost_Pc3 = 0.25L;
  gc.s0apost_L3 = 0.000004L;
  Fill<long double>(gc.QxxAll, 6, 6, 0.0L);
  const long double q[6] = {62.5L, 140.625L, 250.0L, 0.15625L, 1.5625L, 1.0L};
  for (int32_t k = 0; k < 6; ++k) gc.QxxAll(k, k) = q[k];
  Fill<bool>(gc.IsUnkOK, 6, 1, true);
  gc.IsUnkOK(5) = false;
  gc.RecPos0 = xyz(-2148744.6531L, 4426641.5827L, 4044656.5218L);
  gc.RecPosCorr = xyz(0.0951L, -0.4229L, -0.7248L);
  gc.RecPosEst = gc.RecPos0 + gc.RecPosCorr;
  Fill<long double>(gc.xAll, 6, 1, 0.0L);
  gc.xAll(0) = 0.0951L;
  gc.xAll(1) = -0.4229L;
  gc.xAll(2) = -0.7248L;
  gc.RecPos0G = xyz2flh(gc.RecPos0, gc.eGPS);
  gc.RecPosEstG = xyz2flh(gc.RecPosEst, gc.eGPS);
  gc.RecPosFCG = gc.RecPosEstG;
  gc.RecPosCorrG = g2lg(gc.RecPosCorr, gc.RecPosEstG);
  Fill<int16_t>(gc.AmbSat, 2, 1, 0);
  gc.AmbSat(0) = 5;
  gc.AmbSat(1) = 107;
  Fill<int32_t>(gc.AmbIndex, 2, 4, 0);
  gc.AmbIndex(0, 2) = 2;
  gc.AmbIndex(0, 3) = 3;
  gc.AmbIndex(1, 0) = 1;
  gc.AmbIndex(1, 2) = 2;
  gc.AmbIndex(1, 3) = 2;
  Fill<int32_t>(gc.ixAmb, 2, 1, 0);
  gc.ixAmb(0) = 4;
  gc.ixAmb(1) = 5;
  Fill<long double>(gc.xAmb, 2, 1, 0.0L);
  gc.xAmb(0) = -1234.5678L;
  gc.xAmb(1) = 99.0L;
}

}  // namespace

TEST(PrintStaticTest, ReportOfSmallSolution) {
  kolmirtest::State st;
  MakeSolution(st);
  const std::string expected = R"(STATIC SOLUTION:
================

  # of ITERATIONS :          3       THRESHOLD:   2.50e-05
  # of EPOCHS     :          3
  # of OBS        :         12    G:        8    R:        4    E:        0
  # of OUTLIERS   :          1    G:        1    R:        0    E:        0
                          8.33%   G:    12.50%   R:     0.00%   E:     0.00%

  # of UNKNOWNS   :          6
  # of CRD        :          3
  # of SYS DT BIAS:          1
  # of DBC BIAS   :          0
  # of AMBIGUITIES:          2
  # of TROPO DELAY:          0
  # of TRP GRAD E :          0
  # of TRP GRAD N :          0
  # of GNSS C. ERR:[         3]
  # of CONSTRAINTS:          0
  # of UNDEF UNKS :          1
  # of REDUNDANCY :          4

  REF. STD. APRIORI                              :             2.0 mm
  REF. STD. APOSTERIORI                          :             2.5 mm
  REF. STD. APOSTERIORI - Pc3                    :           500.0 mm
  REF. STD. APOSTERIORI - L3                     :             2.0 mm
  REFERENCE VARIANCE OF UNIT WEIGHT [GLOBAL TEST]:            1.60         [SQRT]      1.26

  ECEF COORDINATES:
  -----------------

            Approximate  Correction       Estimated   Precision
    -----------------------------------------------------------
    X:    -2148744.6531      0.0951   -2148744.5580      0.0200
    Y:     4426641.5827     -0.4229    4426641.1598      0.0300
    Z:     4044656.5218     -0.7248    4044655.7970      0.0400
    -----------------------------------------------------------

  GEODETIC COORDINATES:
  ---------------------

             Approximate  Correction           Estimated   Precision
    ----------------------------------------------------------------
    N:    39 36 30.96877     -0.2894      39 36 30.95939      0.0357
    E:   115 53 32.96279      0.0991     115 53 32.96695      0.0223
    U:           88.2405     -0.7872             87.4533      0.0336
    ----------------------------------------------------------------

  GNSS INTER-SYSTEM CLOCK BIASES:
  -------------------------------

    GPS-GLN:       2.9979 +-     0.0010 m   [    0.010000 +-   0.000003 mics]

  PHASE L3 AMBIGUITIES (REAL VALUES):
  -----------------------------------

    Number of all ambiguities      :          2

    ID     PRN        START_EPOCH              END_EPOCH                     L3 AMBIGUITY[m]         #OBS/AMB
   ----------------------------------------------------------------------------------------------------------
     1     G 5    2020-01-01 00:00:00    2020-01-01 00:01:00          -1234.5678 +-     0.0032              3

     2     R 7    2020-01-01 00:00:30    2020-01-01 00:01:00            **** UNDETERMINED ****              0
   ----------------------------------------------------------------------------------------------------------
                                                     AVERAGE AMBIGUITY PRECISION:       0.0032


)";
  EXPECT_EQ(Report(st), expected);
}

// The undetermined ambiguity of the small solution, whether no observation
// entered it (an arc wholly in an eclipse season) or the clocks took the
// share of those that did: an unknown all the same, counted among the
// ambiguities set up and among the undefined unknowns, so that the
// redundancy of the solution (4) is what the report says.
TEST(PrintStaticTest, AmbiguityWithoutObservationStaysAnUndefinedUnknown) {
  const struct {
    const char* name;
    long double diagonal;  // of the ambiguity in the normal matrix before reduction
  } rows[] = {{"no observation", 0.0L}, {"observations taken by the clocks", 4.0L}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    kolmirtest::State st;
    MakeSolution(st);
    Fill<long double>(st.gc.Nc, 6, 6, 0.0L);
    for (int32_t k = 0; k < 5; ++k) st.gc.Nc(k, k) = 1.0L;
    st.gc.Nc(5, 5) = r.diagonal;
    const std::string out = Report(st);
    EXPECT_NE(out.find("  # of UNKNOWNS   :          6\n  # of CRD        :          3\n"
                       "  # of SYS DT BIAS:          1\n  # of DBC BIAS   :          0\n"
                       "  # of AMBIGUITIES:          2\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  # of UNDEF UNKS :          1\n  # of REDUNDANCY :          4\n"), std::string::npos) << out;
  }
}

// Code-bias rows in the report and the estimate file: a value that fits its
// column as the fixed width writes it, one wider than its column (a damaged
// solution) with a blank before it, never run into the satellite or the
// column before.
TEST(PrintStaticTest, CodeBiasRowsKeepABlankBeforeAWideValue) {
  kolmirtest::State st;
  MakeSolution(st);
  MurdelC& gc = st.gc;
  Fill<int16_t>(st.rnxd.satList, 2, 1, 0);
  st.rnxd.satList(0) = 5;
  st.rnxd.satList(1) = 107;
  gc.isGPSxdcb = gc.isdcbC1 = true;
  gc.ndcbC1 = 2;
  Fill<int32_t>(gc.ixdcbC1, 2, 1, 0);
  gc.ixdcbC1(0) = 4;  // sigma 0.0032 m
  gc.ixdcbC1(1) = 3;  // sigma 0.0010 m
  Fill<long double>(gc.dcbC1, 2, 1, 0.0L);
  gc.dcbC1(0) = 1.2345L;
  gc.dcbC1(1) = -123456789.1234L;
  gc.QxxAll(3, 3) = 1.5625e17L;  // sigma 1000 km, wider than its 7 columns
  gc.isOutDCBFile = true;
  gc.estdcbfile = testing::TempDir() + "print_static_dcb.txt";
  const std::string out = Report(st);
  EXPECT_NE(out.find("\n    G05    1.2345 +- 0.0032\n    R07 -123456789.1234 +- 1000000.0000\n"), std::string::npos)
      << out;
  // The mean precision, 500 km.
  EXPECT_NE(out.find("\n   ADCB        C1 500000.0016\n"), std::string::npos) << out;
  std::ifstream f(gc.estdcbfile);
  std::stringstream file;
  file << f.rdbuf();
  const std::string site = gc.rnxh.mname;
  EXPECT_EQ(file.str(), site + "   G05   58849      C1    1.2345 +- 0.0032\n" + site +
                            "   R07   58849      C1 -123456789.1234 +- 1000000.0000\n");
  std::remove(gc.estdcbfile.c_str());
}

TEST(PrintStaticTest, NothingWithoutStaticEstimation) {
  kolmirtest::State st;
  MakeSolution(st);
  st.gc.ifEstSta = false;
  EXPECT_EQ(Report(st), "");
}

namespace {

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

}  // namespace

// Only the epochs whose clock the solution estimated have a line: a zero
// for the others would be read back as a clock.
TEST(PrintStaticTest, ClockErrorFileHoldsEstimatedEpochsOnly) {
  const struct {
    bool gps, gln;
    const char* sys;
  } rows[] = {{true, true, "G"}, {false, true, "R"}, {false, false, "E"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sys);
    kolmirtest::State st;
    MakeSolution(st);
    MurdelC& gc = st.gc;
    gc.isGPS = r.gps;
    gc.isGLN = r.gln;
    gc.isClkFile = true;
    gc.clkfile = ::testing::TempDir() + "kolmirstatic_clock.txt";
    st.rnxh.mname = "BJFS";
    st.rnxh.mnumber = "21601M001";
    gc.dtAll.Resize(3, 1, 0.0L);
    gc.dtAll(0) = 299.792458L;  // 1 microsecond
    // Epoch 1 without a clock estimate keeps 0 and has no line.
    gc.dtAll(2) = -29.9792458L;
    gc.dtEstimated = {true, false, true};
    Report(st);
    EXPECT_EQ(Lines(gc.clkfile), (std::vector<std::string>{"CLOCK ERROR FILE: BJFS / 21601M001",
                                                            std::string("CLOCK REF. SYS. : ") + r.sys,
                                                            " 58849     0.000    1.000000",
                                                            " 58849    60.000   -0.100000"}));
  }
}

TEST(PrintStaticTest, PlotLineCommentedWithoutVariance) {
  const struct {
    long double s0;
    bool commented;
  } rows[] = {{0.0L, true}, {9.9e-11L, true}, {1e-10L, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.s0));
    kolmirtest::State st;
    MakeSolution(st);
    MurdelC& gc = st.gc;
    gc.s0apost = r.s0;
    gc.isGNUPlotStat = true;
    gc.gnuplotStat = ::testing::TempDir() + "kolmirstatic_plot.txt";
    Report(st);
    const std::vector<std::string> lines = Lines(gc.gnuplotStat);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].compare(0, 1, "#") == 0, r.commented) << lines[1];
    // The middle epoch of the data, 30 s after the first.
    EXPECT_EQ(lines[1].substr(r.commented ? 1 : 0, 14), " 58849    30.0");
  }
}

TEST(PrintStaticTest, ClockFileReadsBackWithItsValues) {
  kolmirtest::State st;
  MakeSolution(st);
  MurdelC& gc = st.gc;
  gc.isClkFile = true;
  gc.clkfile = ::testing::TempDir() + "kolmirstatic_clock_back.txt";
  const long double dt[3] = {-12345.678912345L, 0.0L, 0.123456789L};  // m
  gc.dtAll.Resize(3, 1, 0.0L);
  for (int32_t i = 0; i < 3; ++i) gc.dtAll(i) = dt[i];
  // An estimate of exactly 0 is a clock like any other.
  gc.dtEstimated = {true, true, true};
  Report(st);
  ClkErr back;
  back.SetFile(gc.clkfile.c_str());
  back.ReadFile();
  ASSERT_EQ(back.GetNEpoch(), 3);
  EXPECT_EQ(back.GetRefSystem(), 'G');
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.GetMJD(i).GetMJDay(), st.rnxd.epoch(i).GetMJDay());
    EXPECT_NEAR(static_cast<double>(back.GetMJD(i).GetSecond()), static_cast<double>(st.rnxd.epoch(i).GetSecond()),
                5e-4);
    // The file keeps 6 decimals of the microsecond: half of that in seconds.
    EXPECT_NEAR(static_cast<double>(back.GetClkErr(i)), static_cast<double>(dt[i] / 299792458.0L), 5e-13);
  }
}

TEST(PrintStaticTest, FilesThatCannotBeWrittenAreNamed) {
  // Here a row only names its file: the report writes it.
  const kolmirtest::UnwritableCase rows[] = {
      {"RECEIVER CLOCK FILE",
       [](MurdelC& gc, const std::string& f) {
         gc.isClkFile = true;
         gc.clkfile = f;
       }},
      {"STATIC PLOT FILE",
       [](MurdelC& gc, const std::string& f) {
         gc.isGNUPlotStat = true;
         gc.gnuplotStat = f;
       }},
      {"CODE BIAS ESTIMATE FILE",
       [](MurdelC& gc, const std::string& f) {
         gc.isGPSxdcb = true;
         gc.isOutDCBFile = true;
         gc.estdcbfile = f;
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    kolmirtest::State st;
    MakeSolution(st);
    st.gc.verbose = true;
    r.run(st.gc, kolmirtest::UnwritablePath());
    testing::internal::CaptureStderr();
    Report(st);
    const std::string err = testing::internal::GetCapturedStderr();
    kolmirtest::ExpectNamedWarning(err, r);
    EXPECT_EQ(err.find("EPOCHS!"), std::string::npos) << err;
  }
}
