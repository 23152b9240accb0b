/*
 * Groups the accepted arcs of each selected system into time clusters, then picks one reference
 * arc per cluster and reduces the cluster's ambiguities by that reference. The state is shared
 * through gc: AmbIndex and AmbSat give the arcs, and each cluster table holds the start and end
 * epochs in columns 0 and 1, the arc count in column 2 and the reference row in column 3. isRefSat
 * marks the reference rows. The steps must run in order: clusters first, then references (columns
 * 2 and 3), then the reduction, and the final table last, where nRefSat is recounted.
 */
#include "SetRefSatellite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "GNSS/SatSystem.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::SetRefSatellite():" << text << std::endl;
}

// This compares the label of the satellite's system with sLabel, which is 0, 100 or 200 here.
bool InSystem(int32_t sat, int sLabel) { return satsys::Label(satsys::Index(sat)) == sLabel; }

// The arc lies inside the cluster row c.
bool Inside(const TesvarC& gc, const matrix<int32_t>& cl, int32_t c, int32_t j) {
  // Because clusters are unions of the same arcs, an arc of the system lies inside the cluster
  // built from it.
  return gc.AmbIndex(j, 0) >= cl(c, 0) && gc.AmbIndex(j, 2) <= cl(c, 1);
}

// Records of arc j: the dual-frequency ones (L1 with L2, Galileo L1 with L7),
// and those holding at least one of the selected phase types.
struct ArcCounts {
  int32_t dual = 0;
  int32_t phase = 0;
};

// The walk reads first(e + 1), so the arc's last epoch must be below the number of epochs. Only
// records of the arc's satellite are counted.
ArcCounts CountArc(const TesvarC& gc, const matrix<int32_t>& first, int32_t j) {
  const PhsDiffData& d = gc.sdd;
  const int32_t sat = gc.AmbSat(j);
  const bool gal = sdrec::IsGAL(sat);
  const matrix<gnssobs>& second = gal ? d.L7 : d.L2;
  ArcCounts n;
  for (int32_t e = gc.AmbIndex(j, 0); e <= gc.AmbIndex(j, 2); ++e)
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (d.sat(k) != sat) continue;
      const bool l1 = sdrec::Present(d.L1, k);
      const bool l2 = sdrec::Present(second, k);
      // Dual records are counted whatever the phase selection.
      if (l1 && l2) ++n.dual;
      if ((gc.ifL1 && l1) || (gc.ifL2 && l2) || (gc.ifL3 && sdrec::Present(d.L3, k)) ||
          (gc.ifMW && sdrec::Present(d.MW, k)))
        ++n.phase;
    }
  return n;
}

struct SystemTables {
  const char* name;  // GPS, GLONASS, GALILEO
  int sLabel;
  bool selected;
  matrix<int32_t>* clusters;
  int32_t* nClusters;
  // Reference's record count printed in the cluster table, per cluster.
  std::vector<int32_t> best;
};

