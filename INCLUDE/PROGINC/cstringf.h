#ifndef PROGINC_CSTRINGF_H
#define PROGINC_CSTRINGF_H

// Routines on zero-terminated character arrays owned by the caller, and the
// bounds-checked cutting of fixed-column fields out of text lines. Positions
// are 0-based character offsets; a field that starts at or beyond the end of a
// short line is empty, and no routine reads past a terminator or before the
// start of its text.

#include <cstddef>
#include <cstdint>
#include <string>

// Copies at most dol characters of str1 from position pos into str2 and
// terminates it; stops early at the end of str1. str2 must hold dol + 1
// characters. A position beyond the end, or a negative position or length,
// gives an empty str2.
void substr(const char* str1, int pos, int dol, char* str2);
// Copies the rest of str1 from position pos (terminator included) into str2.
void substr(const char* str1, int pos, char* str2);

// Trimming removes the blank character only; tabs stay.
void trimr(char* niz);
void triml(char* niz);
void trim(char* niz);

// Position of the last c, searching from the terminator down (so '\0' is found
// at the text's length); -1 when c does not occur.
int32_t indexLast(const char* str, char c);

// Writes nx copies of c and a terminator (str must hold nx + 1 characters).
void strcopy(char* str, char c, int32_t nx);
void strng(char* niz, char znak, int32_t nznak);

// Number of white-space-delimited words.
int32_t cwords(const char* niz);
// The iw-th word (from 1) into wrd; empty when there are fewer words.
void gword(const char* niz, int32_t iw, char* wrd);

// Replaces every orig by rep (up to the terminator, or within the first n
// characters).
void creplace(char* niz, char orig, char rep);
void creplace(char* niz, char orig, char rep, int32_t n);
// Overwrites occurrences of ssOrig by ssRep of the same length, searching
// again from the start after each one; does nothing when the lengths differ.
void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep);

// Fixed-column fields of a line: column pos (0-based), width len. The cut never
// reads past the line's terminator; a field beyond the end is empty.
std::string GetField(const char* line, int pos, int len);
// The field trimmed of blanks at both ends.
std::string GetFieldTrim(const char* line, int pos, int len);
// True when the field is empty or holds blanks only.
bool IsFieldBlank(const char* line, int pos, int len);

// Conversions with the C rules (leading white space skipped, the number ends
// at the first character that cannot continue it, 0 when there are no
// digits). FieldInt clamps to the 32-bit range instead of overflowing.
int32_t FieldInt(const char* line, int pos, int len);
double FieldDouble(const char* line, int pos, int len);
long double FieldLDouble(const char* line, int pos, int len);

// Strict conversions for readers that must tell a damaged field from a zero:
// true only when the field, trimmed of white space (blanks, tabs, the CR of a
// CR-LF line), is exactly one decimal number ([sign] digits [. digits]
// [e|E [sign] digits]) within the double range (an integer in the 32-bit
// range for FieldToInt); value is left unchanged otherwise. Hexadecimal
// forms, inf, nan and overflowing values are damage.
bool FieldToInt(const char* line, int pos, int len, int32_t& value);
// The text s[0, n) is one decimal number as files and options write it:
// [sign] digits with at most one point (one digit at least), then an
// optional exponent e or E, [sign] digits. strtod takes more (hexadecimal,
// inf, nan, leading blanks), none of which a valid value is written as.
bool IsDecimalNumber(const char* s, size_t n);
bool FieldToDouble(const char* line, int pos, int len, double& value);
bool FieldToLDouble(const char* line, int pos, int len, long double& value);

#endif
