/*
 * Reads a RINEX observation file into a header and a data object held by reference, then fills
 * derived header fields. SetFile checks that the file exists, and ReadFile resets both objects and
 * reads the header, then the data, from one stream. Epoch and observation counts, the first and
 * last epochs and the time-correction flag come from the data. The copy methods fill a missing
 * code column from its twin.
 */
#include "GNSS/RINEX.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

// Only references are kept, so the header and data objects must outlive this object.
RINEX::RINEX(RINEXHeader& rheadi, RINEXData& rdatai)
    : rhead(rheadi), rdata(rdatai), nepoch(0), nobsall(0), nwfepoch(0), nwfsat(0), IsTimeCorr(false) {}

void RINEX::RINEXError(const std::string& text) {
  prgutil::ShowFrame(std::string("\n#### RINEX: Error -> ") + text + " ####\n     Exiting RINEX ... \n\n");
  prgutil::FatalExit();
}

void RINEX::RINEXWarning(const std::string& text) {
  prgutil::ShowFrame(std::string("\n#### RINEX: Warning -> ") + text + " ####\n     Continuing RINEX ... \n\n");
}

void RINEX::SetFile(const char* file) {
  rinexfile = file != nullptr ? file : "";
  if (!FileExists(rinexfile)) RINEXError("RINEX FILE CAN NOT BE OPENED [" + rinexfile + "]!");
}

// One pass: the data reader grows its tables as it reads, so the counts come
// from the data themselves and a cut or damaged epoch is reported where it is.
void RINEX::ReadFile() {
  // Resetting first lets a second ReadFile start from empty tables.
  rdata.RINEXDataReset();
  rhead.RINEXHeaderReset();
  std::ifstream in(rinexfile, std::ios::binary);
  if (!in) RINEXError("RINEX FILE CAN NOT BE OPENED [" + rinexfile + "]!");
  rhead.source = rinexfile;
  in >> rhead;
  in >> rdata;
  nepoch = static_cast<unsigned long>(rdata.nepochall);
  nobsall = static_cast<unsigned long>(rdata.nsatall);
  IsTimeCorr = rdata.IfTimeCorr;

  rhead.obsfirst = rdata.epoch(0);
  rhead.obslast = rdata.obslast;
  // An empty time system is taken as GPS.
  if (rhead.obsfirstts.empty()) rhead.obsfirstts = "GPS";
  if (rhead.obslastts.empty()) rhead.obslastts = "GPS";
  // Intervals written with receiver jitter (29.998 s) are meant as whole seconds.
  const float whole = std::round(rhead.interval);
  // 29.998 rounds to 30 (difference 0.002) and is replaced, while 0.004 rounds to 0 and is kept.
  if (std::fabs(rhead.interval - whole) < 0.005f && whole > 0.0f) rhead.interval = whole;
}

void RINEX::copyC2toP2() {
  // The copy runs only when C2 exists and P2 does not, so an existing P2 is never overwritten.
  if (!rhead.iC2 || rhead.iP2) return;
  rdata.P2 = rdata.C2;
  rhead.iP2 = true;
}

void RINEX::copyP1toC1() {
  if (!rhead.iP1 || rhead.iC1) return;
  rdata.C1 = rdata.P1;
  rhead.iC1 = true;
}

void RINEX::PrintFile() { std::cout << rhead << rdata; }

void RINEX::PrintFile(const char* file) {
  std::ofstream out(file != nullptr ? file : "");
  if (!out) RINEXError("FILE " + std::string(file != nullptr ? file : "") + " CAN NOT BE OPENED FOR WRITING");
  out << rhead << rdata;
}
