#ifndef QM_CORE_SIM_EXTANALOGTOOLMODEL_H
#define QM_CORE_SIM_EXTANALOGTOOLMODEL_H

#include "SimToolModel.h"

#include <array>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The extended analog tool: A5..A8 set as voltages (0.00..9.99 V) or,
 *        in current mode, as currents (volts = mA x 0.25, at most 39.96 mA).
 *
 * Every change is written at once: the voltage, the 12-bit count and the
 * current in hundredths of a milliampere; a ladder program keeps the count in
 * DREC..DREF and the current in DRE4..DRE7 (at most 20 mA), an FBD program in
 * its own tables, and its block Ai05..Ai08 takes the voltage.
 * The mode is the program's show-current flag, so it outlives the window.
 */
class ExtAnalogToolModel final : public SimToolModel {
public:
  static constexpr int kChannels = 4;

  // Getters
  /// The channel's voltage as the program keeps it (the tool's own without one).
  float Volts(int channel) const;
  const std::string& CurrentText(int channel) const noexcept;
  bool CurrentMode() const noexcept { return m_currentMode; }
  /// Inputs accept changes only while the program is not monitored.
  bool InputsEnabled() const;

  // Operations
  /// The window opens: the mode from the program, the current texts "00.00"
  /// (which set every channel to 0 V in current mode), then the program's voltages.
  void Open();
  /// Inverts the program's show-current flag.
  void ToggleCurrent();
  /// A typed voltage text.
  void ChangeVolts(int channel, std::string_view text);
  /// A typed current text; only in current mode.
  void ChangeCurrent(int channel, std::string_view text);
  void SetChannelValue(int channel, float volts);
  void StepChannel(int channel, int direction);
  void SetPosition(int channel, int position);

private:
  static bool Valid(int channel) noexcept { return channel >= 0 && channel < kChannels; }
  void WriteChannel(int channel);

  std::array<float, kChannels> m_volts{};
  std::array<std::string, kChannels> m_currentTexts{"00.00", "00.00", "00.00", "00.00"};
  bool m_currentMode = false;
};

}  // namespace qm

#endif
