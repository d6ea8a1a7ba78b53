#include "LcdLadderSteps.h"

#include <core/model/Digits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace qm::LcdLadderSteps {

namespace {

constexpr int kLineCells = 16;
constexpr int kCoilColumn = 12;

constexpr std::string_view kContactRingCurrent = "IGRCTDKJNMYQZX";
constexpr std::string_view kContactRingPrevious = "IGRCTDNMYQZX";

/// A coil kind: its letters as the cells show them (first blank for the
/// one-letter kinds) and the model bit it needs (0: every model).
struct CoilKind {
  char first;
  char second;
  int modelBit;
};

// clang-format off
constexpr std::array<CoilKind, 22> kCoilRingCurrent = {{
    {' ', 'Q', 0}, {'L', 'G', 0}, {'M', 'U', 0x20}, {'D', 'R', 0}, {'A', 'R', 0}, {'M', 'X', 0},
    {'P', 'I', 0}, {'M', 'D', 0}, {'A', 'S', 0}, {' ', 'F', 0}, {' ', 'S', 0}, {' ', 'P', 0x04},
    {' ', 'L', 0x20}, {' ', 'H', 0}, {' ', 'G', 0}, {' ', 'R', 0}, {' ', 'C', 0}, {' ', 'T', 0},
    {' ', 'K', 0}, {' ', 'N', 0}, {' ', 'M', 0}, {' ', 'Y', 0},
}};
constexpr std::array<CoilKind, 18> kCoilRingPrevious = {{
    {' ', 'Q', 0}, {' ', 'S', 0}, {'D', 'R', 0}, {'A', 'R', 0}, {'M', 'X', 0}, {'P', 'I', 0},
    {'M', 'D', 0}, {'A', 'S', 0}, {' ', 'P', 0x04}, {' ', 'L', 0x20}, {' ', 'H', 0}, {' ', 'G', 0},
    {' ', 'R', 0}, {' ', 'C', 0}, {' ', 'T', 0}, {' ', 'N', 0}, {' ', 'M', 0}, {' ', 'Y', 0},
}};

/// Down steps that keep the prefix cell: one-letter kinds after a kind whose
/// prefix cell the relay leaves alone.
constexpr std::array<std::array<char, 2>, 5> kDownKeepsPrefix = {{{'H', 'G'}, {'G', 'R'}, {'L', 'H'}, {'P', 'L'}, {'P', 'H'}}};

/// High digit of a number: Up adds 16 and past the maximum falls back to the
/// low digit (1 for 0); Down subtracts 16 and below 1 wraps to the low digit
/// plus wrapBase (or to wrapFixed when given). Keys are letters (contacts) or
/// coil kinds ("AR", "DR" for R with those prefixes), space-separated.
struct HighDigitRule {
  std::string_view keys;
  int maxCurrent;
  int maxPrevious;
  int wrapBaseCurrent;
  int wrapBasePrevious;
  int wrapFixed;
};
/// Low digit: Up adds 1 and past upLimit falls back to the high digit's
/// sixteen (1 for 0); Down subtracts 1 and below 1 wraps to downWrap. A coil
/// rule's downWrap is the low digit written (kDrWrap: the data register rule).
struct LowDigitRule {
  std::string_view keys;
  int upLimit;
  int downWrap;
};

constexpr std::array<HighDigitRule, 7> kContactHigh = {{
    {" C G H R T c g r t ", 0x1F, 0x1F, 0x10, 0x10, -1},
    {" I X Y i x y ", 0x0C, 0x0C, 0, 0, -1},
    {" J K j k ", 0x3F, 0x3F, 0x30, 0x30, -1},
    {" L Q q ", 0x08, 0x08, 0, 0, -1},
    {" M N m n ", 0x7F, 0x3F, 0x30, 0x30, -1},
    {" P ", 0x02, 0x02, 0, 0, -1},
    {" Z z ", 0x04, 0x04, 0, 0, -1},
}};
constexpr std::array<LowDigitRule, 6> kContactLow = {{
    {" C G H R T c g r t ", 0x0F, 0x1F},
    {" M N m n ", 0x0F, 0x3F},
    {" I X Y i x y ", 0x0C, 0x0C},
    {" L Q q ", 0x08, 0x08},
    {" P p ", 0x02, 0x02},
    {" Z z ", 0x04, 0x04},
}};
// MU numbers run 01..0F like MX (the no-limit row would reach FF and 10).
constexpr std::array<HighDigitRule, 8> kCoilHigh = {{
    {" C G H T D S F R ", 0x1F, 0x1F, 0x10, 0x10, -1},
    {" I X AR U ", 0x0F, 0x0F, 0, 0, -1},
    {" DR ", 0xF0, 0xF0, 0, 0, 0xF0},
    {" K ", 0x3F, 0x3F, 0x30, 0x30, -1},
    {" L Q ", 0x08, 0x08, 0, 0, -1},
    {" M N ", 0x3F, 0x3F, 0x70, 0x30, -1},
    {" P ", 0x02, 0x02, 0, 0, -1},
    {" Y ", 0x0C, 0x0C, 0, 0, -1},
}};
constexpr int kDrWrap = -2;
constexpr std::array<LowDigitRule, 7> kCoilLow = {{
    {" C G H T D S F R ", 0x1F, 0x0F},
    {" I X AR U ", 0x0F, 0x0F},
    {" M N ", 0x3F, 0x0F},
    {" DR ", 0x0F, kDrWrap},
    {" L Q ", 0x08, 0x08},
    {" P ", 0x02, 0x02},
    {" Y ", 0x0C, 0x0C},
}};
// clang-format on

bool HasKey(std::string_view keys, std::string_view key) noexcept {
  for (std::size_t at = keys.find(key); at != std::string_view::npos; at = keys.find(key, at + 1)) {
    if (keys[at - 1] == ' ' && at + key.size() < keys.size() && keys[at + key.size()] == ' ') return true;
  }
  return false;
}

template <class Rule, std::size_t N>
const Rule* RuleOf(const std::array<Rule, N>& rules, std::string_view key) noexcept {
  if (key.empty() || key[0] == ' ') return nullptr;
  for (const Rule& rule : rules) {
    if (HasKey(rule.keys, key)) return &rule;
  }
  return nullptr;
}

char CharAt(const LcdBuffer& lcd, int cell) { return GlyphToChar(lcd.Get(cell)); }

int DigitAt(const LcdBuffer& lcd, int cell) { return std::max(HexDigitValue(CharAt(lcd, cell)), 0); }

void SetNumberOne(LcdBuffer& lcd, int highCell) {
  lcd.Set(highCell, PanelGlyph::kDigit0);
  lcd.Set(highCell + 1, PanelGlyph::kDigit0 + 1);
}

/// The characters "%.2X" gives for a value, as the relay writes them back:
/// three for 0x100 and more, eight for a negative value.
std::array<char, 2> HexChars(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value));
  return {text[0], text[1]};
}

