/*
 * Reads a BLQ ocean tide loading table and gives the loading displacement of one station at an
 * epoch by interpolating the admittance, in the manner of HARDISP. ReadFile makes two passes:
 * CheckData counts the station blocks, and ReadData then fills OTL. The call order is SetFile,
 * ReadFile, SetStation and then GetDisplacement. SetStation picks the block and, through
 * SetAdmittance, turns its amplitudes and phases into admittances. GetDisplacement first computes
 * the Doodson arguments, frequencies and phases of every tabulated harmonic (SetDoodsonPhasFreq).
 * It then splines the admittances within each band (SetBands, HarmonicSum) and sums the harmonics
 * for each component. These steps share the member arrays D, DD, HF, HP, X, R, I, SR and SI.
 */
#include "GNSS/OceanTideLoading.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/TimeConverse.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"
#include "funkcije/Trig80.h"
#include "funkcije/spline.h"
#include "funkcije/KotnePretvorbe.h"
#include "matrix/sort.h"

namespace {

// Longest line the reader accepts (characters, without the line end).
constexpr std::size_t kMaxLine = 510;

// rad per degree, as HARDISP uses it.
constexpr long double kDeg2Rad = 0.017453292519943295L;

// Frame texts: the first for a file that cannot be opened or whose header ends early, the second
// for a damaged station block.
const char* const kCanNotRead = "OCEAN TIDE LOADING FILE CAN NOT BE READ!";
const char* const kCorrupted = "OCEAN TIDE LOADING FILE CORRUPTED!";

// The 11 BLQ constituents M2 S2 N2 K2 K1 O1 P1 Q1 Mf Mm Ssa: Doodson
// multipliers of tau, s, h, p, N', p_s.
constexpr int32_t kIDT[11][6] = {
    {2, 0, 0, 0, 0, 0},  {2, 2, -2, 0, 0, 0}, {2, -1, 0, 1, 0, 0}, {2, 2, 0, 0, 0, 0},
    {1, 1, 0, 0, 0, 0},  {1, -1, 0, 0, 0, 0}, {1, 1, -2, 0, 0, 0}, {1, -2, 0, 1, 0, 0},
    {0, 2, 0, 0, 0, 0},  {0, 1, 0, -1, 0, 0}, {0, 0, 2, 0, 0, 0},
};

// One row of the potential table. The first Doodson multiplier (0, 1 or 2) is also the band index
// that HarmonicSum and ADMINT use for that row.
struct Harmonic {
  int32_t idd[6];    // Doodson multipliers of tau, s, h, p, N', p_s
  long double tamp;  // amplitude of the tide-generating potential (Cartwright-Tayler-Edden scale)
};

// IERS Conventions (2010), program HARDISP, routine ADMINT: the harmonics of
// the tide-generating potential used for the admittance interpolation, in
// its order: semidiurnal (0-108), diurnal (109-262), long-period (263-341),
// each band by decreasing amplitude. Generated from the published arrays IDD
// and TAMP; the tests compare every row with a copy of them.
constexpr Harmonic kHarmonics[otlns::NPREDICTED] = {
    {{ 2,  0,  0,  0,  0,  0}, 0.632208L},
    {{ 2,  2, -2,  0,  0,  0}, 0.294107L},
    {{ 2, -1,  0,  1,  0,  0}, 0.121046L},
    {{ 2,  2,  0,  0,  0,  0}, 0.079915L},
    {{ 2,  2,  0,  0,  1,  0}, 0.023818L},
    {{ 2,  0,  0,  0, -1,  0}, -0.023589L},
    {{ 2, -1,  2, -1,  0,  0}, 0.022994L},
    {{ 2, -2,  2,  0,  0,  0}, 0.019333L},
    {{ 2,  1,  0, -1,  0,  0}, -0.017871L},
    {{ 2,  2, -3,  0,  0,  1}, 0.017192L},
    {{ 2, -2,  0,  2,  0,  0}, 0.016018L},
    {{ 2, -3,  2,  1,  0,  0}, 0.004671L},
    {{ 2,  1, -2,  1,  0,  0}, -0.004662L},
    {{ 2, -1,  0,  1, -1,  0}, -0.004519L},
    {{ 2,  3,  0, -1,  0,  0}, 0.004470L},
    {{ 2,  1,  0,  1,  0,  0}, 0.004467L},
    {{ 2,  2,  0,  0,  2,  0}, 0.002589L},
    {{ 2,  2, -1,  0,  0, -1}, -0.002455L},
    {{ 2,  0, -1,  0,  0,  1}, -0.002172L},
    {{ 2,  1,  0,  1,  1,  0}, 0.001972L},
    {{ 2,  3,  0, -1,  1,  0}, 0.001947L},
    {{ 2,  0,  1,  0,  0, -1}, 0.001914L},
    {{ 2,  0, -2,  2,  0,  0}, -0.001898L},
    {{ 2, -3,  0,  3,  0,  0}, 0.001802L},
    {{ 2, -2,  3,  0,  0, -1}, 0.001304L},
    {{ 2,  4,  0,  0,  0,  0}, 0.001170L},
    {{ 2, -1,  1,  1,  0, -1}, 0.001130L},
    {{ 2, -1,  3, -1,  0, -1}, 0.001061L},
    {{ 2,  2,  0,  0, -1,  0}, -0.001022L},
    {{ 2, -1, -1,  1,  0,  1}, -0.001017L},
    {{ 2,  4,  0,  0,  1,  0}, 0.001014L},
    {{ 2, -3,  4, -1,  0,  0}, 0.000901L},
    {{ 2, -1,  2, -1, -1,  0}, -0.000857L},
    {{ 2,  3, -2,  1,  0,  0}, 0.000855L},
    {{ 2,  1,  2, -1,  0,  0}, 0.000855L},
    {{ 2, -4,  2,  2,  0,  0}, 0.000772L},
    {{ 2,  4, -2,  0,  0,  0}, 0.000741L},
    {{ 2,  0,  2,  0,  0,  0}, 0.000741L},
    {{ 2, -2,  2,  0, -1,  0}, -0.000721L},
    {{ 2,  2, -4,  0,  0,  2}, 0.000698L},
    {{ 2,  2, -2,  0, -1,  0}, 0.000658L},
    {{ 2,  1,  0, -1, -1,  0}, 0.000654L},
    {{ 2, -1,  1,  0,  0,  0}, -0.000653L},
    {{ 2,  2, -1,  0,  0,  1}, 0.000633L},
    {{ 2,  2,  1,  0,  0, -1}, 0.000626L},
    {{ 2, -2,  0,  2, -1,  0}, -0.000598L},
    {{ 2, -2,  4, -2,  0,  0}, 0.000590L},
    {{ 2,  2,  2,  0,  0,  0}, 0.000544L},
    {{ 2, -4,  4,  0,  0,  0}, 0.000479L},
    {{ 2, -1,  0, -1, -2,  0}, -0.000464L},
    {{ 2,  1,  2, -1,  1,  0}, 0.000413L},
    {{ 2, -1, -2,  3,  0,  0}, -0.000390L},
    {{ 2,  3, -2,  1,  1,  0}, 0.000373L},
    {{ 2,  4,  0, -2,  0,  0}, 0.000366L},
    {{ 2,  0,  0,  2,  0,  0}, 0.000366L},
    {{ 2,  0,  2, -2,  0,  0}, -0.000360L},
    {{ 2,  0,  2,  0,  1,  0}, -0.000355L},
    {{ 2, -3,  3,  1,  0, -1}, 0.000354L},
    {{ 2,  0,  0,  0, -2,  0}, 0.000329L},
    {{ 2,  4,  0,  0,  2,  0}, 0.000328L},
    {{ 2,  4, -2,  0,  1,  0}, 0.000319L},
    {{ 2,  0,  0,  0,  0,  2}, 0.000302L},
    {{ 2,  1,  0,  1,  2,  0}, 0.000279L},
    {{ 2,  0, -2,  0, -2,  0}, -0.000274L},
    {{ 2, -2,  1,  0,  0,  1}, -0.000272L},
    {{ 2, -2,  1,  2,  0, -1}, 0.000248L},
    {{ 2, -1,  1, -1,  0,  1}, -0.000225L},
    {{ 2,  5,  0, -1,  0,  0}, 0.000224L},
    {{ 2,  1, -3,  1,  0,  1}, -0.000223L},
    {{ 2, -2, -1,  2,  0,  1}, -0.000216L},
    {{ 2,  3,  0, -1,  2,  0}, 0.000211L},
    {{ 2,  1, -2,  1, -1,  0}, 0.000209L},
    {{ 2,  5,  0, -1,  1,  0}, 0.000194L},
    {{ 2, -4,  0,  4,  0,  0}, 0.000185L},
    {{ 2, -3,  2,  1, -1,  0}, -0.000174L},
    {{ 2, -2,  1,  1,  0,  0}, -0.000171L},
    {{ 2,  4,  0, -2,  1,  0}, 0.000159L},
    {{ 2,  0,  0,  2,  1,  0}, 0.000131L},
    {{ 2, -5,  4,  1,  0,  0}, 0.000127L},
    {{ 2,  0,  2,  0,  2,  0}, 0.000120L},
    {{ 2, -1,  2,  1,  0,  0}, 0.000118L},
    {{ 2,  5, -2, -1,  0,  0}, 0.000117L},
    {{ 2,  1, -1,  0,  0,  0}, 0.000108L},
    {{ 2,  2, -2,  0,  0,  2}, 0.000107L},
    {{ 2, -5,  2,  3,  0,  0}, 0.000105L},
    {{ 2, -1, -2,  1, -2,  0}, -0.000102L},
    {{ 2, -3,  5, -1,  0, -1}, 0.000102L},
    {{ 2, -1,  0,  0,  0,  1}, 0.000099L},
    {{ 2, -2,  0,  0, -2,  0}, -0.000096L},
    {{ 2,  0, -1,  1,  0,  0}, 0.000095L},
    {{ 2, -3,  1,  1,  0,  1}, -0.000089L},
    {{ 2,  3,  0, -1, -1,  0}, -0.000085L},
    {{ 2,  1,  0,  1, -1,  0}, -0.000084L},
    {{ 2, -1,  2,  1,  1,  0}, -0.000081L},
    {{ 2,  0, -3,  2,  0,  1}, -0.000077L},
    {{ 2,  1, -1, -1,  0,  1}, -0.000072L},
    {{ 2, -3,  0,  3, -1,  0}, -0.000067L},
    {{ 2,  0, -2,  2, -1,  0}, 0.000066L},
    {{ 2, -4,  3,  2,  0, -1}, 0.000064L},
    {{ 2, -1,  0,  1, -2,  0}, 0.000063L},
    {{ 2,  5,  0, -1,  2,  0}, 0.000063L},
    {{ 2, -4,  5,  0,  0, -1}, 0.000063L},
    {{ 2, -2,  4,  0,  0, -2}, 0.000062L},
    {{ 2, -1,  0,  1,  0,  2}, 0.000062L},
    {{ 2, -2, -2,  4,  0,  0}, -0.000060L},
    {{ 2,  3, -2, -1, -1,  0}, 0.000056L},
    {{ 2, -2,  5, -2,  0, -1}, 0.000053L},
    {{ 2,  0, -1,  0, -1,  1}, 0.000051L},
    {{ 2,  5, -2, -1,  1,  0}, 0.000050L},
    {{ 1,  1,  0,  0,  0,  0}, 0.368645L},
    {{ 1, -1,  0,  0,  0,  0}, -0.262232L},
    {{ 1,  1, -2,  0,  0,  0}, -0.121995L},
    {{ 1, -2,  0,  1,  0,  0}, -0.050208L},
    {{ 1,  1,  0,  0,  1,  0}, 0.050031L},
    {{ 1, -1,  0,  0, -1,  0}, -0.049470L},
    {{ 1,  2,  0, -1,  0,  0}, 0.020620L},
    {{ 1,  0,  0,  1,  0,  0}, 0.020613L},
    {{ 1,  3,  0,  0,  0,  0}, 0.011279L},
    {{ 1, -2,  2, -1,  0,  0}, -0.009530L},
    {{ 1, -2,  0,  1, -1,  0}, -0.009469L},
    {{ 1, -3,  2,  0,  0,  0}, -0.008012L},
    {{ 1,  0,  0, -1,  0,  0}, 0.007414L},
    {{ 1,  1,  0,  0, -1,  0}, -0.007300L},
    {{ 1,  3,  0,  0,  1,  0}, 0.007227L},
    {{ 1,  1, -3,  0,  0,  1}, -0.007131L},
    {{ 1, -3,  0,  2,  0,  0}, -0.006644L},
    {{ 1,  1,  2,  0,  0,  0}, 0.005249L},
    {{ 1,  0,  0,  1,  1,  0}, 0.004137L},
    {{ 1,  2,  0, -1,  1,  0}, 0.004087L},
    {{ 1,  0,  2, -1,  0,  0}, 0.003944L},
    {{ 1,  2, -2,  1,  0,  0}, 0.003943L},
    {{ 1,  3, -2,  0,  0,  0}, 0.003420L},
    {{ 1, -1,  2,  0,  0,  0}, 0.003418L},
    {{ 1,  1,  1,  0,  0, -1}, 0.002885L},
    {{ 1,  1, -1,  0,  0,  1}, 0.002884L},
    {{ 1,  4,  0, -1,  0,  0}, 0.002160L},
    {{ 1, -4,  2,  1,  0,  0}, -0.001936L},
    {{ 1,  0, -2,  1,  0,  0}, 0.001934L},
    {{ 1, -2,  2, -1, -1,  0}, -0.001798L},
    {{ 1,  3,  0, -2,  0,  0}, 0.001690L},
    {{ 1, -1,  0,  2,  0,  0}, 0.001689L},
    {{ 1, -1,  0,  0, -2,  0}, 0.001516L},
    {{ 1,  3,  0,  0,  2,  0}, 0.001514L},
    {{ 1, -3,  2,  0, -1,  0}, -0.001511L},
    {{ 1,  4,  0, -1,  1,  0}, 0.001383L},
    {{ 1,  0,  0, -1, -1,  0}, 0.001372L},
    {{ 1,  1, -2,  0, -1,  0}, 0.001371L},
    {{ 1, -3,  0,  2, -1,  0}, -0.001253L},
    {{ 1,  1,  0,  0,  2,  0}, -0.001075L},
    {{ 1,  1, -1,  0,  0, -1}, 0.001020L},
    {{ 1, -1, -1,  0,  0,  1}, 0.000901L},
    {{ 1,  0,  2, -1,  1,  0}, 0.000865L},
    {{ 1, -1,  1,  0,  0, -1}, -0.000794L},
    {{ 1, -1, -2,  2,  0,  0}, 0.000788L},
    {{ 1,  2, -2,  1,  1,  0}, 0.000782L},
    {{ 1, -4,  0,  3,  0,  0}, -0.000747L},
    {{ 1, -1,  2,  0,  1,  0}, -0.000745L},
    {{ 1,  3, -2,  0,  1,  0}, 0.000670L},
    {{ 1,  2,  0, -1, -1,  0}, -0.000603L},
    {{ 1,  0,  0,  1, -1,  0}, -0.000597L},
    {{ 1, -2,  2,  1,  0,  0}, 0.000542L},
    {{ 1,  4, -2, -1,  0,  0}, 0.000542L},
    {{ 1, -3,  3,  0,  0, -1}, -0.000541L},
    {{ 1, -2,  1,  1,  0, -1}, -0.000469L},
    {{ 1, -2,  3, -1,  0, -1}, -0.000440L},
    {{ 1,  0, -2,  1, -1,  0}, 0.000438L},
    {{ 1, -2, -1,  1,  0,  1}, 0.000422L},
    {{ 1,  4, -2,  1,  0,  0}, 0.000410L},
    {{ 1, -4,  4, -1,  0,  0}, -0.000374L},
    {{ 1, -4,  2,  1, -1,  0}, -0.000365L},
    {{ 1,  5, -2,  0,  0,  0}, 0.000345L},
    {{ 1,  3,  0, -2,  1,  0}, 0.000335L},
    {{ 1, -5,  2,  2,  0,  0}, -0.000321L},
    {{ 1,  2,  0,  1,  0,  0}, -0.000319L},
    {{ 1,  1,  3,  0,  0, -1}, 0.000307L},
    {{ 1, -2,  0,  1, -2,  0}, 0.000291L},
    {{ 1,  4,  0, -1,  2,  0}, 0.000290L},
    {{ 1,  1, -4,  0,  0,  2}, -0.000289L},
    {{ 1,  5,  0, -2,  0,  0}, 0.000286L},
    {{ 1, -1,  0,  2,  1,  0}, 0.000275L},
    {{ 1, -2,  1,  0,  0,  0}, 0.000271L},
    {{ 1,  4, -2,  1,  1,  0}, 0.000263L},
    {{ 1, -3,  4, -2,  0,  0}, -0.000245L},
    {{ 1, -1,  3,  0,  0, -1}, 0.000225L},
    {{ 1,  3, -3,  0,  0,  1}, 0.000225L},
    {{ 1,  5, -2,  0,  1,  0}, 0.000221L},
    {{ 1,  1,  2,  0,  1,  0}, -0.000202L},
    {{ 1,  2,  0,  1,  1,  0}, -0.000200L},
    {{ 1, -5,  4,  0,  0,  0}, -0.000199L},
    {{ 1, -2,  0, -1, -2,  0}, 0.000192L},
    {{ 1,  5,  0, -2,  1,  0}, 0.000183L},
    {{ 1,  1,  2, -2,  0,  0}, 0.000183L},
    {{ 1,  1, -2,  2,  0,  0}, 0.000183L},
    {{ 1, -2,  2,  1,  1,  0}, -0.000170L},
    {{ 1,  0,  3, -1,  0, -1}, 0.000169L},
    {{ 1,  2, -3,  1,  0,  1}, 0.000168L},
    {{ 1, -2, -2,  3,  0,  0}, 0.000162L},
    {{ 1, -1,  2, -2,  0,  0}, 0.000149L},
    {{ 1, -4,  3,  1,  0, -1}, -0.000147L},
    {{ 1, -4,  0,  3, -1,  0}, -0.000141L},
    {{ 1, -1, -2,  2, -1,  0}, 0.000138L},
    {{ 1, -2,  0,  3,  0,  0}, 0.000136L},
    {{ 1,  4,  0, -3,  0,  0}, 0.000136L},
    {{ 1,  0,  1,  1,  0, -1}, 0.000127L},
    {{ 1,  2, -1, -1,  0,  1}, 0.000127L},
    {{ 1,  2, -2,  1, -1,  0}, -0.000126L},
    {{ 1,  0,  0, -1, -2,  0}, -0.000121L},
    {{ 1,  2,  0,  1,  2,  0}, -0.000121L},
    {{ 1,  2, -2, -1, -1,  0}, 0.000117L},
    {{ 1,  0,  0,  1,  2,  0}, -0.000116L},
    {{ 1,  0,  1,  0,  0,  0}, -0.000114L},
    {{ 1,  2, -1,  0,  0,  0}, -0.000114L},
    {{ 1,  0,  2, -1, -1,  0}, -0.000114L},
    {{ 1, -1, -2,  0, -2,  0}, 0.000114L},
    {{ 1, -3,  1,  0,  0,  1}, 0.000113L},
    {{ 1,  3, -2,  0, -1,  0}, 0.000109L},
    {{ 1, -1, -1,  0, -1,  1}, 0.000108L},
    {{ 1,  4, -2, -1,  1,  0}, 0.000106L},
    {{ 1,  2,  1, -1,  0, -1}, -0.000106L},
    {{ 1,  0, -1,  1,  0,  1}, -0.000106L},
    {{ 1, -2,  4, -1,  0,  0}, 0.000105L},
    {{ 1,  4, -4,  1,  0,  0}, 0.000104L},
    {{ 1, -3,  1,  2,  0, -1}, -0.000103L},
    {{ 1, -3,  3,  0, -1, -1}, -0.000100L},
    {{ 1,  1,  2,  0,  2,  0}, -0.000100L},
    {{ 1,  1, -2,  0, -2,  0}, -0.000100L},
    {{ 1,  3,  0,  0,  3,  0}, 0.000099L},
    {{ 1, -1,  2,  0, -1,  0}, -0.000098L},
    {{ 1, -2,  1, -1,  0,  1}, 0.000093L},
    {{ 1,  0, -3,  1,  0,  1}, 0.000093L},
    {{ 1, -3, -1,  2,  0,  1}, 0.000090L},
    {{ 1,  2,  0, -1,  2,  0}, -0.000088L},
    {{ 1,  6, -2, -1,  0,  0}, 0.000083L},
    {{ 1,  2,  2, -1,  0,  0}, -0.000083L},
    {{ 1, -1,  1,  0, -1, -1}, -0.000082L},
    {{ 1, -2,  3, -1, -1, -1}, -0.000081L},
    {{ 1, -1,  0,  0,  0,  2}, -0.000079L},
    {{ 1, -5,  0,  4,  0,  0}, -0.000077L},
    {{ 1,  1,  0,  0,  0, -2}, -0.000075L},
    {{ 1, -2,  1,  1, -1, -1}, -0.000075L},
    {{ 1,  1, -1,  0,  1,  1}, -0.000075L},
    {{ 1,  1,  2,  0,  0, -2}, 0.000071L},
    {{ 1, -3,  1,  1,  0,  0}, 0.000071L},
    {{ 1, -4,  4, -1, -1,  0}, -0.000071L},
    {{ 1,  1,  0, -2, -1,  0}, 0.000068L},
    {{ 1, -2, -1,  1, -1,  1}, 0.000068L},
    {{ 1, -3,  2,  2,  0,  0}, 0.000065L},
    {{ 1,  5, -2, -2,  0,  0}, 0.000065L},
    {{ 1,  3, -4,  2,  0,  0}, 0.000064L},
    {{ 1,  1, -2,  0,  0,  2}, 0.000064L},
    {{ 1, -1,  4, -2,  0,  0}, 0.000064L},
    {{ 1,  2,  2, -1,  1,  0}, -0.000064L},
    {{ 1, -5,  2,  2, -1,  0}, -0.000060L},
    {{ 1,  1, -3,  0, -1,  1}, 0.000056L},
    {{ 1,  1,  1,  0,  1, -1}, 0.000056L},
    {{ 1,  6, -2, -1,  1,  0}, 0.000053L},
    {{ 1, -2,  2, -1, -2,  0}, 0.000053L},
    {{ 1,  4, -2,  1,  2,  0}, 0.000053L},
    {{ 1, -6,  4,  1,  0,  0}, -0.000053L},
    {{ 1,  5, -4,  0,  0,  0}, 0.000053L},
    {{ 1, -3,  4,  0,  0,  0}, 0.000053L},
    {{ 1,  1,  2, -2,  1,  0}, 0.000052L},
    {{ 1, -2,  1,  0, -1,  0}, 0.000050L},
    {{ 0,  2,  0,  0,  0,  0}, -0.066607L},
    {{ 0,  1,  0, -1,  0,  0}, -0.035184L},
    {{ 0,  0,  2,  0,  0,  0}, -0.030988L},
    {{ 0,  0,  0,  0,  1,  0}, 0.027929L},
    {{ 0,  2,  0,  0,  1,  0}, -0.027616L},
    {{ 0,  3,  0, -1,  0,  0}, -0.012753L},
    {{ 0,  1, -2,  1,  0,  0}, -0.006728L},
    {{ 0,  2, -2,  0,  0,  0}, -0.005837L},
    {{ 0,  3,  0, -1,  1,  0}, -0.005286L},
    {{ 0,  0,  1,  0,  0, -1}, -0.004921L},
    {{ 0,  2,  0, -2,  0,  0}, -0.002884L},
    {{ 0,  2,  0,  0,  2,  0}, -0.002583L},
    {{ 0,  3, -2,  1,  0,  0}, -0.002422L},
    {{ 0,  1,  0, -1, -1,  0}, 0.002310L},
    {{ 0,  1,  0, -1,  1,  0}, 0.002283L},
    {{ 0,  4, -2,  0,  0,  0}, -0.002037L},
    {{ 0,  1,  0,  1,  0,  0}, 0.001883L},
    {{ 0,  0,  3,  0,  0, -1}, -0.001811L},
    {{ 0,  4,  0, -2,  0,  0}, -0.001687L},
    {{ 0,  3, -2,  1,  1,  0}, -0.001004L},
    {{ 0,  3, -2, -1,  0,  0}, -0.000925L},
    {{ 0,  4, -2,  0,  1,  0}, -0.000844L},
    {{ 0,  0,  2,  0,  1,  0}, 0.000766L},
    {{ 0,  1,  0,  1,  1,  0}, 0.000766L},
    {{ 0,  4,  0, -2,  1,  0}, -0.000700L},
    {{ 0,  3,  0, -1,  2,  0}, -0.000495L},
    {{ 0,  5, -2, -1,  0,  0}, -0.000492L},
    {{ 0,  1,  2, -1,  0,  0}, 0.000491L},
    {{ 0,  1, -2,  1, -1,  0}, 0.000483L},
    {{ 0,  1, -2,  1,  1,  0}, 0.000437L},
    {{ 0,  2, -2,  0, -1,  0}, -0.000416L},
    {{ 0,  2, -3,  0,  0,  1}, -0.000384L},
    {{ 0,  2, -2,  0,  1,  0}, 0.000374L},
    {{ 0,  0,  2, -2,  0,  0}, -0.000312L},
    {{ 0,  1, -3,  1,  0,  1}, -0.000288L},
    {{ 0,  0,  0,  0,  2,  0}, -0.000273L},
    {{ 0,  0,  1,  0,  0,  1}, 0.000259L},
    {{ 0,  1,  2, -1,  1,  0}, 0.000245L},
    {{ 0,  3,  0, -3,  0,  0}, -0.000232L},
    {{ 0,  2,  1,  0,  0, -1}, 0.000229L},
    {{ 0,  1, -1, -1,  0,  1}, -0.000216L},
    {{ 0,  1,  0,  1,  2,  0}, 0.000206L},
    {{ 0,  5, -2, -1,  1,  0}, -0.000204L},
    {{ 0,  2, -1,  0,  0,  1}, -0.000202L},
    {{ 0,  2,  2, -2,  0,  0}, 0.000200L},
    {{ 0,  1, -1,  0,  0,  0}, 0.000195L},
    {{ 0,  5,  0, -3,  0,  0}, -0.000190L},
    {{ 0,  2,  0, -2,  1,  0}, 0.000187L},
    {{ 0,  1,  1, -1,  0, -1}, 0.000180L},
    {{ 0,  3, -4,  1,  0,  0}, -0.000179L},
    {{ 0,  0,  2,  0,  2,  0}, 0.000170L},
    {{ 0,  2,  0, -2, -1,  0}, 0.000153L},
    {{ 0,  4, -3,  0,  0,  1}, -0.000137L},
    {{ 0,  3, -1, -1,  0,  1}, -0.000119L},
    {{ 0,  0,  2,  0,  0, -2}, -0.000119L},
    {{ 0,  3, -3,  1,  0,  1}, -0.000112L},
    {{ 0,  2, -4,  2,  0,  0}, -0.000110L},
    {{ 0,  4, -2, -2,  0,  0}, -0.000110L},
    {{ 0,  3,  1, -1,  0, -1}, 0.000107L},
    {{ 0,  5, -4,  1,  0,  0}, -0.000095L},
    {{ 0,  3, -2, -1, -1,  0}, -0.000095L},
    {{ 0,  3, -2,  1,  2,  0}, -0.000091L},
    {{ 0,  4, -4,  0,  0,  0}, -0.000090L},
    {{ 0,  6, -2, -2,  0,  0}, -0.000081L},
    {{ 0,  5,  0, -3,  1,  0}, -0.000079L},
    {{ 0,  4, -2,  0,  2,  0}, -0.000079L},
    {{ 0,  2,  2, -2,  1,  0}, 0.000077L},
    {{ 0,  0,  4,  0,  0, -2}, -0.000073L},
    {{ 0,  3, -1,  0,  0,  0}, 0.000069L},
    {{ 0,  3, -3, -1,  0,  1}, -0.000067L},
    {{ 0,  4,  0, -2,  2,  0}, -0.000066L},
    {{ 0,  1, -2, -1, -1,  0}, 0.000065L},
    {{ 0,  2, -1,  0,  0, -1}, 0.000064L},
    {{ 0,  4, -4,  2,  0,  0}, -0.000062L},
    {{ 0,  2,  1,  0,  1, -1}, 0.000060L},
    {{ 0,  3, -2, -1,  1,  0}, 0.000059L},
    {{ 0,  4, -3,  0,  1,  1}, -0.000056L},
    {{ 0,  2,  0,  0,  3,  0}, 0.000055L},
    {{ 0,  6, -4,  0,  0,  0}, -0.000051L},
};

// BLOCK: a name and all six rows were read. END: the table or the file ended before a block began.
// TRUNCATED: it ended inside a block. CORRUPT: a line was refused or could not be parsed.
enum class BlockStatus { BLOCK, END, TRUNCATED, CORRUPT };

bool IsComment(const std::string& line) { return line.compare(0, 2, "$$") == 0; }

bool IsBlankLine(const std::string& line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The marker may stand anywhere in the line, so it is found even with text before it.
bool IsEndTable(const std::string& line) { return line.find("$$ END TABLE") != std::string::npos; }

// The 11 numbers of a value row: constituent k in the 7 columns from 1 + 7k.
bool ParseValueRow(const std::string& line, long double (&v)[11]) {
  // Every field must parse and be finite, otherwise the line is not a value row. A name line
  // therefore fails here and is taken as a name by the caller.
  for (int k = 0; k < 11; ++k)
    if (!FieldToLDouble(line.c_str(), 1 + 7 * k, 7, v[k]) || !std::isfinite(v[k])) return false;
  return true;
}

// Longitude, latitude (deg) and height (m) of the "lon/lat:" comment line:
// each number begins at its column (blanks before it skipped) and ends at the
// first character that cannot continue it; no number gives 0. The columns
// are 0, 10 and 20 after the label, which the usual layout ends at column 49
// (some services shift the label). No computation uses the position, so a
// comment never ends the run: an angle no position can have is kept as 0.
void ReadPosition(const std::string& line, flh& pos) {
  // Only called on a line that holds the label. If the label stands at column 41, the three
  // numbers start at columns 49, 59 and 69.
  const int at = static_cast<int>(line.find("lon/lat:") + 8);
  const int rest = static_cast<int>(line.size());
  long double lon = FieldLDouble(line.c_str(), at, rest);
  long double lat = FieldLDouble(line.c_str(), at + 10, rest);
  const long double h = FieldLDouble(line.c_str(), at + 20, rest);
  // The negated range tests also send a NaN to 0.
  if (!(lat >= -90 && lat <= 90)) lat = 0;
  if (!(lon >= -180 && lon <= 360)) lon = 0;
  pos.Set(lat * kotns::pi16 / 180.0L, lon * kotns::pi16 / 180.0L, h);
}

// Skips an auxiliary section "+name" ... "-name" (such as the centre-of-mass
// table that some BLQ services put before the stations).
bool SkipSection(std::istream& in, const std::string& open, int32_t& lineNo) {
  // Example: the line "+cmc table" gives n = 4 and the closing label "-cmc". The section ends at
  // the first line that begins with that label.
  std::size_t n = open.find_first_of(" \t");
  const std::string close = "-" + open.substr(1, n == std::string::npos ? std::string::npos : n - 1);
  std::string line;
  while (ReadTextLine(in, line, kMaxLine) == LineStatus::OK) {
    ++lineNo;
    if (line.compare(0, close.size(), close) == 0) return true;
  }
  // The file ended, or a line was refused, before the closing label: the caller treats this as a
  // damaged block.
  return false;
}

// Stores value row `row` (0 to 5) of a block.
void StoreRow(otlData& blk, int row, const long double (&v)[11]) {
  for (int k = 0; k < 11; ++k) {
    neu& a = blk.AMP(k);
    neu& p = blk.PHS(k);
    // Rows 0 to 2 are the amplitudes and rows 3 to 5 the phases, each for the U, E and N slots.
    // Phases are stored with their sign reversed, and SetAdmittance uses them as stored.
    switch (row) {
      case 0: a.SetU(v[k]); break;
      case 1: a.SetE(v[k]); break;
      case 2: a.SetN(v[k]); break;
      case 3: p.SetU(-v[k]); break;
      case 4: p.SetE(-v[k]); break;
      default: p.SetN(-v[k]); break;
    }
  }
}

// The station name at the start of a position comment, "$$ NAME, ...".
bool NameFromPosition(const std::string& line, otlData& blk) {
  // The search starts after the "$$". Example: "$$ ONSA,  RADI TANG" gives a = 3 and b = 7, so the
  // name is "ONSA". A name that does not fit in pt, with its terminator, is refused.
  std::size_t a = line.find_first_not_of(' ', 2);
  if (a == std::string::npos) return false;
  std::size_t b = line.find_first_of(", ", a);
  if (b == std::string::npos || b == a || b - a >= sizeof(blk.pt)) return false;
  std::snprintf(blk.pt, sizeof(blk.pt), "%s", line.substr(a, b - a).c_str());
  return true;
}

// One station block: its name line, then its six value rows; "$$" comment
// lines and blank lines may stand anywhere before and between them, in any
// number. The block's position comes from the comment line with "lon/lat:".
// A block whose name line is missing (the value rows follow the comments at
// once, as in some files of the Onsala service) takes the name from the
// start of that position line. lineNo counts the lines read, so that it
// names the line of a damaged block.
BlockStatus ReadBlock(std::istream& in, otlData& blk, int32_t& lineNo) {
  std::string line, posLine;
  LineStatus st;
  long double v[11];
  int rows = 0;
  for (;;) {
    st = ReadTextLine(in, line, kMaxLine);
    if (st != LineStatus::END) ++lineNo;
    if (IsRefusedLine(st)) return BlockStatus::CORRUPT;
    // An end of table before any name or value row ends the table rather than a block, so the
    // caller stops counting here.
    if (st == LineStatus::END || IsEndTable(line)) return BlockStatus::END;
    if (IsComment(line)) {
      if (line.find("lon/lat:") != std::string::npos) posLine = line;
      continue;
    }
    if (IsBlankLine(line)) continue;
    if (line[0] == '+') {
      if (!SkipSection(in, line, lineNo)) return BlockStatus::CORRUPT;
      continue;
    }
    // The value rows begin with no name line: the name and position must come from the last
    // "lon/lat:" comment, and the first row is stored at once.
    if (ParseValueRow(line, v)) {
      if (posLine.empty() || !NameFromPosition(posLine, blk)) return BlockStatus::CORRUPT;
      ReadPosition(posLine, blk.stapos);
      StoreRow(blk, 0, v);
      rows = 1;
      break;
    }
    // Anything else is the name line. It is trimmed, and it must fit in pt with its terminator.
    std::vector<char> name(line.begin(), line.end());
    name.push_back('\0');
    trim(name.data());
    if (std::strlen(name.data()) >= sizeof(blk.pt)) return BlockStatus::CORRUPT;
    std::snprintf(blk.pt, sizeof(blk.pt), "%s", name.data());
    break;
  }

  // This loop collects the remaining rows. When a name line was read, a position comment that
  // follows it is taken while no row has been read yet.
  while (rows < 6) {
    st = ReadTextLine(in, line, kMaxLine);
    if (st != LineStatus::END) ++lineNo;
    if (IsRefusedLine(st)) return BlockStatus::CORRUPT;
    // An end of file or table after the name has been read leaves the block short.
    if (st == LineStatus::END || IsEndTable(line)) return BlockStatus::TRUNCATED;
    if (IsComment(line)) {
      if (rows == 0 && line.find("lon/lat:") != std::string::npos) ReadPosition(line, blk.stapos);
      continue;
    }
    if (IsBlankLine(line)) continue;
    if (!ParseValueRow(line, v)) return BlockStatus::CORRUPT;
    StoreRow(blk, rows, v);
    ++rows;
  }
  return BlockStatus::BLOCK;
}

// Reads up to and including the line with "$$ END HEADER" of file; lineNo
// counts the lines.
void SkipHeader(std::istream& in, const char* file, int32_t& lineNo) {
  std::string line;
  do {
    // A refused line or an end of file before the marker ends the run, naming the file.
    if (ReadTextLine(in, line, kMaxLine) != LineStatus::OK) ProgramErrorFile(prgutil::PrgName, kCanNotRead, file);
    ++lineNo;
  } while (line.find("$$ END HEADER") == std::string::npos);
}

long double Poly(long double t, long double c0, long double c1, long double c2, long double c3, long double c4) {
  // Horner form of c0 + c1 t + c2 t^2 + c3 t^3 + c4 t^4.
  return c0 + (c1 + (c2 + (c3 + c4 * t) * t) * t) * t;
}

// The frequencies (cycles per day) in ascending order, and the permutation
// of the sort.
matrix<long double> SortedAscending(const matrix<long double>& freq, matrix<int32_t>& ix) {
  const uint16_t order = sortns::sort;
  // The sort direction is a shared setting of the sort routine. It is set to ascending for this
  // call and then restored, so other callers keep theirs. ix(i) is the index in freq of the i-th
  // smallest value.
  sortns::sort = sortns::ASC;
  matrix<long double> sorted = sort(freq, ix);
  sortns::sort = order;
  return sorted;
}

// First row and number of rows of the long-period (below 0.5 cycles per
// day), diurnal (below 1.5) and semidiurnal (below 2.5) band in ascending
// frequencies.
struct Bands {
  int32_t first[3];
  int32_t count[3];
};

Bands BandsOf(const matrix<long double>& ascending) {
  int32_t NLP = 0, NDI = 0, NSD = 0;
  for (int32_t i = 0; i < ascending.Length(); ++i) {
    if (ascending(i) < 0.5L)
      ++NLP;
    else if (ascending(i) < 1.5L)
      ++NDI;
    else if (ascending(i) < 2.5L)
      ++NSD;
  }
  // Example with all 11 BLQ constituents: Mf, Mm and Ssa lie below 0.5 cycles per day, K1, O1, P1
  // and Q1 below 1.5, and M2, S2, N2 and K2 below 2.5. This gives first {0, 3, 7} and count {3, 4,
  // 4}.
  return Bands{{0, NLP, NLP + NDI}, {NLP, NDI, NSD}};
}

// Rows first .. first + n - 1 of a column vector.
matrix<long double> Rows(const matrix<long double>& v, int32_t first, int32_t n) {
  matrix<long double> r(n, 1);
  // v must hold at least first + n rows.
  for (int32_t i = 0; i < n; ++i) r(i) = v(first + i);
  return r;
}

}  // namespace

std::istream& operator>>(std::istream& is, otlData& blk) {
  otlData read;
  int32_t lineNo = 0;
  // lineNo is local here and is not reported. An END result leaves blk as it was, and a short or
  // damaged block ends the run.
  switch (ReadBlock(is, read, lineNo)) {
    case BlockStatus::BLOCK: blk = read; break;
    case BlockStatus::END: break;
    default: ProgramError(prgutil::PrgName, kCorrupted);
  }
  return is;
}

OceanTideLoading::OceanTideLoading()
    : file{}, nstation(0), ixOTide(-1), nGiven(0), admRe{}, admIm{}, HF{}, HP{}, cosArg{}, sinArg{}, D{}, DD{} {
  // IDT holds kIDT transposed: multiplier i of constituent k sits at IDT[i][k], the same layout as
  // IDD.
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < otlns::NCONSTITUENTS; ++k) IDT[i][k] = kIDT[k][i];
  for (int k = 0; k < otlns::NPREDICTED; ++k) {
    TAMP[k] = kHarmonics[k].tamp;
    for (int i = 0; i < 6; ++i) IDD[i][k] = kHarmonics[k].idd[i];
  }
  // Both tables are fixed: the harmonic of each given constituent is found
  // once, not at every epoch.
  for (int l = 0; l < otlns::NCONSTITUENTS; ++l) {
    for (int32_t k = 0; k < otlns::NPREDICTED; ++k) {
      int32_t diff = 0;
      // diff is 0 only when all six Doodson multipliers agree. For example, M2 {2,0,0,0,0,0}
      // matches the first harmonic of the table. At most NCON matches are kept, and givenL and
      // givenK pair each constituent with its harmonic.
      for (int i = 0; i < 6; ++i) diff += std::abs(IDD[i][k] - IDT[i][l]);
      if (diff != 0 || nGiven >= otlns::NCON) continue;
      givenL[nGiven] = l;
      givenK[nGiven] = k;
      ++nGiven;
    }
  }
}

