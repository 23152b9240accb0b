#include "GNSSf2/GlonassChannels.h"

#include <cstdio>
#include <iomanip>
#include <string>

#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"

long double GlonassChannel(const GlonassChannelSource& src, int16_t sat, bool& found) {
  if (src.file) {
    const long double k = src.file->GetFreqNum(sat, src.first);
    found = src.file->GetIsGLNSat();
    return k;
  }
  found = false;
  if (!src.nav) return 0.0L;
  const int16_t slot = static_cast<int16_t>(sat - 100);
  // The first record of the slot in file order decides.
  for (int32_t r = 0; r < src.nav->nsatall; ++r) {
    if (src.nav->sat(r) != slot) continue;
    found = true;
    return src.nav->data(r, GLNbEphData::FRQNUM);
  }
  return 0.0L;
}

int32_t SetGlonassChannels(const GlonassChannelSource& src, const std::vector<int16_t>& sats, std::ostream& o) {
  int32_t outside = 0;
  for (const int16_t s : sats) {
    if (OutsideGlonassSlots(s)) ++outside;
    if (!satsys::IsGLNSlot(s)) continue;
    const int16_t slot = static_cast<int16_t>(s - 100);
    bool found = false;
    const long double k = GlonassChannel(src, s, found);
    o << "    Satellite:  R" << std::setw(2) << slot << "    f. channel: ";
    if (found) {
      o << std::fixed << std::setprecision(1) << std::setw(10) << k;
    } else {
      const bool byFile = src.file != nullptr;
      char msg[160];
      std::snprintf(msg, sizeof(msg), byFile ? src.fileWarning : src.navWarning,
                    !byFile && src.navBySlot ? slot : s);
      ProgramWarning(prgutil::PrgName, msg);
      o << " NOT FOUND -> SETTING TO 0.0";
    }
    o << std::endl;
    GLONASSc::SetFrequency(k, static_cast<int16_t>(slot - 1));
  }
  return outside;
}

void WarnGlonassPhasesWithoutChannel(const std::vector<int16_t>& sats, bool phasesChosen, bool preciseOrbits) {
  if (!phasesChosen) return;
  bool glonass = false;
  for (const int16_t s : sats) glonass = glonass || satsys::IsGLN(s);
  if (!glonass) return;
  std::string msg = "GLONASS PHASES NEED FREQUENCY CHANNELS: GIVE A CHANNEL FILE WITH -gf";
  msg += preciseOrbits ? " (NAVIGATION FILES ARE NOT READ WITH PRECISE ORBITS -ep)" : "";
  msg += " - NOT USING GLONASS PHASE OBSERVATIONS!";
  ProgramWarningCout(prgutil::PrgName, msg.c_str());
}
