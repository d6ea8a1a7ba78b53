#ifndef QM_CORE_SIM_TEMPERATURETOOLMODEL_H
#define QM_CORE_SIM_TEMPERATURETOOLMODEL_H

#include "SimToolModel.h"

#include <array>
#include <string_view>

namespace qm {

/**
 * @brief The temperature tool: AT1..AT4 from -100.0 to 600.0 degrees Celsius
 *        in tenths.
 *
 * Every accepted value is written at once: the simulated temperature, the AT
 * value in tenths and the Fahrenheit value in DRCA..DRCD. A value outside the
 * range is refused and the old one kept.
 */
class TemperatureToolModel final : public SimToolModel {
public:
  static constexpr int kChannels = 4;

  /// The channel's temperature as the program keeps it (the tool's own
  /// without a program).
  float Value(int channel) const;

  /// A typed text: its longest number (0.0 for none); false, nothing
  /// changed, when it lies outside -100.0..600.0.
  bool ChangeText(int channel, std::string_view text);
  /// Shows a value as its field would ("%4.1f") and takes it.
  bool SetChannelValue(int channel, float celsius);
  /// A page step of the slider: +-1.0 degree, held to the range.
  void StepChannel(int channel, int direction);
  /// The slider's thumb or the spin at a position (0..7000).
  void SetPosition(int channel, int position);

private:
  static bool Valid(int channel) noexcept { return channel >= 0 && channel < kChannels; }
  void WriteChannel(int channel);

  std::array<float, kChannels> m_values{};
};

}  // namespace qm

#endif
