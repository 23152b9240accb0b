#ifndef GNSS_ANTEXNEW_H
#define GNSS_ANTEXNEW_H

// Antenna calibrations of an ANTEX file (layout of ANTEX 1.4), read completely
// into memory: phase-centre offsets and variations of receiver antennas
// (selected by name, serial number and validity) and satellite antennas
// (selected by satellite number and validity).

#include <cstdint>
#include <string>

#include "GNSS/AntennaPCV.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "matrix/matrix.h"

class antex {
 public:
  antex();

  // Keeps the path; a file that cannot be opened ends the run with
  // "ANTEX FILE DOES NOT EXISTS!".
  void SetFile(const char* file);
  void SetFile(const std::string& file);
  // Reads the whole file (once, after SetFile). A missing, empty, truncated
  // or damaged file ends the run with the program's error frame.
  void ReadFile();

  // Receiver antenna by its 20-character name (type and radome) alone; warns
  // into the report when no record has it.
  void SetAntenna(const char* ant);
  // By name and serial number (silent when none passes).
  void SetAntenna(const char* ant, const char* ser);
  // By name, serial number and validity at eph (silent when none passes). A
  // type calibration has a blank serial: ser must hold 20 blanks for it.
  void SetAntenna(const char* ant, const char* ser, const mjd& eph);
  // Satellite antenna by satellite number (GPS PRN, GLONASS slot + 100,
  // Galileo PRN + 200) valid at eph; warns into the report when none is.
  void SetSatellite(int16_t prn, const mjd& eph);

  // A GPS block IIR, IIR-A, IIR-B or IIR-M satellite is selected.
  bool IsBlockIIR() const;

  // Offset (m) of frequency slot freq (antexns, 0-5) of the selected antenna;
  // zero when none is selected.
  void GetAntennaOffset(neu& dpos, int16_t freq) const;
  // Variations (m) at zenith (satellite: nadir) angle zen and azimuth azm
  // (degrees, azimuth 0-360) per slot; all zero when none is selected, and
  // for a satellite only its own system's pair is written.
  void GetAntennaPCV(const double& zen, const double& azm, double& pcvg1, double& pcvg2,
                     double& pcvr1, double& pcvr2, double& pcve1, double& pcve7);

  // Index of the selected record, -1 when none is selected.
  int32_t GetAtxIndex() const { return IxAnt; }
  int32_t GetNAntenna() const { return nAntenna; }
  int32_t GetNGPSSat() const { return nGPSSat; }
  int32_t GetNGLNSat() const { return nGLNSat; }
  int32_t GetNGALSat() const { return nGALSat; }
  int32_t GetNRec() const { return nRec; }
  // The record i (0 .. GetNAntenna()-1) in file order.
  const AntennaPCV& GetRecord(int32_t i) const { return AT_PCV(i); }

 private:
  void ReadHeader(std::istream& in);
  void CountRecords(std::istream& in);
  bool NameLengthOK(const char* ant) const;
  // Selects receiver record i for the name ant.
  void Select(int32_t i, const char* ant);

  std::string antfile;  // path of the ANTEX file
  float version;        // format version of the header
  char satsystem;       // satellite-system letter of the header
  char pvctype;         // phase-centre-variation type letter of the header
  int32_t nAntenna;     // records in all
  int32_t nGPSSat;      // GPS satellite records
  int32_t nGLNSat;      // GLONASS satellite records
  int32_t nGALSat;      // Galileo satellite records
  int32_t nRec;         // other records (receiver antennas)
  int32_t IxAnt;        // selected record, -1 when none
  matrix<AntennaPCV> AT_PCV;  // records in file order (nAntenna x 1)
};

#endif
