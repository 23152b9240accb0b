#ifndef GNSS_GNSSOBSSHORT_H
#define GNSS_GNSSOBSSHORT_H

// An observation value without flags (Doppler and signal-strength tables);
// null below 1e-5, a smaller threshold than gnssobs.

#include <cstdint>
#include <ostream>

// Print settings of the gnssobsshort output operator; process-wide.
namespace gnssobsshortns {
enum PrintTypes : uint16_t { RINEX = 0, NORINEX = 1, NOLLISSI = 2 };
extern uint16_t PrintType;  // one of PrintTypes (initial 1, NORINEX)
extern int Width;           // field width of NOLLISSI (initial 14)
}  // namespace gnssobsshortns

class gnssobsshort {
 public:
  gnssobsshort() = default;
  gnssobsshort(const gnssobsshort& other) = default;
  gnssobsshort& operator=(const gnssobsshort& other);
  ~gnssobsshort() = default;

  gnssobsshort& operator=(long double v);

  long double GetObs() const { return obs; }
  void SetObs(long double v) { obs = v; }

  bool IsNull() const;

  // The value from the first 14 characters of a RINEX observation field (no
  // number, or no finite number, reads as 0); never reads past the terminator.
  gnssobsshort& operator>>(const char* field);

  friend std::ostream& operator<<(std::ostream& os, const gnssobsshort& o);

 private:
  long double obs = 0.0L;  // Hz for Doppler, receiver units for signal strength
};

#endif
