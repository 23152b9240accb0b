#ifndef GNSS_READERSTEPS_H
#define GNSS_READERSTEPS_H

// Steps that several file readers take alike: the GPS and GLONASS broadcast
// navigation readers (header lines and the record section) and the precise
// orbit and clock readers (file name, error frame, satellite numbers). Each
// reader passes its own error or warning frame, so every message keeps the
// frame of the class that reads.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "matrix/matrix.h"

// A class frame that takes one message text (the error frames end the run).
using ReaderFrame = void (*)(const char* text);

// ---- RINEX 2 navigation files -------------------------------------------

// One broadcast value: the text up to the first "D", "E" or "e" (line ends
// and blanks included, at most 29 characters) is the mantissa, the decimal
// integer after the letter (blanks and a sign before it) the exponent.
// False, with the stream positioned somewhere inside the text, when the
// stream ends first, the mantissa text is too long or not one number, or
// the exponent has no digits or overflows.
bool ReadParameter(std::istream& is, long double& value);

// The record section of a navigation file (GPS, Galileo and GLONASS alike):
// every remaining line of the stream joined by line ends into body, with
// the offset at which each line starts. Returns 0, or the 1-based number of
// the first line longer than 255 characters (reading stops there).
int32_t ReadRecordText(std::istream& in, std::string& body, std::vector<std::size_t>& lineStart);
// 1-based line of body that holds offset pos.
int32_t LineOf(const std::vector<std::size_t>& lineStart, std::streamoff pos);
// Skips white space before a record and reads the number that starts it:
// 1 with number, 0 at the end of the text, -1 when the next character is
// not a digit or the number lies outside 1..999.
int ReadSatNumber(std::istream& is, int32_t& number);

// Next header line (at most 99 characters, without the line end) into line;
// lineNo counts it. The end of the file, or a longer line, goes to error with
// the header messages naming file.
void ReadNavHeaderLine(std::istream& in, const char* file, int32_t& lineNo, std::string& line, ReaderFrame error);

// Takes the labels "RINEX VERSION / TYPE" and "PGM / RUN BY / DATE" (in this
// order of precedence) into the fields given; false when the line holds
// neither.
bool ReadNavProgramLabels(const std::string& line, float& version, char (&type)[20], char (&pgm)[21],
                          char (&runby)[21], char (&date)[21]);

// The labels after a reader's own ones: "LEAP SECONDS" into leaps (s), a
// "COMMENT" line passed over; any other line draws the header warning with its
// label (the text from column 61 on).
void ReadNavClosingLabels(const std::string& line, int16_t& leaps, ReaderFrame warning);

// Refuses, through error naming file, a "RINEX VERSION / TYPE" line whose
// file type (column 21) or satellite system (column 41, RINEX 3) names
// another kind of file than the reader's navigation data (kind, e.g.
// "GLONASS"): types2 lists the RINEX 2 file type letters the reader takes,
// systems3 the system letters of a RINEX 3 navigation file ("N" type). A
// blank type field tells nothing and is taken.
void CheckNavFileType(const std::string& line, const char* file, const char* kind, const char* types2,
                      const char* systems3, ReaderFrame error);

// Records of a navigation file in file order: satellite number, epoch and
// nparam broadcast values each.
struct NavRecords {
  std::vector<int16_t> sat;         // satellite number at the start of each record
  std::vector<mjd> epoch;           // epoch of each record, as epochOf gives it
  std::vector<long double> values;  // nparam values a record, record after record
};

// Turns the epoch a record writes into the epoch kept for satellite sat;
// called while the record is read, so its warnings come in file order.
using NavEpochOf = mjd (*)(int32_t sat, const ymdhms& written);

// Tests value k (0-based) of a record: empty when it can be what the file
// says, else the fault.
using NavValueCheck = std::string (*)(int32_t k, long double v);

// Reads every record that follows the header (lines of at most 255
// characters; firstLine is the number of header lines before them). A long
// line, a record without a valid satellite number, a date the calendar
// refuses, a missing or damaged value, a value that check refuses or a NUL
// byte after the last value goes to error, naming the file and the line (and
// the record); so does a file without any record.
NavRecords ReadNavRecords(std::istream& in, const char* file, int32_t firstLine, int32_t nparam, NavEpochOf epochOf,
                          ReaderFrame error, NavValueCheck check = nullptr);

// Copies the records into a reader's tables, which are already sized for
// them (sat and mjdo n x 1, data n x nparam).
void FillNavTables(const NavRecords& recs, int32_t nparam, matrix<int16_t>& sat, matrix<mjd>& mjdo,
                   matrix<long double>& data);

// ---- precise orbit and clock files --------------------------------------

// Copies file into the reader's name buffer of size n; a name that does not
// fit (or none) ends the run with the program error tooLong.
void SetReaderFileName(char* name, std::size_t n, const char* file, const char* tooLong);

// "yyyy-mm-dd hh:mm:ss.s" of an epoch, as the frames name epochs.
std::string DateText(const mjd& t);
// "<first> - <last>", the epochs a file spans.
std::string SpanText(const mjd& first, const mjd& last);
// "<kind> <file> COVERS <span>, <obsKind> <obsFile> SPANS <span>": a
// product file's epochs beside those of the observations it must serve.
std::string SpansText(const std::string& kind, const std::string& file, const mjd& first, const mjd& last,
                      const std::string& obsKind, const std::string& obsFile, const mjd& obsFirst, const mjd& obsLast);

// "<kind> <file> - <what> (LINE n)", without the line part when lineNo is
// not positive.
std::string FileReadText(const std::string& kind, const std::string& file, const std::string& what, int32_t lineNo);
// Ends the run with the program error of FileReadText.
[[noreturn]] void FileReadError(const char* kind, const char* file, const char* what, int32_t lineNo);

// Slack (s) around a product file's epochs within which an epoch still
// counts as covered: the signal travel time and a receiver clock offset put
// the emission epoch of an observation at the file's first epoch a fraction
// of a second before it. Any farther epoch would be extrapolated.
constexpr long double kCoverSlack = 1.0L;

// Coverage of a product file's epochs, reported once per file.
class EpochCoverage {
 public:
  // Forget the report (a file read again).
  void Reset() { warned_ = false; }
  // t lies within the file's epochs first .. last (kCoverSlack included).
  // Otherwise false, and at the first such t the program warning that the
  // file of kind (e.g. "PRECISE ORBIT") does not cover it, so that no
  // satellite value (e.g. "POSITION") is formed there.
  bool Covers(const char* kind, const char* file, const char* value, const mjd& t, const mjd& first,
              const mjd& last);

 private:
  bool warned_ = false;
};

// Satellite number from a RINEX system letter and the number n (1..99) within
// the system: G +0, R +100, E +200, C +300, J +500. -1 for another capital
// letter (a system the programs do not know, so that such a satellite never
// takes the number of a GPS satellite), 0 for any other character.
int16_t SatNumberOfSystem(char letter, int16_t n);

#endif
