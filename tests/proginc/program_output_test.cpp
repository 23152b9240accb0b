// Report layout, run start and end, and the program frames: byte-exact texts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ProgramUtil.h"
#include "PROGINC/VarCout.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keeps the process-wide console formatting out of the other tests.
class CoutState {
 public:
  CoutState() : flags_(std::cout.flags()), prec_(std::cout.precision()) {}
  ~CoutState() {
    std::cout.flags(flags_);
    std::cout.precision(prec_);
  }

 private:
  std::ios_base::fmtflags flags_;
  std::streamsize prec_;
};

void SetTitleTexts() {
  std::strcpy(POut::ProgramName, "Tesvar");
  std::strcpy(POut::ProgramDescription, "GNSS DOUBLE DIFF. POSITIONING (CODE+PHASE)");
  std::strcpy(POut::Author, "Geodetic Software Group");
  std::strcpy(POut::ValidationDate, "2016-2021");
  std::strcpy(POut::Release, "27 APR 2021");
}

}  // namespace

TEST(ProgramOutput, TitleBlockAndSubTitlesMatchFixture) {
  CoutState keep;
  SetTitleTexts();
  testing::internal::CaptureStdout();
  ProgramTitle();
  ProgramSubTitle("PREPROCESSING OF PHASE/CODE GNSS DATA:", 0);
  ProgramSubTitle("FLOAT SOLUTION", 2);
  ProgramSubSubTitle("STATION BASE", 3);
  ProgramSubSubSubTitle("RECEIVER ANTENNA:", 2);
  ProgramSubSubSubTitle("PLAIN");
  ProgramSubSubTitleOver("OVER TITLE", 4);
  std::string out = testing::internal::GetCapturedStdout();

  // The date is the only variable text: check its form, then mask it.
  std::regex date("DATE: \\d{4}-\\d{2}-\\d{2}  \\d{2}:\\d{2}:\\d{2}");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, date)) << out;
  out.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)), "DATE: YYYY-MM-DD  hh:mm:ss");
  EXPECT_EQ(out, ReadFile(std::string(TEST_DATA_DIR) + "/proginc/title_block.txt"));
}

TEST(ProgramOutput, TitleLeavesCoutFixedAndRightAdjusted) {
  CoutState keep;
  SetTitleTexts();
  std::cout.unsetf(std::ios_base::floatfield);
  std::cout.setf(std::ios_base::left, std::ios_base::adjustfield);
  testing::internal::CaptureStdout();
  ProgramTitle();
  std::string title = testing::internal::GetCapturedStdout();
  std::ostringstream after;
  after.copyfmt(std::cout);
  after << std::setprecision(2) << 1.0 << "|" << std::setw(5) << "ab";
  EXPECT_EQ(after.str(), "1.00|   ab");
  EXPECT_EQ(std::cout.fill(), ' ');
}

TEST(ProgramOutput, LongTitleTextPushesTheLineRight) {
  CoutState keep;
  SetTitleTexts();
  std::string longName(40, 'N');
  std::strcpy(POut::ProgramName, longName.c_str());
  testing::internal::CaptureStdout();
  ProgramTitle();
  std::string out = testing::internal::GetCapturedStdout();
  std::string expected = "          PROGRAM:            " + longName +
                         std::string(45 - std::strlen(POut::ProgramDescription), ' ') + POut::ProgramDescription + "\n";
  EXPECT_NE(out.find(expected), std::string::npos) << out;
}

TEST(ProgramOutput, PrintCharCases) {
  struct Case {
    char chr;
    int n;
    int nblank;
    const char* expected;
  };
  const Case cases[] = {
      {'=', 0, 5, "     "},    // blanks only, no line end
      {'=', 3, 0, "===\n"},
      {'-', 2, 3, "   --\n"},
      {'*', -2, -1, ""},
      {'_', 1, -4, "_\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    PrintChar(c.chr, c.n, c.nblank);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.chr << " " << c.n << " " << c.nblank;
  }

  testing::internal::CaptureStdout();
  PrintCharNoEndl('x', 0);
  PrintCharNoEndl('x', -3);
  PrintCharNoEndl('x', 4);
  // The fill character is a blank again after a rule.
  std::cout << std::setw(3) << 7 << std::flush;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "xxxx  7");

  std::ostringstream os;
  PrintChar('#', 3, os);
  PrintChar('#', 0, os);
  os << std::setw(2) << 1;
  EXPECT_EQ(os.str(), "###\n 1");
}

TEST(ProgramOutput, SubSubTitleUnderlinesToTextLength) {
  testing::internal::CaptureStdout();
  ProgramSubSubTitle("ABCDEFGHIJKL", 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "   ABCDEFGHIJKL\n   ============\n\n");
}

