/*
 * Reads and writes the data section of one RINEX 2 observation file. The stream operator hands the
 * stream, already past the header, to SectionReader, which grows a Section column by column. Only
 * then, when the counts are known, does it size the RINEXData tables through SetData and copy the
 * columns in. Along the way it derives the interval, the satellite list and a C1 taken from P1.
 * The writer walks the epochs of the processing window and the records that follow them, giving
 * each header type its table through obsTable or shortTable.
 */
#include "GNSS/RINEXData.h"

#include <algorithm>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "GNSS/RINEXf.h"
#include "GNSS/ReadTextLine.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Observation lines carry five 16-character fields in 80 columns.
constexpr int kFieldsPerLine = 5;
// Width of one observation field: a 14-column value, then one loss-of-lock digit and one
// signal-strength digit.
constexpr std::size_t kFieldWidth = 16;
constexpr std::size_t kObsLineWidth = kFieldsPerLine * kFieldWidth;
// Satellites on the epoch line and on each continuation line.
constexpr int kSatsPerLine = 12;
// Column offsets of the epoch line: satellite numbers from column 33, the receiver clock offset
// from column 69.
constexpr std::size_t kSatListStart = 32;
constexpr std::size_t kClockStart = 68;

bool IsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The data section while it is read: epochs and records grow as they come,
// one value column per type of the header list.
struct Section {
  std::vector<mjd> epoch;
  std::vector<char> flag;
  std::vector<short> nsat;
  std::vector<long double> clock;
  std::vector<short> sat;
  std::vector<std::vector<gnssobs>> values;
  bool anyClock = false;
};

// Reads the lines of one data section and reports damage with the file and line.
class SectionReader {
 public:
  // Holds references only: the stream and header must outlive the reader.
  SectionReader(std::istream& in, RINEXHeader& h) : in_(in), h_(h) {}

  void Read(Section& s, long& nComment);

 private:
  [[noreturn]] void Fail(const std::string& what, unsigned long line) const {
    RINEXData::RINEXDataError("RINEX FILE " + h_.source + " - " + what + " (LINE " + std::to_string(line) + ")");
  }
  // The next line; false at the end of the input.
  bool Next(std::string& line);
  // The next line that an epoch announced; a missing one means a cut file.
  void Due(std::string& line, unsigned long epochLine, const char* what);
  void ReadEpoch(const std::string& line, Section& s);
  void ReadRecord(unsigned long epochLine, short sat, Section& s, bool keep);

  std::istream& in_;
  RINEXHeader& h_;
  unsigned long n_ = 0;  // lines read so far, header included
  // Work of ReadRecord, kept so that a record allocates nothing.
  std::string line_, text_;
  std::vector<unsigned long> lineOf_;
};

// Every line read, blank or not, advances n_, so the line numbers in messages match the file.
bool SectionReader::Next(std::string& line) {
  const LineStatus st = ReadTextLine(in_, line, RINEXHeader::kMaxLine);
  if (st == LineStatus::END) return false;
  ++n_;
  if (IsRefusedLine(st))
    Fail(RefusedLineText(st, ("LINE LONGER THAN " + std::to_string(RINEXHeader::kMaxLine) + " CHARACTERS").c_str()), n_);
  return true;
}

// Used wherever the format promises another line, so a file that ends early is named with the
// epoch that promised it.
void SectionReader::Due(std::string& line, unsigned long epochLine, const char* what) {
  if (!Next(line))
    Fail(std::string("FILE IS INCOMPLETE: IT ENDS BEFORE THE ") + what + " OF THE EPOCH OF LINE " +
             std::to_string(epochLine),
         n_);
}

