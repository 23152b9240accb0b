#include "GNSS/PhsDiffData.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/ReadTextLine.h"
#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Satellite lines: the number in offsets 0-2, then one field of 17 characters
// per observation type.
constexpr int kSatWidth = 3;
constexpr int kFieldWidth = 17;
// Size of the satellite presence table: numbers 0 to 699.
constexpr int32_t kNSatNumbers = 700;
// Largest MJD day an epoch may carry (the mjd type's valid range).
constexpr int32_t kMaxDay = 199999;
// Two epochs closer than half the written resolution of the seconds (7
// decimals) are the same epoch.
constexpr double kSameEpoch = 0.5e-7;
// Longest piece of a damaged line quoted in a message.
constexpr std::size_t kQuote = 40;

[[noreturn]] void DataError(const std::string& what) {
  const std::string msg = "SINGLE DIFFERENCES FILE - " + what;
  ProgramError(prgutil::PrgName, msg.c_str());
}

std::string Quote(const std::string& line) {
  return "[" + (line.size() > kQuote ? line.substr(0, kQuote) + "..." : line) + "]";
}

std::string EpochText(const mjd& t) {
  std::ostringstream s;
  s << "MJD " << t.GetMJDay() << " " << std::fixed << std::setprecision(7) << t.GetSecond() << " s";
  return s.str();
}

bool IsBlankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

matrix<gnssobs>* ObsTable(PhsDiffData& d, int16_t code) {
  using H = PhsDiffHeader;
  switch (code) {
    case H::C1: return &d.C1;
    case H::P1: return &d.P1;
    case H::P2: return &d.P2;
    case H::L1: return &d.L1;
    case H::L2: return &d.L2;
    case H::C2: return &d.C2;
    case H::C5: return &d.C5;
    case H::L5: return &d.L5;
    case H::C7: return &d.C7;
    case H::L7: return &d.L7;
    case H::C8: return &d.C8;
    case H::L8: return &d.L8;
    default: return nullptr;
  }
}

matrix<gnssobsshort>* DopplerTable(PhsDiffData& d, int16_t code) {
  if (code == PhsDiffHeader::D1) return &d.D1;
  if (code == PhsDiffHeader::D2) return &d.D2;
  return nullptr;
}

const matrix<gnssobs>* ObsTable(const PhsDiffData& d, int16_t code) {
  return ObsTable(const_cast<PhsDiffData&>(d), code);
}
const matrix<gnssobsshort>* DopplerTable(const PhsDiffData& d, int16_t code) {
  return DopplerTable(const_cast<PhsDiffData&>(d), code);
}

}  // namespace

PhsDiffData::PhsDiffData(PhsDiffHeader& h)
    : neph(0), nobs(0), NBadEphSat(0), NBadEphObs(0), NOKEph(0), rhead(h) {}

bool PhsDiffData::IsUsedSat(int32_t s) {
  return (s >= 1 && s <= 99) || (s >= 101 && s <= 132) || (s >= 201 && s <= 299);
}

bool PhsDiffData::NextDataLine(std::istream& is, std::string& line, bool& tooLong) {
  tooLong = false;
  for (;;) {
    switch (ReadTextLine(is, line, kMaxDataLine)) {
      case LineStatus::END:
        return false;
      case LineStatus::TOO_LONG:
        tooLong = true;
        return true;
      case LineStatus::OK:
        if (!IsBlankLine(line)) return true;
        break;
    }
  }
}

bool PhsDiffData::ParseEpochLine(const std::string& line, EpochLine& e) {
  std::istringstream s(line);
  std::string tok[7];
  int n = 0;
  while (n < 7 && s >> tok[n]) ++n;
  if (n != 6) return false;
  EpochLine r;
  if (!FieldToInt(tok[0].c_str(), 0, static_cast<int>(tok[0].size()), r.nsat) ||
      !FieldToInt(tok[1].c_str(), 0, static_cast<int>(tok[1].size()), r.day) ||
      !FieldToLDouble(tok[2].c_str(), 0, static_cast<int>(tok[2].size()), r.sec) ||
      !FieldToLDouble(tok[3].c_str(), 0, static_cast<int>(tok[3].size()), r.dtRB) ||
      !FieldToLDouble(tok[4].c_str(), 0, static_cast<int>(tok[4].size()), r.clkB) ||
      !FieldToLDouble(tok[5].c_str(), 0, static_cast<int>(tok[5].size()), r.clkR))
    return false;
  if (r.nsat < 0 || r.nsat > kMaxEpochSat) return false;
  e = r;
  return true;
}

bool PhsDiffData::ParseSatNumber(const std::string& line, int32_t& s) {
  return FieldToInt(line.c_str(), 0, kSatWidth, s);
}

bool PhsDiffData::HasSystemObs(int32_t first, int32_t last) const {
  bool present = false;
  for (int32_t i = 0; i < satList.NRow() && !present; ++i)
    present = satList(i) >= first && satList(i) <= last;
  if (!present || nobs <= 0) return false;
  int32_t n = 0;
  for (int32_t k = 0; k < nobs; ++k)
    if (sat(k) >= first && sat(k) <= last) ++n;
  return static_cast<double>(n) / static_cast<double>(nobs) > 0.1;
}

