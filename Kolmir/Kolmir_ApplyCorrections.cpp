/*
 * Prepares the observation file for estimation: GLONASS channels, satellite code-bias corrections
 * of C1, P1 and P2, and the per-record geometry and model terms. ApplyCorrections runs these steps
 * in a fixed order. CalculateAE walks the epochs and their consecutive records. For each record of
 * a selected, used satellite it computes the range from the orbit and clock sources. It stores
 * elevation, azimuth, distance, position, relativity, tides, ionosphere and optional weight in
 * MurdelC tables that later steps read, such as the antenna corrections. It also writes the sky
 * plot file.
 */
#include "Kolmir_ApplyCorrections.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/GPSbEphData.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TroposphereModel.h"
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
#include "PROGINC/ResultFileWarning.h"
#include "PROGINC/UnusedFiles.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():" << text << std::endl;
}

void Warn(const std::string& text) { ProgramWarning(prgutil::PrgName, text.c_str()); }

std::vector<int16_t> SatelliteList(const RINEXData& d) {
  std::vector<int16_t> sats;
  // One entry per satellite of the file, not one per record.
  for (long j = 0; j < d.GetNSat(); ++j) sats.push_back(d.GetSat(j));
  return sats;
}

// The GLONASS tables have rows for slots 1 to 32 only: satellites outside
// them are named once and left out of every model.
void WarnOutsideSlots(const MurdelC& gc) {
  if (!gc.isGLN) return;
  std::string names;
  for (const int16_t s : SatelliteList(gc.rnxd))
    if (OutsideGlonassSlots(s)) names += " R" + std::to_string(s - 100);
  if (!names.empty()) Warn("GLONASS SATELLITES OUTSIDE SLOTS 1-32 NOT PROCESSED:" + names + "!");
}

void SizeTables(MurdelC& gc) {
  const long n = gc.rnxd.nsatall;
  SizeStationTables(gc, static_cast<int32_t>(n), static_cast<int32_t>(gc.rnxd.nepochall), 1);
  // The eight code-correction tables exist only with isPRCorr: one column, one row per record,
  // filled with 0.
  if (gc.isPRCorr)
    for (matrix<long double>* m : {&gc.prcdDst, &gc.prcdTs, &gc.prcdRel, &gc.prcdTr, &gc.prcTrop, &gc.prcIon,
                                   &gc.prcAtx, &gc.prcTid})
      m->Resize(n, 1, 0.0L);
}

const char* const kSkyPlotFile = "SKY PLOT FILE";

// The sky plot file; a file that cannot be created is named in a warning
// and the run goes on without it.
class SkyPlot {
 public:
  // With the option off or the file not opened, on_ stays false and Line and Close do nothing.
  explicit SkyPlot(const MurdelC& gc) : name_(gc.skyplotfile) {
    if (!gc.isSkyPlot) return;
    f_.open(name_, std::ios::out | std::ios::trunc);
    if (!f_.is_open()) {
      WarnResultFileNotOpened(kSkyPlotFile, name_, "SKY PLOT");
      return;
    }
    // Fixed notation makes setprecision(2) mean two decimals.
    f_ << std::fixed;
    on_ = true;
  }
  void Line(const mjd& t, int32_t sat, long double E, long double A) {
    if (!on_) return;
    // Angles are written in degrees; e.g. 0.5 rad prints as 28.65.
    f_ << t << std::setw(6) << sat << std::setprecision(2) << std::setw(8) << rad2deg(E) << std::setw(8)
       << rad2deg(A) << std::endl;
  }
  void Close() {
    if (!on_) return;
    f_.close();
    // A failed close means the written lines may not all be in the file, so the file is named in a
    // warning.
    if (f_.fail()) WarnResultFileIncomplete(kSkyPlotFile, name_);
    on_ = false;
  }

 private:
  std::string name_;
  std::ofstream f_;
  bool on_ = false;
};

}  // namespace

OrbitSources KolmirOrbits(MurdelC& gc) {
  OrbitSources o = OrbitSourcesOf(gc);
  // The clock file is used only with a precise orbit; otherwise pclk keeps what OrbitSourcesOf
  // gave.
  if (gc.isPEph && gc.isPclk) o.pclk = &gc.pclkM;
  o.needClock = true;
  return o;
}

void SetGlonassFrequency(MurdelC& gc) {
  RINEXData& d = gc.rnxd;
  // Channels are taken for the date of the first epoch; a file without epochs passes a default
  // mjd.
  SetGlonassFrequencyOf(gc, gc.rnxh, d, d.nepochall > 0 ? d.GetMJD(0) : mjd(), SatelliteList(d), gc.ifL3);
}

