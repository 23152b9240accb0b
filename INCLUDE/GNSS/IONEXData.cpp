/*
 * Holds the maps of an IONEX file and turns them into a slant ionospheric delay. SetDimensions
 * sizes the tables from the header grid. ReadMaps then fills them line by line and checks the map
 * epochs against INTERVAL. CalcIonDelay turns its epoch into seconds after the first map; Delay
 * then picks the time cell, latitude cell and longitude cell, interpolates vertical TEC and scales
 * it with the single-layer mapping function. The header is shared by reference and must be read
 * first; a node without a value is stored as TEC::NotAvailable and the interpolations skip it.
 */
#include "GNSS/IONEXData.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// m of delay on GPS L1 per TEC unit: 40.3e16 / f1^2, f1 = 1575.42 MHz.
constexpr long double kMetrePerTECU = 0.1623724475119947L;
// Value of an IONEX map node without a value.
constexpr long double kNotAvailable = 9999.0L;
// Largest node count in one grid dimension; beyond it the header is damaged.
constexpr long double kMaxNodes = 100000.0L;

[[noreturn]] void Error(const char* msg) { ProgramError(prgutil::PrgName, msg); }

bool Has(const std::string& line, const char* label) { return line.find(label) != std::string::npos; }

const char* const kEndInMap = "FILE ENDS INSIDE A MAP";

// Number of nodes of a grid axis from first to last by step, when last -
// first is a whole number of steps (so that every node lies on the grid the
// header declares); 0 otherwise.
int32_t AxisNodes(double first, double last, double step) {
  // A zero or non-finite step gives 0 nodes, which GridDims refuses.
  if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(step) || step == 0.0) return 0;
  const long double q = (static_cast<long double>(last) - first) / step;
  // A step of the wrong sign makes q negative, and a damaged header's huge count exceeds
  // kMaxNodes; both give 0.
  if (!(q >= 0.0L) || q > kMaxNodes) return 0;
  if (std::fabs(q - std::round(q)) > 1e-6L) return 0;
  // Example: latitude 87.5 to -87.5 by -2.5 gives q 70 and 71 nodes; longitude -180 to 180 by 5
  // gives q 72 and 73 nodes. The small addition keeps a q just below a whole number from
  // truncating one node short.
  return static_cast<int32_t>(std::trunc(q + 1e-9L)) + 1;
}

// 10^n for the exponent of the map values, exact for the small powers.
long double Pow10(int32_t n) {
  // Only the size of n is used; the caller divides by the result for a negative exponent.
  long double p = 1.0L;
  for (int32_t k = 0; k < (n < 0 ? -n : n); ++k) p *= 10.0L;
  return p;
}

}  // namespace

IONEXData::IONEXData(IONEXHeader& head) : neph(0), nhgt(0), nlat(0), nlon(0), ihead(head) {}

bool IONEXData::GridDims(const IONEXHeader& h, int32_t& nh, int32_t& nb, int32_t& nl) {
  nh = nb = nl = 0;
  // A height step near zero means a single layer, whatever hgt1 and hgt2 hold.
  if (std::fabs(h.dhgt) < 0.0001)
    nh = 1;
  else
    nh = AxisNodes(h.hgt1, h.hgt2, h.dhgt);
  // Maps run from north to south and from west to east: the storage puts the
  // first row (lat1) at the highest latitude index.
  if (!(h.dlat < 0.0) || !(h.dlon > 0.0)) return false;
  nb = AxisNodes(h.lat1, h.lat2, h.dlat);
  nl = AxisNodes(h.lon1, h.lon2, h.dlon);
  // Interpolation needs a cell of two nodes in latitude and longitude, so fewer nodes are refused.
  return nh >= 1 && nb >= 2 && nl >= 2;
}

void IONEXData::SetDimensions() {
  int32_t nh = 0, nb = 0, nl = 0;
  if (!GridDims(ihead, nh, nb, nl))
    Error("IONEX GRID NOT USABLE (HGT1 / HGT2 / DHGT, LAT1 / LAT2 / DLAT, LON1 / LON2 / DLON)!");
  // neph is set only here; until then CalcIonDelay refuses to run.
  neph = ihead.nMaps;
  nhgt = nh;
  nlat = nb;
  nlon = nl;
  EPH.Resize(neph, 1);
  // Every node starts not available, so without RMS maps in the file the RMS table stays entirely
  // not available.
  TECVAL.Resize(neph, nhgt, nlat, nlon, TEC::NotAvailable());
  TECRMS.Resize(neph, nhgt, nlat, nlon, TEC::NotAvailable());
}

