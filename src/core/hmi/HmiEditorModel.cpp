#include "HmiEditorModel.h"

#include "HmiPageWriter.h"

#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {
namespace {

constexpr int kHmiEditorLine = HmiPage::kLineCells;
constexpr int kPhoneDigitGlyphShift = 247;
constexpr int kLastPhoneDigitCell = 15;
constexpr int kLastPhoneCharacter = 122;

bool IsField(HmiItemKind kind) noexcept { return kind == HmiItemKind::ValueField || kind == HmiItemKind::PresetField; }
bool IsPair(HmiItemKind kind) noexcept { return kind == HmiItemKind::UserGlyph || kind == HmiItemKind::DeviceGlyph; }

/// Whether a lone byte of the code would take the next one as its letter: 242
/// always, 244 where the variant has preset fields.
bool HmiEditorReadsFieldCode(const HmiPageVariant& variant, std::uint8_t code) noexcept {
  if (code == HmiCode::kValueField) return true;
  return code == HmiCode::kPresetField &&
         std::any_of(variant.presetWidths.begin(), variant.presetWidths.end(), [](std::int8_t w) { return w > 0; });
}

}  // namespace

void HmiEditorModel::Load(std::vector<HmiEditPage> pages, std::vector<int> numbers, const UserGlyphs& glyphs) {
  m_pages = std::move(pages);
  m_numbers = std::move(numbers);
  m_numbers.resize(std::min(m_numbers.size(), m_pages.size()));
  if (m_numbers.empty()) m_pages.assign(1, HmiEditPage{});
  m_pages.resize(std::max(m_numbers.size(), std::size_t{1}));
  m_glyphs = glyphs;
  m_modified = false;
  SelectPage(0);
}

int HmiEditorModel::PageNumber(int index) const noexcept {
  return index >= 0 && static_cast<std::size_t>(index) < m_numbers.size() ? m_numbers[static_cast<std::size_t>(index)] : 0;
}

const HmiEditPage& HmiEditorModel::Page(int index) const noexcept {
  return m_pages[static_cast<std::size_t>(std::clamp(index, 0, PageCount() - 1))];
}

void HmiEditorModel::SelectPage(int index) {
  m_curPage = std::clamp(index, 0, PageCount() - 1);
  if (!m_options.pageKeepsCursor) m_cursor = 0;
  Refresh();
}

void HmiEditorModel::Refresh() noexcept {
  m_phonePage = Current().page.IsPhonePage();
  m_itemLine = LineHasLineItem(m_cursor / kHmiEditorLine);
}

const HmiPageVariant& HmiEditorModel::Variant() const noexcept {
  return m_items != nullptr ? m_items->Variant() : kFbdHmiPage;
}

HmiPageWalker::WidthHook HmiEditorModel::WidthHook() const {
  if (m_items == nullptr) return {};
  return [items = m_items](const HmiPageItem& item) { return items->FieldWidth(item); };
}

bool HmiEditorModel::LineHasLineItem(int line) const noexcept {
  const std::uint8_t first = Current().page.At(line * kHmiEditorLine);
  return first == HmiCode::kParameterLine || first == HmiCode::kCurrentLine;
}

bool HmiEditorModel::LineIsPhoneRow(int line) const noexcept {
  return Current().page.At(line * kHmiEditorLine) == HmiCode::kPhoneMark && (line == 0 || Variant().phoneRowsAnyLine);
}

// --- typing and picks ---------------------------------------------------------------

bool HmiEditorModel::TypeCharacter(char c) {
  const int code = static_cast<unsigned char>(c);
  // Keys whose character has no palette entry (controls, dead keys) do nothing.
  if (m_language != kCharacters || code < 32 || code > std::min(m_options.lastTypedKey, 126)) return false;
  return PutCharacter(code - 32, m_options.typingClearsPhoneRow);
}

bool HmiEditorModel::PickPaletteEntry(int entry) {
  if (!HasPages() || entry < 0 || entry >= PaletteSize()) return false;
  // A phone page takes only the plain characters.
  if (Current().page.IsPhonePage() && (m_language != kCharacters || entry > HmiPalettes::kLastPlainEntry))
    return false;
  if (m_language == kCharacters && entry == m_options.inertCharEntry) return false;
  // A picked character replaces the phone row it lands on, in both editors.
  return m_language == kCharacters ? PutCharacter(entry, true) : PutGlyphPair(entry);
}

bool HmiEditorModel::PutCharacter(int entry, bool clearsPhoneRow) {
  if (!HasPages()) return false;
  const auto k = static_cast<std::size_t>(entry);
  if (m_phonePage && m_cursor < kHmiEditorLine && !clearsPhoneRow) {
    // Line 0 of a phone page is its number: digits only, from cell 1.
    const bool digit = entry >= HmiPalettes::kFirstDigitEntry && entry < HmiPalettes::kFirstDigitEntry + 10;
    if (!digit) return false;
    const int cell = std::max(m_cursor, 1);
    Put(cell, m_palettes.byte[k], m_palettes.byte[k] + kPhoneDigitGlyphShift);
    m_cursor = cell;
    Advance(1);
    return true;
  }
  ClearForWrite(1, clearsPhoneRow);
  ClearSplitGlyphPairs(1);
  Put(m_cursor, m_palettes.byte[k], m_palettes.glyph[k]);
  Advance(1);
  return true;
}

