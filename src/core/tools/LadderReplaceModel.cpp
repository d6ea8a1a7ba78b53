/*
 * Searches the ladder grid for one operand text and writes another over it, once or throughout.
 * Both commands check that edits are allowed, prepare the typed texts, find a place, ask for
 * confirmation, then let ReplaceAt refuse or write, and Finish closes a run that wrote something.
 * FindPlace leaves the grid byte of the match in m_nFoundPos, which ReplaceAt and WriteCell rely
 * on, so they may run only after a successful find. The cursor mark in the view is where the next
 * search starts, which is why refused places move it on.
 */
#include "LadderReplaceModel.h"

#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kMsgUsedTwice = 61523;
constexpr int kMsgConfirm = 61731;
constexpr int kMsgCannotReplace = 61732;

bool ReplaceOneOf(char c, std::string_view set) noexcept { return set.find(c) != std::string_view::npos; }

// Reads past the end as a blank, so short texts can be tested and written without a length check.
char At(std::string_view text, std::size_t i) noexcept { return i < text.size() ? text[i] : ' '; }

bool IsTwoLetterText(std::string_view text) noexcept {
  const std::string_view pair = text.substr(0, 2);
  return pair == "AS" || pair == "MD" || pair == "PI" || pair == "MX" || pair == "AR" || pair == "DR";
}

std::string Format(int id, std::string_view a, std::string_view b) {
  return FormatMessageText(LoadString(id), {std::string(a), std::string(b)});
}

}  // namespace

// The added signs bring a single typed character to full cell width: "D" becomes "D---" and "-"
// becomes "----". Other texts stay as typed.
std::string LadderReplaceModel::Prepare(std::string text) {
  if (text == "D" || text == "d" || text == "-") text += "---";
  if (text.empty()) text = "    ";
  return text;
}

bool LadderReplaceModel::IsContactOnly(std::string_view text) noexcept {
  const char n0 = At(text, 0);
  // Case matters here: lower-case t, c, r and g are contacts only, while upper-case T, C, R and G
  // are in neither this list nor the coil-only one and fit both places. "D---" counts as a
  // contact, "DR01" does not.
  return ReplaceOneOf(n0, "IimndXxZztcrgq-") || (n0 == 'D' && At(text, 1) != 'R');
}

bool LadderReplaceModel::IsCoilOnly(std::string_view text) noexcept {
  return ReplaceOneOf(At(text, 0), "HPLS") || IsTwoLetterText(text);
}

bool LadderReplaceModel::IsGuarded(std::string_view text) noexcept {
  return IsCoilOnly(text) || ReplaceOneOf(At(text, 0), "TCRG");
}

// Compares the coil cell of each program line by the same rule as the search, before anything is
// written.
bool LadderReplaceModel::HasDoubleUse(const CLADProgram& program, std::string_view text) {
  // Only the program's lines hold coils; the grid's tail is no program.
  const LadderGridScan scan(program);
  const int lines = std::clamp(program.m_lineCount, 0, static_cast<int>(kGridBytes) / scan.BytesPerLine());
  for (int line = 0; line < lines; ++line) {
    if (LadderFindModel::CellHolds(program.m_grid.data(), scan.ComparePosition(line, scan.CoilCell()), true, text)) {
      return true;
    }
  }
  return false;
}

// Checks the find text first and stops at the first bad one, so on false the replacement may still
// be unset. The message shows the text as typed, not as prepared.
bool LadderReplaceModel::PrepareTexts(const CLADProgram& program, Texts& texts) const {
  const std::string* typed[] = {&m_strFind, &m_strNew};
  std::string* prepared[] = {&texts.find, &texts.replacement};
  for (int i = 0; i < 2; ++i) {
    std::string& text = *prepared[i];
    text = Prepare(*typed[i]);
    // A lone "M" is still one character after Prepare and fails here without reaching the parser.
    const int result =
        text.size() < 2 ? LadderFindModel::kDataError : LadderFindModel::ParsePaddedText(text, program.m_nModelCode);
    if (result != LadderFindModel::kValid) {
      m_find.ShowInputError(*typed[i], result, At(*typed[i], 0));
      return false;
    }
  }
  return true;
}

