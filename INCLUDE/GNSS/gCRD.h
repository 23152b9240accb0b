#ifndef GNSS_GCRD_H
#define GNSS_GCRD_H

// Station coordinate file: fixed-column lines of points (marker name, marker
// number, Earth-fixed coordinates, velocities and the reference epoch of the
// coordinates), optionally followed by constraint sections that start at
// keyword lines. Lookups give a station's coordinates carried to a requested
// epoch with its velocities; the writer produces the same layout.

#include <cstdint>
#include <fstream>
#include <string>

#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/ymdhms.h"
#include "matrix/matrix.h"

class gCRD {
 public:
  gCRD();
  ~gCRD();
  gCRD(const gCRD&) = delete;
  gCRD& operator=(const gCRD&) = delete;

  // Keeps the path; a file that cannot be opened ends the run with
  // "COORDINATE FILE DOES NOT EXIST!".
  void SetFile(const char* ctfile);

  // Coordinates (m) of the station whose whole marker name is mname and whose
  // marker number is mnumber (a point listed without number matches any),
  // carried from the file's reference epoch to eph with the listed
  // velocities; (0, 0, 0) and IsSite() false when it is not listed or the
  // file cannot be opened.
  xyz GetCRD(const char* mname, const char* mnumber, const mjd& eph);
  // The same, and vel = the station's velocities (m/yr).
  xyz GetCRD(const char* mname, const char* mnumber, const mjd& eph, xyz& vel);
  // Coordinates as listed, by name only (points with the full coordinate
  // fields only).
  xyz GetCRD(const char* mname);
  bool IsSite() const { return IsSiteB; }

  // All points: trimmed names, positions (m), velocities (m/yr) and reference
  // epochs, each n x 1; returns n (tables untouched when 0).
  int32_t ReadCRDs(matrix<std::string>& PT, matrix<xyz>& POS, matrix<xyz>& VEL, matrix<mjd>& EPH);
  // Constraint sections that start after the "#" line holding conStr; the
  // values are standard deviations in the file's unit. Each returns the number
  // of rows (tables untouched when 0).
  // Absolute: names n x 1, three values per row.
  int32_t ReadABSConst(matrix<std::string>& PT, matrix<xyz>& SIG, const char* conStr);
  // Relative: names n x 2 (the two points), three values per row.
  int32_t ReadRELConst(matrix<std::string>& PT, matrix<xyz>& SIG, const char* conStr);
  // Height difference: names n x 2, one value per row.
  int32_t ReadDHConst(matrix<std::string>& PT, matrix<long double>& SIG, const char* conStr);
  // North/east difference: names n x 2, values n x 2 (north, east).
  int32_t ReadDNEConst(matrix<std::string>& PT, matrix<long double>& SIG, const char* conStr);
  // Fixed stations: names n x 1.
  int32_t ReadFixedStat(matrix<std::string>& PT, const char* conStr);

  // Opens the output file and writes the two header lines; false when it
  // cannot be opened.
  bool OpenOutputFile(const char* file);
  // One point line of 182 characters; false when the output is not usable or
  // a name or number does not fit its field (20 and 60 characters).
  bool PrintGPoint(const char* mname, const char* mnumber, const xyz& pos, const xyz& vel, const mjd& t);
  void CloseOutputFile();

 private:
  // One parsed point line.
  struct Point {
    std::string name;    // marker name, trimmed
    std::string number;  // marker number, trimmed
    xyz pos;             // m
    xyz vel;             // m/yr
    ymdhms ref;          // reference epoch of pos
    bool full;           // the line holds the whole Z field (more than 130 characters)
  };
  // Lookup shared by the GetCRD forms; the name is always tested, the number
  // only when checkNumber, and only full lines count when fullOnly.
  bool FindPoint(const char* mname, const char* mnumber, bool checkNumber, bool fullOnly, Point& pt);
  // Points of the file in order (each line tested), via fn(point).
  template <class F>
  void ScanPoints(std::ifstream& in, F fn);
  // Data lines of the constraint section conStr, via fn(line, lineNo); the
  // number of lines.
  template <class F>
  int32_t ScanSection(const char* conStr, F fn);
  void ParsePoint(const std::string& line, int32_t lineNo, Point& pt) const;
  void TestSet() const;
  [[noreturn]] void ReadError(const char* what, int32_t lineNo) const;

  char file[256];          // path of the coordinate file
  bool IsSiteB;            // the last lookup found its station
  std::ofstream CRDOutput; // output file of the writer
  int32_t icrd;            // points written to the output file
  ymdhms dm;               // epoch of the point being written
};

#endif
