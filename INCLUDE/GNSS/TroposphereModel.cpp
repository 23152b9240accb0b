/*
 * Computes tropospheric zenith delays and mapping functions and puts them behind the gTropModel
 * selector. Each zenith model (Saastamoinen, Hopfield, GPT, the GPT2 grid, the VMF1 series) fills
 * tdry and twet of a gTropDelay. Each mapping function fills mfdry and mfwet. gTropModel stores
 * the chosen pair and reads the GPT2 grid or VMF1 file they need. Per station it calls
 * SetAtmParams, and SetPoint for VMF1. Per epoch it calls GetZenithDelay before GetMappFunction,
 * because the GPT2 mapping uses the coefficients the GPT2 zenith step left. Bad input ends in
 * ProgramError; a missing point gives one warning per point.
 */
#include "GNSS/TroposphereModel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/ReaderSteps.h"
#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"
#include "funkcije/KotnePretvorbe.h"
#include "funkcije/sInterpolation.h"

namespace {

constexpr long double kPi = kotns::pi;
constexpr long double kDeg = kPi / 180.0L;  // rad per degree

// Normalised continued fraction of Niell, UNB3 and VMF1 of sinE, the sine
// of the elevation; 1 at the zenith. The sine is formed once per elevation
// for all fractions of a mapping function.
long double ContFrac(long double sinE, long double a, long double b, long double c) {
  // E is in radians through sinE. At the zenith s = 1, so numerator and denominator are the same
  // expression and the result is exactly 1. Lower elevations give values above 1.
  const long double s = sinE;
  return (1.0L + a / (1.0L + b / (1.0L + c))) / (s + a / (s + b / (s + c)));
}

// Below the horizon no signal is received, and the formulas diverge there.
bool BelowHorizon(gTropDelay& td, long double E) {
  // With E <= 0 both mapping functions become 0, so the delay products are 0. The true result
  // tells the caller to return before sin(E) and tan(E) reach the divergent formulas.
  if (E > 0.0L) return false;
  td.mfdry = 0.0L;
  td.mfwet = 0.0L;
  return true;
}

// The white-space-separated words of a line.
std::vector<std::string> Words(const std::string& line) {
  // Splits on runs of isspace characters, so leading, trailing and repeated spaces give no empty
  // words. For example "  a  bc " gives {"a", "bc"}, and an empty or blank line gives an empty
  // vector.
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t s = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > s) w.push_back(line.substr(s, i - s));
  }
  return w;
}

bool ToLDouble(const std::string& w, long double& v) {
  // The whole word is handed to FieldToLDouble as one field, from offset 0 over its full length.
  // Its result says whether the word parsed.
  return FieldToLDouble(w.c_str(), 0, static_cast<int>(w.size()), v);
}

bool ToInt(const std::string& w, int32_t& v) { return FieldToInt(w.c_str(), 0, static_cast<int>(w.size()), v); }

}  // namespace

// ---------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, const gTropDelay& td) {
  // Sets the fixed floatfield on the caller's stream and leaves it set. The twelve decimals of the
  // mapping functions are wider than in TropDelay's output.
  os.setf(std::ios::fixed, std::ios::floatfield);
  os << std::setw(16) << std::setprecision(12) << td.mfdry << " x " << std::setw(6) << std::setprecision(5)
     << td.tdry << std::setw(16) << std::setprecision(12) << td.mfwet << " x " << std::setw(6)
     << std::setprecision(5) << td.twet;
  return os;
}

long double TropGravityFactor(long double fi, long double h) {
  // fi is latitude in radians and h is height in metres, divided by 1000 for km. For example fi =
  // 45 deg makes cos(90 deg) = 0, and h = 1000 then gives 1 - 0.00028 = 0.99972. Every zenith
  // model divides by this factor.
  return 1.0L - 0.0026L * std::cos(2.0L * fi) - 0.00028L * h / 1000.0L;
}

namespace gTMns {
int16_t TropoModel = 0;
int16_t MappFunction = 0;
// A non-zero intType makes gVMF1File::Interpolate use cubic interpolation wherever two epochs lie
// on each side of t. Zero keeps it linear.
int16_t intType = 0;
}  // namespace gTMns

// ---------------------------------------------------------------------------
// Saastamoinen and Hopfield on the standard atmosphere.

StdAtmValues StdAtmAtHeight(long double h) {
  // Heights are taken relative to stdAtm::h0. Pressure follows a power law, temperature drops
  // 0.0065 per metre and is shifted by 273.16, and humidity decays exponentially. At dh = 0 the
  // values are p0, T0 + 273.16 and H0.
  const long double dh = h - stdAtm::h0;
  StdAtmValues a;
  a.p = stdAtm::p0 * std::pow(1.0L - 0.0000226L * dh, 5.225L);
  a.T = stdAtm::T0 - 0.0065L * dh + 273.16L;
  a.H = stdAtm::H0 * std::exp(-0.0006369L * dh);
  // H is divided by 100, so it is a percentage. The exponential of T scales it into the
  // water-vapour pressure e that the wet delay uses.
  a.e = a.H / 100.0L * std::exp(0.213166L * a.T - 37.2456L - 0.000256908L * a.T * a.T);
  return a;
}

void gTM_Saastamoinen::SetAtmParams(const flh& pos) {
  // The station's values are cached in p, T, H, e and g. GetZenithDelay takes no position, so this
  // must run for the station first.
  const StdAtmValues a = StdAtmAtHeight(pos.GetH());
  p = a.p;
  T = a.T;
  H = a.H;
  e = a.e;
  g = TropGravityFactor(pos.GetF(), pos.GetH());
}

void gTM_Saastamoinen::GetZenithDelay(gTropDelay& td) const {
  // For example p = 1013.25 and g = 1 give 0.002277 * 1013.25 = 2.3072.
  td.tdry = 0.002277L * p / g;
  // T is in kelvin here. For example T = 288.16 gives 1255 / 288.16 + 0.05 = 4.4052, and e = 10
  // with g = 1 then gives 0.1003.
  td.twet = 0.002277L * (1255.0L / T + 0.05L) * e / g;
}

// Only T is set from the standard lapse rate, without the 273.16 offset that StdAtmAtHeight adds.
// This is the scale in which GetZenithDelay forms Hd.
void gTM_Hopfield::SetAtmParams(const flh& pos) { T = stdAtm::T0 - 0.0065L * (pos.GetH() - stdAtm::h0); }

void gTM_Hopfield::GetZenithDelay(gTropDelay& td, const flh& pos) {
  // Hd is the only height-dependent term, through T from SetAtmParams. The pressure and humidity
  // terms below use sea-level stdAtm::p0 and e0 at every station.
  Hd = 40136.0L + 148.72L * T;
  g = TropGravityFactor(pos.GetF(), pos.GetH());
  const long double TK = stdAtm::T0 + 273.16L;  // K, sea-level temperature
  td.tdry = K1 * 0.00001L * stdAtm::p0 / TK * Hd / g;
  td.twet = (-0.0282L * stdAtm::e0 / TK + 830.72L * stdAtm::e0 / (TK * TK)) / g;
}

// ---------------------------------------------------------------------------
// GPT: Boehm, Heinkelmann and Schuh (2007), as in the IERS Conventions 2010
// software (gpt.f).

