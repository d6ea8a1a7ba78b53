// Up and Down on the FBD panel's data-register list (item 4): the cursor
// through the 240 lines, a line or, with SEL held, a page at a time, and the
// sign, a digit or a reference of the line whose value is edited.

#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdValueSteppers.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/RegisterListCursor.h>

#include <array>
#include <memory>

namespace qm {

namespace {

using namespace FbdKeySteps;
using Row = FbdKeyRow;

constexpr int kRegisterLineCells = 16;
constexpr int kRegisterSignColumn = 5;
constexpr int kLastDigitColumn = 10;

bool RegisterSelHeld(const FbdKeyPress& k) noexcept { return k.p.m_nFbdPanelWord != 0; }
int RegisterColumn(const FbdKeyPress& k) noexcept { return k.Cursor() % kRegisterLineCells; }
int LineStart(const FbdKeyPress& k) noexcept { return k.Cursor() - RegisterColumn(k); }

/// Up on the first line leaves the cursor where it stands (the ladder's list
/// goes to the register's number).
bool UpOnFirstLine(const FbdKeyPress& k) noexcept { return k.forward && !RegisterSelHeld(k) && k.Cursor() < kRegisterLineCells; }
bool ShowsReference(const FbdKeyPress& k) noexcept { return !IsDigit(k.Glyph(LineStart(k) + kRegisterSignColumn + 1)); }
bool OnValue(const FbdKeyPress& k) noexcept { return RegisterColumn(k) >= kRegisterSignColumn && RegisterColumn(k) <= kLastDigitColumn; }

bool Stay(FbdKeyPress& k) {
  k.Save();
  return true;
}

bool MoveInList(FbdKeyPress& k) {
  k.PutBack();
  RegisterListCursor::Move(k.lcd(), k.p.m_nCursorCell, k.panel.m_nDrTopLine, k.forward, RegisterSelHeld(k));
  k.Save();
  return true;
}

/// The operand stepper reads the cells of a screen, and tells a two-letter
/// operand (AQ01) from a one-letter one (Q01) by the place of its first cell
/// in the screen's four-cell columns. The list's operands start in column 6,
/// off that grid: the cursor's line is stepped two cells to the right on the
/// first line of a scratch screen and copied back.
bool StepReference(FbdKeyPress& k) {
  constexpr int kShift = 2;
  k.PutBack();
  const int first = LineStart(k);
  auto screen = std::make_unique<LcdBuffer>();
  for (int c = 0; c + kShift < kRegisterLineCells; ++c) screen->Set(c + kShift, k.lcd().Get(first + c));
  FbdValueSteppers::StepOperandField(*screen, RegisterColumn(k) + kShift, k.forward, k.p.m_aPanelBlockNames);
  for (int c = 0; c + kShift < kRegisterLineCells; ++c) k.lcd().Set(first + c, screen->Get(c + kShift));
  k.Save();
  return true;
}

bool StepValue(FbdKeyPress& k) {
  k.PutBack();
  PanelCellRules::StepRegisterField(k.lcd(), k.Cursor(), k.forward, k.p.m_nDrSigned != 0, k.p.IsQM3Family(),
                                    kRegisterSignColumn, PanelCellRules::RegisterDownWrap::TensBelowLimit);
  k.Save();
  return true;
}

// The list rows match on screen 0 only; every other screen edits the cursor's line.
const std::array kRegisterRows{
    Row{.screen = 0, .when = &UpOnFirstLine, .then = &Stay},
    Row{.screen = 0, .then = &MoveInList},
    Row{.when = &ShowsReference, .then = &StepReference},
    Row{.when = &OnValue, .then = &StepValue},
    Row{.then = &Stay},
};

}  // namespace

namespace FbdKeyRows {
std::span<const FbdKeyRow> RegisterList() noexcept { return kRegisterRows; }
}  // namespace FbdKeyRows

}  // namespace qm
