// The step's own source, compiled into this test program: the Tesvar steps
// are not part of the shared library.
#include "SetRefSatellite.cpp"