std::istream& operator>>(std::istream& is, PhsDiffData& d) {
  PhsDiffHeader& h = d.rhead;
  if (!h.HasObservations) return is;
  // Only level 1 epoch lines have a defined layout.
  if (h.diffLevel != 1)
    DataError("OBSERVATIONS OF DIFFERENCE LEVEL " + std::to_string(h.diffLevel) + " CAN NOT BE READ");

  if (d.neph > 0) {
    d.nsat.Resize(d.neph, 1);
    d.epoch.Resize(d.neph, 1);
    d.clkErB.Resize(d.neph, 1);
    d.dtR_B.Resize(d.neph, 1);
    d.clkErR.Resize(d.neph, 1);
  }
  const int32_t ncol = h.obs.NRow();
  if (d.nobs > 0) {
    d.sat.Resize(d.nobs, 1);
    for (int32_t j = 0; j < ncol; ++j) {
      if (matrix<gnssobs>* t = ObsTable(d, h.obs(j))) t->Resize(d.nobs, 1);
      if (matrix<gnssobsshort>* t = DopplerTable(d, h.obs(j))) t->Resize(d.nobs, 1);
    }
  }

  std::vector<int16_t> presence(kNSatNumbers, 0);
  std::vector<bool> skippedSat(kNSatNumbers, false);
  int32_t nSkipped = 0;
  const std::size_t lineEnd = kSatWidth + static_cast<std::size_t>(kFieldWidth) * ncol;

  std::string line;
  bool tooLong = false;
  int32_t i = 0, k = 0;
  while (PhsDiffData::NextDataLine(is, line, tooLong)) {
    const std::string after = i == 0 ? "AFTER THE HEADER" : "AFTER EPOCH " + EpochText(d.epoch(i - 1));
    if (tooLong) DataError("LINE " + after + " LONGER THAN " + std::to_string(PhsDiffData::kMaxDataLine) + " CHARACTERS");
    PhsDiffData::EpochLine e;
    if (!PhsDiffData::ParseEpochLine(line, e)) DataError("NOT A VALID EPOCH LINE " + after + " " + Quote(line));
    if (e.day < 0 || e.day > kMaxDay || !(e.sec >= 0.0L && e.sec < 86400.0L))
      DataError("EPOCH OUT OF RANGE " + Quote(line));
    if (i >= d.neph) DataError("MORE EPOCHS THAN COUNTED (" + std::to_string(d.neph) + ")");
    d.epoch(i) = mjd(static_cast<uint32_t>(e.day), e.sec);
    d.dtR_B(i) = e.dtRB * 1e-6L;
    d.clkErB(i) = e.clkB * 1e-6L;
    d.clkErR(i) = e.clkR * 1e-6L;
    const std::string in = " IN EPOCH " + EpochText(d.epoch(i));

    int32_t stored = 0;
    for (int32_t j = 0; j < e.nsat; ++j) {
      if (!PhsDiffData::NextDataLine(is, line, tooLong))
        DataError("FILE ENDS" + in + " AFTER " + std::to_string(j) + " OF " + std::to_string(e.nsat) +
                  " SATELLITE LINES");
      if (tooLong) DataError("LINE" + in + " LONGER THAN " + std::to_string(PhsDiffData::kMaxDataLine) + " CHARACTERS");
      int32_t s = 0;
      if (!PhsDiffData::ParseSatNumber(line, s) || !PhsDiffData::IsSatNumber(s))
        DataError("NOT A VALID SATELLITE NUMBER" + in + " " + Quote(line));
      if (!PhsDiffData::IsUsedSat(s)) {
        ++nSkipped;
        skippedSat[s] = true;
        continue;
      }
      if (line.size() > lineEnd && line.find_first_not_of(' ', lineEnd) != std::string::npos)
        DataError("SATELLITE " + std::to_string(s) + in + " HAS MORE FIELDS THAN THE " + std::to_string(ncol) +
                  " OBSERVATION TYPES");
      if (k >= d.nobs) DataError("MORE SATELLITE RECORDS THAN COUNTED (" + std::to_string(d.nobs) + ")");
      d.sat(k) = static_cast<int16_t>(s);
      presence[s] = static_cast<int16_t>(s);
      for (int32_t c = 0; c < ncol; ++c) {
        const int pos = kSatWidth + kFieldWidth * c;
        long double v = 0.0L;
        // A blank or absent field is a missing observation.
        if (!IsFieldBlank(line.c_str(), pos, kFieldWidth) && !FieldToLDouble(line.c_str(), pos, kFieldWidth, v)) {
          const char* name = PhsDiffHeader::TypeName(h.obs(c));
          DataError(std::string("FIELD ") + (name[0] != '\0' ? name : std::to_string(c + 1).c_str()) +
                    " OF SATELLITE " + std::to_string(s) + in + " IS NOT A NUMBER " +
                    Quote(GetField(line.c_str(), pos, kFieldWidth)));
        }
        if (matrix<gnssobs>* t = ObsTable(d, h.obs(c))) (*t)(k) = v;
        if (matrix<gnssobsshort>* t = DopplerTable(d, h.obs(c))) (*t)(k) = v;
      }
      ++k;
      ++stored;
    }
    d.nsat(i) = static_cast<int16_t>(stored);
    ++i;
  }
  if (i != d.neph || k != d.nobs)
    DataError("HOLDS " + std::to_string(i) + " EPOCHS AND " + std::to_string(k) + " RECORDS, COUNTED " +
              std::to_string(d.neph) + " AND " + std::to_string(d.nobs));

  int32_t n = 0;
  for (int32_t s = 1; s < kNSatNumbers; ++s)
    if (presence[s] != 0) ++n;
  d.satList.Resize(n, 1);
  n = 0;
  for (int32_t s = 1; s < kNSatNumbers; ++s)
    if (presence[s] != 0) d.satList(n++) = presence[s];

  if (nSkipped > 0) {
    std::string list;
    for (int32_t s = 0; s < kNSatNumbers; ++s)
      if (skippedSat[s]) list += " " + std::to_string(s);
    const std::string w = "SINGLE DIFFERENCES FILE - " + std::to_string(nSkipped) +
                          " RECORDS OF SATELLITES OUTSIDE GPS 1-99, GLONASS 101-132, GALILEO 201-299 SKIPPED"
                          " (SATELLITES" + list + ")!";
    ProgramWarning(prgutil::PrgName, w.c_str());
  }

  // The data interval is the smallest spacing of consecutive epochs; it needs
  // two distinct epochs, and a repeated epoch would make it 0.
  if (d.neph < 2)
    DataError("HOLDS " + std::to_string(d.neph) + " EPOCH(S) - AT LEAST TWO ARE NEEDED FOR THE DATA INTERVAL");
  double interval = 0.0;
  for (int32_t e = 1; e < d.neph; ++e) {
    const double dt = static_cast<double>(d.epoch(e) - d.epoch(e - 1));
    if (dt < -kSameEpoch)
      ProgramError(prgutil::PrgName,
                   "PROBLEMS WITH CONSECUTIVE EPOCHS IN SINGLE DIFFERENCES FILE (eph(i) < eph(i-1))");
    if (dt <= kSameEpoch) DataError("EPOCH " + EpochText(d.epoch(e)) + " REPEATED (eph(i) = eph(i-1))");
    if (e == 1 || dt < interval) interval = dt;
  }
  h.interval = static_cast<float>(interval);
  return is;
}

