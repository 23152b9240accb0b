#ifndef PROGINC_PARSEARGUMENT_H
#define PROGINC_PARSEARGUMENT_H

// Value parsers for command-line options of the form "-xxVALUE": each reads
// the part of one argument that follows the option letters, starting at a
// given character position (position 0 is the dash), and reports nothing:
// a text without a number yields 0 by the C atof/atoi rules. A position past
// the end of the argument reads an empty text.

#include <cstdint>
#include <string>

#include "GNSS/flh.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/ymdhms.h"
#include "matrix/matrix.h"

// The argument from npos to its end. File names are kept whole (no fixed
// buffer), so a long path is never cut.
void ParseFileName(const char* argi, std::string& file, int npos);
// As ParseFileName, then isFile = true; with verbose, printString, the name
// and "!" on the standard error stream.
void GetFileName(const char* arg, std::string& file, bool& isFile, bool& verbose, int16_t npos,
                 const char* printString);

float ParseFloat(const char* argi, int npos);
long double ParseDouble(const char* argi, int npos);
int32_t ParseInteger(const char* argi, int npos);
// "h:m:s" to seconds; fields the text does not supply count as 0.
long double ParseHMS(const char* argi, int npos);
// Year at npos (4 characters), month at npos+5 and day at npos+8 (2 each). A
// date the date type refuses ends the run quoting the argument as typed.
void ParseYMD(const char* argi, ymdhms& dat, int npos);
// As ParseYMD, then hour at npos+11, minute at npos+14, seconds from npos+17.
void ParseDate(const char* argi, ymdhms& dat, int npos);
// The rest after the first c; strng unchanged when c does not occur.
void ParseString(const char* argi, std::string& strng, char c);
// Items "G01", "R05", "E12" from npos: G (and unknown letters) +0, R +100, E +200.
void ParseSatList(const char* argi, matrix<uint16_t>& satprn, int npos);
void ParseSatList(const char* argi, matrix<int16_t>& satprn, int npos);
// Two numbers: a run of digits and points, one separator of any kind, the rest.
void ParseSigPpm(const char* argi, long double& sig, long double& ppm, int pos);
void ParseSigPpm(const char* argi, float& sig, float& ppm);
void ParseIncXY(const char* argi, double& ix, double& iy);
// Three numbers, each a run of digits, points and minus signs, one separator each.
void Parse1DNodes(const char* argi, double& x0, double& xn, double& dx);
void ParseXYZ(const char* argi, xyz& X0, int pos);
void ParseNEU(const char* argi, neu& X0, int pos);
// Latitude, longitude and height (m) as for ParseXYZ; the angles in the form
// of flhns::Unit (radians, degrees or packed degrees-minutes-seconds) go
// into X0 in radians without a range test. Any other unit leaves X0 as it is.
void ParseFLH(const char* argi, flh& X0, int pos);
// "12.4" -> 12 and 4; nD = 0 when the text ends after the first integer.
void ParsePrintOpt(const char* argi, int16_t& nA, int16_t& nD, int pos);
// Numbers of a list such as "1,-2.5,.5".
int32_t CountListOfNums(const char* argi, int pos);
// Each number of the list into LInt(0), LInt(1), ...; LInt must be large
// enough (the matrix index test stops the run otherwise). nList is not used.
void ParseListofLInts(const char* argi, int32_t& nList, matrix<int32_t>& LInt, int pos);
void ParseListofDbls(const char* argi, int32_t& nList, matrix<double>& LInt, int pos);
void ParseListofLongDbls(const char* argi, int32_t& nList, matrix<long double>& LInt, int pos);

#endif
