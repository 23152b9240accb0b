#ifndef GNSS_TROPOSPHEREMODEL_H
#define GNSS_TROPOSPHEREMODEL_H

// Troposphere delays: five zenith-delay models (Saastamoinen, Hopfield, GPT,
// GPT2 from its grid file, VMF1 zenith delays from the point-series file), six
// mapping functions (Niell, Chao, Davis, Marini, UNB3, VMF1) and the selector
// gTropModel that holds one of each and forwards to the chosen pair.
//
// Positions are geodetic (latitude and longitude in radians, ellipsoidal
// height in metres), epochs are GPS-time mjd, elevations are in radians and
// every delay is in metres.

#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// Result of one troposphere evaluation. Zenith models write tdry and twet,
// mapping functions write mfdry and mfwet; neither touches the other pair.
class gTropDelay {
 public:
  long double ZenithDelayDry() const { return tdry; }
  long double ZenithDelayWet() const { return twet; }
  long double MappFunDry() const { return mfdry; }
  long double MappFunWet() const { return mfwet; }
  // m, slant hydrostatic and wet delays and their sum.
  long double DelayDry() const { return tdry * mfdry; }
  long double DelayWet() const { return twet * mfwet; }
  long double Delay() const { return DelayDry() + DelayWet(); }

  long double tdry = 0;   // m, zenith hydrostatic delay
  long double twet = 0;   // m, zenith wet delay
  long double mfdry = 1;  // hydrostatic mapping function
  long double mfwet = 1;  // wet mapping function
};

// Fixed-point: mfdry (16.12) " x " tdry (6.5) mfwet (16.12) " x " twet (6.5),
// without a line end.
std::ostream& operator<<(std::ostream& os, const gTropDelay& td);

// Standard atmosphere at the reference height.
namespace stdAtm {
constexpr long double p0 = 1013.25L;  // hPa, pressure
constexpr long double T0 = 18.0L;     // deg C, temperature
constexpr long double H0 = 50.0L;     // %, relative humidity
constexpr long double e0 = 8.5L;      // hPa, water-vapour pressure
constexpr long double h0 = 0.0L;      // m, reference height
}  // namespace stdAtm

// The standard atmosphere reduced to the height h (m).
struct StdAtmValues {
  long double p = 0;  // hPa, pressure
  long double T = 0;  // K, temperature
  long double H = 0;  // %, relative humidity
  long double e = 0;  // hPa, water-vapour pressure
};
StdAtmValues StdAtmAtHeight(long double h);

// Gravity factor of the zenith models, 1 - 0.0026 cos(2 fi) - 0.00028 h[km];
// fi in rad, h in m.
long double TropGravityFactor(long double fi, long double h);

// Codes of the selector and the process-wide settings of the models.
namespace gTMns {
enum : int16_t { SAASTAMOINEN = 0, HOPFIELD = 1, GPT = 2, GPT2 = 3, VMF1TM = 4 };
enum : int16_t { NIELL = 0, CHAO = 1, DAVIS = 2, MARINI = 3, UNB3 = 4, VMF1 = 5, GPT2MF = 6 };
enum : int16_t { LINEAR = 0, CUBIC = 1 };
extern int16_t TropoModel;    // not used by any operation
extern int16_t MappFunction;  // not used by any operation
// Time interpolation of the VMF1 point series: non-zero selects the cubic.
extern int16_t intType;
}  // namespace gTMns

// ---------------------------------------------------------------------------
// Zenith-delay models that need no file.

class gTM_Saastamoinen {
 public:
  // Standard atmosphere reduced to the station height.
  void SetAtmParams(const flh& pos);
  void GetZenithDelay(gTropDelay& td) const;

 private:
  long double p = 0;  // hPa, pressure
  long double T = 0;  // K, temperature
  long double H = 0;  // %, relative humidity
  long double g = 1;  // gravity factor
  long double e = 0;  // hPa, water-vapour pressure
};

