#ifndef QM_CORE_SIM_SIMTOOLSCALE_H
#define QM_CORE_SIM_SIMTOOLSCALE_H

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The scales of the simulation tools: slider positions, the relay's
 *        12-bit converter counts, tenths of a degree, Fahrenheit, currents,
 *        and the texts of their fields (always with the C locale).
 */
class SimToolScale final {
public:
  SimToolScale() = delete;

  // Analog inputs A1..A4 (0.00..9.99 V)
  static constexpr float kOnVolts = 9.8f;
  static constexpr float kOffVolts = 4.99f;
  static constexpr int kMaxPosition = 999;
  /// Hundredths of a volt as slider and spin show them.
  static int VoltsPosition(float volts) noexcept;
  /// The count the tool windows give the 12-bit converter for a voltage:
  /// rounded to the nearest (4.99 V counts 2044, 9.99 V 4092).
  static int RawCount(float volts) noexcept;

  // Extended analog inputs A5..A8
  static constexpr float kMaxCurrentMa = 39.96f;
  static int ExtVoltsPosition(float volts) noexcept;
  /// Hundredths of a milliampere (four per hundredth of a volt), as an FBD
  /// program keeps them.
  static int Current(float volts) noexcept;
  /// The same as a ladder program keeps them: at most 20 mA.
  static int LadderCurrent(float volts) noexcept;
  /// Volts for a current in milliamperes (held to 39.96 mA).
  static float VoltsFromCurrent(float milliamperes) noexcept;
  /// The current field's text: "%4.2f" of the current, "0" in front below 10 mA.
  static std::string CurrentText(float volts);

  // Temperatures AT1..AT4 (-100.0..600.0 degrees Celsius)
  static constexpr float kMinCelsius = -100.0f;
  static constexpr float kMaxCelsius = 600.0f;
  static constexpr int kMaxAtPosition = 7000;
  static int CelsiusPosition(float celsius) noexcept;
  static float CelsiusAtPosition(int position) noexcept;
  static int CelsiusTenths(float celsius) noexcept;
  /// Tenths of a degree Fahrenheit from tenths Celsius, in the relay's integer form.
  static int LadderFahrenheit(int celsiusTenths) noexcept;
  static bool CelsiusInRange(float celsius) noexcept;

  // Texts
  /// "%W.Pf" with the C locale: width W (padded with blanks), P decimals.
  static std::string Fixed(float value, int width, int decimals);
  /// The longest beginning of a text that is a decimal number (after blanks);
  /// 0 when there is none.
  static float ParseDecimal(std::string_view text) noexcept;
};

}  // namespace qm

#endif
