// The SEL key's table: it opens and steps the cells of the LCD ladder, steps
// a data register's source and loads the settings screens' values into the
// edit digits (sub-state 10), where Up, Down and OK then work; it never confirms.

#include "BlockFieldForms.h"
#include "BlockScreenKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderKeys.h"
#include "ParamSourceCycle.h"
#include "SettingsKeys.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/NetworkPanelPages.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/SystemSettingDigits.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kSelAny = PanelKeyRow::kAny;
constexpr int kSelEdit = kPanelEditSubState;
// Four lines of 16 cells, the extent of one LCD window.
constexpr int kEditCells = 64;
constexpr int kClockPageMark = 329;  ///< cell 0 of the clock's date and time page
constexpr int kRuleCell = 16;

CLADProgram& SelProgram(const PanelKeyContext& c) noexcept { return c.program; }
// Edit digits are indexed by LCD cell and shared by the settings screens, so what one screen typed
// stays there until another loads or clears it. The reference writes straight into the program's
// array.
int& Edit(PanelKeyContext& c, int cell) { return SelProgram(c).m_anPanelDigits[static_cast<std::size_t>(cell)]; }
void ClearEditCells(PanelKeyContext& c) { std::fill_n(SelProgram(c).m_anPanelDigits.begin(), kEditCells, 0); }

bool SelRunning(const PanelKeyContext& c) noexcept { return PanelKeyOps::Running(c); }
bool FiveContact(const PanelKeyContext& c) noexcept { return SelProgram(c).m_bFiveContact != 0; }
bool SelPrompt(const PanelKeyContext& c) noexcept { return SelProgram(c).m_nPasswordEntry != 0; }
bool Shortcut(const PanelKeyContext& c) noexcept { return SelProgram(c).m_bPanelEditing != 0; }
// Takes the key and does nothing. A row with this handler keeps the key from reaching the broader
// rows below it.
bool Silent(PanelKeyContext&) { return false; }
bool RepaintOnly(PanelKeyContext&) { return true; }

// --- the two places SEL acts in the edit sub-state ------------------------------------------------

bool OnRelayClockCells(const PanelKeyContext& c) noexcept {
  // Cell numbers repeat on each settings page, so the page has to be checked along with the
  // cursor.
  return c.panel.m_nSettingPage == 2 && (SelProgram(c).m_nCursorCell == 61 || SelProgram(c).m_nCursorCell == 62);
}
// The clock item has two pages and no page number to ask; the rule page is told by the missing
// mark in cell 0.
bool OnRuleChoice(const PanelKeyContext& c) noexcept {
  return c.panel.m_lcdCells.Get(0) != kClockPageMark && SelProgram(c).m_nCursorCell == kRuleCell;
}

/// Page 2 cells 61 and 62 switch between 06 and off (0, -1).
bool ToggleCells61And62(PanelKeyContext& c) {
  // The two cells are read as one number. Digits 0 and 6 give 6, which switches to 0 and -1; these
  // give -1, which is below 6 and switches back to 06.
  const int value = 10 * Edit(c, 61) + Edit(c, 62);
  Edit(c, 61) = 0;
  Edit(c, 62) = value < 6 || value > 90 ? 6 : -1;
  c.panel.RenderSystemSettingScreen(SelProgram(c));
  SelProgram(c).m_nCursorCell = 62;
  return false;
}

void LoadClockRule(PanelKeyContext& c, int rule) { LoadClockRuleDigits(SelProgram(c), rule); }

bool StepRuleChoice(PanelKeyContext& c) {
  int& rule = Edit(c, kRuleCell);
  // Steps 0, 1, 2, 3 and back to 0.
  rule = rule + 1 > 3 ? 0 : rule + 1;
  // The rule's digits are loaded before the redraw because the form is drawn from the edit digits,
  // not from the stored rule.
  LoadClockRule(c, rule);
  RenderLabelFormScreen(c);
  return false;
}

// --- the password ------------------------------------------------------------------------------------

bool OpenPassword(PanelKeyContext& c) {
  // Set before the render, which draws the password by its sub-state.
  SelProgram(c).m_nPanelSubState = kSelEdit;
  RenderPasswordScreen(c);
  // The cursor blinks the digit typed there, not the mask it stood on.
  KeepCursorGlyph(c);
  return true;
}
// Used for the prompt and the running menu's password item, so that digits left by another
// screen's edit do not show up as typed ones. Item 12 opens without this clearing.
bool OpenClearedPassword(PanelKeyContext& c) {
  ClearEditCells(c);
  return OpenPassword(c);
}

// --- data registers --------------------------------------------------------------------------------

