#ifndef GNSSF2_LINEARCOMBINATIONS_H
#define GNSSF2_LINEARCOMBINATIONS_H

// Linear combinations of the observations of every record, in m, on any
// record table with the members sat, the gnssobs observation tables C1, P1,
// P2, L1, L2, C7, L7, the combination tables it fills, the header rhead with
// the matching type and combination flags, and the accessor GetNObs(). Each
// combination sets the coefficient row of the record's system into GLC
// before it evaluates the record; GLC keeps what the last record set. A
// record with an input missing gets 0 (missing). Galileo pairs E1 (L1, C1,
// P1) with E5b (L7, C7) where GPS and GLONASS use L2, P2.

#include <cmath>
#include <cstdint>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/SatSystem.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SystemCoefficients.h"
#include "matrix/matrix.h"

namespace lincombns {

// The L1/L2 pair serves GPS and GLONASS: a Galileo record that holds an L2
// leaves GLC as it is.
inline void SetGLCL1L2(int32_t s, unsigned parts) {
  if (!satsys::IsGAL(s)) syscoefns::SetGLC(s, parts);
}

// How the GLONASS records of an ionosphere-free code are formed: with the
// fixed 9:7 factors of GNSS_P3R (GLC untouched), or with GNSS_P3 after the
// GLONASS row is set into GLC.
enum class GlnP3 { Fixed, GlcRow };

// m: a first-part phase combination below the null threshold is stored as
// this, so that a true zero is not taken for a missing value.
constexpr long double kTinyPhaseFloor = 0.0005L;

// Ionosphere-free code of the first code K (C1 or P1) with P2 (GPS, GLONASS)
// and with C7 (Galileo 201-299), into out; flag is raised when a part is
// formed.
template <class Data>
void FormP3(Data& d, const matrix<gnssobs>& K, bool hasK, matrix<gnssobs>& out, bool& flag, GlnP3 gln) {
  using namespace rectabns;
  using namespace syscoefns;
  const int32_t nobs = static_cast<int32_t>(d.GetNObs());
  if (hasK && d.rhead.iP2) {
    flag = true;
    Clear(out, nobs);
    for (int32_t k = 0; k < nobs; ++k) {
      if (!Present(K, k) || !Present(d.P2, k)) continue;
      const int32_t s = d.sat(k);
      if (satsys::IsGLN(s) && gln == GlnP3::Fixed) {
        out(k) = GNSS_P3R(Obs(K, k), Obs(d.P2, k));
      } else if (satsys::IsGPS(s) || satsys::IsGLN(s)) {
        SetGLC(s, kGLCIon);
        out(k) = GNSS_P3(Obs(K, k), Obs(d.P2, k));
      }
    }
  }
  if (hasK && d.rhead.iC7) {
    flag = true;
    if (out.NRow() != nobs) Clear(out, nobs);
    for (int32_t k = 0; k < nobs; ++k) {
      if (!satsys::IsGAL(d.sat(k))) continue;
      SetGLCGalileo(kGLCIon);
      out(k) = Present(K, k) && Present(d.C7, k) ? GNSS_P3(Obs(K, k), Obs(d.C7, k)) : 0.0L;
    }
  }
}

// Sizes out to the records and sets out(k) = f(sat, A, B) (m) for every
// record k with A and B present; the others stay missing.
template <class Data, class F>
void FormRecords(Data& d, const matrix<gnssobs>& A, const matrix<gnssobs>& B, matrix<gnssobs>& out, F f) {
  using namespace rectabns;
  const int32_t nobs = static_cast<int32_t>(d.GetNObs());
  Clear(out, nobs);
  for (int32_t k = 0; k < nobs; ++k)
    if (Present(A, k) && Present(B, k)) out(k) = f(d.sat(k), Obs(A, k), Obs(B, k));
}

// m: a result below the null threshold becomes kTinyPhaseFloor when floorTiny.
inline long double FloorTiny(long double v, bool floorTiny) {
  return floorTiny && std::fabs(v) < 1e-4L ? kTinyPhaseFloor : v;
}

// The phase combination f of L1 with L2 (GPS, GLONASS) and with L7
// (Galileo), with the coefficient parts of GLC that f reads: the first pass
// sets them for GPS and GLONASS records (records of other systems leave GLC
// as it is), the Galileo pass once. floorTiny applies to the first pass.
template <class Data, class F>
void FormPhase(Data& d, matrix<gnssobs>& out, bool& flag, F f, unsigned parts, bool floorTiny) {
  using namespace rectabns;
  const int32_t nobs = static_cast<int32_t>(d.GetNObs());
  if (d.rhead.iL1 && d.rhead.iL2) {
    flag = true;
    FormRecords(d, d.L1, d.L2, out, [&](int32_t s, long double a, long double b) {
      SetGLCL1L2(s, parts);
      return FloorTiny(f(a, b), floorTiny);
    });
  }
  if (d.rhead.iL1 && d.rhead.iL7) {
    flag = true;
    if (out.NRow() != nobs) Clear(out, nobs);
    syscoefns::SetGLCGalileo(parts);
    for (int32_t k = 0; k < nobs; ++k) {
      if (!satsys::IsGAL(d.sat(k))) continue;
      out(k) = Present(d.L1, k) && Present(d.L7, k) ? f(Obs(d.L1, k), Obs(d.L7, k)) : 0.0L;
    }
  }
}

// Ionosphere-free code from C1 (PC3) and from P1 (PP3).
template <class Data>
void SetLC_PC3(Data& d, GlnP3 gln) {
  FormP3(d, d.C1, d.rhead.iC1, d.PC3, d.rhead.iPC3, gln);
}
template <class Data>
void SetLC_PP3(Data& d, GlnP3 gln) {
  FormP3(d, d.P1, d.rhead.iP1, d.PP3, d.rhead.iPP3, gln);
}

// Ionosphere-free phase L3.
template <class Data>
void SetLC_L3(Data& d) {
  using namespace syscoefns;
  FormPhase(d, d.L3, d.rhead.iL3, [](long double a, long double b) { return GNSS_L3(a, b); }, kGLCIon | kGLCLamb,
            false);
}

// Geometry-free phase L4; floorTiny as in FormPhase.
template <class Data>
void SetLC_L4(Data& d, bool floorTiny) {
  FormPhase(d, d.L4, d.rhead.iL4, [](long double a, long double b) { return GNSS_L4(a, b); }, syscoefns::kGLCLamb,
            floorTiny);
}

// Melbourne-Wuebbena combination with C1 (UseC1) or P1 as the first code;
// without the inputs in the header iMW is cleared and MW left as it is.
template <class Data>
void SetLC_MW(Data& d, bool UseC1) {
  using namespace rectabns;
  using namespace syscoefns;
  auto& h = d.rhead;
  const matrix<gnssobs>& K = UseC1 ? d.C1 : d.P1;
  const bool hasK = UseC1 ? h.iC1 : h.iP1;
  if (!h.iL1 || !(h.iL2 || h.iL7) || !hasK || !(h.iP2 || h.iC7)) {
    h.iMW = false;
    return;
  }
  h.iMW = true;
  const int32_t nobs = static_cast<int32_t>(d.GetNObs());
  Clear(d.MW, nobs);
  for (int32_t k = 0; k < nobs; ++k) {
    const int32_t s = d.sat(k);
    if (satsys::IsGAL(s)) {
      if (h.iL7 && h.iC7 && Present(d.L1, k) && Present(d.L7, k) && Present(K, k) && Present(d.C7, k)) {
        SetGLCGalileo(kGLCLanes | kGLCLamb);
        d.MW(k) = GNSS_MW(Obs(d.L1, k), Obs(d.L7, k), Obs(K, k), Obs(d.C7, k));
      }
    } else if ((satsys::IsGPS(s) || satsys::IsGLN(s)) && Present(d.L1, k) && Present(d.L2, k) && Present(K, k) &&
               Present(d.P2, k)) {
      SetGLC(s, kGLCLanes | kGLCLamb);
      d.MW(k) = GNSS_MW(Obs(d.L1, k), Obs(d.L2, k), Obs(K, k), Obs(d.P2, k));
    }
  }
}

// C1 minus the L1 phase range. lamb1 is set for GPS and GLONASS records, and
// for Galileo records when setGalLamb1; other records keep GLC as it is.
template <class Data>
void SetLC_CL1(Data& d, bool setGalLamb1) {
  using namespace rectabns;
  using namespace syscoefns;
  if (!d.rhead.iL1 || !d.rhead.iC1) return;
  d.rhead.iCL1 = true;
  FormRecords(d, d.C1, d.L1, d.CL1, [setGalLamb1](int32_t s, long double c1, long double l1) {
    if (setGalLamb1 || !satsys::IsGAL(s)) SetGLC(s, kGLCLamb1);
    return GNSS_CL1(c1, l1);
  });
}

// Wide-lane phase from L1 and L2 into LC5 (flag iLC5); tiny values floored
// as in FormPhase.
template <class Data>
void SetLC_L5(Data& d) {
  using namespace rectabns;
  using namespace syscoefns;
  if (!d.rhead.iL1 || !d.rhead.iL2) return;
  d.rhead.iLC5 = true;
  FormRecords(d, d.L1, d.L2, d.LC5, [](int32_t s, long double l1, long double l2) {
    SetGLCL1L2(s, syscoefns::kGLCLamb);
    return FloorTiny(GNSS_L5(l1, l2), true);
  });
}

}  // namespace lincombns

#endif