// Chooses the reference of every cluster of one system and sets columns 2
// and 3 of its rows.
void ChooseReferences(TesvarC& gc, const matrix<int32_t>& first, SystemTables& s) {
  const int32_t nA = gc.nAmbL1;
  matrix<int32_t>& cl = *s.clusters;
  s.best.assign(static_cast<std::size_t>(*s.nClusters), 0);
  for (int32_t i = 0; i < *s.nClusters; ++i) {
    int32_t nIn = 0, best = 0, ref = -1;
    // Fallback: the arc with the most records of the selected phase types;
    // starting below zero, so that a cluster whose arcs have no phase record
    // at all still gets its first arc.
    int32_t bestPhase = -1, refPhase = -1;
    for (int32_t j = 0; j < nA; ++j) {
      if (!InSystem(gc.AmbSat(j), s.sLabel) || !Inside(gc, cl, i, j)) continue;
      ++nIn;
      const ArcCounts n = CountArc(gc, first, j);
      // The comparison is strict, so a tie keeps the earlier arc. Because best starts at 0, an arc
      // without dual records is never chosen here.
      if (n.dual > best) {
        best = n.dual;
        ref = j;
      }
      // Since bestPhase starts at -1, the first arc of the cluster always sets refPhase. So ref
      // stays below zero only when no arc of the cluster had a dual record.
      if (n.phase > bestPhase) {
        bestPhase = n.phase;
        refPhase = j;
      }
    }
    cl(i, 2) = nIn;
    if (ref < 0 && refPhase >= 0) {
      ref = refPhase;
      best = bestPhase;
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "NO DUAL-FREQUENCY OBSERVATIONS IN %s AMBIGUITY CLUSTER %d: REFERENCE AMBIGUITY CHOSEN BY THE "
                    "NUMBER OF PHASE OBSERVATIONS!",
                    s.name, static_cast<int>(i + 1));
      ProgramWarning(prgutil::PrgName, msg);
    }
    cl(i, 3) = ref;
    s.best[static_cast<std::size_t>(i)] = best;
    // The flag is what makes PrintFinalTable show this row as the reference and count it in
    // nRefSat.
    if (ref >= 0) gc.isRefSat(ref) = true;
  }
}

// Reduces the ambiguities of every cluster of one system by its reference's.
void Reduce(TesvarC& gc, SystemTables& s) {
  const int32_t nA = gc.nAmbL1;
  const matrix<int32_t>& cl = *s.clusters;
  for (int32_t i = 0; i < *s.nClusters; ++i) {
    const int32_t r = cl(i, 3);
    // A cluster without a reference leaves its arcs unreduced.
    if (r < 0) continue;
    // The reference values are read before the loop because the reference arc itself is reduced
    // inside it, to zero. If they were read later, the arcs after the reference would subtract
    // zero.
    const long double raL1 = gc.ifL1 ? gc.xAmbL1(r) : 0.0L;
    const long double raL2 = gc.ifL2 ? gc.xAmbL2(r) : 0.0L;
    const long double raL3 = gc.ifL3 ? gc.xAmbL3(r) : 0.0L;
    // MW values are reduced whatever the phase selection.
    const long double raMW = gc.xAmbMW(r);
    const long double saMW = gc.sAmbMW(r);
    for (int32_t j = 0; j < nA; ++j) {
      if (!InSystem(gc.AmbSat(j), s.sLabel) || !Inside(gc, cl, i, j)) continue;
      if (gc.ifL1) gc.xAmbL1(j) -= raL1;
      if (gc.ifL2) gc.xAmbL2(j) -= raL2;
      if (gc.ifL3) gc.xAmbL3(j) -= raL3;
      gc.xAmbMW(j) -= raMW;
      // The standard deviations add in quadrature, so 0.3 and 0.4 give 0.5. The reference's own
      // value becomes its value times the square root of 2.
      gc.sAmbMW(j) = std::sqrt(saMW * saMW + gc.sAmbMW(j) * gc.sAmbMW(j));
    }
  }
}

void PrintClusterTable(const TesvarC& gc, const SystemTables& s) {
  char title[128];
  std::snprintf(title, sizeof title, "%s AMBIGUITY CLUSTERS AND REFERENCE SATELLITES:", s.name);
  ProgramSubSubSubTitle(title, 2);
  std::cout << std::setw(8) << "ID" << std::setw(18) << "START EPOCH" << std::setw(18) << "END EPOCH"
            << "    #AMB/CLUSTER" << std::setw(14) << "PRN" << "  #OBS/AMB" << std::endl;
  PrintChar('-', 81, 3);
  const matrix<int32_t>& cl = *s.clusters;
  for (int32_t i = 0; i < *s.nClusters; ++i) {
    const int32_t ref = cl(i, 3);
    std::cout << std::setw(8) << i + 1 << "    " << gc.sdd.epoch(cl(i, 0)) << "    " << gc.sdd.epoch(cl(i, 1))
              << std::setw(16) << cl(i, 2) << std::setw(8) << ref + 1;
    // With no reference, the system label is printed in place of a satellite.
    sdrec::PrintSat(std::cout, ref >= 0 ? gc.AmbSat(ref) : s.sLabel);
    std::cout << std::setw(10) << s.best[static_cast<std::size_t>(i)] << std::endl;
  }
  PrintChar('-', 81, 3);
  std::cout << std::endl << std::endl;
}

