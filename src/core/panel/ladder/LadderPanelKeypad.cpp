#include "LadderPanelKeypad.h"

#include "LadderPanel.h"

#include <core/model/CLADProgram.h>
#include <core/panel/PanelKeyHost.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

/// Keypad digits 1..9 to key indices, laid out as the relay's keys sit:
/// 7 DEL, 9 SEL, 1 ESC, 3 OK, 8 Up, 2 Down, 4 Left, 6 Right (5 is no key).
constexpr std::array<int, 10> kKeyOfDigit = {-1, 2, 5, 3, 6, -1, 7, 0, 4, 1};

bool Matches(int column, int value) noexcept { return column == PanelKeyRow::kAny || column == value; }
bool MatchesFlag(int column, bool value) noexcept { return column < 0 || (column != 0) == value; }

std::span<const PanelKeyRow> RowsOf(int key) noexcept {
  switch (static_cast<PanelKey>(key)) {
    case PanelKey::Del: return PanelKeyRows::Del();
    case PanelKey::Sel: return PanelKeyRows::Sel();
    case PanelKey::Esc: return PanelKeyRows::Esc();
    case PanelKey::Ok: return PanelKeyRows::Ok();
    case PanelKey::Up:
    case PanelKey::Down: return PanelKeyRows::UpDown();
    case PanelKey::Left:
    case PanelKey::Right: return PanelKeyRows::LeftRight();
  }
  return {};
}

/// The Ctrl latch works on the main screen's first status page while the
/// arrow keys act as Z01..Z04 and no monitor runs.
bool ZLatchActive(const CLADProgram& p) noexcept {
  return p.m_nPanelMode != 0 && p.m_nPanelLevel == 1 && p.m_nStatusPage == 0 && p.m_nZSet == 1 &&
         p.m_bMonitoring.load() == 0;
}

}  // namespace

LadderPanelKeypad::LadderPanelKeypad(ProgramSource source, LadderPanel& panel, PanelKeyHost& host) noexcept
    : m_source(std::move(source)), m_panel(panel), m_host(host) {}

CLADProgram* LadderPanelKeypad::Program() const { return m_source ? m_source() : nullptr; }

int LadderPanelKeypad::KeyOfDigit(int digit) noexcept {
  return digit >= 0 && digit <= 9 ? kKeyOfDigit[static_cast<std::size_t>(digit)] : -1;
}

const PanelKeyRow* LadderPanelKeypad::MatchRow(std::span<const PanelKeyRow> rows,
                                               const PanelKeyContext& c) noexcept {
  const CLADProgram& p = c.program;
  for (const PanelKeyRow& row : rows) {
    if (!Matches(row.level, p.m_nPanelLevel) || !Matches(row.item, p.m_nMenuItem) ||
        !Matches(row.subState, p.m_nPanelSubState)) {
      continue;
    }
    if (!MatchesFlag(row.generation, p.IsQM3Family()) || !MatchesFlag(row.run, p.m_nPanelRunState != 0) ||
        !MatchesFlag(row.alt, c.keypad.m_bAltKeyMode != 0)) {
      continue;
    }
    if (row.guard != nullptr && !row.guard(c)) continue;
    return &row;
  }
  return nullptr;
}

bool LadderPanelKeypad::PressKey(int key) {
  CLADProgram* p = Program();
  if (p == nullptr || m_bInKey || key < 0 || key > 7) return false;
  m_bInKey = true;
  m_host.SetCursor(PanelCursor::kHand);
  bool repaint = true;
  if (p->m_nTimedPanelFlag != 0) {
    // The press only ends the notice; the screen's sub-state stays.
    const int subState = p->m_nPanelSubState;
    m_panel.CancelTimedNotice(*p);
    p->m_nPanelSubState = subState;
  } else {
    // A key during one of the LCD ladder's notices ends it first, then acts on
    // the lines: the screen put back at the end of the second would otherwise
    // undo what the key typed.
    if (m_panel.LineNoticeShown()) m_panel.EndLineNotice(*p);
    if (m_panel.CellNoticeShown()) m_panel.EndCellNotice(*p);
    if (m_panel.m_bTempScreen != 0) m_panel.EndTemporaryScreen(*p);
    PanelKeyContext context{*p, m_panel, m_host, *this, key == static_cast<int>(PanelKey::Up),
                            key == static_cast<int>(PanelKey::Right)};
    if (const PanelKeyRow* row = MatchRow(RowsOf(key), context); row != nullptr && row->handler != nullptr) {
      repaint = row->handler(context);
    }
    // Whatever a row did, the cursor and the windows stay inside the buffer.
    p->m_nCursorCell = std::clamp(p->m_nCursorCell, 0, LcdBuffer::kCells - 1);
    m_panel.m_nMenuTopLine = LcdBuffer::ClampTop(m_panel.m_nMenuTopLine);
    m_panel.m_nPageTopLine = LcdBuffer::ClampTop(m_panel.m_nPageTopLine);
    m_panel.m_nDrTopLine = LcdBuffer::ClampTop(m_panel.m_nDrTopLine);
  }
  m_bInKey = false;
  if (repaint) m_host.Repaint();
  return true;
}

void LadderPanelKeypad::OnPanelKeyEsc() { PressKey(static_cast<int>(PanelKey::Esc)); }

