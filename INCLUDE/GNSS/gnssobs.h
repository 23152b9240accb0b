#ifndef GNSS_GNSSOBS_H
#define GNSS_GNSSOBS_H

// One observation with its RINEX loss-of-lock and signal-strength flags. A
// missing observation is written as 0 and counts as null below 1e-4.

#include <cstdint>
#include <ostream>

// Print settings of the gnssobs output operator; process-wide, they keep the
// last value a writer set.
namespace gnssobsns {
enum PrintTypes : uint16_t { RINEX = 0, NORINEX = 1, NOLLISSI = 2 };
extern uint16_t PrintType;  // one of PrintTypes (initial 1, NORINEX)
extern int Width;           // field width of NOLLISSI (initial 14)
}  // namespace gnssobsns

class gnssobs {
 public:
  gnssobs() = default;
  gnssobs(const gnssobs& other) = default;
  gnssobs& operator=(const gnssobs& other);
  ~gnssobs() = default;

  // A new value: the flags are cleared.
  gnssobs& operator=(long double v);
  // Shifts the value; the flags stay.
  gnssobs& operator+=(long double v);

  long double GetObs() const { return obs; }
  void SetObs(long double v) { obs = v; }
  uint16_t GetLli() const { return lli; }
  void SetLli(uint16_t v) { lli = v; }
  uint16_t GetSs() const { return ss; }
  void SetSs(uint16_t v) { ss = v; }

  bool IsNull() const;

  // One 16-character RINEX observation field (F14.3, I1, I1): the value from
  // columns 0-13 (no number, or no finite number, reads as 0), the flags from
  // columns 14 and 15 (a blank, a missing column or any non-digit reads as 0).
  // The cut never reads past the field's terminator.
  gnssobs& operator>>(const char* field);

  friend std::ostream& operator<<(std::ostream& os, const gnssobs& o);

 private:
  long double obs = 0.0L;  // code in m, carrier phase in cycles
  uint16_t lli = 0;        // loss-of-lock indicator
  uint16_t ss = 0;         // signal-strength indicator
};

// Copy of o with the value scaled by k; flags kept.
gnssobs operator*(long double k, const gnssobs& o);
gnssobs operator*(const gnssobs& o, long double k);
// Difference and sum: 0 when either operand is null; flags 0.
gnssobs operator-(const gnssobs& a, const gnssobs& b);
gnssobs operator+(const gnssobs& a, const gnssobs& b);

#endif
