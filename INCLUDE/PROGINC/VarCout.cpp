/*
 * Title-block text buffers, empty until the settings report fills them.
 */
#include "PROGINC/VarCout.h"

namespace POut {
char ProgramName[128] = "";
char ProgramDescription[128] = "";
char Author[64] = "";
char ValidationDate[64] = "";
char Release[64] = "";
}  // namespace POut
