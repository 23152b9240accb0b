#ifndef GNSSF2_STATIONMODELSOF_H
#define GNSSF2_STATIONMODELSOF_H

// The orbit sources and station models a program's state selects, and the
// report of the models in use, for any state object with the members of
// these names (the state classes of both programs).

#include <iostream>

#include <cstdint>

#include "GNSS/TroposphereModel.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSSf2/SatelliteRange.h"
#include "GNSSf2/StationModelTerms.h"
#include "PROGINC/ProgramOutput.h"

template <class State>
OrbitSources OrbitSourcesOf(State& gc) {
  OrbitSources o;
  if (gc.isGPSnav) o.gpsnav = &gc.gpsnav;
  if (gc.isGLNnav) o.glnnav = &gc.glnnav;
  if (gc.isGALnav) o.galnav = &gc.galnav;
  if (gc.isPEph) o.peph = &gc.pephM;
  return o;
}

// Sizes and presets the per-record tables of n records for nst stations
// (one column each, two gradient columns each) and the per-epoch Sun tables
// of ne epochs.
template <class State>
void SizeStationTables(State& gc, int32_t n, int32_t ne, int32_t nst) {
  for (auto* m : {&gc.ELV, &gc.AZM, &gc.SAT_DIST, &gc.REL2, &gc.SETIDE, &gc.PTIDE, &gc.OTIDE, &gc.TROP, &gc.MFTROP,
                  &gc.ION})
    m->Resize(n, nst, 0.0L);
  gc.MFGRAD.Resize(n, 2 * nst, 0.0L);
  gc.WGHT.Resize(n, 1, 1.0L);
  gc.SAT_POS.Resize(n, nst, xyzt());
  gc.OKSAT.Resize(n, 1, false);
  gc.posSunUnit.Resize(ne, 1, xyz());
  gc.SunMag.Resize(ne, 1, 0.0L);
}

// Sun and Moon at t: the Sun into row i of the per-epoch Sun tables (its
// direction also serves the antenna and wind-up steps), both into the solid
// tide model.
template <class State>
void EpochSunMoon(State& gc, int32_t i, const mjd& t) {
  xyz moonUnit;
  long double moonMag = 0;  // m
  gc.lsp.SunPosition(t, gc.posSunUnit(i), gc.SunMag(i));
  gc.lsp.MoonPosition(t, moonUnit, moonMag);
  gc.nset.SetSunPosition(gc.posSunUnit(i), gc.SunMag(i));
  gc.nset.SetMoonPosition(moonUnit, moonMag);
}

template <class State>
TideModels TideModelsOf(State& gc) {
  TideModels m;
  if (gc.isSolidTide) m.solid = &gc.nset;
  if (gc.isPTide) m.pole = &gc.ptide;
  if (gc.isOTide) m.ocean = &gc.otide;
  return m;
}

template <class State>
IonoModels IonoModelsOf(State& gc) {
  IonoModels m;
  if (gc.isKlob) m.klob = &gc.ionk;
  if (gc.isIonx) m.ionx = &gc.ionx;
  m.ionexUnit = gc.IonexUnit;
  m.ionexProc = &gc.IonexProc;
  m.ionexTecv = gc.IonexTECV;
  m.dizeda = gc.isMyion;
  return m;
}

// Troposphere terms of the station named name at pos (rad, m) for the
// records k0 .. k1 - 1 of one epoch at t, in column c of the per-record
// tables (gradient columns 2c and 2c + 1). A record below the station's
// horizon gets no troposphere term: no signal reaches the antenna there and
// the mapping functions have no meaning.
template <class State>
void StationTroposphere(State& gc, int c, const char* name, const flh& pos, const mjd& t, int32_t k0, int32_t k1) {
  if (!gc.isTrpModel) return;
  const gTropDelay zenith = StationZenithTropo(gc.trpmodel, name, pos, t);
  gc.trpdelay = zenith;
  TropoRequest req;
  req.estimate = gc.ifEstTropo;
  req.gradients = gc.ifEstTropoGrad;
  req.wetMapping = gc.isOutTropEphFile;
  for (int32_t k = k0; k < k1; ++k) {
    if (!gc.OKSAT(k)) continue;
    const long double E = gc.ELV(k, c);
    if (!(E > 0.0L)) continue;
    gTropDelay td = zenith;
    const TropoTerms r = SlantTropo(gc.trpmodel, td, pos, t, E, gc.AZM(k, c), req);
    gc.trpdelay = td;
    gc.TROP(k, c) = r.slant;
    gc.MFTROP(k, c) = r.mfWet;
    gc.MFGRAD(k, 2 * c) = r.gradN;
    gc.MFGRAD(k, 2 * c + 1) = r.gradE;
  }
}

// The block of the models in use on the standard output stream; cosz:
// elevation-dependent weighting.
template <class State>
void ReportStationModels(const State& gc, bool cosz) {
  ProgramSubSubTitle("MODELING GNSS BIASES:", 0);
  std::ostream& o = std::cout;
  if (gc.isSolidTide) o << "  Solid Earth tide" << std::endl;
  if (gc.isPTide) o << "  Pole tide" << std::endl;
  if (gc.isOTide) o << "  Ocean tide loading" << std::endl;
  o << "  Relativistic path range effect" << std::endl;
  if (gc.isTrpModel || gc.ifEstTropo) o << "  Troposphere modelling/estimation" << std::endl;
  if (gc.isIonx || gc.isKlob || gc.isMyion) o << "  Ionosphere modelling" << std::endl;
  if (cosz) o << "  Elevation dependent observation weighting" << std::endl;
}

#endif
