/*
 * Turns the program's grid bytes into LCD glyphs and later recolours the drawn lines by power. A
 * full draw clears the buffer, then writes each line's contacts, connectors and coil, using thin
 * wire and link glyphs. The status pass reads those glyphs back from the buffer and swaps thin and
 * thick forms, so it must follow a draw and be repeated after each redraw. The refusal screens
 * clear the buffer too, while the line notice overwrites just its own cells.
 */
#include "LcdLadderScreen.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <core/model/LinkDigits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>
#include <core/sim/LadPowerFlow.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace qm {

namespace {

using namespace LadderGlyph;

constexpr int kContacts = 3;
// Cells 0 to 11 of a line hold the three contacts, four cells each; 12 holds the coil's prefix and
// 13 to 15 its text.
constexpr int kCoilCell = 12;
constexpr std::uint8_t kNormalCoil = 7;
constexpr std::uint8_t kSetPrefix = 226;
constexpr std::uint8_t kResetPrefix = 227;
constexpr int kPowered = 1;

/// A thin glyph and its thick form.
constexpr std::array<std::array<int, 2>, 4> kThickForms = {
    {{kWire, kWirePowered}, {kLink, kLinkPowered}, {kLinkToBelow, kLinkToBelowPowered}, {kLinkFromAbove, kLinkFromAbovePowered}}};

/// Lines the LCD reads: those the program has, at most 300.
int ShownLines(const CLADProgram& program) noexcept {
  // Zero lines for another layout keeps GridByte from reading it with 3-contact offsets; the draw
  // then leaves a blank buffer.
  if (program.m_bytesPerLine != kBytesPerLine3) return 0;
  return std::min(LadPowerFlow::Lines(program), kLcdLadderRows);
}

// No range check here: callers must pass a line below ShownLines.
std::uint8_t GridByte(const CLADProgram& program, int line, int offset) noexcept {
  return program.m_grid[static_cast<std::size_t>(line * kBytesPerLine3 + offset)];
}

/// A vertical link joins this line to the one above at contact j's right end.
bool LinkedUp(const CLADProgram& program, int lines, int line, int j) noexcept {
  // WriteContact asks for row + 1 even on the last shown line; the range test makes that "no link"
  // instead of a read past the end.
  if (line < 0 || line >= lines) return false;
  return program.m_linkArea[static_cast<std::size_t>(line * kBytesPerLine3 + j * kCellBytes + 2)] == qm::kLinkUp;
}

// Blanks are skipped, not written, so the target cells must have been cleared first.
void Text(LcdBuffer& lcd, int cell, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') lcd.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
  }
}

void WriteContact(LcdBuffer& lcd, const CLADProgram& program, int lines, int row, int j) {
  const int f = LcdBuffer::kLineCells * row + kCellBytes * j;
  const int at = kCellBytes * j;
  const auto letter = static_cast<char>(GridByte(program, row, at));
  // Tested before the general letter case, which would also accept D and copy the two bytes after
  // it instead of drawing wire.
  if (letter == 'D' || letter == 'd') {
    lcd.Set(f, CharToGlyph(letter));
    lcd.Set(f + 1, kWire);
    lcd.Set(f + 2, kWire);
  } else if (static_cast<unsigned char>(letter) >= 'A') {
    lcd.Set(f, CharToGlyph(letter));
    lcd.Set(f + 1, CharToGlyph(static_cast<char>(GridByte(program, row, at + 1))));
    lcd.Set(f + 2, CharToGlyph(static_cast<char>(GridByte(program, row, at + 2))));
  } else if (letter == '-') {
    for (int i = 0; i < kCellBytes; ++i) lcd.Set(f + i, kWire);
  }
  // A link is stored on the lower line, so a link down from this row is the next row's link up.
  // Links win over a plain wire in the connector cell: for row 2, contact 1, that is cell 32 + 4 +
  // 3 = 39.
  const bool down = LinkedUp(program, lines, row + 1, j);
  const bool up = LinkedUp(program, lines, row, j);
  if (down) {
    lcd.Set(f + 3, row != 0 && up ? kLink : kLinkToBelow);
  } else if (up) {
    lcd.Set(f + 3, kLinkFromAbove);
  } else if (GridByte(program, row, at + 3) == '-') {
    lcd.Set(f + 3, kWire);
  }
}