// On failure the found position, the cursor and the view stay as they were. The visitor records
// the byte position itself because the returned place carries only row, cell and line.
bool LadderReplaceModel::FindPlace(const LadderSearchTarget& target, std::string_view find, int direction,
                                   const std::set<int>* skip) {
  const LadderGridScan scan(target.program);
  const std::uint8_t* grid = target.program.m_grid.data();
  int position = -1;
  const auto matches = [&](const GridPlace& p) {
    const int at = scan.ComparePosition(p.line, p.cell);
    if (skip != nullptr && skip->count(at) != 0) return false;
    if (!LadderFindModel::CellHolds(grid, at, p.cell == scan.CoilCell(), find)) return false;
    position = at;
    return true;
  };
  const std::optional<MarkPlace> cursor = scan.Cursor(target.view.m_Marks.array());
  // Down and all examine the cell under the cursor; all then goes round
  // from the top and ends with the cursor's row, examined again in full.
  std::optional<GridPlace> found =
      direction == kUp ? scan.ScanUpFrom(cursor, matches) : scan.ScanDownFrom(cursor, true, matches);
  if (!found && direction == kAll && cursor) found = scan.ScanDown(0, 0, matches, cursor->row);
  if (!found) return false;
  m_nFoundPos = position;
  scan.SetCursor(target.view.m_Marks.array(), *found);
  target.editor.ScrollLineIntoView(found->row);
  m_host.RedrawView();
  return true;
}

void LadderReplaceModel::StepCursor(const LadderSearchTarget& target, int k) const {
  const LadderGridScan scan(target.program);
  CursorMarks& marks = target.view.m_Marks.array();
  const std::optional<MarkPlace> cursor = scan.Cursor(marks);
  if (!cursor || scan.Rows() == 0) return;
  marks[static_cast<std::size_t>(cursor->row)][static_cast<std::size_t>(cursor->column)] = 0;
  const int width = scan.MarkColumns();
  // Treats the marks as one run of rows: with 7 columns, row 0 column 6 plus 1 is 7, which is row
  // 1 column 0. The clamp holds the cursor at the first or last mark.
  const int place = std::clamp(cursor->row * width + cursor->column + k, 0, scan.Rows() * width - 1);
  marks[static_cast<std::size_t>(place / width)][static_cast<std::size_t>(place % width)] = 1;
  m_host.RedrawView();
}

std::string LadderReplaceModel::Refusal(std::string_view find, std::string_view replacement) const {
  return Format(kMsgCannotReplace, find, replacement);
}

// For a coil m_nFoundPos is the second byte of the cell, so its prefix lies at f - 1; for a
// contact it is the first byte.
void LadderReplaceModel::WriteCell(CLADProgram& program, std::string_view n, bool coilWithPrefix) const {
  std::uint8_t* g = program.m_grid.data();
  const int f = m_nFoundPos;
  const LadderGridScan scan(program);
  const bool coil = scan.IsCoilPosition(f);
  // A two-letter text fills prefix and operand together: "AS01" goes to f - 1 through f + 2.
  if (coil && n.size() >= 4 && IsTwoLetterText(n)) {
    for (int i = 0; i < 4; ++i) g[f - 1 + i] = static_cast<std::uint8_t>(n[static_cast<std::size_t>(i)]);
    return;
  }
  // A one-letter operand over a two-letter coil takes a prefix of its own, so
  // no coil of a kind that does not exist is left behind. Replace all writes
  // the normal coil's prefix as Replace next does: a blank prefix would be a
  // coil of no kind, sent to the relay under a coil code no relay knows.
  if (coil && (coilWithPrefix || LadderFindModel::IsTwoLetterCoil(g[f - 1], g[f]))) {
    // Three leading blanks erase the coil, so its prefix is blanked as well. When this branch is
    // not taken, the prefix already in the grid stays.
    g[f - 1] = n.substr(0, 3) == "   " ? ' ' : CoilPrefix::Normal;
  }
  // Always three bytes, so a shorter text is padded with blanks and leaves no old digits behind.
  for (int i = 0; i < 3; ++i) g[f + i] = static_cast<std::uint8_t>(At(n, static_cast<std::size_t>(i)));
}

