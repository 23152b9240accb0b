/*
 * Cuts fixed-column fields out of text lines and converts them, and edits caller-owned character
 * arrays in place. Every field routine starts with ClipField, which limits the cut by pos, len and
 * the line's terminator; the strict conversions add TrimmedField, which also strips tabs and the
 * CR of a CR-LF line. FieldToLDouble tries the exact PlainDecimal path first, then checks the
 * text's shape with IsDecimalNumber before strtold reads it, and FieldToDouble narrows its result.
 * The loose Field* conversions pass the untrimmed field straight to the C library.
 */
#include "PROGINC/cstringf.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool IsWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Start and length of a field inside the line, both clipped to the text, found
// without scanning past the field's end (the line may be much longer).
void ClipField(const char* line, int pos, int len, const char*& start, size_t& n) {
  start = line;
  n = 0;
  if (line == nullptr || pos < 0 || len <= 0) return;
  // strnlen stops at pos, so a short line is caught without reading past its terminator: line "AB"
  // with pos 5 gives 2 < 5, and the field is empty.
  if (strnlen(line, static_cast<size_t>(pos)) < static_cast<size_t>(pos)) return;
  start = line + pos;
  // Bounded by len as well as by the terminator: "ABCDE" with pos 2 and len 10 gives n = 3.
  n = strnlen(start, static_cast<size_t>(len));
}

// The field with white space removed at both ends; the line end characters of
// a CR-LF file count as white space here.
void TrimmedField(const char* line, int pos, int len, const char*& start, size_t& n) {
  ClipField(line, pos, len, start, n);
  while (n > 0 && IsWhite(start[0])) {
    ++start;
    --n;
  }
  while (n > 0 && IsWhite(start[n - 1])) --n;
}

std::string StrictText(const char* line, int pos, int len) {
  const char* s = nullptr;
  size_t n = 0;
  TrimmedField(line, pos, len, s, n);
  return std::string(s, n);
}

