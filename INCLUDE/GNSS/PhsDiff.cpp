#include "GNSS/PhsDiff.h"

#include <fstream>
#include <iostream>

#include "GNSS/ReadTextLine.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

PhsDiff::PhsDiff(PhsDiffHeader& h, PhsDiffData& d) : rhead(h), rdata(d), nepoch(0), nobsall(0) {}

void PhsDiff::SetFile(const char* file) {
  sdfile = file != nullptr ? file : "";
  if (!FileExists(sdfile)) ProgramErrorFile(prgutil::PrgName, "PhsDiff FILE CAN NOT BE OPENED!", sdfile);
}

// Counts epochs and the records of the satellites that will be stored, with
// the data reader's own line rules. At the first line the reader will refuse,
// counting stops: the reader then meets that line inside the counted tables
// and reports it with its own message.
void PhsDiff::CountRec() {
  nepoch = 0;
  nobsall = 0;
  std::ifstream in(sdfile);
  if (!in) ProgramErrorFile(prgutil::PrgName, "PhsDiff FILE CAN NOT BE OPENED!", sdfile);
  std::string line;
  // The first line names the difference level and is never the header's end.
  if (ReadTextLine(in, line, PhsDiffHeader::kMaxHeaderLine) != LineStatus::OK) return;
  for (;;) {
    if (ReadTextLine(in, line, PhsDiffHeader::kMaxHeaderLine) != LineStatus::OK) return;
    if (line.substr(0, 17).find("END OF HEADER") != std::string::npos) break;
  }
  if (line.size() > 14 && line[14] == '1') rhead.HasObservations = true;
  if (!rhead.HasObservations) return;

  LineStatus refused = LineStatus::OK;
  PhsDiffData::EpochLine e;
  while (PhsDiffData::NextDataLine(in, line, refused)) {
    if (refused != LineStatus::OK || !PhsDiffData::ParseEpochLine(line, e)) return;
    ++nepoch;
    for (int32_t j = 0; j < e.nsat; ++j) {
      int32_t s = 0;
      if (!PhsDiffData::NextDataLine(in, line, refused) || refused != LineStatus::OK || !PhsDiffData::ParseSatNumber(line, s) ||
          !PhsDiffData::IsSatNumber(s))
        return;
      if (PhsDiffData::IsUsedSat(s)) ++nobsall;
    }
  }
}

void PhsDiff::ReadFile() {
  CountRec();
  rdata.SetNRecords(nepoch, nobsall);
  std::ifstream in(sdfile);
  if (!in) ProgramErrorFile(prgutil::PrgName, "PhsDiff FILE CAN NOT BE OPENED!", sdfile);
  rhead.source = sdfile;
  in >> rhead;
  in >> rdata;
}

void PhsDiff::copyC2toP2() {
  if (!rhead.iC2 || rhead.iP2) return;
  rdata.P2 = rdata.C2;
  rhead.iP2 = true;
}

void PhsDiff::PrintFile() { std::cout << rhead << rdata; }
