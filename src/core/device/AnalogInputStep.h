#ifndef QM_CORE_DEVICE_ANALOGINPUTSTEP_H
#define QM_CORE_DEVICE_ANALOGINPUTSTEP_H

namespace qm {

/// What one analog input's voltage gives the relay.
struct AnalogInputLevel {
  int hundredths = 0;  ///< the voltage in hundredths, 0..999
  int rawCount = 0;    ///< the converter's count, 4096 standing for 10 V
  int inputOn = 0;     ///< the digital input that follows the analog one (I09..I0C)
};

/**
 * @brief The simulated analog inputs 0.00..9.99 V, shared by the panels'
 *        value boxes and the analog input tool so that both agree: the three
 *        buttons of a box and what a voltage gives the relay.
 *
 * The buttons step one digit of the box (units, tenths or hundredths) in
 * single precision, as the relay picture shows the value; the level holds the
 * following digital input with a hysteresis: on from 9.80 V, off at 4.99 V
 * and below, unchanged between.
 */
namespace AnalogInputStep {

/// The digit minus and plus change, as its place in the box d.dd.
inline constexpr int kUnits = 0;
inline constexpr int kTenths = 2;
inline constexpr int kHundredths = 3;

/// The buttons of a box, in their order on the picture.
inline constexpr int kStepButton = 0;
inline constexpr int kMinusButton = 1;
inline constexpr int kPlusButton = 2;

/// The step-size button: units -> tenths -> hundredths -> units.
int NextStepMode(int stepMode) noexcept;
/// Minus by the digit of the step mode; a value that would drop below 0 stays.
float Minus(float volts, int stepMode) noexcept;
/// Plus by the digit of the step mode; a value that would pass 9.99 stays.
float Plus(float volts, int stepMode) noexcept;
/// A click on button 0 (step size), 1 (minus) or 2 (plus) of a box; true when
/// the click was on minus or plus (the document counts as modified then,
/// whether or not the value moved).
bool PressButton(int button, int& stepMode, float& volts) noexcept;

/// The converter's count of a voltage in hundredths: hundredths x 4096 / 1000,
/// truncated (9.99 V gives 4091), as the panels' analog boxes count.
int RawCountOfHundredths(int hundredths) noexcept;

/// The hundredths, the converter count and the following input's state for
/// a voltage, given that input's state before.
AnalogInputLevel Level(float volts, int inputOn) noexcept;

}  // namespace AnalogInputStep

}  // namespace qm

#endif
