#ifndef GNSSF2_RECEIVERANTENNASELECTION_H
#define GNSSF2_RECEIVERANTENNASELECTION_H

// The receiver antenna of a station in the ANTEX file, chosen and reported
// the same way by both programs before their corrections.

#include <ostream>

#include "GNSS/antexNew.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"

// Selects the antenna of type (20 characters) and serial valid at eph, else
// the antenna of that type, and reports the match criterion and the antenna
// on o, the serial in brackets after serialGap. An antenna of neither kind
// draws the warning and report lines of no correction: false.
bool SelectReceiverAntenna(antex& atx, const char* type, const char* serial, const mjd& eph, const char* serialGap,
                           std::ostream& o);

// Offsets (m) of the six frequency slots of the selected antenna into off,
// and their report lines in millimetres; the neu print settings stay.
void ReceiverAntennaOffsets(antex& atx, neu off[antexns::NFREQ], std::ostream& o);

#endif
