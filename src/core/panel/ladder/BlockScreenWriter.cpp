/*
 * Writes the pieces that the block screens have in common. Callers pass cells of the 64-cell
 * screen; the field writer and the cursor rules add the base. Later writes replace earlier ones,
 * so the symbol has to be drawn before the name and fields that share its cells.
 */
#include "BlockScreenWriter.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/NumberText.h>


namespace qm {

namespace {

constexpr std::uint8_t kLowConstant = 'o';
constexpr int kErrorCoilCell = 28;
/// Digits, signs and points are the glyphs below the colon.
constexpr int kFirstLetterLike = PanelGlyph::kColon;

}  // namespace

std::string Hex2(int value) { return HexText(value & 0xFF, 2); }

// The length check matters because substr throws when the position lies beyond the end.
std::string Tail(const std::string& text, std::size_t pos) { return pos < text.size() ? text.substr(pos) : std::string(); }

BlockScreenWriter::BlockScreenWriter(LcdBuffer& lcd, CLADProgram& program, int base, const LocalDateTime& now)
    : m_lcd(lcd), m_out(lcd, base), m_program(program), m_base(base), m_now(now),
      m_live(program.m_bSimulating != 0 || program.m_bMonitoring.load() != 0) {}

void BlockScreenWriter::Text(int cell, std::string_view text, std::size_t count) {
  // Nothing is padded: cells after a short text keep their old glyphs.
  for (std::size_t i = 0; i < text.size() && i < count; ++i) Char(cell + static_cast<int>(i), text[i]);
}

void BlockScreenWriter::Glyphs(std::initializer_list<int> cells, int glyph) {
  for (const int cell : cells) Glyph(cell, glyph);
}

void BlockScreenWriter::BlankScreen() {
  for (int cell = 0; cell < kScreenCells; ++cell) Glyph(cell, PanelGlyph::kBlank);
}

void BlockScreenWriter::DefaultSymbol() {
  Glyph(3, kTopLeft);
  Glyph(12, kTopRight);
  Glyph(19, kEdge);
  Glyph(28, kEdge);
  Glyph(35, kInputPin);
  Glyph(44, kOutputPin);
  Glyph(51, kBottomLeft);
  Glyph(60, kBottomRight);
}

void BlockScreenWriter::NarrowSymbol() {
  Glyph(11, kTopRight);
  Glyph(27, kEdge);
  Glyph(43, kOutputPin);
  Glyph(59, kBottomRight);
  // Cell 44 is blanked here and later takes the first letter of a two-letter name, so Name must
  // come afterwards.
  Glyphs({12, 28, 44, 60}, PanelGlyph::kBlank);
}

void BlockScreenWriter::Name(char first, char second, int number) {
  // A one-letter kind leaves cell 44 alone, which keeps the output pin of DefaultSymbol.
  if (first != ' ') Char(44, first);
  Char(45, second);
  Text(46, Hex2(number), 2);
}

void BlockScreenWriter::Operand(int cell, std::uint8_t letter, std::uint8_t number) {
  if (number == kLowConstant) {
    Text(cell, "Low");
    return;
  }
  Char(cell, static_cast<char>(letter));
  Text(cell + 1, Hex2(number), 2);
}

void BlockScreenWriter::ErrorCoil(std::uint8_t kind, std::uint8_t number) {
  if (kind == 0) {
    Text(kErrorCoilCell, "Nop");
    return;
  }
  Char(kErrorCoilCell, kind == 1 ? 'M' : 'N');
  Text(kErrorCoilCell + 1, Hex2(number), 2);
}

void BlockScreenWriter::SignedParam(int signCell, const std::array<std::uint8_t, 3>& code, bool closed) {
  m_out.SignedParam(signCell, code);
  // The field spans the sign cell and five more, so the cell blanked is the first one past it.
  if (closed) Glyph(signCell + 6, PanelGlyph::kBlank);
}

void BlockScreenWriter::MarkTwoPages() {
  m_program.m_bTwoPageBlock = 1;
  Glyph(kMarkerCell, kPage1);
}

// The program holds a buffer cell: with base 16, screen cell 38 is stored as 54.
void BlockScreenWriter::CursorFixed(int cell) { m_program.m_nCursorCell = m_base + cell; }

void BlockScreenWriter::CursorFirstDigit(int start) {
  for (int cell = start; cell < kScreenCells; ++cell) {
    const int glyph = At(cell);
    // The blank is tested on its own, so the cursor does not stop on an empty cell.
    if (glyph != PanelGlyph::kBlank && glyph < kFirstLetterLike) {
      CursorFixed(cell);
      return;
    }
  }
  CursorFixed(start);
}

void BlockScreenWriter::CursorBlankStep(int start) { CursorFixed(At(start) == PanelGlyph::kBlank ? start + 1 : start); }

}  // namespace qm