class gTM_Hopfield {
 public:
  void SetAtmParams(const flh& pos);
  // pos must be the position given to SetAtmParams.
  void GetZenithDelay(gTropDelay& td, const flh& pos);

 private:
  long double K1 = 1.55208L;  // 1e-5 K/hPa, dry refractivity constant (77.6/5 * 1e-6 K/hPa)
  long double T = 0;          // deg C, temperature at the station
  long double Hd = 0;         // m, height of the dry layer
  long double g = 1;          // gravity factor
};

// Global Pressure and Temperature: spherical harmonics of degree and order 9
// for the geoid undulation and the mean and annual pressure and temperature.
class gTM_GPT {
 public:
  gTM_GPT();
  // Evaluates the harmonic sums for the station; also sets the standard output
  // stream to fixed-point notation with precision 12.
  void SetAtmParams(const flh& pos);
  // pos must be the position given to SetAtmParams.
  void GetZenithDelay(gTropDelay& td, const flh& pos, const mjd& eph);

  long double GetUndulation() const { return gHeight; }
  // Pressure (hPa) and temperature (K) of the last GetZenithDelay.
  long double GetPressure() const { return pLast; }
  long double GetTemperature() const { return TLast; }

  static constexpr int32_t N = 55;  // number of coefficients
  static constexpr int32_t n = 9;   // maximum degree
  static constexpr int32_t m = 9;   // maximum order
  // Coefficient tables, k over degree i = 0..9 and order j = 0..i.
  static const long double aG[N], bG[N];    // m, geoid undulation
  static const long double apM[N], bpM[N];  // hPa, mean pressure
  static const long double apA[N], bpA[N];  // hPa, annual pressure amplitude
  static const long double atM[N], btM[N];  // deg C, mean temperature
  static const long double atA[N], btA[N];  // deg C, annual temperature amplitude

 private:
  long double gHeight = 0;  // m, geoid undulation at the station
  long double H = 0;        // m, orthometric station height
  long double apMean = 0;   // hPa
  long double apAmp = 0;    // hPa
  long double atMean = 0;   // deg C
  long double atAmp = 0;    // deg C
  long double pLast = 0;    // hPa
  long double TLast = 0;    // K
};

// ---------------------------------------------------------------------------
// GPT2 grid file.

// The mean value and four seasonal amplitudes of one quantity in one cell.
class gpt2_grd {
 public:
  gpt2_grd();
  // Element i of V; an index outside 0..N-1 ends the run.
  long double& operator()(int32_t i);
  long double operator()(int32_t i) const;

  long double V[5];  // A0, A1, B1, A2, B2 in the unit of the quantity
  int32_t N;         // 5
};

namespace gpt2_grdns {
extern long double scale;  // applied by operator>> and operator<<; initial 1
extern int32_t Width;      // 10
extern int32_t NDec;       // 2
}  // namespace gpt2_grdns

// N numbers, each multiplied by gpt2_grdns::scale.
std::istream& operator>>(std::istream& is, gpt2_grd& g);
std::ostream& operator<<(std::ostream& os, const gpt2_grd& g);

class gTM_GPT2 {
 public:
  enum : int32_t { A0 = 0, A1 = 1, B1 = 2, A2 = 3, B2 = 4 };

  gTM_GPT2();
  void SetFile(const char* f);
  const std::string& GetFile() const { return file; }
  // Reads the whole grid once. A missing, empty, irregular or damaged grid ends
  // the run with the GPT2 grid frame.
  void ReadFile();
  bool IsRead() const { return nL > 0 && nF > 0; }

  // Finds the four cells around the station. The longitude is taken onto the
  // grid's axis (a full turn from its first column); a station beyond the
  // outermost rows uses the edge row.
  void SetAtmParams(const flh& pos);
  // Uses the station of SetAtmParams; pos is not read again.
  void GetZenithDelay(gTropDelay& td, const flh& pos, const mjd& eph);

