#ifndef TESVAR_DDSOLUTIONUTIL_H
#define TESVAR_DDSOLUTIONUTIL_H

// Pieces the float, fixed and kinematic solutions share on top of the
// double-difference routines of ProcFloat.h: the arc of every record, the
// verbose percentage of the epoch loop, the compaction of a group's present
// rows before its double differences, the test that a 3 x 3 normal matrix
// determines three coordinates, and the parts of the observation model that
// evaluate orbits and the estimated troposphere.

#include <cstdint>
#include <vector>

#include "DDObsTypes.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/ProgressDisplay.h"
#include "GNSSf2/SatelliteRange.h"
#include "RangesAhead.h"
#include "TesvarC.h"
#include "matrix/matrix.h"

namespace ddsol {

// The orbit readers the run uses.
OrbitSources Orbits(TesvarC& gc);

// a and b are exactly the same point (xyz's own comparison allows a
// tolerance).
bool SamePoint(const xyz& a, const xyz& b);

// SatelliteRange of record k for station c (0 base, 1 rover) at rec
// receiving at t, the station's receive epoch of the record: the range
// formed ahead when the window of ahead holds it, else the range and
// position the modelling step formed when rec is exactly the position it
// used (records with OKSAT), else SatelliteRange anew. The base and the
// rover's first iteration thus cost no orbit evaluation.
bool StationRange(TesvarC& gc, const RangesAhead& ahead, int c, int32_t k, const mjd& t, const xyz& rec,
                  long double& dist, xyzt& psat);

// The ranges a static solution's epoch loop takes ahead: the rover's at its
// current position, none while it stays where the modelling step put it.
RangesAhead RoverRangesAhead(const TesvarC& gc);

// The estimated troposphere at one epoch: zenith delays and gradients of
// base and rover (m) interpolated between their nodes; 0 for a station or an
// epoch outside the nodes.
struct TropoValues {
  long double zB = 0, nB = 0, eB = 0;  // m, base zenith delay, north and east gradient
  long double zR = 0, nR = 0, eR = 0;  // m, rover
};
TropoValues InterpolateTropo(const TesvarC& gc, const mjd& t);

// m, modelled troposphere of record k's single difference (rover minus
// base): the a-priori slant delays plus the mapped estimates.
long double SlantTropo(const TesvarC& gc, const TropoValues& tv, int32_t k);

// Records of the largest epoch, at least 1: the rows every per-epoch group
// buffer is sized for once.
int32_t MaxEpochRecords(const PhsDiffData& d);

// The observation group of type t and system s in the float, fixed and
// kinematic solutions: on when the type is selected and the system
// processed; s is its variance ratio sig<type><system> / sig0.
struct GroupSetting {
  bool on = false;
  long double s = 0.0L;
};
GroupSetting GroupSettingOf(const TesvarC& gc, int t, int s);

// Record k of an epoch may enter the groups: above the mask (rad) at both
// stations, of a processed system (sys its index) and with a satellite
// position. Group rows count the epoch's records in order; a record below
// the mask keeps its row all the same (row counts on) while entering
// nothing. The caller takes the row of a record that enters.
bool RecordEntersGroups(const TesvarC& gc, int32_t k, long double mask, int32_t& row, int& sys);

// Row of the first ambiguity arc (in table order) of each record's satellite
// that covers the record's epoch, -1 when none: the arc look-up GetAmbIndex
// over all rows, done once for every record.
std::vector<int32_t> ArcOfRecords(const TesvarC& gc);

// The verbose percentage of the epoch loops.
using Progress = ProgressDisplay;

// The present rows (isP) among the first n rows of a group in row order,
// the reference row iRef last: design rows (column a from column cols[a] of
// B) into Bc, misclosures into fc, single-difference cofactors sd on the
// diagonal of Sc (zero elsewhere), isPc all true. Returns the number of
// double differences the rows form: present rows minus one, 0 with fewer
// than two. The outputs are resized only when their shape changes.
int32_t CompactGroup(const matrix<long double>& B, const std::vector<int32_t>& cols, const matrix<long double>& f,
                     const matrix<long double>& sd, const matrix<bool>& isP, int32_t n, int32_t iRef,
                     matrix<long double>& Bc, matrix<long double>& fc, matrix<long double>& Sc,
                     matrix<bool>& isPc);

// The double differences of a group against its reference row: CompactGroup,
// SetDDiff and SetDDiffS against the reference (the last row), and in Pc
// the inverse of the leading nd x nd block of Sc, their weight matrix. The
// reference is left a decoupled unit row and column whose products are
// exact zeros: inverting without it changes no bit of the other elements,
// and the leading nd rows of Bc, fc and Pc carry the whole system. Returns
// nd, 0 when the group forms no double difference.
int32_t DoubleDifferences(const matrix<long double>& B, const std::vector<int32_t>& cols,
                          const matrix<long double>& f, const matrix<long double>& sd, const matrix<bool>& isP,
                          int32_t n, int32_t iRef, matrix<long double>& Bc, matrix<long double>& fc,
                          matrix<long double>& Sc, matrix<bool>& isPc, matrix<long double>& Pc);

// The symmetric 3 x 3 normal matrix N determines three coordinates: its
// diagonal is positive and its determinant is not negligible against the
// product of the diagonal (a geometry of fewer than three independent
// directions gives round-off there, which a pivot test on N's own scale does
// not catch).
bool IsWellPosed3(const matrix<long double>& N);

// Receive epochs at which base and rover observed epoch i of the single
// differences: the epoch corrected by each receiver's clock error (and the
// rover's offset against the base).
void ReceiveEpochs(const PhsDiffData& d, int32_t i, mjd& tBase, mjd& tRover);

// m, modelled geometry of record k's single difference (rover minus base):
// the ranges distB and distR (m) plus the differences of solid earth, pole
// and ocean loading tides and of the relativistic delay.
long double SdRangeModel(const TesvarC& gc, int32_t k, long double distB, long double distR);

// Enters record k in type t of system sys: its misclosure f (m) from the
// modelled range plus troposphere rangeTrop (m) and the ionosphere
// difference dI (m) is stored in the type's misclosures and counted in NObs
// and the system's count. False, with nothing stored, when the record does
// not enter: flagged as outlier, no observation, a phase without an
// ambiguity arc (arcOf: the arc of every record), or a model term that is
// not a number. a is the ambiguity row of a phase type, -1 for a code.
bool EnterMisclosure(TesvarC& gc, int t, int sys, int32_t k, const ddobs::SysConst& sc, long double rangeTrop,
                     long double dI, const std::vector<int32_t>& arcOf, long double& f, int32_t& a);

// Adds the troposphere parts of a correction vector x (m, indexed by the
// unknowns' columns) to the estimated zenith delays and gradients.
void AddTropoCorrections(TesvarC& gc, const matrix<long double>& x);

// The rover results that follow from its current position RecPosFC_ROVER
// and the coordinate corrections in xAll: geodetic position, correction in
// the local frame, estimated position and baseline.
void StoreRoverPosition(TesvarC& gc);

}  // namespace ddsol

#endif
