#include "GNSS/IonKlobuchar.h"

#include <cmath>
#include <istream>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// The reader reports under this name instead of the program's.
const char* const kFrameName = "Klobuchar iono";
constexpr std::size_t kMaxLine = 99;
constexpr int kToEnd = 1 << 20;

[[noreturn]] void HeaderError(const char* msg) { ProgramError(kFrameName, msg); }

// A number written as mantissa, exponent letter (D or E) and signed exponent:
// the two parts are cut apart at their columns and combined as m x 10^e.
bool MantExp(const std::string& line, int mpos, int mlen, int epos, int elen, long double& v) {
  long double m = 0;
  int32_t e = 0;
  if (!FieldToLDouble(line.c_str(), mpos, mlen, m) || !FieldToInt(line.c_str(), epos, elen, e)) return false;
  v = m * std::pow(10.0L, static_cast<long double>(e));
  return std::isfinite(v);
}

// The lenient form for the UTC parameters, which nothing uses: a field
// without digits reads as 0.
long double MantExpLenient(const std::string& line, int mpos, int mlen, int epos, int elen) {
  const long double m = FieldLDouble(line.c_str(), mpos, mlen);
  const int32_t e = FieldInt(line.c_str(), epos, elen);
  const long double v = m * std::pow(10.0L, static_cast<long double>(e));
  return std::isfinite(v) ? v : 0.0L;
}

bool Has(const std::string& line, const char* label) { return line.find(label) != std::string::npos; }

}  // namespace

IonKlobuchar::IonKlobuchar()
    : version(0.0f), a0(0), a1(0), T(0), W(0), leaps(0), alfa{0, 0, 0, 0}, beta{0, 0, 0, 0} {}

void IonKlobuchar::ParseRVersionType(const std::string& line) {
  version = static_cast<float>(FieldDouble(line.c_str(), 0, 9));
  type = GetFieldTrim(line.c_str(), 20, 19);
  if (type.empty() || type[0] != 'N') HeaderError("FILE VERSION IS NOT \"NAVIGATION DATA\"!!");
}

void IonKlobuchar::ParsePgmRunByDate(const std::string& line) {
  pgm = GetFieldTrim(line.c_str(), 0, 20);
  runby = GetFieldTrim(line.c_str(), 20, 20);
  date = GetFieldTrim(line.c_str(), 40, 20);
}

void IonKlobuchar::ParseIon(const std::string& line, const char* label, long double (&coef)[4]) {
  for (int k = 0; k < 4; ++k) {
    if (!MantExp(line, 2 + 12 * k, 8, 11 + 12 * k, 3, coef[k])) {
      const std::string msg = std::string(label) + " LINE OF THE NAVIGATION FILE HEADER IS NOT VALID!";
      HeaderError(msg.c_str());
    }
  }
}

void IonKlobuchar::ParseDeltaUTC(const std::string& line) {
  a0 = MantExpLenient(line, 3, 15, 19, 3);
  a1 = MantExpLenient(line, 22, 15, 38, 3);
  T = FieldInt(line.c_str(), 41, 9);
  W = FieldInt(line.c_str(), 50, 9);
}

void IonKlobuchar::ParseLeapS(const std::string& line) {
  leaps = static_cast<int16_t>(FieldInt(line.c_str(), 0, 6));
}

void IonKlobuchar::GLNbEphHeaderWarning(const std::string& warn) {
  prgutil::ShowFrame(std::string("\n#### IonKlobuchar: Warning -> ") + warn +
                     " ####\n     Continuing IonKlobuchar ... \n");
}