const long double gTM_GPT::aG[gTM_GPT::N] = {
    -5.6195e-001L, -6.0794e-002L, -2.0125e-001L, -6.4180e-002L, -3.6997e-002L,
    +1.0098e+001L, +1.6436e+001L, +1.4065e+001L, +1.9881e+000L, +6.4414e-001L,
    -4.7482e+000L, -3.2290e+000L, +5.0652e-001L, +3.8279e-001L, -2.6646e-002L,
    +1.7224e+000L, -2.7970e-001L, +6.8177e-001L, -9.6658e-002L, -1.5113e-002L,
    +2.9206e-003L, -3.4621e+000L, -3.8198e-001L, +3.2306e-002L, +6.9915e-003L,
    -2.3068e-003L, -1.3548e-003L, +4.7324e-006L, +2.3527e+000L, +1.2985e+000L,
    +2.1232e-001L, +2.2571e-002L, -3.7855e-003L, +2.9449e-005L, -1.6265e-004L,
    +1.1711e-007L, +1.6732e+000L, +1.9858e-001L, +2.3975e-002L, -9.0013e-004L,
    -2.2475e-003L, -3.3095e-005L, -1.2040e-005L, +2.2010e-006L, -1.0083e-006L,
    +8.6297e-001L, +5.8231e-001L, +2.0545e-002L, -7.8110e-003L, -1.4085e-004L,
    -8.8459e-006L, +5.7256e-006L, -1.5068e-006L, +4.0095e-007L, -2.4185e-008L,
};
const long double gTM_GPT::bG[gTM_GPT::N] = {
    +0.0000e+000L, +0.0000e+000L, -6.5993e-002L, +0.0000e+000L, +6.5364e-002L,
    -5.8320e+000L, +0.0000e+000L, +1.6961e+000L, -1.3557e+000L, +1.2694e+000L,
    +0.0000e+000L, -2.9310e+000L, +9.4805e-001L, -7.6243e-002L, +4.1076e-002L,
    +0.0000e+000L, -5.1808e-001L, -3.4583e-001L, -4.3632e-002L, +2.2101e-003L,
    -1.0663e-002L, +0.0000e+000L, +1.0927e-001L, -2.9463e-001L, +1.4371e-003L,
    -1.1452e-002L, -2.8156e-003L, -3.5330e-004L, +0.0000e+000L, +4.4049e-001L,
    +5.5653e-002L, -2.0396e-002L, -1.7312e-003L, +3.5805e-005L, +7.2682e-005L,
    +2.2535e-006L, +0.0000e+000L, +1.9502e-002L, +2.7919e-002L, -8.1812e-003L,
    +4.4540e-004L, +8.8663e-005L, +5.5596e-005L, +2.4826e-006L, +1.0279e-006L,
    +0.0000e+000L, +6.0529e-002L, -3.5824e-002L, -5.1367e-003L, +3.0119e-005L,
    -2.9911e-005L, +1.9844e-005L, -1.2349e-006L, -7.6756e-009L, +5.0100e-008L,
};
const long double gTM_GPT::apM[gTM_GPT::N] = {
    +1.0108e+003L, +8.4886e+000L, +1.4799e+000L, -1.3897e+001L, +3.7516e-003L,
    -1.4936e-001L, +1.2232e+001L, -7.6615e-001L, -6.7699e-002L, +8.1002e-003L,
    -1.5874e+001L, +3.6614e-001L, -6.7807e-002L, -3.6309e-003L, +5.9966e-004L,
    +4.8163e+000L, -3.7363e-001L, -7.2071e-002L, +1.9998e-003L, -6.2385e-004L,
    -3.7916e-004L, +4.7609e+000L, -3.9534e-001L, +8.6667e-003L, +1.1569e-002L,
    +1.1441e-003L, -1.4193e-004L, -8.5723e-005L, +6.5008e-001L, -5.0889e-001L,
    -1.5754e-002L, -2.8305e-003L, +5.7458e-004L, +3.2577e-005L, -9.6052e-006L,
    -2.7974e-006L, +1.3530e+000L, -2.7271e-001L, -3.0276e-004L, +3.6286e-003L,
    -2.0398e-004L, +1.5846e-005L, -7.7787e-006L, +1.1210e-006L, +9.9020e-008L,
    +5.5046e-001L, -2.7312e-001L, +3.2532e-003L, -2.4277e-003L, +1.1596e-004L,
    +2.6421e-007L, -1.3263e-006L, +2.7322e-007L, +1.4058e-007L, +4.9414e-009L,
};
const long double gTM_GPT::bpM[gTM_GPT::N] = {
    +0.0000e+000L, +0.0000e+000L, -1.2878e+000L, +0.0000e+000L, +7.0444e-001L,
    +3.3222e-001L, +0.0000e+000L, -2.9636e-001L, +7.2248e-003L, +7.9655e-003L,
    +0.0000e+000L, +1.0854e+000L, +1.1145e-002L, -3.6513e-002L, +3.1527e-003L,
    +0.0000e+000L, -4.8434e-001L, +5.2023e-002L, -1.3091e-002L, +1.8515e-003L,
    +1.5422e-004L, +0.0000e+000L, +6.8298e-001L, +2.5261e-003L, -9.9703e-004L,
    -1.0829e-003L, +1.7688e-004L, -3.1418e-005L, +0.0000e+000L, -3.7018e-001L,
    +4.3234e-002L, +7.2559e-003L, +3.1516e-004L, +2.0024e-005L, -8.0581e-006L,
    -2.3653e-006L, +0.0000e+000L, +1.0298e-001L, -1.5086e-002L, +5.6186e-003L,
    +3.2613e-005L, +4.0567e-005L, -1.3925e-006L, -3.6219e-007L, -2.0176e-008L,
    +0.0000e+000L, -1.8364e-001L, +1.8508e-002L, +7.5016e-004L, -9.6139e-005L,
    -3.1995e-006L, +1.3868e-007L, -1.9486e-007L, +3.0165e-010L, -6.4376e-010L,
};
const long double gTM_GPT::apA[gTM_GPT::N] = {
    -1.0444e-001L, +1.6618e-001L, -6.3974e-002L, +1.0922e+000L, +5.7472e-001L,
    -3.0277e-001L, -3.5087e+000L, +7.1264e-003L, -1.4030e-001L, +3.7050e-002L,
    +4.0208e-001L, -3.0431e-001L, -1.3292e-001L, +4.6746e-003L, -1.5902e-004L,
    +2.8624e+000L, -3.9315e-001L, -6.4371e-002L, +1.6444e-002L, -2.3403e-003L,
    +4.2127e-005L, +1.9945e+000L, -6.0907e-001L, -3.5386e-002L, -1.0910e-003L,
    -1.2799e-004L, +4.0970e-005L, +2.2131e-005L, -5.3292e-001L, -2.9765e-001L,
    -3.2877e-002L, +1.7691e-003L, +5.9692e-005L, +3.1725e-005L, +2.0741e-005L,
    -3.7622e-007L, +2.6372e+000L, -3.1165e-001L, +1.6439e-002L, +2.1633e-004L,
    +1.7485e-004L, +2.1587e-005L, +6.1064e-006L, -1.3755e-008L, -7.8748e-008L,
    -5.9152e-001L, -1.7676e-001L, +8.1807e-003L, +1.0445e-003L, +2.3432e-004L,
    +9.3421e-006L, +2.8104e-006L, -1.5788e-007L, -3.0648e-008L, +2.6421e-010L,
};
const long double gTM_GPT::bpA[gTM_GPT::N] = {
    +0.0000e+000L, +0.0000e+000L, +9.3340e-001L, +0.0000e+000L, +8.2346e-001L,
    +2.2082e-001L, +0.0000e+000L, +9.6177e-001L, -1.5650e-002L, +1.2708e-003L,
    +0.0000e+000L, -3.9913e-001L, +2.8020e-002L, +2.8334e-002L, +8.5980e-004L,
    +0.0000e+000L, +3.0545e-001L, -2.1691e-002L, +6.4067e-004L, -3.6528e-005L,
    -1.1166e-004L, +0.0000e+000L, -7.6974e-002L, -1.8986e-002L, +5.6896e-003L,
    -2.4159e-004L, -2.3033e-004L, -9.6783e-006L, +0.0000e+000L, -1.0218e-001L,
    -1.3916e-002L, -4.1025e-003L, -5.1340e-005L, -7.0114e-005L, -3.3152e-007L,
    +1.6901e-006L, +0.0000e+000L, -1.2422e-002L, +2.5072e-003L, +1.1205e-003L,
    -1.3034e-004L, -2.3971e-005L, -2.6622e-006L, +5.7852e-007L, +4.5847e-008L,
    +0.0000e+000L, +4.4777e-002L, -3.0421e-003L, +2.6062e-005L, -7.2421e-005L,
    +1.9119e-006L, +3.9236e-007L, +2.2390e-007L, +2.9765e-009L, -4.6452e-009L,
};
const long double gTM_GPT::atM[gTM_GPT::N] = {
    +1.6257e+001L, +2.1224e+000L, +9.2569e-001L, -2.5974e+001L, +1.4510e+000L,
    +9.2468e-002L, -5.3192e-001L, +2.1094e-001L, -6.9210e-002L, -3.4060e-002L,
    -4.6569e+000L, +2.6385e-001L, -3.6093e-002L, +1.0198e-002L, -1.8783e-003L,
    +7.4983e-001L, +1.1741e-001L, +3.9940e-002L, +5.1348e-003L, +5.9111e-003L,
    +8.6133e-006L, +6.3057e-001L, +1.5203e-001L, +3.9702e-002L, +4.6334e-003L,
    +2.4406e-004L, +1.5189e-004L, +1.9581e-007L, +5.4414e-001L, +3.5722e-001L,
    +5.2763e-002L, +4.1147e-003L, -2.7239e-004L, -5.9957e-005L, +1.6394e-006L,
    -7.3045e-007L, -2.9394e+000L, +5.5579e-002L, +1.8852e-002L, +3.4272e-003L,
    -2.3193e-005L, -2.9349e-005L, +3.6397e-007L, +2.0490e-006L, -6.4719e-008L,
    -5.2225e-001L, +2.0799e-001L, +1.3477e-003L, +3.1613e-004L, -2.2285e-004L,
    -1.8137e-005L, -1.5177e-007L, +6.1343e-007L, +7.8566e-008L, +1.0749e-009L,
};
const long double gTM_GPT::btM[gTM_GPT::N] = {
    +0.0000e+000L, +0.0000e+000L, +1.0210e+000L, +0.0000e+000L, +6.0194e-001L,
    +1.2292e-001L, +0.0000e+000L, -4.2184e-001L, +1.8230e-001L, +4.2329e-002L,
    +0.0000e+000L, +9.3312e-002L, +9.5346e-002L, -1.9724e-003L, +5.8776e-003L,
    +0.0000e+000L, -2.0940e-001L, +3.4199e-002L, -5.7672e-003L, -2.1590e-003L,
    +5.6815e-004L, +0.0000e+000L, +2.2858e-001L, +1.2283e-002L, -9.3679e-003L,
    -1.4233e-003L, -1.5962e-004L, +4.0160e-005L, +0.0000e+000L, +3.6353e-002L,
    -9.4263e-004L, -3.6762e-003L, +5.8608e-005L, -2.6391e-005L, +3.2095e-006L,
    -1.1605e-006L, +0.0000e+000L, +1.6306e-001L, +1.3293e-002L, -1.1395e-003L,
    +5.1097e-005L, +3.3977e-005L, +7.6449e-006L, -1.7602e-007L, -7.6558e-008L,
    +0.0000e+000L, -4.5415e-002L, -1.8027e-002L, +3.6561e-004L, -1.1274e-004L,
    +1.3047e-005L, +2.0001e-006L, -1.5152e-007L, -2.7807e-008L, +7.7491e-009L,
};
const long double gTM_GPT::atA[gTM_GPT::N] = {
    -1.8654e+000L, -9.0041e+000L, -1.2974e-001L, -3.6053e+000L, +2.0284e-002L,
    +2.1872e-001L, -1.3015e+000L, +4.0355e-001L, +2.2216e-001L, -4.0605e-003L,
    +1.9623e+000L, +4.2887e-001L, +2.1437e-001L, -1.0061e-002L, -1.1368e-003L,
    -6.9235e-002L, +5.6758e-001L, +1.1917e-001L, -7.0765e-003L, +3.0017e-004L,
    +3.0601e-004L, +1.6559e+000L, +2.0722e-001L, +6.0013e-002L, +1.7023e-004L,
    -9.2424e-004L, +1.1269e-005L, -6.9911e-006L, -2.0886e+000L, -6.7879e-002L,
    -8.5922e-004L, -1.6087e-003L, -4.5549e-005L, +3.3178e-005L, -6.1715e-006L,
    -1.4446e-006L, -3.7210e-001L, +1.5775e-001L, -1.7827e-003L, -4.4396e-004L,
    +2.2844e-004L, -1.1215e-005L, -2.1120e-006L, -9.6421e-007L, -1.4170e-008L,
    +7.8720e-001L, -4.4238e-002L, -1.5120e-003L, -9.4119e-004L, +4.0645e-006L,
    -4.9253e-006L, -1.8656e-006L, -4.0736e-007L, -4.9594e-008L, +1.6134e-009L,
};
const long double gTM_GPT::btA[gTM_GPT::N] = {
    +0.0000e+000L, +0.0000e+000L, -8.9895e-001L, +0.0000e+000L, -1.0790e+000L,
    -1.2699e-001L, +0.0000e+000L, -5.9033e-001L, +3.4865e-002L, -3.2614e-002L,
    +0.0000e+000L, -2.4310e-002L, +1.5607e-002L, -2.9833e-002L, -5.9048e-003L,
    +0.0000e+000L, +2.8383e-001L, +4.0509e-002L, -1.8834e-002L, -1.2654e-003L,
    -1.3794e-004L, +0.0000e+000L, +1.3306e-001L, +3.4960e-002L, -3.6799e-003L,
    -3.5626e-004L, +1.4814e-004L, +3.7932e-006L, +0.0000e+000L, +2.0801e-001L,
    +6.5640e-003L, -3.4893e-003L, -2.7395e-004L, +7.4296e-005L, -7.9927e-006L,
    -1.0277e-006L, +0.0000e+000L, +3.6515e-002L, -7.4319e-003L, -6.2873e-004L,
    -8.2461e-005L, +3.1095e-005L, -5.3860e-007L, -1.2055e-007L, -1.1517e-007L,
    +0.0000e+000L, +3.1404e-002L, +1.5580e-002L, -1.1428e-003L, +3.3529e-005L,
    +1.0387e-005L, -1.9378e-006L, -2.7327e-007L, +7.5833e-009L, -9.2323e-009L,
};

