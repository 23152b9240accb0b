#include "ApplyCorrections.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "DDSolutionUtil.h"
#include "RangesAhead.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/GlonassChannels.h"
#include "GNSSf2/ProgressDisplay.h"
#include "GNSSf2/SatelliteRange.h"
#include "GNSSf2/StationGeometry.h"
#include "GNSSf2/StationModelTerms.h"
#include "GNSSf2/StationModelsOf.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():" << text << std::endl;
}

// One station of the single differences.
struct Station {
  int c;             // column of the per-record tables: 0 base, 1 rover
  const char* name;  // marker name
  StationFrame frame;
};

Station MakeStation(const TesvarC& gc, int c) {
  const bool base = c == 0;
  return {c, gc.sdh.mname[base ? PhsDiffHeader::BASE : PhsDiffHeader::ROVER],
          MakeStationFrame(base ? gc.RecPosFC_BASE : gc.RecPosFC_ROVER, base ? gc.RecPosFCG_BASE : gc.RecPosFCG_ROVER,
                           base ? gc.RecPosUnit_BASE : gc.RecPosUnit_ROVER, base ? gc.RecMag_BASE : gc.RecMag_ROVER,
                           gc.eGPS.GetESQR())};
}

}  // namespace

void SetGlonassFrequency(TesvarC& gc) {
  PhsDiffData& d = gc.sdd;
  std::vector<int16_t> sats;
  for (int32_t j = 0; j < d.GetNSat(); ++j) sats.push_back(d.GetSat(j));
  // The data reader admits GLONASS numbers of the 32 slots of the tables only.
  SetGlonassFrequencyOf(gc, gc.sdh, d, d.GetNEpoch() > 0 ? d.GetMJD(0) : mjd(), sats, gc.ifL1 || gc.ifL2 || gc.ifL3);
}

void CalculateAE(TesvarC& gc) {
  ReportStationModels(gc, gc.obsP == TesvarC::COSZ);
  SizeStationTables(gc, gc.sdd.GetNObs(), gc.sdd.GetNEpoch(), 2);
  gc.RANGE.Resize(gc.sdd.GetNObs(), 2, 0.0L);
  PhsDiffData& d = gc.sdd;
  const int32_t neph = d.GetNEpoch();
  const Station stations[2] = {MakeStation(gc, 0), MakeStation(gc, 1)};
  for (const Station& st : stations) gc.RANGE_POS[st.c] = st.frame.refPoint;
  RangesAhead ahead(&stations[0].frame.refPoint, &stations[1].frame.refPoint);
  const OrbitSources orbits = ddsol::Orbits(gc);
  const TideModels tides = TideModelsOf(gc);
  const IonoModels iono = IonoModelsOf(gc);
  const bool cosz = gc.obsP == TesvarC::COSZ;

  if (gc.isMyion && neph > 0) gc.myion.SetIonoIndex(d.epoch(0));
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():         Process:       ";
  ProgressDisplay progress(gc.verbose);
  int32_t nObs = 0, nOrbitLacks = 0;  // records of the chosen systems; of them, without an orbit node

  int32_t k0 = 0;  // first record of epoch i
  for (int32_t i = 0; i < neph; ++i) {
    progress.Step(i, neph);
    ahead.Epoch(gc, i, k0);
    const int32_t k1 = k0 + d.nsat(i);
    mjd cEph[2];  // reception epochs, GPS time
    ddsol::ReceiveEpochs(d, i, cEph[0], cEph[1]);
    const mjd& cEphB = cEph[0];

    // Sun and Moon at the base reception epoch, for every epoch.
    EpochSunMoon(gc, i, cEphB);
    StationTides disp[2];
    for (const Station& st : stations) {
      // One loading model serves both stations: select each in turn.
      if (gc.isOTide) gc.otide.SetStation(st.name);
      disp[st.c] = EpochTides(tides, st.frame, cEph[st.c]);
    }

    long double ionVertical = 0.0L;  // m, DiZeda zenith value
    if (gc.isMyion) {
      gc.myion.SetIonoIndex(d.epoch(i), gc.myion.GetIonoIndex());
      gc.myion.GetIonoDelay(cEphB, ionVertical);
    }

    for (int32_t k = k0; k < k1; ++k) {
      const int32_t s = d.sat(k);
      if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) continue;

      long double rho[2] = {0, 0};  // m
      xyzt S[2];
      bool ok = true, lacks = false;
      // Both stations must have a position: a model term of one station
      // alone would enter the single difference as a bias.
      for (const Station& st : stations) {
        const xyz& rec = st.frame.refPoint;
        const int c = st.c;
        const bool formed =
            ahead.Take(c, k, cEph[c], rec, rho[c], S[c]) || SatelliteRange(orbits, s, cEph[c], rec, rho[c], S[c]);
        lacks = lacks || (!formed && OrbitLacks(orbits, s));
        ok = formed && ok;
      }
      gc.OKSAT(k) = ok;
      ++nObs;
      if (lacks) ++nOrbitLacks;
      if (!ok) continue;

      for (const Station& st : stations) {
        const int c = st.c;
        // Both stations take the ionosphere at the base epoch.
        const StationRecordTerms t = StationTerms(st.frame, S[c], rho[c], tides, disp[c], iono, cEphB, ionVertical);
        gc.ELV(k, c) = t.E;
        gc.AZM(k, c) = t.A;
        gc.SAT_DIST(k, c) = t.satDist;
        gc.SAT_POS(k, c) = S[c];
        gc.RANGE(k, c) = rho[c];
        gc.REL2(k, c) = t.rel;
        gc.SETIDE(k, c) = t.tides.solid;
        gc.PTIDE(k, c) = t.tides.pole;
        gc.OTIDE(k, c) = t.tides.ocean;
        gc.ION(k, c) = t.ion;
      }
      if (cosz) {
        const long double q0 = ElevationWeight(gc.ELV(k, 0)), q1 = ElevationWeight(gc.ELV(k, 1));
        // The weight of the single difference; both stations exactly on the
        // horizon: no weight rather than 0 / 0.
        gc.WGHT(k) = q0 + q1 > 0.0L ? 2.0L * q0 * q1 / (q0 + q1) : 0.0L;
      }
    }
    for (const Station& st : stations) StationTroposphere(gc, st.c, st.name, st.frame.refPointG, cEph[st.c], k0, k1);
    k0 = k1;
  }
  progress.Done();
  if (gc.verbose) std::cerr << std::endl;
  if (orbits.peph) orbits.peph->ReportLacks(nOrbitLacks, nObs, "SINGLE DIFFERENCES FILE", gc.sdfile);
  std::cout << std::endl << std::endl;
}

void ApplyCorrections(TesvarC& gc) {
  Log(gc.verbose, " OBSERVATIONS AND COORDINATE CORRECTIONS!");
  SetGlonassFrequency(gc);
  Log(gc.verbose, "         Azimuths, Elevation angles, Solid Earth Tide, Troposphere, Ionosphere!");
  CalculateAE(gc);
}