std::ostream& operator<<(std::ostream& os, const PhsDiffData& d) {
  const PhsDiffHeader& h = d.rhead;
  const std::ios_base::fmtflags flags = os.flags();
  const std::streamsize prec = os.precision();
  mjdns::PrintFormat = mjdns::MJDSEC;
  mjdns::NDecSecond = 7;
  int32_t k = 0;
  for (int32_t i = 0; i < d.neph; ++i) {
    os << std::setw(3) << d.nsat(i) << ' ' << d.epoch(i) << std::fixed << std::setprecision(6) << std::setw(15)
       << d.dtR_B(i) * 1e6L << std::setw(15) << d.clkErB(i) * 1e6L << std::setw(15) << d.clkErR(i) * 1e6L << '\n';
    for (int32_t j = 0; j < d.nsat(i); ++j, ++k) {
      os << std::setw(3) << d.sat(k) << std::setprecision(3);
      for (int32_t c = 0; c < h.obs.NRow(); ++c) {
        // A dropped type keeps its column as a blank field (a missing value),
        // so the columns still follow the header's type list.
        if (const matrix<gnssobs>* t = ObsTable(d, h.obs(c)))
          os << std::setw(17) << (*t)(k).GetObs();
        else if (const matrix<gnssobsshort>* t = DopplerTable(d, h.obs(c)))
          os << std::setw(17) << (*t)(k).GetObs();
        else
          os << std::string(17, ' ');
      }
      os << '\n';
    }
  }
  os.flags(flags);
  os.precision(prec);
  return os;
}

// ---------------------------------------------------------------------------
// Millisecond jumps and linear combinations
// ---------------------------------------------------------------------------

