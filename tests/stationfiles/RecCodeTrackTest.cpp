/*
 * Checks how RecCodeTrack maps a receiver type to a code-tracking class by looking it up in a
 * receiver list file set with SetFile. The list is read during GetRecCodeTrack, so SetFile must
 * come first. A name that is not listed, or is listed but gives no class, falls back to P1P2 with
 * one warning on stderr. A list that cannot be opened, is empty, or has an over-long line ends the
 * run with exit code 1.
 */
#include "GNSS/RecCodeTrack.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "stationfiles/StationFilesTestUtil.h"

using sftest::ErrorFrame;
using sftest::Fixture;
using sftest::WriteTemp;

TEST(RecCodeTrack, ClassOfExactlyMatchingReceiverType) {
  RecCodeTrack rc;
  rc.SetFile(Fixture("reclist.txt").c_str());
  // The two fallbacks have different texts: a name absent from the list, and a name that is listed
  // but whose class cannot be determined.
  const std::string notListed = " NOT LISTED IN RECEIVER TYPES LIST - SETTING CODE TRACKING TO P1P2 VALUE!";
  const std::string notFound = " DETERMINATION OF CODE TRACKING NOT SUCCESFUL - SETTING TO P1P2 VALUE!";
  struct Row {
    const char* receiver;
    int16_t cls;
    std::string warning;  // empty: no warning
  } rows[] = {
      // "ASHTECH Z-XII3T" comes first in the list and contains this name.
      {"ASHTECH Z-XII3", RecCodeTrack::C1P2, ""},
      {"ASHTECH Z-XII3T", RecCodeTrack::P1P2, ""},
      {"TRIMBLE 4000SSI", RecCodeTrack::C1X2, ""},
      {"LEICA SR530", RecCodeTrack::P1P2, ""},
      // Blanks around the header's receiver type do not matter.
      {"  TRIMBLE 4000SSI     ", RecCodeTrack::C1X2, ""},
      // A part of a listed name is not that receiver.
      {"TRIMBLE 4000", RecCodeTrack::P1P2, "RECEIVER: TRIMBLE 4000" + notListed},
      {"", RecCodeTrack::P1P2, "RECEIVER: " + notListed},
      {"NOVATEL L1ONLY", RecCodeTrack::P1P2, "RECEIVER: NOVATEL L1ONLY" + notFound},
      {"JPS ODD", RecCodeTrack::P1P2, "RECEIVER: JPS ODD" + notFound},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.receiver);
    // Stderr is captured for each row, so each warning is matched to its own lookup.
    testing::internal::CaptureStderr();
    EXPECT_EQ(rc.GetRecCodeTrack(r.receiver), r.cls);
    const std::string err = testing::internal::GetCapturedStderr();
    if (r.warning.empty())
      EXPECT_EQ(err, "");
    else
      EXPECT_EQ(err, "\n#### Tesvar: Warning -> " + r.warning + " ####\n     Continuing Tesvar ... \n\n");
  }
  // CheckRecName wants the whole name: "LEICA SR53" is a prefix of a listed name and is rejected.
  EXPECT_TRUE(rc.CheckRecName("LEICA SR530"));
  EXPECT_FALSE(rc.CheckRecName("LEICA SR53"));
  // GetRecType accepts "JPS ODD", which is listed even though its class cannot be determined
  // above.
  EXPECT_TRUE(rc.GetRecType("JPS ODD"));
  EXPECT_FALSE(rc.GetRecType("JPS"));
}

// The list's only line gives this receiver a 2 and one code, and the lookup still ends in the
// undetermined fallback.
TEST(RecCodeTrack, TwoFrequencyTypeOnTheLastLineIsNotDetermined) {
  const std::string path = WriteTemp("rct_cut.txt", "LEICA SR530            2     P1\n");
  RecCodeTrack rc;
  rc.SetFile(path.c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(rc.GetRecCodeTrack("LEICA SR530"), RecCodeTrack::P1P2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("DETERMINATION OF CODE TRACKING NOT SUCCESFUL"),
            std::string::npos);
}

TEST(RecCodeTrackDeathTest, UnreadableListEndsRun) {
  const std::string openError = "RECEIVER LIST FILE CAN NOT BE OPENED [";
  const std::string technique = "] (CODE TRACKING TECHNIQUE)!";
  RecCodeTrack rc;
  // SetFile itself checks that the list opens; the message brackets the path.
  EXPECT_EXIT(rc.SetFile("/nonexistent/reclist.txt"), ::testing::ExitedWithCode(1),
              ErrorFrame(openError + "/nonexistent/reclist.txt" + technique));

  // A list that vanished after the check gives no silent default class.
  const std::string gone = WriteTemp("rct_gone.txt", "LEICA SR530            2     P1\n");
  rc.SetFile(gone.c_str());
  // SetFile has succeeded, so the failure must come from the lookup reopening the removed file.
  std::remove(gone.c_str());
  EXPECT_EXIT(rc.GetRecCodeTrack("LEICA SR530"), ::testing::ExitedWithCode(1), ErrorFrame(openError + gone + technique));

  RecCodeTrack empty;
  empty.SetFile(WriteTemp("rct_empty.txt", "").c_str());
  EXPECT_EXIT(empty.GetRecCodeTrack("LEICA SR530"), ::testing::ExitedWithCode(1),
              ErrorFrame("RECEIVER LIST FILE IS EMPTY"));

  RecCodeTrack longLine;
  longLine.SetFile(WriteTemp("rct_long.txt", "LEICA SR530            2     P1\n" + sftest::LongLine(600)).c_str());
  EXPECT_EXIT(longLine.GetRecCodeTrack("LEICA SR530"), ::testing::ExitedWithCode(1),
              ErrorFrame("RECEIVER LIST FILE LINE 2 LONGER THAN 511 CHARACTERS"));
}
