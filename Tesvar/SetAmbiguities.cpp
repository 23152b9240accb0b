/*
 * Sets up the phase ambiguities of the single differences. Arc limits are derived from the data
 * interval, then the L4 and Melbourne-Wuebbena screenings run on gc.sdd and leave their arcs in
 * AmbArcs. Each arc gets a-priori values from the mean of C1 minus the scaled phase. The accepted
 * arcs then fill AmbSat, AmbIndex and xAmbL1/L2/L3 row by row in arc order, and AmbArcs is
 * emptied. Last, the phases of selected-system records outside every accepted arc are cleared, so
 * this must follow the tables being filled.
 */
#include "SetAmbiguities.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSS/SatWavelengths.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/ArcScreeningReport.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// Arc limits from the data interval (s): the largest gap inside an arc and
// the least number of epochs of an arc.
struct ArcLimits {
  long double maxGap;  // s
  int32_t minObs;
};

// The largest gap is a multiple of the interval plus a 0.5 s margin, and fewer epochs are required
// as the interval grows. For example, I = 30 s takes the last branch, giving 60.5 s and 15 epochs,
// while I = 1 s gives 15.5 s and 120 epochs.
ArcLimits LimitsForInterval(long double I) {
  if (I < 2.0L) return {15.0L * I + 0.5L, 120};
  if (I < 3.0L) return {10.0L * I + 0.5L, 60};
  if (I < 4.0L) return {8.0L * I + 0.5L, 40};
  if (I < 10.0L) return {5.0L * I + 0.5L, 30};
  if (I < 20.0L) return {3.0L * I + 0.5L, 25};
  return {2.0L * I + 0.5L, 15};
}

void Log(const TesvarC& gc, const char* text, bool endLine = true) {
  if (!gc.verbose) return;
  std::cerr << prgutil::PrgName << "::SetAmbiguities(): " << text;
  if (endLine) std::cerr << std::endl;
}

// A row past the end of the table counts as absent, so a shorter observation table is never read
// past its end.
bool Present(const matrix<gnssobs>& t, int32_t k) { return k < t.NRow() && !t(k).IsNull(); }

// One screened arc with its a-priori ambiguities (m).
struct Arc {
  PhsDiffData::AmbArc rec;
  bool ok = false;
  long double x[3] = {0.0L, 0.0L, 0.0L};  // m, L1, L2, L3
};

// Calls f(k) for every record of the arc's satellite in the arc's epochs.
template <class F>
void ForArcRecords(const PhsDiffData& d, const PhsDiffData::AmbArc& a, F f) {
  // An arc with inverted or out-of-range epochs or a negative first record visits no record.
  if (a.first < 0 || a.last >= d.GetNEpoch() || a.first > a.last || a.firstRec < 0) return;
  // io is the first record of epoch i and advances by that epoch's satellite count, so the walk
  // relies on firstRec being the start of the block of epoch first.
  for (int32_t i = a.first, io = a.firstRec; i <= a.last && io < d.GetNObs(); io += d.GetEphNSat(i), ++i) {
    // Clamped so that a block running past the last record stops at GetNObs().
    const int32_t end = std::min(io + static_cast<int32_t>(d.GetEphNSat(i)), d.GetNObs());
    for (int32_t k = io; k < end; ++k)
      if (d.sat(k) == a.sat) f(k);
  }
}

