/*
 * Draws the data register list into the LCD buffer and keeps its values current. The two render
 * functions build lines from what the program stores: a blank line first, then the register's DR
 * block on top of it. RefreshDataRegisterValues touches just the value columns within the visible
 * window, so the name and equals sign must have been drawn before it runs. All three find DR
 * blocks by scanning the program's items and checking the type before casting.
 */
#include "FbdDataRegisterList.h"

#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

#include <cstdio>
#include <string>

namespace qm {

namespace {

constexpr int kRegisters = 240;
// This is 250 lines of 16 cells, ten lines more than the registers fill, so the space below the
// last register is blanked too.
constexpr int kListCells = 4000;
constexpr int kLastBlockRegister = 200;  ///< above it the relay's system registers
constexpr int kWindowLines = 4;
constexpr int kSignColumn = 5;
constexpr int kDigitsColumn = 6;

bool IsRegister(int n) noexcept { return n >= 1 && n <= kRegisters; }

/// A value as "%.5d" in columns 6..10, a sixth character (the sign, or a sixth
/// digit) in column 5; column 5 is blanked for five characters so that a minus
/// written before never stays. False, and nothing written, for a longer text.
bool WriteRegisterValue(LcdBuffer& lcd, int line, int value) {
  char text[16];
  // 42 gives "00042" and -42 gives "-00042"; -123456 needs seven characters and is refused.
  const int n = std::snprintf(text, sizeof text, "%.5d", value);
  if (n != 5 && n != 6) return false;
  LcdFieldWriter row(lcd, line * LcdBuffer::kLineCells);
  if (n == 5) row.Glyph(kSignColumn, PanelGlyph::kBlank);
  row.Text(n == 5 ? kDigitsColumn : kSignColumn, text, static_cast<std::size_t>(n));
  return true;
}

void WriteBlankListLine(LcdBuffer& lcd, int line) {
  LcdFieldWriter row(lcd, line * LcdBuffer::kLineCells);
  char name[8];
  std::snprintf(name, sizeof name, "DR%.2X", line + 1);
  row.Text(0, name, 4);
  row.Glyph(4, PanelGlyph::kEquals);
  row.Text(kDigitsColumn, "00000", 5);
}

/// A DR block's line: the wired operand (three or four characters), else its set value.
void WriteBlockLine(LcdBuffer& lcd, const CFBDProgram& program, const CDR& dr) {
  // The register must already be within 1..240, which both callers ensure.
  const int line = dr.m_nRegister - 1;
  const std::string source = program.InputSourceText(&dr, 2);
  LcdFieldWriter row(lcd, line * LcdBuffer::kLineCells);
  if (source.size() == 3 || source.size() == 4) {
    // Padding always makes six characters, covering columns 5..10: "V03" becomes "  V03 " and
    // "AT03" becomes " AT03 ".
    row.Text(kSignColumn, std::string(5 - source.size(), ' ') + source + ' ', 6);
    return;
  }
  // A zero set value needs no writing, as the blank line already holds "00000".
  if (dr.m_nPreset != 0) WriteRegisterValue(lcd, line, dr.m_nPreset);
}

int SystemRegister(const CFBDProgram& program, int n) noexcept {
  return n > kLastBlockRegister && IsRegister(n) ? program.m_elemStates.anDR[static_cast<std::size_t>(n - 1)] : 0;
}

}  // namespace

void RenderDataRegisterList(LcdBuffer& lcd, const CFBDProgram& program) {
  for (int cell = 0; cell < kListCells; ++cell) lcd.Set(cell, PanelGlyph::kBlank);
  for (int line = 0; line < kRegisters; ++line) WriteBlankListLine(lcd, line);
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_nType != CDR::kType) continue;
    const auto& dr = static_cast<const CDR&>(*item);
    if (IsRegister(dr.m_nRegister)) WriteBlockLine(lcd, program, dr);
  }
}

void RenderDataRegisterLine(LcdBuffer& lcd, const CFBDProgram& program, int line) {
  if (!IsRegister(line + 1)) return;
  for (int c = 0; c < LcdBuffer::kLineCells; ++c) lcd.Set(line * LcdBuffer::kLineCells + c, PanelGlyph::kBlank);
  WriteBlankListLine(lcd, line);
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_nType != CDR::kType) continue;
    const auto& dr = static_cast<const CDR&>(*item);
    if (dr.m_nRegister == line + 1) WriteBlockLine(lcd, program, dr);
  }
}

void RefreshDataRegisterValues(LcdBuffer& lcd, const CFBDProgram& program, int topLine, int typedLine) {
  for (int line = topLine; line < topLine + kWindowLines; ++line) {
    if (line < 0 || line >= kRegisters || line == typedLine) continue;
    const int n = line + 1;
    if (n > kLastBlockRegister) {
      WriteRegisterValue(lcd, line, SystemRegister(program, n));
      continue;
    }
    for (const auto& item : program.m_Blocks.m_aItems) {
      if (item->m_nType != CDR::kType) continue;
      const auto& dr = static_cast<const CDR&>(*item);
      // The live value also replaces the text of a wired operand.
      if (dr.m_nRegister == n) WriteRegisterValue(lcd, line, dr.m_nCurrent);
    }
  }
}

}  // namespace qm
