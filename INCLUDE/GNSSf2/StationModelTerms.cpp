#include "GNSSf2/StationModelTerms.h"

#include <cmath>

#include "GNSS/StationRangeChange.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// Constant of the gradient mapping function (Chen and Herring 1997).
constexpr long double kGradConst = 0.0032L;
// km, radius of the Earth and height of the single-layer ionosphere of the
// DiZeda zenith values.
constexpr long double kShellRadius = 6371.0L;
constexpr long double kShellHeight = 450.0L;

}  // namespace

StationTides EpochTides(const TideModels& m, const StationFrame& st, const mjd& t) {
  StationTides d;
  if (m.solid) {
    m.solid->SetStaPosition(st.unit, st.mag);
    m.solid->GetDisplacement(t, d.solid);
  }
  if (m.pole) {
    m.pole->SetCalcEpoch(t);
    m.pole->SetMeanPole();
    m.pole->GetPoleTide(t, st.refPointG, d.pole);
  }
  if (m.ocean) m.ocean->GetDisplacement(t, d.ocean);
  return d;
}

TideRanges RecordTideRanges(const TideModels& m, const StationTides& d, const StationFrame& st, const xyzt& sat,
                            long double rho, long double E, long double A) {
  TideRanges r;
  if (m.solid) r.solid = StationRangeChange(d.solid, (sat - st.refPoint) * (1.0L / rho));
  if (m.pole) r.pole = StationRangeChange(d.pole, E, A);
  if (m.ocean) r.ocean = StationRangeChange(d.ocean, E, A);
  return r;
}

gTropDelay StationZenithTropo(gTropModel& m, const char* name, const flh& pos, const mjd& t) {
  gTropDelay zenith;
  m.SetPoint(name);
  m.SetAtmParams(pos);
  m.GetZenithDelay(zenith, pos, t);
  return zenith;
}

TropoTerms SlantTropo(gTropModel& m, gTropDelay& td, const flh& pos, const mjd& t, long double E, long double A,
                      const TropoRequest& r) {
  TropoTerms out;
  m.GetMappFunction(td, pos, t, E);
  out.slant = td.DelayDry();
  if (r.estimate) {
    out.mfWet = td.MappFunWet();
    if (r.gradients) {
      // Chen and Herring (1997) gradient mapping function.
      const long double g = std::tan(E) * std::sin(E) + kGradConst;
      out.gradN = std::cos(A) / g;
      out.gradE = std::sin(A) / g;
    }
  } else {
    out.slant += td.DelayWet();
  }
  if (r.wetMapping) out.mfWet = td.MappFunWet();
  return out;
}

long double SlantIonoDelay(const IonoModels& m, const StationFrame& st, const mjd& t, long double vertical,
                           long double E, long double A) {
  const long double elev = rad2deg(E);  // deg
  const long double azm = rad2deg(A);   // deg
  long double ion = 0.0L;
  if (m.klob)
    ion = m.klob->CalcIonDelay(static_cast<double>(st.latDeg), static_cast<double>(st.lonDeg),
                               static_cast<double>(elev), static_cast<double>(azm),
                               static_cast<double>(t.GetSecond()));
  if (m.ionx)
    // The maps are looked up by the whole epoch, so that data of a later day
    // than the first map of the file find their own maps.
    ion = m.ionx->CalcIonDelay(t, st.betaDeg, st.lonDeg, elev, m.ionexUnit, *m.ionexProc, m.ionexTecv);
  if (m.dizeda) {
    // Single-layer mapping of the zenith value: sin z' = R cos E / (R + H),
    // cos E formed from the horizontal line-of-sight components.
    const long double cosE0 = std::cos(E);
    const long double n = cosE0 * std::cos(A), e = cosE0 * std::sin(A);
    const long double cosE = std::sqrt(n * n + e * e);
    const long double sz = cosE * kShellRadius / (kShellRadius + kShellHeight);
    ion = vertical / std::sqrt(1.0L - sz * sz);
  }
  return ion;
}

StationRecordTerms StationTerms(const StationFrame& st, const xyzt& sat, long double rho, const TideModels& tm,
                                const StationTides& d, const IonoModels& im, const mjd& ionEpoch,
                                long double ionVertical) {
  StationRecordTerms r;
  ElevationAzimuth(st, sat, r.E, r.A);
  r.satDist = sat.GetLength();
  r.rel = RelativisticRange(r.satDist, st.mag, rho);
  r.tides = RecordTideRanges(tm, d, st, sat, rho, r.E, r.A);
  if (im.InUse()) r.ion = SlantIonoDelay(im, st, ionEpoch, ionVertical, r.E, r.A);
  return r;
}
