/*
 * Places row and inline fields into a ladder page's bytes. Each writer makes all its checks before
 * the first change, then clears what the new field may not share the row with, and writes it.
 * LadderInlineExtent decides both whether an inline form exists and how many cells it fills, and
 * the bytes written must come to exactly that extent.
 */
#include "LadderHmiWriter.h"

#include "HmiPageWriter.h"
#include "LadderHmiPage.h"

#include <string>
#include <string_view>

namespace qm {
namespace {

constexpr int kHmiWriterThreeValueMode = 8;
constexpr int kClockRows = 3;

char HmiWriterHexChar(int value) noexcept { return "0123456789ABCDEF"[value & 15]; }
// Items 10 to 35 become 'A' to 'Z'; a larger item would run past the alphabet.
char ItemChar(int item) noexcept { return static_cast<char>(item < 10 ? '0' + item : 'A' + item - 10); }

bool Has(std::string_view letters, char letter) noexcept { return letters.find(letter) != std::string_view::npos; }

bool HmiWriterIsClockRow(const HmiPage& page, int row) noexcept {
  const int s = row * HmiPage::kLineCells;
  return page.At(s) == HmiCode::kParameterLine && page.At(s + 1) == 'R';
}

void BlankRow(HmiPage& page, int row) noexcept {
  for (int k = 0; k < HmiPage::kLineCells; ++k) page.bytes[static_cast<std::size_t>(row * HmiPage::kLineCells + k)] = HmiCode::kBlank;
}

void ClearClockRows(HmiPage& page) noexcept {
  for (int row = 0; row < HmiPage::kLines; ++row) {
    if (HmiWriterIsClockRow(page, row)) BlankRow(page, row);
  }
}

/// A row's row field or phone row goes, with every clock row when it was one.
void ClearRowField(HmiPage& page, int row) noexcept {
  // Read before the clock rows are cleared, since clearing them blanks this cell too.
  const std::uint8_t first = page.At(row * HmiPage::kLineCells);
  if (HmiWriterIsClockRow(page, row)) ClearClockRows(page);
  if (first == HmiCode::kParameterLine || first == HmiCode::kCurrentLine || first == HmiCode::kPhoneMark) BlankRow(page, row);
}

// A field that ends on the last cell gives kCells, which is past the page, so the cursor returns
// to cell 0.
int Wrap(int cell) noexcept { return cell >= HmiPage::kCells ? 0 : cell; }

}  // namespace

int LadderInlineExtent(std::uint8_t code, char letter, int counterMode, int item) noexcept {
  const bool three = counterMode == kHmiWriterThreeValueMode;
  if (code == HmiCode::kValueField) {
    switch (letter) {
      case 'T': case 'A': return 5;
      case 'C': return three ? 4 : 6;
      case 'D': case 'O': return 6;
      case 'W': return 7;
      case 'I': case 'M': case 'X': case 'Z': return 4;
      default: return 0;
    }
  }
  if (code == HmiCode::kPresetField) {
    switch (letter) {
      case 'T': case 'G': return 5;
      case 'C': return three && item == 1 ? 5 : 6;
      case 'D': case 'O': return 6;
      default: return 0;
    }
  }
  return 0;
}

int WriteLadderRowField(HmiPage& page, int row, std::uint8_t code, char letter, int number, int item) {
  const bool parameter = code == HmiCode::kParameterLine;
  if (!(parameter ? Has("TCRGDO", letter) : code == HmiCode::kCurrentLine && Has("TCRDOAWIMXZ", letter))) return -1;
  if (row < 0 || row >= HmiPage::kLines || number < 0 || number > 255 || item < 0 || item > 35) return -1;
  if (parameter && letter == 'R' && item == 1) {
    if (row + kClockRows > HmiPage::kLines) return -1;
    // An old clock field goes wherever on the page it stands; the three new rows then carry items
    // 1, 2 and 3.
    ClearClockRows(page);
    for (int k = 0; k < kClockRows; ++k) WriteHmiLineItem(page, row + k, code, letter, number, k + 1);
    return Wrap((row + kClockRows) * HmiPage::kLineCells);
  }
  ClearRowField(page, row);
  // Analog and operand rows carry no item digit.
  const bool noItem = !parameter && Has("AWIMXZ", letter);
  // The item is passed as -1 here and its character is put at offset 5 of the row below: the given
  // item for a parameter row, '1' for a current-value row.
  WriteHmiLineItem(page, row, code, letter, number, -1);
  if (!noItem) page.bytes[static_cast<std::size_t>(row * HmiPage::kLineCells + 5)] = static_cast<std::uint8_t>(ItemChar(parameter ? item : 1));
  return Wrap((row + 1) * HmiPage::kLineCells);
}

int WriteLadderInlineField(HmiPage& page, const CLADProgram& program, int cell, std::uint8_t code, char letter,
                           int number, int item) {
  const int extent = LadderInlineExtent(code, letter, LadderCounterMode(program, number), item);
  if (extent == 0 || cell < 0 || cell >= HmiPage::kCells || number < 0 || number > 255) return -1;
  const int row = cell / HmiPage::kLineCells;
  if (cell % HmiPage::kLineCells > HmiPage::kLineCells - extent) return -1;
  ClearRowField(page, row);
  // One field a row: every inline field of the row goes, then whatever the
  // new field covers (a pair it would cut included).
  const HmiPageWalker::WidthHook hook = LadderHmiWidthHook(program);
  // The walk goes over a copy, so the item boundaries it finds stay those of the page before this
  // clearing starts.
  const HmiPage before = page;
  HmiPageWalker walker(before, kLadderHmiPage, hook);
  while (const auto item0 = walker.Next()) {
    const bool field = item0->kind == HmiItemKind::ValueField || item0->kind == HmiItemKind::PresetField;
    if (field && item0->cell / HmiPage::kLineCells == row) ClearHmiCells(page, kLadderHmiPage, item0->cell, 1, hook);
  }
  ClearHmiCells(page, kLadderHmiPage, cell, extent, hook);
  std::string bytes{static_cast<char>(code), letter, HmiWriterHexChar(number >> 4), HmiWriterHexChar(number)};
  const bool three = LadderCounterMode(program, number) == kHmiWriterThreeValueMode;
  if (code == HmiCode::kValueField) {
    if (!(letter == 'C' && three)) bytes.append(static_cast<std::size_t>(extent - 4), ' ');
    // Fillers replace padding blanks from the fifth byte on: 'D' has two blanks and gets two
    // fillers, 'W' has three and keeps two blanks after its one filler. A three-value counter has
    // no padding, so the size test in the loop stops it.
    const std::size_t fillers = letter == 'O' || letter == 'W' || letter == 'T' || letter == 'A' ? 1 : letter == 'C' || letter == 'D' ? 2 : 0;
    for (std::size_t k = 0; k < fillers && 4 + k < bytes.size(); ++k) bytes[4 + k] = HmiCode::kFiller;
  } else {
    // Each tail brings the four bytes to the preset's extent: one character for 'T', 'G' and a
    // three-value counter's item 1, two for the others.
    switch (letter) {
      case 'T': bytes += '#'; break;
      case 'G': bytes += ItemChar(item); break;
      case 'D': bytes += " 1"; break;
      case 'O': bytes += " 2"; break;
      case 'C':
        if (!three) bytes += "  ";
        else if (item == 1) bytes += '1';
        else bytes += std::string{' ', ItemChar(item)};
        break;
      default: break;
    }
  }
  for (std::size_t k = 0; k < bytes.size(); ++k) page.bytes[static_cast<std::size_t>(cell) + k] = static_cast<std::uint8_t>(bytes[k]);
  return Wrap(cell + extent);
}

}  // namespace qm
