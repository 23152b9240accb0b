#include "Kolmir_SetRNXCheckType.h"

#include "GNSSf2/GNSS_CheckRNXEpochs.h"

// Later rules override earlier ones: the richest selection decides.
void SetRNXCheckType(MurdelC& gc) {
  using namespace CRENS;
  const bool code1 = gc.ifC1 || gc.ifP1;
  CheckType = CFREQ1;
  if (code1 && !gc.ifP2) CheckType = CFREQ1;
  if (!code1 && gc.ifP2) CheckType = CFREQ2;
  if (code1 && gc.ifP2) CheckType = CDOUBFREQ;
  if (gc.ifPc3 || gc.ifPp3) CheckType = CDOUBFREQ;
  if (gc.ifL3) CheckType = PPP;
}