void OceanTideLoading::SetFile(const char* ptfile) {
  // A null name is refused like an over-long one. The name and its terminator must fit in file.
  if (ptfile == nullptr || std::strlen(ptfile) >= sizeof(file))
    ProgramError(prgutil::PrgName, "OCEAN TIDE LOADING FILE NAME LONGER THAN 511 CHARACTERS!");
  std::snprintf(file, sizeof(file), "%s", ptfile);
}

void OceanTideLoading::ReadFile() {
  std::ifstream in(file);
  if (!in) ProgramErrorFile(prgutil::PrgName, kCanNotRead, file);
  CheckData(in);
  // The stream is closed and cleared so that the end-of-file state of the counting pass does not
  // carry over into the second open.
  in.close();
  in.clear();
  OTL.Resize(nstation, 1);
  // The table is rebuilt, so an index into the old table, or the record of warned stations, no
  // longer applies.
  ixOTide = -1;
  warnedStations.clear();
  in.open(file);
  if (!in) ProgramErrorFile(prgutil::PrgName, kCanNotRead, file);
  ReadData(in);
  in.close();
}

void OceanTideLoading::CheckData(std::ifstream& in) {
  int32_t lineNo = 0;
  SkipHeader(in, file, lineNo);
  nstation = 0;
  for (;;) {
    otlData blk;
    const BlockStatus st = ReadBlock(in, blk, lineNo);
    if (st == BlockStatus::END) break;
    if (st == BlockStatus::CORRUPT) ProgramErrorFile(prgutil::PrgName, kCorrupted, file, lineNo);
    ++nstation;
    // The short block is still counted, so ReadData reaches it and ends the run with the line it
    // stopped at.
    if (st == BlockStatus::TRUNCATED) {
      // The short block is counted; reading it ends the run.
      char msg[160];
      std::snprintf(msg, sizeof(msg), "PROBLEM READING BLQ FILE: STATION NUMBER %3ld [%s]!",
                    static_cast<long>(nstation), blk.pt);
      ProgramWarning(prgutil::PrgName, msg);
      break;
    }
  }
}