namespace {

// m, one millisecond of light travel: the step of a receiver clock jump.
constexpr long double kMsRange = 299792.458L;
// m: a wavelength below this is a GLONASS slot without a known channel.
constexpr long double kMinLamb = 0.01L;

bool IsGPSSat(int32_t s) { return s < 100; }
bool IsGLNSat(int32_t s) { return s >= 100 && s <= 199; }
bool IsGALSat(int32_t s) { return s >= 200 && s <= 299; }

// m, wavelength of band col (0: G1, 1: G2) of a GLONASS satellite; 0 for a
// slot whose channel is not known or that the tables do not hold.
long double GlnLamb(int32_t s, int32_t col) {
  const int32_t row = s - 101;
  if (row < 0 || row >= GLONASSc::lamb.NRow() || col >= GLONASSc::lamb.NCol()) return 0.0L;
  return GLONASSc::lamb(row, col);
}

// Value of record k of a table; a table the file lacks reads as missing.
long double Obs(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() ? t(k).GetObs() : 0.0L; }
bool Present(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() && !t(k).IsNull(); }

void SetGLCLambGPS() {
  GLC::lamb1 = GPSc::lamb1;
  GLC::lamb2 = GPSc::lamb2;
}
void SetGLCLambGLN(int32_t s) {
  GLC::lamb1 = GlnLamb(s, 0);
  GLC::lamb2 = GlnLamb(s, 1);
}
void SetGLCLambGAL() {
  GLC::lamb1 = GALILEOc::lamb1;
  GLC::lamb2 = GALILEOc::lamb2;
}
void SetGLCIonGPS() {
  GLC::LCion1 = GPSc::LCion1;
  GLC::LCion2 = GPSc::LCion2;
}
void SetGLCIonGLN() {
  GLC::LCion1 = GLONASSc::LCion1;
  GLC::LCion2 = GLONASSc::LCion2;
}
void SetGLCIonGAL() {
  GLC::LCion1 = GALILEOc::LCion1;
  GLC::LCion2 = GALILEOc::LCion2;
}
void SetGLCLanesGPS() {
  GLC::LCwl1 = GPSc::LCwl1;
  GLC::LCwl2 = GPSc::LCwl2;
  GLC::LCnl1 = GPSc::LCnl1;
  GLC::LCnl2 = GPSc::LCnl2;
}
void SetGLCLanesGLN() {
  GLC::LCwl1 = GLONASSc::LCwl1;
  GLC::LCwl2 = GLONASSc::LCwl2;
  GLC::LCnl1 = GLONASSc::LCnl1;
  GLC::LCnl2 = GLONASSc::LCnl2;
}
void SetGLCLanesGAL() {
  GLC::LCwl1 = GALILEOc::LCwl1;
  GLC::LCwl2 = GALILEOc::LCwl2;
  GLC::LCnl1 = GALILEOc::LCnl1;
  GLC::LCnl2 = GALILEOc::LCnl2;
}

// Sizes a combination table to the records; every record starts missing.
void Clear(matrix<gnssobs>& t, int32_t n) { t.Resize(n, 1, gnssobs()); }

// Ionosphere-free code of the first code K with P2 (GPS, GLONASS) and with C7
// (Galileo).
void FormP3(PhsDiffData& d, const matrix<gnssobs>& K, bool hasK, matrix<gnssobs>& out, bool& flag) {
  const PhsDiffHeader& h = d.rhead;
  if (hasK && h.iP2) {
    flag = true;
    Clear(out, d.nobs);
    for (int32_t k = 0; k < d.nobs; ++k) {
      if (!Present(K, k) || !Present(d.P2, k)) continue;
      const int32_t s = d.sat(k);
      if (IsGPSSat(s)) {
        SetGLCIonGPS();
        out(k) = GNSS_P3(Obs(K, k), Obs(d.P2, k));
      } else if (IsGLNSat(s)) {
        out(k) = GNSS_P3R(Obs(K, k), Obs(d.P2, k));
      }
    }
  }
  if (hasK && h.iC7) {
    flag = true;
    if (out.NRow() != d.nobs) Clear(out, d.nobs);
    for (int32_t k = 0; k < d.nobs; ++k) {
      if (!IsGALSat(d.sat(k)) || d.sat(k) == 200) continue;
      SetGLCIonGAL();
      out(k) = Present(K, k) && Present(d.C7, k) ? GNSS_P3(Obs(K, k), Obs(d.C7, k)) : 0.0L;
    }
  }
}

// The phase combination f of L1 with L2 (GPS, GLONASS) and with L7
// (Galileo). In the first pass setGLC sets the coefficients of the record's
// system (records of other systems leave GLC as it is); the Galileo pass sets
// them once. tinyToFloor: a GPS/GLONASS result below the null threshold
// becomes 0.0005 m, so that a true zero is not taken for a missing value.
template <class F, class S>
void FormPhase(PhsDiffData& d, matrix<gnssobs>& out, bool& flag, F f, S setGLC, void (*setGAL)(),
               bool tinyToFloor) {
  const PhsDiffHeader& h = d.rhead;
  if (h.iL1 && h.iL2) {
    flag = true;
    Clear(out, d.nobs);
    for (int32_t k = 0; k < d.nobs; ++k) {
      if (!Present(d.L1, k) || !Present(d.L2, k)) continue;
      setGLC(d.sat(k));
      long double v = f(Obs(d.L1, k), Obs(d.L2, k));
      if (tinyToFloor && std::fabs(v) < 1e-4L) v = 0.0005L;
      out(k) = v;
    }
  }
  if (h.iL1 && h.iL7) {
    flag = true;
    if (out.NRow() != d.nobs) Clear(out, d.nobs);
    setGAL();
    for (int32_t k = 0; k < d.nobs; ++k) {
      if (!IsGALSat(d.sat(k)) || d.sat(k) == 200) continue;
      out(k) = Present(d.L1, k) && Present(d.L7, k) ? f(Obs(d.L1, k), Obs(d.L7, k)) : 0.0L;
    }
  }
}

// Receiver clock step, in whole milliseconds, shown by the code-minus-phase
// steps (m) of the satellite pairs of one epoch pair; 0 when there is none.
// A clock step moves every satellite alike, so it is taken only when it is
// common to nearly all pairs: the candidate is the median step rounded to
// whole milliseconds, at least two pairs and three quarters of them must lie
// within kMsJumpTol of it, and the step is the mean of those pairs. A phase
// reset of a single satellite (which on some receivers is a whole number of
// milliseconds in both phases) is a cycle slip of that satellite, for the arc
// screening to cut; averaging it over all pairs would turn it into a false
// clock step that shifts the phases of every other satellite.
long double CommonMsJump(std::vector<double>& steps) {
  // m, how far a pair's step may lie from the whole milliseconds
  constexpr double kMsJumpTol = 0.01 * static_cast<double>(kMsRange);
  const std::size_t n = steps.size();
  if (n == 0) return 0.0L;
  std::sort(steps.begin(), steps.end());
  const double median = n % 2 == 1 ? steps[n / 2] : (steps[n / 2 - 1] + steps[n / 2]) / 2.0;
  const long double J0 = std::round(static_cast<long double>(median) / kMsRange);
  if (std::fabs(J0) < 0.1L) return 0.0L;
  double S = 0.0;  // m
  std::size_t nAgree = 0;
  for (double x : steps) {
    if (std::fabs(static_cast<long double>(x) - J0 * kMsRange) <= kMsJumpTol) {
      S += x;
      ++nAgree;
    }
  }
  if (nAgree < 2 || 4 * nAgree < 3 * n) return 0.0L;
  return std::round(static_cast<long double>(S) / static_cast<long double>(nAgree) / kMsRange);
}

}  // namespace

