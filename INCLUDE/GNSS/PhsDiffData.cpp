/*
 * Reads and writes the epoch blocks of the single-differences file and forwards the preprocessing
 * steps to shared routines. The reader sizes every table from the counts SetNRecords left and
 * looks up the table of each header column once. It then walks each epoch line and its satellite
 * lines, storing used satellites as consecutive rows and skipping the others. Afterwards it builds
 * the ascending satellite list, warns about skipped satellites and derives the data interval.
 * Every layout fault goes to the header's Refuse with the current line number, and the writer
 * emits the same column layout the reader parses.
 */
#include "GNSS/PhsDiffData.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "GNSS/ReadTextLine.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/ArcScreening.h"
#include "GNSSf2/ClockJumps.h"
#include "GNSSf2/LinearCombinations.h"
#include "GNSSf2/SystemPresence.h"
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

// Brackets the line for a message, cut to kQuote characters plus "..." when longer: a 50-character
// line shows its first 40 characters, then the dots.
std::string Quote(const std::string& line) {
  return "[" + (line.size() > kQuote ? line.substr(0, kQuote) + "..." : line) + "]";
}

// Epoch text of the messages: MJD day, then seconds fixed to 7 decimals, the same resolution the
// writer sets through NDecSecond.
std::string EpochText(const mjd& t) {
  std::ostringstream s;
  s << "MJD " << t.GetMJDay() << " " << std::fixed << std::setprecision(7) << t.GetSecond() << " s";
  return s.str();
}

// Only spaces, tabs or nothing make a blank line; NextDataLine passes over such lines between
// blocks.
bool IsBlankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Maps a header type code to the table that stores it. Types without a table, such as S1 or L6,
// give null from both lookups, so their columns are parsed but not kept.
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

// Only D1 and D2 have Doppler tables; D5 to D8 fall through to null.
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

// Counts start at zero; the tables stay empty until the reader sizes them from SetNRecords.
PhsDiffData::PhsDiffData(PhsDiffHeader& h)
    : neph(0), nobs(0), NBadEphSat(0), NBadEphObs(0), NOKEph(0), rhead(h) {}

bool PhsDiffData::IsUsedSat(int32_t s) {
  return satsys::IsUsed(s);
}

