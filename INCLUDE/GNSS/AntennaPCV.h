#ifndef GNSS_ANTENNAPCV_H
#define GNSS_ANTENNAPCV_H

// One antenna record of an ANTEX calibration file: the phase-centre offsets
// and the phase-centre variations (zenith or nadir dependent, optionally also
// azimuth dependent) of a receiver or satellite antenna on six frequencies.

#include <cstdint>
#include <istream>
#include <string>

#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "matrix/matrix.h"

// Antenna type codes kept in AntennaPCV::PCVType. A satellite type line is
// recognised by the texts of the ANTEX "TYPE / SERIAL NO" record, blanks
// included.
namespace SATTYPENS {
enum : int16_t {
  RECEIVER = 0,
  BLOCK_I = 1,
  BLOCK_II = 2,
  BLOCK_IIA = 3,
  BLOCK_IIR = 4,
  BLOCK_IIRA = 5,
  BLOCK_IIRB = 6,
  BLOCK_IIRM = 7,
  BLOCK_IIF = 8,
  BLOCK_IIIA = 9,
  GLONASS = 10,
  GLONASS_M = 11,
  GLONASS_K = 12,
  GLONASS_K1 = 13,
  GALILEO = 14,
  // A GPS block the table above does not know (a newer block): it is a GPS
  // satellite antenna all the same. An unknown GLONASS type is kept as GLONASS.
  BLOCK_OTHER = 15
};
// True for a GPS satellite antenna type (BLOCK I ... BLOCK IIIA and BLOCK_OTHER).
bool IsGPS(int16_t type);
// True for a GLONASS satellite antenna type.
bool IsGLONASS(int16_t type);
}  // namespace SATTYPENS

// Frequency slots of the calibration tables and the switch of the "NOT FOUND"
// warnings of the antenna selection.
namespace antexns {
enum : int16_t {
  FREQ1G = 0,  // G01, GPS L1
  FREQ2G = 1,  // G02, GPS L2
  FREQ1R = 2,  // R01, GLONASS L1
  FREQ2R = 3,  // R02, GLONASS L2
  FREQ1E = 4,  // E01, Galileo E1
  FREQ7E = 5   // E07, Galileo E5b
};
enum : int16_t { NO = 0, YES = 1 };
constexpr int16_t NFREQ = 6;
// While YES the selections test the antenna-name length and print their
// "NOT FOUND" warnings (initial YES).
extern int16_t PrintWarns;
}  // namespace antexns

class AntennaPCV {
 public:
  // Codes of ixZen and ixAzm beside a node index: below the first node (the
  // first node is used) and beyond the last node (the last node is used).
  enum : int32_t { IX_OUT_BELOW = -1, IX_OUT_ABOVE = 99999 };

  AntennaPCV();

  // Reads one record from the line after "START OF ANTENNA" up to and with
  // "END OF ANTENNA". A damaged or truncated record ends the run with the
  // program's error frame naming file (the path, for the message only).
  void ReadFile(std::istream& in, const std::string& file);

  // Variations (m) at zenith (satellite: nadir) angle zen and azimuth azm
  // (degrees) for the six slots in slot order; only the slots of the
  // antenna's own type are written (a receiver writes all six), the others
  // are left as the caller set them. Overwrites ixZen and ixAzm.
  void GetAntennaPCV(double zen, double azm, double& pcvg1, double& pcvg2, double& pcvr1,
                     double& pcvr2, double& pcve1, double& pcve7);

  // The offset member of slot freq (0-5); freq outside gives a zero vector.
  const neu& GetOffset(int16_t freq) const;
  // The zenith grid (nZen x 1) and azimuth grid (nAzi x nZen) of slot freq.
  const matrix<double>& GetZenGrid(int16_t freq) const;
  const matrix<double>& GetAziGrid(int16_t freq) const;

  int16_t SatID;            // 0 receiver; GPS PRN, GLONASS slot + 100, Galileo PRN + 200
  std::string AntennaName;  // columns 1-20 of "TYPE / SERIAL NO", blanks kept
  std::string AntennaSerial;  // columns 21-40 of "TYPE / SERIAL NO", blanks kept
  int16_t PCVType;          // SATTYPENS code; -1 until a type line was read
  double dazi;              // deg, azimuth increment (0: no azimuth dependence)
  double zen1;              // deg, first zenith (nadir) angle of the grid
  double zen2;              // deg, last zenith (nadir) angle of the grid
  double dzen;              // deg, zenith increment
  int32_t nZen;             // number of zenith nodes
  int32_t nAzi;             // number of azimuth nodes (360 deg / dazi + 1)
  int32_t nFreq;            // "# OF FREQUENCIES" as the file gives it
  int32_t ixZen;            // zenith node of the last lookup or an IX_OUT code
  int32_t ixAzm;            // azimuth node of the last lookup or an IX_OUT code
  double thres;             // unused
  bool hasAzimuthPCV;       // the variations depend on azimuth
  mjd ValidFrom;            // start of validity (GPS time as the file gives it)
  mjd ValidTo;              // end of validity

  // Phase-centre offsets per slot, m. Receiver: north, east, up; satellite:
  // the body-frame x, y, z kept in the n, e, u fields in that order.
  neu PC_G01, PC_G02, PC_R01, PC_R02, PC_E01, PC_E07;
  // Azimuth-independent variations per slot, m; node j at zen1 + j*dzen.
  matrix<double> PVZEN_G01, PVZEN_G02, PVZEN_R01, PVZEN_R02, PVZEN_E01, PVZEN_E07;
  // Azimuth-dependent variations per slot, m; row k at azimuth k*dazi,
  // column j at zen1 + j*dzen. Empty without azimuth dependence.
  matrix<double> PVAZI_G01, PVAZI_G02, PVAZI_R01, PVAZI_R02, PVAZI_E01, PVAZI_E07;

 private:
  neu& Offset(int16_t slot);
  matrix<double>& ZenGrid(int16_t slot);
  matrix<double>& AziGrid(int16_t slot);

  void ParseSerialType(const std::string& line);
  void ParseValid(const std::string& line, mjd& eph, const std::string& file);
  void ReadPCVData(std::istream& in, const std::string& line, const std::string& file);
  void CompleteReceiver();

  void SetIX(double zen);
  void SetIX(double zen, double azm);
  double GetAntennaPCV_ZEN(const matrix<double>& g, double zen) const;
  double GetAntennaPCV_AZI(const matrix<double>& A, const matrix<double>& g, double zen,
                           double azm) const;
};

#endif