void PhsDiffData::CorrMSJumps(int32_t& nMSJumps) {
  nMSJumps = 0;
  if (neph <= 0 || nobs <= 0) return;
  // m, correction of each epoch: the jump found between it and the epoch before
  std::vector<long double> Lcorr(static_cast<std::size_t>(neph), 0.0L);
  // First record of each satellite number in the current epoch (-1: none),
  // so that a pair is found without searching the epoch.
  std::vector<int32_t> recOf(kNSatNumbers, -1);
  std::vector<double> steps;

  int32_t io0 = 0;  // first record of epoch i - 1
  for (int32_t i = 1; i < neph; ++i) {
    const int32_t io1 = io0 + nsat(i - 1);
    const int32_t end1 = std::min(io1 + static_cast<int32_t>(nsat(i)), nobs);
    for (int32_t k = end1 - 1; k >= io1; --k)
      if (sat(k) >= 0 && sat(k) < kNSatNumbers) recOf[sat(k)] = k;

    // m, code-minus-phase step of each counting pair, mean of the L1/C1 and
    // L2/P2 steps
    steps.clear();
    for (int32_t a = io0; a < io1 && a < nobs; ++a) {
      const int32_t s = sat(a);
      if (s < 0 || s >= kNSatNumbers || recOf[s] < 0) continue;
      const int32_t b = recOf[s];
      long double lam1 = 0.0L, lam2 = 0.0L;
      if (IsGPSSat(s)) {
        lam1 = GPSc::lamb1;
        lam2 = GPSc::lamb2;
      } else if (IsGLNSat(s)) {
        lam1 = GlnLamb(s, 0);
        lam2 = GlnLamb(s, 1);
      } else {
        continue;
      }
      if (std::fabs(lam1) <= kMinLamb) continue;
      if (!Present(C1, a) || !Present(L1, a) || !Present(L2, a) || !Present(P2, a) || !Present(C1, b) ||
          !Present(L1, b) || !Present(L2, b) || !Present(P2, b))
        continue;
      const double dC1 = static_cast<double>(Obs(C1, b) - Obs(C1, a));
      const double dP2 = static_cast<double>(Obs(P2, b) - Obs(P2, a));
      const double dL1 = static_cast<double>((Obs(L1, b) - Obs(L1, a)) * lam1);
      const double dL2 = static_cast<double>((Obs(L2, b) - Obs(L2, a)) * lam2);
      // Phases that agree with each other and codes that agree with each
      // other: what remains of code minus phase is the clock step.
      if (std::fabs(dL2 - dL1) < 1.0 && std::fabs(dP2 - dC1) < 10.0) {
        steps.push_back(((dC1 - dL1) + (dP2 - dL2)) / 2.0);
      }
    }
    for (int32_t k = io1; k < end1; ++k)
      if (sat(k) >= 0 && sat(k) < kNSatNumbers) recOf[sat(k)] = -1;

    const long double J = CommonMsJump(steps);
    if (std::fabs(J) > 0.1L) {
      ++nMSJumps;
      Lcorr[static_cast<std::size_t>(i)] = J * kMsRange;
    }
    io0 = io1;
  }

  // Every later epoch keeps the shift: phases get the running total.
  long double C = 0.0L;  // m
  int32_t k = 0;
  for (int32_t e = 0; e < neph; ++e) {
    C += Lcorr[static_cast<std::size_t>(e)];
    const bool jumpEpoch = std::fabs(Lcorr[static_cast<std::size_t>(e)]) > 0.1L;
    const int32_t end = std::min(k + static_cast<int32_t>(nsat(e)), nobs);
    for (; k < end; ++k) {
      if (C == 0.0L) continue;
      const int32_t s = sat(k);
      long double lam1 = 0.0L, lam2 = 0.0L;
      if (IsGPSSat(s)) {
        lam1 = GPSc::lamb1;
        lam2 = GPSc::lamb2;
      } else if (IsGLNSat(s) && !jumpEpoch && std::fabs(GlnLamb(s, 0)) > kMinLamb) {
        // At the jump epoch itself the GLONASS phases keep their values.
        lam1 = GlnLamb(s, 0);
        lam2 = GlnLamb(s, 1);
      } else {
        continue;
      }
      if (rhead.iL1 && Present(L1, k)) L1(k) += C / lam1;
      if (rhead.iL2 && Present(L2, k) && lam2 != 0.0L) L2(k) += C / lam2;
    }
  }
}

void PhsDiffData::SetLC_PC3() { FormP3(*this, C1, rhead.iC1, PC3, rhead.iPC3); }

void PhsDiffData::SetLC_PP3() { FormP3(*this, P1, rhead.iP1, PP3, rhead.iPP3); }

void PhsDiffData::SetLC_L3() {
  auto setGLC = [](int32_t s) {
    if (IsGPSSat(s)) {
      SetGLCIonGPS();
      SetGLCLambGPS();
    } else if (IsGLNSat(s)) {
      SetGLCIonGLN();
      SetGLCLambGLN(s);
    }
  };
  auto setGAL = [] {
    SetGLCIonGAL();
    SetGLCLambGAL();
  };
  FormPhase(*this, L3, rhead.iL3, [](long double a, long double b) { return GNSS_L3(a, b); }, setGLC,
            static_cast<void (*)()>(setGAL), false);
}

void PhsDiffData::SetLC_L4() {
  auto setGLC = [](int32_t s) {
    if (IsGPSSat(s))
      SetGLCLambGPS();
    else if (IsGLNSat(s))
      SetGLCLambGLN(s);
  };
  FormPhase(*this, L4, rhead.iL4, [](long double a, long double b) { return GNSS_L4(a, b); }, setGLC,
            &SetGLCLambGAL, true);
}