void SectionReader::Read(Section& s, long& nComment) {
  // Line numbers of the data continue from the header's end.
  n_ = h_.headerLines;
  // One column per header type, unknown types included, so column t always lines up with obs(t).
  s.values.assign(h_.nobs, std::vector<gnssobs>());
  // Records take nLines lines of at most 80 characters: the bytes left give
  // about the number to expect (fewer where the lines are shorter), so that
  // the value columns seldom grow.
  const std::istream::pos_type here = in_.good() ? in_.tellg() : std::istream::pos_type(-1);
  if (here != std::istream::pos_type(-1) && h_.nobs > 0) {
    std::streamoff left = 0;
    if (in_.seekg(0, std::ios::end)) left = in_.tellg() - here;
    // Seeking to the end may set failure bits; clearing them before the seek back keeps reading
    // possible.
    in_.clear();
    in_.seekg(here);
    const int nLines = (h_.nobs + kFieldsPerLine - 1) / kFieldsPerLine;
    // The 81 is 80 columns plus the line end. For example, 7 types make 2 lines per record, and
    // 1,620,000 bytes left give room for 10,000 records per column.
    const std::size_t expect = left > 0 ? static_cast<std::size_t>(left) / (static_cast<std::size_t>(nLines) * 81) : 0;
    for (std::vector<gnssobs>& v : s.values) v.reserve(expect);
    s.sat.reserve(expect);
  }
  std::string line;
  while (Next(line)) {
    // Blank lines are passed over but counted with the comments.
    if (IsBlank(line)) {
      ++nComment;
      continue;
    }
    const int flag = rinexfns::EpochFlag(line);
    int32_t count = 0;
    // Columns 30-32 of an event line give how many special lines follow it.
    if (flag >= 2 && flag <= 5 && FieldToInt(line.c_str(), 29, 3, count) && count >= 0) {
      // Event: count special lines (header lines, comments) follow.
      const unsigned long at = n_;
      for (int32_t j = 0; j < count; ++j) Due(line, at, "SPECIAL RECORDS");
      // The event line counts along with its special lines.
      nComment += count + 1;
      continue;
    }
    // Any other line that is not an epoch line ends the run.
    if (!IsFirstObsLine(line)) Fail("LINE IS NOT AN EPOCH LINE", n_);
    ReadEpoch(line, s);
  }
}

// Records are read before anything of the epoch is stored, so an event that fails leaves no
// half-filled epoch behind.
void SectionReader::ReadEpoch(const std::string& first, Section& s) {
  const unsigned long at = n_;
  unsigned short yr = 0, mon = 0, day = 0, hh = 0, mm = 0, n = 0;
  long double sec = 0.0L;
  if (!ParseFirstObsLine(first, yr, mon, day, hh, mm, sec, n)) Fail("EPOCH LINE NOT VALID", at);
  mjd t;
  if (!rinexfns::MakeEpoch(yr, mon, day, hh, mm, sec, t)) Fail("EPOCH LINE HOLDS NO VALID DATE", at);
  const int flag = rinexfns::EpochFlag(first);
  if (flag < 0) Fail("EPOCH FLAG NOT VALID", at);

  // Satellite list: twelve on the epoch line, twelve on each continuation line.
  std::vector<short> sats(n);
  std::string line = first;
  for (int j = 0; j < n; ++j) {
    if (j > 0 && j % kSatsPerLine == 0) {
      Due(line, at, "SATELLITE LIST");
      if (!IsBlank(line.substr(0, kSatListStart))) Fail("CONTINUATION LINE OF THE SATELLITE LIST EXPECTED", n_);
    }
    // For example, satellite j = 13 sits on the first continuation line at slot 1, so pos = 32 + 3
    // = 35.
    const std::size_t pos = kSatListStart + 3 * static_cast<std::size_t>(j % kSatsPerLine);
    const std::string field = line.size() >= pos + 3 ? line.substr(pos, 3) : std::string();
    if (!rinexfns::ParseSatellite(field, sats[static_cast<std::size_t>(j)]))
      Fail("SATELLITE " + std::to_string(j + 1) + " OF " + std::to_string(n) + " NOT VALID: '" + field + "'", n_);
  }
  long double clock = 0.0L;
  if (first.size() > kClockStart && !IsFieldBlank(first.c_str(), kClockStart, 12)) {
    if (!FieldToLDouble(first.c_str(), kClockStart, 12, clock)) Fail("RECEIVER CLOCK OFFSET NOT A NUMBER", at);
    s.anyClock = true;
  }
  // Flag 6 announces cycle-slip records in the observation layout: read, not kept.
  const bool keep = flag != 6;
  // Records of a flag-6 epoch are still read, so the next line is again an epoch line.
  for (short sat : sats) ReadRecord(at, sat, s, keep);
  if (!keep) return;
  s.epoch.push_back(t);
  // Adds leap seconds when the file writes its epochs in UTC, so every stored epoch is in GPS
  // time.
  s.epoch.back() += h_.TimeSystemOffset(t);
  // The flag character is kept as written, from column 29.
  s.flag.push_back(first[28]);
  s.nsat.push_back(static_cast<short>(n));
  s.clock.push_back(clock);
}

