#include "ApplyCorrections.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "DDSolutionUtil.h"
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

void Report(const TesvarC& gc) {
  ProgramSubSubTitle("MODELING GNSS BIASES:", 0);
  std::ostream& o = std::cout;
  if (gc.isSolidTide) o << "  Solid Earth tide" << std::endl;
  if (gc.isPTide) o << "  Pole tide" << std::endl;
  if (gc.isOTide) o << "  Ocean tide loading" << std::endl;
  o << "  Relativistic path range effect" << std::endl;
  if (gc.isTrpModel || gc.ifEstTropo) o << "  Troposphere modelling/estimation" << std::endl;
  if (gc.isIonx || gc.isKlob || gc.isMyion) o << "  Ionosphere modelling" << std::endl;
  if (gc.obsP == TesvarC::COSZ) o << "  Elevation dependent observation weighting" << std::endl;
}

void SizeTables(TesvarC& gc) {
  const int32_t n = gc.sdd.GetNObs();
  const int32_t ne = gc.sdd.GetNEpoch();
  gc.ELV.Resize(n, 2, 0.0L);
  gc.AZM.Resize(n, 2, 0.0L);
  gc.WGHT.Resize(n, 1, 1.0L);
  gc.SAT_DIST.Resize(n, 2, 0.0L);
  gc.SAT_POS.Resize(n, 2, xyzt());
  gc.OKSAT.Resize(n, 1, false);
  gc.REL2.Resize(n, 2, 0.0L);
  gc.SETIDE.Resize(n, 2, 0.0L);
  gc.PTIDE.Resize(n, 2, 0.0L);
  gc.OTIDE.Resize(n, 2, 0.0L);
  gc.TROP.Resize(n, 2, 0.0L);
  gc.MFTROP.Resize(n, 2, 0.0L);
  gc.MFGRAD.Resize(n, 4, 0.0L);
  gc.ION.Resize(n, 2, 0.0L);
  gc.posSunUnit.Resize(ne, 1, xyz());
  gc.SunMag.Resize(ne, 1, 0.0L);
}

Station MakeStation(const TesvarC& gc, int c) {
  const bool base = c == 0;
  return {c, gc.sdh.mname[base ? PhsDiffHeader::BASE : PhsDiffHeader::ROVER],
          MakeStationFrame(base ? gc.RecPosFC_BASE : gc.RecPosFC_ROVER, base ? gc.RecPosFCG_BASE : gc.RecPosFCG_ROVER,
                           base ? gc.RecPosUnit_BASE : gc.RecPosUnit_ROVER, base ? gc.RecMag_BASE : gc.RecMag_ROVER,
                           gc.eGPS.GetESQR())};
}

TideModels Tides(TesvarC& gc) {
  TideModels m;
  if (gc.isSolidTide) m.solid = &gc.nset;
  if (gc.isPTide) m.pole = &gc.ptide;
  if (gc.isOTide) m.ocean = &gc.otide;
  return m;
}

IonoModels Ionosphere(TesvarC& gc) {
  IonoModels m;
  if (gc.isKlob) m.klob = &gc.ionk;
  if (gc.isIonx) m.ionx = &gc.ionx;
  m.ionexUnit = gc.IonexUnit;
  m.ionexProc = &gc.IonexProc;
  m.ionexTecv = gc.IonexTECV;
  m.dizeda = gc.isMyion;
  return m;
}

// Troposphere terms of one station for the records k0 .. k1 - 1 of one epoch.
// A record below the station's horizon gets no troposphere term: no signal
// reaches the antenna there and the mapping functions have no meaning.
void StationTroposphere(TesvarC& gc, const Station& st, const mjd& cEph, int32_t k0, int32_t k1) {
  if (!gc.isTrpModel) return;
  const flh& pos = st.frame.refPointG;
  const gTropDelay zenith = StationZenithTropo(gc.trpmodel, st.name, pos, cEph);
  gc.trpdelay = zenith;
  TropoRequest req;
  req.estimate = gc.ifEstTropo;
  req.gradients = gc.ifEstTropoGrad;
  req.wetMapping = gc.isOutTropEphFile;
  const int c = st.c;
  for (int32_t k = k0; k < k1; ++k) {
    if (!gc.OKSAT(k)) continue;
    const long double E = gc.ELV(k, c);
    if (!(E > 0.0L)) continue;
    gTropDelay td = zenith;
    const TropoTerms t = SlantTropo(gc.trpmodel, td, pos, cEph, E, gc.AZM(k, c), req);
    gc.trpdelay = td;
    gc.TROP(k, c) = t.slant;
    // MFGRAD columns: base north, base east, rover north, rover east.
    gc.MFTROP(k, c) = t.mfWet;
    gc.MFGRAD(k, 2 * c) = t.gradN;
    gc.MFGRAD(k, 2 * c + 1) = t.gradE;
  }
}

}  // namespace

