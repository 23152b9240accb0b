/*
 * Reads the local calendar time for report dates and times runs on the processor clock. Each date
 * accessor and Ascii call Update first, so every reading is taken fresh; timeinfo points at
 * localtime's shared result, which the next localtime call overwrites. Stop returns elapsed
 * seconds only while Start's casTece flag is set.
 */
#include "funkcije/CppCas.h"

#include <cstdio>

namespace {

// Seconds of processor time between two clock readings.
double ClockSeconds(clock_t from, clock_t to) {
  return static_cast<double>(to - from) / static_cast<double>(CLOCKS_PER_SEC);
}

}  // namespace

void FormatCppCasAscii(const std::tm* t, char* out, size_t n) {
  // With n == 0 there is no room even for the terminator, so out is left untouched.
  if (n == 0) return;
  // Formatted whole first: the fields of a far-off year can outgrow 20 characters.
  char text[96];
  if (t == nullptr) {
    std::snprintf(text, sizeof(text), "%4d-%02d-%02d  %02d:%02d:%02d", 0, 0, 0, 0, 0, 0);
  } else {
    std::snprintf(text, sizeof(text), "%4d-%02d-%02d  %02d:%02d:%02d", t->tm_year + 1900, t->tm_mon + 1,
                  t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
  }
  size_t k = 0;
  // At most n - 1 characters are copied and the result is always terminated; a 4-digit year fills
  // 20 of ascii's 25 characters.
  for (; k + 1 < n && text[k] != '\0'; ++k) out[k] = text[k];
  out[k] = '\0';
}

CppCas::CppCas() {
  casTece = false;
  Update();
}

CppCas::CppCas(const CppCas& other)
    : rawtime(other.rawtime), timeinfo(other.timeinfo), casTece(other.casTece) {}

CppCas::~CppCas() { casTece = false; }

void CppCas::Update() {
  rawtime = std::time(nullptr);
  timeinfo = std::localtime(&rawtime);
}

const char* CppCas::Ascii() {
  Update();
  FormatCppCasAscii(timeinfo, ascii, sizeof(ascii));
  return ascii;
}

int CppCas::LetoDt() {
  Update();
  return timeinfo ? timeinfo->tm_year + 1900 : 0;
}

int CppCas::MesecDt() {
  Update();
  return timeinfo ? timeinfo->tm_mon : 0;
}

int CppCas::DanDt() {
  Update();
  return timeinfo ? timeinfo->tm_mday : 0;
}

int CppCas::Ura() {
  Update();
  return timeinfo ? timeinfo->tm_hour : 0;
}

int CppCas::Min() {
  Update();
  return timeinfo ? timeinfo->tm_min : 0;
}

int CppCas::Sec() {
  Update();
  return timeinfo ? timeinfo->tm_sec : 0;
}

void CppCas::Start() {
  casTece = true;
  startUra = std::clock();
}

double CppCas::Stop() {
  if (!casTece) return 0.0;
  casTece = false;
  stopUra = std::clock();
  return ClockSeconds(startUra, stopUra);
}

void CppCas::Pocakaj(double s) {
  clock_t start = std::clock();
  // clock gives -1 when processor time is unavailable, and the wait loop would then never end.
  if (start == static_cast<clock_t>(-1)) return;
  while (ClockSeconds(start, std::clock()) < s) {
  }
}
