/*
 * Turns mouse, keyboard and menu input on the ladder into edits of the current program. SpotAt
 * maps a point to a display row and column, which become a byte offset in the grid or link area;
 * the armed tool, m_nTool, then decides whether LadderRowEdits or a dialog of the editor does the
 * work. Keys take the same route through a point inside the cursor's cell. An edit moves the
 * cursor mark before it pushes an undo snapshot, because the snapshot includes the marks. While
 * the program runs, the grid bytes are left alone, and in panel mode mouse and keys go to the
 * panel input.
 */
#include "LadderEditController.h"

#include "ElementLetters.h"
#include "LadderAnnotationPainter.h"
#include "LadderEditHost.h"
#include "LadderKeyTable.h"
#include <core/device/AqOutputModel.h>
#include <core/model/LadderProgramExtras.h>
#include "LadderRowEdits.h"
#include "LadderRows.h"
#include "LadderUndo.h"
#include "LadderViewState.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/LinkDigits.h>
#include <core/model/MessageText.h>
#include <core/platform/Archive.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace qm {

namespace {

constexpr int kRow = LadderGeometry::kRowPitch;
constexpr int kTop = LadderGeometry::kGridTop;
constexpr std::uint8_t kEditBlank = ' ';
constexpr std::uint8_t kEditJoined = '-';

constexpr int kDeleteQuestionText = 61516;
constexpr int kMessageCaption = 61517;
constexpr int kOutOfRangeText = 61630;
constexpr int kErrorCaption = 61524;
constexpr int kOtherLayoutText = 65201;
constexpr int kRowLimitText = 65475;

/// The operand comments as stored: what a read-only coil editor may change.
std::vector<std::uint8_t> StoredCoilNotes(const CLADProgram& program) {
  // Written to memory so that the states before and after a dialog can be compared byte by byte.
  Archive::Writer ar;
  if (program.m_pElemNote) program.m_pElemNote->SaveNotes(ar);
  return ar.release();
}
// Rounds down, where plain division rounds toward zero: -1 by 10 gives -1 instead of 0. Points
// above or left of the grid thus get a negative row or column and are not taken for the first one.
// The divisor must be positive.
int FloorDiv(int a, int b) noexcept { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool EditIsEmptyByte(std::uint8_t b) noexcept { return b == kEditBlank || b == 0; }

// These states sit in byte 3 of a grid cell, in the place where a plain horizontal line has '-'.
bool IsLinkState(std::uint8_t b) noexcept {
  return b == kConnectorDown || b == kConnectorThrough || b == kConnectorEnd;
}

// These tools act on whole rows, so they also work on comment rows and over link columns, where
// other tools are turned away.
bool IsRowTool(int tool) noexcept {
  return tool == LadderTool::Delete || tool == LadderTool::Insert || tool == LadderTool::Comment;
}

/// Bands of x - X0 (exclusive bounds) where a contact tool shows its cursor.
constexpr std::array<std::pair<int, int>, 5> kContactBands = {
    {{-20, 41}, {105, 167}, {229, 291}, {353, 415}, {477, 539}}};
// Exclusive bounds of the gap between the first two contacts. CursorAt shifts them by one contact
// pitch for each further gap.
constexpr int kLinkBandLeft = 42;
constexpr int kLinkBandRight = 104;

// Sixteen characters hold any 32-bit int with its sign, so the conversion cannot run out of room.
std::string NumberText(int value) {
  char buffer[16];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
  return std::string(buffer, result.ptr);
}

// A text without the searched part, such as a translation that lacks it, stays unchanged.
void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

/// The delete question with the display row (from 1) as three digits.
std::string DeleteQuestion(int row) {
  // Row 7 becomes "007", while longer numbers stay whole. The placeholder is replaced as plain
  // text, so the loaded string is never used as a format.
  std::string number = NumberText(row);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  std::string text = LoadString(kDeleteQuestionText);
  ReplaceFirst(text, "%.3d", number);
  return text;
}

/// Element type of a coil cell, the empty coil and K included.
int CoilTypeOfCell(std::uint8_t prefix, std::uint8_t letter) noexcept {
  // A blank letter means an empty coil whatever the prefix byte holds, so it is tested before the
  // letter pair is looked up.
  if (letter == kEditBlank) return ElemType::EmptyCoil;
  if (letter == 'K') return ElemType::K;
  return ElementTypeFromLetters(static_cast<char>(prefix), static_cast<char>(letter));
}

/// Bytes 0 and 1 of a coil cell for an element type; none for a type that
/// writes nothing (the empty coil).
std::optional<std::pair<std::uint8_t, std::uint8_t>> CoilLetters(int type, std::uint8_t prefix) noexcept {
  // One-letter types keep the given prefix in byte 0. Two-letter types need both bytes for their
  // name, so AS gives 'A' and 'S' and the prefix is dropped.
  switch (type) {
    case ElemType::Q: return std::pair{prefix, std::uint8_t{'Q'}};
    case ElemType::Y: return std::pair{prefix, std::uint8_t{'Y'}};
    case ElemType::M: return std::pair{prefix, std::uint8_t{'M'}};
    case ElemType::T: return std::pair{prefix, std::uint8_t{'T'}};
    case ElemType::C: return std::pair{prefix, std::uint8_t{'C'}};
    case ElemType::R: return std::pair{prefix, std::uint8_t{'R'}};
    case ElemType::G: return std::pair{prefix, std::uint8_t{'G'}};
    case ElemType::H: return std::pair{prefix, std::uint8_t{'H'}};
    case ElemType::P: return std::pair{prefix, std::uint8_t{'P'}};
    case ElemType::L: return std::pair{prefix, std::uint8_t{'L'}};
    case ElemType::N: return std::pair{prefix, std::uint8_t{'N'}};
    case ElemType::F: return std::pair{prefix, std::uint8_t{'F'}};
    case ElemType::K: return std::pair{prefix, std::uint8_t{'K'}};
    case ElemType::S: return std::pair{prefix, std::uint8_t{'S'}};
    case ElemType::AS: return std::pair{std::uint8_t{'A'}, std::uint8_t{'S'}};
    case ElemType::MD: return std::pair{std::uint8_t{'M'}, std::uint8_t{'D'}};
    case ElemType::PI: return std::pair{std::uint8_t{'P'}, std::uint8_t{'I'}};
    case ElemType::MX: return std::pair{std::uint8_t{'M'}, std::uint8_t{'X'}};
    case ElemType::AR: return std::pair{std::uint8_t{'A'}, std::uint8_t{'R'}};
    case ElemType::DR: return std::pair{std::uint8_t{'D'}, std::uint8_t{'R'}};
    case ElemType::MU: return std::pair{std::uint8_t{'M'}, std::uint8_t{'U'}};
    case ElemType::LG: return std::pair{std::uint8_t{'L'}, std::uint8_t{'G'}};
    case ElemType::MV: return std::pair{std::uint8_t{'M'}, std::uint8_t{'V'}};
    case ElemType::CV: return std::pair{std::uint8_t{'C'}, std::uint8_t{'V'}};
    default: return std::nullopt;
  }
}

bool IsArrowKey(LadderKey key) noexcept {
  return key == LadderKey::Left || key == LadderKey::Right || key == LadderKey::Up || key == LadderKey::Down;
}

bool IsNavigationKey(LadderKey key) noexcept {
  switch (key) {
    case LadderKey::Left: case LadderKey::Right: case LadderKey::Up: case LadderKey::Down:
    case LadderKey::PageUp: case LadderKey::PageDown: case LadderKey::Home: case LadderKey::End:
      return true;
    default: return false;
  }
}

// Letters are expected in upper case. 'B' is not taken, so OnKeyDown returns false for it, also
// together with Ctrl.
bool IsEditKey(const LadderKeyEvent& key) noexcept {
  switch (key.key) {
    case LadderKey::Enter: case LadderKey::Insert: case LadderKey::Delete: return true;
    case LadderKey::Letter: return key.letter >= 'A' && key.letter <= 'Z' && key.letter != 'B';
    default: return false;
  }
}

// The digits around the 5 on the numeric pad. The key-down and key-up paths both use this test, so
// a key that is highlighted is also the one dispatched.
bool IsPanelDigit(const LadderKeyEvent& key) noexcept {
  return key.key == LadderKey::Numpad && key.digit >= 1 && key.digit <= 9 && key.digit != 5;
}

/// Grid offset of the program line of a display row; -1 outside the lines.
int LineBaseOfRow(const CLADProgram& program, int row) noexcept {
  // A comment row has no line of its own: the subtraction yields the line that follows it. Comment
  // rows must therefore be ruled out separately before the offset is used for an edit.
  if (row < 0 || row >= kMaxDisplayRows) return -1;
  const int line = row - CommentRowsAbove(program, row);
  return line < program.m_lineCount ? program.LineOffset(line) : -1;
}

}  // namespace

/// Where a point lies in the ladder.
struct LadderEditController::Spot {
  int row = 0;
  // Even columns are contacts, odd ones the link gaps between them, and the coil comes last:
  // column 6 with three contacts, 10 with five.
  int column = 0;
  int dx = 0;  ///< x - X0
  bool inLadder = false;
  bool inCoilBand = false;
  bool inRows = false;  ///< row is a display row in use
  bool comment = false;
  int coilColumn = 0;
};

// --- construction ------------------------------------------------------------

LadderEditController::LadderEditController(LadderProgramSource source, LadderViewState& view, LadderEditHost& host)
  : m_programSource(std::move(source)), m_view(view), m_host(host) {}

LadderEditController::~LadderEditController() = default;

void LadderEditController::SetElementEditor(LadderElementEditor* editor) noexcept { m_pEditor = editor; }

void LadderEditController::SetPanelInput(LadderPanelInput* panel) noexcept { m_pPanel = panel; }

// A null editor falls back to the built-in default, so callers need no null test. Panel works the
// same way.
LadderElementEditor& LadderEditController::Editor() noexcept {
  return m_pEditor != nullptr ? *m_pEditor : m_defaultEditor;
}

LadderPanelInput& LadderEditController::Panel() noexcept { return m_pPanel != nullptr ? *m_pPanel : m_defaultPanel; }

// A negative column or row means that no press is pending; a drag resets both once it has become a
// marked range.
std::optional<GridCell> LadderEditController::PressCell() const noexcept {
  if (m_nPressColumn < 0 || m_nPressRow < 0) return std::nullopt;
  return GridCell{m_nPressColumn, m_nPressRow};
}

CLADProgram* LadderEditController::Program() const { return m_programSource ? m_programSource() : nullptr; }

LadderGeometry LadderEditController::Geometry(const CLADProgram& program) const noexcept {
  return LadderGeometry::ForProgram(program, m_view.m_rcView);
}

// Rows and columns may come out negative or past the ladder, so callers test inLadder, inRows or
// the column range before they turn a spot into an offset.
LadderEditController::Spot LadderEditController::SpotAt(const CLADProgram& program, Point point) const {
  const LadderGeometry g = Geometry(program);
  Spot s;
  s.dx = point.x - g.originX();
  s.row = FloorDiv(point.y - kTop, kRow);
  // Columns begin 20 pixels left of the origin: dx -20 is the first point of column 0, and dx -21
  // gives column -1.
  s.column = FloorDiv(s.dx + 20, LadderGeometry::kColumnPitch);
  s.coilColumn = g.coilColumn();
  const int width = g.ladderWidth();
  s.inLadder = s.dx > -20 && s.dx < width && point.y > kTop;
  // The coil band is measured from the right edge and not from the column, so the two need not
  // change at the same pixel.
  s.inCoilBand = s.dx > width - 61 && s.dx < width + 1 && point.y > kTop;
  s.inRows = s.row >= 0 && s.row < RowsInUse(program);
  s.comment = IsCommentRow(program, s.row);
  return s;
}

// Empty when no cursor is found within the rows in use, for example after rows have been removed
// above it. Callers must handle that case.
std::optional<GridCell> LadderEditController::Cursor(const CLADProgram& program) const {
  return m_view.CursorCell(RowsInUse(program));
}

// Only the mark at "from" is cleared, so it must be the cell marked now; otherwise two marks
// remain. Cells outside the table are skipped.
void LadderEditController::MoveCursor(const GridCell& from, const GridCell& to) {
  if (from.column >= 0 && from.column < kCursorColumns && from.row >= 0 && from.row < kMaxDisplayRows) {
    m_view.m_Marks[static_cast<std::size_t>(from.row)][static_cast<std::size_t>(from.column)] = 0;
  }
  if (to.column >= 0 && to.column < kCursorColumns && to.row >= 0 && to.row < kMaxDisplayRows) {
    m_view.m_Marks[static_cast<std::size_t>(to.row)][static_cast<std::size_t>(to.column)] = 1;
  }
}

// Gives a point that SpotAt maps back to the same cell, which lets keys reuse the mouse path. For
// column 0, x is 10 left of the origin; SpotAt adds 20, gets 10, and so lands in column 0 again.
Point LadderEditController::ClickPoint(const CLADProgram& program, const GridCell& cell) const {
  return {Geometry(program).originX() + LadderGeometry::kColumnPitch * cell.column - 10, kRow * cell.row + 30};
}

bool LadderEditController::IsOverGrid(const CLADProgram& program, Point point) const {
  const LadderGeometry g = Geometry(program);
  return point.x > g.leftRailX() && point.x < g.originX() + g.ladderWidth() && point.y > kTop;
}

// --- services ----------------------------------------------------------------

void LadderEditController::PushLadderUndo() {
  // The cursor marks are part of the snapshot. Move the cursor first and push afterwards, or an
  // undo and redo would bring back the old cursor place.
  if (CLADProgram* p = Program()) LadderUndo::Push(*p, m_view.m_Marks.array());
}

void LadderEditController::RecountUsedElements() {
  if (CLADProgram* p = Program()) p->RecountUsage();
}

// The position is read before the new layout and set again after it, so a relayout does not make
// the view jump.
void LadderEditController::RelayoutKeepScroll() {
  const int y = m_host.ScrollY();
  m_host.Relayout();
  m_host.SetScrollY(y);
}

// Needed after undo and redo, which can replace the program with one that has fewer rows than the
// cursor's row.
void LadderEditController::KeepCursorShown() {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  // A cursor left past the program's rows goes to its first cell.
  if (!Cursor(*p)) m_view.SetSingleMark({0, 0});
  RelayoutKeepScroll();
  if (const std::optional<GridCell> cursor = Cursor(*p)) ScrollLineIntoView(cursor->row);
}

// The common ending of an edit. The recount goes first, because the purge drops the fields of
// blocks that are no longer used and needs the current counts for it.
void LadderEditController::Tail() {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  p->RecountUsage();
  p->PurgeHmiFieldsOfUnusedBlocks();
  RelayoutKeepScroll();
}

// Scrolls by as few rows as needed. With last at 10, row 10 lies beyond 9 and moves the view by 10
// - 10 + 1 = 1 row; a row already inside the view changes nothing.
void LadderEditController::ScrollLineIntoView(int row) {
  const int y = m_host.ScrollY();
  const int first = y / kRow;
  const int last = (y + m_host.ClientHeight() - kTop) / kRow;
  if (row > last - 1) {
    m_host.SetScrollY(y + (row - last + 1) * kRow);
  } else if (row < first) {
    m_host.SetScrollY(y + (row - first) * kRow);
  }
}

// Differs from ScrollLineIntoView in two ways: it lays out anew, with the visible rows taken
// before that, and it keeps one more row free at the bottom. With first 4 and ten rows of height,
// last is 14, so row 13 scrolls by 13 - 14 + 2 = 1 row.
void LadderEditController::ApplyScrollRule(int row) {
  const int y = m_host.ScrollY();
  const int first = y / kRow;
  const int last = first + m_host.ClientHeight() / kRow;
  m_host.Relayout();
  if (row > last - 2) {
    m_host.SetScrollY(y + (row - last + 2) * kRow);
  } else if (row < first) {
    m_host.SetScrollY(y + (row - first) * kRow);
  } else {
    m_host.SetScrollY(y);
  }
}

// Turns the visible display rows into program lines with some margin on both sides. Scrolled to
// row 10 without comment rows and 20 rows high, it gives 8 and 8 + 20 + 3 = 31. The clamping comes
// last, so a negative first still counts in last. Without a program both are 0.
void LadderEditController::GetVisibleProgramLines(int& first, int& last) const {
  first = 0;
  last = 0;
  const CLADProgram* p = Program();
  if (p == nullptr) return;
  const int top = m_host.ScrollY() / kRow;
  first = top - 2 - CommentRowsAbove(*p, top - 2);
  last = first + m_host.ClientHeight() / kRow + 3;
  first = std::max(first, 0);
  last = std::min(last, p->m_lineCount);
}

// Must follow a scroll, so that the stored monitor range matches the lines on view. In panel mode
// the range stays as it was.
void LadderEditController::OnViewportChanged() {
  CLADProgram* p = Program();
  if (p == nullptr || p->m_nPanelMode != 0) return;
  GetVisibleProgramLines(p->m_firstMonitorRow, p->m_lastMonitorRow);
}

// --- hit geometry ------------------------------------------------------------

int LadderEditController::CellIndexFromPoint(Point point) const {
  const CLADProgram* p = Program();
  if (p == nullptr) return -1;
  const Spot s = SpotAt(*p, point);
  if (!s.inRows || s.column < 0 || s.column > s.coilColumn) return -1;
  // A link column belongs to no cell, except for the row tools, which need only some cell of the
  // line: column 3 then gives cell 1, at base + 4.
  if (s.column % 2 == 1 && !IsRowTool(m_nTool)) return -1;
  const int base = LineBaseOfRow(*p, s.row);
  return base < 0 ? -1 : base + (s.column / 2) * kCellBytes;
}

int LadderEditController::LinkIndexFromPoint(Point point) const {
  const CLADProgram* p = Program();
  if (p == nullptr) return -1;
  const Spot s = SpotAt(*p, point);
  if (!s.inRows || s.comment || s.column < 0 || s.column >= s.coilColumn || s.column % 2 == 0) return -1;
  const int base = LineBaseOfRow(*p, s.row);
  // The connector is the last byte of the cell to the left of the gap: column 1 gives base + 3,
  // column 3 gives base + 7.
  return base < 0 ? -1 : base + ((s.column + 1) / 2) * kCellBytes - 1;
}

// --- cursor feedback ---------------------------------------------------------

std::optional<int> LadderEditController::CursorAt(Point point) const {
  // No value means that the pointer shape is left alone, as with a panel shown. The tests below
  // run in order, and a later one may replace the answer of an earlier one.
  const CLADProgram* p = Program();
  if (p == nullptr || p->m_nPanelMode != 0) return std::nullopt;
  const Spot s = SpotAt(*p, point);
  if (m_bSelect != 0) return s.inLadder ? LadderCursor::Grid : LadderCursor::Arrow;

  const bool five = p->m_bFiveContact != 0;
  const ToolCursors cursors = CursorsOfTool(m_nTool);
  if (s.inRows && s.comment && !IsRowTool(m_nTool)) return cursors.inactive;

  std::optional<int> cursor;
  if (IsContactTool(m_nTool, five) || m_nTool == LadderTool::HLine) {
    const int contacts = five ? 5 : 3;
    const bool onContact =
        point.y > kTop && s.inRows && !s.comment &&
        std::any_of(kContactBands.begin(), kContactBands.begin() + contacts,
                    [&](const auto& band) { return s.dx > band.first && s.dx < band.second; });
    cursor = onContact ? cursors.active
                       : (m_nTool == LadderTool::HLine ? LadderCursor::LineOff : LadderCursor::NoTool);
  }
  // A tool that fits both contacts and coils keeps its contact answer outside the coil band; only
  // a pure coil tool switches to the coil-only shape there.
  if (IsCoilTool(m_nTool, five) || m_nTool == LadderTool::Delete || m_nTool == LadderTool::Insert) {
    if (s.inCoilBand) {
      cursor = LadderCursor::CoilBand;
    } else if (!IsContactTool(m_nTool, five) && IsCoilTool(m_nTool, five)) {
      cursor = LadderCursor::CoilOnly;
    }
  }
  // Comes after the coil test because row tools act anywhere on the ladder: for Delete and Insert
  // this replaces the coil band shape.
  if (IsRowTool(m_nTool)) cursor = s.inLadder ? cursors.active : cursors.inactive;
  if (m_nTool == LadderTool::VLink) {
    const int contacts = five ? 5 : 3;
    bool onLink = false;
    for (int k = 0; k < contacts; ++k) {
      const int offset = LadderGeometry::kContactPitch * k;
      onLink = onLink || (s.dx > kLinkBandLeft + offset && s.dx < kLinkBandRight + offset);
    }
    cursor = onLink ? LadderCursor::LinkOn : LadderCursor::LinkOff;
  }
  return cursor;
}

void LadderEditController::FeedbackCursor(Point point) {
  if (const std::optional<int> cursor = CursorAt(point)) m_host.SetCursor(*cursor);
}

// --- mouse -------------------------------------------------------------------

void LadderEditController::Hover(const CLADProgram& program, Point point, bool suppressible) {
  LadderProgramExtras& extras = m_host.Extras();
  const Spot s = SpotAt(program, point);
  // The old row has to be found before Clear wipes it. When none is set, the result is the end of
  // the table, which is turned into -1 below.
  const auto before = std::find(extras.m_anHover.begin(), extras.m_anHover.end(), 1) - extras.m_anHover.begin();
  extras.m_anHover.Clear();
  int hovered = -1;
  if (s.column == s.coilColumn && s.inRows && !s.comment) {
    const auto row = static_cast<std::size_t>(s.row);
    if (suppressible && extras.m_anSuppressed[row] != 0) {
      // The first move after an unpin only lifts the suppression.
      extras.m_anSuppressed[row] = 0;
      m_host.InvalidateAnnotations();
    } else {
      extras.m_anHover[row] = 1;
      hovered = s.row;
    }
  }
  const int previous = before < kMaxDisplayRows ? static_cast<int>(before) : -1;
  // Repaints only when another row is hovered, since this runs on each mouse move.
  if (previous != hovered) m_host.InvalidateAnnotations();
}

void LadderEditController::OnMouseMove(Point point, bool leftHeld, int panelFlags) {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  if (p->m_nPanelMode != 0) {
    Panel().OnPanelMouseMove(point, panelFlags);
    return;
  }
  const Spot s = SpotAt(*p, point);
  // Follows the pointer, so the mark commands, which read m_nClickLine, act on the row last
  // pointed at.
  m_nClickLine = s.row;
  const bool press = m_nPressColumn >= 0 && m_nPressRow >= 0;
  const bool moved = s.column != m_nPressColumn || s.row != m_nPressRow;
  // Turns a drag into a marked range. Pressed on row 3 and dragged to row 5, the first move sets
  // start 3 and end 5 and forgets the press; later moves shift only the end. Moving within the
  // pressed cell marks nothing, so a plain click leaves no range.
  if (leftHeld && !IsProgramRunning(*p) && s.column >= 0 && s.column <= s.coilColumn && s.inRows) {
    if (m_view.m_bMarkStartSet == 0 && press && moved) {
      // The range starts at the row pressed, wherever the pointer left it.
      SetMark(m_view.m_nMarkStart, m_view.m_bMarkStartSet, m_nPressRow);
      SetMark(m_view.m_nMarkEnd, m_view.m_bMarkEndSet, s.row);
      m_nPressColumn = m_nPressRow = -1;
    } else if (m_view.m_bMarkStartSet != 0 && (!press || moved)) {
      SetMark(m_view.m_nMarkEnd, m_view.m_bMarkEndSet, s.row);
      m_nPressColumn = m_nPressRow = -1;
    }
  }
  Hover(*p, point, true);
  FeedbackCursor(point);
}

// Switches the annotation box of a coil on or off. Function elements are remembered by element key
// in m_hiddenBoxes, other coils by row in m_anPinned.
void LadderEditController::TogglePin(const CLADProgram& program, int row) {
  const int base = LineBaseOfRow(program, row);
  // Three bytes before the end of the line is byte 1 of the coil cell, its letter. An empty coil
  // has nothing to show.
  if (base < 0 || program.m_grid[static_cast<std::size_t>(base + program.m_bytesPerLine - 3)] == kEditBlank) return;
  LadderProgramExtras& extras = m_host.Extras();
  const auto r = static_cast<std::size_t>(row);
  const int key = LadderAnnotationPainter::FunctionBoxKey(program, row);
  if (key >= 0) {
    // A function element's box is hidden or shown by element, wherever its line moves.
    if (extras.m_hiddenBoxes.erase(key) == 0) extras.m_hiddenBoxes.insert(key);
    extras.m_anPinned[r] = 0;
  } else {
    extras.m_anPinned[r] = extras.m_anPinned[r] != 0 ? 0 : 1;
  }
  // If the box has just been switched off, hovering must be held back as well: the pointer is
  // still over the coil and would show the box again at once.
  if (key >= 0 ? extras.m_hiddenBoxes.contains(key) : extras.m_anPinned[r] == 0) {
    extras.m_anSuppressed[r] = 1;
    extras.m_anHover[r] = 0;
  }
  m_host.InvalidateAnnotations();
}

// Records each value that TogglePin may change, so that RestorePin can take the press back
// completely.
LadderEditController::PinBefore LadderEditController::PinStateOf(const CLADProgram& program, int row) const {
  const LadderProgramExtras& extras = m_host.Extras();
  const auto r = static_cast<std::size_t>(row);
  const int key = LadderAnnotationPainter::FunctionBoxKey(program, row);
  return {row, key >= 0 && extras.m_hiddenBoxes.contains(key), extras.m_anPinned[r], extras.m_anSuppressed[r],
          extras.m_anHover[r]};
}

void LadderEditController::RestorePin(const CLADProgram& program, const PinBefore& before) {
  if (before.row < 0 || before.row >= kMaxDisplayRows) return;
  LadderProgramExtras& extras = m_host.Extras();
  const auto r = static_cast<std::size_t>(before.row);
  // The key is worked out again from the program. For a row without a function element only the
  // row flags are put back.
  if (const int key = LadderAnnotationPainter::FunctionBoxKey(program, before.row); key >= 0) {
    if (before.hidden) {
      extras.m_hiddenBoxes.insert(key);
    } else {
      extras.m_hiddenBoxes.erase(key);
    }
  }
  extras.m_anPinned[r] = before.pinned;
  extras.m_anSuppressed[r] = before.suppressed;
  extras.m_anHover[r] = before.hover;
  m_host.InvalidateAnnotations();
}

// Marks and the remembered pin state are dropped first, so they never outlive the next press. The
// cursor mark and press cell are set before the tool runs, since the tool moves the cursor on from
// there.
void LadderEditController::OnLButtonDown(Point point, int panelFlags) {
  CLADProgram* p = Program();
  if (p != nullptr && p->m_nPanelMode != 0) {
    Panel().OnPanelButtonDown(point, panelFlags);
    return;
  }
  m_pinBeforePress = {};
  ClearMarks();
  m_nClickLine = -1;
  if (p == nullptr) return;
  const Spot s = SpotAt(*p, point);
  if (s.inLadder && s.inRows) {
    m_view.SetSingleMark({s.column, s.row});
    m_nPressColumn = s.column;
    m_nPressRow = s.row;
  }
  FeedbackCursor(point);
  RelayoutKeepScroll();
  // On a comment row the press still moves the cursor, but only row tools go further.
  if (m_nTool > 0 && s.inRows && s.comment && !IsRowTool(m_nTool)) return;
  if (m_nTool > 0) {
    const bool contactTool = IsContactTool(m_nTool, p->m_bFiveContact != 0) || m_nTool == LadderTool::HLine;
    const bool onLinkColumn = s.column >= 0 && s.column < s.coilColumn && s.column % 2 == 1;
    // A contact tool has no cell to fill in a link gap, so the press there only moves the cursor.
    if (!(contactTool && onLinkColumn)) {
      ApplyToolAtPoint(point);
      RelayoutKeepScroll();
    }
  }
  if (!s.inLadder) return;
  m_host.InvalidateLadder();
  if (s.column == s.coilColumn && m_nTool < 1 && s.inRows && !s.comment) {
    // The state is taken before the toggle, because this press may turn out to be the first half
    // of a double click.
    m_pinBeforePress = PinStateOf(*p, s.row);
    TogglePin(*p, s.row);
  }
}

void LadderEditController::OnLButtonUp(Point point) {
  CLADProgram* p = Program();
  if (p != nullptr && p->m_nPanelMode != 0) {
    Panel().OnPanelButtonUp(point, 0);
    return;
  }
  FeedbackCursor(point);
}

void LadderEditController::OnLButtonDblClk(Point point) {
  CLADProgram* p = Program();
  if (p != nullptr && p->m_nPanelMode == 0 && m_pinBeforePress.row >= 0) {
    // The double click's first press only began it: the box stays as it was.
    const PinBefore before = std::exchange(m_pinBeforePress, {});
    // Restored only when the second click is on the same row; on another row the first click
    // stands as a click of its own.
    if (SpotAt(*p, point).row == before.row) RestorePin(*p, before);
  }
  EditAtPoint(point);
}

// Opens the editor that fits the place: comment text, contact or coil. The space key also comes
// here, with the point of the cursor's cell.
void LadderEditController::EditAtPoint(Point point) {
  CLADProgram* p = Program();
  // A double click edits only without a tool armed: the press has applied the tool.
  if (p == nullptr || p->m_nPanelMode != 0 || m_nTool > 0) return;
  const Spot s = SpotAt(*p, point);
  if (m_bSelect != 0 && s.inLadder) m_host.SetCursor(LadderCursor::Grid);
  const LadderGeometry g = Geometry(*p);
  if (point.x < g.leftRailX() || point.x > g.originX() + g.ladderWidth() || point.y < kTop || !s.inRows) return;
  const bool running = IsProgramRunning(*p);
  if (s.comment) {
    if (running) return;
    const auto row = static_cast<std::size_t>(s.row);
    // The dialog works on a copy, so cancelling leaves the program's text as it is.
    CommentRow texts = p->m_commentText[row];
    if (!Editor().EditComment(texts)) return;
    // The last character of each line is forced to zero, so a text that fills the line still ends
    // inside it. This is done before the comparison, or the forced byte could count as a change.
    for (CommentLine& line : texts) line.back() = '\0';
    const bool changed = texts != p->m_commentText[row];
    p->m_commentText[row] = texts;
    // The cursor moves down after OK even when the text is the same; the snapshot and the modified
    // flag depend on a real change.
    if (const std::optional<GridCell> cursor = Cursor(*p); cursor && cursor->row + 1 < RowsInUse(*p)) {
      MoveCursor(*cursor, {cursor->column, cursor->row + 1});
    }
    RelayoutKeepScroll();
    if (changed) {
      m_host.MarkModified();
      PushLadderUndo();
    }
    return;
  }
  const int cell = CellIndexFromPoint(point);
  if (cell < 0) return;
  const int bytes = p->m_bytesPerLine;
  // A cell that ends exactly at a line end is the coil. With 16-byte lines, offset 12 gives 16 and
  // is the coil, offset 16 gives 20 and is the first contact of the next line.
  if ((cell + kCellBytes) % bytes != 0) {
    if (running) return;
    EditContactAtCell(cell);
  } else {
    // While the program runs, a filled coil can still be opened, and EditCoilAtCell then makes the
    // request read-only. An empty one has nothing to show.
    if (running && p->m_grid[static_cast<std::size_t>(cell + 1)] == kEditBlank) return;
    EditCoilAtCell(cell);
  }
  Tail();
}

// Returns false when the wheel is not used here, as with a modifier held, and true when it is
// taken. One event scrolls one row, whatever the size of delta.
bool LadderEditController::OnMouseWheel(int delta, bool modifierHeld, Point point) {
  CLADProgram* p = Program();
  if (p == nullptr) return false;
  if (p->m_nPanelMode != 0) return true;
  if (modifierHeld) return false;
  const int before = m_host.ScrollY();
  m_host.SetScrollY(before + (delta < 0 ? kRow : -kRow));
  OnViewportChanged();
  // The pointer stays still on the screen while the ladder moves under it, so the distance really
  // scrolled is added. At the top or bottom that may be 0.
  const Point moved{point.x, point.y + m_host.ScrollY() - before};
  Hover(*p, moved, false);
  m_host.InvalidateAnnotations();
  return true;
}

bool LadderEditController::OnRButtonDown(Point point) {
  CLADProgram* p = Program();
  if (p == nullptr) return false;
  if (p->m_nPanelMode != 0) {
    Panel().OnPanelRButtonDown(point);
    return false;
  }
  const bool overGrid = IsOverGrid(*p, point);
  // With a tool armed, the first right press only drops it. True is returned only from select mode
  // over the grid, after the pressed row was noted for the mark commands.
  if (m_bSelect == 0 || m_nTool > 0) {
    m_bSelect = 1;
    m_nTool = LadderTool::None;
    if (overGrid) m_host.SetCursor(LadderCursor::Grid);
    return false;
  }
  if (!overGrid) return false;
  m_host.SetCursor(LadderCursor::Grid);
  m_nClickLine = FloorDiv(point.y - kTop, kRow);
  return true;
}

void LadderEditController::OnRButtonUp(Point point) {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  if (p->m_nPanelMode != 0) {
    Panel().OnPanelRButtonUp(point);
    return;
  }
  m_bSelect = 1;
  m_nTool = LadderTool::None;
  if (IsOverGrid(*p, point)) m_host.SetCursor(LadderCursor::Grid);
}

// --- marks -------------------------------------------------------------------

void LadderEditController::SetMark(int& mark, int& flag, int row) {
  // Start and end mark share this method through the two references. The ladder is repainted only
  // when the row really changes, which matters during a drag.
  const bool changed = mark != row;
  mark = row;
  flag = 1;
  if (changed) m_host.InvalidateLadder();
}

void LadderEditController::OnMarkStart() { SetMark(m_view.m_nMarkStart, m_view.m_bMarkStartSet, m_nClickLine); }

void LadderEditController::OnMarkEnd() { SetMark(m_view.m_nMarkEnd, m_view.m_bMarkEndSet, m_nClickLine); }

// Does not repaint; that is left to the callers.
void LadderEditController::ClearMarks() {
  m_view.m_bMarkStartSet = m_view.m_bMarkEndSet = 0;
  m_view.m_nMarkStart = m_view.m_nMarkEnd = -1;
}

// Puts the marks in order and completes a missing one: start 7 and end 3 give 3 to 7, and a single
// mark on 4 gives 4 to 4. It reads the rows and not the flags, so ClearMarks has to reset both.
std::optional<std::pair<int, int>> LadderEditController::MarkedRange() const {
  int start = m_view.m_nMarkStart;
  int end = m_view.m_nMarkEnd;
  if (start < 0) start = end;
  if (end < 0) end = start;
  if (start < 0) return std::nullopt;
  return std::pair{std::min(start, end), std::max(start, end)};
}

// --- applying a tool ---------------------------------------------------------

void LadderEditController::ArmTool(int tool) noexcept {
  // Select mode and an armed tool exclude each other. EditContactAtCell relies on m_bSelect to
  // choose between the existing cell and a new element.
  m_bSelect = 0;
  m_nTool = tool;
}

void LadderEditController::ApplyToolAtPoint(Point point) {
  CLADProgram* p = Program();
  // A key, or a tool armed before the model changed, places nothing the relay lacks.
  if (p == nullptr || IsProgramRunning(*p) || !OffersTool(*p, m_nTool)) return;
  const Spot s = SpotAt(*p, point);
  if (!s.inLadder || !s.inRows) return;
  const int cell = CellIndexFromPoint(point);
  const int connector = LinkIndexFromPoint(point);
  // Coils are placed by the band and not by the column. EditCoilAtCell refuses a negative offset,
  // marks the change and pushes the undo itself, so nothing is left to do here.
  if (s.inCoilBand && IsCoilTool(m_nTool, p->m_bFiveContact != 0)) {
    EditCoilAtCell(cell);
    return;
  }
  // Other tools have no effect on the coil. Row tools and NewLineAfter need only the row and go
  // on.
  if (s.inCoilBand && !IsRowTool(m_nTool) && m_nTool != LadderTool::NewLineAfter) {
    Tail();
    return;
  }
  // From the Delete key this is the case of a start mark without an end mark, which MarkedRange
  // reads as one row. A mouse press has already cleared the marks when it gets here.
  if (m_nTool == LadderTool::Delete && m_view.m_bMarkStartSet != 0) {
    DeleteMarkedRange(false);
    return;
  }
  if (ApplyTool(*p, s, cell, connector)) m_host.MarkModified();
  Tail();
}

// Returns true when the caller still has to mark the document modified. The undo snapshot is
// pushed here for row, line and link changes; comments and contacts push their own.
bool LadderEditController::ApplyTool(CLADProgram& program, const Spot& spot, int cell, int connector) {
  LadderRowEdits edits(program, &m_host.Extras());
  const bool contactColumn = spot.column >= 0 && spot.column < spot.coilColumn && spot.column % 2 == 0;
  bool changed = false;
  switch (m_nTool) {
    case LadderTool::HLine:
      if (spot.column == spot.coilColumn || spot.comment || cell < 0) return false;
      changed = edits.PlaceHorizontalLine(cell);
      if (changed) {
        if (const std::optional<GridCell> cursor = Cursor(program)) {
          // Two columns on is the next contact, past the link gap between them. The coil column is
          // the last stop.
          MoveCursor(*cursor, {std::min(cursor->column + 2, spot.coilColumn), cursor->row});
        }
      }
      break;
    case LadderTool::VLink:
      // Connectors of the first line lie below the line width, and there is no line above to link
      // to. With 16-byte lines, 3 is refused and 19 is accepted. The test also catches -1.
      if (spot.comment || connector < edits.BytesPerLine()) return false;
      changed = edits.ToggleVerticalLink(connector);
      break;
    case LadderTool::Delete: changed = ApplyDelete(program, edits, spot, cell, connector); break;
    case LadderTool::Insert: changed = edits.InsertLine(spot.row); break;
    case LadderTool::NewLineAfter: changed = edits.InsertLineAfter(spot.row); break;
    case LadderTool::Comment: return ApplyComment(edits, spot.row);
    default:
      // The contact editor marks the document and pushes the undo itself, hence the false below
      // even after a change.
      if (IsContactTool(m_nTool, program.m_bFiveContact != 0) && contactColumn) EditContactAtCell(cell);
      return false;
  }
  if (changed) PushLadderUndo();
  return changed;
}

bool LadderEditController::Confirm(int row) {
  // Rows count from 0 in the code and from 1 for the user.
  return m_host.AskYesNo(DeleteQuestion(row + 1), LoadString(kMessageCaption));
}

bool LadderEditController::ApplyDelete(CLADProgram& program, LadderRowEdits& edits, const Spot& spot, int cell,
                                       int connector) {
  // The question comes first in the condition, so a "no" skips the deletion. The same holds for
  // the row deletions below.
  if (spot.comment) return Confirm(spot.row) && edits.DeleteCommentRow(spot.row);
  if (spot.column < 0 || spot.column > spot.coilColumn) return false;
  if (spot.column % 2 == 0) {
    if (cell < 0) return false;
    const std::uint8_t b0 = program.m_grid[static_cast<std::size_t>(cell)];
    const std::uint8_t b1 = program.m_grid[static_cast<std::size_t>(cell + 1)];
    // Three '-' in a cell are a placed horizontal line and count as content, whereas '-' followed
    // by something else counts as empty. Content is cleared without a question; on an empty cell
    // Delete means the whole row, so it asks.
    const bool empty = EditIsEmptyByte(b0) || (b0 == kEditJoined && b1 != kEditJoined);
    if (empty) return Confirm(spot.row) && edits.DeleteProgramRow(spot.row);
    return edits.ClearCell(cell);
  }
  if (connector < 0) return false;
  // The byte before the connector is byte 2 of the cell in the link area, the one that holds link
  // up. Without a link there, Delete in the gap means the whole row.
  if (program.m_linkArea[static_cast<std::size_t>(connector - 1)] != kLinkUp) {
    return Confirm(spot.row) && edits.DeleteProgramRow(spot.row);
  }
  return edits.RemoveLinkUp(connector);
}

bool LadderEditController::ApplyComment(LadderRowEdits& edits, int row) {
  RelayoutKeepScroll();
  CLADProgram* p = Program();
  // Tested before the dialog opens, so that no text is typed in vain.
  if (edits.RowsInUse() >= edits.LineLimit()) {
    m_host.ShowMessage(FormatMessageText(LoadString(kRowLimitText), {edits.LineLimit()}), LoadString(kErrorCaption));
    return false;
  }
  CommentRow texts{};
  if (!Editor().EditComment(texts)) {
    RelayoutKeepScroll();
    return false;
  }
  for (CommentLine& line : texts) line.back() = '\0';
  if (!edits.InsertCommentRow(row, texts)) return false;
  // The new comment takes the tool's row, so the cursor goes to the first cell of the row below
  // it.
  if (const std::optional<GridCell> cursor = Cursor(*p)) MoveCursor(*cursor, {0, cursor->row + 1});
  PushLadderUndo();
  return true;
}

// Opens the coil editor on a cell and writes its answer back as letters and number. The request
// carries the cell's current content as start values even when a tool proposes a new coil.
void LadderEditController::EditCoilAtCell(int cell) {
  CLADProgram* p = Program();
  if (p == nullptr || cell < 0 || cell + kCellBytes > static_cast<int>(kGridBytes)) return;
  const std::uint8_t* bytes = p->m_grid.data() + cell;
  CoilEditRequest request;
  request.startLetter = static_cast<char>(bytes[1]);
  request.startType = CoilTypeOfCell(bytes[0], bytes[1]);
  // Bytes 2 and 3 are the number as two hex digits: '1' and 'F' give 31.
  request.startNumber =
      16 * HexDigitValue(static_cast<char>(bytes[2])) + HexDigitValue(static_cast<char>(bytes[3]));
  request.line = cell / p->m_bytesPerLine;
  request.readOnly = IsProgramRunning(*p);
  // Without a tool the existing coil is offered for editing. With one, a new coil of the tool's
  // type is proposed with number 1, and the cell stays as it is if the dialog is cancelled.
  if (m_nTool < 1) {
    request.prefix = bytes[0];
    request.type = request.startType;
    request.number = request.startNumber;
  } else {
    if (!IsCoilTool(m_nTool, p->m_bFiveContact != 0) || !OffersTool(*p, m_nTool)) return;
    request.prefix = CoilPrefix::Normal;
    request.type = m_nTool;
    request.number = 1;
  }
  // The dialog gets the program itself and may change operand notes directly, so their state has
  // to be taken before it opens.
  const std::vector<std::uint8_t> notesBefore = request.readOnly ? StoredCoilNotes(*p) : std::vector<std::uint8_t>{};
  if (!Editor().EditCoil(*p, request)) return;
  if (request.readOnly) {
    // The running coil stays; only a symbol typed there changes the program.
    if (StoredCoilNotes(*p) != notesBefore) {
      PushLadderUndo();
      m_host.MarkModified();
    }
    return;
  }
  const auto letters = CoilLetters(request.type, static_cast<std::uint8_t>(request.prefix));
  // A type that writes nothing, such as the empty coil, leaves the cell and the modified flag
  // alone.
  if (!letters) return;
  m_host.MarkModified();
  std::uint8_t* out = p->m_grid.data() + cell;
  // Two hex digits hold 0 to 255, so 300 is stored as 255, "FF". S is always written with number
  // 1.
  const int number = request.type == ElemType::S ? 1 : std::clamp(request.number, 0, 255);
  out[0] = letters->first;
  out[1] = letters->second;
  out[2] = static_cast<std::uint8_t>(NibbleToHexChar(number / 16));
  out[3] = static_cast<std::uint8_t>(NibbleToHexChar(number % 16));
  if (const std::optional<GridCell> cursor = Cursor(*p)) {
    const int rows = RowsInUse(*p);
    // The next place is the first cell of the row below, ready for the next rung. On the last row
    // it is the start of that same row, except from its coil, where the cursor stays.
    const bool stays = cursor->row == rows - 1 && cursor->column == Geometry(*p).coilColumn();
    const GridCell next = stays ? *cursor : GridCell{0, std::min(cursor->row + 1, rows - 1)};
    MoveCursor(*cursor, next);
    ScrollLineIntoView(next.row);
    PushLadderUndo();
  }
  p->RecountUsage();
  p->PurgeHmiFieldsOfUnusedBlocks();
  m_host.InvalidateAnnotations();
}

// Opens the contact editor on a cell and writes back a letter and two characters of its number,
// while a vertical link at its connector is kept.
void LadderEditController::EditContactAtCell(int cell) {
  CLADProgram* p = Program();
  if (p == nullptr || cell < 0) return;
  const int bytes = p->m_bytesPerLine;
  // Refuses the last cell of a line, the coil, which has another byte layout.
  if (cell + kCellBytes > static_cast<int>(kGridBytes) || (cell + kCellBytes) % bytes == 0) return;
  ContactEditRequest request;
  request.m_bZSet = p->m_nZSet;
  request.m_bShiftDown = m_bShiftDown != 0;
  // In select mode the dialog starts from the cell's own bytes. With a tool it starts from the
  // tool's letter and number 01, for example 'I', '0', '1', '-'; a tool without a contact letter
  // ends here.
  if (m_bSelect != 0) {
    for (int i = 0; i < kCellBytes; ++i) request.m_Cell[static_cast<std::size_t>(i)] = static_cast<char>(p->m_grid[static_cast<std::size_t>(cell + i)]);
  } else {
    const char letter = ContactToolLetter(m_nTool);
    if (letter == 0) return;
    request.m_Cell = {letter, '0', '1', static_cast<char>(kEditJoined)};
  }
  if (!Editor().EditContact(*p, request)) return;
  m_host.MarkModified();
  std::uint8_t* out = p->m_grid.data() + cell;
  for (int i = 0; i < 3; ++i) out[i] = static_cast<std::uint8_t>(request.m_Cell[static_cast<std::size_t>(i)]);
  // A connector that carries a vertical link keeps it.
  const bool linked = p->m_linkArea[static_cast<std::size_t>(cell + 2)] == kLinkUp || IsLinkState(out[3]);
  // Without a link, the connector takes the dialog's byte and old link bytes of the cell are
  // cleared. With one, overwriting byte 3 would cut the link to the neighbouring line.
  if (!linked) {
    out[3] = static_cast<std::uint8_t>(request.m_Cell[3]);
    p->m_linkArea[static_cast<std::size_t>(cell)] = 0;
    p->m_linkArea[static_cast<std::size_t>(cell + 1)] = 0;
  }
  // The Z setting belongs to the program and not to the cell, so it is stored only when a Z
  // contact was entered.
  if (out[0] == 'Z' || out[0] == 'z') p->m_nZSet = request.m_bZSet;
  // The letter fills both of the first two places, as a contact has no prefix byte of its own: I01
  // becomes "II01".
  const std::array<std::uint8_t, 4> record = {out[0], out[0], out[1], out[2]};
  LadOperandNotes::SetElementNote(*p, record, request.m_strSymbol);
  p->RecountUsage();
  if (const std::optional<GridCell> cursor = Cursor(*p)) {
    MoveCursor(*cursor, {std::min(cursor->column + 2, Geometry(*p).coilColumn()), cursor->row});
    PushLadderUndo();
  }
}

// --- row commands and the copy buffer ----------------------------------------

void LadderEditController::ShowOutOfRange(CLADProgram& program) {
  // Created only to read the limits, so it gets no extras. The text carries 300 and 500 as
  // numbers, which are replaced by this program's line count and by the rows left over up to the
  // display limit.
  const LadderRowEdits edits(program, nullptr);
  std::string text = LoadString(kOutOfRangeText);
  ReplaceFirst(text, "300", NumberText(edits.ProgramLines()));
  ReplaceFirst(text, "500", NumberText(edits.LineLimit() - edits.ProgramLines()));
  m_host.ShowMessage(text, LoadString(kErrorCaption));
}

void LadderEditController::DeleteMarkedRange(bool toBuffer) {
  CLADProgram* p = Program();
  const std::optional<std::pair<int, int>> range = MarkedRange();
  if (p == nullptr || !range || IsProgramRunning(*p)) return;
  // The buffer has to be filled before the rows are removed.
  if (toBuffer) m_copyBuffer.Fill(*p, range->first, range->second);
  LadderRowEdits edits(*p, &m_host.Extras());
  const RemovedRows removed = edits.RemoveRows(range->first, range->second);
  m_copyBuffer.m_bCopied = 0;
  if (toBuffer) m_copyBuffer.m_bCut = 1;
  // The marks name rows that are gone now, so they are dropped rather than left on whatever moved
  // up.
  ClearMarks();
  p->RecountUsage();
  p->PurgeHmiFieldsOfUnusedBlocks();
  PushLadderUndo();
  m_host.MarkModified();
  // Searched over the whole table, because the cursor may now lie past the rows in use.
  const std::optional<GridCell> cursor = m_view.CursorCell(kMaxDisplayRows);
  ApplyScrollRule((cursor ? cursor->row : 0) + removed.rows);
  m_host.InvalidateLadder();
  m_host.InvalidateAnnotations();
}

// Copying changes nothing in the program, so neither an undo snapshot nor the modified flag
// follows. Only the marks go.
void LadderEditController::OnCopy() {
  CLADProgram* p = Program();
  const std::optional<std::pair<int, int>> range = MarkedRange();
  if (p == nullptr || !range) return;
  m_copyBuffer.Fill(*p, range->first, range->second);
  m_copyBuffer.m_bCopied = 1;
  m_copyBuffer.m_bCut = 0;
  ClearMarks();
  m_host.InvalidateLadder();
}

void LadderEditController::OnCut() { DeleteMarkedRange(true); }

void LadderEditController::OnDeleteMarkedRows() {
  // Without a start mark the command arms the Delete tool, and the next click chooses what goes.
  if (m_view.m_bMarkStartSet == 0) {
    ArmTool(LadderTool::Delete);
    return;
  }
  DeleteMarkedRange(false);
}

void LadderEditController::OnPaste() {
  CLADProgram* p = Program();
  if (p == nullptr || IsProgramRunning(*p)) return;
  // The limit is the program's line limit and not the rows in use, so the cursor may stand below
  // the last used row.
  const std::optional<GridCell> cursor = m_view.CursorCell(std::clamp(p->m_lineLimit, 0, kMaxDisplayRows));
  if (!cursor) return;
  LadderRowEdits edits(*p, &m_host.Extras());
  const PasteStatus status = m_copyBuffer.Paste(edits, cursor->row);
  if (status == PasteStatus::Empty) return;
  if (status == PasteStatus::OtherLayout) {
    // The lines fit; the contacts do not.
    m_host.ShowMessage(LoadString(kOtherLayoutText), LoadString(kErrorCaption));
    return;
  }
  if (status != PasteStatus::Pasted) {
    ShowOutOfRange(*p);
    return;
  }
  const int rows = m_copyBuffer.Rows();
  // The pasted rows push the cursor's row down, and the cursor goes with it: at row 4 with 3 rows
  // pasted it lands on 7, so a second paste follows the first. It never goes past the last used
  // row.
  const int target = std::min(cursor->row + rows, RowsInUse(*p) - 1);
  MoveCursor(*cursor, {cursor->column, target});
  PushLadderUndo();
  p->RecountUsage();
  p->PurgeHmiFieldsOfUnusedBlocks();
  m_host.MarkModified();
  ApplyScrollRule(cursor->row + rows);
  m_host.InvalidateLadder();
}

void LadderEditController::OnHexToggle() {
  if (Program() == nullptr) return;
  // This is a display setting kept in the extras; it neither marks the document nor enters the
  // undo history.
  m_host.Extras().m_bHexDisplay ^= 1;
  m_host.InvalidateAnnotations();
}

void LadderEditController::OnNqOutputSet() {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  std::array<std::uint8_t, kNetworkOutputBytes> settings{};
  static_assert(CLADProgram::NqTable::kTableBytes == kNetworkOutputBytes);
  std::copy(p->m_nqParams.bytes.begin(), p->m_nqParams.bytes.end(), settings.begin());
  if (!Editor().EditNetworkOutputs(*p, settings)) return;
  // OK without a change leaves the document unmodified and the undo history as it was.
  if (std::equal(settings.begin(), settings.end(), p->m_nqParams.bytes.begin())) return;
  std::copy(settings.begin(), settings.end(), p->m_nqParams.bytes.begin());
  // The settings are part of every undo snapshot: the current one must hold them.
  PushLadderUndo();
  m_host.MarkModified();
}

void LadderEditController::OnAnalogOutputSet() {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  AqOutputModel model;
  model.Load(*p);
  if (!Editor().EditAnalogOutputs(*p, model)) return;
  // OK stores what the dialog shows, even unedited: a mode register the
  // dialog read as mode 1 and a preset it took from the constant.
  if (model.StoredIn(*p)) return;
  model.Store(*p);
  PushLadderUndo();
  m_host.MarkModified();
}

void LadderEditController::OnDataRegisterSet() {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  // A copy is edited and compared, so both a cancel and an OK without changes leave the program
  // alone.
  auto table = p->m_drParams.bytes;
  if (!Editor().EditDataRegisters(*p, table) || table == p->m_drParams.bytes) return;
  p->m_drParams.bytes = table;
  PushLadderUndo();
  m_host.MarkModified();
}

void LadderEditController::OnPrintTitle() {
  // The editor writes to the program itself and reports the change. No undo snapshot is taken for
  // it.
  CLADProgram* p = Program();
  if (p != nullptr && Editor().EditPrintTitle(*p)) m_host.MarkModified();
}

// Undo and redo share this path. The marks are passed along so that the cursor returns with the
// program, and no new snapshot is pushed. False means that there was no step to take or that the
// program runs.
bool LadderEditController::Step(bool undo) {
  CLADProgram* p = Program();
  if (p == nullptr || IsProgramRunning(*p)) return false;
  CursorMarks& marks = m_view.m_Marks.array();
  if (!(undo ? LadderUndo::Undo(*p, marks) : LadderUndo::Redo(*p, marks))) return false;
  p->RecountUsage();
  p->PurgeHmiFieldsOfUnusedBlocks();
  // Comes before the repaint, because the restored program can leave the cursor outside its rows
  // or out of view.
  KeepCursorShown();
  m_host.MarkModified();
  m_host.InvalidateLadder();
  m_host.InvalidateAnnotations();
  return true;
}

bool LadderEditController::OnUndo() { return Step(true); }

bool LadderEditController::OnRedo() { return Step(false); }

// --- commands ----------------------------------------------------------------

LadderCommandState LadderEditController::UpdateCommand(int commandId) const {
  const CLADProgram* p = Program();
  // Tool commands are answered first; the cases below deal with the rest. A missing program is
  // allowed throughout, so each case tests for it where it matters.
  if (const std::optional<LadderCommandState> tool = ToolCommandState(commandId, p)) return *tool;
  const bool running = p != nullptr && IsProgramRunning(*p);
  const bool panel = p != nullptr && p->m_nPanelMode != 0;
  const bool editable = p != nullptr && !running && !panel;
  const bool monitoring = p != nullptr && p->m_bMonitoring.load() != 0;
  const bool simulating = p != nullptr && p->m_bSimulating != 0;
  switch (commandId) {
    case LadderCmd::Cut:
    case LadderCmd::Copy:
      // One mark is enough, since MarkedRange completes the other.
      return {editable && (m_view.m_bMarkStartSet != 0 || m_view.m_bMarkEndSet != 0), false};
    case LadderCmd::Paste: return {editable && (m_copyBuffer.IsFull() || m_copyBuffer.m_bCut != 0), false};
    case LadderCmd::MarkStart:
    case LadderCmd::MarkEnd:
    case LadderCmd::NqOutputSet:
    case LadderCmd::PrintTitle: return {p != nullptr && !running, false};
    case LadderCmd::AnalogOutputSet:
    case LadderCmd::DataRegisterSet: return {p != nullptr && !monitoring, false};
    case LadderCmd::Hex: return {true, p != nullptr && m_host.Extras().m_bHexDisplay != 0};
    case LadderCmd::Monitor: return {p != nullptr && p->m_bLinked.load() != 0, false};
    case LadderCmd::Simulator: return {!monitoring, false};
    case LadderCmd::Run:
      // Run waits for a transfer in either direction to end. It shows as checked while simulating
      // or monitoring, and Stop shows the opposite.
      return {p != nullptr && !monitoring && p->m_bReadBusy.load() == 0 && p->m_bWriteBusy.load() == 0,
              simulating || monitoring};
    case LadderCmd::Stop: return {p != nullptr, p != nullptr && !simulating && !monitoring};
    case LadderCmd::Quit:
    case LadderCmd::Print: return {true, false};
    case LadderCmd::Pause: return {simulating, simulating && p->m_bSimPaused != 0};
    case LadderCmd::Power: return {simulating, false};
    default: return {false, false};
  }
}

LadderContextMenu LadderEditController::ContextMenu() const {
  LadderContextMenu menu;
  // Start and end mark, like cut and copy, share one rule in UpdateCommand, so asking for one of
  // each pair is enough.
  menu.marksEnabled = UpdateCommand(LadderCmd::MarkStart).enabled;
  menu.cutCopyEnabled = UpdateCommand(LadderCmd::Cut).enabled;
  menu.pasteEnabled = UpdateCommand(LadderCmd::Paste).enabled;
  menu.hexChecked = UpdateCommand(LadderCmd::Hex).checked;
  return menu;
}

// True means that the command belongs here, even when it is disabled and nothing was done. False
// leaves it to the caller, as with Run or Print.
bool LadderEditController::OnCommand(int commandId) {
  const LadderCommandState state = UpdateCommand(commandId);
  if (const std::optional<int> tool = ToolOfCommand(commandId)) {
    if (state.enabled) ArmTool(*tool);
    return true;
  }
  void (LadderEditController::*handler)() = nullptr;
  switch (commandId) {
    case LadderCmd::DeleteRows: handler = &LadderEditController::OnDeleteMarkedRows; break;
    case LadderCmd::Cut: handler = &LadderEditController::OnCut; break;
    case LadderCmd::Copy: handler = &LadderEditController::OnCopy; break;
    case LadderCmd::Paste: handler = &LadderEditController::OnPaste; break;
    case LadderCmd::MarkStart: handler = &LadderEditController::OnMarkStart; break;
    case LadderCmd::MarkEnd: handler = &LadderEditController::OnMarkEnd; break;
    case LadderCmd::Hex: handler = &LadderEditController::OnHexToggle; break;
    case LadderCmd::NqOutputSet: handler = &LadderEditController::OnNqOutputSet; break;
    case LadderCmd::AnalogOutputSet: handler = &LadderEditController::OnAnalogOutputSet; break;
    case LadderCmd::DataRegisterSet: handler = &LadderEditController::OnDataRegisterSet; break;
    case LadderCmd::PrintTitle: handler = &LadderEditController::OnPrintTitle; break;
    default: return false;
  }
  // The state was taken before the switch, so a disabled command is swallowed and its handler does
  // not run, even if it was sent by a route that does not grey it out.
  if (state.enabled) (this->*handler)();
  return true;
}

void LadderEditController::Disarm() {
  m_nTool = LadderTool::None;
  m_bSelect = 1;
  const CLADProgram* p = Program();
  // No mouse event comes with this call, so the host is asked where the pointer is.
  const bool grid = p != nullptr && IsOverGrid(*p, m_host.PointerPosition());
  m_host.SetCursor(grid ? LadderCursor::Grid : LadderCursor::Arrow);
}

void LadderEditController::FollowRunMode() {
  const CLADProgram* p = Program();
  if (p == nullptr || !IsProgramRunning(*p)) return;
  // Forgetting the press keeps a drag that began before the start from turning into a marked range
  // after it.
  m_nPressColumn = m_nPressRow = -1;
  if (m_nTool > 0) Disarm();
}

void LadderEditController::ForgetMarks() {
  ClearMarks();
  m_nPressColumn = m_nPressRow = m_nClickLine = -1;
  m_host.InvalidateLadder();
}

// --- keyboard ----------------------------------------------------------------

bool LadderEditController::OnPanelKeyDown(const LadderKeyEvent& key) {
  // The pad key is only highlighted on the way down; OnKeyUp dispatches it. In panel mode each key
  // counts as handled.
  if (IsPanelDigit(key)) {
    Panel().HighlightNumpadKey(key.digit);
  } else if (key.key == LadderKey::Control) {
    Panel().OnPanelControlKey(true);
  }
  return true;
}

// Copy, cut and paste end in the shared refresh below and are taken even when there is nothing to
// do. Undo and redo return directly, because Step has its own refresh. Other letters go back to
// the window.
bool LadderEditController::OnCtrlKey(CLADProgram& program, const LadderKeyEvent& key) {
  const bool marked = m_view.m_bMarkStartSet != 0 || m_view.m_bMarkEndSet != 0;
  switch (key.letter) {
    case 'C':
      if (marked) OnCopy();
      break;
    case 'X':
      if (marked) OnCut();
      break;
    case 'V':
      if (m_copyBuffer.IsFull() || m_copyBuffer.m_bCut != 0) OnPaste();
      break;
    case 'Z':
      // Ctrl+Shift+Z is the desktop's redo.
      if (key.shift) {
        OnRedo();
      } else {
        OnUndo();
      }
      return true;
    case 'Y': OnRedo(); return true;
    default: return false;
  }
  program.RecountUsage();
  program.PurgeHmiFieldsOfUnusedBlocks();
  RelayoutKeepScroll();
  return true;
}

bool LadderEditController::Navigate(CLADProgram& program, const LadderKeyEvent& key, const GridCell& cursor) {
  const int columns = Geometry(program).displayColumns();
  const int coil = columns - 1;
  const int rows = RowsInUse(program);
  // Cells are numbered through row by row, which makes the wrap at line ends fall out of the
  // arithmetic. With 7 columns, row 2 column 0 is 14; Left gives 13, which is row 1 column 6, the
  // coil.
  const int index = cursor.row * columns + cursor.column;
  const auto toIndex = [&](int i) { return GridCell{i % columns, i / columns}; };
  // Finds the first or last row that is not empty, for Ctrl+Home and Ctrl+End. If there is none,
  // it gives row 0.
  const auto firstUsed = [&](bool fromEnd) {
    for (int i = 0; i < rows; ++i) {
      const int r = fromEnd ? rows - 1 - i : i;
      if (LadOperandNotes::IsLineEmpty(program, r) == 0) return r;
    }
    return 0;
  };
  const int page = std::max(m_host.ClientHeight() / kRow, 0);
  GridCell target = cursor;
  bool scroll = true;
  switch (key.key) {
    case LadderKey::Left:
      if (index < 1) return true;
      target = toIndex(index - 1);
      // Left and Right need to scroll only when they have wrapped onto another row.
      scroll = target.column == coil;
      break;
    case LadderKey::Right:
      if (index >= rows * columns - 1) return true;
      target = toIndex(index + 1);
      scroll = target.column == 0;
      break;
    case LadderKey::Up:
      if (index > columns - 1) target = toIndex(index - columns);
      break;
    case LadderKey::Down:
      if (index < rows * columns - columns) target = toIndex(index + columns);
      break;
    case LadderKey::PageUp: target.row = std::max(cursor.row - page, 0); break;
    // The outer bound keeps the row at 0 when no rows are in use, where rows - 1 is -1.
    case LadderKey::PageDown: target.row = std::max(std::min(cursor.row + page, rows - 1), 0); break;
    case LadderKey::Home: target = key.ctrl ? GridCell{0, firstUsed(false)} : GridCell{0, cursor.row}; break;
    case LadderKey::End: target = key.ctrl ? GridCell{coil, firstUsed(true)} : GridCell{coil, cursor.row}; break;
    default: return false;
  }
  if (target != cursor) MoveCursor(cursor, target);
  // Also called when the target row is the same, so Shift with Left or Right marks the current
  // row.
  if (key.shift && !key.ctrl) ExtendMarkedRange(cursor.row, target.row);
  if (scroll) ScrollLineIntoView(target.row);
  return true;
}

void LadderEditController::ExtendMarkedRange(int fromRow, int toRow) {
  // Shift with a cursor key marks from the row the range began on.
  if (m_view.m_bMarkStartSet == 0) SetMark(m_view.m_nMarkStart, m_view.m_bMarkStartSet, fromRow);
  SetMark(m_view.m_nMarkEnd, m_view.m_bMarkEndSet, toRow);
}

int LadderEditController::ToolOfKey(const CLADProgram& program, const LadderKeyEvent& key,
                                     const GridCell& cursor) const {
  switch (key.key) {
    case LadderKey::Enter: return LadderTool::NewLineAfter;
    case LadderKey::Insert: return LadderTool::Insert;
    case LadderKey::Delete: return LadderTool::Delete;
    default: break;
  }
  const int coil = Geometry(program).coilColumn();
  // The kind of column goes into the lookup because the same letter can mean another tool on a
  // contact, a link or a coil. A result of 0 means that the key has no tool there.
  const LadderColumnKind column = cursor.column == coil     ? LadderColumnKind::Coil
                                  : cursor.column % 2 == 1 ? LadderColumnKind::Link
                                                           : LadderColumnKind::Contact;
  return ToolOfLetter(key.letter, column, IsCommentRow(program, cursor.row), m_bShiftDown != 0);
}

// Handles a key in stages: panel first, then Escape, then the keys not meant for the ladder, then
// Ctrl letters, and last movement and edits at the cursor. False hands the key back to the window.
bool LadderEditController::OnKeyDown(const LadderKeyEvent& key) {
  CLADProgram* p = Program();
  if (p == nullptr) return false;
  if (p->m_nPanelMode != 0) return OnPanelKeyDown(key);
  if (key.shift || key.key == LadderKey::Shift) m_bShiftDown = 1;
  if (key.key == LadderKey::Escape) {
    // With no tool armed, Escape has nothing to cancel and is left to the window.
    if (m_nTool <= 0) return false;
    Disarm();
    return true;
  }
  const bool navigation = IsNavigationKey(key.key);
  const bool space = key.key == LadderKey::Space;
  if (!navigation && !space && !IsEditKey(key)) return false;
  // Ctrl goes only with Home, End and the letters of the copy buffer and the
  // undo ring; every other Ctrl combination belongs to the window.
  if (key.ctrl && !(key.key == LadderKey::Home || key.key == LadderKey::End || key.key == LadderKey::Letter)) {
    return false;
  }
  // While the program runs, only arrows and Space pass: looking around and opening a coil
  // read-only.
  if (IsProgramRunning(*p) && !space && !IsArrowKey(key.key)) return false;
  const std::optional<GridCell> cursor = Cursor(*p);
  if (!cursor) return false;
  if (key.ctrl && key.key == LadderKey::Letter) return OnCtrlKey(*p, key);

  // Taken before the cursor moves, because Enter moves it first and must still insert after the
  // old row.
  const Point origin = ClickPoint(*p, *cursor);
  if (key.key == LadderKey::Delete && m_view.m_bMarkStartSet != 0 && m_view.m_bMarkEndSet != 0) {
    // Delete takes a marked range as the Edit menu's Delete does.
    DeleteMarkedRange(false);
    Tail();
    return true;
  }
  if (navigation) {
    Navigate(*p, key, *cursor);
  } else if (space) {
    EditAtPoint(origin);
  } else {
    const int tool = ToolOfKey(*p, key, *cursor);
    // The tool is armed only after this test, so a letter without a tool leaves the current state
    // as it is.
    if (tool == 0) return false;
    ArmTool(tool);
    if (key.key == LadderKey::Enter) {
      // The new line appears right below the old row, so the cursor is already where it will be.
      // On the last row that place does not exist yet, and the cursor stays.
      if (cursor->row < RowsInUse(*p) - 1) MoveCursor(*cursor, {cursor->column, cursor->row + 1});
      ScrollLineIntoView(Cursor(*p)->row);
    }
    ApplyToolAtPoint(origin);
    // A key arms its tool for one use. Going back to select mode keeps the next click from
    // applying it again.
    m_bSelect = 1;
    m_nTool = LadderTool::AfterKey;
  }
  Tail();
  return true;
}

void LadderEditController::OnKeyUp(const LadderKeyEvent& key) {
  CLADProgram* p = Program();
  if (p == nullptr) return;
  if (p->m_nPanelMode != 0) {
    if (IsPanelDigit(key)) Panel().DispatchNumpadKey(key.digit);
    if (key.key == LadderKey::Control) Panel().OnPanelControlKey(false);
    return;
  }
  // The release of any key ends the Shift state; a Shift still held is noted again with the next
  // key down.
  m_bShiftDown = 0;
}

}  // namespace qm
