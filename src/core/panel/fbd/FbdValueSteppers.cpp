#include "FbdValueSteppers.h"

#include <core/panel/CharToGlyph.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace qm::FbdValueSteppers {

namespace {

using PanelCellRules::OperandGroup;

constexpr int kScreenCells = 64;

/// How a row's prefix must stand at its first cell s.
enum class Prefix {
  Pair,       ///< cells s and s+1 hold the two letters
  Free,       ///< cell s blank or s not a multiple of 4, the letter in s+1 (either case)
  Any,        ///< the letter in s+1 (either case), whatever stands in s
  BlankFirst  ///< cell s blank, the letter in s+1 (either case)
};

struct OperandClass {
  Prefix prefix;
  char first;
  char second;
  OperandGroup group;
};

/// The classes in the order they are tried; the first that fits names the
/// operand. AR references are bounded like PI's (01..0F).
constexpr std::array<OperandClass, 25> kClasses{{
    {Prefix::Free, ' ', 'V', OperandGroup::Max08},   {Prefix::Pair, 'M', 'X', OperandGroup::Max0F},
    {Prefix::Pair, 'C', 'V', OperandGroup::Max0F},   {Prefix::Pair, 'A', 'S', OperandGroup::Max1F},
    {Prefix::Pair, 'M', 'D', OperandGroup::Max1F},   {Prefix::Pair, 'P', 'I', OperandGroup::Max0F},
    {Prefix::Pair, 'A', 'R', OperandGroup::Max0F},   {Prefix::Free, ' ', 'A', OperandGroup::Max08},
    {Prefix::Free, ' ', 'Q', OperandGroup::Max08},   {Prefix::Free, ' ', 'L', OperandGroup::Max08},
    {Prefix::Pair, 'A', 'T', OperandGroup::Max04},   {Prefix::Free, ' ', 'T', OperandGroup::Max1F},
    {Prefix::Free, ' ', 'C', OperandGroup::Max1F},   {Prefix::Free, ' ', 'G', OperandGroup::Max1F},
    {Prefix::Pair, 'D', 'R', OperandGroup::MaxF0},   {Prefix::Free, ' ', 'R', OperandGroup::Max1F},
    {Prefix::Free, ' ', 'M', OperandGroup::Max3F},   {Prefix::Any, ' ', 'N', OperandGroup::Max3F},
    {Prefix::Any, ' ', 'H', OperandGroup::Max1F},    {Prefix::Free, ' ', 'I', OperandGroup::Max0C},
    {Prefix::Free, ' ', 'Y', OperandGroup::Max0C},   {Prefix::Free, ' ', 'X', OperandGroup::Max0C},
    {Prefix::Free, ' ', 'Z', OperandGroup::Max04},   {Prefix::Pair, 'A', 'Q', OperandGroup::Max04},
    {Prefix::BlankFirst, ' ', 'P', OperandGroup::Max02},
}};

/// The ramp block's ranges, first match: mode 1 (or any other mode), page, cells.
struct RampRange {
  bool modeOne;
  int page;  ///< 0: any page
  int firstCell;
  int lastCell;
  int low;
  int high;
};
constexpr std::array<RampRange, 8> kRampRanges{{
    {true, 1, 0, 63, -10000, 20000},
    {true, 2, 4, 9, 0, 20000},
    {true, 2, 20, 25, 1, 10000},
    {true, 2, 36, 41, 0, 1000},
    {true, 2, 0, 63, -10000, 10000},
    {true, 0, 0, 63, 0, 32767},
    {false, 2, 52, 62, 1, 32767},
    {false, 0, 0, 63, 0, 32767},
}};

int Cell(const LcdBuffer& lcd, int cell) { return cell >= 0 && cell < kScreenCells ? lcd.Get(cell) : PanelGlyph::kBlank; }
char Char(const LcdBuffer& lcd, int cell) { return GlyphToChar(Cell(lcd, cell)); }
bool IsLetter(const LcdBuffer& lcd, int cell, char upper) {
  const char c = Char(lcd, cell);
  return c == upper || c == static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
}
bool IsB(const LcdBuffer& lcd, int cell) { return IsLetter(lcd, cell, 'B'); }

bool Fits(const OperandClass& k, const LcdBuffer& lcd, int s) {
  const bool blank = Cell(lcd, s) == PanelGlyph::kBlank;
  switch (k.prefix) {
    case Prefix::Pair: return Char(lcd, s) == k.first && Char(lcd, s + 1) == k.second;
    case Prefix::Free:
      if (!(blank || s % 4 != 0) || !IsLetter(lcd, s + 1, k.second)) return false;
      return k.second != 'L' || Char(lcd, s + 2) != 'o';  // "Lo" is the low-level text, not L
    case Prefix::Any: return IsLetter(lcd, s + 1, k.second);
    case Prefix::BlankFirst: return blank && IsLetter(lcd, s + 1, k.second);
  }
  return false;
}

void StepBlockReference(LcdBuffer& lcd, int s, bool up, const std::deque<std::string>& names) {
  if (names.size() < 2 || s + 3 >= kScreenCells) return;
  const std::string text{'B', Char(lcd, s + 1), Char(lcd, s + 2), Char(lcd, s + 3)};
  const auto n = static_cast<int>(names.size());
  int found = -1;
  if (up) {
    for (int i = 0; i < n && found < 0; ++i) {
      if (names[static_cast<std::size_t>(i)] == text) found = i;
    }
  } else {
    for (int i = n - 1; i >= 0 && found < 0; --i) {
      if (names[static_cast<std::size_t>(i)] == text) found = i;
    }
  }
  if (found < 0) {
    lcd.Set(s + 2, CharToGlyph('0'));
    lcd.Set(s + 3, CharToGlyph('1'));
    return;
  }
  const int next = up ? (found + 1) % n : (found + n - 1) % n;
  const std::string& name = names[static_cast<std::size_t>(next)];
  for (int i = 1; i <= 3; ++i) {
    const char c = static_cast<std::size_t>(i) < name.size() ? name[static_cast<std::size_t>(i)] : '0';
    lcd.Set(s + i, CharToGlyph(c));
  }
}

}  // namespace

