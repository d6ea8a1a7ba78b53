// SEL on the FBD panel: the stored values of a screen into the edit digits
// and the edit state, the source of a block parameter switched, the clock
// rule stepped, and the link screens' editing state.

#include "BlockRefField.h"
#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdPanelKeys.h"
#include "FbdParamLayout.h"

#include <core/model/CAR.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/SystemSettingDigits.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qm {

namespace {

using namespace FbdKeySteps;
using Row = FbdKeyRow;

constexpr int kFbdKeySelRowsEdit = kPanelEditSubState;
constexpr int kRuleCell = 16;
constexpr int kPasswordDigits = 48;
constexpr int kLinkEditing = 1;
constexpr int kFieldEditing = 2;

int& Digit(CFBDProgram& p, int cell) { return p.m_anPanelDigits[static_cast<std::size_t>(cell)]; }
void ClearDigits(CFBDProgram& p, int count) { std::fill_n(p.m_anPanelDigits.begin(), count, 0); }

bool Linked(const FbdKeyPress& k) noexcept { return k.p.m_bLinked.load() != 0; }
bool RuleOffline(const FbdKeyPress& k) noexcept { return !Linked(k) && !FbdOnClockPage(k); }
bool ClockOnline(const FbdKeyPress& k) noexcept { return Linked(k) && FbdOnClockPage(k); }
bool RuleStopped(const FbdKeyPress& k) noexcept { return !FbdOnClockPage(k) && !FbdShowsRunValues(k); }
/// The running menu's items 8 and 10 are the language list and the network
/// I/O status, not the system and analog settings that SEL edits; the stopped
/// menu's item 6 is the card copy question, not the running menu's clock.
bool StoppedMenu(const FbdKeyPress& k) noexcept { return !FbdShowsRunValues(k); }
bool OffCell0(const FbdKeyPress& k) noexcept { return k.Cursor() != 0; }
bool HasBlocks(const FbdKeyPress& k) noexcept { return !k.p.m_Blocks.m_aItems.empty(); }
bool BlockShown(const FbdKeyPress& k) noexcept { return k.Block() != nullptr; }

// --- the password and the clock ----------------------------------------------------------------

bool OpenPassword(FbdKeyPress& k) {
  k.p.m_nPanelSubState = kFbdKeySelRowsEdit;
  k.panel.RenderPasswordScreen(k.p);
  k.Save();
  return true;
}
bool OpenClearedPassword(FbdKeyPress& k) {
  ClearDigits(k.p, kPasswordDigits);
  return OpenPassword(k);
}

/// The daylight-saving page with the stored mode and its rule, the cursor on the mode.
bool OpenRule(FbdKeyPress& k) {
  ClearDigits(k.p, 64);
  Digit(k.p, kRuleCell) = k.p.m_nDstMode;
  LoadClockRuleDigits(k.p, k.p.m_nDstMode);
  k.p.m_nPanelSubState = kFbdKeySelRowsEdit;
  k.panel.RenderLabelFormScreen(k.p);
  k.MoveTo(kRuleCell);
  k.Save();
  return true;
}

/// The relay's clock into the clock page's edit fields, read from the relay
/// first: the image is shared with the other stations' relays. A failed read
/// leaves the image.
bool OpenRelayClock(FbdKeyPress& k) {
  if (PanelDeviceActions* actions = k.keypad.Keys().DeviceActions(); actions != nullptr) (void)actions->ReadRelayClock();
  LoadRelayClockDigits(k.p, 20);
  k.p.m_nPanelSubState = kFbdKeySelRowsEdit;
  k.panel.RenderRtcScreen(k.p);
  k.Save();
  return true;
}
bool OpenRelayClockFromItem9(FbdKeyPress& k) {
  Digit(k.p, 18) = 2;
  Digit(k.p, 19) = 0;
  k.PutBack();
  OpenRelayClock(k);
  k.MoveTo(21);
  k.Save();
  return true;
}

bool OpenSystemSettings(FbdKeyPress& k) {
  LoadSystemSettingDigits(k.p, k.panel.m_nSystemPage);
  k.p.m_nPanelSubState = kFbdKeySelRowsEdit;
  k.panel.RenderSystemSettingScreen(k.p);
  k.Save();
  return true;
}

/// The pair shown: gain hundreds..units, the offset's sign and two digits of each channel.
bool OpenAnalogSettings(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  int first = 0;  // channel A1
  for (std::size_t i = 0; i < p.m_anAnalogPair.size(); ++i) {
    if (p.m_anAnalogPair[i] != 0) {
      first = 2 + 2 * static_cast<int>(i);
      break;
    }
  }
  for (int pair = 0; pair < 2; ++pair) {
    const auto c = static_cast<std::size_t>(first + pair);
    const int base = 32 * pair;
    const int gain = p.m_anAnalogGain[c];
    const int offset = std::abs(p.m_anAnalogOffset[c]);
    Digit(p, base + 11) = gain / 100 % 10;
    Digit(p, base + 12) = gain / 10 % 10;
    Digit(p, base + 13) = gain % 10;
    Digit(p, base + 27) = p.m_anAnalogSign[c] != 0 ? 1 : 0;
    Digit(p, base + 28) = offset / 10 % 10;
    Digit(p, base + 29) = offset % 10;
  }
  p.m_nPanelSubState = kFbdKeySelRowsEdit;
  k.panel.RenderAnalogSettingScreen(p);
  k.Save();
  return true;
}

// --- block parameters --------------------------------------------------------------------------

/// The width the screen gives a counter row's wired source: five cells for
/// the interval (whose point stands in column 6), six for a count.
int CounterSourceWidth(const CItemBase& block, int row) {
  constexpr int kCountWidth = 6;
  const ParamLayout* layout = FbdParamLayoutOf(block.m_nType);
  if (layout == nullptr) return kCountWidth;
  const std::uint32_t mode = ParamModes::Bit(layout->mode != nullptr ? layout->mode(block) : 0);
  for (const ParamSource& s : layout->sources) {
    if (s.row == row && (s.modes & mode) != 0) return s.width;
  }
  return kCountWidth;
}

/// The PID's time rows: Ts on page 1, Ti and Td on page 2.
bool IsPidTimeRow(int page, int row) noexcept { return row == 3 || (page == 2 && row == 2); }

/// The field's source goes on to its next form: its first cell and width by the block type.
bool SwitchSource(FbdKeyPress& k) {
  CItemBase* block = k.Block();
  const int r = k.Cursor() / 16 * 16;
  int first = r + 5;
  int width = 5;
  switch (block->m_nType) {
    case 20:
      if (k.Cursor() % 16 >= 9) return true;
      first = r + 4;
      break;
    case 21:
      first = r + 4;
      width = k.Is(r + 7, '.') ? 5 : CounterSourceWidth(*block, k.Cursor() / 16);
      break;
    case 23: first = r + 4; break;
    case 39: first = r + 7; break;
    case 10:
    case 12:
    case 22: return true;  // no value of these is taken from a wire
    case 57: {
      // Only the address has two forms, a register or a constant; SEL on the
      // slave ID or the data register must not rewrite the address shown,
      // which a later OK there would store.
      if (k.Cursor() < 36 || k.Cursor() > 39) return true;
      const bool registerShown = k.Glyph(36) == PanelGlyph::kLetterA + 3;
      const std::array<int, 4> cells = registerShown ? std::array<int, 4>{295, 295, 295, 296} : std::array<int, 4>{315, 329, 295, 296};
      k.PutBack();
      for (int i = 0; i < 4; ++i) k.lcd().Set(36 + i, cells[static_cast<std::size_t>(i)]);
      if (!registerShown && (k.Cursor() == 36 || k.Cursor() == 37)) k.MoveTo(39);
      k.Save();
      return true;
    }
    case 54:
      if (k.Page() == 1) break;
      if (static_cast<const CAR&>(*block).m_nMode == 2 && k.Cursor() / 16 == 3) width = 6;
      break;
    case 52:
      // Ts, Ti and Td take six cells (000.00, 0000.0): an operand clears all six.
      if (IsPidTimeRow(k.Page(), k.Cursor() / 16)) width = 6;
      break;
    default: break;
  }
  k.PutBack();
  if (const auto cursor = EditBlockRefField(k.lcd(), FbdPanel::RefFieldOf(block), k.p.m_aPanelBlockNames,
                                            k.p.m_aPanelTimerNames, first, width)) {
    k.MoveTo(*cursor);
  }
  k.Save();
  return true;
}

bool StartFieldEdit(FbdKeyPress& k) {
  k.p.m_nPanelSubState = kFieldEditing;
  k.p.BuildPanelBlockLists();
  constexpr int kTypeNumberCell = 28;
  if (k.Cursor() == kTypeNumberCell && k.Block()->m_nType != 13) {
    k.PutBack();
    k.MoveTo(kTypeNumberCell + 1);
    k.Save();
  }
  k.PutBack();  // the real glyph under the cursor while the value changes
  // A running screen shows the values; the edit starts from the settings, a
  // wired field showing its operand, so that OK keeps the wire.
  if (PanelRunning(k.p)) k.panel.RenderBlockParameterScreen(k.p, k.Block(), k.Cursor(), -1);
  k.p.m_nPanelField = k.keypad.FieldValueAtCell(k.p, *k.Block(), k.Cursor());
  return true;
}

// --- data registers --------------------------------------------------------------------------

/// The register of the cursor's row, when its DR block exists, for its source to be switched.
bool OpenRegister(FbdKeyPress& k) {
  const int firstColumn = k.p.m_nDrSigned != 0 ? 5 : 6;
  if (k.Cursor() % 16 < firstColumn) return true;
  const int n = k.Cursor() / 16 + 1;
  for (const auto& block : k.p.m_Blocks.m_aItems) {
    const auto* dr = dynamic_cast<const CDR*>(block.get());
    if (dr == nullptr || dr->m_nRegister != n) continue;
    k.p.m_pPanelBlock = block.get();
    k.p.BuildPanelBlockLists();
    k.PutBack();
    k.p.m_nPanelSubState = 1;
    k.Save();
    return true;
  }
  return true;
}

bool SwitchRegisterSource(FbdKeyPress& k) {
  const int cursor = k.Cursor();
  const int r = cursor / 16 * 16;
  k.PutBack();
  (void)EditBlockRefField(k.lcd(), FbdPanel::RefFieldOf(k.Block()), k.p.m_aPanelBlockNames, k.p.m_aPanelTimerNames,
                          r + 6, 5);
  k.p.m_nCursorCell = cursor;
  k.p.m_nCursorCell = FbdPanelKeys::SkipCursorToDigit(k.panel, cursor);
  k.Save();
  return true;
}

/// The link screens' editing state: Up and Down then choose the source or the
/// type. From a block's name the cursor goes to its type field, the one field
/// of the name's line the keys change.
bool StartLinkEditing(FbdKeyPress& k) {
  k.p.m_nPanelSubState = kLinkEditing;
  const CItemBase* block = k.Block();
  if (block != nullptr && k.Cursor() == kLinkNameCell && HasKindOrMode(*block)) {
    k.PutBack();
    k.MoveTo(kLinkTypeCell);
    k.Save();
  }
  return true;
}

const std::array kFbdSelRows{
    Row{.item = 1, .screen = 0, .when = &Simulating, .then = &Nothing},
    Row{.item = 1, .screen = 0, .when = &HasBlocks, .then = &StartLinkEditing},
    Row{.item = 1, .then = &Nothing},
    Row{.item = 2, .when = &Monitoring, .then = &Nothing},
    Row{.item = 2, .when = &NoBlock, .then = &Repaint},
    Row{.item = 2, .screen = kFieldEditing, .when = &OffCell0, .then = &SwitchSource},
    Row{.item = 2, .screen = 0, .when = &OffCell0, .then = &StartFieldEdit},
    Row{.item = 4, .screen = 0, .when = &HasBlocks, .then = &OpenRegister},
    Row{.item = 4, .screen = 1, .when = &BlockShown, .then = &SwitchRegisterSource},
    Row{.item = 6, .when = &StoppedMenu, .then = &Nothing},
    Row{.item = 6, .when = &RuleOffline, .then = &OpenRule},
    Row{.item = 6, .when = &ClockOnline, .then = &OpenRelayClock},
    Row{.item = 7, .when = &FbdShowsRunValues, .then = &OpenClearedPassword},
    Row{.item = 8, .when = &StoppedMenu, .then = &OpenSystemSettings},
    Row{.item = 9, .when = &ClockOnline, .then = &OpenRelayClockFromItem9},
    Row{.item = 9, .when = &RuleStopped, .then = &OpenRule},
    Row{.item = 10, .when = &StoppedMenu, .then = &OpenAnalogSettings},
    Row{.item = 11, .then = &OpenPassword},
    Row{.when = &FbdKeyRows::InNetworkItem, .then = &FbdKeyRows::RunNetworkSel},
};

/// In the edit state SEL only steps the clock rule's mode, on its cell.
bool RuleModeStep(const FbdKeyPress& k) noexcept {
  const bool simulating = k.p.m_bSimulating != 0;
  const bool monitoring = k.p.m_bMonitoring.load() != 0;
  const bool item = (k.p.m_nMenuItem == 9 && !simulating && !monitoring) || (k.p.m_nMenuItem == 6 && simulating);
  return k.p.m_nPanelLevel == 2 && item && k.Glyph(0) != PanelGlyph::kLetterA + ('R' - 'A') && k.Cursor() == kRuleCell;
}

}  // namespace

namespace FbdKeyRows {
std::span<const FbdKeyRow> Sel() noexcept { return kFbdSelRows; }
}  // namespace FbdKeyRows

bool FbdPanelKeypad::OnPanelKeySel(CFBDProgram& p) {
  FbdKeyPress press{*this, m_panel, p, true};
  if (p.m_nPanelSubState == kFbdKeySelRowsEdit) {
    if (RuleModeStep(press)) {
      int& mode = Digit(p, kRuleCell);
      mode = mode >= 3 ? 0 : mode + 1;
      LoadClockRuleDigits(p, mode);
      m_panel.RenderLabelFormScreen(p);
      press.Save();
    }
    return false;  // the blink repaints
  }
  if (p.m_nPasswordEntry != 0) return OpenClearedPassword(press);
  if (p.m_nPanelLevel == 1 && p.m_bPanelEditing != 0) return OpenPassword(press);
  if (p.m_nPanelLevel != 2 || p.m_nFbdPanelWord != 0) return true;
  return RunFirstRowOrRepaint(FbdKeyRows::Sel(), press);
}

}  // namespace qm
