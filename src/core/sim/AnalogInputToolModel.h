#ifndef QM_CORE_SIM_ANALOGINPUTTOOLMODEL_H
#define QM_CORE_SIM_ANALOGINPUTTOOLMODEL_H

#include "SimToolModel.h"

#include <array>

namespace qm {

/**
 * @brief The analog input tool: voltages of A1..A4 (0.00..9.99 V in
 *        hundredths) and the ON/OFF states of I09..I12 they drive with a
 *        hysteresis (ON from 9.80 V, OFF below 5.00 V).
 *
 * Every change is written at once into the active program: the voltage, the
 * raw count in DRE8..DREB and the input state. Channels outside 0..3 are
 * ignored.
 */
class AnalogInputToolModel final : public SimToolModel {
public:
  static constexpr int kChannels = 4;

  // Getters
  float Volts(int channel) const noexcept;
  int State(int channel) const noexcept;
  /// Only A1 and A2 exist on models without bit 0x10.
  static int VisibleChannels(int modelCode) noexcept { return (modelCode & 0x10) != 0 ? 4 : 2; }

  // Operations
  /// Takes the voltages and states the active program holds.
  void LoadFromProgram();
  /// A typed, dragged or spun voltage: held to hundredths, the hysteresis
  /// applied, the channel written.
  void SetChannelValue(int channel, float volts);
  /// A page step of the slider: +-1.0 V, held to 0.00..9.99 V.
  void StepChannel(int channel, int direction);
  /// The ON (9.80 V) and OFF (4.99 V) buttons.
  void PressOn(int channel) { SetChannelValue(channel, 9.8f); }
  void PressOff(int channel) { SetChannelValue(channel, 4.99f); }
  /// The rules and the input status tool switch a channel: its state is set
  /// and its ON or OFF button pressed.
  void Drive(int channel, bool on);

private:
  static bool Valid(int channel) noexcept { return channel >= 0 && channel < kChannels; }
  void ApplyChannel(int channel, int rawCount);

  std::array<float, kChannels> m_volts{};
  std::array<int, kChannels> m_states{};
};

}  // namespace qm

#endif