void StepOperandField(LcdBuffer& lcd, int k, bool up, const std::deque<std::string>& blockNames) {
  if (k < 0 || k >= kScreenCells) return;
  for (int back = 3; back >= 1; --back) {
    if (IsB(lcd, k - back)) return StepBlockReference(lcd, k - back, up, blockNames);
  }
  const int before = Cell(lcd, k - 1);
  const bool digitBefore = before == PanelGlyph::kDot || before == PanelGlyph::kSlash ||
                           (before >= PanelGlyph::kDigit0 && before <= PanelGlyph::kDigit0 + 9);
  const bool hexBefore = before >= PanelGlyph::kLetterA && before <= PanelGlyph::kLetterA + 5 &&
                         Char(lcd, k - 2) == 'R' && Char(lcd, k - 3) == 'D';
  // Any digit before the cursor makes it the low digit, so that DR80..DR9F step there too.
  const bool low = digitBefore || hexBefore;
  const int s = low ? k - 3 : k - 2;
  if (s < 0 || s + 3 >= kScreenCells) return;
  for (const OperandClass& c : kClasses) {
    if (Fits(c, lcd, s)) return PanelCellRules::StepOperandDigits(lcd, s, low, c.group, up);
  }
}

PanelCellRules::FiveDigitRange RangeOf(const SignedField& f) noexcept {
  if (!f.rampBlock) return f.signedRange ? PanelCellRules::FiveDigitRange{-32768, 32767} : PanelCellRules::FiveDigitRange{0, 65535};
  for (const RampRange& r : kRampRanges) {
    if (r.modeOne != (f.rampMode == 1) || (r.page != 0 && r.page != f.page)) continue;
    if (f.cursorCell < r.firstCell || f.cursorCell > r.lastCell) continue;
    return {r.low, r.high};
  }
  return {0, 32767};
}

void StepSignedDigit(std::span<int, 6> cells, int position, bool up, const SignedField& field) noexcept {
  // The shared stepper gives up a Down that finds no digit in range and keeps the cell.
  PanelCellRules::StepSignedFiveDigits(cells, position, up, RangeOf(field));
}

}  // namespace qm::FbdValueSteppers