// Joins the nLines lines of one record into a text of nLines × 80 columns, so field t starts at t
// × 16 wherever its line breaks. lineOf_ keeps the file line of each part for the messages.
void SectionReader::ReadRecord(unsigned long epochLine, short sat, Section& s, bool keep) {
  const int nLines = (h_.nobs + kFieldsPerLine - 1) / kFieldsPerLine;
  text_.clear();
  lineOf_.clear();
  for (int l = 0; l < nLines; ++l) {
    Due(line_, epochLine, "OBSERVATIONS");
    // Blanks past column 80 are cut off; any other character there ends the run.
    if (line_.size() > kObsLineWidth) {
      if (line_.find_first_not_of(' ', kObsLineWidth) != std::string::npos)
        Fail("OBSERVATION LINE LONGER THAN 80 COLUMNS", n_);
      line_.resize(kObsLineWidth);
    }
    // Short lines are padded with blanks, so their trailing fields read as missing.
    line_.resize(kObsLineWidth, ' ');
    text_ += line_;
    lineOf_.push_back(n_);
  }
  if (!keep) return;
  s.sat.push_back(sat);
  for (int t = 0; t < h_.nobs; ++t) {
    const char* f = text_.c_str() + static_cast<std::size_t>(t) * kFieldWidth;
    // For example, t = 6 starts at offset 96, the second line, so errors name lineOf_[1].
    const unsigned long line = lineOf_[static_cast<std::size_t>(t / kFieldsPerLine)];
    auto field = [&] {
      return std::string("OBSERVATION ") + RINEXHeader::TypeName(h_.obs(t)) + " OF SATELLITE " +
             rinexfns::SatLetter(sat) + std::to_string(sat % 100);
    };
    gnssobs o;
    // An all-blank 14-column value leaves o at its default, the missing observation.
    if (!std::all_of(f, f + 14, [](char c) { return c == ' '; })) {
      long double v = 0.0L;
      if (!FieldToLDouble(f, 0, 14, v)) Fail(field() + " NOT A NUMBER", line);
      o.SetObs(v);
    }
    for (int c = 14; c < 16; ++c)
      if (f[c] != ' ' && (f[c] < '0' || f[c] > '9')) Fail("LOSS OF LOCK OR SIGNAL STRENGTH NOT A DIGIT", line);
    // The loss-of-lock indicator holds three bits: 8 and 9 are no value of it.
    if (f[14] == '8' || f[14] == '9')
      Fail(std::string("LOSS OF LOCK INDICATOR ") + f[14] + " OF " + field() + " NOT VALID (0-7)", line);
    // A blank indicator or strength digit is stored as 0.
    o.SetLli(f[14] == ' ' ? 0 : static_cast<uint16_t>(f[14] - '0'));
    o.SetSs(f[15] == ' ' ? 0 : static_cast<uint16_t>(f[15] - '0'));
    s.values[static_cast<std::size_t>(t)].push_back(o);
  }
}

}  // namespace

// Starts empty; tables get their sizes only once a data section has been read.
RINEXData::RINEXData(RINEXHeader& rheadi) : rhead(rheadi) { RINEXDataReset(); }

// Counts, the window and the arcs go back to zero, and every table shrinks to 0 × 0, the type
// tables included.
void RINEXData::RINEXDataReset() {
  nepochall = nsatall = 0;
  IfTimeCorr = false;
  istart = iend = satstart = 0;
  nComment = 0;
  NBadEphSat = NBadEphObs = NOKEph = 0;
  AmbArcs.clear();
  epoch.Resize(0, 0);
  flag.Resize(0, 0);
  nsat.Resize(0, 0);
  sat.Resize(0, 0);
  satList.Resize(0, 0);
  TCorr.Resize(0, 0);
  IsEpochOKG.Resize(0, 0);
  IsEpochOKR.Resize(0, 0);
  for (matrix<gnssobs>* t : {&C1, &P1, &C2, &P2, &C5, &C6, &C7, &C8, &L1, &L2, &L5, &L6, &L7, &L8, &PC1, &PC3, &PP3,
                             &L3, &L4, &MW, &PC4, &PP4, &CL1, &CLI})
    t->Resize(0, 0);
  for (matrix<gnssobsshort>* t : {&D1, &D2, &D5, &D6, &D7, &D8, &S1, &S2, &S5, &S6, &S7, &S8}) t->Resize(0, 0);
}

// Type codes without a table here (C3, L3, S3 and D3, for instance, or unknown ones) give null.
// Their values are then dropped on reading and written as blanks.
matrix<gnssobs>* RINEXData::obsTable(unsigned short code) {
  using H = RINEXHeader;
  switch (code) {
    case H::C1: return &C1;
    case H::P1: return &P1;
    case H::L1: return &L1;
    case H::C2: return &C2;
    case H::P2: return &P2;
    case H::L2: return &L2;
    case H::C5: return &C5;
    case H::L5: return &L5;
    case H::C6: return &C6;
    case H::L6: return &L6;
    case H::C7: return &C7;
    case H::L7: return &L7;
    case H::C8: return &C8;
    case H::L8: return &L8;
    default: return nullptr;
  }
}