void OceanTideLoading::ReadData(std::ifstream& in) {
  int32_t lineNo = 0;
  SkipHeader(in, file, lineNo);
  // The counting pass has refused every damaged block but one cut short by
  // the end of the file, which ends the run here at its last line.
  for (int32_t i = 0; i < nstation; ++i) {
    otlData blk;
    const BlockStatus st = ReadBlock(in, blk, lineNo);
    if (st == BlockStatus::END) break;
    if (st != BlockStatus::BLOCK) ProgramErrorFile(prgutil::PrgName, kCorrupted, file, lineNo);
    OTL(i) = blk;
  }
}

void OceanTideLoading::SetStation(const char* stat) {
  const char* name = stat == nullptr ? "" : stat;
  for (int32_t i = 0; i < nstation; ++i) {
    // Names are compared exactly, case included, and the first block with that name wins.
    if (std::strcmp(OTL(i).pt, name) == 0) {
      ixOTide = i;
      SetAdmittance();
      return;
    }
  }
  // With no station selected, GetDisplacement returns zero. The warning is given once for each
  // name, however often the name is asked for.
  ixOTide = -1;
  for (const std::string& w : warnedStations)
    if (w == name) return;
  warnedStations.emplace_back(name);
  char msg[640];
  std::snprintf(msg, sizeof(msg), "STATION NAME -%s- NOT LISTED IN BLQ FILE > SETTING ALL DISPLACEMENTS TO ZERO!", name);
  ProgramWarning(prgutil::PrgName, msg);
}

