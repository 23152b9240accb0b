#ifndef PROGINC_VARCOUT_H
#define PROGINC_VARCOUT_H

// Title-block texts of the report, empty at start and filled by the program's
// settings report before it prints the title block.

namespace POut {
extern char ProgramName[128];
extern char ProgramDescription[128];
extern char Author[64];          // rights holder's name and affiliation
extern char ValidationDate[64];  // years of the rights
extern char Release[64];
}  // namespace POut

#endif