// The plain decimals of fixed-format files ([sign] digits [. digits], at
// most 19 digits): the digits as an integer, exact in long double, divided
// by a power of ten that is exact too (at most 10^19, 5^19 < 2^64). One
// correctly rounded division gives the correctly rounded value, the same
// bits as strtold. False for any other text, which strtold then reads.
bool PlainDecimal(const char* s, size_t n, long double& value) {
  static const long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                        1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                        1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  size_t i = 0;
  // Only one sign is skipped; a second sign falls to the else branch below and fails.
  const bool negative = n > 0 && s[0] == '-';
  if (n > 0 && (s[0] == '-' || s[0] == '+')) ++i;
  unsigned long long m = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      // Leading zeros count too; 20 digits could overflow m, so such text goes to strtold instead.
      // This also keeps decimals within the 20-entry table.
      if (++digits > 19) return false;
      m = m * 10 + static_cast<unsigned long long>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A lone sign or point is rejected. Trace of "-12.50": m = 1250, decimals = 2, 1250 / 100 =
  // 12.5, and the result is -12.5.
  if (digits == 0) return false;
  const long double v = static_cast<long double>(m) / kPow10[decimals];
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool IsDecimalNumber(const char* s, size_t n) {
  size_t i = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  bool digit = false, point = false;
  // The mantissa loop stops at e or E, which then starts the exponent.
  for (; i < n && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      digit = true;
    else if (s[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  // "." and "e5" fail here because no mantissa digit was seen.
  if (!digit) return false;
  if (i == n) return true;
  ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  // An exponent needs at least one digit, so "1e" and "1e+" fail; "1.5e-3" passes.
  if (i == n) return false;
  for (; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

void substr(const char* str1, int pos, int dol, char* str2) {
  const char* s = nullptr;
  size_t n = 0;
  // str2 is always terminated, so an empty field leaves "".
  ClipField(str1, pos, dol, s, n);
  std::memcpy(str2, s, n);
  str2[n] = '\0';
}

void substr(const char* str1, int pos, char* str2) {
  if (pos < 0) {
    str2[0] = '\0';
    return;
  }
  size_t l = std::strlen(str1);
  if (static_cast<size_t>(pos) >= l) {
    str2[0] = '\0';
    return;
  }
  // memmove allows str2 to be str1 itself; l - pos + 1 includes the terminator, so pos 2 on "ABCD"
  // copies "CD" and the terminator.
  std::memmove(str2, str1 + pos, l - pos + 1);
}

void trimr(char* niz) {
  size_t n = std::strlen(niz);
  while (n > 0 && niz[n - 1] == ' ') --n;
  niz[n] = '\0';
}

void triml(char* niz) {
  size_t b = 0;
  while (niz[b] == ' ') ++b;
  if (b > 0) std::memmove(niz, niz + b, std::strlen(niz + b) + 1);
}

void trim(char* niz) {
  // Trimming the right first means triml then moves only what is left.
  trimr(niz);
  triml(niz);
}

int32_t indexLast(const char* str, char c) {
  // The signed counter lets the loop end below 0; the first index checked is the terminator.
  for (int64_t i = static_cast<int64_t>(std::strlen(str)); i >= 0; --i) {
    if (str[i] == c) return static_cast<int32_t>(i);
  }
  return -1;
}

void strcopy(char* str, char c, int32_t nx) {
  int32_t i = 0;
  for (; i < nx; ++i) str[i] = c;
  // nx <= 0 writes only the terminator.
  str[i] = '\0';
}

void strng(char* niz, char znak, int32_t nznak) { strcopy(niz, znak, nznak); }

int32_t cwords(const char* niz) {
  int32_t n = 0;
  bool inWord = false;
  // Each step from white space into a non-white character starts a word: "  a bc " gives 2.
  for (const char* p = niz; *p != '\0'; ++p) {
    if (IsWhite(*p)) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++n;
    }
  }
  return n;
}

void gword(const char* niz, int32_t iw, char* wrd) {
  wrd[0] = '\0';
  if (iw < 1) return;
  int32_t n = 0;
  const char* p = niz;
  while (*p != '\0') {
    while (*p != '\0' && IsWhite(*p)) ++p;
    if (*p == '\0') return;
    ++n;
    const char* b = p;
    while (*p != '\0' && !IsWhite(*p)) ++p;
    // The word is [b, p), so wrd must hold its length + 1.
    if (n == iw) {
      std::memcpy(wrd, b, static_cast<size_t>(p - b));
      wrd[p - b] = '\0';
      return;
    }
  }
}

void creplace(char* niz, char orig, char rep) {
  for (char* p = niz; *p != '\0'; ++p) {
    if (*p == orig) *p = rep;
  }
}

void creplace(char* niz, char orig, char rep, int32_t n) {
  // The loop stops at n or at the terminator, whichever comes first.
  for (int32_t i = 0; i < n && niz[i] != '\0'; ++i) {
    if (niz[i] == orig) niz[i] = rep;
  }
}

void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep) {
  size_t lo = std::strlen(ssOrig);
  // Equal strings are skipped because strstr would find each written replacement again without
  // end. Equal lengths keep the text from shifting.
  if (lo == 0 || lo != std::strlen(ssRep) || std::strcmp(ssOrig, ssRep) == 0) return;
  if (std::strlen(nizOrig) < lo) return;
  // Because the search starts again from the beginning, a new occurrence formed with the preceding
  // text is replaced too: "aab" with "ab" -> "ba" becomes "aba", then "baa".
  for (char* p = std::strstr(nizOrig, ssOrig); p != nullptr; p = std::strstr(nizOrig, ssOrig)) {
    std::memcpy(p, ssRep, lo);
  }
}

std::string GetField(const char* line, int pos, int len) {
  const char* s = nullptr;
  size_t n = 0;
  ClipField(line, pos, len, s, n);
  return std::string(s, n);
}

std::string GetFieldTrim(const char* line, int pos, int len) {
  const char* s = nullptr;
  size_t n = 0;
  ClipField(line, pos, len, s, n);
  size_t b = 0;
  while (b < n && s[b] == ' ') ++b;
  while (n > b && s[n - 1] == ' ') --n;
  return std::string(s + b, n - b);
}

bool IsFieldBlank(const char* line, int pos, int len) {
  const char* s = nullptr;
  size_t n = 0;
  ClipField(line, pos, len, s, n);
  // A field with no characters, such as one past the line end, counts as blank.
  for (size_t i = 0; i < n; ++i)
    if (s[i] != ' ') return false;
  return true;
}

int32_t FieldInt(const char* line, int pos, int len) {
  std::string f = GetField(line, pos, len);
  // strtoll skips leading white space and stops at the first non-digit, so "12ab" gives 12 and
  // "ab" gives 0.
  long long v = std::strtoll(f.c_str(), nullptr, 10);
  // A field of "9999999999" gives INT32_MAX instead of a truncated value.
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

double FieldDouble(const char* line, int pos, int len) {
  return std::strtod(GetField(line, pos, len).c_str(), nullptr);
}

long double FieldLDouble(const char* line, int pos, int len) {
  return std::strtold(GetField(line, pos, len).c_str(), nullptr);
}

bool FieldToInt(const char* line, int pos, int len, int32_t& value) {
  std::string f = StrictText(line, pos, len);
  if (f.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(f.c_str(), &end, 10);
  // errno catches strtoll's own overflow; end must reach the terminator, so "12a" and "1 2" fail.
  if (errno != 0 || *end != '\0') return false;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool FieldToDouble(const char* line, int pos, int len, double& value) {
  long double v = 0;
  // value is written only after every check has passed.
  if (!FieldToLDouble(line, pos, len, v)) return false;
  if (!std::isfinite(static_cast<double>(v))) return false;
  value = static_cast<double>(v);
  return true;
}

bool FieldToLDouble(const char* line, int pos, int len, long double& value) {
  const char* s = nullptr;
  size_t n = 0;
  TrimmedField(line, pos, len, s, n);
  // PlainDecimal writes value only when it returns true.
  if (PlainDecimal(s, n, value)) return true;
  // The shape check keeps hexadecimal, inf and nan text away from strtold.
  if (!IsDecimalNumber(s, n)) return false;
  // The copy supplies the terminator strtold needs, since the field may continue inside the line.
  const std::string f(s, n);
  char* end = nullptr;
  long double v = std::strtold(f.c_str(), &end);
  // A value beyond the double range is an overflowed field, not a quantity.
  if (*end != '\0' || !(std::fabs(v) <= std::numeric_limits<double>::max())) return false;
  value = v;
  return true;
}
