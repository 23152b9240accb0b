#include "ApplyCorrections.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "DDSolutionUtil.h"
#include "GNSS/Azimut.h"
#include "GNSS/GLNbEphData.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/StationRangeChange.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// m, 2 GM / c^2 of the Earth: scale of the relativistic path range (Shapiro
// delay, IERS Conventions 2010, eq. 11.17).
constexpr long double kRelFactor = 0.008870056078235343L;
// Constant of the gradient mapping function (Chen and Herring 1997).
constexpr long double kGradConst = 0.0032L;
// km, radius of the Earth and height of the single-layer ionosphere of the
// DiZeda zenith values.
constexpr long double kShellRadius = 6371.0L;
constexpr long double kShellHeight = 450.0L;
// deg/rad, for the geodetic latitude handed to the ionosphere models.
constexpr long double kRad2Deg = 57.29577951308232L;

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():" << text << std::endl;
}

// The values of one station that stay fixed through the step.
struct Station {
  int c;                 // column of the per-record tables: 0 base, 1 rover
  const char* name;      // marker name
  const xyz* refPoint;   // m, antenna reference point (Earth-fixed)
  const flh* refPointG;  // its geodetic form
  const xyz* unit;       // unit vector of the marker position
  long double mag;       // m, geocentric distance of the marker
  long double latDeg;    // deg, geodetic latitude
  long double lonDeg;    // deg, longitude
  long double betaDeg;   // deg, geocentric latitude
  // Unit vectors of the local north, east and up directions at the reference
  // point on the ellipsoid eGPS (Earth-fixed): the station's frame for the
  // satellite elevations and azimuths, formed once.
  xyz north, east, up;
};

// The per-epoch values of one station.
struct EpochTerms {
  mjd cEph;             // reception epoch, GPS time
  xyz solid;            // m, solid Earth tide displacement (Earth-fixed)
  neu pole;             // m, pole tide displacement (north, east, up)
  neu ocean;            // m, ocean tide loading displacement (north, east, up)
};

// Satellite systems by number: GPS 1-99, GLONASS 100 + slot, Galileo 200 + PRN.
enum class Sys { NONE, GPS, GLN, GAL };

Sys SystemOf(int32_t s) {
  if (s >= 1 && s <= 99) return Sys::GPS;
  if (s >= 100 && s <= 199) return Sys::GLN;
  if (s >= 200 && s <= 299) return Sys::GAL;
  return Sys::NONE;
}

bool Processed(const TesvarC& gc, Sys sys) {
  return (sys == Sys::GPS && gc.isGPS) || (sys == Sys::GLN && gc.isGLN) || (sys == Sys::GAL && gc.isGAL);
}

// Satellite position of satellite s seen from one station at its reception
// epoch, from the orbit source the solutions use: the geometric range (m) and
// the position at emission; false when no position could be formed.
bool SatPosition(TesvarC& gc, Sys sys, int32_t s, const mjd& t, const xyz& rec, long double& rho, xyzt& pos) {
  const int ddSys = sys == Sys::GPS ? 0 : sys == Sys::GLN ? 1 : 2;
  return ddsol::SatRange(gc, ddSys, s, t, rec, rho, pos);
}

// Elevation and azimuth (rad) of the satellite at S seen from the station,
// in the station's local frame (as SatelliteAzimuthElevation forms them, with
// the frame set up once per station).
void Direction(const Station& st, const xyzt& S, long double& E, long double& A) {
  const xyz v = S - *st.refPoint;
  const long double n = st.north * v, e = st.east * v, u = st.up * v;
  E = std::asin(u / std::sqrt(n * n + e * e + u * u));
  A = Azimuth(0.0L, 0.0L, e, n);
}

// Line of sight towards the satellite in the local frame: north, east and up
// components cos E cos A, cos E sin A, sin E.
struct Sight {
  long double n, e, u;
  Sight(long double E, long double A) {
    const long double cosE = std::cos(E);
    n = cosE * std::cos(A);
    e = cosE * std::sin(A);
    u = std::sin(E);
  }
};

