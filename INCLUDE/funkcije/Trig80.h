#ifndef FUNKCIJE_TRIG80_H
#define FUNKCIJE_TRIG80_H

// Sine and cosine of extended-precision arguments without the C library's
// general argument reduction. For every argument beyond pi/4 the library
// reduces through a multi-precision path that costs several times the
// evaluation itself; the angles of orbits, tides and sidereal time are small
// multiples of pi/2, for which a three-part pi/2 reduces exactly enough, and
// a polynomial of the reduced angle does the rest. Results agree with
// std::sin and std::cos to within one unit in the last place (within 2^-110
// absolute where the result is below 2^-60, next to a multiple of pi/2).

namespace trig80 {

// x = k pi/2 + (hi + lo) with |hi| about pi/4 at most; quadrant = k mod 4.
struct Reduced {
  long double hi;
  long double lo;
  int quadrant;
};

// False (r untouched) for arguments this reduction does not serve: not
// finite, or 2^31 or more in magnitude.
bool Reduce(long double x, Reduced& r);

// The functions of x = k pi/2 + (r.hi + r.lo) from its reduced form: for
// iterations that stay near one angle and reduce it once.
long double SinOfReduced(const Reduced& r);
void SinCosOfReduced(const Reduced& r, long double& s, long double& c);

long double Sin(long double x);
long double Cos(long double x);
// Both from one reduction.
void SinCos(long double x, long double& s, long double& c);

}  // namespace trig80

#endif
