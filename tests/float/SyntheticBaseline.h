#ifndef TESTS_FLOAT_SYNTHETICBASELINE_H
#define TESTS_FLOAT_SYNTHETICBASELINE_H

// A small synthetic baseline built directly in a TesvarC, without the
// preprocessing: GPS broadcast orbits of 2013-02-23 12:00 (a fixture
// excerpt), a base at 46 N 14.5 E and a rover about 1 km away, single
// differences formed from the same orbit evaluation the solution uses, so
// that with zero noise every misclosure vanishes at the true rover position
// and the true ambiguities. Noise, when asked for, is deterministic.
//
// Also an independent least-squares solve of the stacked double-difference
// system: explicit difference operators D, cofactors D diag(s) D^T and a
// plain Gauss-Jordan solve, sharing nothing with the solution's routines but
// the orbit evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/PhsDiff.h"
#include "GNSS/PhsDiffData.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSS/flh.h"
#include "GNSS/g_lg.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/neu.h"
#include "GNSS/xyz_flh.h"
#include "TesvarC.h"
#include "matrix/matrix.h"

namespace fltest {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/float/" + name; }

constexpr long double kPi = 3.141592653589793L;
constexpr long double kLamb1 = GPSc::lamb1;  // m
constexpr long double kLamb2 = GPSc::lamb2;  // m

struct Options {
  bool C1 = true, P2 = false, L1 = false, L2 = false;
  int32_t nEpoch = 30;
  long double interval = 60.0L;     // s
  long double start = 43200.0L;     // s of day of the first epoch
  long double codeNoise = 0.0L;     // m, amplitude of the deterministic code noise
  long double phaseNoise = 0.0L;    // m, the same for phases
  xyz aprioriError{0.8L, -0.5L, 0.6L};  // m, a-priori rover minus true rover
  long double minSatElevDeg = 15.0L;    // deg, satellites kept when above at the first and last epoch
  std::string navFile = Fixture("brdc0540_1200.13n");  // GPS navigation file of 2013-02-23
};

// Deterministic noise in [-1, 1).
inline long double Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<long double>(state >> 8) / static_cast<long double>(1u << 23) - 1.0L;
}

// rad, elevation of a satellite at p seen from station s.
inline long double Elevation(const xyz& s, const xyzt& p) {
  elipsoid grs80;
  grs80.Set(0);
  const flh g = xyz2flh(s, grs80);
  const neu l = g2lg(p - s, g);
  const long double h = std::sqrt(l.GetN() * l.GetN() + l.GetE() * l.GetE());
  return std::atan2(l.GetU(), h);
}

class Synthetic {
 public:
  explicit Synthetic(const Options& o) : opt(o) { Build(); }

  Options opt;
  PhsDiffHeader sdh;
  PhsDiffData sdd{sdh};
  PhsDiff sd{sdh, sdd};
  IONEXHeader ionh;
  IONEXData iond{ionh};
  IONEX ionx{ionh, iond};
  TesvarC gc{sdh, sdd, sd, ionh, iond, ionx};

  xyz base, roverTrue;
  std::vector<int16_t> sats;         // satellites of every epoch, ascending
  std::vector<long double> ambTrue;  // m, true single-difference L1 ambiguity per arc
  std::vector<long double> amb2True; // m, the same for L2

  int32_t NSat() const { return static_cast<int32_t>(sats.size()); }
  int32_t Rec(int32_t epoch, int32_t j) const { return epoch * NSat() + j; }
  xyz TrueBaseline() const { return roverTrue - base; }