bool DCBSourceGiven(const MurdelC& gc) {
  // A P1-C1 file counts only for a code-tracking class other than 0, the same test DCBOf and
  // WarnUnusedBiasFiles use.
  return gc.isGPSnav || gc.isIonx || gc.isP1P2 || (gc.isP1C1 && gc.RecCodeTrackType != 0);
}

SatelliteDCB DCBOf(MurdelC& gc, int16_t n) {
  SatelliteDCB r;
  const long double c = GPSc::c;
  long double ion1 = 0, ion2 = 0;
  if (satsys::IsGPS(n)) {
    ion1 = GPSc::LCion1;
    ion2 = GPSc::LCion2;
  } else if (satsys::IsGLNSlot(n)) {
    ion1 = GLONASSc::LCion1;
    ion2 = GLONASSc::LCion2;
  } else {
    // The sources give P1-P2 and P1-C1 biases of GPS and GLONASS only, and
    // their coefficients belong to those systems.
    return r;
  }
  if (gc.isGPSnav && satsys::IsGPS(n)) {
    const GPSbEphData& nav = gc.gpsnav.gdata;
    long double tgd = 0;  // s
    // The first navigation record of the satellite gives its TGD; a satellite with none keeps 0.
    for (uint32_t i = 0; i < nav.nsatall; ++i)
      if (nav.sat(i) == n) {
        tgd = nav.data(i, GPSbEphData::TGD);
        break;
      }
    // The group delay in seconds becomes metres; e.g. TGD 5e-9 s gives dtL1 of about -1.499 m, and
    // dtL2 is alpha times that.
    r.dtL1 = -tgd * c;
    r.dtL2 = GPSc::alpha * r.dtL1;
  }
  // IONEX and monthly P1-P2 biases (s) replace the group delay.
  auto fromP1P2 = [&](long double b) {
    // The coefficients cross: the L1 correction uses ion2 and the L2 correction ion1.
    r.dtL1 = ion2 * b * c;
    r.dtL2 = ion1 * b * c;
  };
  if (gc.isIonx) {
    const long double b = gc.ionx.GetDCB(n);
    fromP1P2(b);
    // The IONEX flag is set only when the bias is non-zero, but even a zero bias replaces the
    // group delay.
    r.ionex = b != 0.0L;
  }
  if (gc.isP1P2) {
    const long double b = gc.p1p2.GetDCBVAL(n);
    fromP1P2(b);
    // The P1-P2 bias replaces the IONEX one, so the IONEX flag is cleared whatever its value.
    r.ionex = false;
    r.p1p2 = b != 0.0L;
  }
  // The P1-C1 bias is added on top of whichever source came before.
  if (gc.isP1C1 && gc.RecCodeTrackType != 0) {
    const long double b = gc.p1c1.GetDCBVAL(n) * c;  // m
    // Class 2 (C1 and X2) tracks both codes with the C/A bias, class 1 (C1
    // and P2) the first only.
    r.dtL1 += b;
    if (gc.RecCodeTrackType == 2) r.dtL2 += b;
    r.p1c1 = b != 0.0L;
  }
  return r;
}

// Code observations corrected by each bias file and by the IONEX biases.
struct DCBApplied {
  int64_t ionex = 0, p1p2 = 0, p1c1 = 0;
};