/// A register's value from its first value column on: its record's three
/// value bytes into the edit digits of the window line.
bool OpenRegister(PanelKeyContext& c) {
  CLADProgram& p = SelProgram(c);
  const int line = p.m_nCursorCell / 16;
  // With signed registers the value field starts one column earlier, at 5, to include the sign's
  // column.
  const int firstColumn = p.m_nDrSigned != 0 ? 5 : 6;
  const int windowLine = line - c.panel.m_nDrTopLine;
  const std::span<const std::uint8_t> record = p.m_drParams.Record(line + 1);
  // No edit opens when the cursor is left of the value, the register has no record or its line is
  // outside the four lines in view. The key still repaints, and the sub-state stays 0.
  if (p.m_nCursorCell % 16 < firstColumn || record.empty() || windowLine < 0 || windowLine > 3) return true;
  // The cell under the cursor gets its glyph back before anything else is drawn.
  PutBackCursorGlyph(c);
  // The edit starts from the stored value, not from a running one shown over it.
  if (SelRunning(c)) c.panel.RenderDataRegisterScreen(p);
  const int e = 16 * windowLine;
  // The record's byte 1 holds two digits, one in each half: 0x12 gives 1 and 2. Bytes 2 and 3 go
  // over whole, so four edit cells are filled from cell 16 * windowLine on.
  Edit(c, e) = record[1] >> 4;
  Edit(c, e + 1) = record[1] & 0x0F;
  Edit(c, e + 2) = record[2];
  Edit(c, e + 3) = record[3];
  // Sub-state 1 sends the next OK to DataRegisterKeys and makes the next SEL step the source
  // instead of opening the edit again.
  p.m_nPanelSubState = 1;
  KeepCursorGlyph(c);
  return true;
}

bool StepRegisterSource(PanelKeyContext& c) {
  // Has to come before the source is stepped, because that rewrites the field's cells and can move
  // the cursor.
  PutBackCursorGlyph(c);
  const int line = SelProgram(c).m_nCursorCell / 16;
  // The field is five cells wide from column 6. A negative result means there is no new cursor
  // cell, and the cursor stays where it was.
  if (const int cursor = CycleParamSource(Lcd(c), 16 * line + 6, 5, SelProgram(c).IsQM3Family()); cursor >= 0) {
    SelProgram(c).m_nCursorCell = cursor;
  }
  // Column 5 is where a signed value starts; it is blanked so that no sign is left in front of the
  // source.
  Lcd(c).Set(16 * line + 5, PanelGlyph::kBlank);
  KeepCursorGlyph(c);
  return true;
}

// --- settings screens ---------------------------------------------------------------------------------

bool OpenSystemSettings(PanelKeyContext& c) {
  CLADProgram& p = SelProgram(c);
  // Digits and sub-state are both set before the render, which draws the page being edited from
  // them.
  LoadSystemSettingDigits(p, c.panel.m_nSettingPage);
  p.m_nPanelSubState = kSelEdit;
  c.panel.RenderSystemSettingScreen(p);
  KeepCursorGlyph(c);
  return true;
}

bool OpenClock(PanelKeyContext& c) {
  CLADProgram& p = SelProgram(c);
  PutBackCursorGlyph(c);
  // Cell 0 tells which of the two clock pages is shown, and so whether the relay's clock or the
  // rule is opened for editing.
  if (Lcd(c).Get(0) == kClockPageMark) {
    // The date and time come from the relay, so without a link there is nothing to edit. The
    // cursor glyph is taken again and the sub-state is left alone.
    if (p.m_bLinked.load() == 0) {
      KeepCursorGlyph(c);
      return true;
    }
    // The century is fixed: cells 18 and 19 hold 2 and 0, and the relay's clock values follow from
    // cell 20.
    Edit(c, 18) = 2;
    Edit(c, 19) = 0;
    SettingsKeys::LoadRelayClock(c, 20);
    p.m_nPanelSubState = kSelEdit;
    c.panel.RenderRtcScreen(p);
    p.m_nCursorCell = 21;
  } else {
    ClearEditCells(c);
    // The stored mode becomes the rule choice in cell 16, the digit StepRuleChoice counts on from.
    // The clearing above comes first, or it would wipe this value.
    Edit(c, kRuleCell) = p.m_nDstMode;
    LoadClockRule(c, p.m_nDstMode);
    p.m_nPanelSubState = kSelEdit;
    RenderLabelFormScreen(c);
    p.m_nCursorCell = kRuleCell;
  }
  KeepCursorGlyph(c);
  return true;
}

bool OpenAnalogSettings(PanelKeyContext& c) {
  CLADProgram& p = SelProgram(c);
  // Offset of the channel pair shown: the 5 and 6 page gives 4, so the loop below reads records 5
  // and 6. Without a page flag it reads records 1 and 2.
  const int channel = c.keypad.m_bAnalogPage34 != 0 ? 2 : c.keypad.m_bAnalogPage56 != 0 ? 4
                                                    : c.keypad.m_bAnalogPage78 != 0 ? 6 : 0;
  static constexpr std::array<int, 2> kFirstCells = {11, 43};
  for (int k = 0; k < 2; ++k) {
    AnalogSettingToDigits(ReadAnalogSetting(p.m_analogParams.Record(channel + k + 1)), p.m_anPanelDigits,
                          kFirstCells[static_cast<std::size_t>(k)]);
  }
  p.m_nPanelSubState = kSelEdit;
  RenderAnalogSettingScreen(c);
  KeepCursorGlyph(c);
  return true;
}

