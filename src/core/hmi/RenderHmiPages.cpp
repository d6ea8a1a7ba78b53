// The offline rendering of ladder HMI/Text pages: parameter values from the
// program's records, current values as placeholders. The panel's live
// rendering is LadderHmiScreen in the panel.
#include "RenderHmiPages.h"

#include "HmiPageWriter.h"
#include "LadderHmiCells.h"
#include "LadderHmiPage.h"
#include "LadderValueGlyphs.h"

#include <core/model/CLADProgram.h>
#include <core/panel/PanelGlyphs.h>

#include <array>

namespace qm {
namespace {

constexpr int kRenderHmiPagesThreeValueMode = 8;
constexpr int kArrowUp = 496;
constexpr int kArrowDown = 497;

using Values = std::array<int, kLadderValueGlyphs>;

/// Which preview a rendering serves. The printout (and the H page's preview,
/// which shows the view's grid) labels every row item with its letter and
/// shows no value of an analog output or temperature row, as the relay's
/// offline printout does; the HMI/Text editor's preview labels DR, AQ and AT
/// rows with their names and shows their values.
enum class RowLayout { Print, Editor };

/// One field of one page: its cells, its element and the program's records.
class GridField final {
public:
  GridField(const CLADProgram& program, std::span<int, HmiPage::kCells> glyphs, const HmiPageItem& item, char letter,
            int number, int valueItem, RowLayout layout) noexcept
      : m_program(program),
        m_w(glyphs, m_marks, item.cell, item.width),
        m_code(item.code),
        m_letter(letter),
        m_number(number),
        m_item(valueItem),
        m_valid(LadderHmiNumberValid(letter, number)),
        m_width(item.width),
        m_print(layout == RowLayout::Print) {}

  void Draw() {
    switch (m_code) {
      case HmiCode::kParameterLine: Label(); m_valid ? ParameterRow() : CurrentRow(); break;
      case HmiCode::kCurrentLine: Label(); CurrentRow(); break;
      case HmiCode::kValueField: ValueField(); break;
      case HmiCode::kPresetField: m_valid ? PresetField() : Hidden(); break;
      default: break;
    }
  }

private:
  int TimeBase() const noexcept { return m_valid && m_letter == 'T' ? m_program.m_timerParams.Record(m_number)[1] & 15 : 0; }
  int CounterMode() const noexcept { return LadderCounterMode(m_program, m_number); }
  int ClockMode() const noexcept { return m_program.m_rtcParams.Mode(m_number); }
  bool Format() noexcept { return FormatParameterText(m_program, m_letter, m_number, m_item, m_g); }
  bool Constant() const noexcept { return IsConstantGlyph(m_g[0]); }

  void Label() noexcept {
    // The second and third rows of a clock field show no label.
    if (m_letter == 'R' && m_item != 1) return;
    if (const std::string_view name = LadderHmiName(m_letter); !name.empty()) {
      return m_w.Label(m_print ? std::string_view(&m_letter, 1) : name, m_number);
    }
    // Any other byte as the letter: its character, the number and '='.
    m_w.Put(1, GetCharGlyph(m_program, static_cast<unsigned char>(m_letter)));
    m_w.Hex2(2, m_number);
    m_w.Char(4, '=');
  }

  void ParameterRow() noexcept {
    if (!Format()) return;
    switch (m_letter) {
      case 'D': PutLadderPattern(m_w, ValueCell(), "012345", m_g); break;
      case 'T':
        if (TimeBase() < 1 || TimeBase() > 4) break;
        PutLadderPattern(m_w, 5, TimerValuePattern(TimeBase(), Constant()), m_g);
        m_w.Text(10, TimerUnit(TimeBase()));
        break;
      case 'C': CounterValue(5, true); break;
      case 'G':
        PutLadderPattern(m_w, 5, Constant() ? "01.23" : "0123", m_g);
        m_w.Text(10, LadderHmiText::kVolt);
        if (!m_print && (m_item == 1 || m_item == 2)) m_w.Char(12, m_item == 1 ? 'x' : 'y');
        break;
      case 'R': PutClockRows(m_w, ClockMode(), m_g); break;
      case 'O':
        if (m_print) break;
        // A reference's four characters take the constant's cells up to its
        // last digit; the unit stays where a constant's stands.
        PutLadderPattern(m_w, 6, Constant() ? "01.23" : "0123", m_g);
        PutLadderPattern(m_w, 11, "45", m_g);
        break;
      default: break;
    }
  }