gTM_GPT::gTM_GPT() = default;

void gTM_GPT::SetAtmParams(const flh& pos) {
  // The sine of latitude is the argument of the Legendre functions, and the longitude in radians
  // sets the harmonic phases.
  const long double t = std::sin(pos.GetF());
  const long double lon = pos.GetL();

  long double dfac[2 * n + 2];
  // dfac[k] holds k! up to (2n+1)!. For example dfac[3] = 6. The array size 2n+2 leaves room for
  // the last factor.
  dfac[0] = 1.0L;
  for (int32_t k = 0; k <= 2 * n; ++k) dfac[k + 1] = dfac[k] * (k + 1);

  // Associated Legendre functions P(i, j) and the harmonics, k counting
  // degree by degree and within a degree order by order.
  long double aP[N], bP[N];
  int32_t k = 0;
  // The sum is the explicit associated Legendre formula, scaled by (1-t^2)^(j/2) / 2^i. For
  // example i = 1, j = 0 gives ir = 0 and sum = 2!/(0!1!1!) t = 2t, so P = t.
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= i && j <= m; ++j) {
      const int32_t ir = (i - j) / 2;
      long double sum = 0.0L;
      for (int32_t q = 0; q <= ir; ++q) {
        const long double sign = (q % 2 == 0) ? 1.0L : -1.0L;
        sum += sign * dfac[2 * i - 2 * q] / dfac[q] / dfac[i - q] / dfac[i - j - 2 * q] *
               std::pow(t, static_cast<long double>(i - j - 2 * q));
      }
      const long double P = sum * std::sqrt(std::pow(1.0L - t * t, static_cast<long double>(j))) /
                            std::pow(2.0L, static_cast<long double>(i));
      // k runs degree by degree in the same order as the coefficient tables, so aG[k] and bG[k]
      // meet the cosine and sine harmonic of the same degree and order.
      aP[k] = P * std::cos(j * lon);
      bP[k] = P * std::sin(j * lon);
      ++k;
    }
  }

  // The five sums are rebuilt from zero at each call. H, the station height less the sum gHeight,
  // is the height that GetZenithDelay reduces pressure and temperature over.
  gHeight = 0.0L;
  apMean = apAmp = atMean = atAmp = 0.0L;
  for (k = 0; k < N; ++k) {
    gHeight += aG[k] * aP[k] + bG[k] * bP[k];
    apMean += apM[k] * aP[k] + bpM[k] * bP[k];
    apAmp += apA[k] * aP[k] + bpA[k] * bP[k];
    atMean += atM[k] * aP[k] + btM[k] * bP[k];
    atAmp += atA[k] * aP[k] + btA[k] * bP[k];
  }
  H = pos.GetH() - gHeight;

  // The report relies on this setting of the standard output stream.
  std::cout.setf(std::ios::fixed, std::ios::floatfield);
  std::cout.precision(0);
  std::cout.precision(12);
}

void gTM_GPT::GetZenithDelay(gTropDelay& td, const flh& pos, const mjd& eph) {
  // Day of year counted from 28 January (the phase of the annual terms).
  const long double dy = static_cast<long double>(eph.GetMJDay()) - 44239.0L + 1.0L - 28.0L;
  const long double cd = std::cos(2.0L * kPi * dy / 365.25L);
  // H and the mean and amplitude sums come from SetAtmParams, so that call must come first for the
  // same position.
  const long double p = (apMean + apAmp * cd) * std::pow(1.0L - 0.0000226L * H, 5.225L);
  const long double T = atMean + atAmp * cd - 0.0065L * H + 273.16L;
  // Humidity is not part of GPT. It comes from the standard atmosphere at the station height, as
  // in StdAtmAtHeight.
  const long double Hr = stdAtm::H0 * std::exp(-0.0006369L * (pos.GetH() - stdAtm::h0));
  const long double e = Hr / 100.0L * std::exp(0.213166L * T - 37.2456L - 0.000256908L * T * T);
  const long double g = TropGravityFactor(pos.GetF(), pos.GetH());
  td.tdry = 0.002277L * p / g;
  td.twet = 0.002277L * (1255.0L / T + 0.05L) * e / g;
  // The last pressure and temperature are kept for reading after the call; they do not feed back
  // into later epochs.
  pLast = p;
  TLast = T;
}

// ---------------------------------------------------------------------------
// GPT2 grid: Lagler, Schindelegger, Boehm, Krasna and Nilsson (2013), as in the
// IERS Conventions 2010 software (gpt2.f).

namespace gpt2_grdns {
// scale is shared by operator>>, operator<< and gTM_GPT2::ReadFile. ReadFile sets it for each
// group and leaves it at 0.001 after the last group of a file.
long double scale = 1.0L;
int32_t Width = 10;
int32_t NDec = 2;
}  // namespace gpt2_grdns

// Five values start at zero; N bounds every index check below.
gpt2_grd::gpt2_grd() : V{0.0L, 0.0L, 0.0L, 0.0L, 0.0L}, N(5) {}

long double& gpt2_grd::operator()(int32_t i) {
  // Both accessors check the index against 0 .. N-1 before touching V.
  if (i < 0 || i >= N) ProgramError(prgutil::PrgName, "GRD::OPERATOR() INPUT INDEX NOT IN RAGNE!");
  return V[i];
}

long double gpt2_grd::operator()(int32_t i) const {
  if (i < 0 || i >= N) ProgramError(prgutil::PrgName, "GRD::OPERATOR() INPUT INDEX NOT IN RAGNE!");
  return V[i];
}

// Reads up to N numbers, each multiplied by the current scale. On the first failed extraction it
// returns with the stream in its failed state, and the values not yet read stay as they were.
std::istream& operator>>(std::istream& is, gpt2_grd& g) {
  for (int32_t i = 0; i < g.N; ++i) {
    long double v = 0.0L;
    if (!(is >> v)) return is;
    g(i) = v * gpt2_grdns::scale;
  }
  return is;
}

