// The steps are compiled into the Tesvar program, not into the library; the
// tests of this module drive them directly, so they compile the sources of
// the steps they use (one translation unit each, as in the program).
#include "TesvarC.cpp"
