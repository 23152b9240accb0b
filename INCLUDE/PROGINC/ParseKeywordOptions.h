#ifndef PROGINC_PARSEKEYWORDOPTIONS_H
#define PROGINC_PARSEKEYWORDOPTIONS_H

// Keyword options that both programs take: estimation type and GLONASS
// clock model.

// Sets ifEstKin when the argument holds "KIN" or "kin" and ifEstSta when it
// holds "STA" or "sta"; flags are only set, never cleared. Other text than
// these words (or STATIC and KINEMATIC in full) is named in a warning.
void ParseEstimationType(const char* arg, bool& ifEstKin, bool& ifEstSta, bool& verbose);
// Sets isEph for "EPOCH"/"epoch", otherwise isFile for "FILE"/"file".
void ParseGLNClockModel(const char* arg, bool& isEph, bool& isFile, bool& verbose);

#endif