// 1-based number of the first cluster of the arc's system whose span holds
// the arc; 0 when none does.
int32_t ClusterOf(const TesvarC& gc, const std::vector<SystemTables>& sys, int32_t j) {
  for (const SystemTables& s : sys) {
    if (!InSystem(gc.AmbSat(j), s.sLabel)) continue;
    for (int32_t i = 0; i < *s.nClusters; ++i)
      if (Inside(gc, *s.clusters, i, j)) return i + 1;
  }
  return 0;
}

void PrintFinalTable(TesvarC& gc, const std::vector<SystemTables>& sys) {
  // m is the number of selected phase types. The reference marker below is padded to 16 * m + 36
  // so that it spans the value columns.
  const int m = (gc.ifL1 ? 1 : 0) + (gc.ifL2 ? 1 : 0) + (gc.ifL3 ? 1 : 0);
  std::cout << std::setw(8) << "ID" << std::setw(6) << "AC" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH"
            << std::setw(18) << "END EPOCH";
  if (gc.ifL1) std::cout << std::setw(16) << "L1 AMB [m]";
  if (gc.ifL2) std::cout << std::setw(16) << "L2 AMB [m]";
  if (gc.ifL3) std::cout << std::setw(16) << "L3 AMB [m]";
  std::cout << std::setw(26) << "MW AMB [cy] : STD[cy]" << "  #OBS/AMB" << std::endl;
  const auto rule = [m]() {
    std::cout << "   " << std::string(53, '-');
    PrintChar('-', 16 * (m + 1) + 10 + 10, 0);
  };
  rule();

  // The count is rebuilt from isRefSat on every call.
  gc.nRefSat = 0;
  const int32_t nA = gc.nAmbL1;
  for (int32_t i = 0; i < nA; ++i) {
    const int32_t sat = gc.AmbSat(i);
    if (i > 0 && sat != gc.AmbSat(i - 1)) std::cout << std::endl;
    std::cout << std::setw(8) << i + 1 << std::setw(6) << ClusterOf(gc, sys, i);
    sdrec::PrintSat(std::cout, sat);
    std::cout << "    " << gc.sdd.epoch(gc.AmbIndex(i, 0)) << "    " << gc.sdd.epoch(gc.AmbIndex(i, 2));
    // A reference row shows only the marker, without values.
    if (gc.isRefSat(i)) {
      ++gc.nRefSat;
      std::cout << std::setw(16 * m + 36) << " ** REFERENCE SATELLITE **" << std::endl;
      continue;
    }
    std::cout << std::setprecision(4);
    if (gc.ifL1) std::cout << std::setw(16) << gc.xAmbL1(i);
    if (gc.ifL2) std::cout << std::setw(16) << gc.xAmbL2(i);
    if (gc.ifL3) std::cout << std::setw(16) << gc.xAmbL3(i);
    std::cout << std::setw(16) << gc.xAmbMW(i) << std::setw(10) << gc.sAmbMW(i) << std::setw(10) << gc.AmbIndex(i, 3)
              << std::endl;
  }
  rule();
  std::cout << std::endl << std::endl;
}

}  // namespace