void OceanTideLoading::SetAdmittance() {
  const otlData& blk = OTL(ixOTide);
  for (int32_t i = 0; i < nGiven; ++i) {
    const int32_t l = givenL[i];
    const long double amp[3] = {blk.AMP(l).GetU(), blk.AMP(l).GetE(), blk.AMP(l).GetN()};
    const long double phs[3] = {blk.PHS(l).GetU(), blk.PHS(l).GetE(), blk.PHS(l).GetN()};
    const long double tamp = std::fabs(TAMP[givenK[i]]);
    for (int c = 0; c < 3; ++c) {
      // Admittance is the constituent's amplitude, as a complex number at its phase, divided by
      // the potential amplitude. Example: 0.01 m at -30 deg for M2 (0.632208) gives 0.0137 and
      // -0.0079.
      admRe[c][i] = amp[c] * std::cos(phs[c] * kDeg2Rad) / tamp;
      admIm[c][i] = amp[c] * std::sin(phs[c] * kDeg2Rad) / tamp;
    }
  }
}

void OceanTideLoading::GetDisplacement(const mjd& eph, neu& DXOTL) {
  DXOTL = neu(0, 0, 0);
  // The zero vector set above is the result when no station is selected.
  if (ixOTide == -1) return;
  std::cout.setf(std::ios::fixed, std::ios::floatfield);
  std::cout.precision(14);

  SetDoodsonPhasFreq(eph);
  int32_t NLP = 0;
  SetBands(NLP);
  const long double DZ = HarmonicSum(0, NLP);
  const long double DW = HarmonicSum(1, NLP);
  const long double DS = HarmonicSum(2, NLP);
  // Components 1 and 2 of the sums go into the east and north slots with their sign reversed, and
  // component 0 goes into the up slot unchanged.
  DXOTL = neu(-DS, -DW, DZ);
}