// The scale is applied again on output, with field width Width and NDec decimals. No separator is
// written beyond the width.
std::ostream& operator<<(std::ostream& os, const gpt2_grd& g) {
  for (int32_t i = 0; i < g.N; ++i)
    os << std::setw(gpt2_grdns::Width) << std::setprecision(gpt2_grdns::NDec) << g(i) * gpt2_grdns::scale;
  return os;
}

namespace {

// Longest line of a grid file; a cell line holds 34 numbers in about 220.
constexpr std::size_t kGridMaxLine = 4096;
// Numbers on a cell line: latitude, longitude and 32 values.
constexpr std::size_t kGridWords = 34;

[[noreturn]] void GridError(const char* what) {
  // Every grid-file failure goes through this message, with what naming the part that failed.
  const std::string msg = std::string("GRID DATA FILE FOR GPT2 TROPOSHPERE MODEL CORRUPTED (") + what + ")!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

[[noreturn]] void GridLineError(int32_t k, const char* what) {
  // what starts with a space, so k = 3 and " TOO LONG" give "3. DATA LINE TOO LONG".
  const std::string s = std::to_string(k) + ". DATA LINE" + what;
  GridError(s.c_str());
}

// Latitude and longitude at the start of a cell line.
bool LatLon(const std::string& line, long double& F, long double& L) {
  // Both of the first two words must parse; further words are not looked at here.
  const std::vector<std::string> w = Words(line);
  return w.size() >= 2 && ToLDouble(w[0], F) && ToLDouble(w[1], L);
}

// Position of a coordinate on a grid axis; false when it lies off the nodes
// by more than a hundredth of the spacing or outside the n nodes.
bool GridIndex(long double x, long double x0, long double dx, int32_t n, int32_t& ix) {
  // For example x = 47.5, x0 = -87.5 and dx = 5 give r = 27 exactly. x = 47.53 gives r = 27.006,
  // which is still node 27 because the offset is within 0.01. A node index of n or more is
  // rejected.
  const long double r = (x - x0) / dx;
  const long double rr = std::round(r);
  if (std::fabs(r - rr) > 0.01L || rr < 0.0L || rr > n - 1) return false;
  ix = static_cast<int32_t>(rr);
  return true;
}

}  // namespace

gTM_GPT2::gTM_GPT2() = default;

// A null name is stored as the empty string.
void gTM_GPT2::SetFile(const char* f) { file = f != nullptr ? f : ""; }

void gTM_GPT2::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  // The first line is the header and is not parsed. A longLine of 1 is reported as a header
  // failure; larger values are reported against the cell lines below.
  if (!txtline::ReadLines(file, kGridMaxLine, lines, longLine) || longLine == 1 || lines.empty())
    GridError("READING HEADER");
  // The cell lines; blank lines hold nothing and are passed over.
  std::vector<const std::string*> cells;
  for (std::size_t l = 1; l < lines.size(); ++l)
    if (!txtline::IsBlank(lines[l])) cells.push_back(&lines[l]);
  if (longLine > 1) GridLineError(static_cast<int32_t>(cells.size()) + 1, " TOO LONG");

  // Counting pass: extent and spacing from the coordinates.
  long double Fa = 0, La = 0, Fb = 0, Lb = 0;
  // The first two cells fix the first longitude step. They must share a latitude, and the second
  // longitude must be larger.
  if (cells.empty() || !LatLon(*cells[0], Fa, La)) GridError("READING 1. DATA LINE");
  if (cells.size() < 2 || !LatLon(*cells[1], Fb, Lb)) GridError("READING 2. DATA LINE");
  if (std::fabs(Fa - Fb) > 0.01L) GridError("LATITUDE 1 - 2");
  if (Lb <= La) GridError("LONGITUDE 1 <= LONGITUDE 2");
  minF = maxF = Fa;
  dF = 0.0L;
  minL = La;
  maxL = Lb;
  dL = Lb - La;
  long double Fp = Fb, Lp = Lb;
  // Within a row (latitude change <= 0.001) the longitude extent grows, and dL takes the step
  // between neighbours where that differs from the current dL. A change of row sets dF to the
  // previous latitude minus the new one, so rows must run from north to south for dF to be
  // positive.
  for (std::size_t k = 2; k < cells.size(); ++k) {
    long double F = 0, L = 0;
    if (!LatLon(*cells[k], F, L)) {
      const std::string s = "READING " + std::to_string(k + 1) + ". DATA LINE";
      GridError(s.c_str());
    }
    if (std::fabs(F - Fp) <= 0.001L) {
      if (L > Lp && std::fabs((L - Lp) - dL) > 0.001L) dL = L - Lp;
      if (L < minL) minL = L;
      if (L > maxL) maxL = L;
    } else {
      if (std::fabs((Fp - F) - dF) > 0.001L) dF = Fp - F;
      if (F < minF) minF = F;
      if (F > maxF) maxF = F;
    }
    Fp = F;
    Lp = L;
  }
  nLine = static_cast<int32_t>(cells.size());
  // A single row, latitudes that increase from row to row, or extents that
  // make no grid of the counted lines.
  if (!(dF > 0.0L) || !(dL > 0.0L)) GridError("#LONGITUDE, #LATITUDE");
  // The 1e-6 keeps floor from dropping a count when the quotient falls just below an integer. For
  // example longitudes 0 .. 355 by 5 give 72 columns, and latitudes -90 .. 90 by 5 give 37 rows,
  // so the file must hold 72 * 37 = 2664 cells.
  const long double nl = std::floor((maxL - minL) / dL + 1e-6L) + 1.0L;
  const long double nf = std::floor((maxF - minF) / dF + 1e-6L) + 1.0L;
  if (!(nl >= 2.0L) || !(nf >= 2.0L) || nl * nf != static_cast<long double>(nLine)) GridError("#LONGITUDE, #LATITUDE");
  nL = static_cast<int32_t>(nl);
  nF = static_cast<int32_t>(nf);
  // A grid is global when one more step closes the circle. For example 355 - 0 + 5 = 360.
  global = std::fabs(maxL - minL + dL - 360.0L) < 0.001L;

  // Each grid is nF rows by nL columns. Row 0 is the smallest latitude minF, whatever order the
  // file uses.
  pG.Resize(nF, nL, gpt2_grd());
  tG.Resize(nF, nL, gpt2_grd());
  qG.Resize(nF, nL, gpt2_grd());
  dtG.Resize(nF, nL, gpt2_grd());
  aWG.Resize(nF, nL, gpt2_grd());
  aHG.Resize(nF, nL, gpt2_grd());
  hN.Resize(nF, nL, 0.0L);
  hH.Resize(nF, nL, 0.0L);
  // Each line fills a distinct node, and nLine equals nF * nL, so after the pass every node has
  // been filled exactly once.
  matrix<char> filled(nF, nL, 0);

  // Reading pass: every line is placed by its coordinates, once.
  for (int32_t k = 0; k < nLine; ++k) {
    const int32_t lineNo = k + 1;
    const std::vector<std::string> w = Words(*cells[k]);
    long double v[kGridWords];
    // Extra or missing numbers on a cell line are errors here, not only a failure to parse.
    if (w.size() != kGridWords) {
      const std::string s = "READING " + std::to_string(lineNo) + ". DATA LINE";
      GridError(s.c_str());
    }
    for (std::size_t j = 0; j < kGridWords; ++j) {
      if (!ToLDouble(w[j], v[j])) {
        const std::string s = "READING " + std::to_string(lineNo) + ". DATA LINE";
        GridError(s.c_str());
      }
    }
    int32_t ir = 0, ic = 0;
    if (!GridIndex(v[0], minF, dF, nF, ir) || !GridIndex(v[1], minL, dL, nL, ic))
      GridLineError(lineNo, " NOT ON THE GRID");
    if (filled(ir, ic) != 0) GridLineError(lineNo, " REPEATS A GRID POINT");
    filled(ir, ic) = 1;

    // The 32 values follow the coordinates in this order: five each of p, T, Q and dT, then the
    // two heights, then five each of aH and aW. Q, dT, aH and aW are scaled by 0.001.
    const long double* q = v + 2;
    // Each group is five coefficients for the mean, the annual pair and the semiannual pair, in
    // the order that GetZenithDelay's X reads them.
    auto take = [&](gpt2_grd& g, long double s) {
      gpt2_grdns::scale = s;
      for (int32_t i = 0; i < 5; ++i) g(i) = q[i] * gpt2_grdns::scale;
      q += 5;
    };
    take(pG(ir, ic), 1.0L);
    take(tG(ir, ic), 1.0L);
    take(qG(ir, ic), 0.001L);
    take(dtG(ir, ic), 0.001L);
    hN(ir, ic) = q[0];
    hH(ir, ic) = q[1];
    q += 2;
    take(aHG(ir, ic), 0.001L);
    take(aWG(ir, ic), 0.001L);
  }
}