// Loops past blank lines while counting each line read in *lineNo, so the count always points at
// the returned line. A refused line is still returned (true) so the caller can name where it sits;
// only the end of the stream gives false.
bool PhsDiffData::NextDataLine(std::istream& is, std::string& line, LineStatus& refused, int32_t* lineNo) {
  refused = LineStatus::OK;
  for (;;) {
    const LineStatus st = ReadTextLine(is, line, kMaxDataLine);
    // END read no line, so it does not advance the count.
    if (st != LineStatus::END && lineNo != nullptr) ++*lineNo;
    switch (st) {
      case LineStatus::END:
        return false;
      case LineStatus::TOO_LONG:
      case LineStatus::NUL_BYTE:
        refused = st;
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
  // Parsing goes into a local copy, so e stays unchanged on any failure.
  EpochLine r;
  if (!FieldToInt(tok[0].c_str(), 0, static_cast<int>(tok[0].size()), r.nsat) ||
      !FieldToInt(tok[1].c_str(), 0, static_cast<int>(tok[1].size()), r.day) ||
      !FieldToLDouble(tok[2].c_str(), 0, static_cast<int>(tok[2].size()), r.sec) ||
      !FieldToLDouble(tok[3].c_str(), 0, static_cast<int>(tok[3].size()), r.dtRB) ||
      !FieldToLDouble(tok[4].c_str(), 0, static_cast<int>(tok[4].size()), r.clkB) ||
      !FieldToLDouble(tok[5].c_str(), 0, static_cast<int>(tok[5].size()), r.clkR))
    return false;
  // kMaxEpochSat bounds the satellite-line loop of both passes; a negative count is refused like a
  // malformed line.
  if (r.nsat < 0 || r.nsat > kMaxEpochSat) return false;
  e = r;
  return true;
}

// Satellite number from the first three characters only; the observation fields follow from offset
// 3.
bool PhsDiffData::ParseSatNumber(const std::string& line, int32_t& s) {
  return FieldToInt(line.c_str(), 0, kSatWidth, s);
}

std::istream& operator>>(std::istream& is, PhsDiffData& d) {
  PhsDiffHeader& h = d.rhead;
  // Without the header's observation flag the data part is left unread and every table stays
  // empty.
  if (!h.HasObservations) return is;
  // Frames of a line name it; those of the whole data part name the file.
  int32_t lineNo = h.lines;
  const auto refuse = [&](const std::string& what) { h.Refuse(what, lineNo); };
  // Only level 1 epoch lines have a defined layout.
  if (h.diffLevel != 1)
    h.Refuse("OBSERVATIONS OF DIFFERENCE LEVEL " + std::to_string(h.diffLevel) + " CAN NOT BE READ");

  // Sizes come from the counting pass: epoch tables get neph rows, record tables nobs rows. The
  // bound checks in the loop guard the stores if the two passes disagree.
  if (d.neph > 0) {
    d.nsat.Resize(d.neph, 1);
    d.epoch.Resize(d.neph, 1);
    d.clkErB.Resize(d.neph, 1);
    d.dtR_B.Resize(d.neph, 1);
    d.clkErR.Resize(d.neph, 1);
  }
  // ncol counts every listed type, unknown ones included, so each field of a satellite line has a
  // column.
  const int32_t ncol = h.obs.NRow();
  if (d.nobs > 0) {
    d.sat.Resize(d.nobs, 1);
    for (int32_t j = 0; j < ncol; ++j) {
      if (matrix<gnssobs>* t = ObsTable(d, h.obs(j))) t->Resize(d.nobs, 1);
      if (matrix<gnssobsshort>* t = DopplerTable(d, h.obs(j))) t->Resize(d.nobs, 1);
    }
  }

  // The table of every column, looked up once.
  std::vector<matrix<gnssobs>*> obsTable(static_cast<std::size_t>(ncol));
  std::vector<matrix<gnssobsshort>*> dopplerTable(static_cast<std::size_t>(ncol));
  for (int32_t c = 0; c < ncol; ++c) {
    obsTable[c] = ObsTable(d, h.obs(c));
    dopplerTable[c] = DopplerTable(d, h.obs(c));
  }

  // presence stores each kept satellite number at its own index, so a scan from 1 upward yields
  // the numbers sorted; skippedSat gathers the numbers of dropped lines for one warning.
  std::vector<int16_t> presence(kNSatNumbers, 0);
  std::vector<bool> skippedSat(kNSatNumbers, false);
  int32_t nSkipped = 0;
  // Characters from lineEnd on must be blank: with 4 types, lineEnd = 3 + 17 * 4 = 71, so anything
  // nonblank at offset 71 or later is an extra field.
  const std::size_t lineEnd = kSatWidth + static_cast<std::size_t>(kFieldWidth) * ncol;

  std::string line;
  LineStatus refused = LineStatus::OK;
  // Why a line is refused, after the text that places it.
  auto fault = [&] {
    return refused == LineStatus::NUL_BYTE ? std::string(" HOLDS A NUL BYTE")
                                           : " LONGER THAN " + std::to_string(PhsDiffData::kMaxDataLine) + " CHARACTERS";
  };
  // i indexes epochs, k the flat row shared by sat and every observation table.
  int32_t i = 0, k = 0;
  while (PhsDiffData::NextDataLine(is, line, refused, &lineNo)) {
    // The texts of the error messages, formed only for a message.
    auto after = [&] { return i == 0 ? std::string("AFTER THE HEADER") : "AFTER EPOCH " + EpochText(d.epoch(i - 1)); };
    // Refuse ends the run, so each later check sees only lines that passed the earlier ones.
    if (refused != LineStatus::OK) refuse("LINE " + after() + fault());
    PhsDiffData::EpochLine e;
    if (!PhsDiffData::ParseEpochLine(line, e)) refuse("NOT A VALID EPOCH LINE " + after() + " " + Quote(line));
    // The day must fit the mjd range and the second must lie in [0, 86400); the negated form also
    // refuses NaN, which fails every comparison.
    if (e.day < 0 || e.day > kMaxDay || !(e.sec >= 0.0L && e.sec < 86400.0L))
      refuse("EPOCH OUT OF RANGE " + Quote(line));
    // Checked before the store because the epoch tables hold exactly neph rows.
    if (i >= d.neph) refuse("MORE EPOCHS THAN COUNTED (" + std::to_string(d.neph) + ")");
    d.epoch(i) = mjd(static_cast<uint32_t>(e.day), e.sec);
    // The file gives the offset and clocks in microseconds; they are stored in seconds, e.g. 1.5
    // becomes 1.5e-6 s.
    d.dtR_B(i) = e.dtRB * 1e-6L;
    d.clkErB(i) = e.clkB * 1e-6L;
    d.clkErR(i) = e.clkR * 1e-6L;
    auto in = [&] { return " IN EPOCH " + EpochText(d.epoch(i)); };

    // stored counts only kept lines, so nsat(i) equals the rows written for this epoch and the
    // flat layout holds even when lines were skipped.
    int32_t stored = 0;
    for (int32_t j = 0; j < e.nsat; ++j) {
      // The epoch line announced e.nsat satellite lines; the stream ending before that is a
      // truncated block.
      if (!PhsDiffData::NextDataLine(is, line, refused, &lineNo))
        refuse("FILE ENDS" + in() + " AFTER " + std::to_string(j) + " OF " + std::to_string(e.nsat) +
                  " SATELLITE LINES");
      if (refused != LineStatus::OK) refuse("LINE" + in() + fault());
      int32_t s = 0;
      if (!PhsDiffData::ParseSatNumber(line, s) || !PhsDiffData::IsSatNumber(s))
        refuse("NOT A VALID SATELLITE NUMBER" + in() + " " + Quote(line));
      // Skipped lines are neither checked for extra fields nor counted in k, matching the counting
      // pass, which counts only used satellites.
      if (!PhsDiffData::IsUsedSat(s)) {
        ++nSkipped;
        skippedSat[s] = true;
        continue;
      }
      if (line.size() > lineEnd && line.find_first_not_of(' ', lineEnd) != std::string::npos)
        refuse("SATELLITE " + std::to_string(s) + in() + " HAS MORE FIELDS THAN THE " + std::to_string(ncol) +
                  " OBSERVATION TYPES");
      // Guards the row store against more used satellites than the counting pass found.
      if (k >= d.nobs) refuse("MORE SATELLITE RECORDS THAN COUNTED (" + std::to_string(d.nobs) + ")");
      d.sat(k) = static_cast<int16_t>(s);
      presence[s] = static_cast<int16_t>(s);
      // Column c starts at 3 + 17 * c: the third column (c = 2) spans offsets 37 to 53.
      for (int32_t c = 0; c < ncol; ++c) {
        const int pos = kSatWidth + kFieldWidth * c;
        long double v = 0.0L;
        // A blank or absent field is a missing observation.
        if (!IsFieldBlank(line.c_str(), pos, kFieldWidth) && !FieldToLDouble(line.c_str(), pos, kFieldWidth, v)) {
          // An unknown type has an empty name, so the message falls back to the 1-based column
          // number.
          const char* name = PhsDiffHeader::TypeName(h.obs(c));
          refuse(std::string("FIELD ") + (name[0] != '\0' ? name : std::to_string(c + 1).c_str()) +
                    " OF SATELLITE " + std::to_string(s) + in() + " IS NOT A NUMBER " +
                    Quote(GetField(line.c_str(), pos, kFieldWidth)));
        }
        // The value goes to whichever table the column maps to; a column with neither is parsed
        // and dropped.
        if (matrix<gnssobs>* t = obsTable[c]) (*t)(k) = v;
        if (matrix<gnssobsshort>* t = dopplerTable[c]) (*t)(k) = v;
      }
      ++k;
      ++stored;
    }
    d.nsat(i) = static_cast<int16_t>(stored);
    ++i;
  }
  // Both totals must equal the counting pass exactly, so no sized row is left unfilled.
  if (i != d.neph || k != d.nobs)
    h.Refuse("HOLDS " + std::to_string(i) + " EPOCHS AND " + std::to_string(k) + " RECORDS, COUNTED " +
              std::to_string(d.neph) + " AND " + std::to_string(d.nobs));

  // Two scans: the first counts distinct satellites to size satList, the second fills it in
  // ascending order.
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
    h.Refuse("HOLDS " + std::to_string(d.neph) + " EPOCH(S) - AT LEAST TWO ARE NEEDED FOR THE DATA INTERVAL");
  // interval keeps the smallest step: epochs at 0, 30 and 45 s give steps 30 and 15, so interval =
  // 15.
  double interval = 0.0;
  for (int32_t e = 1; e < d.neph; ++e) {
    const double dt = static_cast<double>(d.epoch(e) - d.epoch(e - 1));
    // A step below -kSameEpoch means time runs backwards and stops the run; a step within
    // kSameEpoch of zero is one epoch written twice.
    if (dt < -kSameEpoch)
      h.Stop("PROBLEMS WITH CONSECUTIVE EPOCHS IN SINGLE DIFFERENCES FILE (eph(i) < eph(i-1))");
    if (dt <= kSameEpoch) h.Refuse("EPOCH " + EpochText(d.epoch(e)) + " REPEATED (eph(i) = eph(i-1))");
    // e == 1 seeds the minimum with the first step.
    if (e == 1 || dt < interval) interval = dt;
  }
  h.interval = static_cast<float>(interval);
  return is;
}

std::ostream& operator<<(std::ostream& os, const PhsDiffData& d) {
  const PhsDiffHeader& h = d.rhead;
  // The caller's format flags and precision are saved here and restored at the end.
  const std::ios_base::fmtflags flags = os.flags();
  const std::streamsize prec = os.precision();
  // Sets the global mjd print mode to MJD day plus seconds with 7 decimals, the resolution
  // kSameEpoch assumes.
  mjdns::PrintFormat = mjdns::MJDSEC;
  mjdns::NDecSecond = 7;
  int32_t k = 0;
  for (int32_t i = 0; i < d.neph; ++i) {
    // The clock values go back to microseconds, the unit the reader divides out.
    os << std::setw(3) << d.nsat(i) << ' ' << d.epoch(i) << std::fixed << std::setprecision(6) << std::setw(15)
       << d.dtR_B(i) * 1e6L << std::setw(15) << d.clkErB(i) * 1e6L << std::setw(15) << d.clkErR(i) * 1e6L << '\n';
    // k runs on across epochs, following the flat record layout.
    for (int32_t j = 0; j < d.nsat(i); ++j, ++k) {
      // Three decimals per observation, each in a 17-wide field as the reader's columns expect.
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

// Single differences of two receivers: the combinations floor a tiny
// geometry-free phase, GLONASS codes use the fixed factors, and a record is
// above the mask only when it is at both stations.

void PhsDiffData::CorrMSJumps(int32_t& nMSJumps) { clkjumpns::CorrMSJumps(*this, nMSJumps); }

void PhsDiffData::SetLC_PC3() { lincombns::SetLC_PC3(*this, lincombns::GlnP3::Fixed); }
void PhsDiffData::SetLC_PP3() { lincombns::SetLC_PP3(*this, lincombns::GlnP3::Fixed); }
void PhsDiffData::SetLC_L3() { lincombns::SetLC_L3(*this); }
void PhsDiffData::SetLC_L4() { lincombns::SetLC_L4(*this, true); }
void PhsDiffData::SetLC_MW(bool UseC1) { lincombns::SetLC_MW(*this, UseC1); }
void PhsDiffData::SetLC_CL1() { lincombns::SetLC_CL1(*this, false); }
void PhsDiffData::SetLC_L5() { lincombns::SetLC_L5(*this); }

// The satellite number range selects the system by its hundreds; the shared routine checks all
// nobs records.
bool PhsDiffData::HasSystemObs(int32_t first, int32_t last) const {
  return sysobsns::HasSystemObs(*this, nobs, first, last);
}

namespace {

// Columns of the elevation table: base and rover.
constexpr int32_t kStations = 2;
// Outlier factor of the Melbourne-Wuebbena level.
constexpr long double kMWOutlier = 3.0L;

}  // namespace

// kStations makes the elevation mask test both columns of E, base and rover.
bool PhsDiffData::FirstSatObsL4(int16_t prn, int32_t& iS, int32_t& ioS, const matrix<long double>& E,
                                long double me) const {
  return arcscrns::FirstSatObsL4(*this, prn, iS, ioS, arcscrns::ElevMask{E, me, kStations});
}

void PhsDiffData::LastSatObsL4(int16_t prn, int32_t iS, int32_t ioS, int32_t& iL, int32_t& ioL,
                               const matrix<long double>& E, long double me, long double MaxDt) const {
  arcscrns::LastSatObsL4(*this, prn, iS, ioS, iL, ioL, arcscrns::ElevMask{E, me, kStations}, MaxDt);
}

bool PhsDiffData::FindContStart(int16_t prn, int32_t& iS, int32_t& ioS, int32_t iL, long double dVL4Max,
                                long double dL4Max) const {
  return arcscrns::FindContStart(*this, prn, iS, ioS, iL, dVL4Max, dL4Max);
}

bool PhsDiffData::FindCSlipL4(int16_t prn, int32_t iS, int32_t ioS, int32_t iL, int32_t& iAL, int32_t& ioAL,
                              long double dAL4Max) const {
  return arcscrns::FindCSlipL4(*this, prn, iS, ioS, iL, iAL, ioAL, dAL4Max);
}

void PhsDiffData::ScreenL4Linear(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                                 long double dL40, long double ddL4, long double MaxTimeGap, int32_t& NAmbAll) {
  // The shared routine refills AmbArcs; NAmbAll then reports its size.
  arcscrns::ScreenL4Linear(*this, arcscrns::ElevMask{Elev, MinElev, kStations}, MinObsAmb, dL40, ddL4, MaxTimeGap,
                           AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void PhsDiffData::ScreenMW(long double RMS, int32_t MinObsAmb, int32_t& NAmbAll) {
  // Outlier factor kMWOutlier with the other rule fields as given; the incoming NAmbAll sets how
  // many leading arcs are kept unsplit, with a negative value taken as 0.
  const arcscrns::MWRule rule{RMS, kMWOutlier, nullptr, true};
  arcscrns::ScreenMW(*this, rule, MinObsAmb, static_cast<std::size_t>(std::max(NAmbAll, 0)), AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void PhsDiffData::ScreenL4(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                           long double dL40, long double ddL4, long double MaxTimeGap, int32_t& NAmbAll) {
  arcscrns::ScreenL4(*this, arcscrns::ElevMask{Elev, MinElev, kStations}, MinObsAmb, dL40, ddL4, MaxTimeGap, AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}

void PhsDiffData::ScreenCL1(const matrix<long double>& Elev, long double MinElev, int32_t MinObsAmb,
                            long double lam1Mult, long double intMult, int32_t& NAmbAll) {
  // The base elevation alone; the gap limit follows the data interval.
  const long double maxGap = intMult * static_cast<long double>(rhead.interval) + 0.7L;  // s
  // A station count of 1 limits the mask to Elev(k, 0); intMult = 2 with a 30 s interval gives a
  // gap limit of 60.7 s.
  arcscrns::ScreenCL1(*this, arcscrns::ElevMask{Elev, MinElev, 1}, MinObsAmb, lam1Mult, maxGap, AmbArcs);
  NAmbAll = static_cast<int32_t>(AmbArcs.size());
}
