/*
 * Checks how the analog input box changes its voltage and what the simulated input makes of it.
 * PressButton either steps the voltage by the current step mode or moves on to the next mode.
 * Level turns the voltage into hundredths, a raw count and an on/off state that depends on the
 * previous one.
 */
#include <core/device/AnalogInputStep.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using namespace AnalogInputStep;

struct StepRow {
  float volts;
  int stepMode;
  int button;
  float after;
};

class AnalogInputStepTest : public ::testing::TestWithParam<StepRow> {};

TEST_P(AnalogInputStepTest, testMinusAndPlusStepTheDigitWithinTheBox) {
  const StepRow& row = GetParam();
  float volts = row.volts;
  int mode = row.stepMode;
  // Minus and plus return true even when the limit leaves the voltage as it was, as in the first
  // row.
  EXPECT_TRUE(PressButton(row.button, mode, volts));
  EXPECT_EQ(mode, row.stepMode);
  // Comparing whole hundredths catches a step lost to float rounding and prints readable numbers.
  EXPECT_EQ(Level(volts, 0).hundredths, Level(row.after, 0).hundredths) << row.volts << " -> " << volts;
  EXPECT_FLOAT_EQ(volts, row.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AnalogInputStepTest, ::testing::Values(
    StepRow{0.05f, kTenths,     kMinusButton, 0.05f},  // not at least 0.1
    StepRow{0.05f, kHundredths, kMinusButton, 0.04f},
    StepRow{0.00f, kHundredths, kMinusButton, 0.00f},
    StepRow{0.99f, kUnits,      kMinusButton, 0.99f},
    StepRow{4.37f, kHundredths, kMinusButton, 4.36f},  // 436.99999 must not lose a hundredth
    StepRow{5.00f, kTenths,     kMinusButton, 4.90f},
    StepRow{9.95f, kTenths,     kPlusButton,  9.95f},  // not below 9.9
    StepRow{9.95f, kHundredths, kPlusButton,  9.96f},
    StepRow{9.99f, kHundredths, kPlusButton,  9.99f},
    StepRow{8.99f, kUnits,      kPlusButton,  9.99f},
    StepRow{9.00f, kUnits,      kPlusButton,  9.00f},
    StepRow{4.36f, kHundredths, kPlusButton,  4.37f},
    StepRow{9.80f, kTenths,     kPlusButton,  9.90f}));
// clang-format on

TEST(AnalogInputStepModeTest, testTheStepButtonCyclesUnitsTenthsHundredthsAndLeavesTheValue) {
  int mode = kUnits;
  float volts = 3.21f;
  const int expected[] = {kTenths, kHundredths, kUnits, kTenths};
  for (int next : expected) {
    EXPECT_FALSE(PressButton(kStepButton, mode, volts));
    EXPECT_EQ(mode, next);
  }
  EXPECT_FLOAT_EQ(volts, 3.21f);
  mode = 7;  // damaged: back to the units
  EXPECT_EQ(NextStepMode(mode), kUnits);
  EXPECT_FALSE(PressButton(3, mode, volts));
  // An unknown step mode adds nothing.
  EXPECT_FLOAT_EQ(Plus(volts, 7), volts);
}

TEST(AnalogInputLevelTest, testRawCountAndTheFollowingInputsHysteresis) {
  // The expected counts fit hundredths * 4096 / 1000 without the fraction: 499 gives 2043.904, so
  // 2043.
  struct Step {
    float volts;
    int hundredths;
    int raw;
    int on;
  };
  // 9.70 -> 9.80 turns the input on, 5.00 keeps it, 4.99 turns it off, 9.79 leaves it off;
  // the counts are truncated (9.99 V gives 4091, not 4092).
  const Step steps[] = {{9.70f, 970, 3973, 0}, {9.80f, 980, 4014, 1}, {5.00f, 500, 2048, 1},
                        {4.99f, 499, 2043, 0}, {9.79f, 979, 4009, 0}, {9.99f, 999, 4091, 1},
                        {0.00f, 0, 0, 0}};
  int on = 0;
  for (const Step& step : steps) {
    const AnalogInputLevel level = Level(step.volts, on);
    EXPECT_EQ(level.hundredths, step.hundredths) << step.volts;
    EXPECT_EQ(level.rawCount, step.raw) << step.volts;
    EXPECT_EQ(level.inputOn, step.on) << step.volts;
    // The state must be carried into the next row: 5.00 V stays on only because 9.80 V turned the
    // input on before it.
    on = level.inputOn;
  }
  // Voltages outside the box are held to it.
  EXPECT_EQ(Level(12.5f, 0).hundredths, 999);
  // The input was on, but the voltage is held to 0, below the 5.00 V that keeps it on.
  EXPECT_EQ(Level(-1.0f, 1).hundredths, 0);
  EXPECT_EQ(Level(-1.0f, 1).inputOn, 0);
}

}  // namespace
}  // namespace qm::tests