TEST(ProgramOutput, CerrPrintAlignsColumns) {
  testing::internal::CaptureStderr();
  ProgramCerrPrint("Tesvar", "ReadFiles", "text");
  ProgramCerrPrint("ALONGPROGRAMNAME", "f", "x");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tesvar    ::ReadFiles      :text\nALONGPROGRAMNAME::f              :x\n");
}

TEST(ProgramOutput, ReportFieldNeverRunsIntoTheColumnBefore) {
  // A report row seen with a damaged approximate position: a correction of
  // 4338982 m after the approximate X. Each row: what setw gives when the
  // value fits, a blank before it when not.
  const struct {
    const char* name;
    long double value;
    int width, precision;
    bool scientific;
    const char* text;
  } rows[] = {
      {"fits", -0.1712L, 12, 4, false, "     -0.1712"},
      {"one short of the width", 123456.123L, 12, 4, false, " 123456.1230"},
      {"fills the width", 4338982.3967L, 12, 4, false, " 4338982.3967"},
      {"wider, negative", -26090443.7L, 12, 4, false, " -26090443.7000"},
      {"millimetres", 4338982396.7L, 12, 2, false, " 4338982396.70"},
      {"scientific notation kept", 1.86e-05L, 10, 2, true, "  1.86e-05"},
      {"not a number", std::numeric_limits<long double>::quiet_NaN(), 12, 4, false, "         nan"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::ostringstream os;
    os << (r.scientific ? std::scientific : std::fixed) << std::setprecision(r.precision);
    os << "X:" << ReportField(r.value, r.width) << "|";
    EXPECT_EQ(os.str(), std::string("X:") + r.text + "|");
    // Whatever fits comes out as setw gives it.
    std::ostringstream ref;
    ref << (r.scientific ? std::scientific : std::fixed) << std::setprecision(r.precision) << "X:"
        << std::setw(r.width) << r.value << "|";
    if (std::string(r.text).size() == static_cast<std::size_t>(r.width)) {
      EXPECT_EQ(os.str(), ref.str());
    }
  }
  // A count is written as an integer, after a blank when it fills the width.
  std::ostringstream counts;
  counts << std::fixed << std::setprecision(4) << ReportField(7, 8) << ReportField(int64_t{12345678}, 8) << "|";
  EXPECT_EQ(counts.str(), "       7 12345678|");
  // A width set on the stream before does not widen the field.
  std::ostringstream os;
  os << std::fixed << std::setprecision(1) << std::setw(30) << ReportField(2.5L, 5) << "|";
  EXPECT_EQ(os.str(), "  2.5|");
}

TEST(ProgramUtil, EndProgWithoutStartPrintsZeroSeconds) {
  testing::internal::CaptureStdout();
  EndProg(false, true);
  std::string rule(110, '=');
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            rule + "\nPROGRAM:     Tesvar     ***** SUCCESFULLY ENDED [0.000 s] *****\n" + rule + "\n\n");
}

TEST(ProgramUtil, EndProgPrintsElapsedSecondsOnBothStreams) {
  // A timer that was started 2.4998 s of processor time ago; the rest of the
  // 2.5 s is the little this test itself spends before Stop.
  prgutil::ctm.casTece = true;
  prgutil::ctm.startUra = std::clock() - static_cast<clock_t>(2.4998 * CLOCKS_PER_SEC);
  std::ios_base::fmtflags errFlags = std::cerr.flags();
  std::streamsize errPrec = std::cerr.precision();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EndProg(true, true);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  std::string rule(110, '=');
  // Processor time keeps running while the test itself works (and more so
  // under a loaded machine), so the last decimal is left free.
  std::size_t at = out.find("[2.50");
  ASSERT_NE(at, std::string::npos) << out;
  std::string shown = out.substr(at + 1, 5);
  EXPECT_EQ(out, rule + "\nPROGRAM:     Tesvar     ***** SUCCESFULLY ENDED [" + shown + " s] *****\n" + rule + "\n\n");
  EXPECT_EQ(err, "Tesvar: ***** SUCCESFULLY ENDING PROGRAM [" + shown + " s] *****!\n\n\n");
  EXPECT_FALSE(prgutil::ctm.casTece);
  // The standard error stream stays in fixed notation with 3 decimals.
  std::ostringstream probe;
  probe.copyfmt(std::cerr);
  probe << 1.0;
  EXPECT_EQ(probe.str(), "1.000");
  std::cerr.flags(errFlags);
  std::cerr.precision(errPrec);
}