int StepHigh(int v, bool up, const HighDigitRule* rule, bool current) {
  const int low = v & 0x0F;
  const int lo1 = low == 0 ? 1 : low;
  if (rule == nullptr) return up ? v + 16 : v - 16;
  if (up) {
    const int max = current ? rule->maxCurrent : rule->maxPrevious;
    return v + 16 > max ? lo1 : v + 16;
  }
  if (v - 16 >= 1) return v - 16;
  if (rule->wrapFixed >= 0) return rule->wrapFixed;
  return lo1 + (current ? rule->wrapBaseCurrent : rule->wrapBasePrevious);
}

/// The new low digit character.
char StepLow(int v, bool up, const LowDigitRule* rule) {
  const int high = v >> 4;
  if (rule == nullptr) return HexChars(((v & 0x0F) + (up ? 1 : 15)) % 16)[1];
  if (up) {
    if (v + 1 <= rule->upLimit) return HexChars(v + 1)[1];
    return HexChars(high == 0 ? 1 : high * 16)[1];
  }
  if (rule->downWrap == kDrWrap) {
    const int next = (v & 0x0F) >= 2 ? v - 1 : high * 16 + 15;
    return HexChars(std::min(next, 0xF0))[1];
  }
  return HexChars(v - 1 >= 1 ? v - 1 : rule->downWrap)[1];
}

/// The digit rule key of a coil: its letter, AR and DR for the two-letter R kinds.
std::string CoilKey(char prefix, char letter) {
  if (letter == 'R' && (prefix == 'A' || prefix == 'D')) return std::string{prefix, 'R'};
  return std::string(1, letter);
}

void StepContactDigit(LcdBuffer& lcd, int cell, bool up, bool current, int slot) {
  const int highCell = cell - slot + 1;
  const char letter = CharAt(lcd, highCell - 1);
  if (letter == 'D' || letter == 'd') return;
  const int v = DigitAt(lcd, highCell) * 16 + DigitAt(lcd, highCell + 1);
  const std::string_view key(&letter, 1);
  if (slot == 1) {
    if (letter == '-' && up) return;
    const std::array<char, 2> text = HexChars(StepHigh(v, up, RuleOf(kContactHigh, key), current));
    lcd.Set(highCell, CharToGlyph(text[0]));
    lcd.Set(highCell + 1, CharToGlyph(text[1]));
    return;
  }
  if (letter == '-') return;
  lcd.Set(cell, CharToGlyph(StepLow(v, up, RuleOf(kContactLow, key))));
}

void StepCoilDigit(LcdBuffer& lcd, int cell, bool up, bool current, int column) {
  const int first = cell - (column - kCoilColumn);
  const std::string key = CoilKey(CharAt(lcd, first), CharAt(lcd, first + 1));
  const int v = DigitAt(lcd, first + 2) * 16 + DigitAt(lcd, first + 3);
  if (column == kCoilColumn + 2) {
    const std::array<char, 2> text = HexChars(StepHigh(v, up, RuleOf(kCoilHigh, key), current));
    lcd.Set(first + 2, CharToGlyph(text[0]));
    lcd.Set(first + 3, CharToGlyph(text[1]));
    return;
  }
  char low = StepLow(v, up, RuleOf(kCoilLow, key));
  // No coil is numbered 00: Up from 0F shows 01.
  if (low == '0' && CharAt(lcd, first + 2) == '0') low = '1';
  lcd.Set(cell, CharToGlyph(low));
}

