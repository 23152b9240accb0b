/*
 * Starts each verbose log line of the shared file readers on standard error.
 */
#include "GNSSf2/InputFiles.h"

#include <iostream>

namespace inputfiles {

std::ostream& Log() { return std::cerr << prgutil::PrgName << "::ReadFiles():        "; }

}  // namespace inputfiles
