#ifndef KOLMIR_PARSEARGKORVO_H
#define KOLMIR_PARSEARGKORVO_H

// The observation list of option -l.

// Sets the flag of every observation type whose name the argument holds
// (option letters included, so -L3 alone selects L3): C1, P1, P2, Pc3, Pp3,
// L3, each as written or in lower case. Flags are only set, never cleared.
// With verbose, logs the types this argument named.
void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& verbose);

#endif