void IONEXData::ReadMapSet(std::istream& in, IonexSource& src, TEC& T, bool isTEC, int32_t& exp10) {
  const char* startLabel = isTEC ? "START OF TEC MAP" : "START OF RMS MAP";
  const char* endLabel = isTEC ? "END OF TEC MAP" : "END OF RMS MAP";
  const std::string kind = isTEC ? "TEC MAP" : "RMS MAP";
  const double adlat = std::fabs(ihead.dlat);

  // Each map must follow a fixed order: start label, epoch, then for each height the latitude rows
  // from north to south, then the end label. Any other line fails with the file line.
  for (int32_t i = 0; i < neph; ++i) {
    std::string line = src.Next(in, kEndInMap);
    if (!Has(line, startLabel)) src.Fail(std::string("\"") + startLabel + "\" EXPECTED");
    line = src.Next(in, kEndInMap);
    if (!Has(line, "EPOCH OF CURRENT MAP")) src.Fail("\"EPOCH OF CURRENT MAP\" EXPECTED IN " + kind);
    const mjd eph = IONEXHeader::ParseEpoch(line, src);
    // RMS maps carry epochs too, but only the TEC epochs are kept.
    if (isTEC) EPH(i) = eph;

    for (int32_t h = 0; h < nhgt; ++h) {
      // The first row in the file is lat1, the northernmost row, stored at index nlat-1 because
      // the latitude index counts up from lat2.
      for (int32_t b = nlat - 1; b >= 0; --b) {
        line = src.Next(in, kEndInMap);
        // The unit of the values may change inside the maps; it holds for
        // the values that follow it.
        while (Has(line, "EXPONENT")) {
          int32_t e = 0;
          if (!FieldToInt(line.c_str(), 0, 6, e)) src.Fail("INTEGER EXPECTED IN EXPONENT");
          // exp10 is a reference shared across maps and across both calls from ReadMaps, so an
          // exponent set in the last TEC map still holds for the RMS maps until another EXPONENT
          // line.
          exp10 = e;
          line = src.Next(in, kEndInMap);
        }
        if (!Has(line, "LAT/LON1/LON2/DLON/H")) src.Fail("\"LAT/LON1/LON2/DLON/H\" EXPECTED IN " + kind);
        double lat = 0.0;
        // The row must lie at lat2 + b*|dlat| within 0.001 degree; with lat2 -87.5, |dlat| 2.5 and
        // b 70 the row must read 87.5.
        if (!FieldToDouble(line.c_str(), 2, 6, lat) || std::fabs(lat - (ihead.lat2 + b * adlat)) > 1e-3)
          src.Fail("LATITUDE ROW OF " + kind + " NOT ON THE HEADER GRID");
        if (exp10 < -30 || exp10 > 30) src.Fail("EXPONENT NOT VALID");
        const long double scale = Pow10(exp10);

        int32_t l = 0;
        // The values of one row may run over several lines; l counts across them until nlon values
        // are read, and extra values on the last line fail.
        while (l < nlon) {
          line = src.Next(in, kEndInMap);
          std::istringstream words(line);
          std::string w;
          while (words >> w) {
            if (l >= nlon) src.Fail("MORE VALUES IN A LATITUDE ROW THAN THE GRID HOLDS");
            long double v = 0.0L;
            if (!FieldToLDouble(w.c_str(), 0, static_cast<int>(w.size()), v))
              src.Fail("NUMBER EXPECTED IN " + kind + " VALUES");
            long double& node = T(i, h, b, l);
            // The not-available mark is compared before scaling, as it stands in the file.
            if (v == kNotAvailable)
              node = TEC::NotAvailable();
            else
              node = exp10 < 0 ? v / scale : v * scale;
            ++l;
          }
        }
      }
    }
    line = src.Next(in, kEndInMap);
    if (!Has(line, endLabel)) src.Fail(std::string("\"") + endLabel + "\" EXPECTED");
  }
}

