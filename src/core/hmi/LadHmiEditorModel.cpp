/*
 * Runs the ladder HMI/Text editor on working copies: Open copies every page out of the program,
 * renders its preview glyphs and fills the element lists from the coils the ladder uses. A chosen
 * list entry becomes a pick, and ApplyPick lets the ladder writers change a copy of the page,
 * takes over the cells that differ and renders the new field's preview. Cursor, typing, palettes
 * and the modified flag live in the shared editing core, which asks this class for the page
 * variant and field widths. Open has to run before any editing, and Apply writes the result into
 * the program it is given.
 */
#include "LadHmiEditorModel.h"

#include "HmiPageWriter.h"
#include "LadderHmiPage.h"
#include "LadderHmiWriter.h"
#include "RenderHmiPages.h"

#include <core/model/CLADProgram.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <cstdio>

namespace qm {
namespace {

constexpr int kRow = HmiPage::kLineCells;
// Stored mode bytes of a page record: OfProgram reads the shown value and Apply writes either one,
// so both must keep using the same pair.
constexpr int kShownMode = 16;
constexpr int kHiddenMode = 32;
constexpr int kLastLadderKey = 122;
/// A clock's preset takes three rows; clearing for it takes every clock preset row of the page.
constexpr int kClockPresetRows = 3;

// List texts
constexpr int kPresetUnit = 61543;
constexpr int kCurrentUnit = 61544;
constexpr int kCurrent = 61545;
constexpr int kUnit = 61546;
constexpr int kParameter = 61547;
constexpr int kPreset = 61548;

using Pick = LadHmiFieldPick;

// Formats one number into at most 15 characters; longer text is cut. With "T%.2X " the number 10
// gives "T0A ", so element numbers show in hex.
std::string Name(const char* format, int number) {
  char text[16];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

std::string Text(int id) { return LoadString(id); }

/// The value of a hex digit byte of a coil ('0'..'9', 'A'..'F', 'a'..'f'), -1 else.
int HexValue(std::uint8_t c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // -1 lets the coil scan tell a cell without a number from the digit 0.
  return -1;
}

Pick Row(std::uint8_t code, char letter, int number, int item = 1) { return {Pick::RowField, code, letter, number, item}; }
Pick Inline(std::uint8_t code, char letter, int number, int item = 1) {
  return {Pick::InlineField, code, letter, number, item};
}

/// One list as it is built: texts and their fields side by side.
struct ListBuilder {
  // References into the model's own vectors, so adding to the builder fills the model directly.
  // Both vectors must grow together, because an entry's index in the texts is also its index in
  // the picks.
  std::vector<std::string>& texts;
  std::vector<Pick>& picks;
  void Add(std::string text, Pick pick) {
    texts.push_back(std::move(text));
    picks.push_back(pick);
  }
  // Closes a list with the blank entry that clears the cursor's row.
  void End() { Add(" ", Pick{Pick::ClearRow}); }
};

}  // namespace

// Keeps a reference to the program, which must outlive the model. The palettes are built from
// m_edition, not from the parameter, which has been moved from by then; this relies on m_edition
// being declared before m_editor.
LadHmiEditorModel::LadHmiEditorModel(const CLADProgram& program, std::string editionWord)
    : m_program(program),
      m_edition(std::move(editionWord)),
      m_widthHook(LadderHmiWidthHook(program)),
      m_editor(BuildPalettes(program, m_edition)) {
  m_editor.SetOptions({.lastTypedKey = kLastLadderKey,
                       .inertCharEntry = kMarkerCharEntry,
                       .typingClearsPhoneRow = true,
                       .anyPhoneCharacters = true,
                       .checkPhonePagesOnly = true,
                       .pageKeepsCursor = true});
  // The core reaches the ladder layout and the field widths through the HmiEditorItems overrides
  // of this object.
  m_editor.SetItems(this);
  // The lists end at the first negative number. The members start out as zeros, which the loops
  // would take for element 0, so every slot is set to -1.
  m_timerList.fill(-1);
  m_clockList.fill(-1);
  m_comparatorList.fill(-1);
  for (auto& pair : m_counterList) pair = {-1, -1};
}

// Pages count from 0 in the request and from 1 in the stored parameters. A page without a record
// counts as not shown.
LadHmiOpenRequest LadHmiOpenRequest::OfProgram(const CLADProgram& program) {
  LadHmiOpenRequest request;
  for (int i = 0; i < HmiPage::kPageCount; ++i) {
    const auto record = program.m_hmiParams.Record(i + 1);
    request.shown[static_cast<std::size_t>(i)] = !record.empty() && record[1] == kShownMode;
  }
  return request;
}

void LadHmiEditorModel::Open(const LadHmiOpenRequest& request) {
  // Set before the lists are filled, since it decides whether they offer the inline preset fields.
  m_bExtendedFields = m_program.IsQM3Family() && m_edition == "YRE";
  // The flags are the opener's alone: merging the stored modes in would undo
  // a mode the H page has changed but not stored yet.
  const HmiCharGlyphOf charGlyph = [this](std::uint8_t byte) { return PaletteGlyphOfByte(byte); };
  std::vector<HmiEditPage> pages(HmiPage::kPageCount);
  std::vector<int> numbers;
  for (int i = 0; i < HmiPage::kPageCount; ++i) {
    HmiEditPage& page = pages[static_cast<std::size_t>(i)];
    page.page = LadderHmiPageOf(m_program, i + 1);
    // The core's display mode runs the other way round from the flag: 0 is shown, 1 is hidden.
    page.displayMode = request.shown[static_cast<std::size_t>(i)] ? 0 : 1;
    // Rendering looks characters up in the core's palettes; these exist since construction, so it
    // can run before the pages are loaded.
    RenderHmiPageCells(m_program, page.page, page.glyph, charGlyph);
    numbers.push_back(i + 1);
  }
  m_editor.Load(std::move(pages), std::move(numbers), m_program.m_aUserGlyphs);
  FillElementLists();
  m_editor.PlaceCursor(0);
  SelectPage(request.firstPage);
}

// Static because it runs while the members are still being initialised, before there is an
// m_editor to ask.
HmiPalettes LadHmiEditorModel::BuildPalettes(const CLADProgram& program, const std::string& edition) {
  HmiPalettes palettes = HmiPalettes::Make(program.m_nLanguageVariant, edition);
  // Byte 244 would read as a parameter field's marker: the entry is left out.
  palettes.glyph[kMarkerCharEntry] = kBlankGlyph;
  return palettes;
}

// Reverse lookup from a page byte to its character glyph: the first palette entry with that byte
// wins, and a byte with no entry shows blank.
int LadHmiEditorModel::PaletteGlyphOfByte(std::uint8_t byte) const noexcept {
  const HmiPalettes& palettes = m_editor.Palettes();
  for (int p = 0; p < HmiPalettes::kCharacters; ++p) {
    if (p != kMarkerCharEntry && palettes.byte[static_cast<std::size_t>(p)] == byte)
      return palettes.glyph[static_cast<std::size_t>(p)];
  }
  return kBlankGlyph;
}

// The range test comes first so that an index outside the pages is answered with false and does
// not reach the core.
bool LadHmiEditorModel::Shown(int page) const noexcept {
  return page >= 0 && page < HmiPage::kPageCount && m_editor.Page(page).displayMode == 0;
}

const HmiPageVariant& LadHmiEditorModel::Variant() const noexcept { return kLadderHmiPage; }

// --- used elements and lists -----------------------------------------------------

void LadHmiEditorModel::CollectUsedElements(char letter) {
  // Walks the ladder lines in order and notes each coil of the given letter whose mode is not 0.
  // Nothing is sorted or merged, so an element with coils on two lines is listed twice.
  int count = 0;
  const auto append = [&](int value, int mode) {
    if (count >= kMaxUsed) return;  // a list holds 31 entries; further lines are left out
    const auto k = static_cast<std::size_t>(count++);
    if (letter == 'C') {
      m_counterList[k] = {value, mode};
    } else {
      (letter == 'T' ? m_timerList : letter == 'R' ? m_clockList : m_comparatorList)[k] = value;
    }
  };
  for (int line = 0; line < m_program.m_lineCount; ++line) {
    const int base = m_program.LineOffset(line);
    if (base < 0) continue;
    // The coil is the last cell of a line, and its bytes are prefix, letter and two hex digits.
    const auto at = static_cast<std::size_t>(base + m_program.m_bytesPerLine - kCellBytes);
    const std::uint8_t prefix = m_program.m_grid[at], coil = m_program.m_grid[at + 1];
    const int high = HexValue(m_program.m_grid[at + 2]), low = HexValue(m_program.m_grid[at + 3]);
    // Filters out other coil letters and cells whose number bytes are not hex digits.
    if (coil != static_cast<std::uint8_t>(letter) || high < 0 || low < 0) continue;
    // The digits '1' and 'F' give 1 * 16 + 15 = 31.
    const int n = high * 16 + low;
    int mode = 0;
    switch (letter) {
      case 'C': mode = m_program.m_counterParams.Mode(n); break;
      // With prefix 'A' the mode counts as 0 whatever the parameters hold, so such a coil does not
      // put the timer on the list. Clocks below treat 'A' and 'D' the same way.
      case 'T': mode = prefix == 'A' ? 0 : m_program.m_timerParams.Mode(n); break;
      case 'R': mode = prefix == 'A' || prefix == 'D' ? 0 : m_program.m_rtcParams.Mode(n); break;
      case 'G': mode = m_program.m_compareParams.Mode(n); break;
      default: break;
    }
    if (mode == 0) continue;
    append(n, mode);
    // A pulse timer coil also runs the next timer.
    if (letter == 'T' && prefix == 'P' && n < kMaxUsed) append(n + 1, mode);
  }
}

void LadHmiEditorModel::FillElementLists() {
  for (const char letter : {'C', 'G', 'R', 'T'}) CollectUsedElements(letter);
  // Emptied first, because the builders below only append and Open may fill the lists again.
  for (auto& texts : m_entries) texts.clear();
  for (auto& picks : m_picks) picks.clear();
  const bool ext = m_bExtendedFields;
  const auto list = [this](List l) { return ListBuilder{m_entries[l], m_picks[l]}; };

  ListBuilder timers = list(kTimers);
  // Each timer gives three entries, or four with the extended fields. Row picks take the whole row
  // with name and unit; inline picks place just the value at the cursor.
  for (const int n : m_timerList) {
    if (n < 0) break;
    const std::string name = Name("T%.2X ", n);
    timers.Add(name + Text(kPresetUnit), Row(HmiCode::kParameterLine, 'T', n));
    if (ext) timers.Add(name + Text(kPreset), Inline(HmiCode::kPresetField, 'T', n));
    timers.Add(name + Text(kCurrentUnit), Row(HmiCode::kCurrentLine, 'T', n));
    timers.Add(name + Text(kCurrent), Inline(HmiCode::kValueField, 'T', n));
  }
  timers.End();

  ListBuilder counters = list(kCounters);
  for (const auto& [n, mode] : m_counterList) {
    if (n < 0) break;
    const std::string name = Name("C%.2X ", n);
    // A counter in mode 8 has three presets, and the pick's item says which one. It gets 3 + 2 = 5
    // entries, or 6 + 2 = 8 with the extended fields; other counters get 3 or 4.
    if (mode == 8) {
      for (int k = 1; k <= 3; ++k) {
        const std::string preset = name + Text(kPreset) + Name(" %d", k);
        counters.Add(preset + Text(kUnit), Row(HmiCode::kParameterLine, 'C', n, k));
        if (ext) counters.Add(preset, Inline(HmiCode::kPresetField, 'C', n, k));
      }
    } else {
      counters.Add(name + Text(kPresetUnit), Row(HmiCode::kParameterLine, 'C', n));
      if (ext) counters.Add(name + Text(kPreset), Inline(HmiCode::kPresetField, 'C', n));
    }
    counters.Add(name + Text(kCurrentUnit), Row(HmiCode::kCurrentLine, 'C', n));
    counters.Add(name + Text(kCurrent), Inline(HmiCode::kValueField, 'C', n));
  }
  counters.End();

  ListBuilder clocks = list(kClocks);
  for (const int n : m_clockList) {
    if (n < 0) break;
    // A kind of its own, because this field covers three rows and ApplyPick must clear that many.
    clocks.Add(Name("R%.2X ", n) + Text(kPreset), Pick{Pick::ClockRows, HmiCode::kParameterLine, 'R', n, 1});
    clocks.Add(Name("R%.2X ", n) + Text(kCurrent), Row(HmiCode::kCurrentLine, 'R', n));
  }
  clocks.End();

  ListBuilder comparators = list(kComparators);
  for (const int n : m_comparatorList) {
    if (n < 0) break;
    const std::string name = Name("G%.2X ", n);
    // The item number belongs to the field, not to the position: the parameter is listed first but
    // is item 3.
    const std::pair<std::string, int> values[] = {{Text(kParameter), 3}, {"Ax", 1}, {"Ay", 2}};
    for (const auto& [text, item] : values) {
      comparators.Add(name + text + Text(kUnit), Row(HmiCode::kParameterLine, 'G', n, item));
      if (ext) comparators.Add(name + text, Inline(HmiCode::kPresetField, 'G', n, item));
    }
  }
  comparators.End();

  const std::pair<List, std::pair<char, int>> operands[] = {
      {kInputs, {'I', 12}}, {kMarkers, {'M', 127}}, {kXInputs, {'X', 12}}, {kZInputs, {'Z', 4}}};
  for (const auto& [l, operand] : operands) {
    const auto [letter, last] = operand;
    ListBuilder b = list(l);
    // Builds the format from the letter, so 'I' becomes "I%.2X" and input 12 is listed as I0C.
    const char format[] = {letter, '%', '.', '2', 'X', '\0'};
    for (int n = 1; n <= last; ++n) {
      b.Add(Name(format, n) + Text(kUnit), Row(HmiCode::kCurrentLine, letter, n));
      b.Add(Name(format, n), Inline(HmiCode::kValueField, letter, n));
    }
    b.End();
  }

  // The DR number comes from its own list when the entry is chosen.
  ListBuilder dr = list(kDrKinds);
  // Number 0 is a placeholder that PickOf replaces with the chosen DR number.
  dr.Add(Text(kPresetUnit), Row(HmiCode::kParameterLine, 'D', 0));
  if (ext) dr.Add(Text(kPreset), Inline(HmiCode::kPresetField, 'D', 0));
  dr.Add(Text(kCurrentUnit), Row(HmiCode::kCurrentLine, 'D', 0));
  dr.Add(Text(kCurrent), Inline(HmiCode::kValueField, 'D', 0));
  dr.End();

  // The analog list was emptied with the others; this refills it and puts the kind back to Ai.
  SelectAnalogKind(0);
}

void LadHmiEditorModel::SelectAnalogKind(int kind) {
  // Clamped to the three kinds, so the default branch of FillAnalogList stands for AQ alone.
  m_nAnalogKind = std::clamp(kind, 0, 2);
  FillAnalogList();
}

void LadHmiEditorModel::FillAnalogList() {
  m_entries[kAnalogs].clear();
  m_picks[kAnalogs].clear();
  ListBuilder b{m_entries[kAnalogs], m_picks[kAnalogs]};
  switch (m_nAnalogKind) {
    case 0:
      for (int n = 1; n <= 8; ++n) {
        b.Add(Name("A%.2X", n) + Text(kUnit), Row(HmiCode::kCurrentLine, 'A', n));
        b.Add(Name("A%.2X", n), Inline(HmiCode::kValueField, 'A', n));
      }
      break;
    case 1:
      for (int n = 1; n <= 4; ++n) {
        // AT travels as letter 'W' and AQ as 'O', since a pick has room for one letter only;
        // LadderHmiName turns them back into names.
        b.Add(Name("AT%.2X", n) + Text(kUnit), Row(HmiCode::kCurrentLine, 'W', n));
        b.Add(Name("AT%.2X", n), Inline(HmiCode::kValueField, 'W', n));
      }
      break;
    default:
      for (int n = 1; n <= 4; ++n) {
        b.Add(Name("AQ%.2X", n) + Text(kPresetUnit), Row(HmiCode::kParameterLine, 'O', n));
        if (m_bExtendedFields) b.Add(Name("AQ%.2X", n) + Text(kPreset), Inline(HmiCode::kPresetField, 'O', n, 2));
        b.Add(Name("AQ%.2X", n) + Text(kUnit), Row(HmiCode::kCurrentLine, 'O', n));
        b.Add(Name("AQ%.2X", n), Inline(HmiCode::kValueField, 'O', n));
      }
      break;
  }
  b.End();
}

const std::vector<std::string>& LadHmiEditorModel::Entries(List list) const noexcept {
  // A list value out of range gives the nearest list, so the returned reference is valid; PickOf
  // answers the same case with Nothing.
  return m_entries[static_cast<std::size_t>(std::clamp(static_cast<int>(list), 0, kListCount - 1))];
}

LadHmiFieldPick LadHmiEditorModel::PickOf(List list, int entry) const {
  if (list < 0 || list >= kListCount) return {};
  const auto& picks = m_picks[static_cast<std::size_t>(list)];
  if (entry < 0 || entry >= static_cast<int>(picks.size())) return {};
  Pick pick = picks[static_cast<std::size_t>(entry)];
  if (list == kDrKinds && pick.kind != Pick::ClearRow) {
    // Without a DR number the kind list clears the row.
    if (m_nDrNumber < 0) return Pick{Pick::ClearRow};
    // The choice counts from 0 and registers from 1: index 0 is DR01, and the highest index, 239,
    // is register 240.
    pick.number = m_nDrNumber + 1;
  }
  return pick;
}

bool LadHmiEditorModel::ChooseEntry(List list, int entry) { return ApplyPick(list, PickOf(list, entry)); }

// --- field insertion --------------------------------------------------------------

void LadHmiEditorModel::NextRow() { m_editor.PlaceCursor((Cursor() / kRow + 1) * kRow % HmiPage::kCells); }

void LadHmiEditorModel::ClearRows(int row, int rows) {
  // Works on the item at the cursor, so callers must clear before they move the cursor on.
  m_editor.ClearLineItem(rows == kClockPresetRows ? kClockPresetRows : 1);
  m_editor.BlankCells(row * kRow, rows * kRow);
}

void LadHmiEditorModel::TakeCells(const HmiPage& after) {
  for (int k = 0; k < HmiPage::kCells; ++k) {
    const std::uint8_t byte = after.bytes[static_cast<std::size_t>(k)];
    // Only cells that differ are written, so the others keep their preview glyphs. Changed cells
    // go blank until FormatField draws the field.
    if (CurrentCells().At(k) != byte) m_editor.Put(k, byte, kBlankGlyph);
  }
}

bool LadHmiEditorModel::ApplyPick(List list, const LadHmiFieldPick& pick) {
  const int cursor = Cursor();
  const int row = cursor / kRow;
  switch (pick.kind) {
    case Pick::Nothing: return false;
    case Pick::ClearRow:
      m_editor.MarkModified();
      ClearRows(row, 1);
      NextRow();
      return true;
    case Pick::ClockRows:
    case Pick::RowField: {
      // The writer works on a copy, so a refused field leaves the page, its preview and the
      // modified flag as they were.
      HmiPage page = CurrentCells();
      const int next = WriteLadderRowField(page, row, pick.code, pick.letter, pick.number, pick.item);
      if (next < 0) return false;  // a clock preset below row 1
      m_editor.MarkModified();
      // The rows the field replaces go from the screen as well: their blank
      // cells still showed the values of the field that stood there.
      ClearRows(row, pick.kind == Pick::ClockRows ? kClockPresetRows : 1);
      // Must follow ClearRows: the other way round, the clearing would wipe the field just taken
      // over.
      TakeCells(page);
      // A clock preset's three rows are one field.
      FormatField(pick.letter, pick.number, pick.item, row * kRow);
      // A field that ends with the page's last cell gives a position one past it, which wraps to
      // cell 0.
      m_editor.PlaceCursor(next % HmiPage::kCells);
      return true;
    }
    case Pick::InlineField: {
      const int extent =
          LadderInlineExtent(pick.code, pick.letter, LadderCounterMode(m_program, pick.number), pick.item);
      if (extent == 0) return false;
      // The field must fit in the rest of the row. With 16 cells and an extent of 6, column 10
      // still fits (10 + 6 = 16) and column 11 does not.
      if (cursor % kRow > kRow - extent) {
        // Refused: the counter and comparator lists keep the cursor.
        if (list != kCounters && list != kComparators) NextRow();
        return true;
      }
      m_editor.MarkModified();
      // Comes before the page is copied, unlike in the row case: TakeCells makes the page equal to
      // the copy, so an older copy would undo whatever the preparation changed.
      m_editor.PrepareValueField(extent);
      HmiPage page = CurrentCells();
      const int next = WriteLadderInlineField(page, m_program, cursor, pick.code, pick.letter, pick.number, pick.item);
      if (next < 0) return false;
      TakeCells(page);
      FormatField(pick.letter, pick.number, pick.item, cursor);
      m_editor.PlaceCursor(next % HmiPage::kCells);
      return true;
    }
  }
  return false;
}

// Renders into a copy of all preview glyphs and sets every cell again; cells outside the field get
// back the glyph they had.
void LadHmiEditorModel::FormatField(char letter, int number, int item, int cell) {
  PageGlyphs glyphs = CurrentGlyphs();
  RenderHmiFieldCells(m_program, CurrentCells(), glyphs, letter, number, item, cell);
  for (int k = 0; k < HmiPage::kCells; ++k) m_editor.SetGlyph(k, glyphs[static_cast<std::size_t>(k)]);
}

// --- editing --------------------------------------------------------------------------

void LadHmiEditorModel::SelectPage(int page) { m_editor.SelectPage(page); }

void LadHmiEditorModel::PlaceCursor(int cell) { m_editor.PlaceCursor(cell); }

bool LadHmiEditorModel::PickPaletteEntry(int entry) { return m_editor.PickPaletteEntry(entry); }

bool LadHmiEditorModel::TypeCharacter(char c) { return m_editor.TypeCharacter(c); }

void LadHmiEditorModel::SetPaletteMode(int mode) noexcept { m_editor.SetLanguage(mode); }

bool LadHmiEditorModel::SetShown(bool shown) { return m_editor.SetDisplay(shown); }

void LadHmiEditorModel::ClearPage() { m_editor.ClearPage(); }

// --- phone numbers and glyphs -------------------------------------------------------

bool LadHmiEditorModel::SetPhoneText(std::string_view text) {
  // A refused text leaves the earlier one in place.
  if (text.size() > kPhoneChars) return false;
  m_strPhone = std::string(text);
  return true;
}

// Maps the core's results to the dialog's; whatever is neither entered nor a wrong page counts as
// a bad number. The phone text changes only on success, and the cursor then moves to the start of
// row 1, below the number.
LadHmiEditorModel::PhoneResult LadHmiEditorModel::AddPhoneNumber(std::string_view number) {
  switch (m_editor.EnterPhoneNumber(number)) {
    case HmiEditorModel::PhoneResult::Entered: break;
    case HmiEditorModel::PhoneResult::PageNotAllowed: return PhoneResult::PageNotAllowed;
    default: return PhoneResult::BadNumber;
  }
  m_strPhone = std::string(number);
  m_editor.PlaceCursor(kRow);
  return PhoneResult::Entered;
}

void LadHmiEditorModel::SetUserGlyphs(const UserGlyphs& glyphs, bool changed) { m_editor.SetUserGlyphs(glyphs, changed); }

// --- OK -----------------------------------------------------------------------------

int LadHmiEditorModel::CheckPhonePages() { return m_editor.CheckPhonePages(); }

std::string LadHmiEditorModel::PhonePageMessage(int page) {
  std::string text = LoadString(kMsgPhonePageText);
  const std::size_t at = text.find("%.2X");
  // The number is put in as text, the page name without its first character, in place of the four
  // characters "%.2X". A message without that placeholder is shown unchanged.
  if (at != std::string::npos) text.replace(at, 4, HmiPageName(page + 1).substr(1));
  return text;
}

void LadHmiEditorModel::Apply(CLADProgram& program) const {
  for (int i = 0; i < HmiPage::kPageCount; ++i) {
    // Pages are stored from the copies in page order, hidden ones too, so hiding a page does not
    // lose its text.
    StoreLadderHmiPage(program, i + 1, Cells(i));
    if (const auto record = program.m_hmiParams.Record(i + 1); !record.empty())
      record[1] = static_cast<std::uint8_t>(Shown(i) ? kShownMode : kHiddenMode);
  }
  program.m_aUserGlyphs = WorkGlyphs();
}

}  // namespace qm