  // Shortens the arc of satellite j to the epochs first .. last: the
  // satellite's phases and codes outside them become missing, as when it
  // rises late or sets early.
  void CutArc(int32_t j, int32_t first, int32_t last) {
    gc.AmbIndex(j, 0) = first;
    gc.AmbIndex(j, 1) = first * NSat();
    gc.AmbIndex(j, 2) = last;
    gc.AmbIndex(j, 3) = last - first + 1;
    for (int32_t i = 0; i < sdd.neph; ++i)
      if (i < first || i > last) {
        const int32_t k = Rec(i, j);
        sdd.C1(k) = 0.0L;
        sdd.P2(k) = 0.0L;
        sdd.L1(k) = 0.0L;
        sdd.L2(k) = 0.0L;
      }
  }

  // Range (m) and satellite position of the orbit the solution uses.
  long double Range(int16_t sat, const mjd& t, const xyz& rec, xyzt& psat) {
    long double tgd = 0.0L;
    return gc.gpsnav.CalcSatPosition(static_cast<uint16_t>(sat), t, t, rec, psat, &tgd, 0, 0);
  }

 private:
  void Build() {
    gc.gpsnav.SetFile(opt.navFile.c_str());
    gc.gpsnav.ReadFile();
    gc.isGPSnav = true;
    gc.isGPS = true;

    const flh bg(46.0L * kPi / 180.0L, 14.5L * kPi / 180.0L, 300.0L);
    base = flh2xyz(bg, gc.eGPS);
    roverTrue = base + lg2g(neu(812.3L, -604.7L, 31.9L), bg);

    const int32_t neph = opt.nEpoch;
    std::vector<mjd> ep(static_cast<size_t>(neph));
    for (int32_t i = 0; i < neph; ++i) {
      ep[i].Set(56346, opt.start);
      ep[i] += static_cast<long double>(i) * opt.interval;
    }

    const int16_t inFile[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32};
    const long double minEl = opt.minSatElevDeg * kPi / 180.0L;
    for (int16_t s : inFile) {
      xyzt p0, p1;
      Range(s, ep.front(), base, p0);
      Range(s, ep.back(), base, p1);
      if (Elevation(base, p0) > minEl && Elevation(base, p1) > minEl) sats.push_back(s);
    }
    const int32_t ns = NSat();
    const int32_t nobs = neph * ns;

    sdd.SetNRecords(neph, nobs);
    sdd.epoch.Resize(neph, 1);
    sdd.nsat.Resize(neph, 1, static_cast<int16_t>(ns));
    sdd.dtR_B.Resize(neph, 1, 0.0L);
    sdd.clkErB.Resize(neph, 1, 0.0L);
    sdd.clkErR.Resize(neph, 1, 0.0L);
    sdd.sat.Resize(nobs, 1);
    sdd.satList.Resize(ns, 1);
    for (int32_t j = 0; j < ns; ++j) sdd.satList(j) = sats[j];
    sdd.C1.Resize(nobs, 1);
    sdd.P2.Resize(nobs, 1);
    sdd.L1.Resize(nobs, 1);
    sdd.L2.Resize(nobs, 1);
    sdh.iC1 = sdh.iP2 = sdh.iL1 = sdh.iL2 = true;

    gc.ELV.Resize(nobs, 2, 0.0L);
    gc.AZM.Resize(nobs, 2, 0.0L);
    gc.TROP.Resize(nobs, 2, 0.0L);
    gc.MFTROP.Resize(nobs, 2, 0.0L);
    gc.MFGRAD.Resize(nobs, 4, 0.0L);
    gc.ION.Resize(nobs, 2, 0.0L);
    gc.SETIDE.Resize(nobs, 2, 0.0L);
    gc.PTIDE.Resize(nobs, 2, 0.0L);
    gc.OTIDE.Resize(nobs, 2, 0.0L);
    gc.REL2.Resize(nobs, 2, 0.0L);
    gc.WGHT.Resize(nobs, 1, 0.0L);
    gc.OKSAT.Resize(nobs, 1, true);

    // Whole-cycle true ambiguities, different for every satellite.
    for (int32_t j = 0; j < ns; ++j) {
      ambTrue.push_back(kLamb1 * static_cast<long double>((sats[j] * 37) % 91 - 45));
      amb2True.push_back(kLamb2 * static_cast<long double>((sats[j] * 53) % 71 - 35));
    }

    uint32_t noise = 12345u;
    for (int32_t i = 0; i < neph; ++i) {
      sdd.epoch(i) = ep[i];
      for (int32_t j = 0; j < ns; ++j) {
        const int32_t k = Rec(i, j);
        const int16_t s = sats[j];
        sdd.sat(k) = s;
        xyzt pb, pr;
        const long double dB = Range(s, ep[i], base, pb);
        const long double dR = Range(s, ep[i], roverTrue, pr);
        const long double eB = Elevation(base, pb), eR = Elevation(roverTrue, pr);
        gc.ELV(k, 0) = eB;
        gc.ELV(k, 1) = eR;
        // Wet mapping as 1 / sin(e): enough for design entries.
        gc.MFTROP(k, 0) = 1.0L / std::sin(eB);
        gc.MFTROP(k, 1) = 1.0L / std::sin(eR);
        const long double sB = std::sin(eB) * std::sin(eB), sR = std::sin(eR) * std::sin(eR);
        gc.WGHT(k) = 2.0L * sB * sR / (sB + sR);
        const long double sdr = dR - dB;
        sdd.C1(k) = sdr + opt.codeNoise * Noise(noise);
        sdd.P2(k) = sdr + opt.codeNoise * Noise(noise);
        sdd.L1(k) = (sdr + ambTrue[j] + opt.phaseNoise * Noise(noise)) / kLamb1;
        sdd.L2(k) = (sdr + amb2True[j] + opt.phaseNoise * Noise(noise)) / kLamb2;
      }
    }

    gc.RecPosFC_BASE = base;
    gc.RecPos0_BASE = base;
    gc.RecPosFC_ROVER = roverTrue + opt.aprioriError;
    gc.RecPos0_ROVER = gc.RecPosFC_ROVER;
    gc.Delta_RecPos0 = gc.RecPos0_ROVER - base;

    // One arc per satellite over all epochs; all overlap, so one cluster
    // with its reference in row 0. A-priori ambiguities off by some
    // decimetres.
    gc.AmbSat.Resize(ns, 1);
    gc.AmbIndex.Resize(ns, 4);
    gc.xAmbL1.Resize(ns, 1);
    gc.xAmbL2.Resize(ns, 1);
    gc.xAmbL3.Resize(ns, 1, 0.0L);
    gc.isRefSat.Resize(ns, 1, false);
    for (int32_t j = 0; j < ns; ++j) {
      gc.AmbSat(j) = sats[j];
      gc.AmbIndex(j, 0) = 0;
      gc.AmbIndex(j, 1) = 0;
      gc.AmbIndex(j, 2) = neph - 1;
      gc.AmbIndex(j, 3) = neph;
      gc.xAmbL1(j) = ambTrue[j] + 0.13L * static_cast<long double>(j % 5) - 0.29L;
      gc.xAmbL2(j) = amb2True[j] - 0.11L * static_cast<long double>(j % 3) + 0.17L;
    }
    gc.isRefSat(0) = true;
    gc.nRefSat = 1;
    gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = ns;

    gc.ifC1 = opt.C1;
    gc.ifP2 = opt.P2;
    gc.ifL1 = opt.L1;
    gc.ifL2 = opt.L2;
    gc.ifEstSta = true;
    gc.MinElevation = 10.0;
    // m^2, the variances the argument check derives from 0.2 m code and
    // 2 mm phase.
    gc.sigC1G = gc.sigP1G = gc.sigP2G = 0.04L;
    gc.sigL1G = gc.sigL2G = 4e-6L;
    gc.sig0 = (opt.L1 || opt.L2) ? ((opt.C1 || opt.P2) ? 0.5L * (0.04L + 4e-6L) : 4e-6L) : 0.04L;
  }
};