matrix<gnssobsshort>* RINEXData::shortTable(unsigned short code) {
  using H = RINEXHeader;
  switch (code) {
    case H::S1: return &S1;
    case H::D1: return &D1;
    case H::S2: return &S2;
    case H::D2: return &D2;
    case H::S5: return &S5;
    case H::D5: return &D5;
    case H::S6: return &S6;
    case H::D6: return &D6;
    case H::S7: return &S7;
    case H::D7: return &D7;
    case H::S8: return &S8;
    case H::D8: return &D8;
    default: return nullptr;
  }
}

// The const forms reuse the same switch and hand out only pointers to const.
const matrix<gnssobs>* RINEXData::obsTable(unsigned short code) const {
  return const_cast<RINEXData*>(this)->obsTable(code);
}
const matrix<gnssobsshort>* RINEXData::shortTable(unsigned short code) const {
  return const_cast<RINEXData*>(this)->shortTable(code);
}

// FatalExit follows the frame, so callers never go on after an error.
void RINEXData::RINEXDataError(const std::string& text) {
  prgutil::ShowFrame(std::string("\n#### RINEXData: Error -> ") + text + " ####\n     Exiting RINEXData ... \n\n");
  prgutil::FatalExit();
}

void RINEXData::RINEXDataWarning(const std::string& text) {
  prgutil::ShowFrame(std::string("\n#### RINEXData: Warning -> ") + text + " ####\n     Continuing RINEXData ... \n\n");
}

// Needs SetNRecords first. Zero epochs or zero records end the run, and only the types the header
// lists get tables, filled with missing values.
void RINEXData::SetData() {
  if (nepochall <= 0) RINEXDataError("NUMBER OF EPOCH IN RINEX FILE NOT DETERMINED! (" + rhead.source + ")");
  epoch.Resize(nepochall, 1);
  flag.Resize(nepochall, 1);
  nsat.Resize(nepochall, 1);
  if (IfTimeCorr) TCorr.Resize(nepochall, 1, 0.0L);
  if (nsatall <= 0) RINEXDataError("NUMBER OF OBSERVATIONS IN RINEX FILE NOT DETERMINED! (" + rhead.source + ")");
  sat.Resize(nsatall, 1);
  for (int32_t t = 0; t < rhead.obs.NRow(); ++t) {
    if (matrix<gnssobs>* o = obsTable(rhead.obs(t))) o->Resize(nsatall, 1, gnssobs());
    if (matrix<gnssobsshort>* o = shortTable(rhead.obs(t))) o->Resize(nsatall, 1, gnssobsshort());
  }
}

