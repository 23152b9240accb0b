/*
 * Text turns a Spec into the file's whole text: a fixed BJFS header that takes only the position
 * and the type list from the Spec, then per epoch one epoch line and one observation block per
 * satellite. Label formats every header line.
 */
#ifndef TESTS_KOLMIRINPUTS_MINIRINEX_H
#define TESTS_KOLMIRINPUTS_MINIRINEX_H

// Small RINEX 2.11 observation files written by the tests: one header with
// a chosen type list and position, epochs at 30 s from 2020-01-01 00:00:00
// with a chosen set of satellites each.

#include <cstdio>
#include <string>
#include <vector>

#include "common/ProgramRun.h"

namespace minirinex {

// Tests pass {} for these defaults: four epochs of four GPS satellites with four types.
struct Spec {
  std::vector<std::string> types{"L1", "L2", "C1", "P2"};
  double position[3] = {-2148744.6531, 4426641.5827, 4044656.5218};  // m, BJFS header
  std::vector<std::string> sats{"G05", "G13", "G29", "G30"};  // every epoch
  int epochs = 4;
};

// The resize cuts longer text and pads shorter text, so the label always starts at column 61.
inline std::string Label(const std::string& text, const char* label) {
  std::string line = text;
  line.resize(60, ' ');
  return line + label + "\n";
}

inline std::string Text(const Spec& s) {
  std::string t;
  t += Label("     2.11           OBSERVATION DATA    M (MIXED)", "RINEX VERSION / TYPE");
  t += Label("BJFS", "MARKER NAME");
  t += Label("21601M001", "MARKER NUMBER");
  t += Label("5310K42306          TRIMBLE NETR9       4.85", "REC # / TYPE / VERS");
  t += Label("5317361110          TRM59900.00     SCIS", "ANT # / TYPE");
  char pos[64];
  std::snprintf(pos, sizeof pos, "%14.4f%14.4f%14.4f", s.position[0], s.position[1], s.position[2]);
  t += Label(pos, "APPROX POSITION XYZ");
  t += Label("        0.0465        0.0000        0.0000", "ANTENNA: DELTA H/E/N");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%6zu", s.types.size());
  std::string list = buf;
  for (const std::string& ty : s.types) list += "    " + ty;
  t += Label(list, "# / TYPES OF OBSERV");
  t += Label("    30.000", "INTERVAL");
  t += Label("", "END OF HEADER");
  for (int e = 0; e < s.epochs; ++e) {
    char head[40];
    // Epoch e sits at minute e*30/60 and second (e*30)%60; e = 3 gives minute 1, second 30.0.
    std::snprintf(head, sizeof head, " 20  1  1  0 %2d %10.7f  0%3zu", e * 30 / 60, (e * 30) % 60 * 1.0,
                  s.sats.size());
    std::string line = head;
    for (const std::string& sat : s.sats) line += sat;
    t += line + "\n";
    for (std::size_t k = 0; k < s.sats.size(); ++k) {
      std::string obs;
      for (std::size_t i = 0; i < s.types.size(); ++i) {
        char v[20];
        // Each value is distinct per satellite k and type i; k = 2, i = 1 gives 21002001.000.
        std::snprintf(v, sizeof v, "%14.3f  ", 21000000.0 + 1000.0 * k + i);
        obs += v;
        // A line holds five values at most, so six types take two lines.
        if (i % 5 == 4 || i + 1 == s.types.size()) {
          t += obs + "\n";
          obs.clear();
        }
      }
    }
  }
  return t;
}

}  // namespace minirinex

#endif