void IONEXData::ReadMaps(std::istream& in, IonexSource& src, int32_t nRMSMaps) {
  int32_t exp10 = ihead.exponent;
  ReadMapSet(in, src, TECVAL, true, exp10);
  // The time interpolation places map i at interval*i after the first map.
  for (int32_t i = 1; i < neph; ++i) {
    const long double dt = EPH(i) - EPH(0);
    // Example: with interval 7200, map 3 must lie 21600 s after map 0 within a millisecond; with a
    // single map this loop does not run.
    if (std::fabs(dt - static_cast<long double>(i) * ihead.interval) > 1e-3L)
      IonexSource{src.file}.Fail("MAP EPOCHS NOT SPACED BY \"INTERVAL\"");
  }
  // RMS maps are read only when the counting pass found some; they start with the exponent the TEC
  // maps left behind.
  if (nRMSMaps > 0) ReadMapSet(in, src, TECRMS, false, exp10);
}

void IONEXData::LonCell(long double la, int32_t& iL1, int32_t& iL2, long double& dla) const {
  const long double lon1 = ihead.lon1, lon2 = ihead.lon2, dlon = ihead.dlon;
  // A longitude on either edge node, within 1e-6 degree, takes the first or last cell directly, so
  // lon2 itself is served although truncation would put it past the last node.
  if (std::fabs(la - lon1) < 1e-6L) {
    iL1 = 0;
    iL2 = 1;
    dla = 0.0L;
    return;
  }
  if (std::fabs(la - lon2) < 1e-6L) {
    iL1 = nlon - 2;
    iL2 = nlon - 1;
    dla = 1.0L;
    return;
  }
  // Example: lon1 -180, dlon 5 and la 12.3 give q 38, cell 38 to 39 and dla (12.3 + 180 - 190) / 5
  // = 0.46.
  const long double q = std::trunc((la - lon1) / dlon);
  if (!(q < static_cast<long double>(nlon))) Error("LONGITUDE FOR IONOSPHERE DELAY INPROPER [iL1]!");
  // West of the grid the index turns negative and the table refuses it.
  iL1 = q < -2.0L ? -2 : static_cast<int32_t>(q);
  iL2 = iL1 + 1;
  dla = (la - lon1 - iL1 * dlon) / dlon;
  if (iL2 >= nlon) Error("LONGITUDE FOR IONOSPHERE DELAY INPROPER [iL2]!");
}

