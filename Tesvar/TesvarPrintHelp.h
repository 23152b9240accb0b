#ifndef TESVAR_TESVARPRINTHELP_H
#define TESVAR_TESVARPRINTHELP_H

// The help text of Tesvar on the standard error stream.
void TesvarPrintHelp();

#endif
