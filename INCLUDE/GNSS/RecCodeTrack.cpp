#include "GNSS/RecCodeTrack.h"

#include <vector>

#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"
#include "PROGINC/cstringf.h"

namespace {

constexpr std::size_t kMaxLine = 511;
// The receiver type field of a list line, as wide as the RINEX receiver type.
constexpr int kNameCol = 0;
constexpr int kNameWidth = 20;
constexpr std::size_t kNFreqCol = 23;
constexpr int kCodeCol = 29;

const char* const kOpenError = "RECEIVER LIST FILE CAN NOT BE OPENED (CODE TRACKING TECHNIQUE)!";

std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The whole list; an unreadable or empty list ends the run, since a silent
// default class would bias every code observation of the receiver.
std::vector<std::string> LoadList(const std::string& file) {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  if (!txtline::ReadLines(file, kMaxLine, lines, longLine)) ProgramErrorFile(prgutil::PrgName, kOpenError, file);
  if (longLine > 0) {
    const std::string msg = "RECEIVER LIST FILE LINE " + std::to_string(longLine) +
                            " LONGER THAN 511 CHARACTERS [" + file + "]!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
  if (lines.empty()) {
    const std::string msg = "RECEIVER LIST FILE IS EMPTY [" + file + "]!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
  return lines;
}

// Index of the first line whose receiver type field is the name as a whole
// (a type is never found inside a longer one); -1 when none is.
int32_t FindReceiver(const std::vector<std::string>& lines, const std::string& name) {
  if (name.empty()) return -1;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (GetFieldTrim(lines[k].c_str(), kNameCol, kNameWidth) == name) return static_cast<int32_t>(k);
  return -1;
}

}  // namespace

void RecCodeTrack::SetFile(const char* f) {
  file = f != nullptr ? f : "";
  if (!FileExists(file)) ProgramErrorFile(prgutil::PrgName, kOpenError, file);
}

int16_t RecCodeTrack::GetRecCodeTrack(const char* receiver) const {
  const std::vector<std::string> lines = LoadList(file);
  const std::string name = TrimBlanks(receiver != nullptr ? receiver : "");
  const int32_t k = FindReceiver(lines, name);
  if (k < 0) {
    const std::string msg =
        "RECEIVER: " + name + " NOT LISTED IN RECEIVER TYPES LIST - SETTING CODE TRACKING TO P1P2 VALUE!";
    ProgramWarning(prgutil::PrgName, msg.c_str());
    return P1P2;
  }
  const std::string& found = lines[static_cast<std::size_t>(k)];
  const std::string first = GetField(found.c_str(), kCodeCol, 2);
  std::string second;
  if (found.size() > kNFreqCol && found[kNFreqCol] == '2' && static_cast<std::size_t>(k) + 1 < lines.size())
    second = GetField(lines[static_cast<std::size_t>(k) + 1].c_str(), kCodeCol, 2);

  if (first == "C1" && second == "P2") return C1P2;
  if (first == "P1" && second == "P2") return P1P2;
  if (first == "C1" && second == "X2") return C1X2;
  const std::string msg =
      "RECEIVER: " + name + " DETERMINATION OF CODE TRACKING NOT SUCCESFUL - SETTING TO P1P2 VALUE!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
  return P1P2;
}

bool RecCodeTrack::CheckRecName(const char* receiver) const {
  return FindReceiver(LoadList(file), TrimBlanks(receiver != nullptr ? receiver : "")) >= 0;
}

bool RecCodeTrack::GetRecType(const char* receiver) const {
  return CheckRecName(receiver);
}