void SetGlonassFrequency(TesvarC& gc) {
  if (!gc.isGLN || !(gc.isGLNfrch || gc.isGLNnav)) return;
  Log(gc.verbose, "         GLONASS frequency channel determination!");
  ProgramSubSubTitle("SETTING GLONASS FREQUENCY CHANNEL:", 0);
  std::ostream& o = std::cout;
  o << "  GLONASS frequency channel source    : ";
  const PhsDiffData& d = gc.sdd;
  GlonassChannelSource src;
  if (gc.isGLNfrch) {
    o << "GLONASS frequency channel file [" << gc.glnfreqch << "]" << std::endl;
    src.file = &gc.glnfc;
    src.first = d.GetMJD(0);
  } else {
    o << "GLONASS broadcast navigation file [" << gc.rnavfile << "]" << std::endl;
    src.nav = &gc.glnnav.rdata;
  }
  src.fileWarning = "GLONASS SATELLITE %3d NOT LISTED IN GLONASS FREQUENCY CHANNEL FILE - USING FREQ. CHANNEL k = 0!";
  src.navWarning = "GLONASS SATELLITE R%3d NOT LISTED IN GLONASS BROADCAST EPHEMERIS FILE - USING FREQ. CHANNEL k = 0!";
  src.navBySlot = true;
  std::vector<int16_t> sats;
  for (int32_t j = 0; j < d.GetNSat(); ++j) sats.push_back(d.GetSat(j));
  // The data reader admits GLONASS numbers of the 32 slots of the tables only.
  SetGlonassChannels(src, sats, o);
  o << std::endl << std::endl;
}

void CalculateAE(TesvarC& gc) {
  Report(gc);
  SizeTables(gc);
  PhsDiffData& d = gc.sdd;
  const int32_t neph = d.GetNEpoch();
  const Station stations[2] = {MakeStation(gc, 0), MakeStation(gc, 1)};
  const OrbitSources orbits = ddsol::Orbits(gc);
  const TideModels tides = Tides(gc);
  const IonoModels iono = Ionosphere(gc);
  const bool cosz = gc.obsP == TesvarC::COSZ;

  if (gc.isMyion && neph > 0) gc.myion.SetIonoIndex(d.epoch(0));
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():         Process:       ";
  ProgressDisplay progress(gc.verbose);

  int32_t k0 = 0;  // first record of epoch i
  for (int32_t i = 0; i < neph; ++i) {
    progress.Step(i, neph);
    const int32_t k1 = k0 + d.nsat(i);
    mjd cEph[2];  // reception epochs, GPS time
    ddsol::ReceiveEpochs(d, i, cEph[0], cEph[1]);
    const mjd& cEphB = cEph[0];

    // Sun and Moon at the base reception epoch, for every epoch: the Sun
    // direction also serves the antenna and wind-up steps.
    xyz moonUnit;
    long double moonMag = 0;  // m
    gc.lsp.SunPosition(cEphB, gc.posSunUnit(i), gc.SunMag(i));
    gc.lsp.MoonPosition(cEphB, moonUnit, moonMag);
    gc.nset.SetSunPosition(gc.posSunUnit(i), gc.SunMag(i));
    gc.nset.SetMoonPosition(moonUnit, moonMag);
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
      bool ok = true;
      // Both stations must have a position: a model term of one station
      // alone would enter the single difference as a bias.
      for (const Station& st : stations)
        ok = SatelliteRange(orbits, s, cEph[st.c], st.frame.refPoint, rho[st.c], S[st.c]) && ok;
      gc.OKSAT(k) = ok;
      if (!ok) continue;

      for (const Station& st : stations) {
        const int c = st.c;
        // Both stations take the ionosphere at the base epoch.
        const StationRecordTerms t = StationTerms(st.frame, S[c], rho[c], tides, disp[c], iono, cEphB, ionVertical);
        gc.ELV(k, c) = t.E;
        gc.AZM(k, c) = t.A;
        gc.SAT_DIST(k, c) = t.satDist;
        gc.SAT_POS(k, c) = S[c];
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
    for (const Station& st : stations) StationTroposphere(gc, st, cEph[st.c], k0, k1);
    k0 = k1;
  }
  progress.Done();
  if (gc.verbose) std::cerr << std::endl;
  std::cout << std::endl << std::endl;
}

void ApplyCorrections(TesvarC& gc) {
  Log(gc.verbose, " OBSERVATIONS AND COORDINATE CORRECTIONS!");
  SetGlonassFrequency(gc);
  Log(gc.verbose, "         Azimuths, Elevation angles, Solid Earth Tide, Troposphere, Ionosphere!");
  CalculateAE(gc);
}