void PhsDiffData::SetLC_MW(bool UseC1) {
  PhsDiffHeader& h = rhead;
  const matrix<gnssobs>& K = UseC1 ? C1 : P1;
  const bool hasK = UseC1 ? h.iC1 : h.iP1;
  if (!h.iL1 || !(h.iL2 || h.iL7) || !hasK || !(h.iP2 || h.iC7)) {
    h.iMW = false;
    return;
  }
  h.iMW = true;
  Clear(MW, nobs);
  for (int32_t k = 0; k < nobs; ++k) {
    const int32_t s = sat(k);
    if (s >= 300) continue;
    if (s >= 200) {
      if (h.iL7 && h.iC7 && Present(L1, k) && Present(L7, k) && Present(K, k) && Present(C7, k)) {
        SetGLCLanesGAL();
        SetGLCLambGAL();
        MW(k) = GNSS_MW(Obs(L1, k), Obs(L7, k), Obs(K, k), Obs(C7, k));
      }
    } else if (Present(L1, k) && Present(L2, k) && Present(K, k) && Present(P2, k)) {
      if (IsGLNSat(s)) {
        SetGLCLanesGLN();
        SetGLCLambGLN(s);
      } else {
        SetGLCLanesGPS();
        SetGLCLambGPS();
      }
      MW(k) = GNSS_MW(Obs(L1, k), Obs(L2, k), Obs(K, k), Obs(P2, k));
    }
  }
}

void PhsDiffData::SetLC_CL1() {
  if (!rhead.iL1 || !rhead.iC1) return;
  rhead.iCL1 = true;
  Clear(CL1, nobs);
  for (int32_t k = 0; k < nobs; ++k) {
    if (!Present(C1, k) || !Present(L1, k)) continue;
    const int32_t s = sat(k);
    if (IsGPSSat(s))
      GLC::lamb1 = GPSc::lamb1;
    else if (IsGLNSat(s))
      GLC::lamb1 = GlnLamb(s, 0);
    CL1(k) = GNSS_CL1(Obs(C1, k), Obs(L1, k));
  }
}

void PhsDiffData::SetLC_L5() {
  if (!rhead.iL1 || !rhead.iL2) return;
  rhead.iLC5 = true;
  Clear(LC5, nobs);
  for (int32_t k = 0; k < nobs; ++k) {
    if (!Present(L1, k) || !Present(L2, k)) continue;
    const int32_t s = sat(k);
    if (IsGPSSat(s))
      SetGLCLambGPS();
    else if (IsGLNSat(s))
      SetGLCLambGLN(s);
    long double v = GNSS_L5(Obs(L1, k), Obs(L2, k));
    if (std::fabs(v) < 1e-4L) v = 0.0005L;
    LC5(k) = v;
  }
}

// ---------------------------------------------------------------------------
// Arc screening
// ---------------------------------------------------------------------------

namespace {

// m: initial standard deviation of a Melbourne-Wuebbena level, half the GPS
// wide-lane wavelength.
constexpr long double kMWSigma0 = 0.4309592001610028L;
// m: two values further apart than one GPS wide-lane wavelength do not
// belong to one level.
constexpr long double kMWJump = 0.8619184003220056L;
// Outlier factor of the Melbourne-Wuebbena level.
constexpr long double kMWOutlier = 3.0L;

}  // namespace

int32_t PhsDiffData::RecordOf(int16_t prn, int32_t i, int32_t io) const {
  if (i < 0 || i >= neph || io < 0) return -1;
  const int32_t end = std::min(io + static_cast<int32_t>(nsat(i)), nobs);
  for (int32_t k = io; k < end; ++k)
    if (sat(k) == prn) return k;
  return -1;
}

int32_t PhsDiffData::CountRecords(int16_t prn, int32_t from, int32_t ioFrom, int32_t to) const {
  int32_t count = 0;
  for (int32_t i = std::max(from, 0), io = ioFrom; i <= to && i < neph; io += nsat(i), ++i)
    if (RecordOf(prn, i, io) >= 0) ++count;
  return count;
}

bool PhsDiffData::UsableL4(int32_t k, const matrix<long double>& E, long double me) const {
  // A record without an elevation lies below every mask.
  if (k < 0 || !Present(L4, k) || k >= E.NRow() || E.NCol() < 2) return false;
  return E(k, 0) > me && E(k, 1) > me;
}

bool PhsDiffData::FirstSatObsL4(int16_t prn, int32_t& iS, int32_t& ioS, const matrix<long double>& E,
                                long double me) const {
  for (int32_t i = std::max(iS, 0), io = ioS; i < neph; io += nsat(i), ++i) {
    if (UsableL4(RecordOf(prn, i, io), E, me)) {
      iS = i;
      ioS = io;
      return true;
    }
  }
  return false;
}

void PhsDiffData::LastSatObsL4(int16_t prn, int32_t iS, int32_t ioS, int32_t& iL, int32_t& ioL,
                               const matrix<long double>& E, long double me, long double MaxDt) const {
  iL = iS;
  ioL = ioS;
  if (iS < 0 || iS >= neph) return;
  for (int32_t i = iS + 1, io = ioS + nsat(iS); i < neph; io += nsat(i), ++i) {
    if (epoch(i) - epoch(i - 1) > MaxDt) break;
    if (!UsableL4(RecordOf(prn, i, io), E, me)) break;
    iL = i;
    ioL = io;
  }
}

