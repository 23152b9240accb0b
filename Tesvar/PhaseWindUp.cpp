#include "PhaseWindUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/GNSSSatBasis.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/g_lg.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/sign.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"

namespace {

constexpr long double kPi = 3.14159265358979323846L;
// s; a longer break in a satellite's corrected records starts the wind-up
// afresh, without removing whole cycles.
constexpr long double kMaxGap = 1800.0L;

// One record of a satellite: its epoch and row.
struct Rec {
  int32_t e;
  int32_t k;
};

bool Selected(const TesvarC& gc, int32_t sat) {
  return (sdrec::IsGPS(sat) && gc.isGPS) || (sdrec::IsGLN(sat) && gc.isGLN) || (sdrec::IsGAL(sat) && gc.isGAL);
}

// The ionosphere-free coefficients and wavelengths of the satellite's system.
void SetCoefficients(int32_t sat) {
  if (sdrec::IsGPS(sat)) {
    GLC::LCion1 = GPSc::LCion1;
    GLC::LCion2 = GPSc::LCion2;
    GLC::lamb1 = GPSc::lamb1;
    GLC::lamb2 = GPSc::lamb2;
  } else if (sdrec::IsGLN(sat)) {
    GLC::LCion1 = GLONASSc::LCion1;
    GLC::LCion2 = GLONASSc::LCion2;
    GLC::lamb1 = GLONASSc::lamb(sat - 101, 0);
    GLC::lamb2 = GLONASSc::lamb(sat - 101, 1);
  } else {
    GLC::LCion1 = GALILEOc::LCion1;
    GLC::LCion2 = GALILEOc::LCion2;
    GLC::lamb1 = GALILEOc::lamb1;
    GLC::lamb2 = GALILEOc::lamb2;
  }
}

// Records of every satellite of the list, in epoch order.
std::vector<std::vector<Rec>> RecordsBySatellite(const PhsDiffData& d) {
  std::vector<int32_t> pos(1000, -1);
  for (int32_t s = 0; s < d.satList.NRow(); ++s) {
    const int32_t sat = d.satList(s);
    if (sat >= 0 && sat < 1000) pos[static_cast<std::size_t>(sat)] = s;
  }
  std::vector<std::vector<Rec>> recs(static_cast<std::size_t>(d.satList.NRow()));
  int32_t k = 0;
  for (int32_t e = 0; e < d.neph; ++e)
    for (int32_t j = 0; j < d.nsat(e); ++j, ++k) {
      const int32_t sat = d.sat(k);
      if (sat >= 0 && sat < 1000 && pos[static_cast<std::size_t>(sat)] >= 0)
        recs[static_cast<std::size_t>(pos[static_cast<std::size_t>(sat)])].push_back({e, k});
    }
  return recs;
}

// Adds s times the wind-up w (cycles) to the record's selected phases.
void Correct(TesvarC& gc, int32_t sat, int32_t k, long double w, long double s) {
  PhsDiffData& d = gc.sdd;
  if (gc.ifL1 && sdrec::Present(d.L1, k)) d.L1(k) += s * w;
  if (gc.ifL2) {
    if (!sdrec::IsGAL(sat) && sdrec::Present(d.L2, k)) d.L2(k) += s * w;
    if (sdrec::IsGAL(sat) && gc.sdh.iL7 && sdrec::Present(d.L7, k)) d.L7(k) += s * w;
  }
  if (gc.ifL3 && sdrec::Present(d.L3, k)) d.L3(k) += s * GNSS_L3(w, w);
}

void PrintSegmentEnd(const mjd& last, long double wmin, long double wmax) {
  std::cout << "    " << last << std::setprecision(4) << std::setw(12) << wmin << std::setw(10) << wmax << std::endl;
}

// One station: base (column 0, correction added) or rover (column 1,
// subtracted: the single differences are rover minus base).
void StationPass(TesvarC& gc, const std::vector<std::vector<Rec>>& recs, bool base) {
  const int col = base ? 0 : 1;
  const long double s = base ? 1.0L : -1.0L;
  const xyz R = base ? gc.RecPosFC_BASE : gc.RecPosFC_ROVER;
  const flh G = base ? gc.RecPosFCG_BASE : gc.RecPosFCG_ROVER;
  // Receiver dipoles along the local north and west directions.
  const xyz xr = lg2g(neu(1.0L, 0.0L, 0.0L), G);
  const xyz yr = lg2g(neu(0.0L, -1.0L, 0.0L), G);

  char title[128];
  std::snprintf(title, sizeof title, base ? "PHASE WIND-UP BIAS FOR BASE STATION: %s" : "PHASE WIND-UP BIAS FOR ROVER STATION: %s",
                gc.sdh.mname[base ? PhsDiffHeader::BASE : PhsDiffHeader::ROVER]);
  ProgramSubSubSubTitle(title, 2);
  std::cout << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
            << "END EPOCH" << std::setw(12) << "MIN[cy]" << std::setw(10) << "MAX[cy]" << std::endl;
  PrintChar('-', 69, 3);

  const PhsDiffData& d = gc.sdd;
  int32_t nShown = 0;
  for (int32_t is = 0; is < d.satList.NRow(); ++is) {
    const int32_t sat = d.satList(is);
    if (!Selected(gc, sat)) continue;
    if (is > 0) std::cout << std::endl;
    bool blockIIR = false;
    if (gc.isAtx && d.neph > 0) {
      gc.atx.SetSatellite(static_cast<int16_t>(sat), d.epoch(0));
      blockIIR = gc.atx.IsBlockIIR();
    }
    SetCoefficients(sat);

    long double wPrev = 0.0L;  // cycles
    bool open = false;
    mjd tLast;
    long double wMin = 0.0L, wMax = 0.0L;  // cycles, of the open segment
    for (const Rec& r : recs[static_cast<std::size_t>(is)]) {
      if (!gc.OKSAT(r.k)) continue;
      const xyzt& P = gc.SAT_POS(r.k, col);
      const xyz kv = (R - P).GetUnitVector(1.0L);  // satellite to station
      const xyz sun = gc.SunMag(r.e) * gc.posSunUnit(r.e);
      xyz X, Y, Z;
      GNSSSatBasis(X, Y, Z, P, sun);
      if (blockIIR) {
        X *= -1.0L;
        Y *= -1.0L;
      }
      // Wu, Wu, Hajj, Bertiger, Lichten (1993), Manuscripta Geodaetica 18:
      // effective dipoles of the transmitting and receiving antennas.
      const xyz Ds = (X - kv * (kv * X) - CrossP(kv, Y)).GetUnitVector(1.0L);
      const xyz Dr = (xr - kv * (kv * xr) + CrossP(kv, yr)).GetUnitVector(1.0L);
      const long double zeta = kv * CrossP(Ds, Dr);
      // Rounding can carry the cosine of nearly parallel dipoles past 1.
      const long double cosang = std::min(1.0L, std::max(-1.0L, Ds * Dr));
      long double w = sign(zeta) * std::acos(cosang) / (2.0L * kPi);

      const mjd t = d.epoch(r.e);
      if (!open) {
        open = true;
        ++nShown;
        std::cout << std::setw(8) << nShown;
        sdrec::PrintSat(std::cout, sat);
        std::cout << "    " << t;
        wMin = wMax = w;
      } else if (t - tLast > kMaxGap) {
        PrintSegmentEnd(tLast, wMin, wMax);
        std::cout << std::setw(14) << " " << "    " << t;
        wMin = wMax = w;
      } else {
        w -= std::round(w - wPrev);
        wMin = std::min(wMin, w);
        wMax = std::max(wMax, w);
      }
      Correct(gc, sat, r.k, w, s);
      wPrev = w;
      tLast = t;
    }
    if (open) PrintSegmentEnd(tLast, wMin, wMax);
  }
  PrintChar('-', 69, 3);
  std::cout << std::endl;
}

}  // namespace

void PhaseWindUp(TesvarC& gc) {
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3) || !gc.isPhaseWindUp) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PhaseWindUp(): APPLYING PHASE WIND-UP BIAS!" << std::endl;
  std::cout << std::fixed;
  ProgramSubSubTitle("APPLYING PHASE WIND-UP BIAS:", 0);
  const std::vector<std::vector<Rec>> recs = RecordsBySatellite(gc.sdd);
  StationPass(gc, recs, true);
  StationPass(gc, recs, false);
}