// ---------------------------------------------------------------------------
// Independent least squares of the stacked double differences.
// ---------------------------------------------------------------------------

using Mat = std::vector<std::vector<long double>>;

inline Mat Zeros(size_t r, size_t c) { return Mat(r, std::vector<long double>(c, 0.0L)); }

// Inverse by Gauss-Jordan with partial pivoting.
inline Mat Inverse(Mat a) {
  const size_t n = a.size();
  Mat b = Zeros(n, n);
  for (size_t i = 0; i < n; ++i) b[i][i] = 1.0L;
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    const long double d = a[c][c];
    for (size_t j = 0; j < n; ++j) {
      a[c][j] /= d;
      b[c][j] /= d;
    }
    for (size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const long double m = a[r][c];
      if (m == 0.0L) continue;
      for (size_t j = 0; j < n; ++j) {
        a[r][j] -= m * a[c][j];
        b[r][j] -= m * b[c][j];
      }
    }
  }
  return b;
}

inline Mat Mul(const Mat& a, const Mat& b) {
  Mat c = Zeros(a.size(), b[0].size());
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t k = 0; k < b.size(); ++k)
      for (size_t j = 0; j < b[0].size(); ++j) c[i][j] += a[i][k] * b[k][j];
  return c;
}

inline Mat T(const Mat& a) {
  Mat t = Zeros(a[0].size(), a.size());
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < a[0].size(); ++j) t[j][i] = a[i][j];
  return t;
}

