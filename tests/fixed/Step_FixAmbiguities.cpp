// The Tesvar source compiled into this test program on its own, so that the
// tests call the step itself on a state object they build by hand.
#include "FixAmbiguities.cpp"