void gTM_GPT2::SetAtmParams(const flh& pos) {
  // Needs a prior ReadFile of the grid for this object.
  if (!IsRead()) ProgramError(prgutil::PrgName, "GRID DATA FOR GPT2 TROPOSPHERE MODEL NOT READ!");
  // Latitude goes to degrees, the unit of the grid axes.
  ptF = pos.GetF() / kDeg;
  // Longitude onto the grid's axis [minL, minL + 360): a grid written from 0
  // to 360 deg and one written from -180 to 180 deg serve the same stations.
  long double lon = std::fmod(pos.GetL() / kDeg - minL, 360.0L);
  if (lon < 0.0L) lon += 360.0L;
  // Adding 360 to a tiny negative remainder can round to exactly 360. This folds it back to 0, so
  // ptL stays in [minL, minL + 360).
  if (lon >= 360.0L) lon -= 360.0L;
  ptL = minL + lon;
  pth = pos.GetH();
  gPt = TropGravityFactor(pos.GetF(), pos.GetH());

  int32_t ixF1 = 0, ixF2 = 0;
  // Beyond the outermost rows both latitude indices sit on the edge row. Interpolate then works
  // within that single row.
  if (ptF < minF) {
    ixF1 = ixF2 = 0;
  } else if (ptF >= maxF) {
    ixF1 = ixF2 = nF - 1;
  } else {
    // For example minF = -87.5, dF = 5 and ptF = 46.1 give 26.72, so ixF1 = 26 with F1 = 42.5 and
    // F2 = 47.5. The clamp catches rounding just below maxF.
    ixF1 = static_cast<int32_t>((ptF - minF) / dF);
    if (ixF1 > nF - 2) ixF1 = nF - 2;
    ixF2 = ixF1 + 1;
  }
  F1 = minF + dF * ixF1;
  F2 = minF + dF * ixF2;

  int32_t ixL1 = 0, ixL2 = 0;
  // ptL is never below minL after the fold. Up to maxL the cell is found directly; at maxL a
  // global grid pairs the last column with the first.
  if (ptL <= maxL) {
    ixL1 = static_cast<int32_t>((ptL - minL) / dL);
    if (ixL1 >= nL - 1) {
      ixL1 = nL - 1;
      ixL2 = global ? 0 : nL - 1;
    } else {
      ixL2 = ixL1 + 1;
    }
  } else if (global) {
    // Between the last column and the first, the axis continued past a turn.
    ixL1 = nL - 1;
    ixL2 = 0;
  } else {
    // Outside a regional grid: the nearer edge column.
    ixL1 = ixL2 = (ptL - maxL <= minL + 360.0L - ptL) ? nL - 1 : 0;
  }
  L1 = minL + dL * ixL1;
  // In the wrapped case L2 lies one step past L1 instead of back at minL, so ptL stays between L1
  // and L2. For example L1 = 355, dL = 5 and ptL = 357 give L2 = 360.
  L2 = (ixL2 == 0 && ixL1 == nL - 1) ? L1 + dL : minL + dL * ixL2;

  // The corners go (F1, L1), (F1, L2), (F2, L2), (F2, L1). Interpolate reads Y[0] .. Y[3] in this
  // order.
  IX[0][0] = ixF1;
  IX[0][1] = ixL1;
  IX[1][0] = ixF1;
  IX[1][1] = ixL2;
  IX[2][0] = ixF2;
  IX[2][1] = ixL2;
  IX[3][0] = ixF2;
  IX[3][1] = ixL1;
}

long double gTM_GPT2::Interpolate(const long double (&Y)[4]) const {
  // Equal column indices mean a clamped longitude, and equal row indices a clamped latitude. A
  // clamped row interpolates in longitude only, with weights w and 1 - w (w = 1 on a single node
  // as well). A clamped column interpolates between Y[0] and Y[3] in latitude only. Otherwise the
  // interpolation is bilinear over all four corners.
  const bool oneCol = IX[0][1] == IX[1][1];
  const long double w = oneCol ? 1.0L : SetP(ptL, L1, L2);
  if (IX[0][0] == IX[3][0]) return LinearInterpolate(w, Y[0], 1.0L - w, Y[1]);
  if (oneCol) return LinearInterpolate(ptF, F1, F2, Y[0], Y[3]);
  return BiLinearInterpolate(ptL, ptF, L1, L2, F1, F2, Y[0], Y[1], Y[2], Y[3]);
}

void gTM_GPT2::GetZenithDelay(gTropDelay& td, const flh&, const mjd& eph) {
  // Also needs the SetAtmParams call for the station, because the corners IX and the point ptF,
  // ptL, pth come from there.
  if (!IsRead()) ProgramError(prgutil::PrgName, "GRID DATA FOR GPT2 TROPOSPHERE MODEL NOT READ!");
  const long double D = static_cast<long double>(eph.GetMJDay()) - 51544.5L;
  // These are the annual and semiannual phases of the day. X sums the mean, A1/B1 and A2/B2 terms
  // for one grid node.
  const long double cosfy = std::cos(2.0L * kPi * D / 365.25L);
  const long double sinfy = std::sin(2.0L * kPi * D / 365.25L);
  const long double coshy = std::cos(4.0L * kPi * D / 365.25L);
  const long double sinhy = std::sin(4.0L * kPi * D / 365.25L);
  auto X = [&](const gpt2_grd& g) {
    return g(A0) + g(A1) * cosfy + g(B1) * sinfy + g(A2) * coshy + g(B2) * sinhy;
  };

  long double p[4], T[4], Q[4], ah[4], aw[4];
  for (int32_t c = 0; c < 4; ++c) {
    const int32_t r = IX[c][0], k = IX[c][1];
    // redh is the height difference over which temperature and pressure are reduced at this
    // corner.
    const long double redh = (pth - hN(r, k)) - hH(r, k);
    const long double T0 = X(tG(r, k));
    const long double p0 = X(pG(r, k));
    Q[c] = X(qG(r, k));
    const long double dT = X(dtG(r, k));
    // T is taken out of kelvin with 273.15. TInt is put back with the same constant below.
    T[c] = T0 + dT * redh - 273.15L;
    // Q raises the temperature used in the exponential pressure reduction. The reduced pressure is
    // divided by 100.
    const long double Tv = T0 * (1.0L + 0.6077L * Q[c]);
    p[c] = p0 * std::exp(-gMean * dMtr / (Rg * Tv) * redh) / 100.0L;
    ah[c] = X(aHG(r, k));
    aw[c] = X(aWG(r, k));
  }
  const long double pInt = Interpolate(p);
  const long double TInt = Interpolate(T);
  const long double QInt = Interpolate(Q);
  // aH and aW stay in the object. The GPT2 mapping function reads them through GetCoeffAH and
  // GetCoeffAW.
  aH = Interpolate(ah);
  aW = Interpolate(aw);
  // Water-vapour pressure comes from the interpolated specific humidity and pressure.
  const long double e = QInt * pInt / (0.622L + 0.378L * QInt);

  td.tdry = 0.002277L * pInt / gPt;
  td.twet = 0.002277L * (1255.0L / (TInt + 273.15L) + 0.05L) * e / gPt;
  // The last values are kept for reading after the call.
  pLast = pInt;
  TLast = TInt;
  eLast = e;
  QLast = QInt;
}

// ---------------------------------------------------------------------------
// VMF1 point-series file.