// Progress of the epoch loop on the verbose log: the percentage each time it
// reaches a new multiple of 5.
class Progress {
 public:
  explicit Progress(bool on) : on_(on) {}
  void Epoch(int32_t i, int32_t n) {
    if (!on_) return;
    const int32_t p = static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n);
    if (p % 5 != 0 || p == last_) return;
    last_ = p;
    std::cerr << "\b\b\b\b\b\b" << std::setw(4) << p << " %";
  }
  void End() {
    if (on_) std::cerr << "\b\b\b\b\b\b" << std::setw(4) << 100 << " %" << std::endl;
  }

 private:
  bool on_;
  int32_t last_ = -1;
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
  Station st;
  st.c = c;
  st.name = gc.sdh.mname[base ? PhsDiffHeader::BASE : PhsDiffHeader::ROVER];
  st.refPoint = base ? &gc.RecPosFC_BASE : &gc.RecPosFC_ROVER;
  st.refPointG = base ? &gc.RecPosFCG_BASE : &gc.RecPosFCG_ROVER;
  st.unit = base ? &gc.RecPosUnit_BASE : &gc.RecPosUnit_ROVER;
  st.mag = base ? gc.RecMag_BASE : gc.RecMag_ROVER;
  const long double lat = st.refPointG->GetF();  // rad
  st.lonDeg = rad2deg(st.refPointG->GetL());
  st.latDeg = lat * kRad2Deg;
  st.betaDeg = rad2deg(std::atan((1.0L - gc.eGPS.GetESQR()) * std::tan(lat)));
  const long double sf = std::sin(lat), cf = std::cos(lat);
  const long double sl = std::sin(st.refPointG->GetL()), cl = std::cos(st.refPointG->GetL());
  st.north = xyz(-sf * cl, -sf * sl, cf);
  st.east = xyz(-sl, cl, 0.0L);
  st.up = xyz(cf * cl, cf * sl, sf);
  return st;
}

// Tide displacements of one station at its reception epoch.
void StationTides(TesvarC& gc, const Station& st, EpochTerms& et) {
  if (gc.isSolidTide) {
    gc.nset.SetStaPosition(*st.unit, st.mag);
    gc.nset.GetDisplacement(et.cEph, et.solid);
  }
  if (gc.isPTide) {
    gc.ptide.SetCalcEpoch(et.cEph);
    gc.ptide.SetMeanPole();
    gc.ptide.GetPoleTide(et.cEph, *st.refPointG, et.pole);
  }
  if (gc.isOTide) {
    gc.otide.SetStation(st.name);
    gc.otide.GetDisplacement(et.cEph, et.ocean);
  }
}

// Slant ionospheric delay (m on L1) at one station for a satellite at
// elevation E and azimuth A (rad), from the one model in use.
long double IonoDelay(TesvarC& gc, const Station& st, const mjd& cEphB, long double vertical, long double E,
                      long double A, const Sight& los) {
  const long double elev = rad2deg(E);  // deg
  const long double azm = rad2deg(A);   // deg
  long double ion = 0.0L;
  if (gc.isKlob)
    ion = gc.ionk.CalcIonDelay(static_cast<double>(st.latDeg), static_cast<double>(st.lonDeg),
                               static_cast<double>(elev), static_cast<double>(azm),
                               static_cast<double>(cEphB.GetSecond()));
  if (gc.isIonx)
    // The maps are looked up by the whole epoch, so that data of a later day
    // than the first map of the file find their own maps.
    ion = gc.ionx.CalcIonDelay(cEphB, st.betaDeg, st.lonDeg, elev, gc.IonexUnit, gc.IonexProc, gc.IonexTECV);
  if (gc.isMyion) {
    // Single-layer mapping of the zenith value: sin z' = R cos E / (R + H).
    const long double cosE = std::sqrt(los.n * los.n + los.e * los.e);
    const long double sz = cosE * kShellRadius / (kShellRadius + kShellHeight);
    ion = vertical / std::sqrt(1.0L - sz * sz);
  }
  return ion;
}

