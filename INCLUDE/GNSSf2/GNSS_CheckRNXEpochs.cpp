/*
 * Checks the RINEX epochs in two passes. The first requires each epoch to be strictly later than
 * the one before and raises ProgramErrorSource otherwise. The second gives each epoch a status in
 * IsEpochOKG and IsEpochOKR from its number of satellites and of usable observations, and counts
 * the bad epochs. What counts as usable depends on the process-wide CRENS::CheckType, and records
 * are read epoch after epoch, nsat(i) records per epoch.
 */
#include "GNSSf2/GNSS_CheckRNXEpochs.h"

#include <cstdint>
#include <iomanip>
#include <iostream>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace CRENS {
// Default PPP: unless the program sets it, the default branch of Usable decides.
short CheckType = PPP;
}  // namespace CRENS

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::CheckRNXEpochs(): " << text << std::endl;
}

// A table counts only when the header lists its type.
bool Has(const matrix<gnssobs>& t, bool listed, int32_t k) { return listed && rectabns::Present(t, k); }

// The record holds an observation of the kind the check type counts.
bool Usable(const RINEXHeader& h, const RINEXData& d, int32_t k) {
  // C1 or P1 alone is enough for a first-frequency code.
  const bool code1 = Has(d.C1, h.iC1, k) || Has(d.P1, h.iP1, k);
  const bool code2 = Has(d.C2, h.iC2, k) || Has(d.P2, h.iP2, k);
  switch (CRENS::CheckType) {
    case CRENS::CFREQ1:
      return code1;
    case CRENS::CFREQ2:
      return code2;
    case CRENS::CDOUBFREQ:
      return code1 && code2;
    default:
      // PPP and any other value count an ionosphere-free code (PC3 or PP3) or the L3 phase.
      return Has(d.PC3, h.iPC3, k) || Has(d.PP3, h.iPP3, k) || Has(d.L3, h.iL3, k);
  }
}

}  // namespace

void CheckRNXEpochs(RINEXHeader& rnxh, RINEXData& rnxd, bool iG, bool iR, bool iE, bool verbose) {
  std::ostream& o = std::cout;
  const int32_t neph = static_cast<int32_t>(rnxd.nepochall);
  Log(verbose, "CHECKING EPOCHS IN RINEX FILE!");
  Log(verbose, "      Testing epochs in RINEX file - sequence of epochs!");
  ProgramSubSubTitle("VERIFICATION OF HEALTHY EPOCHS:", 0);

  int32_t nOrder = 0;
  // Equal epochs count as well as decreasing ones: epochs t, t, t+30 give nOrder 1.
  for (int32_t i = 1; i < neph; ++i)
    if (!(rnxd.epoch(i) > rnxd.epoch(i - 1))) ++nOrder;
  o << "  Testing consecutive epochs in RINEX: ";
  if (nOrder != 0) {
    o << " PROBLEM - ABORTING PROCESSING!!!!" << std::endl;
    ProgramErrorSource(prgutil::PrgName, "RINEX FILE HAS EPOCHS THAT ARE NOT CONSECUTIVE!", rnxh.source);
  }
  o << " OK" << std::endl << std::endl;

  rnxd.NBadEphSat = 0;
  rnxd.NBadEphObs = 0;
  rnxd.NOKEph = 0;
  Log(verbose, "      Eliminating inappropriate epochs in RINEX file!");
  // The fill value is overwritten for every epoch in the loop below.
  rnxd.IsEpochOKG.Resize(neph, 1, CRENS::EPHOK);
  rnxd.IsEpochOKR.Resize(neph, 1, CRENS::EPHOK);

  // One satellite per coordinate and one per receiver clock of each system.
  const int32_t M = 3 + (iG ? 1 : 0) + (iR ? 1 : 0) + (iE ? 1 : 0);
  // Example: GPS and Galileo processed give M = 3 + 1 + 1 = 5.
  o << "  # of Minimum satellites per epoch  : " << std::setw(5) << M << std::endl;
  o << "  # of Minimum observations per epoch: " << std::setw(5) << M << std::endl;
  o << "  Checking for problematic epochs    : ";

  const int32_t nobs = static_cast<int32_t>(rnxd.GetNObs());
  // io is the first record of epoch i; it advances by nsat(i) whatever the status.
  int32_t io = 0;
  for (int32_t i = 0; i < neph; ++i) {
    const int32_t n = rnxd.nsat(i);
    short status = CRENS::EPHOK;
    // An epoch with too few satellites is not scanned and counts only in NBadEphSat.
    if (n < M) {
      status = CRENS::NOSAT;
      ++rnxd.NBadEphSat;
    } else {
      int32_t nUsable = 0;
      // Also stops at the total record count.
      for (int32_t k = io; k < io + n && k < nobs; ++k)
        if (Usable(rnxh, rnxd, k)) ++nUsable;
      if (nUsable < M) {
        status = CRENS::NOOBS;
        ++rnxd.NBadEphObs;
      }
    }
    rnxd.IsEpochOKG(i) = rnxd.IsEpochOKR(i) = status;
    if (status != CRENS::EPHOK)
      o << std::endl
        << "     Epoch: " << rnxd.epoch(i)
        << (status == CRENS::NOSAT ? "    -> # OF SATELLITES PROBLEM" : "    -> # OF OBSERVATIONS PROBLEM");
    io += n;
  }
  if (rnxd.NBadEphSat + rnxd.NBadEphObs == 0) o << " NO PROBLEM";
  o << std::endl << std::endl;
  // Each epoch has exactly one status, so good plus both bad counts equal all epochs.
  rnxd.NOKEph = rnxd.nepochall - rnxd.NBadEphSat - rnxd.NBadEphObs;

  if (verbose) {
    const char* p = "::CheckRNXEpochs():      ";
    std::cerr << prgutil::PrgName << p << "# of satellites  : " << rnxd.NBadEphSat << std::endl;
    std::cerr << prgutil::PrgName << p << "# of observations: " << rnxd.NBadEphObs << std::endl;
    std::cerr << prgutil::PrgName << p << "# of OK epochs   : " << rnxd.NOKEph << std::endl;
  }
  o << "  # of ALL epochs: " << std::setw(10) << rnxd.nepochall << std::endl;
  o << "  # of OK epochs:  " << std::setw(10) << rnxd.NOKEph << std::endl;
  o << "  # of BAD epochs: " << std::setw(10) << rnxd.NBadEphSat + rnxd.NBadEphObs
    << "         # of BAD SAT: " << std::setw(5) << rnxd.NBadEphSat << "    # of BAD OBS: " << std::setw(5)
    << rnxd.NBadEphObs << std::endl;
  o << std::endl << std::endl;
}

// Does nothing.
void PrintRNXEpochs(RINEXHeader&, RINEXData&, bool, bool, bool) {}