bool PhsDiffData::FindContStart(int16_t prn, int32_t& iS, int32_t& ioS, int32_t iL, long double dVL4Max,
                                long double dL4Max) const {
  if (iS < 0) return false;
  iL = std::min(iL, neph - 1);
  // The window's three epochs: their first records and L4 values (m).
  int32_t io[3] = {0, 0, 0};
  long double y[3] = {0, 0, 0};
  bool ok[3] = {false, false, false};
  int32_t ioNext = ioS;
  for (int32_t i = iS; i <= iL; ++i) {
    io[0] = io[1], y[0] = y[1], ok[0] = ok[1];
    io[1] = io[2], y[1] = y[2], ok[1] = ok[2];
    const int32_t k = RecordOf(prn, i, ioNext);
    io[2] = ioNext;
    ok[2] = k >= 0 && Present(L4, k);
    y[2] = ok[2] ? Obs(L4, k) : 0.0L;
    ioNext += nsat(i);
    if (i < iS + 2 || !ok[0] || !ok[1] || !ok[2]) continue;
    const long double d1 = y[0] - y[1];
    const long double d3 = y[2] - y[1];
    const long double a = (d3 - d1) / 2.0L;
    const long double b = (d1 + d3) / 3.0L;
    const long double r1 = -a - b - d1;
    const long double r2 = -b;
    const long double r3 = a - b - d3;
    if (std::fabs(r1) <= dVL4Max && std::fabs(r2) <= dVL4Max && std::fabs(r3) <= dVL4Max &&
        std::fabs(d1) <= dL4Max && std::fabs(d3) <= dL4Max) {
      iS = i - 2;
      ioS = io[0];
      return true;
    }
  }
  return false;
}

bool PhsDiffData::FindCSlipL4(int16_t prn, int32_t iS, int32_t ioS, int32_t iL, int32_t& iAL, int32_t& ioAL,
                              long double dAL4Max) const {
  iL = std::min(iL, neph - 1);
  iAL = iS;
  ioAL = ioS;
  if (iS < 0 || iS > iL) return false;
  long double y[3] = {0, 0, 0};  // m, L4 of epochs i - 2, i - 1, i
  int32_t io = ioS;
  for (int32_t i = iS; i <= iL; ++i) {
    const int32_t k = RecordOf(prn, i, io);
    // A satellite without its record ends the arc like a cycle slip would,
    // so that the caller starts afresh after it.
    if (k < 0 || !Present(L4, k)) return i > iS;
    y[0] = y[1];
    y[1] = y[2];
    y[2] = Obs(L4, k);
    if (i >= iS + 2 && std::fabs(y[2] - 2.0L * y[1] + y[0]) > dAL4Max) return true;
    iAL = i;
    ioAL = io;
    io += nsat(i);
  }
  return false;
}