std::istream& operator>>(std::istream& in, IonKlobuchar& hd) {
  if (!in.good()) HeaderError("NAVIGATION FILE CAN NOT BE READ!");
  bool sawType = false, sawAlpha = false, sawBeta = false, sawEnd = false;
  int32_t nLines = 0;
  std::string line;
  for (;;) {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (st == LineStatus::END) break;
    if (st == LineStatus::TOO_LONG) HeaderError("NAVIGATION FILE HEADER LINE LONGER THAN 99 CHARACTERS!");
    if (st == LineStatus::NUL_BYTE) HeaderError("NAVIGATION FILE HEADER LINE HOLDS A NUL BYTE!");
    ++nLines;
    if (Has(line, "END OF HEADER")) {
      sawEnd = true;
      break;
    }
    if (Has(line, "RINEX VERSION / TYPE")) {
      hd.ParseRVersionType(line);
      sawType = true;
    } else if (Has(line, "PGM / RUN BY / DATE")) {
      hd.ParsePgmRunByDate(line);
    } else if (Has(line, "ION ALPHA")) {
      hd.ParseIon(line, "ION ALPHA", hd.alfa);
      sawAlpha = true;
    } else if (Has(line, "ION BETA")) {
      hd.ParseIon(line, "ION BETA", hd.beta);
      sawBeta = true;
    } else if (Has(line, "DELTA-UTC: A0,A1,T,W")) {
      hd.ParseDeltaUTC(line);
    } else if (Has(line, "LEAP SECONDS")) {
      hd.ParseLeapS(line);
    } else if (!Has(line, "COMMENT")) {
      IonKlobuchar::GLNbEphHeaderWarning(GetField(line.c_str(), 60, kToEnd) + " -> UNKNOWN HEADER LABEL");
    }
  }
  if (nLines == 0) HeaderError("NAVIGATION FILE IS EMPTY!");
  if (!sawEnd) HeaderError("NAVIGATION FILE HEADER ENDS BEFORE THE END OF HEADER LINE!");
  if (!sawType) HeaderError("NAVIGATION FILE HEADER HAS NO RINEX VERSION / TYPE LINE!");
  // Without both coefficient lines the model would silently shrink to its
  // constant night-time term.
  if (!sawAlpha || !sawBeta) HeaderError("NAVIGATION FILE HEADER HAS NO ION ALPHA AND ION BETA LINES!");
  return in;
}

double IonKlobuchar::CalcIonDelay(double fi, double la, double elev, double azimuth, double sod) const {
  const double pi = static_cast<double>(kotns::pi);
  const double twoPi = 2.0 * pi;
  const double a[4] = {static_cast<double>(alfa[0]), static_cast<double>(alfa[1]),
                       static_cast<double>(alfa[2]), static_cast<double>(alfa[3])};
  const double b[4] = {static_cast<double>(beta[0]), static_cast<double>(beta[1]),
                       static_cast<double>(beta[2]), static_cast<double>(beta[3])};

  // IS-GPS-200 20.3.3.5.2.5, single-frequency ionospheric delay; angles in
  // semicircles.
  const double E = elev / 180.0;
  const double A = azimuth / 180.0;
  // Earth-centred angle between station and ionospheric pierce point.
  const double psi = 0.0137 / (E + 0.11) - 0.022;
  double phiI = fi / 180.0 + psi * std::cos(A * pi);
  if (phiI > 0.416) phiI = 0.416;
  if (phiI < -0.416) phiI = -0.416;
  const double lambdaI = la / 180.0 + psi * std::sin(A * pi) / std::cos(phiI * pi);
  // Geomagnetic latitude of the pierce point.
  const double phiM = phiI + 0.064 * std::cos((lambdaI - 1.617) * pi);
  // Local time at the pierce point.
  double t = 43200.0 * lambdaI + sod;
  if (t > 86400.0) t -= 86400.0;
  if (t < 0.0) t += 86400.0;
  double per = b[0] + b[1] * phiM + b[2] * phiM * phiM + b[3] * phiM * phiM * phiM;
  if (per < 72000.0) per = 72000.0;
  const double x = twoPi * (t - 50400.0) / per;
  // Obliquity (slant) factor.
  const double F = 1.0 + 16.0 * std::pow(0.53 - E, 3);
  double amp = a[0] + a[1] * phiM + a[2] * phiM * phiM + a[3] * phiM * phiM * phiM;
  if (amp < 0.0) amp = 0.0;
  double tIono = 0.0;
  if (std::fabs(x) > 1.57)
    tIono = F * 5e-9;
  else
    tIono = F * (5e-9 + amp * (1.0 - x * x / 2.0 + x * x * x * x / 24.0));
  return tIono * static_cast<double>(GPSc::c);
}