// The header must have been read from this stream first: the reader numbers lines from headerLines
// and shapes records from rhead.nobs.
std::istream& operator>>(std::istream& in, RINEXData& hd) {
  Section s;
  hd.nComment = 0;
  SectionReader(in, hd.rhead).Read(s, hd.nComment);
  hd.SetNRecords(s.epoch.size(), s.sat.size());
  hd.SetTimeCorr(s.anyClock);
  hd.SetData();

  // Smallest positive step between consecutive epochs; a repeated or earlier
  // epoch leaves it alone, so the interval is never zero or negative.
  long double step = -1.0L;
  for (long i = 0; i < hd.nepochall; ++i) {
    hd.epoch(i) = s.epoch[static_cast<std::size_t>(i)];
    hd.flag(i) = s.flag[static_cast<std::size_t>(i)];
    hd.nsat(i) = s.nsat[static_cast<std::size_t>(i)];
    if (hd.IfTimeCorr) hd.TCorr(i) = s.clock[static_cast<std::size_t>(i)];
    if (i == 0) continue;
    const long double d = hd.epoch(i) - hd.epoch(i - 1);
    if (d > 1e-6L && (step < 0.0L || d < step)) step = d;
  }
  float& interval = hd.rhead.interval;
  // The step replaces a header interval that is missing or larger. With step 30, a header value of
  // 60 becomes 30 and a value of 15 stays.
  if (step > 0.0L && (interval <= 0.0f || interval > static_cast<float>(step))) interval = static_cast<float>(step);
  if (interval <= 0.0f)
    RINEXData::RINEXDataError("RINEX FILE " + hd.rhead.source +
                              " - OBSERVATION INTERVAL NOT DETERMINED (NO INTERVAL LINE AND NO TWO DISTINCT EPOCHS)");

  // A presence flag per satellite number, for a list without repeats.
  std::vector<bool> present(700, false);
  for (long k = 0; k < hd.nsatall; ++k) {
    hd.sat(k) = s.sat[static_cast<std::size_t>(k)];
    present[static_cast<std::size_t>(hd.sat(k))] = true;
  }
  for (int32_t t = 0; t < hd.rhead.obs.NRow(); ++t) {
    const std::vector<gnssobs>& v = s.values[static_cast<std::size_t>(t)];
    if (matrix<gnssobs>* o = hd.obsTable(hd.rhead.obs(t)))
      for (long k = 0; k < hd.nsatall; ++k) (*o)(k) = v[static_cast<std::size_t>(k)];
    if (matrix<gnssobsshort>* o = hd.shortTable(hd.rhead.obs(t)))
      for (long k = 0; k < hd.nsatall; ++k) (*o)(k) = v[static_cast<std::size_t>(k)].GetObs();
  }
  hd.satList.Resize(static_cast<int32_t>(std::count(present.begin(), present.end(), true)), 1);
  // Walking the numbers upward leaves satList sorted and without repeats.
  for (short n = 0, i = 0; n < 700; ++n)
    if (present[static_cast<std::size_t>(n)]) hd.satList(i++) = n;

  // SetData has already ended the run on zero epochs, so the last row exists.
  hd.obslast = hd.epoch(hd.nepochall - 1);
  hd.satstart = 0;
  hd.istart = 0;
  hd.iend = hd.nepochall;
  // A file with P1 and no C1 gets C1 from P1 and its header flag, so C1-based steps find values.
  if (!hd.rhead.iC1 && hd.rhead.iP1) {
    hd.C1 = hd.P1;
    hd.rhead.iC1 = true;
  }
  return in;
}

// Sets the shared print modes of gnssobs, gnssobsshort and ymdhms, which stay set for later
// output. Record rows run on from satstart, which must be the first record of epoch istart.
std::ostream& operator<<(std::ostream& out, const RINEXData& hd) {
  gnssobsns::PrintType = gnssobsns::RINEX;
  gnssobsshortns::PrintType = gnssobsshortns::RINEX;
  ymdhmsns::PrintType = ymdhmsns::RINEXDATA;
  const RINEXHeader& h = hd.rhead;
  out << std::fixed << std::right;
  long k = hd.satstart;
  for (long i = hd.istart; i < hd.iend && i < hd.nepochall; ++i) {
    const int n = hd.nsat(i);
    // The epoch line: date and time, then the flag and the satellite count.
    out << mjd2ymdhms(hd.epoch(i)) << std::setw(3) << hd.flag(i) << std::setw(3) << n;
    for (int j = 0; j < n; ++j) {
      if (j > 0 && j % kSatsPerLine == 0) out << '\n' << std::string(kSatListStart, ' ');
      const short s = hd.sat(k + j);
      out << rinexfns::SatLetter(s) << std::setfill('0') << std::setw(2) << s % 100 << std::setfill(' ');
      // The clock offset follows the last satellite of the first line, padded out to column 69.
      // For example, n = 5 ends at j = 4, and 21 blanks after 32 + 15 columns reach column 68.
      if (j == std::min(n, kSatsPerLine) - 1 && hd.IfTimeCorr)
        out << std::string(3 * static_cast<std::size_t>(kSatsPerLine - 1 - j), ' ') << std::setw(12)
            << std::setprecision(9) << hd.TCorr(i);
    }
    // With no satellites, 36 blanks stand in for the list before the offset.
    if (n == 0 && hd.IfTimeCorr)
      out << std::string(3 * kSatsPerLine, ' ') << std::setw(12) << std::setprecision(9) << hd.TCorr(i);
    out << '\n';
    for (int j = 0; j < n; ++j, ++k) {
      for (int32_t t = 0; t < h.obs.NRow(); ++t) {
        if (const matrix<gnssobs>* o = hd.obsTable(h.obs(t)))
          out << (*o)(k);
        else if (const matrix<gnssobsshort>* o = hd.shortTable(h.obs(t)))
          out << (*o)(k);
        else
          out << std::string(kFieldWidth, ' ');
        // A line ends after every fifth field and after the last. For example, 7 types break after
        // the fields t = 4 and t = 6.
        if (t + 1 == h.obs.NRow() || (t + 1) % kFieldsPerLine == 0) out << '\n';
      }
    }
  }
  return out;
}
