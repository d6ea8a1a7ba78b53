// The relay picture's simulated inputs in the ladder view: input and expansion
// switches, the analog value boxes and the cursor keys as key inputs Z01..Z04.
#include "LadderPanelKeypad.h"

#include "HmiFieldKeys.h"
#include "LadderPanel.h"

#include <core/device/AnalogInputStep.h>
#include <core/model/CLADProgram.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/PanelKeyHost.h>
#include <core/sim/SimRegisters.h>

namespace qm {

namespace {

// Index into anI, where I01 is 0, so I09 is 8 and analog input n (from 0) drives anI[8 + n].
constexpr int kFirstAnalogInput = 8;  ///< I09 follows analog input 1
constexpr int kAnalogInputs = 4;

/// The key input of a cursor key: Up Z01, Left Z02, Down Z03, Right Z04; -1 for the others.
int ZInputOf(int key) noexcept {
  switch (static_cast<PanelKey>(key)) {
    case PanelKey::Up: return 0;
    case PanelKey::Left: return 1;
    case PanelKey::Down: return 2;
    case PanelKey::Right: return 3;
    default: return -1;
  }
}

// The cursor keys count as inputs only at panel level 1 with m_nZSet at 1 and no monitoring. Press
// and release share this test.
bool KeysAsZInputs(const CLADProgram& p) noexcept {
  return p.m_nPanelLevel == 1 && p.m_nZSet == 1 && p.m_bMonitoring.load() == 0;
}

/// Models 72 and 74 wire their seventh and eighth switches to I09 and I0A.
int InputOfSwitch(int modelCode, int position) noexcept {
  // Position 6 gives index 8 and position 7 gives index 9, the same anI entries that analog inputs
  // 1 and 2 write in ClickSimInput.
  return (modelCode == 72 || modelCode == 74) && (position == 6 || position == 7) ? position + 2 : position;
}

void Invert(int& state) noexcept { state = state == 0 ? 1 : 0; }

}  // namespace

// The press inverts the state instead of setting it, so that with the latch on, a second click
// switches the input off again. Without the latch ReleaseZKeys brings it back to 0.
void LadderPanelKeypad::PressZKey(CLADProgram& p, int key) noexcept {
  const int z = ZInputOf(key);
  if (z < 0 || m_bAltKeyMode != 0 || p.m_nStatusPage != 0 || !KeysAsZInputs(p)) return;
  Invert(p.m_elemStates.anZ[static_cast<std::size_t>(z)]);
}

// Returns whether the caller goes on with the rest of the release. Alt mode and the status page
// are not asked here, so an input switched on before either changed still drops to 0.
bool LadderPanelKeypad::ReleaseZKeys(CLADProgram& p, int key) noexcept {
  if (!KeysAsZInputs(p)) return true;
  // Ctrl holds the key inputs: each click toggles, nothing else of the release runs.
  if (m_bZKeyLatch != 0) return false;
  if (const int z = ZInputOf(key); z >= 0) p.m_elemStates.anZ[static_cast<std::size_t>(z)] = 0;
  return true;
}

// Hit test for the pointer. It changes no input: a press only notes the analog button as 3 * row +
// column, so row 2, column 1 gives 7.
bool LadderPanelKeypad::OverSimInput(const CLADProgram& p, Point point, bool press) {
  const PanelGeometry& g = m_panel.m_geometry;
  bool over = FindPanelHitIndex(g.switchRects, point, false, p.m_nIoCountIndex) >= 0 ||
              FindPanelHitIndex(g.expSwitchRects, point, true, p.m_nIoCountIndex) >= 0;
  for (std::size_t row = 0; row < g.analogButtonRects.size(); ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      if (!g.analogButtonRects[row][column].contains(point)) continue;
      if (press) m_panel.m_nAnalogButton = static_cast<int>(3 * row + column);
      return true;
    }
  }
  return over;
}

void LadderPanelKeypad::ClickSimInput(CLADProgram& p, Point point) {
  const PanelGeometry& g = m_panel.m_geometry;
  if (const int i = FindPanelHitIndex(g.switchRects, point, false, p.m_nIoCountIndex); i >= 0) {
    m_host.SetCursor(PanelCursor::kHand);
    const int input = InputOfSwitch(p.m_nModelCode, i);
    // The shift for models 72 and 74 can move the index, so the bound is checked after it and not
    // on the switch position.
    if (input < static_cast<int>(p.m_elemStates.anI.size())) Invert(p.m_elemStates.anI[static_cast<std::size_t>(input)]);
  }
  if (const int x = FindPanelHitIndex(g.expSwitchRects, point, true, p.m_nIoCountIndex);
      x >= 0 && x < static_cast<int>(p.m_elemStates.anX.size())) {
    m_host.SetCursor(PanelCursor::kHand);
    Invert(p.m_elemStates.anX[static_cast<std::size_t>(x)]);
  }
  m_panel.m_nAnalogButton = -1;
  for (int n = 0; n < kAnalogInputs && n < static_cast<int>(g.analogButtonRects.size()); ++n) {
    const auto row = static_cast<std::size_t>(n);
    for (int button = 0; button < 3; ++button) {
      if (!g.analogButtonRects[row][static_cast<std::size_t>(button)].contains(point)) continue;
      m_host.SetCursor(PanelCursor::kHand);
      float& volts = p.m_afSimAnalog[row];
      // The step button alone leaves the program's modified mark untouched.
      if (button != AnalogInputStep::kStepButton) m_host.SetModified();
      AnalogInputStep::PressButton(button, m_panel.m_analogDigitCursor[row], volts);
      int& input = p.m_elemStates.anI[static_cast<std::size_t>(kFirstAnalogInput + n)];
      // Level runs after PressButton because volts refers to the stored value. It also takes the
      // input's present state, which its result then replaces; for n = 2 that is anI[10] and
      // register kAnalogRaw + 2.
      const AnalogInputLevel level = AnalogInputStep::Level(volts, input);
      input = level.inputOn;
      SimRegister::Set(p, SimRegister::kAnalogRaw + n, level.rawCount);
    }
  }
}

void LadderPanelKeypad::PressHmiSel(CLADProgram& p, int flags) {
  PanelKeyContext context{p, m_panel, m_host, *this, false};
  // The comparison is exact: a left click together with another flag passes false.
  HmiFieldKeys::OnSelPress(context, flags == PanelInputFlag::kLeftButton);
}

}  // namespace qm