void OceanTideLoading::SetBands(int32_t& NLP) {
  matrix<long double> freq(nGiven, 1);
  for (int32_t i = 0; i < nGiven; ++i) freq(i) = HF[givenK[i]];
  // RF holds the epoch's frequencies of the given constituents in ascending order. IXRF maps each
  // sorted position back to its index in givenL and givenK, and HarmonicSum gathers the
  // admittances in the same order through it.
  RF = SortedAscending(freq, IXRF);

  const Bands bands = BandsOf(RF);
  NLP = bands.count[0];
  for (int b = 0; b < 3; ++b) {
    // With no long-period constituent given, band 0 has no spline. Its X stays as it was, and
    // HarmonicSum skips that band and its harmonics.
    if (b == 0 && NLP == 0) continue;
    X[b].Resize(bands.count[b], 1);
    for (int32_t i = 0; i < bands.count[b]; ++i) X[b](i) = RF(bands.first[b] + i);
  }

  for (int32_t k = 0; k < otlns::NPREDICTED; ++k) {
    const int32_t band = IDD[0][k];
    long double PHASE = HP[k];  // deg
    // The long-period and diurnal potential terms are cosines with these
    // phase shifts.
    if (band == 0) PHASE += 180.0L;
    if (band == 1) PHASE += 90.0L;
    // The sines and cosines depend only on the epoch, so they are computed once here and shared by
    // the three components.
    trig80::SinCos(PHASE * kDeg2Rad, sinArg[k], cosArg[k]);
  }
}