TEST(ProgramUtil, EndProgQuietWritesNothing) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EndProg(false, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ProgramUtil, StartProgStartsTimerAndWritesVerboseLine) {
  testing::internal::CaptureStderr();
  StartProg(true, ": ***** GNSS CODE/PHASE DOUBLE DIFFERENCES POSITIONING - STARTING APPLICATION *****");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\nTesvar: ***** GNSS CODE/PHASE DOUBLE DIFFERENCES POSITIONING - STARTING APPLICATION *****\n");
  EXPECT_TRUE(prgutil::ctm.casTece);
  prgutil::ctm.Pocakaj(0.02);
  double dt = prgutil::ctm.Stop();
  EXPECT_GE(dt, 0.02);
  EXPECT_LT(dt, 5.0);

  testing::internal::CaptureStderr();
  StartProg(false, "ignored");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  prgutil::ctm.Stop();
}

TEST(ProgramFrames, ErrorFrameOnStderrAndExitStatus1) {
  EXPECT_EXIT(ProgramError("Tesvar", "Missing"), testing::ExitedWithCode(1),
              "^\n\\*\\*\\*\\* Tesvar: Error -> Missing \\*\\*\\*\\*\n     Exiting Tesvar \\.\\.\\. \n\n$");
}

TEST(ProgramFrames, WarningFramesReturn) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ProgramWarning("Tesvar", "Missing");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\n#### Tesvar: Warning -> Missing ####\n     Continuing Tesvar ... \n\n");
}

// A frame of the report reaches the terminal too: on both streams when they
// are apart (a report file), once when they are one file (the terminal).
TEST(ProgramFrames, ReportFramesReachBothStreamsOnce) {
  const std::string warning = "\n#### Tesvar: Warning -> Missing ####\n     Continuing Tesvar ... \n\n";
  const std::string error = "\n**** Tesvar: Error -> Missing ****\n     Exiting Tesvar ... \n\n";
  const struct {
    const char* name;
    void (*show)();
    std::string frame;
  } rows[] = {
      {"report warning", [] { ProgramWarningCout("Tesvar", "Missing"); }, warning},
      {"error frame", [] { ProgramErrorFrame("Tesvar", "Missing"); }, error},
      {"class frame", [] { prgutil::ShowFrame("\n#### RINEX: Error -> Missing ####\n"); },
       "\n#### RINEX: Error -> Missing ####\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.show();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), r.frame);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), r.frame);
  }
  // Both descriptors on one file: the frame once.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        ProgramError("Tesvar", "Missing");
      },
      testing::ExitedWithCode(1),
      "^\n\\*\\*\\*\\* Tesvar: Error -> Missing \\*\\*\\*\\*\n     Exiting Tesvar \\.\\.\\. \n\n$");
  // The report kept apart in memory: the terminal still gets the frame.
  EXPECT_EXIT(
      {
        std::ostringstream report;
        std::cout.rdbuf(report.rdbuf());
        dup2(2, 1);
        ProgramError("Tesvar", "Missing");
      },
      testing::ExitedWithCode(1), "^\n\\*\\*\\*\\* Tesvar: Error -> Missing \\*\\*\\*\\*\n");
}

TEST(ProgramFrames, FileFrameNamesThePath) {
  EXPECT_EXIT(ProgramErrorFile("Kolmir", "ANTEX FILE CAN NOT BE OPENED!", "dir/igs.atx"), testing::ExitedWithCode(1),
              "\\*\\*\\*\\* Kolmir: Error -> ANTEX FILE CAN NOT BE OPENED \\[dir/igs.atx\\]! \\*\\*\\*\\*");
}

// A warning of the argument check: on the terminal at once, in the report
// only when the report asks for the kept warnings, and once only when both
// streams are one file.
TEST(ProgramFrames, KeptWarningReachesTheReportLater) {
  const std::string frame = "\n#### Kolmir: Warning -> Missing ####\n     Continuing Kolmir ... \n\n";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ProgramWarningKept("Kolmir", "Missing");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), frame);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ProgramWarningsKept();
  ProgramWarningsKept();  // shown once, then forgotten
  EXPECT_EQ(testing::internal::GetCapturedStdout(), frame);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        ProgramWarningKept("Kolmir", "Missing");
        ProgramWarningsKept();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^\n#### Kolmir: Warning -> Missing ####\n     Continuing Kolmir \\.\\.\\. \n\n$");
}

TEST(ProgramFrames, FileNamedTextPlacesThePath) {
  EXPECT_EQ(FileNamedText("ANTEX FILE CAN NOT BE OPENED!", "a.atx"), "ANTEX FILE CAN NOT BE OPENED [a.atx]!");
  EXPECT_EQ(FileNamedText("APRIORI COORDINATE FILE CAN NOT BE OPENED - USING RINEX VALUES!", "c.crd"),
            "APRIORI COORDINATE FILE CAN NOT BE OPENED [c.crd] - USING RINEX VALUES!");
  EXPECT_EQ(FileNamedText("FILE NOT VALID!", "f"), "FILE NOT VALID [f]!");
}