void CorrectCodes(MurdelC& gc, DCBApplied& applied) {
  Log(gc.verbose, "         Applying DCB values!");
  ProgramSubSubTitle("APPLYING DCB VALUES TO CODE OBSERVATIONS:", 0);
  std::ostream& o = std::cout;
  // Later sources overwrite the printed name, in the order in which DCBOf lets them replace one
  // another.
  const char* source = "";
  if (gc.isGPSnav) source = "Navigation time group delay";
  if (gc.isIonx) source = "IONEX DCB values";
  if (gc.isP1P2 || gc.isP1C1 || gc.isP2C2) source = "DCB values provided by CODE";
  o << "  Differential code bias (DCB) source : " << source << std::endl;

  RINEXData& d = gc.rnxd;
  const RINEXHeader& h = gc.rnxh;
  for (const int16_t n : SatelliteList(d)) {
    if (!satsys::Selected(n, gc.isGPS, gc.isGLN, gc.isGAL) || !satsys::IsUsed(n)) continue;
    const SatelliteDCB b = DCBOf(gc, n);
    o << "    Satellite: " << std::setw(6) << n << "     DCB F1: " << std::fixed << std::setprecision(4)
      << std::setw(10) << b.dtL1 << "     DCB F2: " << std::setw(10) << b.dtL2;
    // Under 1 cm in total the satellite is left unchanged; e.g. 0.004 m and 0.005 m sum to 0.009 m
    // and are skipped.
    if (std::fabs(b.dtL1) + std::fabs(b.dtL2) < 0.01L) {
      o << std::endl;
      continue;
    }
    long count[3] = {0, 0, 0};  // C1, P1, P2 values changed
    auto add = [&](bool listed, matrix<gnssobs>& obs, long double v, long& cnt) {
      if (!listed) return;
      // Each satellite scans every record; null observations are left untouched and are not
      // counted.
      for (long k = 0; k < d.nsatall; ++k)
        if (d.sat(k) == n && !obs(k).IsNull()) {
          obs(k) += v;
          ++cnt;
        }
    };
    add(h.iC1, d.C1, b.dtL1, count[0]);
    add(h.iP1, d.P1, b.dtL1, count[1]);
    add(h.iP2, d.P2, b.dtL2, count[2]);
    const long changed = count[0] + count[1] + count[2];
    // Each changed value counts for every source flagged in the satellite's corrections.
    if (b.ionex) applied.ionex += changed;
    if (b.p1p2) applied.p1p2 += changed;
    if (b.p1c1) applied.p1c1 += changed;
    o << "    [#C1:" << std::setw(8) << count[0] << "     #P1:" << std::setw(8) << count[1] << "     #P2:"
      << std::setw(8) << count[2] << "]" << std::endl;
  }
  o << std::endl << std::endl;
}

// The bias files of the run: each that corrected no code observation is
// named. The P2-C2 and Rimbel files are read but no step applies them.
void WarnUnusedBiasFiles(const MurdelC& gc, const DCBApplied& applied) {
  const char* const none = "NO CODE OBSERVATION OF THE RUN WAS CORRECTED BY IT!";
  WarnIfNotApplied(gc.isP1P2, applied.p1p2, "DCB FILE - P1P2", gc.dcbp1p2file, none);
  WarnIfNotApplied(gc.isP1C1, applied.p1c1, "DCB FILE - P1C1", gc.dcbp1c1file,
                   gc.RecCodeTrackType != 0
                       ? none
                       : "THE RECEIVER'S CODE-TRACKING CLASS IS P1/P2, WHICH TAKES NO P1-C1 BIAS [ set the class "
                         "C1/P2 or C1/X2 with -ctFILE, a receiver code-tracking list that names the receiver type "
                         "]!");
  WarnIfNotApplied(gc.isP2C2, 0, "DCB FILE - P2C2", gc.dcbp2c2file, "NO STEP APPLIES P2-C2 CODE BIASES!");
  WarnIfNotApplied(gc.isMyDCB, 0, "DCB FILE - Rimbel RESULT", gc.mydbcfile, "NO STEP APPLIES ITS CODE BIASES!");
}

void ApplyDCB(MurdelC& gc) {
  DCBApplied applied;
  if (DCBSourceGiven(gc)) CorrectCodes(gc, applied);
  // It is set even without any source, to 0 in that case.
  gc.nIonexBiases = applied.ionex;
  WarnUnusedBiasFiles(gc, applied);
}

