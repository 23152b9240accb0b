#include "GNSS/IonKlobuchar.h"

#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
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
// A value beyond the double range (0.7451D999) is an overflowed field, as
// in every other product field.
bool MantExp(const std::string& line, int mpos, int mlen, int epos, int elen, long double& v) {
  long double m = 0;
  int32_t e = 0;
  if (!FieldToLDouble(line.c_str(), mpos, mlen, m) || !FieldToInt(line.c_str(), epos, elen, e)) return false;
  const long double p = m * std::pow(10.0L, static_cast<long double>(e));
  if (!(std::fabs(p) <= std::numeric_limits<double>::max())) return false;
  v = p;
  return true;
}

// The frame's text, naming the file and the line when the file has a name.
[[noreturn]] void HeaderError(const char* msg, const std::string& file, int32_t lineNo) {
  if (file.empty()) HeaderError(msg);
  HeaderError(FileReadText("NAVIGATION FILE", file, msg, lineNo).c_str());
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

void IonKlobuchar::ParseIon(const std::string& line, const char* label, long double (&coef)[4], const std::string& file,
                            int32_t lineNo) {
  for (int k = 0; k < 4; ++k) {
    if (!MantExp(line, 2 + 12 * k, 8, 11 + 12 * k, 3, coef[k])) {
      const std::string msg = file.empty() ? std::string(label) + " LINE OF THE NAVIGATION FILE HEADER IS NOT VALID!"
                                           : std::string(label) + " VALUE " + std::to_string(k + 1) + " NOT VALID";
      HeaderError(msg.c_str(), file, lineNo);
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
  hd.Read(in, "");
  return in;
}

void IonKlobuchar::ReadFile(const std::string& file) {
  std::ifstream in(file);
  Read(in, file);
}

void IonKlobuchar::Read(std::istream& in, const std::string& file) {
  if (!in.good()) HeaderError("NAVIGATION FILE CAN NOT BE READ!", file, 0);
  bool sawType = false, sawAlpha = false, sawBeta = false, sawEnd = false;
  int32_t nLines = 0;
  std::string line;
  for (;;) {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (st == LineStatus::END) break;
    ++nLines;
    if (st == LineStatus::TOO_LONG) HeaderError("NAVIGATION FILE HEADER LINE LONGER THAN 99 CHARACTERS!", file, nLines);
    if (st == LineStatus::NUL_BYTE) HeaderError("NAVIGATION FILE HEADER LINE HOLDS A NUL BYTE!", file, nLines);
    if (Has(line, "END OF HEADER")) {
      sawEnd = true;
      break;
    }
    if (Has(line, "RINEX VERSION / TYPE")) {
      ParseRVersionType(line);
      // RINEX 3 puts the coefficients into "IONOSPHERIC CORR" lines, which
      // this reader does not take.
      if (version >= 3.0f) {
        const std::string msg = "RINEX VERSION " + GetFieldTrim(line.c_str(), 0, 9) +
                                ": ONLY A RINEX 2 HEADER (ION ALPHA AND ION BETA LINES) IS READ";
        HeaderError(msg.c_str(), file, nLines);
      }
      sawType = true;
    } else if (Has(line, "PGM / RUN BY / DATE")) {
      ParsePgmRunByDate(line);
    } else if (Has(line, "ION ALPHA")) {
      ParseIon(line, "ION ALPHA", alfa, file, nLines);
      sawAlpha = true;
    } else if (Has(line, "ION BETA")) {
      ParseIon(line, "ION BETA", beta, file, nLines);
      sawBeta = true;
    } else if (Has(line, "DELTA-UTC: A0,A1,T,W")) {
      ParseDeltaUTC(line);
    } else if (Has(line, "LEAP SECONDS")) {
      ParseLeapS(line);
    } else if (!Has(line, "COMMENT")) {
      IonKlobuchar::GLNbEphHeaderWarning(GetField(line.c_str(), 60, kToEnd) + " -> UNKNOWN HEADER LABEL");
    }
  }
  if (nLines == 0) HeaderError("NAVIGATION FILE IS EMPTY!", file, 0);
  if (!sawEnd) HeaderError("NAVIGATION FILE HEADER ENDS BEFORE THE END OF HEADER LINE!", file, 0);
  if (!sawType) HeaderError("NAVIGATION FILE HEADER HAS NO RINEX VERSION / TYPE LINE!", file, 0);
  // Without both coefficient lines the model would silently shrink to its
  // constant night-time term.
  if (!sawAlpha || !sawBeta) HeaderError("NAVIGATION FILE HEADER HAS NO ION ALPHA AND ION BETA LINES!", file, 0);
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