long double OceanTideLoading::HarmonicSum(int c, int32_t NLP) {
  // Splines of the admittance within each band.
  int32_t first = 0;
  // first advances through the bands in the same order as BandsOf lays them out. The admittances
  // of band b are thus rows first .. first + n - 1 of the sorted order, matching the abscissae
  // X[b] set by SetBands.
  for (int b = 0; b < 3; ++b) {
    if (b == 0 && NLP == 0) continue;
    const int32_t n = X[b].Length();
    R[b].Resize(n, 1);
    I[b].Resize(n, 1);
    for (int32_t i = 0; i < n; ++i) {
      R[b](i) = admRe[c][IXRF(first + i)];
      I[b](i) = admIm[c][IXRF(first + i)];
    }
    first += n;
    spline(X[b], R[b], SR[b]);
    spline(X[b], I[b], SI[b]);
  }

  // IERS Conventions (2010), HARDISP routines ADMINT and RECURS at one epoch:
  // the sum of A cos(P + arg(RE, AM)) over the harmonics, A the potential's
  // amplitude times |RE + i AM|; expanded, one sine and cosine of each
  // argument serve all three components.
  long double sum = 0;  // m
  for (int32_t k = 0; k < otlns::NPREDICTED; ++k) {
    const int32_t band = IDD[0][k];
    if (band == 0 && NLP == 0) continue;
    const long double FREQ = HF[k];
    // band is the harmonic's first Doodson multiplier, so each harmonic is interpolated with the
    // spline of its own band, at its own frequency.
    const long double RE = Evaluate(X[band], R[band], FREQ, SR[band]);
    const long double AM = Evaluate(X[band], I[band], FREQ, SI[band]);
    // TAMP[k] |A| cos(P + arg A) expands to TAMP[k] (RE cos P - AM sin P). The sign of TAMP is
    // kept here, while SetAdmittance divides by its magnitude.
    sum += TAMP[k] * (RE * cosArg[k] - AM * sinArg[k]);
  }
  return sum;
}