  /// A counter's value from the offset; a row adds the unit or the arrow.
  void CounterValue(int at, bool row) noexcept {
    if (CounterMode() != kRenderHmiPagesThreeValueMode) {
      PutLadderPattern(m_w, at, "012345", m_g);
    } else if (m_item == 1) {
      // The printout keeps the point's cell blank between a reference's glyphs.
      PutLadderPattern(m_w, at, Constant() ? "01.23" : m_print && row ? "01 23" : "0123 ", m_g);
      if (row) m_w.Text(at + 5, LadderHmiText::kSeconds);
    } else {
      PutLadderPattern(m_w, at, "012345", m_g);
      if (row) m_w.Put(at + 6, m_item == 2 ? kArrowUp : kArrowDown);
    }
  }

  void CurrentRow() noexcept {
    switch (m_letter) {
      case 'D': m_w.Text(ValueCell(), "######"); break;
      case 'T':
        if (TimeBase() < 1 || TimeBase() > 4) break;
        m_w.Text(5, TimeBase() == 1 ? "##.##" : TimeBase() == 2 ? "###.#" : "#### ");
        m_w.Text(10, TimerUnit(TimeBase()));
        break;
      case 'C': m_w.Text(5, "######"); break;
      case 'R': m_w.Text(5, ClockMode() == 3 ? "##.##.##" : "## ##:##"); break;
      case 'A':
        m_w.Text(5, m_print ? "#.##" : "##.##");
        m_w.Text(m_print ? 9 : 10, LadderHmiText::kVolt);
        break;
      case 'I': case 'M': case 'X': case 'Z': m_w.Text(5, "###"); break;
      case 'W':
        if (m_print) break;
        m_w.Text(6, "#####.#");
        m_w.Put(13, PanelGlyph::kDegree);
        m_w.Char(14, 'C');
        break;
      case 'O': {
        if (m_print) break;
        const int mode = LadderAqOutputMode(m_program, m_number);
        m_w.Text(6, "##.##");
        m_w.Text(11, mode == 2 || mode == 4 ? LadderHmiText::kMilliAmpere : LadderHmiText::kVolt);
        break;
      }
      default: break;
    }
  }

  void ValueField() noexcept { PutFieldName(m_w, m_letter, m_number, Width()); }

  void PresetField() noexcept {
    if (!Format()) return Hidden();
    switch (m_letter) {
      case 'D': PutLadderPattern(m_w, 0, "012345", m_g); break;
      case 'T': PutLadderPattern(m_w, 0, TimerValuePattern(TimeBase(), Constant()), m_g); break;
      case 'C': CounterValue(0, false); break;
      case 'G': PutLadderPattern(m_w, 0, Constant() ? "01.23" : "0123", m_g); break;
      // The editor writes an AQ preset field as item 2: no unit.
      case 'O': PutLadderPattern(m_w, 0, Constant() ? "01.23 " : "0123 ", m_g); break;
      default: break;
    }
  }

  /// A field whose element is out of its table shows only placeholders.
  void Hidden() noexcept {
    for (int k = 0; k < Width(); ++k) m_w.Char(k, '#');
  }

  int Width() const noexcept { return m_width; }
  /// A register row's first value cell: after "D01=" printed, after "DR01=" in the editor.
  int ValueCell() const noexcept { return m_print ? 5 : 6; }

