#ifndef FUNKCIJE_CPPCAS_H
#define FUNKCIJE_CPPCAS_H

// Run timer on the processor clock and the local calendar date of the report.

#include <cstddef>
#include <ctime>

class CppCas {
 public:
  CppCas();
  CppCas(const CppCas& other);  // copies rawtime, timeinfo and casTece only
  CppCas& operator=(const CppCas&) = default;
  ~CppCas();

  // rawtime = now; timeinfo = its local broken-down time.
  void Update();
  // The local date and time "YYYY-MM-DD  hh:mm:ss" (after Update).
  const char* Ascii();

  // Local year (full), month counted from 0, day of month, hour, minute,
  // second, each after Update.
  int LetoDt();
  int MesecDt();
  int DanDt();
  int Ura();
  int Min();
  int Sec();

  void Start();
  // Processor seconds since Start, and the timer stops; 0 when it was not running.
  double Stop();
  // Waits actively until the processor clock has advanced by s seconds.
  void Pocakaj(double s);

  time_t rawtime = 0;           // calendar time of the last Update
  clock_t startUra = 0;         // processor clock at Start, ticks
  clock_t stopUra = 0;          // processor clock at Stop, ticks
  std::tm* timeinfo = nullptr;  // local time of rawtime (the library's static result)
  bool casTece = false;         // true while the timer runs
  char ascii[25] = "";          // text made by Ascii
};

// Writes t as "%4d-%02d-%02d  %02d:%02d:%02d" (month 1 to 12) into out (n
// characters with the terminator); a null t gives zeros.
void FormatCppCasAscii(const std::tm* t, char* out, size_t n);

#endif