  // VMF1 coefficients of the last GetZenithDelay.
  long double GetCoeffAH() const { return aH; }
  long double GetCoeffAW() const { return aW; }
  // Meteorological values of the last GetZenithDelay.
  long double GetPressure() const { return pLast; }          // hPa
  long double GetTemperature() const { return TLast; }       // deg C
  long double GetVapourPressure() const { return eLast; }    // hPa
  long double GetSpecificHumidity() const { return QLast; }  // kg/kg

  int32_t GetNLon() const { return nL; }
  int32_t GetNLat() const { return nF; }

 private:
  // Interpolation of the four corner values in the order of IX.
  long double Interpolate(const long double (&Y)[4]) const;

  std::string file;
  int32_t nL = 0;     // number of grid longitudes
  int32_t nF = 0;     // number of grid latitudes
  int32_t nLine = 0;  // number of data lines
  long double minF = 0, maxF = 0, minL = 0, maxL = 0;  // deg, grid extent
  long double dF = 0, dL = 0;                          // deg, grid spacing
  bool global = false;  // the columns close the full circle of longitude
  // nF x nL, row from the southernmost latitude, column from the first longitude.
  matrix<gpt2_grd> pG;   // Pa, pressure
  matrix<gpt2_grd> tG;   // K, temperature
  matrix<gpt2_grd> qG;   // kg/kg, specific humidity
  matrix<gpt2_grd> dtG;  // K/m, temperature lapse rate
  matrix<gpt2_grd> aWG;  // VMF1 wet coefficient aw
  matrix<gpt2_grd> aHG;  // VMF1 hydrostatic coefficient ah
  matrix<long double> hN;  // m, geoid undulation
  matrix<long double> hH;  // m, orthometric grid height
  long double gMean = 9.80665L;  // m/s^2, mean gravity
  long double dMtr = 0.028965L;  // kg/mol, molar mass of dry air
  long double Rg = 8.3143L;      // J/(mol K), universal gas constant
  long double gPt = 1;           // gravity factor of the station
  long double F1 = 0, F2 = 0;    // deg, latitudes of the two bracketing rows
  long double L1 = 0, L2 = 0;    // deg, longitudes of the two bracketing columns
  long double ptF = 0, ptL = 0;  // deg, station latitude and longitude on the grid axis
  long double pth = 0;           // m, station ellipsoidal height
  int32_t IX[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};  // (row, column) of the corners
  long double aH = 0, aW = 0;    // VMF1 coefficients of the last evaluation
  long double pLast = 0;         // hPa
  long double TLast = 0;         // deg C
  long double eLast = 0;         // hPa
  long double QLast = 0;         // kg/kg
};

// ---------------------------------------------------------------------------
// VMF1 point-series file: records of point name, label, count n and n triples
// of MJD day, seconds of day and value.

class gVMF1File {
 public:
  void SetFile(const char* f) { file = f != nullptr ? f : ""; }
  const std::string& GetFile() const { return file; }
  // Reads the whole file once. A file that cannot be read, holds no record,
  // or has a damaged line ends the run with the VMF1 frame.
  void ReadFile();

  int32_t GetNPoints() const { return npts; }
  int32_t GetNRec() const { return nrec; }
  // Record of the point whose label is one of the two texts (exact point
  // name); the last one in file order, -1 when there is none.
  int32_t Find(const std::string& point, const char* label1, const char* label2) const;
  // Value of record i at the decimal MJD t: 0 for i = -1, the first or last
  // value outside the series, linear (or with gTMns::intType the cubic) inside.
  long double Interpolate(int32_t i, long double t) const;
  // Decimal MJD of the first and last value of record i (-1 or another
  // index outside the records: false) and the widest step between two of
  // its values (0 for a single value).
  bool Span(int32_t i, long double& first, long double& last, long double& step) const;