void CalculateAE(MurdelC& gc) {
  ReportStationModels(gc, gc.obsP == MurdelC::COSZ);
  // The sky plot opens before the loop and is closed after it, so a failed close can still be
  // reported.
  SkyPlot sky(gc);
  SizeTables(gc);
  RINEXData& d = gc.rnxd;
  const int32_t neph = static_cast<int32_t>(d.nepochall);
  const StationFrame st = MakeStationFrame(gc.RecPosFC, gc.RecPosFCG, gc.RecPosUnit, gc.RecMag, gc.eGPS.GetESQR());
  const OrbitSources orbits = KolmirOrbits(gc);
  const TideModels tides = TideModelsOf(gc);
  const IonoModels iono = IonoModelsOf(gc);
  const bool cosz = gc.obsP == MurdelC::COSZ;

  if (gc.isOTide) gc.otide.SetStation(gc.rnxh.mname.c_str());
  // The ionosphere index starts at the first epoch; each later epoch searches from the previous
  // index.
  if (gc.isMyion && neph > 0) gc.myion.SetIonoIndex(d.epoch(0));
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():         Process:       ";
  ProgressDisplay progress(gc.verbose);
  bool clockIndexSet = false;
  int32_t nOutsideClocks = 0;  // epochs the clock file does not cover
  int32_t nObs = 0, nOrbitLacks = 0;  // records of the chosen systems; of them, without an orbit node

  int32_t k0 = 0;  // first record of epoch i
  for (int32_t i = 0; i < neph; ++i) {
    progress.Step(i, neph);
    const int32_t k1 = k0 + d.nsat(i);
    const mjd obsEph = d.epoch(i);
    // Reception epoch in GPS time: the a-priori receiver clock moves it.
    mjd t = obsEph;
    if (gc.isClkErr) {
      const int32_t c = gc.clkerrIx[static_cast<std::size_t>(i)];
      // A negative index means no a-priori clock value for the epoch, so t stays the observation
      // epoch.
      if (c >= 0) t += -gc.clkerr.GetClkErr(c);
    }

    // Sun and Moon at the observation epoch, not moved by the clock.
    EpochSunMoon(gc, i, obsEph);
    const StationTides disp = EpochTides(tides, st, t);

    long double ionVertical = 0.0L;  // m, DiZeda zenith value
    if (gc.isMyion) {
      gc.myion.SetIonoIndex(t, gc.myion.GetIonoIndex());
      gc.myion.GetIonoDelay(t, ionVertical);
    }
    if (orbits.pclk) {
      // Epochs outside the clock file still go through; they are only counted for the report at
      // the end.
      if (!gc.pclkM.Covers(t)) ++nOutsideClocks;
      // After the first epoch the search starts from the previous index instead of from the
      // beginning.
      if (clockIndexSet)
        gc.pclkM.SetEpochIndex(t, gc.pclkM.GetEpochIx());
      else
        gc.pclkM.SetEpochIndex(t);
      clockIndexSet = true;
    }

    for (int32_t k = k0; k < k1; ++k) {
      const int32_t s = d.sat(k);
      if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL) || !satsys::IsUsed(s)) continue;
      long double rho = 0;  // m
      xyzt S;
      // The result is stored before the check, so a failed record has OKSAT false and still counts
      // in nObs.
      gc.OKSAT(k) = SatelliteRange(orbits, s, t, st.refPoint, rho, S);
      ++nObs;
      if (!gc.OKSAT(k)) {
        // Only failures that the orbit source reports as lacks are counted for its report.
        if (OrbitLacks(orbits, s)) ++nOrbitLacks;
        continue;
      }

      const StationRecordTerms r = StationTerms(st, S, rho, tides, disp, iono, t, ionVertical);
      gc.ELV(k) = r.E;
      gc.AZM(k) = r.A;
      gc.SAT_DIST(k) = r.satDist;
      gc.SAT_POS(k) = S;
      gc.REL2(k) = r.rel;
      gc.SETIDE(k) = r.tides.solid;
      gc.PTIDE(k) = r.tides.pole;
      gc.OTIDE(k) = r.tides.ocean;
      gc.ION(k) = r.ion;
      // Weights are written only for the COSZ observation weighting.
      if (cosz) gc.WGHT(k) = ElevationWeight(r.E);
      // The sky plot gets the observation epoch, not the clock-corrected t.
      sky.Line(obsEph, s, r.E, r.A);
    }
    // Troposphere terms are set once per epoch, over the epoch's record range k0 to k1.
    StationTroposphere(gc, 0, gc.rnxh.mname.c_str(), st.refPointG, t, k0, k1);
    k0 = k1;
  }
  progress.Done();
  if (gc.verbose) std::cerr << std::endl;
  if (orbits.pclk) gc.pclkM.ReportEpochsOutside(nOutsideClocks, neph, "OBSERVATION FILE", gc.rnxfile);
  if (orbits.peph) orbits.peph->ReportLacks(nOrbitLacks, nObs, "OBSERVATION FILE", gc.rnxfile);
  sky.Close();
  std::cout << std::endl << std::endl;
}

// The bias corrections must reach the codes before CalculateAE, and CalculateAE must run before
// the antenna step, which reads its elevations and distances.
void ApplyCorrections(MurdelC& gc) {
  Log(gc.verbose, " OBSERVATIONS AND COORDINATE CORRECTIONS!");
  WarnOutsideSlots(gc);
  SetGlonassFrequency(gc);
  ApplyDCB(gc);
  Log(gc.verbose, "         Azimuths, Elevation angles, Solid Earth Tide, Troposphere, Ionosphere!");
  CalculateAE(gc);
}
