// Compiles Tesvar/C1P2Filter.cpp into this test program: the program's steps are not
// part of the library. One file per source, because each source keeps its
// helpers in an anonymous namespace of its own. Every test of this folder
// may call what it defines; do not compile the same source a second time.
#include "C1P2Filter.cpp"
