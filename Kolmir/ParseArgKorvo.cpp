#include "ParseArgKorvo.h"

#include <iostream>
#include <string>

#include "PROGINC/OptionLetters.h"
#include "PROGINC/ProgramError.h"

void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& verbose) {
  struct Key {
    const char* name;
    const char* lower;
    bool* flag;
    const char* item;
  };
  const Key keys[] = {
      {"C1", "c1", &iC1, " C1"},        {"P1", "p1", &iP1, " P1"},        {"P2", "p2", &iP2, " P2"},
      {"Pc3", "pc3", &iPc3, " P3[C1]"}, {"Pp3", "pp3", &iPp3, " P3[P1]"}, {"L3", "l3", &iL3, " L3"},
  };
  std::string items;
  for (const Key& k : keys) {
    if (HoldsAny(arg, {k.name, k.lower})) {
      *k.flag = true;
      items += k.item;
    }
  }
  if (verbose) std::cerr << prgutil::PrgName << "::GetFiles():         Observation types: " << items << "!" << std::endl;
}