bool HmiEditorModel::PutGlyphPair(int entry) {
  ClearForWrite(2, true);
  ClearSplitGlyphPairs(2);
  // A pair never begins in the last column: the pick writes nothing there,
  // but it moves the cursor on and counts as an edit, in both editors.
  if (m_cursor % kHmiEditorLine == kHmiEditorLine - 1) {
    Advance(1);
    return true;
  }
  const auto k = static_cast<std::size_t>(entry);
  if (m_language == kBuiltIn) {
    Put(m_cursor, HmiCode::kDevicePair, PanelGlyph::kWideBuiltIn);
    Put(m_cursor + 1, m_palettes.builtInCode[k], m_palettes.builtInGlyph[k]);
  } else {
    Put(m_cursor, HmiCode::kUserPair, PanelGlyph::kWideUser);
    Put(m_cursor + 1, static_cast<std::uint8_t>(entry + HmiPalettes::kFirstUserNumber), entry);
  }
  Advance(2);
  return true;
}

void HmiEditorModel::ClearForWrite(int width, bool clearsPhoneRow) {
  const int line = m_cursor / kHmiEditorLine;
  if (LineHasLineItem(line) || (clearsPhoneRow && LineIsPhoneRow(line))) {
    ClearLineItem(width);
    if (m_items != nullptr) m_items->ClearSelection();
  } else {
    ClearFieldsAtCursor(width);
  }
  // A lone field code before the cursor would take a character as its
  // letter and become a field nobody placed.
  if (m_cursor % kHmiEditorLine != 0) {
    ClearItems(m_cursor - 1, 1, [&variant = Variant()](const HmiPageItem& item) {
      return item.kind == HmiItemKind::Character && HmiEditorReadsFieldCode(variant, item.code);
    });
  }
}

void HmiEditorModel::Advance(int cells) noexcept {
  m_cursor = (m_cursor + cells) % HmiPage::kCells;
  m_modified = true;
  Refresh();
}

void HmiEditorModel::PlaceCursor(int cell) {
  if (cell < 0 || cell >= HmiPage::kCells) return;
  m_cursor = cell;
  Refresh();
  if (m_items != nullptr) m_items->SelectItemAtCursor();
}

// --- page settings ------------------------------------------------------------------

bool HmiEditorModel::SetDisplay(bool on) {
  if (!HasPages() || Display() == on) return false;
  // Neither editor counts the display mode as an edit: closing after only
  // this toggle asks nothing and keeps the stored mode.
  Edit().displayMode = on ? 0 : 1;
  return true;
}

bool HmiEditorModel::PhonePageAllowed() const noexcept { return HmiPhonePageAllowed(PageNumber(m_curPage)); }

bool HmiEditorModel::SetPhonePage(bool on) {
  if (!PhonePageAllowed() || on == Current().page.IsPhonePage()) return false;
  if (on) {
    const int keep = m_cursor;
    m_cursor = 0;
    ClearLineItem(1);
    m_cursor = keep;
    BlankCells(0, kHmiEditorLine);
    Put(0, HmiCode::kPhoneMark, kBlankGlyph);
  } else {
    // The number stays as text; what else line 0 held is read anew, and a
    // field or pair that would now run past the line's end goes.
    Put(0, HmiCode::kBlank, kBlankGlyph);
    ClearItems(0, kHmiEditorLine, [](const HmiPageItem& item) { return item.Cut(); });
  }
  // The mark alone is no edit the close question asks about; the number
  // entered behind it is.
  Refresh();
  return true;
}

bool HmiEditorModel::PhoneNumberFits(std::string_view number) const noexcept {
  const char first = m_options.anyPhoneCharacters ? ' ' : '0';
  const int last = m_options.anyPhoneCharacters ? kLastPhoneCharacter : '9';
  return number.size() <= static_cast<std::size_t>(kLastPhoneDigitCell) &&
         std::all_of(number.begin(), number.end(), [&](char c) { return c >= first && c <= last; });
}

HmiEditorModel::PhoneResult HmiEditorModel::EnterPhoneNumber(std::string_view digits) {
  if (!PhonePageAllowed()) return PhoneResult::PageNotAllowed;
  if (!m_phonePage && !m_options.anyPhoneCharacters) return PhoneResult::NotPhonePage;
  if (!PhoneNumberFits(digits)) return PhoneResult::BadNumber;
  if (!m_phonePage) SetPhonePage(true);
  BlankCells(1, kLastPhoneDigitCell);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(digits[i]);
    Put(static_cast<int>(i) + 1, byte, byte + kPhoneDigitGlyphShift);
  }
  m_phoneNumber = std::string(digits);
  m_modified = true;
  return PhoneResult::Entered;
}