void SetAmbClusters(int32_t neph, matrix<int32_t>& AmbClusters, int32_t& nAmbClusters, matrix<int32_t>& AmbIndex,
                    matrix<int16_t>& AmbSat, int sLabel) {
  (void)neph;  // a system without arcs simply has no cluster
  std::vector<std::pair<int32_t, int32_t>> arcs;
  for (int32_t j = 0; j < AmbSat.NRow(); ++j)
    if (InSystem(AmbSat(j), sLabel)) arcs.emplace_back(AmbIndex(j, 0), AmbIndex(j, 2));
  // The arcs are sorted by start epoch, then by end epoch, which the single merge pass below
  // relies on.
  std::sort(arcs.begin(), arcs.end());

  // Union of the arcs in start order: an arc that starts at or before the
  // latest end so far (sharing at least one epoch) continues the cluster.
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (const auto& a : arcs) {
    // For example, arcs (0,10) and (10,20) share epoch 10 and merge into (0,20), while arcs (0,10)
    // and (11,20) form two clusters.
    if (!spans.empty() && a.first <= spans.back().second)
      spans.back().second = std::max(spans.back().second, a.second);
    else
      spans.push_back(a);
  }

  nAmbClusters = static_cast<int32_t>(spans.size());
  // Columns 2 and 3 start at -1 until SetRefSatellite fills them.
  AmbClusters.Resize(nAmbClusters, 4, -1);
  for (int32_t c = 0; c < nAmbClusters; ++c) {
    AmbClusters(c, 0) = spans[static_cast<std::size_t>(c)].first;
    AmbClusters(c, 1) = spans[static_cast<std::size_t>(c)].second;
  }
}

void SetRefSatellite(TesvarC& gc) {
  if (!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) return;
  Log(gc.verbose, " SETTING REFERENCE GPS/GLONASS/GALILEO SATELLITES!");
  std::cout << std::fixed;
  ProgramSubSubTitle("SETTING REFERENCE GPS/GLONASS/GALILEO SATELLITES:", 0);
  ProgramSubSubSubTitle("SETTING AMBIGUITY CLUSTERS:", 2);
  Log(gc.verbose, "         Determining ambiguity clusters!");

  // The labels 0, 100 and 200 are the sLabel values that InSystem compares against.
  std::vector<SystemTables> sys = {
      {"GPS", 0, gc.isGPS, &gc.AmbClustersG, &gc.nAmbClustersG, {}},
      {"GLONASS", 100, gc.isGLN, &gc.AmbClustersR, &gc.nAmbClustersR, {}},
      {"GALILEO", 200, gc.isGAL, &gc.AmbClustersE, &gc.nAmbClustersE, {}},
  };
  for (SystemTables& s : sys)
    if (s.selected) SetAmbClusters(gc.sdd.neph, *s.clusters, *s.nClusters, gc.AmbIndex, gc.AmbSat, s.sLabel);
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::SetRefSatellite():              #of ambiguity clusters:  #G: "
              << gc.nAmbClustersG << "  #R: " << gc.nAmbClustersR << "  #E: " << gc.nAmbClustersE << std::endl;
  if (gc.isGPS) std::cout << "   Number of GPS ambiguity clusters    : " << std::setw(4) << gc.nAmbClustersG << std::endl;
  if (gc.isGLN) std::cout << "   Number of GLONASS ambiguity clusters: " << std::setw(4) << gc.nAmbClustersR << std::endl;
  if (gc.isGAL) std::cout << "   Number of GALILEO ambiguity clusters: " << std::setw(4) << gc.nAmbClustersE << std::endl;
  std::cout << std::endl << std::endl;

  // One flag per ambiguity row; ChooseReferences sets the flag of each reference row.
  gc.isRefSat.Resize(gc.nAmbL1, 1, false);
  // The epoch starts are computed once and shared by every CountArc call.
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  for (SystemTables& s : sys) {
    char text[96];
    std::snprintf(text, sizeof text, "         Determining %s reference satellites!", s.name);
    Log(gc.verbose, text);
    if (s.selected) ChooseReferences(gc, first, s);
  }
  for (SystemTables& s : sys)
    if (s.selected) PrintClusterTable(gc, s);

  ProgramSubSubSubTitle("FINAL DOUBLE DIFFERENCES AMBIGUITIES", 2);
  Log(gc.verbose, "         Determining final double diff. ambiguities!");
  // The reduction comes after the cluster tables, which show only counts, and before the final
  // table, which shows the reduced values.
  for (SystemTables& s : sys)
    if (s.selected) Reduce(gc, s);
  PrintFinalTable(gc, sys);
}
