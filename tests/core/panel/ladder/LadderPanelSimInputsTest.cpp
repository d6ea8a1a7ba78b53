/*
 * Plays mouse clicks on the simulated relay's panel and checks what they change: the input
 * switches, the expansion switches, the analog boxes and the cursor keys. A test calls Layout
 * first, because the click positions come from the rectangles and key centres in the panel's
 * geometry. Clicks then go through the script's key host, and the results are read from the
 * program's element states, analog values and simulated registers, and from the cursor shape and
 * modification count kept by the script.
 */
#include <core/model/CLADProgram.h>
#include <core/panel/PanelKeyHost.h>
#include <core/sim/SimRegisters.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

/// A simulated ladder program's panel on its main screen.
class LadderPanelSimInputsTest : public ::testing::Test {
protected:
  // Model and simulating flag are set before the layout call so that it sees both.
  void Layout(int modelCode) {
    program.m_nModelCode = modelCode;
    program.m_bSimulating = 1;
    script.panel.LayoutSimulatorPanel(program);
  }
  void Click(Point at) {
    script.keypad.OnPanelButtonDown(at, PanelInputFlag::kLeftButton);
    script.keypad.OnPanelButtonUp(at, 0);
  }
  // Two lookups: the key gives its slot, and the slot gives the centre.
  Point KeyCentre(PanelKey key) const {
    const PanelGeometry& g = script.panel.m_geometry;
    return g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
  }
  void ClickAnalog(int input, int button) { Click(Centre(script.panel.m_geometry.analogButtonRects[input][button])); }
  // n is a decimal number from 1, so I(10) is the input named I0A.
  int& I(int n) { return program.m_elemStates.anI[static_cast<std::size_t>(n - 1)]; }
  int& Z(int n) { return program.m_elemStates.anZ[static_cast<std::size_t>(n - 1)]; }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(LadderPanelSimInputsTest, testSwitchesInvertTheirInputsAndModel72WiresI09AndI0A) {
  Layout(72);
  const auto& switches = script.panel.m_geometry.switchRects;
  ASSERT_EQ(switches.size(), 8u);
  Click(Centre(switches[0]));
  EXPECT_EQ(I(1), 1);
  EXPECT_EQ(script.cursorId, PanelCursor::kHand);
  // On this model the last two switches drive I09 and I0A, so I07 and I08 must stay 0.
  Click(Centre(switches[6]));
  Click(Centre(switches[7]));
  EXPECT_EQ(I(9), 1);
  EXPECT_EQ(I(10), 1);
  EXPECT_EQ(I(7), 0);
  EXPECT_EQ(I(8), 0);
  Click(Centre(switches[0]));
  EXPECT_EQ(I(1), 0);

  // While monitoring nothing a click reaches changes.
  program.m_bMonitoring = 1;
  Click(Centre(switches[1]));
  EXPECT_EQ(I(2), 0);
}

TEST_F(LadderPanelSimInputsTest, testOnlyTheChosenExpansionSwitchesReact) {
  Layout(0x34);
  const auto& expansion = script.panel.m_geometry.expSwitchRects;
  ASSERT_EQ(expansion.size(), 12u);
  program.m_nIoCountIndex = 2;
  for (const Rect& r : expansion) Click(Centre(r));
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(program.m_elemStates.anX[static_cast<std::size_t>(n - 1)], n <= 8 ? 1 : 0) << n;
  // With eight switches active, index 9 lies outside them and index 7 is the last one inside.
  script.keypad.OnPanelMouseMove(Centre(expansion[9]), 0);
  EXPECT_EQ(script.cursorId, PanelCursor::kArrow);
  script.keypad.OnPanelMouseMove(Centre(expansion[7]), 0);
  EXPECT_EQ(script.cursorId, PanelCursor::kHand);
  program.m_nIoCountIndex = 0;
  Click(Centre(expansion[0]));
  // X1 is still 1 from the loop above. A switch that reacted would have inverted it to 0, so 1
  // means the click had no effect.
  EXPECT_EQ(program.m_elemStates.anX[0], 1);
}

TEST_F(LadderPanelSimInputsTest, testAnalogButtonsStepTheValueTheRawCountAndTheFollowingInput) {
  Layout(0x34);
  ASSERT_FALSE(script.panel.m_geometry.analogButtonRects[0][2].isEmpty());
  program.m_afSimAnalog[0] = 9.70f;
  ClickAnalog(0, 0);  // units -> tenths: no modification, the level recomputed
  EXPECT_EQ(script.panel.m_analogDigitCursor[0], 2);
  EXPECT_EQ(script.modified, 0);
  // The raw count is volts times 409.6, truncated: 9.70 * 409.6 = 3973.12.
  EXPECT_EQ(SimRegister::Get(program, 0xE8), 3973);
  ClickAnalog(0, 2);
  EXPECT_FLOAT_EQ(program.m_afSimAnalog[0], 9.80f);
  EXPECT_EQ(I(9), 1);
  EXPECT_EQ(script.modified, 1);
  program.m_afSimAnalog[0] = 5.00f;
  // Button 0 moves the digit cursor from units to tenths to hundredths and round again; buttons 1
  // and 2 step the chosen digit down and up.
  ClickAnalog(0, 0);
  ClickAnalog(0, 0);  // back to the units
  EXPECT_EQ(I(9), 1);
  EXPECT_EQ(SimRegister::Get(program, 0xE8), 2048);
  ClickAnalog(0, 0);
  ClickAnalog(0, 0);  // hundredths
  ClickAnalog(0, 1);
  EXPECT_FLOAT_EQ(program.m_afSimAnalog[0], 4.99f);
  // I09 follows the level: it is 1 at 5.00 V and 0 at 4.99 V.
  EXPECT_EQ(I(9), 0);
  EXPECT_EQ(script.panel.m_nAnalogButton, -1);

  // The second box drives I0A; the button shows pressed while held.
  script.keypad.OnPanelButtonDown(Centre(script.panel.m_geometry.analogButtonRects[1][2]), PanelInputFlag::kLeftButton);
  // With three buttons to a box, box 1 and button 2 give 1 * 3 + 2 = 5; -1 means none is held.
  EXPECT_EQ(script.panel.m_nAnalogButton, 5);
  script.keypad.OnPanelButtonUp(Centre(script.panel.m_geometry.analogButtonRects[1][2]), 0);
  EXPECT_FLOAT_EQ(program.m_afSimAnalog[1], 1.0f);
  EXPECT_EQ(SimRegister::Get(program, 0xE9), 409);  // 409.6 truncated
  // The top of the box: 9.99 V counts 4091, as the FBD program's raw value does.
  program.m_afSimAnalog[0] = 9.99f;
  ClickAnalog(0, 0);
  EXPECT_EQ(SimRegister::Get(program, 0xE8), 4091);
}

TEST_F(LadderPanelSimInputsTest, testCursorKeysAsKeyInputsAndTheCtrlLatch) {
  Layout(0x34);
  program.m_nZSet = 1;
  const Point up = KeyCentre(PanelKey::Up);
  script.keypad.OnPanelButtonDown(up, PanelInputFlag::kLeftButton);
  EXPECT_EQ(Z(1), 1);  // held while the button is down
  script.keypad.OnPanelButtonUp(up, 0);
  EXPECT_EQ(Z(1), 0);

  script.keypad.OnPanelControlKey(true);
  // While control is down a click toggles the key's input and the release leaves it set, so a
  // second click on Up is needed to clear Z1.
  Click(up);
  EXPECT_EQ(Z(1), 1);
  Click(KeyCentre(PanelKey::Right));
  EXPECT_EQ(Z(4), 1);
  Click(up);
  EXPECT_EQ(Z(1), 0);
  // A latched click on a switch ends before the switches.
  Click(Centre(script.panel.m_geometry.switchRects[0]));
  EXPECT_EQ(I(1), 0);
  // Letting go of control clears what is still latched, here Z4.
  script.keypad.OnPanelControlKey(false);
  EXPECT_EQ(Z(4), 0);
  EXPECT_EQ(script.keypad.m_bZKeyLatch, 0);

  // Only on the first status page.
  program.m_nStatusPage = 1;
  script.keypad.OnPanelButtonDown(up, PanelInputFlag::kLeftButton);
  // Checked with the button still down, because after a release Z1 would be 0 anyway.
  EXPECT_EQ(Z(1), 0);
}

}  // namespace qm::tests