// One group of one epoch: single-difference design rows B, misclosures f
// and cofactors s, differenced against row `ref` with the explicit operator D.
struct SdGroup {
  int type = 0;  // 0 code, 1 L1, 2 L2
  Mat B;
  std::vector<long double> f, s;
};

struct DDSystem {
  Mat N;                       // sum of A^T Q^-1 A
  std::vector<long double> t;  // sum of A^T Q^-1 f
  std::vector<SdGroup> groups;
  int32_t nSd = 0;             // single differences
};

// The double differences of one group against row ref: A = D B, w = D f,
// Q = D diag(s) D^T.
inline void Difference(const SdGroup& g, size_t ref, Mat& A, std::vector<long double>& w, Mat& Q) {
  const size_t m = g.f.size();
  Mat D = Zeros(m - 1, m);
  for (size_t i = 0, r = 0; i < m; ++i) {
    if (i == ref) continue;
    D[r][i] = 1.0L;
    D[r][ref] = -1.0L;
    ++r;
  }
  Mat S = Zeros(m, m);
  for (size_t i = 0; i < m; ++i) S[i][i] = g.s[i];
  A = Mul(D, g.B);
  Mat fm = Zeros(m, 1);
  for (size_t i = 0; i < m; ++i) fm[i][0] = g.f[i];
  Mat wm = Mul(D, fm);
  w.assign(m - 1, 0.0L);
  for (size_t i = 0; i + 1 < m; ++i) w[i] = wm[i][0];
  Q = Mul(Mul(D, S), T(D));
}

