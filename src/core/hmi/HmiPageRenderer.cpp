/*
 * Draws one FBD page into the program's own arrays: clear the cells, find the page's blocks by
 * name, walk the items of each and pass every item to the drawing routine of its kind. Glyphs,
 * marks and digits are spans over the program's storage, so a renderer holds no picture of its own
 * and must not outlive the program. The free functions make a renderer for a single call; the
 * value source and clock are held by reference and need to live only that long.
 */
#include "HmiPageRenderer.h"

#include "HmiPageWriter.h"
#include "HmiValueGlyphs.h"
#include "HmiValueSource.h"
#include "RenderHmiPage.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {

HmiPageRenderer::HmiPageRenderer(CFBDProgram& program, const HmiValueSource& values, const Clock& clock)
    : m_program(program),
      m_values(values),
      m_clock(clock),
      m_glyphs(program.m_anHmiCells),
      m_marks(HmiEditMarks(program)),
      m_digits(HmiEditDigits(program)),
      m_live(program.m_bShowRunValues != 0),
      m_editing(program.m_bHmiFieldEdit != 0) {
  const int cursor = program.m_nCursorCell;
  if (m_editing && cursor >= 0 && cursor < HmiPage::kCells) m_cursorLine = cursor / HmiPage::kLineCells;
}

// Marks are reset for each rendering. During a field edit the glyphs and digits stay, so cells the
// drawing does not write keep their content.
void HmiPageRenderer::Clear() {
  std::fill(m_marks.begin(), m_marks.end(), 0);
  if (!m_editing) {
    std::fill(m_glyphs.begin(), m_glyphs.end(), PanelGlyph::kBlank);
    std::fill(m_digits.begin(), m_digits.end(), 0);
  }
}

void HmiPageRenderer::RenderBytes(const HmiPage& page) {
  // Set before drawing, because Format reads it to hide current values.
  m_preview = true;
  Clear();
  DrawPage(page);
}

void HmiPageRenderer::Render(int page) {
  Clear();
  const std::string name = HmiPageName(page);
  // Every block of the name draws, in list order: a later one over an earlier.
  for (const auto& block : m_program.m_Blocks.m_aItems) {
    // When no block has the name, the page stays as Clear left it.
    if (block->m_nType != CHMI::kType || block->m_strName != name) continue;
    if (const auto* hmi = dynamic_cast<const CHMI*>(block.get())) DrawPage(HmiPage::FromText(hmi->m_szText));
  }
}

// The index is built by the first field or block lookup and then kept for the life of the
// renderer.
const HmiBlockIndex& HmiPageRenderer::Index() {
  if (!m_index) m_index.emplace(m_program);
  return *m_index;
}

void HmiPageRenderer::DrawPage(const HmiPage& page) {
  // The walker asks the hook only for fields, so a counter's width can follow its mode. The walker
  // refers to the page, which must live through the loop.
  HmiPageWalker walker(page, kFbdHmiPage, [this](const HmiPageItem& item) { return FieldWidth(item); });
  while (const auto item = walker.Next()) {
    switch (item->kind) {
      case HmiItemKind::PhoneLine: DrawPhoneLine(page); break;
      case HmiItemKind::LineItem: DrawLineItem(*item, page); break;
      case HmiItemKind::ValueField: DrawField(*item, page); break;
      case HmiItemKind::UserGlyph:
      case HmiItemKind::DeviceGlyph: DrawGlyphPair(*item); break;
      case HmiItemKind::PresetField:  // not an FBD code: the walker's FBD variant never yields it
      case HmiItemKind::Character:
        m_glyphs[static_cast<std::size_t>(item->cell)] = m_program.m_anCharGlyph[item->code];
        break;
    }
  }
}

void HmiPageRenderer::DrawPhoneLine(const HmiPage& page) {
  if (m_live) {
    HmiCellWriter(m_glyphs, m_marks, 0, HmiPage::kLineCells).Text(0, "PHONE");
    // The blanks run to the page's end, but the walk goes on at cell 16 and draws the lower lines
    // over them.
    std::fill(m_glyphs.begin() + HmiPage::kLineCells, m_glyphs.end(), PanelGlyph::kBlank);
    return;
  }
  // Starts at 1 because cell 0 holds the mark, not a digit.
  for (int k = 1; k < HmiPage::kLineCells; ++k) {
    m_glyphs[static_cast<std::size_t>(k)] = HexCharToGlyph(static_cast<char>(page.At(k)));
  }
}

void HmiPageRenderer::DrawGlyphPair(const HmiPageItem& item) {
  const std::array<int, 2> image = GlyphPairImage(item);
  // Bounded by the item's width: a pair cut in column 15 has width 1 and draws one blank, leaving
  // the next line alone.
  for (int k = 0; k < item.width; ++k) m_glyphs[static_cast<std::size_t>(item.cell + k)] = image[static_cast<std::size_t>(k)];
}

int HmiPageRenderer::FieldWidth(const HmiPageItem& item) { return Index().FieldWidth(item); }

const CItemBase* HmiPageRenderer::FirstNumbered(int type, int number, bool* second) {
  return Index().FirstShown(type, number, second);
}

// An empty text or one of spaces alone counts as not wired.
bool HmiPageRenderer::IsWired(const std::string& sourceText) noexcept {
  return sourceText.find_first_not_of(' ') != std::string::npos;
}

bool HmiPageRenderer::IsAqCurrentOutput(int channel) const noexcept {
  // The AQ output types are the relay's system registers DR208 onward.
  const auto& types = m_program.m_anSysDrValues;
  // Channels count from 1, so the range is checked before channel - 1 becomes an index.
  if (channel < 1 || channel > 4) return false;
  const int type = types[static_cast<std::size_t>(channel - 1)];
  return type == 1 || type == 3;
}

void HmiPageRenderer::Format(int type, int sub, int current, Out& out, double value) const {
  FormatBlockValueGlyphs(m_program, type, sub, current, out, value);
  // The editor's preview shows where a current value goes, also while the
  // simulator runs: its cell image is kept with the page.
  if (m_preview && current == 1) out.fill(kHiddenGlyph);
}

void RenderHmiPage(CFBDProgram& program, int page, const HmiValueSource& values, const Clock& clock) {
  HmiPageRenderer(program, values, clock).Render(page);
}

void RenderHmiPage(CFBDProgram& program, int page, const Clock& clock) {
  // The temporary value source lives until this call returns, which covers the whole rendering.
  RenderHmiPage(program, page, HmiBlockValues(program), clock);
}

void RenderHmiPageBytes(CFBDProgram& program, const HmiPage& page, const Clock& clock) {
  HmiPageRenderer(program, HmiBlockValues(program), clock).RenderBytes(page);
}

// The panel digits array holds two values for a cell: entries 0..63 are the digits.
std::span<int, 64> HmiEditDigits(CFBDProgram& program) noexcept {
  return std::span<int, 64>(program.m_anPanelDigits.data(), 64);
}

std::span<const int, 64> HmiEditDigits(const CFBDProgram& program) noexcept {
  return std::span<const int, 64>(program.m_anPanelDigits.data(), 64);
}

// Entries 64..127 are the marks, so the mark of cell 5 is entry 69; the array needs at least 128
// entries.
std::span<int, 64> HmiEditMarks(CFBDProgram& program) noexcept {
  return std::span<int, 64>(program.m_anPanelDigits.data() + 64, 64);
}

std::span<const int, 64> HmiEditMarks(const CFBDProgram& program) noexcept {
  return std::span<const int, 64>(program.m_anPanelDigits.data() + 64, 64);
}

}  // namespace qm
