// The Tesvar step sources are not in the library the tests link: compiled
// here, one translation unit each.

#include "PrintFixed.cpp"
