#ifndef QM_TESTS_SUPPORT_SIMULATEDLADDERIMAGE_H
#define QM_TESTS_SUPPORT_SIMULATEDLADDERIMAGE_H

#include "RelayAddressBlock.h"
#include "SimulatedRelay.h"

#include <core/ladder/LadderImage.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qm::tests {

/**
 * @brief The ladder program image of a simulated relay: it stores what each
 *        write group sends and answers each read group as a relay does.
 *
 * A read reply carries the stored write frame's data with the read letters,
 * except for the pairs that translate: an analog channel's reply has no
 * channel number, data registers are read in runs of 16, a network entry's
 * one-letter operand ("M030") comes back right-aligned (" M03"), and "SR"
 * carries the relay's edit mode. A record that was never written (or was
 * cleared by "CL") answers as the cleared relay holds it: the frames of the
 * image given at construction. Module settings survive "CL".
 *
 * Install it once per relay; it replaces the relay's handlers of the same
 * prefixes.
 */
class SimulatedLadderImage final {
 public:
  SimulatedLadderImage(SimulatedRelay& relay, const LadderImage& cleared, const ImageContext& context);
  SimulatedLadderImage(const SimulatedLadderImage&) = delete;
  SimulatedLadderImage& operator=(const SimulatedLadderImage&) = delete;
  /// Takes its handlers off the relay, so that no frame reaches it afterwards.
  ~SimulatedLadderImage();

  /// The stored write frame (letters and data) of a key such as "FWT01",
  /// "LW02", "SWM"; none when nothing was written since the last "CL".
  std::optional<std::string> Stored(const std::string& key) const;
  /// One local network address as the relay holds it from the last "SWI"
  /// (dotted); empty when none was written.
  std::string LocalAddress(RelayAddress which) const { return RelayAddressText(Stored("SWI").value_or(""), which); }
  /// Write frames stored since the last "CL" (settings not counted).
  int StoredCount() const;
  /// The relay's error state, answered by "ER".
  void SetErrorState(int state);
  /// A setting the relay holds as if written with this command ("XW21": two
  /// expansion modules), so that a read reports it.
  void HoldSetting(const std::string& command);

  /// The key of a write or read command: its letters with 'W' in the second
  /// place and the record field.
  static std::string KeyOf(const std::string& command);

 private:
  RelayAnswer Write(const RelayRequest& request, const RelayState& state);
  RelayAnswer Read(const RelayRequest& request, const RelayState& state);
  RelayAnswer ReadDataRegisters(const std::string& command);
  /// The stored or cleared frame of a key; empty when the relay has none.
  std::string Lookup(const std::string& key) const;

  SimulatedRelay& m_relay;
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_cleared;   ///< what "CL" leaves
  std::map<std::string, std::string> m_written;   ///< program frames since "CL"
  std::map<std::string, std::string> m_settings;  ///< settings frames, kept over "CL"
  int m_errorState = 0;
};

}  // namespace qm::tests

#endif
