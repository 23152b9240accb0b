/*
 * Finds GLONASS frequency channels and applies them. A channel file, when present, is queried
 * directly; otherwise the broadcast navigation records are scanned by slot. Each channel found is
 * written to the GLONASS tables at row slot - 1. A missing channel clears that row and the
 * satellite is collected for the warning text, which splits these satellites by whether the
 * channel file lists them at other epochs.
 */
#include "GNSSf2/GlonassChannels.h"

#include <cstdio>
#include <iomanip>
#include <string>

#include "GNSS/ReaderSteps.h"
#include "GNSS/SatLabel.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"

long double GlonassChannel(const GlonassChannelSource& src, int16_t sat, bool& found) {
  if (src.file) {
    const long double k = src.file->GetFreqNum(sat, src.first);
    // found is taken from the file right after its query for sat.
    found = src.file->GetIsGLNSat();
    return k;
  }
  found = false;
  if (!src.nav) return 0.0L;
  // Navigation records hold the slot, the satellite number minus 100; for example 105 is stored as
  // 5.
  const int16_t slot = static_cast<int16_t>(sat - 100);
  // The first record of the slot in file order decides.
  for (int32_t r = 0; r < src.nav->nsatall; ++r) {
    if (src.nav->sat(r) != slot) continue;
    found = true;
    return src.nav->data(r, GLNbEphData::FRQNUM);
  }
  return 0.0L;
}

GlonassChannelsSet SetGlonassChannels(const GlonassChannelSource& src, const std::vector<int16_t>& sats,
                                      std::ostream& o) {
  GlonassChannelsSet set;
  for (const int16_t s : sats) {
    // A satellite outside the tables is counted even when the next check skips it.
    if (OutsideGlonassSlots(s)) ++set.outside;
    if (!satsys::IsGLNSlot(s)) continue;
    const int16_t slot = static_cast<int16_t>(s - 100);
    bool found = false;
    const long double k = GlonassChannel(src, s, found);
    o << "    Satellite:  R" << std::setw(2) << slot << "    f. channel: ";
    if (found) {
      o << std::fixed << std::setprecision(1) << std::setw(10) << k << std::endl;
      // Table rows are zero-based: slot 1 is row 0.
      GLONASSc::SetFrequency(k, static_cast<int16_t>(slot - 1));
    } else {
      o << " NOT FOUND -> PHASES LEFT OUT" << std::endl;
      GLONASSc::ClearFrequency(static_cast<int16_t>(slot - 1));
      set.none.push_back(s);
    }
  }
  return set;
}

namespace {

std::string SatNames(const std::vector<int16_t>& sats) {
  std::string names;
  // Joins the labels with a comma and a space, with none before the first.
  for (const int16_t s : sats) names += (names.empty() ? "" : ", ") + satsys::SatText(s);
  return names;
}

}  // namespace

std::string NoChannelWarning(const GlonassChannelSource& src, const std::vector<int16_t>& none,
                             const std::string& file, const std::string& span, int32_t phasesLeftOut) {
  std::string msg;
  if (src.file) {
    std::vector<int16_t> unlisted, elsewhere;
    // A satellite the file names at any epoch goes to elsewhere; otherwise it goes to unlisted.
    for (const int16_t s : none) (src.file->Lists(s) ? elsewhere : unlisted).push_back(s);
    msg = "GLONASS FREQUENCY CHANNEL FILE " + file + (span.empty() ? " (NO ENTRIES)" : " (ENTRIES " + span + ")") +
          " GIVES NO CHANNEL AT THE FIRST OBSERVATION EPOCH " + DateText(src.first) + " FOR ";
    if (!unlisted.empty()) msg += SatNames(unlisted) + " (NOT LISTED)";
    if (!unlisted.empty() && !elsewhere.empty()) msg += " AND ";
    if (!elsewhere.empty()) msg += SatNames(elsewhere) + " (LISTED FOR OTHER EPOCHS ONLY)";
  } else {
    msg = "GLONASS NAVIGATION FILE " + file + (span.empty() ? "" : " (RECORDS FOR " + span + ")") +
          " HAS NO RECORD, AND SO NO FREQUENCY CHANNEL, FOR " + SatNames(none);
  }
  // Both kinds of source end with the same count of dropped phases.
  return msg + " - NOT USING THEIR " + std::to_string(phasesLeftOut) + " PHASE OBSERVATIONS!";
}

void WarnGlonassPhasesWithoutChannel(const std::vector<int16_t>& sats, bool phasesChosen, bool preciseOrbits) {
  // Without chosen phases there is nothing to warn about; after that, only GLONASS satellites
  // among sats lead to the warning.
  if (!phasesChosen) return;
  bool glonass = false;
  for (const int16_t s : sats) glonass = glonass || satsys::IsGLN(s);
  if (!glonass) return;
  std::string msg = "GLONASS PHASES NEED FREQUENCY CHANNELS: GIVE A CHANNEL FILE WITH -gf";
  // The reason is added only with precise orbits, since navigation files are then not read.
  msg += preciseOrbits ? " (NAVIGATION FILES ARE NOT READ WITH PRECISE ORBITS -ep)" : "";
  msg += " - NOT USING GLONASS PHASE OBSERVATIONS!";
  ProgramWarningCout(prgutil::PrgName, msg.c_str());
}