// The stacked system at the current a-priori values of syn.gc (rover
// position and ambiguities), types as selected there; unknown columns as in
// gc (coordinates 0-2, ambiguities from gc.ixAmbL1 / ixAmbL2). The reference
// of every group is its last row, not the solution's choice: the solution
// must not depend on it.
inline DDSystem BuildDD(Synthetic& syn) {
  TesvarC& gc = syn.gc;
  DDSystem sys;
  const size_t nu = static_cast<size_t>(gc.NUnk);
  sys.N = Zeros(nu, nu);
  sys.t.assign(nu, 0.0L);
  const int32_t ns = syn.NSat();
  for (int32_t i = 0; i < syn.sdd.neph; ++i) {
    const mjd t = syn.sdd.epoch(i);
    std::vector<SdGroup> g(4);
    g[0].type = 0;
    g[1].type = 0;
    g[2].type = 1;
    g[3].type = 2;
    for (int32_t j = 0; j < ns; ++j) {
      const int32_t k = syn.Rec(i, j);
      xyzt pb, pr;
      const long double dB = syn.Range(syn.sats[j], t, gc.RecPosFC_BASE, pb);
      const long double dR = syn.Range(syn.sats[j], t, gc.RecPosFC_ROVER, pr);
      const xyz u = (pr - gc.RecPosFC_ROVER) * (1.0L / dR);
      auto row = [&](SdGroup& gr, long double f, long double var, int32_t ambCol) {
        std::vector<long double> b(nu, 0.0L);
        b[0] = u.GetX();
        b[1] = u.GetY();
        b[2] = u.GetZ();
        if (ambCol >= 0) b[static_cast<size_t>(ambCol)] = -1.0L;
        gr.B.push_back(b);
        gr.f.push_back(f);
        gr.s.push_back(var / gc.sig0 / gc.WGHT(k));
        ++sys.nSd;
      };
      if (gc.ifC1 && !syn.sdd.C1(k).IsNull()) row(g[0], dR - dB - syn.sdd.C1(k).GetObs(), gc.sigC1G, -1);
      if (gc.ifP2 && !syn.sdd.P2(k).IsNull()) row(g[1], dR - dB - syn.sdd.P2(k).GetObs(), gc.sigP2G, -1);
      if (gc.ifL1 && !syn.sdd.L1(k).IsNull())
        row(g[2], dR - dB - kLamb1 * syn.sdd.L1(k).GetObs() + gc.xAmbL1(j), gc.sigL1G, gc.ixAmbL1(j));
      if (gc.ifL2 && !syn.sdd.L2(k).IsNull())
        row(g[3], dR - dB - kLamb2 * syn.sdd.L2(k).GetObs() + gc.xAmbL2(j), gc.sigL2G, gc.ixAmbL2(j));
    }
    for (SdGroup& gr : g) {
      if (gr.f.size() < 2) continue;
      Mat A, Q;
      std::vector<long double> w;
      Difference(gr, gr.f.size() - 1, A, w, Q);
      const Mat P = Inverse(Q);
      const Mat AtP = Mul(T(A), P);
      const Mat N = Mul(AtP, A);
      for (size_t a = 0; a < nu; ++a) {
        for (size_t b = 0; b < nu; ++b) sys.N[a][b] += N[a][b];
        for (size_t r = 0; r < w.size(); ++r) sys.t[a] += AtP[a][r] * w[r];
      }
      sys.groups.push_back(gr);
    }
  }
  return sys;
}

// Solution x of N x = t.
inline std::vector<long double> Solve(const DDSystem& sys) {
  const Mat Ni = Inverse(sys.N);
  std::vector<long double> x(sys.t.size(), 0.0L);
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = 0; j < x.size(); ++j) x[i] += Ni[i][j] * sys.t[j];
  return x;
}

// Weighted sum of squared double-difference residuals v = A x - w of the
// groups of one type (0 code, 1 L1, 2 L2; -1 all).
inline long double Vtpv(const DDSystem& sys, const std::vector<long double>& x, int type) {
  long double q = 0.0L;
  for (const SdGroup& gr : sys.groups) {
    if (type >= 0 && gr.type != type) continue;
    Mat A, Q;
    std::vector<long double> w;
    Difference(gr, gr.f.size() - 1, A, w, Q);
    const Mat P = Inverse(Q);
    std::vector<long double> v(w.size(), 0.0L);
    for (size_t r = 0; r < w.size(); ++r) {
      for (size_t c = 0; c < x.size(); ++c) v[r] += A[r][c] * x[c];
      v[r] -= w[r];
    }
    for (size_t r = 0; r < v.size(); ++r)
      for (size_t c = 0; c < v.size(); ++c) q += v[r] * P[r][c] * v[c];
  }
  return q;
}

}  // namespace fltest

#endif