namespace {

// Longest record line: a year of six-hourly triples takes about 40000 characters.
constexpr std::size_t kVmfMaxLine = 1u << 20;

[[noreturn]] void VmfLineError(const std::string& file, int32_t lineNo, const char* what) {
  // The file name and the line number (counted from 1) go into every record error.
  const std::string msg = "ERROR READING VMF1 TROPOSPHERE MODEL FILE " + file + " (LINE " + std::to_string(lineNo) +
                          ": " + what + ")!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

// Comment lines start with "#" or white space; empty lines hold nothing.
bool IsVmfRecord(const std::string& line) {
  // A record must start with a visible character other than "#".
  return !line.empty() && line[0] != '#' && !std::isspace(static_cast<unsigned char>(line[0]));
}

// Checks one record line and gives its words and its number of values; every
// value must be there as a number and the epochs must increase.
int32_t CheckVmfRecord(const std::string& file, int32_t lineNo, const std::string& line,
                       std::vector<std::string>& w) {
  // Layout: point name, label, value count n, then n triples of integer day, seconds of day and
  // value. For example "STA zh 2 55000 0 2.3 55000 21600 2.31" gives epochs 55000.0 and 55000.25.
  // Words beyond the 3 + 3n used are not checked.
  w = Words(line);
  int32_t n = 0;
  if (w.size() < 3 || !ToInt(w[2], n) || n < 1) VmfLineError(file, lineNo, "NUMBER OF VALUES NOT VALID");
  if ((w.size() - 3) / 3 < static_cast<std::size_t>(n)) VmfLineError(file, lineNo, "RECORD NOT COMPLETE");
  long double prev = 0.0L;
  for (int32_t j = 0; j < n; ++j) {
    int32_t day = 0;
    long double sec = 0.0L, val = 0.0L;
    if (!ToInt(w[3 + 3 * j], day) || day < 0 || !ToLDouble(w[4 + 3 * j], sec) || !ToLDouble(w[5 + 3 * j], val))
      VmfLineError(file, lineNo, "VALUE NOT A NUMBER");
    const long double t = day + sec / 86400.0L;
    // Within one record the epochs must rise strictly; equal epochs are rejected.
    if (j > 0 && !(t > prev)) VmfLineError(file, lineNo, "EPOCHS NOT INCREASING");
    prev = t;
  }
  return n;
}

}  // namespace

void gVMF1File::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  if (!txtline::ReadLines(file, kVmfMaxLine, lines, longLine)) {
    const std::string msg = "VMF1 TROPOSPHERE MODEL FILE " + file + " CAN NOT BE READ!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
  // Here longLine is taken as the line number to report, unlike in the GPT2 grid reader.
  if (longLine > 0) VmfLineError(file, longLine, "LINE TOO LONG");

  // Counting pass.
  std::vector<std::string> w;
  // The counting pass checks every record and sizes the flat arrays. The reading pass fills them,
  // so record i owns ndata[i] entries from offset first[i].
  int64_t total = 0;
  int32_t count = 0, longest = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (!IsVmfRecord(lines[l])) continue;
    const int32_t n = CheckVmfRecord(file, static_cast<int32_t>(l) + 1, lines[l], w);
    total += n;
    ++count;
    if (n > longest) longest = n;
  }
  if (count == 0) {
    const std::string msg = "VMF1 TROPOSPHERE MODEL FILE " + file + " HOLDS NO RECORD!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
  // The offsets at and first are int32, so the total is checked before any array is sized.
  if (total > INT32_MAX) VmfLineError(file, static_cast<int32_t>(lines.size()), "TOO MANY VALUES");

  npts = count;
  // nrec is the largest value count of any record.
  nrec = longest;
  pt.assign(npts, std::string());
  label.assign(npts, std::string());
  ndata.assign(npts, 0);
  first.assign(npts, 0);
  ephs.assign(static_cast<std::size_t>(total), 0.0L);
  data.assign(static_cast<std::size_t>(total), 0.0L);

  // Reading pass over the same lines.
  int32_t i = 0, at = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (!IsVmfRecord(lines[l])) continue;
    // Both passes skip the same lines, so i cannot pass npts unless the two passes disagree.
    if (i >= npts) ProgramError(prgutil::PrgName, "ERROR READING VMF1 TROPOSPHERE MODEL FILE (I>N)!");
    const int32_t n = CheckVmfRecord(file, static_cast<int32_t>(l) + 1, lines[l], w);
    pt[i] = w[0];
    label[i] = w[1];
    ndata[i] = n;
    first[i] = at;
    for (int32_t j = 0; j < n; ++j) {
      int32_t day = 0;
      long double sec = 0.0L;
      // The same line passed CheckVmfRecord just above, so these conversions are not checked
      // again.
      ToInt(w[3 + 3 * j], day);
      ToLDouble(w[4 + 3 * j], sec);
      ephs[at + j] = day + sec / 86400.0L;
      ToLDouble(w[5 + 3 * j], data[at + j]);
    }
    at += n;
    ++i;
  }
}

// Keeps scanning to the end, so the last matching record wins over earlier duplicates. The label
// may match either spelling given, and -1 means no match.
int32_t gVMF1File::Find(const std::string& point, const char* label1, const char* label2) const {
  int32_t ix = -1;
  for (int32_t i = 0; i < npts; ++i)
    if (pt[i] == point && (label[i] == label1 || label[i] == label2)) ix = i;
  return ix;
}

long double gVMF1File::Interpolate(int32_t i, long double t) const {
  // A bad index, such as -1 from Find, gives 0, so a missing point yields a zero value instead of
  // an error.
  if (i < 0 || i >= npts) return 0.0L;
  const int32_t n = ndata[i];
  const long double* e = ephs.data() + first[i];
  const long double* v = data.data() + first[i];
  // Outside the record's span the end value is held, with no extrapolation.
  if (t <= e[0]) return v[0];
  if (t >= e[n - 1]) return v[n - 1];
  // First interval with e(s-1) <= t <= e(s).
  const int32_t i2 = static_cast<int32_t>(std::lower_bound(e + 1, e + n, t) - e);
  const int32_t i1 = i2 - 1;
  // Cubic needs an epoch before i1 and one after i2. In the first and last intervals it falls back
  // to linear.
  if (gTMns::intType != 0 && i1 >= 1 && i2 <= n - 2) {
    long double p0 = 0, p1 = 0, p2 = 0, p3 = 0;
    SetP(e[i1 - 1], e[i1], e[i2], e[i2 + 1], v[i1 - 1], v[i1], v[i2], v[i2 + 1], p0, p1, p2, p3);
    return CubicInterpolate(SetXN(t, e[i1], e[i2]), p0, p1, p2, p3);
  }
  const long double w = SetP(t, e[i1], e[i2]);
  return LinearInterpolate(w, v[i1], 1.0L - w, v[i2]);
}

bool gVMF1File::Span(int32_t i, long double& t0, long double& t1, long double& step) const {
  if (i < 0 || i >= npts) return false;
  const long double* e = ephs.data() + first[i];
  const int32_t n = ndata[i];
  t0 = e[0];
  t1 = e[n - 1];
  step = 0.0L;
  // The step is the widest gap between epochs. SeriesCoverage uses it as its tolerance.
  for (int32_t j = 1; j < n; ++j) step = std::max(step, e[j] - e[j - 1]);
  return true;
}

namespace {

// The warning for a point missing from the file, once per point.
void WarnMissing(std::set<std::string>& warned, const std::string& point, const std::string& file,
                 const char* what) {
  // insert fails for a point already warned about, so each point is reported once per object.
  if (!warned.insert(point).second) return;
  const std::string msg = std::string(what) + " FOR POINT " + point + " NOT IN FILE " + file;
  ProgramWarning(prgutil::PrgName, msg.c_str());
}

}  // namespace

void gTM_VMF1::SetFile(const char* f) {
  vf.SetFile(f);
  // Record indexes from an earlier file are dropped, so SetPoint must be called again after a new
  // file is set.
  ixH = ixW = -1;
}

void gTM_VMF1::SetPoint(const char* pti) {
  const std::string point = pti != nullptr ? pti : "";
  // The zenith series are found by label "zh" or "ZH" and "zw" or "ZW". An index of -1 makes
  // GetZenithDelay give 0.
  ixH = vf.Find(point, "zh", "ZH");
  ixW = vf.Find(point, "zw", "ZW");
  if (ixH == -1) WarnMissing(warnedH, point, vf.GetFile(), "ZENITH HYDROSTATIC DELAYS");
  if (ixW == -1) WarnMissing(warnedW, point, vf.GetFile(), "ZENITH WETT DELAYS");
}

void gTM_VMF1::GetZenithDelay(gTropDelay& td, const mjd& eph) const {
  // The decimal MJD is compared directly with the day + seconds/86400 epochs stored by ReadFile.
  const long double t = eph.GetMJDDec();
  td.tdry = vf.Interpolate(ixH, t);
  td.twet = vf.Interpolate(ixW, t);
}

// ---------------------------------------------------------------------------
// Mapping functions.

// Chao (1972).
void gMF_Chao::GetMappFunction(gTropDelay& td, long double E) const {
  if (BelowHorizon(td, E)) return;
  // E is in radians. The dry and wet fractions differ only in their two constants.
  td.mfdry = 1.0L / (std::sin(E) + 0.00143L / (std::tan(E) + 0.0445L));
  td.mfwet = 1.0L / (std::sin(E) + 0.00035L / (std::tan(E) + 0.0017L));
}

// Davis et al. (1985), CfA-2.2, on the standard atmosphere.
gMF_Davis::gMF_Davis() {
  using namespace stdAtm;
  // The coefficients depend only on the standard atmosphere, so they are formed once at
  // construction. The same mapping serves dry and wet.
  alpha = -5.93L - 0.0359L * T0;
  a = 0.001185L * (1.0L + 0.00006071L * (p0 - 1000.0L) - 0.0001471L * e0 + 0.003072L * (T0 - 20.0L) +
                   0.01965L * (alpha + 6.5L));
  b = 0.001144L * (1.0L + 0.00001164L * (p0 - 1000.0L) + 0.0002795L * e0 + 0.003109L * (T0 - 20.0L) +
                   0.03038L * (alpha + 6.5L));
  c = -0.009L;
}

void gMF_Davis::GetMappFunction(gTropDelay& td, long double E) const {
  if (BelowHorizon(td, E)) return;
  const long double mf = 1.0L / (std::sin(E) + a / (std::tan(E) + b / (std::sin(E) + c)));
  td.mfdry = mf;
  td.mfwet = mf;
}

// Marini and Murray (1973) continued fraction on the standard atmosphere
// at the station, normalised to 1 at the zenith.
void gMF_Marini::SetAtmParams(const flh& pos) {
  const StdAtmValues a = StdAtmAtHeight(pos.GetH());
  // ksi is the only value kept. GetMappFunction uses it with the fixed 0.01.
  const long double A = 0.002357L * a.p + 0.000141L * a.e;
  const long double K = 1.163L - 0.00968L * std::cos(2.0L * pos.GetF()) - 0.00104L * a.T + 0.00001435L * a.p;
  const long double B = 1.084e-8L * a.p * a.T * K + 4.734e-8L * a.p * a.p / a.T * 2.0L / (3.0L - 1.0L / K);
  ksi = B / (A + B);
}