bool OpenNetworkValue(PanelKeyContext& c) {
  NetworkPanelPages pages(Lcd(c), SelProgram(c), c.panel.m_nCursorGlyph);
  // The menu item is turned into a network item counted from the ladder menu's first one; the rows
  // call this for items 17 to 19.
  pages.OnSel(NetworkItemOf(SelProgram(c).m_nMenuItem, kLadderFirstNetworkItem));
  return true;
}

// clang-format off
constexpr PanelKeyRow kSelRows[] = {
    // level item  sub    gen run alt guard              handler
    {2,    9,    kSelEdit, -1, 0,  -1, OnRelayClockCells,  ToggleCells61And62},
    {2,    7,    kSelEdit, -1, 1,  -1, OnRuleChoice,       StepRuleChoice},
    {2,    10,   kSelEdit, -1, -1, -1, OnRuleChoice,       StepRuleChoice},
    {kSelAny, kSelAny, kSelEdit, -1, -1, -1, nullptr,            Silent},
    {2,    1,    kSelAny,  -1, -1, -1, SelRunning,            Silent},
    {kSelAny, kSelAny, kSelAny,  -1, -1, -1, SelPrompt,             OpenClearedPassword},
    {1,    kSelAny, kSelAny,  -1, -1, -1, Shortcut,           OpenPassword},
    {2,    kSelAny, kSelAny,  -1, -1, 1,  nullptr,            RepaintOnly},
    // The LCD ladder.
    {2,    1,    kSelAny,  -1, -1, -1, FiveContact,        Silent},
    {2,    1,    0,     -1, -1, -1, nullptr,            LcdLadderKeys::Sel},
    {2,    1,    1,     -1, -1, -1, nullptr,            LcdLadderKeys::Sel},
    {2,    2,    0,     -1, -1, -1, nullptr,            LcdLadderKeys::Sel},
    {2,    2,    1,     -1, -1, -1, nullptr,            LcdLadderKeys::Sel},
    // Block screens: a field's edit, its forms, the kind choice.
    {2,    1,    3,     -1, -1, -1, nullptr,            BlockScreenKeys::Sel},
    {2,    1,    4,     -1, -1, -1, nullptr,            BlockScreenKeys::Sel},
    {2,    2,    3,     -1, -1, -1, nullptr,            BlockScreenKeys::Sel},
    {2,    2,    4,     -1, -1, -1, nullptr,            BlockScreenKeys::Sel},
    {2,    2,    5,     -1, -1, -1, nullptr,            BlockScreenKeys::Sel},
    {2,    3,    3,     -1, -1, -1, nullptr,            BlockFieldForms::SelRunParameter},
    {2,    3,    4,     -1, -1, -1, nullptr,            BlockFieldForms::SelRunParameter},
    {2,    3,    5,     -1, -1, -1, nullptr,            BlockFieldForms::SelRunParameter},
    // Data registers and the settings items.
    {2,    5,    0,     -1, -1, -1, nullptr,            OpenRegister},
    {2,    5,    1,     -1, -1, -1, nullptr,            StepRegisterSource},
    // The run menu's clock line is the clock screen of the stop menu's item 10.
    {2,    7,    kSelAny,  -1, 1,  -1, nullptr,            OpenClock},
    {2,    8,    kSelAny,  -1, -1, -1, OnClockShortcut,    OpenClock},
    {2,    8,    kSelAny,  -1, 1,  -1, nullptr,            OpenClearedPassword},
    {2,    9,    kSelAny,  -1, 0,  -1, nullptr,            OpenSystemSettings},
    {2,    10,   kSelAny,  -1, -1, -1, nullptr,            OpenClock},
    {2,    11,   kSelAny,  -1, 0,  -1, nullptr,            OpenAnalogSettings},
    {2,    12,   kSelAny,  -1, 0,  -1, nullptr,            OpenPassword},
    {2,    17,   kSelAny,  -1, 0,  -1, nullptr,            OpenNetworkValue},
    {2,    18,   kSelAny,  -1, 0,  -1, nullptr,            OpenNetworkValue},
    {2,    19,   kSelAny,  -1, 0,  -1, nullptr,            OpenNetworkValue},
};
// clang-format on

}  // namespace

// The table's order carries the rules: the two places where SEL acts during an edit come first,
// then a Silent row takes each other SEL in the edit sub-state, so loaded digits are not
// overwritten halfway. The running ladder and the password prompt follow, ahead of the menu items'
// own rows.
std::span<const PanelKeyRow> PanelKeyRows::Sel() noexcept { return kSelRows; }

}  // namespace qm
