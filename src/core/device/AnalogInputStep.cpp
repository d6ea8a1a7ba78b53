/*
 * Steps a simulated input voltage by button clicks and converts it for the relay. PressButton
 * changes the step mode or applies it through Minus or Plus, and Level works on whatever voltage
 * results. The caller keeps the mode, the voltage and the input state between calls.
 */
#include "AnalogInputStep.h"

#include <algorithm>
#include <cmath>

namespace qm::AnalogInputStep {

namespace {

constexpr int kMaxHundredths = 999;
constexpr int kOnFrom = 980;   ///< 9.80 V
constexpr int kOffUpTo = 499;  ///< 4.99 V
constexpr int kFullScaleCount = 4096;

/// The value moved by a number of hundredths; the 0.1 keeps a value such as
/// 4.3699999 from losing a hundredth.
float MoveHundredths(float volts, int hundredths) noexcept {
  return static_cast<float>(std::trunc(static_cast<double>(volts) * 100.0 + hundredths + 0.1) / 100.0);
}

}  // namespace

int NextStepMode(int stepMode) noexcept {
  switch (stepMode) {
    case kUnits: return kTenths;
    case kTenths: return kHundredths;
    // An unknown mode goes to units too, so one click leaves a mode in which Minus and Plus do
    // nothing.
    default: return kUnits;
  }
}

float Minus(float volts, int stepMode) noexcept {
  switch (stepMode) {
    case kUnits: return volts >= 1.0f ? volts - 1.0f : volts;
    case kTenths: return volts >= 0.1f ? MoveHundredths(volts, -10) : volts;
    case kHundredths: return volts >= 0.01f ? MoveHundredths(volts, -1) : volts;
    default: return volts;
  }
}

float Plus(float volts, int stepMode) noexcept {
  switch (stepMode) {
    case kUnits: return volts < 9.0f ? volts + 1.0f : volts;
    case kTenths: return volts < 9.9f ? MoveHundredths(volts, 10) : volts;
    case kHundredths: return volts < 9.99f ? MoveHundredths(volts, 1) : volts;
    default: return volts;
  }
}

bool PressButton(int button, int& stepMode, float& volts) noexcept {
  switch (button) {
    case kStepButton: stepMode = NextStepMode(stepMode); return false;
    case kMinusButton: volts = Minus(volts, stepMode); return true;
    case kPlusButton: volts = Plus(volts, stepMode); return true;
    default: return false;
  }
}

// Integer arithmetic needs the product first: 500 gives 2048, where 500 / 1000 would already be 0.
int RawCountOfHundredths(int hundredths) noexcept { return hundredths * kFullScaleCount / 1000; }

AnalogInputLevel Level(float volts, int inputOn) noexcept {
  AnalogInputLevel level;
  // The added 0.001 V makes up for single precision: 4.3699999 counts as 437, not 436.
  level.hundredths = std::clamp(static_cast<int>((static_cast<double>(volts) + 0.001) * 100.0), 0, kMaxHundredths);
  level.rawCount = RawCountOfHundredths(level.hundredths);
  level.inputOn = inputOn != 0 ? 1 : 0;
  // Between the limits the earlier state stands: 7.00 V leaves the input as it was.
  if (level.inputOn != 0 && level.hundredths <= kOffUpTo) level.inputOn = 0;
  else if (level.inputOn == 0 && level.hundredths >= kOnFrom) level.inputOn = 1;
  return level;
}

}  // namespace qm::AnalogInputStep