// The a-priori ambiguities of one arc: the mean of phase range minus C1 of
// each selected type. An arc without any such difference is rejected.
void AprioriValues(const TesvarC& gc, Arc& arc) {
  const PhsDiffData& d = gc.sdd;
  const PhsDiffHeader& h = gc.sdh;
  const int32_t s = arc.rec.sat;
  // A satellite whose system has no index leaves the arc rejected, because ok stays false.
  if (satsys::Index(s) < 0) return;
  // m, the second carrier is L2, Galileo E5b
  const Wavelengths w = SatWavelengths(s);
  const long double lam1 = w.l1, lam2 = w.l2;
  long double S[3] = {0.0L, 0.0L, 0.0L};  // m
  int32_t N[3] = {0, 0, 0};
  ForArcRecords(d, arc.rec, [&](int32_t k) {
    // A record without C1 contributes to no type.
    if (!Present(d.C1, k)) return;
    const long double c1 = d.C1(k).GetObs();
    if (gc.ifL1 && Present(d.L1, k)) {
      S[0] += c1 - lam1 * d.L1(k).GetObs();
      ++N[0];
    }
    if (gc.ifL2) {
      // Galileo takes L7 as its second carrier and the other systems take L2, each only when the
      // header marks that type as present.
      if (!satsys::IsGAL(s) && h.iL2 && Present(d.L2, k)) {
        S[1] += c1 - lam2 * d.L2(k).GetObs();
        ++N[1];
      } else if (satsys::IsGAL(s) && h.iL7 && Present(d.L7, k)) {
        S[1] += c1 - lam2 * d.L7(k).GetObs();
        ++N[1];
      }
    }
    if (gc.ifL3 && Present(d.L3, k)) {
      // L3 enters without a wavelength factor, so it is used as a range in m.
      S[2] += c1 - d.L3(k).GetObs();
      ++N[2];
    }
  });
  if (N[0] == 0 && N[1] == 0 && N[2] == 0) return;
  arc.ok = true;
  for (int t = 0; t < 3; ++t) {
    if (N[t] == 0) continue;
    // The ambiguity is minus the mean of C1 minus the phase range. For example, S = 40 m over N =
    // 4 records gives x = -10 m.
    arc.x[t] = -S[t] / N[t];
    // Each type with data overwrites count, so it ends as the count of the last such type, with L3
    // taking precedence over L2 and L2 over L1.
    arc.rec.count = N[t];
  }
}

// The rule widens by 16 characters per printed type, matching the setw(16) columns of the heading.
void TableRule(int nTypes) {
  std::cout << "   -----------------------------------------------";
  PrintChar('-', 16 * nTypes + 10, 0);
}

// Removes the phases of every record of a processed system that no accepted
// arc covers; returns the number of records whose L1 was removed.
int32_t RemoveUncovered(TesvarC& gc, const std::vector<Arc>& arcs) {
  PhsDiffData& d = gc.sdd;
  const PhsDiffHeader& h = gc.sdh;
  // The records each arc covers, marked by walking the arcs once, so that
  // no record searches the arc table.
  std::vector<bool> covered(static_cast<std::size_t>(std::max(d.GetNObs(), 0)), false);
  for (const Arc& a : arcs)
    if (a.ok) ForArcRecords(d, a.rec, [&](int32_t k) { covered[static_cast<std::size_t>(k)] = true; });

  int32_t removed = 0;
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    const int32_t s = d.sat(k);
    // Only records of processed systems are candidates; records of other systems keep their
    // phases.
    const bool used = satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL);
    if (!used || covered[static_cast<std::size_t>(k)]) continue;
    if (rectabns::ClearPhases(h, d, k, s)) ++removed;
  }
  return removed;
}

}  // namespace

