#ifndef QM_CORE_DEVICE_STATIONSCAN_H
#define QM_CORE_DEVICE_STATIONSCAN_H

#include <core/device/CommSettingsFile.h>

#include <cstdint>

namespace qm {

class CProgramBase;
class DeviceJob;

/**
 * @brief Finds the station number of a relay by asking every station of a
 *        range in turn ("MR") until one answers: the work of the station scan
 *        dialog, run as a device job.
 *
 * Probes follow each other with the scan timing's gap after a first delay;
 * each waits the timing's reply time-out for a silent station. An error reply
 * ends the scan without a result. When the range is exhausted the relay's
 * default station 1 is asked once more (unless it was in the range); an answer
 * there is reported as station 1. The program is the link program of every
 * probe and its port is the one the probes use.
 */
class StationScan final {
public:
  /// How the scan ended.
  enum class Outcome { kFound, kExhausted, kErrorReply, kCancelled };
  static constexpr int kFailedText = 61586;
  static constexpr int kDefaultStation = 1;

  /// Scans first..last (the smaller one first whatever order they come in).
  StationScan(CProgramBase& program, int first, int last, ScanTiming timing = {});

  /// "MR" to a station: STX, '?', the station as two digits, the tag, "MR",
  /// the checksum of these seven bytes and ETX (10 bytes).
  static void BuildStationQuery(int station, std::uint8_t* frame) noexcept;

  /// Runs the scan; the job (optional) gets the progress 0..last-first and may
  /// cancel it. Returns 1 when a station answered, else 0.
  int Run(DeviceJob* job = nullptr);

  Outcome GetOutcome() const noexcept { return m_outcome; }
  int m_bFound = 0;
  int m_nFoundStation = 0;
  int First() const noexcept { return m_nFirst; }
  int Last() const noexcept { return m_nLast; }

private:
  /// One probe; true when the station answered. errorReply tells whether the
  /// relay answered with an error instead.
  bool Probe(int station, bool& errorReply);
  bool Wait(DeviceJob* job, int ms);

  CProgramBase& m_program;
  int m_nFirst;
  int m_nLast;
  ScanTiming m_timing;
  Outcome m_outcome = Outcome::kExhausted;
};

}  // namespace qm

#endif