long double IONEXData::InterpolateTECGrid(const TEC& T, int32_t it, int32_t iB1, int32_t iB2, int32_t iL1,
                                          int32_t iL2, long double dbeta, long double dla) const {
  const long double v11 = T(it, 0, iB1, iL1);
  const long double v12 = T(it, 0, iB1, iL2);
  const long double v21 = T(it, 0, iB2, iL1);
  const long double v22 = T(it, 0, iB2, iL2);
  // Example: dla 0.25 and dbeta 0.5 weight v11 and v21 by 0.375 each and v12 and v22 by 0.125
  // each.
  if (TEC::IsAvailable(v11) && TEC::IsAvailable(v12) && TEC::IsAvailable(v21) && TEC::IsAvailable(v22))
    return (1 - dla) * (1 - dbeta) * v11 + dla * (1 - dbeta) * v12 + (1 - dla) * dbeta * v21 +
           dla * dbeta * v22;
  // Nodes without a value drop out and the others share their weight; no
  // extrapolation across a gap.
  const long double b = std::fmin(std::fmax(dbeta, 0.0L), 1.0L);
  const long double a = std::fmin(std::fmax(dla, 0.0L), 1.0L);
  // Example: at the cell centre with v22 missing, the other three nodes get 0.25 each and the
  // result is their mean.
  const long double w[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
  const long double v[4] = {v11, v12, v21, v22};
  long double sum = 0.0L, wsum = 0.0L;
  for (int k = 0; k < 4; ++k)
    if (TEC::IsAvailable(v[k])) {
      sum += w[k] * v[k];
      wsum += w[k];
    }
  return wsum > 1e-12L ? sum / wsum : TEC::NotAvailable();
}

long double IONEXData::InterpolateTECTime(long double V1, long double V2, long double dsec) const {
  if (TEC::IsAvailable(V1) && TEC::IsAvailable(V2)) return (1 - dsec) * V1 + dsec * V2;
  const long double s = std::fmin(std::fmax(dsec, 0.0L), 1.0L);
  // A missing map gives way to the other only when it carries part of the weight: at dsec 1 with
  // V2 missing, or at dsec 0 with V1 missing, the result is not available.
  if (TEC::IsAvailable(V1) && 1 - s > 1e-12L) return V1;
  if (TEC::IsAvailable(V2) && s > 1e-12L) return V2;
  return TEC::NotAvailable();
}

long double IONEXData::CalcIonDelay(const mjd& eph, const long double& beta, const long double& la,
                                    const long double& elev, const int32_t& Unit, int32_t& Type,
                                    const int32_t& tecv) {
  if (neph == 0) Error("IONEX MAPS NOT READ - NO IONOSPHERE DELAY!");
  // eph - EPH(0) gives the epoch in seconds after the first map.
  return Delay(eph - EPH(0), beta, la, elev, Unit, Type, tecv);
}

long double IONEXData::CalcIonDelay(const long double& secd, const long double& beta, const long double& la,
                                    const long double& elev, const int32_t& Unit, int32_t& Type,
                                    const int32_t& tecv) {
  if (neph == 0) Error("IONEX MAPS NOT READ - NO IONOSPHERE DELAY!");
  // The value EPH(0).GetSecond() returns is subtracted, so secd must count from the same origin as
  // that value.
  return Delay(secd - EPH(0).GetSecond(), beta, la, elev, Unit, Type, tecv);
}

const char* IONEXData::TimeCell(long double dt, int32_t& iT1, int32_t& iT2, long double& dsec) const {
  const int32_t nMaps = neph;
  const int32_t interval = ihead.interval;
  // A single map serves every epoch.
  iT1 = iT2 = 0;
  dsec = 0.0L;
  if (nMaps <= 1) return nullptr;
  const long double whole = std::trunc(dt);
  // Both bounds are tested in long double, so a huge dt is refused before the int64 conversion
  // below.
  if (!(whole / interval >= -2.0L)) return "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER [iT1<-1]!";
  if (!(whole / interval <= static_cast<long double>(nMaps) + 1.0L))
    return "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER [iT1]!";
  // Integer division truncates toward zero, so any epoch less than one interval before the first
  // map already gives iT1 0 and a negative dsec; an iT1 of -1 is also moved to 0.
  iT1 = static_cast<int32_t>(static_cast<int64_t>(whole) / interval);
  if (iT1 < -1) return "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER [iT1<-1]!";
  if (iT1 == -1) iT1 = 0;
  // The last map becomes the end of the last cell. Example: 25 maps at 3600 s with dt 86400 give
  // iT1 24, moved to 23, iT2 24 and dsec 1.
  if (iT1 == nMaps - 1) iT1 = nMaps - 2;
  iT2 = iT1 + 1;
  dsec = (dt - static_cast<long double>(iT1) * interval) / interval;
  if (iT1 >= nMaps) return "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER [iT1]!";
  if (iT2 >= nMaps) return "SECONDS OF DAY FOR IONOSPHERE DELAY INPROPER [iT2]!";
  return nullptr;
}

// Only the time is tested here, not the latitude or longitude.
bool IONEXData::ServesEpoch(const mjd& t) const {
  if (neph == 0) return false;
  int32_t iT1 = 0, iT2 = 0;
  long double dsec = 0.0L;
  return TimeCell(t - EPH(0), iT1, iT2, dsec) == nullptr;
}

long double IONEXData::Delay(long double dt, long double beta, long double la, long double elev,
                             int32_t Unit, int32_t& Type, int32_t tecv) {
  // Type is passed by reference, so the caller keeps the corrected value.
  if (Type < 0 || Type > 2) {
    ProgramWarning(prgutil::PrgName, "IONEX DELAY TYPE INCORRECT - USING TYPE 3!");
    Type = 2;
  }
  const int32_t interval = ihead.interval;

  int32_t iT1 = 0, iT2 = 0;
  long double dsec = 0.0L;
  const char* fault = TimeCell(dt, iT1, iT2, dsec);
  if (fault != nullptr) Error(fault);

  // Latitude: index b stands for lat2 + b*|dlat|.
  const long double adlat = std::fabs(static_cast<long double>(ihead.dlat));
  // Example: lat2 -87.5, |dlat| 2.5 and beta 46.0 give qb = trunc(53.4) = 53, iB1 53 and dbeta
  // 0.4.
  const long double qb = std::trunc((beta - ihead.lat2) / adlat);
  if (qb < -1.0L) Error("LATITUDE FOR IONOSPHERE DELAY INPROPER [iB1<-1]!");
  if (!(qb < static_cast<long double>(nlat))) Error("LATITUDE FOR IONOSPHERE DELAY INPROPER [iB1]!");
  int32_t iB1 = static_cast<int32_t>(qb);
  if (iB1 == -1) iB1 = 0;
  // The northernmost row becomes the top of the last cell, in the same way as the last map in
  // time.
  if (iB1 == nlat - 1) iB1 = nlat - 2;
  const int32_t iB2 = iB1 + 1;
  const long double dbeta = (beta - ihead.lat2 - iB1 * adlat) / adlat;
  if (iB2 >= nlat) Error("LATITUDE FOR IONOSPHERE DELAY INPROPER [iB2]!");

  // With tecv other than 0 the RMS table is used; where it holds no values, the test below ends
  // the run.
  const TEC& T = tecv == 0 ? TECVAL : TECRMS;
  long double V = 0.0L;
  if (Type == 0 || Type == 1) {
    int32_t iL1 = 0, iL2 = 0;
    long double dla = 0.0L;
    LonCell(la, iL1, iL2, dla);
    if (Type == 0) {
      // Nearest node: a fraction below one half keeps the lower index on each axis.
      V = T(dsec < 0.5L ? iT1 : iT2, 0, dbeta < 0.5L ? iB1 : iB2, dla < 0.5L ? iL1 : iL2);
    } else {
      const long double V1 = InterpolateTECGrid(T, iT1, iB1, iB2, iL1, iL2, dbeta, dla);
      const long double V2 = InterpolateTECGrid(T, iT2, iB1, iB2, iL1, iL2, dbeta, dla);
      V = InterpolateTECTime(V1, V2, dsec);
    }
  } else {
    // IONEX 1.0 format description: the maps are fixed to the Sun, so each
    // is read at the longitude rotated by the Earth's rotation between its
    // epoch and the epoch of the signal (360 deg per day).
    const long double x = 360.0L * interval / 86400.0L;
    long double la1 = la + dsec * x;
    long double la2 = la - (1 - dsec) * x;
    // A single wrap brings each rotated longitude back into [-180, 180].
    for (long double* l : {&la1, &la2}) {
      if (*l > 180.0L) *l -= 360.0L;
      if (*l < -180.0L) *l += 360.0L;
    }
    int32_t iL1 = 0, iL2 = 0;
    long double dla = 0.0L;
    LonCell(la1, iL1, iL2, dla);
    const long double V1 = InterpolateTECGrid(T, iT1, iB1, iB2, iL1, iL2, dbeta, dla);
    LonCell(la2, iL1, iL2, dla);
    const long double V2 = InterpolateTECGrid(T, iT2, iB1, iB2, iL1, iL2, dbeta, dla);
    V = InterpolateTECTime(V1, V2, dsec);
  }
  if (!TEC::IsAvailable(V)) Error("IONEX MAPS HOLD NO VALUE (9999) AROUND THE POINT OF IONOSPHERE DELAY!");

  // Single-layer mapping function at the height of the first map layer.
  const long double z = kotns::pi / 2 - elev * kotns::pi / 180;
  const long double zp = std::asin(ihead.BaseR / (ihead.BaseR + ihead.hgt1) * std::sin(z));
  const long double S = V / std::cos(zp);
  // Unit 0 gives metres on L1; any other Unit gives TEC units.
  return Unit == 0 ? S * kMetrePerTECU : S;
}