void OceanTideLoading::SetDoodsonPhasFreq(const mjd& eph) {
  // The epoch is taken as UTC: GPS - UTC + 19 s is TAI - UTC, 32.184 s more TT.
  const long double DELTA = static_cast<long double>(LeapSecond(eph)) + 19.0L + 32.184L;
  const long double T = (eph.GetMJDDec() + 2400000.5L - 2451545.0L + DELTA / 86400.0L) / 36525.0L;

  // IERS Conventions (2010), eq. 5.43 (routine TDFRPH of HARDISP): Delaunay
  // arguments in degrees.
  const long double F1 = Poly(T, 134.96340251L, 477198.8675605L, 0.0088553333L, 0.0000143431L, -0.000000068L);
  const long double F2 = Poly(T, 357.5291091806L, 35999.0502911389L, -0.0001536667L, 0.0000000378L, -0.0000000032L);
  const long double F3 = Poly(T, 93.27209062L, 483202.0174577222L, -0.003542L, -0.0000002881L, 0.0000000012L);
  const long double F4 = Poly(T, 297.8501954694L, 445267.1114469445L, -0.0017696111L, 0.0000018314L, -0.0000000088L);
  const long double F5 = Poly(T, 125.04455501L, -1934.1362619722L, 0.0020756111L, 0.0000021394L, -0.0000000165L);

  // Doodson arguments in degrees: D[0] comes from the time of day less F4, D[1] from F3 + F5, and
  // D[2], D[3] and D[5] follow by differences. D[4] is -F5.
  D[0] = 360.0L * eph.GetSecond() / 86400.0L - F4;
  D[1] = F3 + F5;
  D[2] = D[1] - F4;
  D[3] = D[1] - F1;
  D[4] = -F5;
  D[5] = D[2] - F2;

  // Rates in cycles per day. For example, DD[0] = 1 - 0.033863192 = 0.966136808 at T = 0.
  const long double FD1 = 0.0362916471L + 0.0000000013L * T;
  const long double FD2 = 0.0027377786L;
  const long double FD3 = 0.0367481951L - 0.0000000005L * T;
  const long double FD4 = 0.033863192L - 0.0000000003L * T;
  const long double FD5 = -0.0001470938L + 0.0000000003L * T;
  DD[0] = 1.0L - FD4;
  DD[1] = FD3 + FD5;
  DD[2] = DD[1] - FD4;
  DD[3] = DD[1] - FD1;
  DD[4] = -FD5;
  DD[5] = DD[2] - FD2;

  // Frequencies and phases of all harmonics for this epoch. ADMINT and TDFRPH reuse D and DD until
  // the next call.
  for (int32_t k = 0; k < otlns::NPREDICTED; ++k) TDFRPH(k, HF[k], HP[k]);
}

