// The FBD panel's release of a click: the key dispatch, the Z keys, the
// switches and analog boxes, and the HMI page choice of the main screen.

#include "FbdPanelKeypad.h"

#include "FbdPanel.h"
#include "FbdPanelKeys.h"
#include "FbdParamEntry.h"

#include <core/device/AnalogInputStep.h>
#include <core/model/CAinput.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CInput.h>
#include <core/model/CX.h>
#include <core/model/CZ.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/TimerHost.h>
#include <core/sim/SimRegisters.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace qm {

namespace {

constexpr int kHmiSteppingState = 9999;
constexpr int kKeepAliveMs = 400;
constexpr int kLastHmiPage = 31;
constexpr int kStatusPageBase = 40;  ///< HMI page numbers above 31 stand for status page 40 - n
constexpr int kHmiPasses = 32;
/// Models whose seventh and eighth switches are I09 and I0A.
constexpr int kModelWideInputsA = 0x48;
constexpr int kModelWideInputsB = 0x4A;

std::string Hex2(const char* prefix, int n) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%s%.2X", prefix, static_cast<unsigned>(n & 0xFF));
  return text.data();
}

/// The first block of that name in list order.
CItemBase* FirstNamed(const CFBDProgram& p, const std::string& name) {
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_strName == name) return block.get();
  }
  return nullptr;
}

/// The panel changed an input: the block sees the edge for one scan; a block a
/// link or shift block set in this scan is left alone.
template <class Block>
void SetPanelInput(CItemBase* block, int state) {
  if (block == nullptr || block->m_bHeld != 0) return;
  if (auto* typed = dynamic_cast<Block*>(block)) typed->m_bForced = 1;
  block->m_nPrevState = block->m_nState;
  block->m_nState = state;
}

bool Monitoring(const CFBDProgram& p) noexcept { return p.m_bMonitoring.load() != 0; }

}  // namespace

// --- the release --------------------------------------------------------------------------

int FbdPanelKeypad::OnPanelButtonUp(CFBDProgram& p, Point point) {
  TimerHost* frame = m_panel.FrameTimers();
  if (p.m_nPanelLevel == 1 && p.m_bHmiEditMode == 0 && frame != nullptr) {
    // The press's page delay ends here; a monitored press paused the keep-alive.
    frame->StopTimer(FbdPanelTimer::kFrameHmiStep);
    if (Monitoring(p) && p.m_nPanelSubState == kHmiSteppingState) {
      if (p.m_bLinked.load() != 0) frame->StartTimer(FbdPanelTimer::kFrameKeepAlive, kKeepAliveMs);
      p.m_nPanelSubState = 0;
    }
  }
  m_panel.m_bKeyDown = 0;
  m_panel.m_nPressedKey = -1;
  const int key = m_panel.HitTestPanelKey(point);
  if (key >= 0) {
    m_host.SetCursor(PanelCursor::kHand);
    if (p.m_nTimedPanelFlag != 0) {
      // The key only ends the notice; the screen's state stays.
      const int screen = p.m_nPanelSubState;
      m_panel.EndTimedNotice(p);
      p.m_nPanelSubState = screen;
    } else {
      PressKey(p, key);
    }
  }
  if (p.m_nPanelLevel == 1 && p.m_nZSet == 1 && !Monitoring(p)) {
    if (m_bZKeyLatch != 0) return key;  // Ctrl holds the Z keys: no release, no repaint
    ReleaseZKey(p, key);
  }
  if (!Monitoring(p)) {
    ToggleSwitches(p, point);
    StepAnalogBoxes(p, point);
  }
  m_panel.m_nAnalogButton = -1;
  if (p.m_nFbdPanelWord != 0) m_host.SetCursor(PanelCursor::kAltMode);
  m_host.Repaint();
  return key;
}