void gMF_Marini::GetMappFunction(gTropDelay& td, long double E) const {
  if (BelowHorizon(td, E)) return;
  const long double s = std::sin(E);
  // At s = 1 numerator and denominator are equal, so the mapping is 1 at the zenith.
  const long double mf = (1.0L + ksi / (1.0L + 0.01L)) / (s + ksi / (s + 0.01L));
  td.mfdry = mf;
  td.mfwet = mf;
}

// UNB3 (Collins and Langley), UNBabc coefficients.
void gMF_UNB3::SetAtmParams(const flh& pos) {
  const long double h = pos.GetH();
  const long double cf = std::cos(pos.GetF());
  // The a coefficients depend on height and cos(latitude) and are divided by 1000; b and c are
  // fixed.
  ad = (1.18972L - 0.000026855L * h + 0.10664L * cf) / 1000.0L;
  bd = 0.0035716L;
  cd = 0.082456L;
  aw = (0.61120L - 0.000035348L * h - 0.01526L * cf) / 1000.0L;
  bw = 0.0018576L;
  cw = 0.062741L;
}

void gMF_UNB3::GetMappFunction(gTropDelay& td, long double E) const {
  if (BelowHorizon(td, E)) return;
  const long double sinE = std::sin(E);
  td.mfdry = ContFrac(sinE, ad, bd, cd);
  td.mfwet = ContFrac(sinE, aw, bw, cw);
}

// Niell (1996), NMF coefficient table.
gMF_Niell::gMF_Niell()
    : fiNiell(15.0L * kDeg),
      adavg{1.2769934e-3L, 1.2683230e-3L, 1.2465397e-3L, 1.2196049e-3L, 1.2045996e-3L},
      bdavg{2.9153695e-3L, 2.9152299e-3L, 2.9288445e-3L, 2.9022565e-3L, 2.9024912e-3L},
      cdavg{62.610505e-3L, 62.837393e-3L, 63.721774e-3L, 63.824265e-3L, 64.258455e-3L},
      adamp{0.0L, 1.2709626e-5L, 2.6523662e-5L, 3.4000452e-5L, 4.1202191e-5L},
      bdamp{0.0L, 2.1414979e-5L, 3.0160779e-5L, 7.2562722e-5L, 11.723375e-5L},
      cdamp{0.0L, 9.0128400e-5L, 4.3497037e-5L, 84.795348e-5L, 170.37206e-5L},
      adht(2.53e-5L),
      bdht(5.49e-3L),
      cdht(1.14e-3L),
      awpov{5.8021897e-4L, 5.6794847e-4L, 5.8118019e-4L, 5.9727542e-4L, 6.1641693e-4L},
      bwpov{1.4275268e-3L, 1.5138625e-3L, 1.4572752e-3L, 1.5007428e-3L, 1.7599082e-3L},
      cwpov{4.3472961e-2L, 4.6729510e-2L, 4.3908931e-2L, 4.4626982e-2L, 5.4736038e-2L} {}

void gMF_Niell::SetAtmParams(const flh& pos) {
  // Niell (1996): the coefficients are interpolated linearly in latitude
  // between the 15-deg rows and held at the 15- and 75-deg rows beyond them.
  const long double r = std::fabs(pos.GetF()) / fiNiell - 1.0L;  // row position
  // For example |latitude| = 40 deg gives r = 1.667, so ix = 1 and w = 0.667. Up to 15 deg r <= 0
  // keeps row 0, and from 75 deg r >= 4 selects row 4 in full.
  int32_t ix = 0;                                                 // lower table row
  long double w = 0.0L;                                           // weight of row ix + 1
  if (r >= 4.0L) {
    ix = 3;
    w = 1.0L;
  } else if (r > 0.0L) {
    ix = static_cast<int32_t>(r);
    w = r - ix;
  }
  auto row = [&](const long double (&t)[5]) { return t[ix] + (t[ix + 1] - t[ix]) * w; };
  ad1 = row(adavg);
  ad2 = row(adamp);
  bd1 = row(bdavg);
  bd2 = row(bdamp);
  cd1 = row(cdavg);
  cd2 = row(cdamp);
  aw = row(awpov);
  bw = row(bwpov);
  cw = row(cwpov);
  // The seasons of the southern hemisphere are half a year later.
  seasonShift = pos.GetF() < 0.0L ? 365.25L / 2.0L : 0.0L;
}

void gMF_Niell::GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E) {
  if (BelowHorizon(td, E)) return;
  // Days from 28 January; the year is taken as 365.25 days from 1980.
  const long double dy = static_cast<long double>(eph.GetMJDay()) - 44239.0L + 1.0L - 28.0L + seasonShift;
  // The seasonal term changes once a day: its cosine (of a large argument)
  // is kept for the day.
  if (!(dy == seasonDay)) {
    // The cached day is compared exactly, so any change in dy, including a hemisphere switch
    // through seasonShift, recomputes the cosine.
    seasonDay = dy;
    seasonCos = std::cos(2.0L * kPi * dy / 365.25L);
  }
  // Niell (1996): the amplitude is subtracted, so that the winter
  // (around 28 January in the north) has the larger mapping.
  const long double s = seasonCos;
  // The seasonal coefficients are stored in the object, which is why this method is not const.
  ad = ad1 - ad2 * s;
  bd = bd1 - bd2 * s;
  cd = cd1 - cd2 * s;
  const long double sinE = std::sin(E);
  // The height term vanishes at the zenith, where 1/sinE and the fraction are both 1. It grows
  // with height in km and toward the horizon.
  td.mfdry = ContFrac(sinE, ad, bd, cd) + (1.0L / sinE - ContFrac(sinE, adht, bdht, cdht)) * pos.GetH() / 1000.0L;
  td.mfwet = ContFrac(sinE, aw, bw, cw);
}

// VMF1 (Boehm, Werl and Schuh 2006) with the height correction of Niell
// (1996), as in the IERS Conventions 2010 software (vmf1_ht.f).
void gMF_VMF1::SetFile(const char* f) {
  vf.SetFile(f);
  ixH = ixW = -1;
}

void gMF_VMF1::SetPoint(const char* pti) {
  const std::string point = pti != nullptr ? pti : "";
  ixH = vf.Find(point, "ah", "AH");
  ixW = vf.Find(point, "aw", "AW");
  if (ixH == -1) WarnMissing(warnedH, point, vf.GetFile(), "HYDROSTATIC COEFFICINETS A");
  if (ixW == -1) WarnMissing(warnedW, point, vf.GetFile(), "WETT COEFFICINETS A");
}

void gMF_VMF1::GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E) {
  const long double t = eph.GetMJDDec();
  vmf1_ht(vf.Interpolate(ixH, t), vf.Interpolate(ixW, t), eph, pos, E, td);
}

void gMF_VMF1::GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E, long double ah,
                               long double aw) {
  vmf1_ht(ah, aw, eph, pos, E, td);
}

void gMF_VMF1::vmf1_ht(long double ah, long double aw, const mjd& eph, const flh& pos, long double E,
                       gTropDelay& td) {
  if (BelowHorizon(td, E)) return;
  // Unlike Niell no shift is added to the day. The southern phase comes from phh = pi below.
  const long double dy = static_cast<long double>(eph.GetMJDay()) - 44239.0L + 1.0L - 28.0L;
  const long double fi = pos.GetF();
  // The hemisphere picks the phase and the two amplitudes of the c coefficient. They are set on
  // every call.
  if (fi < 0.0L) {
    phh = kPi;
    c11h = 0.007L;
    c10h = 0.002L;
  } else {
    phh = 0.0L;
    c11h = 0.005L;
    c10h = 0.001L;
  }
  // At the equator 1 - cos(fi) is 0, so ch = c0h. Toward the poles the seasonal term adds in full.
  const long double ch =
      c0h + ((std::cos(2.0L * kPi * dy / 365.25L + phh) + 1.0L) * c11h / 2.0L + c10h) * (1.0L - std::cos(fi));
  const long double sinE = std::sin(E);
  // This is the same height correction as in gMF_Niell, with this class's adht, bdht and cdht.
  td.mfdry = ContFrac(sinE, ah, bh, ch) + (1.0L / sinE - ContFrac(sinE, adht, bdht, cdht)) * pos.GetH() / 1000.0L;
  td.mfwet = ContFrac(sinE, aw, bw, cw);
}

// ---------------------------------------------------------------------------
// Selector.

gTropModel::gTropModel() : TropM(gTMns::SAASTAMOINEN), MappF(gTMns::NIELL), IntT(gTMns::LINEAR) {}

void gTropModel::SetTropModel(int16_t tm) {
  // The value is stored first and replaced by Saastamoinen with a warning when it lies outside
  // SAASTAMOINEN .. VMF1TM.
  TropM = tm;
  if (tm < gTMns::SAASTAMOINEN || tm > gTMns::VMF1TM) {
    ProgramWarning(prgutil::PrgName, "TROPOSPHERE MODEL NOT SET CORRECTLY - USING DEFAULT: SAASTAMOINEN!");
    TropM = gTMns::SAASTAMOINEN;
  }
}

void gTropModel::SetMappFunction(int16_t mf) {
  // Out-of-range values fall back to Niell with a warning.
  MappF = mf;
  if (mf < gTMns::NIELL || mf > gTMns::GPT2MF) {
    ProgramWarning(prgutil::PrgName, "TROPOSPHERE MAPPING FUNCTION NOT SET CORRECTLY - USING DEFAULT: NIELL!");
    MappF = gTMns::NIELL;
  }
}

