#include "GNSSf2/SetTropoIntervals.h"

#include <cmath>

#include "PROGINC/ProgramError.h"

void SetTropoIntervals(const mjd& eS, const mjd& eE, long double tI, long double tS, matrix<mjd>& tropoEpochs,
                       int32_t& nTEpochs) {
  // Without a positive interval the node count never ends.
  if (!(tI > 0.0L) || !std::isfinite(tI) || !std::isfinite(tS))
    ProgramError(prgutil::PrgName, "TROPOSPHERE NODE INTERVAL MUST BE A POSITIVE NUMBER OF SECONDS!");

  // A shift of one interval or more (or a negative one) names the same grid
  // as its remainder; taken as it is, the first node could fall after the
  // first epoch and leave the first epochs without troposphere unknowns.
  long double shift = std::fmod(tS, tI);
  if (shift < 0.0L) shift += tI;

  const long double s = eS.GetSecond();
  long double sec = shift + tI * std::floor(s / tI);
  if (sec > s) sec -= tI;

  mjd first;
  first.Set(eS.GetMJDay(), 0.0L);
  first += sec;

  int32_t n = 1;
  mjd node = first;
  do {
    node += tI;
    ++n;
  } while (!(node > eE));

  tropoEpochs.Resize(n, 1);
  node = first;
  for (int32_t j = 0; j < n; ++j) {
    tropoEpochs(j) = node;
    node += tI;
  }
  nTEpochs = n;
}

void SetTropoGradEpochs(const matrix<mjd>& tropoEpochs, int32_t& nGradInt, long double& gradInterval,
                        matrix<mjd>& gradEpochs) {
  const int32_t nTrop = tropoEpochs.NRow();
  if (nGradInt == 0) nGradInt = nTrop - 1;
  gradInterval = (tropoEpochs(nTrop - 1) - tropoEpochs(0)) / nGradInt;
  gradEpochs.Resize(nGradInt + 1, 1);
  for (int32_t i = 0; i <= nGradInt; ++i) {
    mjd e = tropoEpochs(0);
    e += static_cast<long double>(i) * gradInterval;
    gradEpochs(i) = e;
  }
}