 private:
  std::string file;
  int32_t npts = 0;  // number of records
  int32_t nrec = 0;  // largest number of values of one record
  std::vector<std::string> pt;     // point name per record
  std::vector<std::string> label;  // label per record
  std::vector<int32_t> ndata;      // number of values per record
  std::vector<int32_t> first;      // index of the record's first value in ephs and data
  std::vector<long double> ephs;   // decimal MJD of each value
  std::vector<long double> data;   // values (m for delays, no unit for coefficients)
};

class gTM_VMF1 {
 public:
  void SetFile(const char* f);
  void ReadFile() { vf.ReadFile(); }
  // Takes a table already read from the same file instead of reading it again.
  void SetSeries(const gVMF1File& series) { vf = series; }
  const gVMF1File& GetSeries() const { return vf; }
  // Selects the point's "zh"/"ZH" and "zw"/"ZW" records; a missing one warns
  // once per point.
  void SetPoint(const char* pti);
  void GetZenithDelay(gTropDelay& td, const mjd& eph) const;
  int32_t GetIXH() const { return ixH; }
  int32_t GetIXW() const { return ixW; }

 private:
  gVMF1File vf;
  int32_t ixH = -1;  // record of the zenith hydrostatic delays, -1 when absent
  int32_t ixW = -1;  // record of the zenith wet delays, -1 when absent
  std::set<std::string> warnedH, warnedW;  // points already reported missing
};

// ---------------------------------------------------------------------------
// Mapping functions. Every one gives 0 for both functions at an elevation of
// 0 or below, where no signal reaches the antenna and the formulas diverge.

class gMF_Chao {
 public:
  void GetMappFunction(gTropDelay& td, long double E) const;
};

class gMF_Davis {
 public:
  gMF_Davis();
  void GetMappFunction(gTropDelay& td, long double E) const;

 private:
  long double a, b, c;  // continued-fraction coefficients
  long double alpha;    // K/km, temperature lapse rate
};

class gMF_Marini {
 public:
  void SetAtmParams(const flh& pos);
  void GetMappFunction(gTropDelay& td, long double E) const;

 private:
  long double Tkz = 0;  // m, zenith delay (not read)
  long double ksi = 0;  // B/(A+B) of Marini and Murray, the fraction's coefficient
};

class gMF_UNB3 {
 public:
  void SetAtmParams(const flh& pos);
  void GetMappFunction(gTropDelay& td, long double E) const;

 private:
  long double ad = 0, bd = 0, cd = 0;  // hydrostatic coefficients
  long double aw = 0, bw = 0, cw = 0;  // wet coefficients
};

class gMF_Niell {
 public:
  gMF_Niell();
  void SetAtmParams(const flh& pos);
  // pos must be the position given to SetAtmParams.
  void GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E);

 private:
  long double fiNiell;  // rad, latitude step of the tables (15 deg)
  // Rows at 15, 30, 45, 60, 75 deg latitude.
  long double adavg[5], bdavg[5], cdavg[5];  // hydrostatic averages
  long double adamp[5], bdamp[5], cdamp[5];  // hydrostatic seasonal amplitudes
  long double adht, bdht, cdht;              // height correction
  long double awpov[5], bwpov[5], cwpov[5];  // wet coefficients
  long double seasonShift = 0;               // days added to the date (half a year in the south)
  long double ad1 = 0, ad2 = 0, aw = 0, ad = 0;
  long double bd1 = 0, bd2 = 0, bw = 0, bd = 0;
  long double cd1 = 0, cd2 = 0, cw = 0, cd = 0;
  // Day (days from the reference) of the seasonal cosine kept, NaN before
  // the first.
  long double seasonDay = std::numeric_limits<long double>::quiet_NaN();
  long double seasonCos = 0;
};