void OceanTideLoading::TDFRPH(int32_t KK, long double& FREQ, long double& PHASE) const {
  FREQ = 0;
  PHASE = 0;
  for (int i = 0; i < 6; ++i) {
    // Example: M2 {2,0,0,0,0,0} gives FREQ = 2 DD[0], about 1.932274 cycles per day, and PHASE = 2
    // D[0].
    FREQ += IDD[i][KK] * DD[i];
    PHASE += IDD[i][KK] * D[i];
  }
  // fmod keeps the sign, so a negative phase is shifted once into [0, 360).
  PHASE = std::fmod(PHASE, 360.0L);
  if (PHASE < 0) PHASE += 360.0L;
}

void OceanTideLoading::ADMINT(const mjd& /*eph: the epoch of the last SetDoodsonPhasFreq*/,
                              const matrix<long double>& AMPIN, const matrix<long double>& PHIN,
                              matrix<long double>& AMPOUT, matrix<long double>& FOUT, matrix<long double>& POUT) {
  std::cout.setf(std::ios::fixed, std::ios::floatfield);

  // Admittance of the given constituents, scaled by the potential amplitude.
  long double rl[otlns::NCON], aim[otlns::NCON];
  matrix<long double> freq(nGiven, 1);
  for (int32_t i = 0; i < nGiven; ++i) {
    const int32_t l = givenL[i], k = givenK[i];
    // AMPIN and PHIN are indexed by constituent, and each admittance is divided by |TAMP| of the
    // matching harmonic. The frequencies come from the D and DD of the last SetDoodsonPhasFreq.
    rl[i] = AMPIN(l) * std::cos(PHIN(l) * kDeg2Rad) / std::fabs(TAMP[k]);
    aim[i] = AMPIN(l) * std::sin(PHIN(l) * kDeg2Rad) / std::fabs(TAMP[k]);
    long double phase;
    TDFRPH(k, freq(i), phase);
  }

  matrix<int32_t> ix;
  const matrix<long double> ascending = SortedAscending(freq, ix);
  matrix<long double> RL(nGiven, 1), AIM(nGiven, 1);
  for (int32_t i = 0; i < nGiven; ++i) {
    // The admittances are put in the ascending order of their frequencies so that each band's
    // spline gets increasing abscissae.
    RL(i) = rl[ix(i)];
    AIM(i) = aim[ix(i)];
  }

  // Splines of the admittance within each band.
  const Bands bands = BandsOf(ascending);
  const int32_t NLP = bands.count[0];
  matrix<long double> X[3], R[3], I[3], SR[3], SI[3];
  for (int b = 0; b < 3; ++b) {
    if (b == 0 && NLP == 0) continue;
    X[b] = Rows(ascending, bands.first[b], bands.count[b]);
    R[b] = Rows(RL, bands.first[b], bands.count[b]);
    I[b] = Rows(AIM, bands.first[b], bands.count[b]);
    spline(X[b], R[b], SR[b]);
    spline(X[b], I[b], SI[b]);
  }

  AMPOUT.Resize(otlns::NPREDICTED, 1, 0.0L);
  FOUT.Resize(otlns::NPREDICTED, 1, 0.0L);
  POUT.Resize(otlns::NPREDICTED, 1, 0.0L);
  int32_t J = 0;
  // J counts only the harmonics that are computed. Without a long-period constituent, the
  // long-period rows are skipped, and the outputs keep their zeros at the end.
  for (int32_t k = 0; k < otlns::NPREDICTED; ++k) {
    const int32_t band = IDD[0][k];
    if (band == 0 && NLP == 0) continue;
    long double FREQ, PHASE;
    TDFRPH(k, FREQ, PHASE);
    // The long-period and diurnal potential terms are cosines with these
    // phase shifts.
    if (band == 0) PHASE += 180.0L;
    if (band == 1) PHASE += 90.0L;
    FOUT(J) = FREQ;
    const long double RE = Evaluate(X[band], R[band], FREQ, SR[band]);
    const long double AM = Evaluate(X[band], I[band], FREQ, SI[band]);
    // The amplitude is the potential amplitude times |RE + i AM|, and the phase adds the argument
    // of the admittance in degrees.
    AMPOUT(J) = TAMP[k] * std::sqrt(RE * RE + AM * AM);
    POUT(J) = PHASE + std::atan2(AM, RE) * 180.0L / kotns::pi16;
    // One 360 is taken off a phase above 180, and no further wrapping follows.
    if (POUT(J) > 180.0L) POUT(J) -= 360.0L;
    ++J;
  }
}

long double OceanTideLoading::RECURS(const matrix<long double>& HC, const matrix<long double>& OM,
                                     matrix<long double>& SCR_) const {
  long double sum = 0;
  // SCR_ must have at least HC.NRow() rows and three columns. Column 0 copies HC's first column,
  // column 1 combines both columns of HC with the cosine and sine of OM, and column 2 is 2 cos OM.
  // The return value is the sum of HC's first column.
  for (int32_t i = 0; i < HC.NRow(); ++i) {
    SCR_(i, 0) = HC(i, 0);
    SCR_(i, 1) = HC(i, 0) * std::cos(OM(i)) - HC(i, 1) * std::sin(OM(i));
    SCR_(i, 2) = 2.0L * std::cos(OM(i));
    sum += SCR_(i, 0);
  }
  return sum;
}