void SetAmbiguities(TesvarC& gc) {
  // Nothing is set up unless some phase type or MW is selected.
  if (!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) return;
  PhsDiffData& d = gc.sdd;
  std::ostream& o = std::cout;

  Log(gc, "SETTING AMBIGUITIES FOR PHASE OBSERVATIONS!");
  ProgramSubSubTitle("DETERMINING PHASE AMBIGUITIES:", 0);
  const long double mask = ElevationMask(gc.MinElevation);  // rad
  o << std::fixed << "  Minimum elevation angle             : " << std::setw(6) << std::setprecision(1)
    << gc.MinElevation << std::endl;

  // Geometry-free screening.
  Log(gc, "        Screening L4 linear combination: ", false);
  const long double I = gc.sdh.GetInterval();  // s
  const ArcLimits lim = LimitsForInterval(I);
  // The limits are stored in gc, and both screenings below read them from there.
  gc.MaxAmbTimeGap = lim.maxGap;
  gc.MinObsAmb = lim.minObs;
  int32_t n = 0;
  // n returns the number of L4 ambiguities and is reused for the MW count.
  d.ScreenL4Linear(gc.ELV, mask, gc.MinObsAmb, gc.ThresL40, gc.dThresL4, gc.MaxAmbTimeGap, n);
  if (gc.verbose) std::cerr << n << std::endl;
  o << "  Geometry free [L4] ambiguity search :" << std::endl;
  o << "   Minimum number of observations/arc : " << std::setw(4) << gc.MinObsAmb << std::endl;
  o << "   Maximum time gap                   : " << std::setw(6) << std::setprecision(1) << gc.MaxAmbTimeGap
    << " s" << std::endl;
  PrintL4Threshold(false, gc.ThresL40, gc.dThresL4, I, gc.MaxAmbTimeGap);
  o << "   Number of L4 ambiguities           : " << std::setw(4) << n << std::endl;
  o << std::endl;

  // Melbourne-Wuebbena screening.
  Log(gc, "        Screening Melbourne-Wuebbena linear combination: ", false);
  d.ScreenMW(gc.MWRMSThres, gc.MinObsAmb, n);
  if (gc.verbose) std::cerr << n << std::endl;
  o << "  Melbourne-Wuebbena [MW] amb. search :" << std::endl;
  o << "   Threshold for MW linear combination: " << std::setw(6) << std::setprecision(2) << gc.MWRMSThres
    << std::endl;
  o << "   Number of MW ambiguities           : " << std::setw(4) << n << std::endl;
  o << std::endl;

  // A-priori values of the screened arcs.
  Log(gc, "        Testing ambiguities!");
  o << "  Testing all ambiguities - # of OK   : ";
  // The arcs are copied out before AmbArcs is cleared; later steps use only this copy.
  std::vector<Arc> arcs(d.AmbArcs.size());
  for (std::size_t a = 0; a < arcs.size(); ++a) {
    arcs[a].rec = d.AmbArcs[a];
    AprioriValues(gc, arcs[a]);
  }
  // The arc records are read; nothing of them stays behind.
  d.AmbArcs.clear();
  d.AmbArcs.shrink_to_fit();
  const int32_t nOK = static_cast<int32_t>(std::count_if(arcs.begin(), arcs.end(), [](const Arc& a) { return a.ok; }));
  o << std::setw(4) << nOK << std::endl << std::endl;

  // All three counts equal the accepted arcs, whatever the selection; the unselected types keep
  // their zero a-priori values.
  gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = nOK;
  gc.xAmbL1.Resize(nOK, 1, 0.0L);
  gc.xAmbL2.Resize(nOK, 1, 0.0L);
  gc.xAmbL3.Resize(nOK, 1, 0.0L);
  gc.AmbIndex.Resize(nOK, 4, 0);
  gc.AmbSat.Resize(nOK, 1, static_cast<int16_t>(-1));

  const bool sel[3] = {gc.ifL1, gc.ifL2, gc.ifL3};
  const char* const head[3] = {"L1 AMB [m]", "L2 AMB [m]", "L3 AMB [m]"};
  const int nTypes = sel[0] + sel[1] + sel[2];
  ProgramSubSubSubTitle("A-PRIORI VALUES OF AMBIGUITIES:", 2);
  o << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18) << "END EPOCH";
  for (int t = 0; t < 3; ++t)
    if (sel[t]) o << std::setw(16) << head[t];
  o << "  #OBS/AMB" << std::endl;
  TableRule(nTypes);

  // r counts accepted arcs only, so table row r is the r-th accepted arc in AmbArcs order.
  int32_t r = 0;
  for (const Arc& a : arcs) {
    if (!a.ok) continue;
    gc.AmbSat(r) = a.rec.sat;
    // The AmbIndex columns hold the first epoch, the first record, the last epoch and the record
    // count.
    gc.AmbIndex(r, 0) = a.rec.first;
    gc.AmbIndex(r, 1) = a.rec.firstRec;
    gc.AmbIndex(r, 2) = a.rec.last;
    gc.AmbIndex(r, 3) = a.rec.count;
    gc.xAmbL1(r) = a.x[0];
    gc.xAmbL2(r) = a.x[1];
    gc.xAmbL3(r) = a.x[2];
    // A blank line separates the groups of consecutive rows that share a satellite.
    if (r > 0 && a.rec.sat != gc.AmbSat(r - 1)) o << std::endl;
    o << std::setw(8) << r + 1;
    sdrec::PrintSat(o, a.rec.sat);
    o << "    " << d.GetMJD(a.rec.first) << "    " << d.GetMJD(a.rec.last);
    for (int t = 0; t < 3; ++t)
      if (sel[t]) o << std::fixed << std::setw(16) << std::setprecision(4) << a.x[t];
    o << std::setw(10) << a.rec.count << std::endl;
    ++r;
  }
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::SetAmbiguities():         #of ambiguities: " << nOK << std::endl;
  TableRule(nTypes);
  o << std::endl;

  o << "  Removing unusable phase observations: ";
  const int32_t removed = RemoveUncovered(gc, arcs);
  o << std::setw(6) << removed << std::endl << std::endl << std::endl;
}