class gMF_VMF1 {
 public:
  void SetFile(const char* f);
  void ReadFile() { vf.ReadFile(); }
  // Takes a table already read from the same file instead of reading it again.
  void SetSeries(const gVMF1File& series) { vf = series; }
  const gVMF1File& GetSeries() const { return vf; }
  // Selects the point's "ah"/"AH" and "aw"/"AW" records; a missing one warns
  // once per point.
  void SetPoint(const char* pti);
  // Coefficients from the file.
  void GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E);
  // Coefficients given by the caller.
  void GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E, long double ah,
                       long double aw);
  int32_t GetIXH() const { return ixH; }
  int32_t GetIXW() const { return ixW; }

 private:
  void vmf1_ht(long double ah, long double aw, const mjd& eph, const flh& pos, long double E, gTropDelay& td);

  gVMF1File vf;
  int32_t ixH = -1;  // record of ah, -1 when absent
  int32_t ixW = -1;  // record of aw, -1 when absent
  std::set<std::string> warnedH, warnedW;  // points already reported missing
  long double bh = 0.0029L;
  long double c0h = 0.062L;
  long double c11h = 0, c10h = 0;  // seasonal and constant parts of ch
  long double phh = 0;             // rad, hemisphere phase
  long double adht = 2.53e-5L, bdht = 5.49e-3L, cdht = 1.14e-3L;  // height correction
  long double bw = 0.00146L, cw = 0.04391L;
};

// ---------------------------------------------------------------------------
// The selector.

class gTropModel {
 public:
  gTropModel();

  // A code outside its range warns and selects the default.
  void SetTropModel(int16_t tm);
  void SetMappFunction(int16_t mf);
  void SetInterpType(int16_t it);
  int16_t GetTropModelCode() const { return TropM; }
  int16_t GetMappFunctionCode() const { return MappF; }

  // Which files the chosen model and function read: a VMF1 point-series file
  // for zenith model 4 or mapping function 5, a GPT2 grid for zenith model 3.
  bool NeedsVMF1File() const;
  bool NeedsGPT2File() const;
  // The VMF1 path goes to the VMF1 objects only, the GPT2 path to the GPT2
  // object only.
  void SetVMF1File(const char* f);
  void SetGPT2File(const char* f);
  // Reads each file the choice needs, once; a file that cannot be read ends
  // the run.
  void ReadFile();

  void SetPoint(const char* name);
  // The chosen VMF1 parts need the point's records (zh and zw for zenith
  // model 4, ah and aw for mapping function 5) over the observations' span
  // first .. last, each within one step of its values (beyond its ends the
  // series holds its end value). Empty when they are there; otherwise the
  // message naming the file, the point and, for a record too short, both
  // spans (obsKind, e.g. "OBSERVATION FILE", and obsFile name the data).
  std::string VMF1Coverage(const std::string& point, const mjd& first, const mjd& last, const char* obsKind,
                           const std::string& obsFile) const;
  void SetAtmParams(const flh& pos);
  void GetZenithDelay(gTropDelay& td, const flh& pos, const mjd& eph);
  void GetMappFunction(gTropDelay& td, const flh& pos, const mjd& eph, long double E);
  // Zenith delays and mapping functions computed so far from the VMF1 file
  // and from the GPT2 grid.
  int64_t VMF1Evaluations() const { return nVMF1; }
  int64_t GPT2Evaluations() const { return nGPT2; }

  // Name of the chosen model (buffer of at least 31 characters) and function
  // (at least 42 characters).
  void GetTropModel(char* s) const;
  void GetTropMappF(char* s) const;

 private:
  int16_t TropM;  // zenith-model code 0..4
  int16_t MappF;  // mapping-function code 0..6
  int16_t IntT;   // VMF1 interpolation code 0..1 (not read)
  int64_t nVMF1 = 0, nGPT2 = 0;
  gTM_Hopfield tHopf;
  gTM_Saastamoinen tSaas;
  gTM_VMF1 tVmf1;
  gTM_GPT tGPT;
  gTM_GPT2 tGPT2;
  gMF_Chao mChao;
  gMF_Davis mDavis;
  gMF_Marini mMarini;
  gMF_UNB3 mUnb3;
  gMF_Niell mNiell;
  gMF_VMF1 mVmf1;
};

#endif