// Troposphere terms of one station for the records k0 .. k1 - 1 of one epoch.
// The zenith delays depend on the station and the epoch only, so they are
// evaluated once per epoch; the mapping functions per record. A record below
// the station's horizon gets no troposphere term: no signal reaches the
// antenna there and the mapping functions have no meaning.
void StationTroposphere(TesvarC& gc, const Station& st, const mjd& cEph, int32_t k0, int32_t k1) {
  if (!gc.isTrpModel) return;
  gTropDelay zenith;
  gc.trpmodel.SetPoint(st.name);
  gc.trpmodel.SetAtmParams(*st.refPointG);
  gc.trpmodel.GetZenithDelay(zenith, *st.refPointG, cEph);
  gc.trpdelay = zenith;
  const int c = st.c;
  for (int32_t k = k0; k < k1; ++k) {
    if (!gc.OKSAT(k)) continue;
    const long double E = gc.ELV(k, c);
    if (!(E > 0.0L)) continue;
    const long double A = gc.AZM(k, c);
    gTropDelay td = zenith;
    gc.trpmodel.GetMappFunction(td, *st.refPointG, cEph, E);
    gc.trpdelay = td;
    gc.TROP(k, c) = td.DelayDry();
    if (gc.ifEstTropo) {
      gc.MFTROP(k, c) = td.MappFunWet();
      if (gc.ifEstTropoGrad) {
        // Chen and Herring (1997) gradient mapping function.
        const long double m = std::tan(E) * std::sin(E) + kGradConst;
        gc.MFGRAD(k, 2 * c) = std::cos(A) / m;
        gc.MFGRAD(k, 2 * c + 1) = std::sin(A) / m;
      }
    } else {
      gc.TROP(k, c) += td.DelayWet();
    }
    if (gc.isOutTropEphFile) gc.MFTROP(k, c) = td.MappFunWet();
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
  // The data reader admits GLONASS numbers of the 32 slots of the tables only.
  auto glonass = [](int32_t s) { return s >= 101 && s <= 100 + GLONASSc::NSlot; };

  if (gc.isGLNfrch) {
    o << "GLONASS frequency channel file [" << gc.glnfreqch << "]" << std::endl;
    const mjd first = d.GetMJD(0);
    for (int32_t j = 0; j < d.GetNSat(); ++j) {
      const int16_t s = d.GetSat(j);
      if (!glonass(s)) continue;
      const long double k = gc.glnfc.GetFreqNum(s, first);
      o << "    Satellite:  R" << std::setw(2) << s - 100 << "    f. channel: ";
      if (!gc.glnfc.GetIsGLNSat()) {
        char msg[160];
        std::snprintf(msg, sizeof(msg),
                      "GLONASS SATELLITE %3d NOT LISTED IN GLONASS FREQUENCY CHANNEL FILE - USING FREQ. CHANNEL k = "
                      "0!",
                      static_cast<int>(s));
        ProgramWarning(prgutil::PrgName, msg);
        o << " NOT FOUND -> SETTING TO 0.0";
      } else {
        o << std::fixed << std::setprecision(1) << std::setw(10) << k;
      }
      o << std::endl;
      GLONASSc::SetFrequency(k, static_cast<int16_t>(s - 101));
    }
  } else {
    o << "GLONASS broadcast navigation file [" << gc.rnavfile << "]" << std::endl;
    const GLNbEphData& nav = gc.glnnav.rdata;
    for (int32_t j = 0; j < d.GetNSat(); ++j) {
      const int16_t s = d.GetSat(j);
      if (!glonass(s)) continue;
      const int16_t slot = static_cast<int16_t>(s - 100);
      long double k = 0.0L;
      bool found = false;
      // The first record of the slot in file order decides.
      for (int32_t r = 0; r < nav.nsatall && !found; ++r) {
        if (nav.sat(r) != slot) continue;
        k = nav.data(r, GLNbEphData::FRQNUM);
        found = true;
      }
      o << "    Satellite:  R" << std::setw(2) << slot << "    f. channel: ";
      if (found) {
        o << std::fixed << std::setprecision(1) << std::setw(10) << k;
      } else {
        char msg[160];
        std::snprintf(msg, sizeof(msg),
                      "GLONASS SATELLITE R%3d NOT LISTED IN GLONASS BROADCAST EPHEMERIS FILE - USING FREQ. CHANNEL k = "
                      "0!",
                      static_cast<int>(slot));
        ProgramWarning(prgutil::PrgName, msg);
        o << " NOT FOUND -> SETTING TO 0.0";
      }
      GLONASSc::SetFrequency(k, static_cast<int16_t>(slot - 1));
      o << std::endl;
    }
  }
  o << std::endl << std::endl;
}

void CalculateAE(TesvarC& gc) {
  Report(gc);
  SizeTables(gc);
  PhsDiffData& d = gc.sdd;
  const int32_t neph = d.GetNEpoch();
  const Station stations[2] = {MakeStation(gc, 0), MakeStation(gc, 1)};
  const bool cosz = gc.obsP == TesvarC::COSZ;
  const bool ionModel = gc.isKlob || gc.isIonx || gc.isMyion;

  if (gc.isMyion && neph > 0) gc.myion.SetIonoIndex(d.epoch(0));
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ApplyCorrections():         Process:       ";
  Progress progress(gc.verbose);

  int32_t k0 = 0;  // first record of epoch i
  for (int32_t i = 0; i < neph; ++i) {
    progress.Epoch(i, neph);
    const int32_t k1 = k0 + d.nsat(i);
    EpochTerms et[2];
    ddsol::ReceiveEpochs(d, i, et[0].cEph, et[1].cEph);
    const mjd& cEphB = et[0].cEph;

    // Sun and Moon at the base reception epoch, for every epoch: the Sun
    // direction also serves the antenna and wind-up steps.
    xyz moonUnit;
    long double moonMag = 0;  // m
    gc.lsp.SunPosition(cEphB, gc.posSunUnit(i), gc.SunMag(i));
    gc.lsp.MoonPosition(cEphB, moonUnit, moonMag);
    gc.nset.SetSunPosition(gc.posSunUnit(i), gc.SunMag(i));
    gc.nset.SetMoonPosition(moonUnit, moonMag);
    for (const Station& st : stations) StationTides(gc, st, et[st.c]);

    long double ionVertical = 0.0L;  // m, DiZeda zenith value
    if (gc.isMyion) {
      gc.myion.SetIonoIndex(d.epoch(i), gc.myion.GetIonoIndex());
      gc.myion.GetIonoDelay(cEphB, ionVertical);
    }

    for (int32_t k = k0; k < k1; ++k) {
      const int32_t s = d.sat(k);
      const Sys sys = SystemOf(s);
      if (!Processed(gc, sys)) continue;

      long double rho[2] = {0, 0};  // m
      xyzt S[2];
      bool ok = true;
      // Both stations must have a position: a model term of one station
      // alone would enter the single difference as a bias.
      for (const Station& st : stations)
        ok = SatPosition(gc, sys, s, et[st.c].cEph, *st.refPoint, rho[st.c], S[st.c]) && ok;
      gc.OKSAT(k) = ok;
      if (!ok) continue;

      for (const Station& st : stations) {
        const int c = st.c;
        long double E = 0, A = 0;  // rad
        Direction(st, S[c], E, A);
        gc.ELV(k, c) = E;
        gc.AZM(k, c) = A;
        const long double dist = S[c].GetLength();
        gc.SAT_DIST(k, c) = dist;
        gc.SAT_POS(k, c) = S[c];
        // IERS Conventions 2010, eq. 11.17: relativistic (Shapiro) path delay.
        gc.REL2(k, c) = kRelFactor * std::log((dist + st.mag + rho[c]) / (dist + st.mag - rho[c]));
        if (gc.isSolidTide) gc.SETIDE(k, c) = StationRangeChange(et[c].solid, (S[c] - *st.refPoint) * (1.0L / rho[c]));
        if (gc.isPTide) gc.PTIDE(k, c) = StationRangeChange(et[c].pole, E, A);
        if (gc.isOTide) gc.OTIDE(k, c) = StationRangeChange(et[c].ocean, E, A);
        if (ionModel) gc.ION(k, c) = IonoDelay(gc, st, cEphB, ionVertical, E, A, Sight(E, A));
      }
      if (cosz) {
        const long double s0 = std::sin(gc.ELV(k, 0)), s1 = std::sin(gc.ELV(k, 1));
        const long double q0 = s0 * s0, q1 = s1 * s1;
        // Both stations exactly on the horizon: no weight rather than 0 / 0.
        gc.WGHT(k) = q0 + q1 > 0.0L ? 2.0L * q0 * q1 / (q0 + q1) : 0.0L;
      }
    }
    for (const Station& st : stations) StationTroposphere(gc, st, et[st.c].cEph, k0, k1);
    k0 = k1;
  }
  progress.End();
  std::cout << std::endl << std::endl;
}

void ApplyCorrections(TesvarC& gc) {
  Log(gc.verbose, " OBSERVATIONS AND COORDINATE CORRECTIONS!");
  SetGlonassFrequency(gc);
  Log(gc.verbose, "         Azimuths, Elevation angles, Solid Earth Tide, Troposphere, Ionosphere!");
  CalculateAE(gc);
}