/// The coil kind its cells show: R, S and G tell their two-letter kinds by
/// the prefix; D, X, I and U are always two-letter kinds.
CoilKind KindOf(char prefix, char letter) noexcept {
  switch (letter) {
    case 'R': return {prefix == 'A' || prefix == 'D' ? prefix : ' ', 'R', 0};
    case 'S': return {prefix == 'A' ? 'A' : ' ', 'S', 0};
    case 'G': return {prefix == 'L' ? 'L' : ' ', 'G', 0};
    case 'D': return {'M', 'D', 0};
    case 'X': return {'M', 'X', 0};
    case 'I': return {'P', 'I', 0};
    case 'U': return {'M', 'U', 0};
    default: return {' ', letter, 0};
  }
}

template <std::size_t N>
const CoilKind* NextKind(const std::array<CoilKind, N>& ring, CoilKind from, bool up, int modelCode) {
  const auto it = std::find_if(ring.begin(), ring.end(), [&](const CoilKind& k) {
    return k.first == from.first && k.second == from.second;
  });
  if (it == ring.end()) return nullptr;
  std::size_t i = static_cast<std::size_t>(it - ring.begin());
  for (std::size_t n = 0; n < N; ++n) {
    i = up ? (i + N - 1) % N : (i + 1) % N;
    if (ring[i].modelBit == 0 || (modelCode & ring[i].modelBit) != 0) return &ring[i];
  }
  return nullptr;
}

bool DownKeepsPrefix(char from, char to) noexcept {
  return std::any_of(kDownKeepsPrefix.begin(), kDownKeepsPrefix.end(),
                     [&](const auto& step) { return step[0] == from && step[1] == to; });
}

}  // namespace

void StepContactLetter(LcdBuffer& lcd, int cell, bool up, bool currentGeneration) {
  const char letter = CharAt(lcd, cell);
  SetNumberOne(lcd, cell + 1);
  const std::string_view ring = currentGeneration ? kContactRingCurrent : kContactRingPrevious;
  const bool small = std::islower(static_cast<unsigned char>(letter)) != 0;
  const std::size_t at = ring.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (at == std::string_view::npos) return;
  const std::size_t next = up ? (at + ring.size() - 1) % ring.size() : (at + 1) % ring.size();
  const char to = small ? static_cast<char>(std::tolower(static_cast<unsigned char>(ring[next]))) : ring[next];
  lcd.Set(cell, CharToGlyph(to));
  if (to == 'D' || to == 'd') {
    lcd.Set(cell + 1, PanelGlyph::kMinus);
    lcd.Set(cell + 2, PanelGlyph::kMinus);
  }
}

void StepCoilPrefix(LcdBuffer& lcd, int first, bool up) {
  static constexpr std::array<int, 4> kOutputRing = {kNormalPrefix, kSetPrefix, kResetPrefix, kPulsePrefix};
  const int letter = lcd.Get(first + 1);
  const int prefix = lcd.Get(first);
  if (letter == CharToGlyph('T')) {
    lcd.Set(first, prefix == kNormalPrefix ? kPulsePrefix : kNormalPrefix);
    return;
  }
  if (letter != CharToGlyph('Q') && letter != CharToGlyph('M')) return;
  const auto it = std::find(kOutputRing.begin(), kOutputRing.end(), prefix);
  if (it == kOutputRing.end()) return;
  const std::size_t i = static_cast<std::size_t>(it - kOutputRing.begin());
  lcd.Set(first, kOutputRing[up ? (i + 3) % 4 : (i + 1) % 4]);
}

void StepCoilKind(LcdBuffer& lcd, int first, bool up, const Generation& generation) {
  const CoilKind from = KindOf(CharAt(lcd, first), CharAt(lcd, first + 1));
  SetNumberOne(lcd, first + 2);
  if (from.second == ' ') return;
  const CoilKind* to = generation.current ? NextKind(kCoilRingCurrent, from, up, generation.modelCode)
                                          : NextKind(kCoilRingPrevious, from, up, generation.modelCode);
  if (to == nullptr) return;
  lcd.Set(first + 1, CharToGlyph(to->second));
  if (to->first != ' ') {
    lcd.Set(first, CharToGlyph(to->first));
  } else if (up || !DownKeepsPrefix(from.second, to->second) || from.first != ' ') {
    lcd.Set(first, kNormalPrefix);
  }
}

void StepNumberDigit(LcdBuffer& lcd, int cell, bool up, bool currentGeneration) {
  const int column = cell % kLineCells;
  if (column < kCoilColumn) {
    const int slot = column % 4;
    if (slot == 1 || slot == 2) StepContactDigit(lcd, cell, up, currentGeneration, slot);
    return;
  }
  if (column >= kCoilColumn + 2) StepCoilDigit(lcd, cell, up, currentGeneration, column);
}

}  // namespace qm::LcdLadderSteps