void gTropModel::SetInterpType(int16_t it) {
  // Only LINEAR and CUBIC are accepted; anything else becomes LINEAR with a warning.
  IntT = it;
  if (it != gTMns::LINEAR && it != gTMns::CUBIC) {
    ProgramWarning(prgutil::PrgName,
                   "INTERPOLATION ALGORITHM OF VMF1 DATA NOT SET CORRECTLY - USING DEFAULT: LINEAR!");
    IntT = gTMns::LINEAR;
  }
}

bool gTropModel::NeedsVMF1File() const { return TropM == gTMns::VMF1TM || MappF == gTMns::VMF1; }

bool gTropModel::NeedsGPT2File() const { return TropM == gTMns::GPT2; }

void gTropModel::SetVMF1File(const char* f) {
  // The same file goes to both VMF1 users. ReadFile decides whether it is read once or twice.
  tVmf1.SetFile(f);
  mVmf1.SetFile(f);
}

void gTropModel::SetGPT2File(const char* f) { tGPT2.SetFile(f); }

void gTropModel::ReadFile() {
  // Only the files the chosen model and function need are read. GPT2MF reads no file of its own,
  // because it takes its coefficients from tGPT2.
  if (TropM == gTMns::GPT2) tGPT2.ReadFile();
  const bool zenithVmf1 = TropM == gTMns::VMF1TM;
  if (zenithVmf1) tVmf1.ReadFile();
  if (MappF == gTMns::VMF1) {
    // One file serves both VMF1 parts; it is read once.
    if (zenithVmf1 && tVmf1.GetSeries().GetFile() == mVmf1.GetSeries().GetFile())
      mVmf1.SetSeries(tVmf1.GetSeries());
    else
      mVmf1.ReadFile();
  }
}

void gTropModel::SetPoint(const char* name) {
  // Must follow ReadFile, because Find searches the records that were read. Other models need no
  // point.
  if (TropM == gTMns::VMF1TM) tVmf1.SetPoint(name);
  if (MappF == gTMns::VMF1) mVmf1.SetPoint(name);
}

namespace {

// Empty when record ix of f serves first .. last (decimal MJD); what names
// the record's values in the message.
std::string SeriesCoverage(const gVMF1File& f, int32_t ix, const char* what, const std::string& point,
                           const mjd& first, const mjd& last, const char* obsKind, const std::string& obsFile) {
  long double t0 = 0, t1 = 0, step = 0;
  // An index of -1 makes Span fail, which is reported as the point missing from the file.
  if (!f.Span(ix, t0, t1, step))
    return std::string(what) + " FOR POINT " + point + " NOT IN VMF1 TROPOSPHERE MODEL FILE " + f.GetFile() + "!";
  // A series may start or end up to one largest epoch gap outside the observations. For example t0
  // = 55000, first = 54999.9 and step = 0.25 pass, since 0.1 is not more than 0.25.
  if (!(t0 - first.GetMJDDec() > step) && !(last.GetMJDDec() - t1 > step)) return "";
  mjd m0, m1;
  // The series ends are assigned into mjd values for SpanText.
  m0 = t0;
  m1 = t1;
  return std::string(what) + " FOR POINT " + point + " IN VMF1 TROPOSPHERE MODEL FILE " + f.GetFile() +
         " COVER " + SpanText(m0, m1) + ", " + obsKind + " " + obsFile + " SPANS " + SpanText(first, last) + "!";
}

}  // namespace

std::string gTropModel::VMF1Coverage(const std::string& point, const mjd& first, const mjd& last,
                                     const char* obsKind, const std::string& obsFile) const {
  // The parts are checked in the order ZH, ZW, AH, AW. Only the first failing part is reported,
  // and an empty string means every chosen part covers the span.
  struct Part {
    bool chosen;
    const gVMF1File& f;
    const char *upper, *lower, *what;
  } parts[] = {
      {TropM == gTMns::VMF1TM, tVmf1.GetSeries(), "ZH", "zh", "ZENITH HYDROSTATIC DELAYS"},
      {TropM == gTMns::VMF1TM, tVmf1.GetSeries(), "ZW", "zw", "ZENITH WETT DELAYS"},
      {MappF == gTMns::VMF1, mVmf1.GetSeries(), "AH", "ah", "HYDROSTATIC COEFFICINETS A"},
      {MappF == gTMns::VMF1, mVmf1.GetSeries(), "AW", "aw", "WETT COEFFICINETS A"},
  };
  for (const Part& p : parts) {
    if (!p.chosen) continue;
    const std::string msg =
        SeriesCoverage(p.f, p.f.Find(point, p.lower, p.upper), p.what, point, first, last, obsKind, obsFile);
    if (!msg.empty()) return msg;
  }
  return "";
}

// Runs once per station before the epochs. VMF1 zenith delays need no parameters here but need
// SetPoint, and Chao, Davis, VMF1 and GPT2MF keep nothing per station.
void gTropModel::SetAtmParams(const flh& pos) {
  switch (TropM) {
    case gTMns::SAASTAMOINEN: tSaas.SetAtmParams(pos); break;
    case gTMns::HOPFIELD: tHopf.SetAtmParams(pos); break;
    case gTMns::GPT: tGPT.SetAtmParams(pos); break;
    case gTMns::GPT2: tGPT2.SetAtmParams(pos); break;
    case gTMns::VMF1TM: break;
    default: ProgramWarning(prgutil::PrgName, "TROPOSHPERE MODEL NOT SELECTED!");
  }
  switch (MappF) {
    case gTMns::NIELL: mNiell.SetAtmParams(pos); break;
    case gTMns::MARINI: mMarini.SetAtmParams(pos); break;
    case gTMns::UNB3: mUnb3.SetAtmParams(pos); break;
    case gTMns::CHAO:
    case gTMns::DAVIS:
    case gTMns::VMF1:
    case gTMns::GPT2MF: break;
    default: ProgramWarning(prgutil::PrgName, "TROPOSHPERE MAPPING FUNCTION NOT SELECTED!");
  }
}

void gTropModel::GetZenithDelay(gTropDelay& td, const flh& pos, const mjd& eph) {
  // An unknown model leaves td untouched. The GPT2 and VMF1 counters count the calls served by
  // those data sets.
  switch (TropM) {
    case gTMns::SAASTAMOINEN: tSaas.GetZenithDelay(td); break;
    case gTMns::HOPFIELD: tHopf.GetZenithDelay(td, pos); break;
    case gTMns::GPT: tGPT.GetZenithDelay(td, pos, eph); break;
    case gTMns::GPT2:
      tGPT2.GetZenithDelay(td, pos, eph);
      ++nGPT2;
      break;
    case gTMns::VMF1TM:
      tVmf1.GetZenithDelay(td, eph);
      ++nVMF1;
      break;
    default: break;
  }
}

void gTropModel::GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E) {
  // GPT2MF passes the aH and aW that the last tGPT2.GetZenithDelay left. It therefore needs the
  // GPT2 zenith model and that call for the same epoch and station first.
  switch (MappF) {
    case gTMns::NIELL: mNiell.GetMappFunction(td, pos, eph, E); break;
    case gTMns::CHAO: mChao.GetMappFunction(td, E); break;
    case gTMns::DAVIS: mDavis.GetMappFunction(td, E); break;
    case gTMns::MARINI: mMarini.GetMappFunction(td, E); break;
    case gTMns::UNB3: mUnb3.GetMappFunction(td, E); break;
    case gTMns::VMF1:
      mVmf1.GetMappFunction(td, pos, eph, E);
      ++nVMF1;
      break;
    case gTMns::GPT2MF:
      mVmf1.GetMappFunction(td, pos, eph, E, tGPT2.GetCoeffAH(), tGPT2.GetCoeffAW());
      ++nGPT2;
      break;
    default: break;
  }
}

void gTropModel::GetTropModel(char* s) const {
  const char* name = " *** No troposphere model used";
  switch (TropM) {
    case gTMns::SAASTAMOINEN: name = "Saastamoinen"; break;
    case gTMns::HOPFIELD: name = "Hopfield"; break;
    case gTMns::GPT: name = "GPT"; break;
    case gTMns::GPT2: name = "GPT2"; break;
    case gTMns::VMF1TM: name = "VIENNA"; break;
    default: break;
  }
  // The caller's buffer must hold the longest text, the 31 bytes of the "no model" string
  // including its terminator.
  std::strcpy(s, name);
}

void gTropModel::GetTropMappF(char* s) const {
  const char* name = " *** No troposphere mapping function used";
  switch (MappF) {
    case gTMns::NIELL: name = "Niell"; break;
    case gTMns::CHAO: name = "Chao"; break;
    case gTMns::DAVIS: name = "Davis"; break;
    case gTMns::MARINI: name = "Marini"; break;
    case gTMns::UNB3: name = "UNB3"; break;
    case gTMns::VMF1: name = "VMF1"; break;
    case gTMns::GPT2MF: name = "GPT2"; break;
    default: break;
  }
  // The caller's buffer must hold 42 bytes for the "no mapping function" text including its
  // terminator.
  std::strcpy(s, name);
}