void FbdPanelKeypad::ReleaseZKey(CFBDProgram& p, int key) {
  int z = -1;
  switch (key) {
    case FbdPanelKey::kUp: z = 0; break;
    case FbdPanelKey::kLeft: z = 1; break;
    case FbdPanelKey::kDown: z = 2; break;
    case FbdPanelKey::kRight: z = 3; break;
    default: return;
  }
  p.m_elemStates.anZ[static_cast<std::size_t>(z)] = 0;
  SetPanelInput<CZ>(FirstNamed(p, Hex2("Z", z + 1)), 0);
}

void FbdPanelKeypad::ToggleSwitches(CFBDProgram& p, Point point) {
  const PanelGeometry& g = m_panel.m_geometry;
  int i = FindPanelHitIndex(g.switchRects, point, false, p.m_nIoCountIndex);
  if (i >= 0 && i < static_cast<int>(p.m_elemStates.anI.size())) {
    m_host.SetCursor(PanelCursor::kHand);
    if ((p.m_nModelCode == kModelWideInputsA || p.m_nModelCode == kModelWideInputsB) && (i == 6 || i == 7)) i += 2;
    int& state = p.m_elemStates.anI[static_cast<std::size_t>(i)];
    state = state == 0 ? 1 : 0;
    SetPanelInput<CInput>(FirstNamed(p, Hex2("I", i + 1)), state);
  }
  const int x = FindPanelHitIndex(g.expSwitchRects, point, true, p.m_nIoCountIndex);
  if (x >= 0 && x < static_cast<int>(p.m_elemStates.anX.size())) {
    m_host.SetCursor(PanelCursor::kHand);
    int& state = p.m_elemStates.anX[static_cast<std::size_t>(x)];
    state = state == 0 ? 1 : 0;
    SetPanelInput<CX>(FirstNamed(p, Hex2("X", x + 1)), state);
  }
}

void FbdPanelKeypad::StepAnalogBoxes(CFBDProgram& p, Point point) {
  const auto& boxes = m_panel.m_geometry.analogButtonRects;
  for (std::size_t j = 0; j < boxes.size() && j < m_panel.m_nAnalogDigit.size(); ++j) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (!boxes[j][k].contains(point)) continue;
      m_host.SetCursor(PanelCursor::kHand);
      const int button = static_cast<int>(k);
      if (button != AnalogInputStep::kStepButton) m_host.SetModified();
      float& volts = p.m_afSimAnalog[j];
      AnalogInputStep::PressButton(button, m_panel.m_nAnalogDigit[j], volts);
      // Every button renews the input that follows the box and the analog block's value.
      int& input = p.m_elemStates.anI[8 + j];
      const AnalogInputLevel level = AnalogInputStep::Level(volts, input);
      input = level.inputOn;
      const int n = static_cast<int>(j);
      SimRegister::Set(static_cast<CProgramBase&>(p), SimRegister::kAnalogRaw + n, level.rawCount);
      if (CItemBase* follower = FirstNamed(p, Hex2("I", 9 + n))) {
        follower->m_nPrevState = follower->m_nState;
        follower->m_nState = input;
      }
      if (auto* block = dynamic_cast<CAinput*>(FirstNamed(p, "Ai0" + std::to_string(n + 1)))) block->m_fValue = volts;
    }
  }
}

void FbdPanelKeypad::OnPanelControlKey(CFBDProgram& p, bool down) {
  const auto& z = p.m_elemStates.anZ;
  if (down) {
    const bool released = std::all_of(z.begin(), z.end(), [](int on) { return on == 0; });
    if (p.m_nPanelLevel == 1 && p.m_nStatusPage == 0 && p.m_nZSet == 1 && !Monitoring(p) && released) m_bZKeyLatch = 1;
    return;
  }
  if (m_bZKeyLatch == 0) return;
  m_bZKeyLatch = 0;
  for (int k = 0; k < 4; ++k) {
    p.m_elemStates.anZ[static_cast<std::size_t>(k)] = 0;
    SetPanelInput<CZ>(FirstNamed(p, Hex2("Z", k + 1)), 0);
  }
  m_host.Repaint();
}