void PhsDiffData::ScreenL4Linear(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                                 long double dL40, long double ddL4, long double MaxTimeGap, int32_t& NAmbAll) {
  AmbArcs.clear();
  const long double sg = std::sqrt(MaxTimeGap);
  const long double dL4Max = dL40 + ddL4 * sg;
  const long double dVL4Max = dL40 / 6.0L + ddL4 * sg / 2.0L;
  const long double dAL4Max = dL40 / 3.0L + ddL4 * sg;

  for (int32_t js = 0; js < satList.NRow(); ++js) {
    const int16_t prn = satList(js);
    int32_t iS = 0, ioS = 0;
    for (;;) {
      if (!FirstSatObsL4(prn, iS, ioS, Elev, MinElev) || iS > neph - MinObsAmb) break;
      int32_t iL = iS, ioL = ioS;
      LastSatObsL4(prn, iS, ioS, iL, ioL, Elev, MinElev, MaxTimeGap);
      if (iL - iS + 1 >= MinObsAmb) {
        int32_t s = iS, ios = ioS;
        for (;;) {
          if (!FindContStart(prn, s, ios, iL, dVL4Max, dL4Max)) break;
          int32_t e = s, ioe = ios;
          const bool slip = FindCSlipL4(prn, s, ios, iL, e, ioe, dAL4Max);
          if (e - s + 1 >= MinObsAmb) AmbArcs.push_back(AmbArc{prn, s, ios, e, e - s + 1});
          if (!slip || e > iL - MinObsAmb) break;
          s = e + 1;
          ios = ioe + nsat(e);
        }
      }
      if (iL >= neph - 1) break;
      iS = iL + 1;
      ioS = ioL + nsat(iL);
    }
  }
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void PhsDiffData::ScreenMW(long double RMS, int32_t MinObsAmb, int32_t& NAmbAll) {
  const std::size_t nIn = std::min(AmbArcs.size(), static_cast<std::size_t>(std::max(NAmbAll, 0)));
  std::vector<AmbArc> in(AmbArcs.begin(), AmbArcs.begin() + static_cast<std::ptrdiff_t>(nIn));
  std::vector<AmbArc> out;
  out.reserve(nIn);

  // The present Melbourne-Wuebbena values of the arc's satellite over the
  // arc's epochs, with the epoch and the epoch's first record of each.
  std::vector<long double> x;
  std::vector<int32_t> xe, xio;
  for (const AmbArc& arc : in) {
    x.clear();
    xe.clear();
    xio.clear();
    if (arc.first >= 0 && arc.last < neph && arc.first <= arc.last && arc.firstRec >= 0) {
      int32_t io = arc.firstRec;
      for (int32_t i = arc.first; i <= arc.last && io < nobs; io += nsat(i), ++i) {
        const int32_t end = std::min(io + static_cast<int32_t>(nsat(i)), nobs);
        for (int32_t k = io; k < end; ++k) {
          if (sat(k) != arc.sat || !Present(MW, k)) continue;
          x.push_back(Obs(MW, k));
          xe.push_back(i);
          xio.push_back(io);
        }
      }
    }

    const std::size_t m = x.size();
    bool keep = m < 2;
    if (!keep) {
      long double s1 = 0.0L, s2 = 0.0L;  // m, m^2: sums of the values less the first
      for (long double v : x) {
        s1 += v - x[0];
        s2 += (v - x[0]) * (v - x[0]);
      }
      const long double var = (s2 - s1 * s1 / static_cast<long double>(m)) / static_cast<long double>(m - 1);
      keep = std::sqrt(std::max(var, 0.0L)) <= RMS;
    }
    if (keep) {
      // Phases at the ends of the arc that carry no Melbourne-Wuebbena value
      // are checked by L4 alone, which cannot see a jump of equal metres on
      // both frequencies (a receiver resetting one satellite's phases by
      // whole milliseconds): the arc is held to the epochs its values cover.
      AmbArc kept = arc;
      if (m >= 2 && (xe.front() != arc.first || xe.back() != arc.last)) {
        kept.first = xe.front();
        kept.firstRec = xio.front();
        kept.last = xe.back();
        kept.count = arc.count - CountRecords(arc.sat, arc.first, arc.firstRec, kept.first - 1) -
                     CountRecords(arc.sat, kept.last + 1, xio.back() + nsat(kept.last), arc.last);
        if (kept.count < MinObsAmb) continue;
      }
      out.push_back(kept);
      continue;
    }

    // Split at jumps of the level: a running mean and scatter of the current
    // piece; a value beyond 3 sigma opens a new piece unless the next value
    // is back on the level (a single outlier).
    const int32_t n = static_cast<int32_t>(m);
    int32_t count = 1, first = 0, last = 0;
    long double mean = x[0], sigma = kMWSigma0;
    auto close = [&]() {
      --count;
      if (count >= MinObsAmb) out.push_back(AmbArc{arc.sat, xe[first], xio[first], xe[last], count});
    };
    for (int32_t j = 1; j < n - 1; ++j) {
      const long double d = x[j] - mean;
      if (std::fabs(d) <= kMWOutlier * sigma) {
        ++count;
        mean += d / count;
        sigma = std::sqrt(sigma * sigma + (d * d - sigma * sigma) / count);
        last = j;
      } else if (std::fabs(x[j + 1] - mean) < kMWOutlier * sigma) {
        last = j;
      } else {
        if (std::fabs(x[j] - x[j + 1]) >= kMWJump) ++j;
        close();
        first = last = j;
        count = 1;
        mean = x[j];
        sigma = kMWSigma0;
      }
    }
    close();
  }
  AmbArcs = std::move(out);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

namespace {

// Arc bookkeeping of the constant-threshold screenings: one open arc per
// satellite, written when it holds at least MinObsAmb observations.
struct OpenArc {
  bool open = false;
  int32_t first = 0, firstRec = 0, last = 0, count = 0;
  mjd prevT;
  long double prevY = 0.0L;

  void Close(int16_t prn, int32_t MinObsAmb, std::vector<PhsDiffData::AmbArc>& arcs) {
    if (open && count >= MinObsAmb) arcs.push_back(PhsDiffData::AmbArc{prn, first, firstRec, last, count});
    open = false;
  }
  void Add(int32_t i, int32_t io, const mjd& t, long double y) {
    if (!open) {
      open = true;
      first = i;
      firstRec = io;
      count = 0;
    }
    ++count;
    last = i;
    prevT = t;
    prevY = y;
  }
};

}  // namespace

void PhsDiffData::ScreenL4(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                           long double dL40, long double ddL4, long double MaxTimeGap, int32_t& NAmbAll) {
  AmbArcs.clear();
  for (int32_t js = 0; js < satList.NRow(); ++js) {
    const int16_t prn = satList(js);
    OpenArc arc;
    for (int32_t i = 0, io = 0; i < neph; io += nsat(i), ++i) {
      const int32_t k = RecordOf(prn, i, io);
      if (!UsableL4(k, Elev, MinElev)) continue;
      const long double y = Obs(L4, k);
      if (arc.open) {
        const long double dt = epoch(i) - arc.prevT;
        if (dt > MaxTimeGap || std::fabs(y - arc.prevY) > dL40 + ddL4 * std::sqrt(std::fabs(dt - 1.0L)))
          arc.Close(prn, MinObsAmb, AmbArcs);
      }
      arc.Add(i, io, epoch(i), y);
    }
    arc.Close(prn, MinObsAmb, AmbArcs);
  }
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void PhsDiffData::ScreenCL1(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                            long double lam1Mult, long double intMult, int32_t& NAmbAll) {
  AmbArcs.clear();
  const long double maxGap = intMult * static_cast<long double>(rhead.interval) + 0.7L;  // s
  for (int32_t js = 0; js < satList.NRow(); ++js) {
    const int16_t prn = satList(js);
    long double lam1 = 0.0L;
    if (prn <= 99)
      lam1 = GPSc::lamb1;
    else if (prn >= 101 && prn <= 199)
      lam1 = GlnLamb(prn, 0);
    if (std::fabs(lam1) < kMinLamb) continue;
    OpenArc arc;
    for (int32_t i = 0, io = 0; i < neph; io += nsat(i), ++i) {
      const int32_t k = RecordOf(prn, i, io);
      if (k < 0 || !Present(CL1, k) || k >= Elev.NRow() || Elev.NCol() < 1 || !(Elev(k, 0) > MinElev)) continue;
      const long double y = Obs(CL1, k);
      if (arc.open && (epoch(i) - arc.prevT > maxGap || std::fabs(y - arc.prevY) > lam1Mult * lam1))
        arc.Close(prn, MinObsAmb, AmbArcs);
      arc.Add(i, io, epoch(i), y);
    }
    arc.Close(prn, MinObsAmb, AmbArcs);
  }
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}