// --- mouse --------------------------------------------------------------------------

void LadderPanelKeypad::OnPanelButtonDown(Point point, int flags) {
  CLADProgram* p = Program();
  m_panel.m_nPressedKey = m_panel.m_geometry.HitKey(point);
  if (p != nullptr) PressZKey(*p, m_panel.m_nPressedKey);
  if (m_panel.m_nPressedKey >= 0) {
    m_host.SetCursor(PanelCursor::kHand);
    m_panel.m_bKeyPressed = 1;
  }
  if (p != nullptr && p->m_bSimulating != 0 && OverSimInput(*p, point, true)) m_host.SetCursor(PanelCursor::kHand);
  if (m_bAltKeyMode != 0) m_host.SetCursor(PanelCursor::kAltMode);
  if (p != nullptr && m_panel.m_nPressedKey == static_cast<int>(PanelKey::Sel) && p->m_nPanelLevel == 1 &&
      p->m_nPasswordEntry == 0) {
    PressHmiSel(*p, flags);
  }
}

void LadderPanelKeypad::OnPanelButtonUp(Point point, int /*flags*/) {
  m_panel.m_bKeyPressed = 0;
  // The key under the release point counts, whatever key the button went down on.
  const int key = m_panel.m_geometry.HitKey(point);
  PressKey(key);
  if (CLADProgram* p = Program(); p != nullptr) {
    if (!ReleaseZKeys(*p, key)) return;
    if (p->m_bMonitoring.load() == 0) ClickSimInput(*p, point);
  }
  if (m_bAltKeyMode != 0) m_host.SetCursor(PanelCursor::kAltMode);
}

void LadderPanelKeypad::OnPanelMouseMove(Point point, int flags) {
  m_panel.m_bKeyPressed = 0;
  if (m_bAltKeyMode != 0) {
    m_host.SetCursor(PanelCursor::kAltMode);
    return;
  }
  m_panel.m_nPressedKey = m_panel.m_geometry.HitKey(point);
  if (m_panel.m_nPressedKey >= 0) {
    m_host.SetCursor(PanelCursor::kHand);
    if (flags == PanelInputFlag::kLeftButton) m_panel.m_bKeyPressed = 1;
    return;
  }
  const CLADProgram* p = Program();
  const bool overInput = p != nullptr && p->m_bSimulating != 0 && OverSimInput(*p, point, false);
  m_host.SetCursor(overInput ? PanelCursor::kHand : PanelCursor::kArrow);
}

void LadderPanelKeypad::OnPanelRButtonDown(Point /*point*/) {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  const int item = p->m_nMenuItem;
  const int sub = p->m_nPanelSubState;
  bool toggle = p->m_nPanelLevel == 1;
  if (p->m_nPanelLevel == 2) {
    if (p->m_bHmiEditMode == 0 && (item == 1 || item == 2 || item == 8)) {
      // ESC first ends a cell edit of the LCD ladder and draws it again.
      if (item == 1 && sub == 1) OnPanelKeyEsc();
      toggle = true;
    }
    if ((item == 5 && sub == 0) || (item == 3 && sub == 3)) toggle = true;
  }
  if (toggle) m_bAltKeyMode ^= 1;
  if (m_bAltKeyMode != 0) m_host.SetCursor(PanelCursor::kAltMode);
}

void LadderPanelKeypad::OnPanelRButtonUp(Point /*point*/) {
  if (m_bAltKeyMode != 0) m_host.SetCursor(PanelCursor::kAltMode);
}

// --- keyboard -----------------------------------------------------------------------

int LadderPanelKeypad::KeyAtCentre(int key) const noexcept {
  if (key < 0) return -1;
  const PanelGeometry& g = m_panel.m_geometry;
  const Point centre = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
  return g.HitKey(centre);
}

void LadderPanelKeypad::HighlightNumpadKey(int digit) {
  const int key = KeyOfDigit(digit);
  if (key < 0) return;
  const PanelGeometry& g = m_panel.m_geometry;
  m_host.MovePointerTo(g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])]);
  m_panel.m_nPressedKey = KeyAtCentre(key);
  if (m_panel.m_nPressedKey >= 0) {
    m_host.SetCursor(PanelCursor::kHand);
    m_panel.m_bKeyPressed = 1;
  }
  m_host.Repaint();
}

void LadderPanelKeypad::DispatchNumpadKey(int digit) {
  const int key = KeyOfDigit(digit);
  if (key < 0) return;
  // The keypad path repaints whatever the key did, also where its row does not.
  PressKey(KeyAtCentre(key));
  m_host.Repaint();
}

void LadderPanelKeypad::OnPanelControlKey(bool down) {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  auto& keys = p->m_elemStates.anZ;
  if (down) {
    if (ZLatchActive(*p) && std::all_of(keys.begin(), keys.end(), [](int on) { return on == 0; })) m_bZKeyLatch = 1;
    return;
  }
  // The inputs Ctrl held go with Ctrl, wherever the panel has gone meanwhile:
  // kept, they stayed on and the next clicks only toggled them.
  if (m_bZKeyLatch == 0) return;
  m_bZKeyLatch = 0;
  keys.fill(0);
  m_host.Repaint();
}

}  // namespace qm