bool HmiEditorModel::ClearPage() {
  if (!HasPages()) return false;
  BlankCells(0, HmiPage::kCells);
  m_modified = true;
  Refresh();
  return true;
}

void HmiEditorModel::SetLanguage(int language) noexcept {
  m_language = std::clamp(language, static_cast<int>(kCharacters), static_cast<int>(kUserGlyphs));
}

void HmiEditorModel::SetUserGlyphs(const UserGlyphs& glyphs, bool changed) {
  m_glyphs = glyphs;
  if (changed) m_modified = true;
}

int HmiEditorModel::CheckPhonePages() {
  for (int i = 0; i < PageCount(); ++i) {
    if (m_options.checkPhonePagesOnly && !HmiPhonePageAllowed(PageNumber(i))) continue;
    if (HmiPhonePageTextValid(Page(i).page)) continue;
    SelectPage(i);
    return i;
  }
  return -1;
}

// --- page rules -------------------------------------------------------------------

void HmiEditorModel::Put(int cell, std::uint8_t byte, int glyph) {
  if (cell < 0 || cell >= HmiPage::kCells) return;
  Edit().page.bytes[static_cast<std::size_t>(cell)] = byte;
  Edit().glyph[static_cast<std::size_t>(cell)] = glyph;
}

void HmiEditorModel::SetGlyph(int cell, int glyph) {
  if (cell >= 0 && cell < HmiPage::kCells) Edit().glyph[static_cast<std::size_t>(cell)] = glyph;
}

void HmiEditorModel::BlankCells(int first, int count) {
  const int to = std::min(first + count, HmiPage::kCells);
  for (int k = std::max(first, 0); k < to; ++k) Put(k, HmiCode::kBlank, kBlankGlyph);
}

void HmiEditorModel::BlankClockParameterLines() {
  for (int line = 0; line < HmiPage::kLines; ++line) {
    const HmiPage& page = Current().page;
    if (page.At(line * kHmiEditorLine) == HmiCode::kParameterLine && page.At(line * kHmiEditorLine + 1) == 'R')
      BlankCells(line * kHmiEditorLine, kHmiEditorLine);
  }
}

void HmiEditorModel::ClearLineItem(int width) {
  const int line = m_cursor / kHmiEditorLine;
  const HmiPage& page = Current().page;
  const std::uint8_t first = page.At(line * kHmiEditorLine);
  if (first == HmiCode::kParameterLine && page.At(line * kHmiEditorLine + 1) == 'R') {
    // A clock's parameter lines go together.
    BlankClockParameterLines();
  } else if (first == HmiCode::kParameterLine || first == HmiCode::kCurrentLine) {
    BlankCells(line * kHmiEditorLine, kHmiEditorLine);
  } else if (LineIsPhoneRow(line)) {
    BlankCells(line * kHmiEditorLine, kHmiEditorLine);
    if (line == 0) m_phonePage = false;
  }
  if (width == 3) BlankClockParameterLines();
}

template <class Pred>
void HmiEditorModel::ClearItems(int first, int count, Pred kind) {
  const HmiPage before = Current().page;
  HmiPageWalker walker(before, Variant(), WidthHook());
  while (const auto item = walker.Next()) {
    if (item->cell >= first + count) break;
    if (!kind(*item) || item->cell + item->width <= first) continue;
    BlankCells(item->cell, item->width);
  }
}

void HmiEditorModel::ClearFieldsAtCursor(int width) {
  const int end = std::min(m_cursor + width, HmiPage::LineEnd(m_cursor));
  ClearItems(m_cursor, end - m_cursor, [](const HmiPageItem& item) { return IsField(item.kind); });
}

void HmiEditorModel::ClearSplitGlyphPairs(int width) {
  const int end = std::min(m_cursor + width, HmiPage::LineEnd(m_cursor));
  ClearItems(m_cursor, end - m_cursor, [](const HmiPageItem& item) { return IsPair(item.kind); });
}

void HmiEditorModel::PrepareValueField(int width) {
  // Whatever the field would cut goes: a pair, or a line item that a line
  // above stretches over this one.
  const int end = std::min(m_cursor + width, HmiPage::LineEnd(m_cursor));
  ClearItems(m_cursor, end - m_cursor, [](const HmiPageItem& item) { return item.kind != HmiItemKind::Character; });
  ClearLineItem(1);
  // A line holds at most one field.
  const int line = m_cursor / kHmiEditorLine * kHmiEditorLine;
  ClearItems(line, kHmiEditorLine, [](const HmiPageItem& item) { return IsField(item.kind); });
}

}  // namespace qm