// --- the keys -------------------------------------------------------------------------------

bool FbdPanelKeypad::PressKey(CFBDProgram& p, int key) {
  using Operation = bool (FbdPanelKeypad::*)(CFBDProgram&);
  static constexpr std::array<Operation, 8> kOperations = {
      &FbdPanelKeypad::OnPanelKeyDel, &FbdPanelKeypad::OnPanelKeySel,  nullptr, nullptr,
      &FbdPanelKeypad::OnPanelKeyUp,  &FbdPanelKeypad::OnPanelKeyDown, &FbdPanelKeypad::OnPanelKeyLeft,
      &FbdPanelKeypad::OnPanelKeyRight};
  if (key < 0 || key > 7 || m_bInKey) return false;
  m_bInKey = true;
  bool repaint = true;
  if (key == FbdPanelKey::kEsc) m_keys.OnPanelKeyEsc(p);
  else if (key == FbdPanelKey::kOk) m_keys.OnPanelKeyOk(p);
  else repaint = (this->*kOperations[static_cast<std::size_t>(key)])(p);
  // Whatever a row did, the cursor stays inside the buffer.
  p.m_nCursorCell = std::clamp(p.m_nCursorCell, 0, LcdBuffer::kCells - 1);
  m_bInKey = false;
  return repaint;
}

bool FbdPanelKeypad::OnPanelKeyDel(CFBDProgram& /*p*/) { return false; }

// --- HMI pages ------------------------------------------------------------------------------

void FbdPanelKeypad::SelectActiveHmiPage(CFBDProgram& p) {
  p.m_nHmiCount = 0;
  int best = 0;
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_nType != CHMI::kType) continue;
    if (block->m_nState != 0) {
      ++p.m_nHmiCount;
      const int n = CFBDProgram::OperandNumber(block->m_strName);
      if (m_bHmiPageByKey == 0 && n > best) best = n;
      // A page that has just come on takes over a page the user chose.
      if (m_bHmiPageByKey != 0 && block->m_nPrevState == 0 && n > p.m_nHmiPage) p.m_nHmiPage = n;
    } else if (block->m_nPrevState != 0) {
      m_bHmiPageByKey = 0;  // a page went off: the blocks after it compete again
    }
  }
  if (p.m_nHmiCount > 0 && m_bHmiPageByKey == 0) {
    if (best != p.m_nHmiPage) p.m_bHmiFieldSelected = 0;
    p.m_nHmiPage = best;
  }
}

void FbdPanelKeypad::ShowNextHmiPage(CFBDProgram& p, int start, int direction) {
  int n = start;
  for (int pass = 0; pass < kHmiPasses; ++pass) {
    if (n > kLastHmiPage && p.m_bShowRunValues != 0 && p.m_nHmiCount > 0) {
      const int saved = p.m_nStatusPage;
      p.m_nHmiPage = n;
      p.m_nStatusPage = std::clamp(kStatusPageBase - n, 0, kStatusPageBase);
      m_panel.RenderLcdMainScreen(p);
      p.m_nStatusPage = saved;
      return;
    }
    // Past either end the search turns back to the start's neighbour.
    if (n > kLastHmiPage && direction == 1) n = start - 1;
    else if (n < 1 && direction == 0) n = start + 1;
    for (const auto& block : p.m_Blocks.m_aItems) {
      if (block->m_nType != CHMI::kType || CFBDProgram::OperandNumber(block->m_strName) != n) continue;
      if (static_cast<const CHMI&>(*block).m_nMode != 0) continue;  // not displayed
      if (m_bHmiPageByKey != 0 && block->m_nState == 0) continue;
      m_panel.m_lcdCells.ClearLines(0, 4);
      p.m_nHmiPage = n;
      m_panel.RenderLcdHmiScreen(p, n);
      return;
    }
    n += direction == 1 ? 1 : -1;
  }
  p.m_bHmiEditMode = 0;
}

}  // namespace qm