// Written is returned only once the cell has changed. Skipped means the text does not fit this
// column and the user chose to go on; Stop ends the command with this place untouched.
LadderReplaceModel::Outcome LadderReplaceModel::ReplaceAt(const LadderSearchTarget& target, const Texts& texts,
                                                          bool all) {
  const LadderGridScan scan(target.program);
  const bool coil = scan.IsCoilPosition(m_nFoundPos);
  const std::string& n = texts.replacement;
  if (coil && IsContactOnly(n)) {
    if (!all) m_host.RedrawView();
    if (!m_host.AskYesNo(Refusal(m_strFind, m_strNew))) return Outcome::Stop;
    // The coil is the last mark column, so one step on is the first cell of the next row; without
    // it a downward search would stop at this coil again.
    StepCursor(target, !all && m_nDirection == kUp ? -1 : 1);
    return Outcome::Skipped;
  }
  if (!coil && IsCoilOnly(n)) {
    if (!all) m_host.RedrawView();
    if (!m_host.AskYesNo(Refusal(texts.find, n))) return Outcome::Stop;
    // Cells are two mark columns apart, so this moves from column 2 to column 4, the next cell.
    StepCursor(target, 2);
    return Outcome::Skipped;
  }
  const bool guardedCoil = coil && IsGuarded(n);
  if (guardedCoil && HasDoubleUse(target.program, n)) {
    m_host.RedrawView();
    // The answer is not used, since a double coil ends the command either way.
    m_host.AskYesNo(Refusal(texts.find, n) + "\n" + FormatMessageText(LoadString(kMsgUsedTwice), {n}));
    return Outcome::Stop;
  }
  WriteCell(target.program, n, guardedCoil);
  return Outcome::Written;
}

void LadderReplaceModel::Finish(const LadderSearchTarget& target) const {
  // The undo snapshot follows the recount and the purge, so that it is taken of the finished
  // state.
  target.editor.RecountUsedElements();
  target.program.PurgeHmiFieldsOfUnusedBlocks();
  target.editor.PushLadderUndo();
  m_host.RedrawView();
  m_host.MarkModified();
}

bool LadderReplaceModel::TakesEdits(const CLADProgram& program) noexcept {
  return program.m_nPanelMode == 0 && program.m_bSimulating == 0 && program.m_bMonitoring == 0;
}

// Returns true only when a cell was written; a refused place, a declined question or a failed
// search gives false.
bool LadderReplaceModel::OnReplaceNext(const LadderSearchTarget& target) {
  Texts texts;
  if (!TakesEdits(target.program) || !PrepareTexts(target.program, texts)) return false;
  if (!FindPlace(target, texts.find, m_nDirection)) {
    m_find.ShowNotFound(m_strFind, false);
    return false;
  }
  if (!m_host.AskYesNo(Format(kMsgConfirm, m_strFind, m_strNew))) {
    StepCursor(target, 2);
    return false;
  }
  if (ReplaceAt(target, texts, false) != Outcome::Written) return false;
  m_nFoundPos = -1;
  Finish(target);
  return true;
}

// Asks for confirmation once, at the first match, and after that only where a text does not fit.
bool LadderReplaceModel::OnReplaceAll(const LadderSearchTarget& target) {
  Texts texts;
  if (!TakesEdits(target.program) || !PrepareTexts(target.program, texts)) return false;
  int direction = m_nDirection == kUp ? kUp : kDown;
  std::set<int> visited;
  // The direction is captured by reference, so once the downward pass is exhausted, later calls
  // keep going up.
  const auto search = [&] {
    if (FindPlace(target, texts.find, direction, &visited)) return true;
    if (m_nDirection != kAll || direction != kDown) return false;
    // All works downward from the cursor first, then upward.
    direction = kUp;
    return FindPlace(target, texts.find, direction, &visited);
  };
  if (m_nDirection == kAll) m_nFoundPos = -1;
  bool found = search();
  if (!found) {
    m_find.ShowNotFound(m_strFind, false);
    return false;
  }
  if (!m_host.AskYesNo(Format(kMsgConfirm, m_strFind, m_strNew))) return false;
  int writes = 0;
  while (found) {
    // Recorded before the replacement, so a refused place, or a new text that itself matches the
    // find text, is not found again. Each round adds a position, so the loop ends.
    visited.insert(m_nFoundPos);
    const Outcome outcome = ReplaceAt(target, texts, true);
    if (outcome == Outcome::Stop) break;
    if (outcome == Outcome::Written) ++writes;
    m_nFoundPos = -1;
    found = search();
  }
  // Writes made before an early end are finished like those of a full run.
  if (writes > 0) Finish(target);
  return writes > 0;
}

}  // namespace qm