/// The first letter of a two-letter element from its coil cell; '\0' for none.
char PairLetter(std::uint8_t prefix, std::uint8_t letter) noexcept {
  char first = '\0';
  if (prefix == 'A' && letter == 'R') {
    first = 'A';
  } else if (prefix == 'D' && letter == 'R') {
    first = 'D';
  } else if (letter == 'X') {
    first = 'M';
  } else if (letter == 'I') {
    first = 'P';
  } else if (letter == 'D') {
    first = 'M';
  } else if (prefix == 'A' && letter == 'S') {
    first = 'A';
  } else if (letter == 'U') {
    first = 'M';
  }
  // Tested last so that it overrides whatever the chain above chose.
  if (prefix == 'L' && letter == 'G') first = 'L';
  return first;
}

void WriteCoil(LcdBuffer& lcd, const CLADProgram& program, int row) {
  const std::uint8_t prefix = GridByte(program, row, kCoilCell);
  const std::uint8_t letter = GridByte(program, row, kCoilCell + 1);
  // Without a letter from B to z the coil cells stay blank, whatever the prefix holds.
  if (letter <= 'A' || letter >= '{') return;
  const int f = LcdBuffer::kLineCells * row + kCoilCell;
  for (int i = 1; i <= 3; ++i) lcd.Set(f + i, CharToGlyph(static_cast<char>(GridByte(program, row, kCoilCell + i))));
  if (prefix == kNormalCoil) lcd.Set(f, kCoil);
  if (prefix == 'P') lcd.Set(f, CharToGlyph('P'));
  if (prefix == kSetPrefix) lcd.Set(f, kSetCoil);
  if (prefix == kResetPrefix) lcd.Set(f, kResetCoil);
  // Written after the prefix symbols, so a pair letter replaces them: prefix 7 with letter X ends
  // as M, not as the coil sign.
  if (const char first = PairLetter(prefix, letter); first != '\0') lcd.Set(f, CharToGlyph(first));
}

}  // namespace

void WriteLcdLadderLines(LcdBuffer& lcd, const CLADProgram& program) {
  lcd.Clear();
  const int lines = ShownLines(program);
  for (int row = 0; row < lines; ++row) {
    for (int j = 0; j < kContacts; ++j) WriteContact(lcd, program, lines, row, j);
    WriteCoil(lcd, program, row);
  }
}

void WriteLcdLadderRefusal(LcdBuffer& lcd) {
  lcd.Clear();
  Text(lcd, 0, "No LAD Display");
}

void WriteFiveContactRefusal(LcdBuffer& lcd) {
  lcd.Clear();
  Text(lcd, 0, "5-Contact mode");
  Text(lcd, 16, "can t display");
  // Fills the gap Text left after "can" (16 + 3); cell 29 is the first one after the 13
  // characters.
  lcd.Set(19, kApostrophe);
  lcd.Set(29, kExclamation);
}

void WriteLineNumberNotice(LcdBuffer& lcd, int firstCell, int line, bool run) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.3lld", static_cast<long long>(line) + 1);
  const std::string notice = std::string(run ? "RUN LINE" : "STOP LINE") + digits;
  for (std::size_t i = 0; i < 12; ++i) {
    const char c = i < notice.size() ? notice[i] : ' ';
    lcd.Set(firstCell + static_cast<int>(i), CharToGlyph(c));
  }
}

void UpdateLcdLadderStatus(LcdBuffer& lcd, const CLADProgram& program) {
  const bool running = program.m_bSimulating != 0 || program.m_bMonitoring.load() != 0;
  // With zero lines no row counts as powered, so stopping turns every thick glyph thin again.
  const int lines = running ? ShownLines(program) : 0;
  for (int row = 0; row < kLcdLadderRows; ++row) {
    for (int j = 0; j < kContacts; ++j) {
      // The row test comes first and guards the power read; index j + 1 is the right end of
      // contact j.
      const bool powered = row < lines && program.m_cellPower[static_cast<std::size_t>(row)][static_cast<std::size_t>(j + 1)][0] == kPowered;
      const int f = LcdBuffer::kLineCells * row + kCellBytes * j;
      for (int cell = f; cell < f + kCellBytes; ++cell) {
        // Read once before the forms are tried, so a swap cannot be matched again; a glyph already
        // in the wanted form is left alone.
        const int glyph = lcd.Get(cell);
        for (const auto& form : kThickForms) {
          if (glyph == form[powered ? 0 : 1]) lcd.Set(cell, form[powered ? 1 : 0]);
        }
      }
    }
  }
}

}  // namespace qm