  const CLADProgram& m_program;
  std::array<int, HmiPage::kCells> m_marks{};
  HmiCellWriter m_w;
  std::uint8_t m_code;
  char m_letter;
  int m_number;
  int m_item;
  bool m_valid;
  int m_width = 0;
  bool m_print;
  Values m_g{};
};

void DrawGridField(const CLADProgram& program, std::span<int, HmiPage::kCells> glyphs, const HmiPageItem& item,
                   char letter, int number, int valueItem, RowLayout layout) {
  GridField(program, glyphs, item, letter, number, valueItem, layout).Draw();
}

void DrawPhoneRow(const HmiPage& page, std::span<int, HmiPage::kCells> glyphs, const HmiPageItem& item,
                  const HmiCharGlyphOf& charGlyph) {
  for (int k = 1; k < item.width; ++k) {
    glyphs[static_cast<std::size_t>(item.cell + k)] = charGlyph(page.At(item.cell + k));
  }
}

void DrawItem(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
              const HmiPageItem& item, const HmiCharGlyphOf& charGlyph, RowLayout layout) {
  switch (item.kind) {
    case HmiItemKind::PhoneLine: DrawPhoneRow(page, glyphs, item, charGlyph); break;
    case HmiItemKind::LineItem:
    case HmiItemKind::ValueField:
    case HmiItemKind::PresetField:
      DrawGridField(program, glyphs, item, static_cast<char>(item.letter), item.number, item.item, layout);
      break;
    case HmiItemKind::Character: glyphs[static_cast<std::size_t>(item.cell)] = charGlyph(item.code); break;
    case HmiItemKind::UserGlyph:
    case HmiItemKind::DeviceGlyph: DrawHmiPlainItem(program, glyphs, item); break;
  }
}

void RenderPageCells(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
                     const HmiCharGlyphOf& charGlyph, RowLayout layout) {
  HmiPageWalker walker(page, kLadderHmiPage, LadderHmiWidthHook(program));
  while (const auto item = walker.Next()) DrawItem(program, page, glyphs, *item, charGlyph, layout);
}

void RenderFieldCells(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
                      char letter, int number, int item, int cell, RowLayout layout) {
  if (cell < 0 || cell >= HmiPage::kCells) return;
  const std::uint8_t code = page.At(cell);
  const bool row = code == HmiCode::kParameterLine || code == HmiCode::kCurrentLine;
  if (!row && code != HmiCode::kValueField && code != HmiCode::kPresetField) return;
  const HmiPageItem at = HmiPageWalker(page, kLadderHmiPage, LadderHmiWidthHook(program)).ItemAt(cell);
  // A row marker inside a row and a marker whose letter makes no field are characters.
  if (at.kind != HmiItemKind::LineItem && at.kind != HmiItemKind::ValueField && at.kind != HmiItemKind::PresetField)
    return;
  DrawGridField(program, glyphs, at, letter, number, item, layout);
}

}  // namespace

void DrawHmiPlainItem(const CLADProgram& program, std::span<int, HmiPage::kCells> glyphs, const HmiPageItem& item) {
  const auto at = static_cast<std::size_t>(item.cell);
  if (item.cell < 0 || item.cell >= HmiPage::kCells) return;
  if (item.kind == HmiItemKind::Character) {
    glyphs[at] = GetCharGlyph(program, item.code);
  } else if (item.kind == HmiItemKind::UserGlyph || item.kind == HmiItemKind::DeviceGlyph) {
    const std::array<int, 2> pair = GlyphPairImage(item);
    glyphs[at] = pair[0];
    if (item.width > 1 && at + 1 < glyphs.size()) glyphs[at + 1] = pair[1];
  }
}

int GetCharGlyph(const CLADProgram& program, int byte) noexcept {
  return program.m_anCharGlyph[static_cast<std::size_t>(byte & 0xFF)];
}

void RenderHmiPageCells(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
                        const HmiCharGlyphOf& charGlyph) {
  RenderPageCells(program, page, glyphs, charGlyph, RowLayout::Editor);
}

void RenderHmiPages(const CLADProgram& program, HmiGlyphGrid& grid) {
  const HmiCharGlyphOf charGlyph = [&program](std::uint8_t byte) { return GetCharGlyph(program, byte); };
  for (int index = 0; index < HmiPage::kPageCount; ++index) {
    RenderPageCells(program, LadderHmiPageOf(program, index + 1), grid.Page(index), charGlyph, RowLayout::Print);
  }
}

void RenderHmiPageGlyphs(const CLADProgram& program, HmiGlyphGrid& grid, char letter, int number, int item,
                         int cell, int pageIndex) {
  if (pageIndex < 0 || pageIndex >= HmiPage::kPageCount) return;
  RenderFieldCells(program, LadderHmiPageOf(program, pageIndex + 1), grid.Page(pageIndex), letter, number, item, cell,
                   RowLayout::Print);
}

void RenderHmiFieldCells(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
                         char letter, int number, int item, int cell) {
  RenderFieldCells(program, page, glyphs, letter, number, item, cell, RowLayout::Editor);
}

}  // namespace qm
