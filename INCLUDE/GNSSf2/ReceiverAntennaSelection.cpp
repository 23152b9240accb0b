/*
 * Picks the receiver antenna in the ANTEX data, preferring type, serial and date, falling back to
 * type alone. It then prints the offsets of the six frequency slots in millimetres.
 */
#include "GNSSf2/ReceiverAntennaSelection.h"

#include <cstdint>
#include <cstdio>

#include "PROGINC/ProgramError.h"

bool SelectReceiverAntenna(antex& atx, const char* type, const char* serial, const mjd& eph, const char* serialGap,
                           std::ostream& o) {
  // A failed exact match leaves GetAtxIndex at -1, which triggers the type-only search.
  atx.SetAntenna(type, serial, eph);
  if (atx.GetAtxIndex() == -1) {
    atx.SetAntenna(type);
    o << "  GNSS antenna match criterium: TYPE [and DATE VALIDITY]" << std::endl;
  } else {
    o << "  GNSS antenna match criterium: TYPE and SERIAL and DATE VALIDITY" << std::endl;
  }
  o << "  GNSS antenna phase center offset    : " << type << serialGap << "[" << serial << "]" << std::endl;
  // The index after the fallback decides: -1 means neither search matched.
  if (atx.GetAtxIndex() != -1) return true;
  char msg[160];
  std::snprintf(msg, sizeof(msg), "RECEIVER ANTENNA -%s- NOT FOUND IN ANTEX FILE - NO OFFSET AND VARIATIONS APPLED!",
                type);
  ProgramWarning(prgutil::PrgName, msg);
  o << "   NOT FOUND IN ANTEX FILE -> SETTING ALL PARAMETERS TO 0.0" << std::endl << std::endl;
  return false;
}

void ReceiverAntennaOffsets(antex& atx, neu off[antexns::NFREQ], std::ostream& o) {
  for (int16_t f = 0; f < antexns::NFREQ; ++f) atx.GetAntennaOffset(off[f], f);
  // These neu print settings are global and remain in force for later output.
  neuns::NDecNE = 2;
  neuns::NDecU = 2;
  neuns::Unit = 1000;  // mm
  neuns::WidthU = 8;
  neuns::WidthNE = 8;
  // Slots 0-1 are GPS, 2-3 GLONASS and 4-5 Galileo.
  o << "     GPS carriers [L1/L2]    [NEU][mm]:" << off[0] << " / " << off[1] << std::endl;
  o << "     GLONASS carriers [L1/L2][NEU][mm]:" << off[2] << " / " << off[3] << std::endl;
  o << "     GALILEO carriers [L1/L7][NEU][mm]:" << off[4] << " / " << off[5] << std::endl;
  o << "  Reduction to Antenna Reference Point (ARP)!" << std::endl << std::endl;
}
