#ifndef KOLMIR_KOLMIR_HELP_H
#define KOLMIR_KOLMIR_HELP_H

// The help text of Kolmir on the standard error stream: purpose, usage and
// one entry per option of the option table.
void KolmirPrintHelp();

#endif
