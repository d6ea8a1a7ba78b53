/*
 * Changes the number, sign or word shown in one LCD field when Up or Down is pressed, working on
 * glyph codes rather than stored values. A typical step reads the field's glyphs into digits,
 * computes the neighbouring value, brings it back into range and writes glyphs again. The
 * surrounding glyphs help choose the rule: operand letters give a reference's range, and a
 * non-digit where a register or analog value should start hands the step to the reference rules.
 * Cursor, window top line and clock values belong to the caller and are changed through
 * references.
 */
#include "PanelCellRules.h"

#include "CharToGlyph.h"
#include "GlyphToChar.h"
#include "LcdBuffer.h"
#include "LcdMainScreen.h"
#include "PanelGlyphs.h"

#include <core/model/Digits.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qm::PanelCellRules {

namespace {

constexpr int kDigit0 = PanelGlyph::kDigit0;
constexpr int kDigit9 = PanelGlyph::kDigit0 + 9;

bool IsDigitGlyph(int glyph) noexcept { return glyph >= kDigit0 && glyph <= kDigit9; }
bool Is(int glyph, char upper) noexcept { return glyph == CharToGlyph(upper); }
bool IsEither(int glyph, char upper) noexcept {
  return glyph == CharToGlyph(upper) || glyph == CharToGlyph(static_cast<char>(upper - 'A' + 'a'));
}
/// A cell's hex digit; 0 for a cell that shows none.
int HexOf(int glyph) noexcept {
  const int v = HexDigitValue(GlyphToChar(glyph));
  return v < 0 ? 0 : v;
}
// A glyph that is no digit counts as 0, so a blank cell does not upset the value built from its
// field.
int DecimalOf(int glyph) noexcept { return IsDigitGlyph(glyph) ? glyph - kDigit0 : 0; }

void WriteHexPair(LcdBuffer& lcd, int cell, int value) {
  char text[3] = {};
  std::snprintf(text, sizeof text, "%.2X", value & 0xFF);
  lcd.Set(cell, CharToGlyph(text[0]));
  lcd.Set(cell + 1, CharToGlyph(text[1]));
}

/// Number groups of an operand reference.
enum class RefGroup { Max0C, Max04, Max08, Max02, Max0F, Max3F, Max1F, MaxF0, Decimal };

// The nq flag marks the NQ operand, whose low digit skips 0 on Down; other marks a reference that
// no rule recognised, the one case where StepReferenceNumber lets 00 stand.
struct RefKind {
  RefGroup group = RefGroup::Decimal;
  bool nq = false;
  bool other = true;
};

RefKind ReferenceKind(const LcdBuffer& lcd, int base) {
  const int l1 = lcd.Get(base);
  const int l2 = lcd.Get(base + 1);
  // A one-letter name needs a blank before it, unless base is off a multiple of four, where the
  // cell before the letter is ignored. There the order of the tests decides: AT, AR, DR and MX
  // come before T, R and X, which would otherwise take them with another range.
  const bool single = l1 == PanelGlyph::kBlank || base % 4 != 0;
  const auto pair = [&](char a, char b) { return Is(l1, a) && Is(l2, b); };
  const auto one = [&](char c) { return single && IsEither(l2, c); };
  const auto kind = [](RefGroup g) { return RefKind{g, false, false}; };
  if (one('V')) return kind(RefGroup::Max08);
  if (pair('M', 'X') || pair('M', 'V') || pair('C', 'V')) return kind(RefGroup::Max0F);
  if (pair('A', 'S') || pair('M', 'D')) return kind(RefGroup::Max1F);
  if (pair('P', 'I') || pair('A', 'R')) return kind(RefGroup::Max0F);
  if (one('A') || one('Q')) return kind(RefGroup::Max08);
  if (one('L') && lcd.Get(base + 2) != CharToGlyph('o')) return kind(RefGroup::Max08);
  if (pair('A', 'T')) return kind(RefGroup::Max04);
  if (one('T') || one('C') || one('G')) return kind(RefGroup::Max1F);
  if (pair('D', 'R')) return kind(RefGroup::MaxF0);
  if (one('R')) return kind(RefGroup::Max1F);
  if (one('M') || IsEither(l2, 'N')) return kind(RefGroup::Max3F);
  if (IsEither(l2, 'H')) return kind(RefGroup::Max1F);
  if (one('I') || one('Y') || one('X')) return kind(RefGroup::Max0C);
  if (one('Z')) return kind(RefGroup::Max04);
  if (one('F')) return kind(RefGroup::Max1F);
  if (pair('A', 'Q')) return kind(RefGroup::Max04);
  if (l1 == PanelGlyph::kBlank && IsEither(l2, 'P')) return kind(RefGroup::Max02);
  if (pair('N', 'I')) return kind(RefGroup::Max1F);
  if (pair('N', 'Q')) return RefKind{RefGroup::Max0F, true, false};
  return RefKind{};
}

/// The small groups' top number (01..top, high digit 0).
int SmallTop(RefGroup g) noexcept {
  switch (g) {
    case RefGroup::Max0C: return 12;
    case RefGroup::Max04: return 4;
    case RefGroup::Max08: return 8;
    case RefGroup::Max02: return 2;
    default: return 0;
  }
}

// v is the whole number, so a high-digit step adds or takes 0x10, and most steps out of range fall
// back on the low digit lo. In group 3F, 2A Up gives 3A, and the next Up, 4A, is too high and
// gives 0A.
int StepHigh(const RefKind& k, int v, int lo, bool up, bool currentGeneration) noexcept {
  const RefGroup g = k.group;
  const bool small = SmallTop(g) != 0 || g == RefGroup::Max0F;
  int n = up ? v + 0x10 : v - 0x10;
  if (up) {
    if (small && n > 0x0F) n = lo;
    if (g == RefGroup::Max3F && n > 0x3F) n = lo;
    if (g == RefGroup::Max1F && n > 0x1F) n = lo;
    // High digit F allows only F0: E5 Up gives F5, cut to F0, and F0 Up gives 0x100, which
    // restarts at 01.
    if (g == RefGroup::MaxF0) n = n <= 0xF0 ? n : (n <= 0xFF ? 0xF0 : 0x01);
    if (g == RefGroup::Decimal && n > 0x99) n = lo;
    return n == 0 ? 0x10 : n;
  }
  if (small && n < 1) n = lo;
  if (g == RefGroup::Max3F && n < 1) n = lo + (currentGeneration ? 0x70 : 0x30);
  if (g == RefGroup::Max1F && n < 1) n = lo + 0x10;
  if (g == RefGroup::MaxF0 && n < 1) n = lo == 0 ? 0x01 : 0xF0;
  if (g == RefGroup::Decimal && n < 0) n = lo + 0x90;
  return n;
}

// hi16 is the high digit times 16, and the low digit wraps without carrying into it. The result
// can be 0, as when 0F goes Up; the callers turn that into 1 unless the reference was not
// recognised.
int StepLow(const RefKind& k, int hi16, int lo, bool up) noexcept {
  const RefGroup g = k.group;
  const int top = SmallTop(g);
  const int m = up ? lo + 1 : lo - 1;
  if (top != 0) {
    if (up) return m > top ? hi16 + 1 : m;
    return m < 1 ? hi16 + top : m;
  }
  if (g == RefGroup::Decimal) {
    if (up) return m < 10 ? hi16 + m : hi16;
    return m < 0 ? hi16 + 9 : hi16 + m;
  }
  if (g == RefGroup::MaxF0 || k.nq) {
    if (hi16 == 0xF0 && g == RefGroup::MaxF0) return 0xF0;
    if (up) return m < 16 ? hi16 + m : hi16;
    if (k.nq) return m < 1 ? hi16 + 0x0F : hi16 + m;
    const int r = m < 0 ? hi16 + 0x0F : hi16 + m;
    return r == 0 ? 0x0F : r;
  }
  // 0F, 3F and 1F: the low digit wraps within its high digit.
  if (up) return m < 16 ? hi16 + m : hi16;
  // With high digit 0 the low digit skips 0, as 00 is no number in these groups: 01 Down gives 0F,
  // while 10 Down gives 1F and 11 Down gives 10.
  if (hi16 == 0) return m < 1 ? 0x0F : m;
  return m < 0 ? hi16 + 0x0F : hi16 + m;
}

/// Kinds whose block screens exist and their top number; 0 for a kind none shows.
int NameTop(const LcdBuffer& lcd, int k) {
  const int l1 = lcd.Get(k - 1);
  const int l2 = lcd.Get(k);
  const auto pair = [&](char a, char b) { return Is(l1, a) && Is(l2, b); };
  // The order matters, because the single-letter tests below ignore the letter in front: AT must
  // leave before the rule for T, and AR and DR before the one for R.
  if (pair('A', 'T') || pair('A', 'Q')) return 0;
  if (l1 == PanelGlyph::kBlank && IsEither(l2, 'P')) return 2;
  if (pair('A', 'S') || pair('M', 'D') || pair('M', 'V')) return 31;
  if (pair('M', 'U') || pair('P', 'I') || pair('M', 'X') || pair('C', 'V') || pair('A', 'R')) return 15;
  if (IsEither(l2, 'V') || IsEither(l2, 'A') || IsEither(l2, 'Q')) return 0;
  if (IsEither(l2, 'L') && lcd.Get(k + 1) != CharToGlyph('o')) return 8;
  if (IsEither(l2, 'T') || IsEither(l2, 'C') || IsEither(l2, 'G')) return 31;
  if (pair('D', 'R')) return 240;
  if (IsEither(l2, 'R') || IsEither(l2, 'H')) return 31;
  return 0;
}

int Pow10(int exponent) noexcept {
  int p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

int Wrap(int value, int low, int high, bool up) noexcept {
  if (up) return value >= high ? low : value + 1;
  return value <= low ? high : value - 1;
}

void WriteTwoDigits(LcdBuffer& lcd, int cursorCell, int value) {
  lcd.Set(cursorCell - 1, kDigit0 + value / 10 % 10);
  lcd.Set(cursorCell, kDigit0 + value % 10);
}

}  // namespace

int GlyphHexValue(int glyph) noexcept {
  if (IsDigitGlyph(glyph)) return glyph - kDigit0;
  return glyph - PanelGlyph::kLetterA + 10;
}

int StepDigitGlyph(int glyph, bool up) noexcept { return StepBoundedDigitGlyph(glyph, 9, up); }

int StepBoundedDigitGlyph(int glyph, int top, bool up) noexcept {
  const int next = up ? glyph + 1 : glyph - 1;
  if (up && next > kDigit0 + top) return kDigit0;
  if (!up && next < kDigit0) return kDigit0 + top;
  return next;
}

int StepHexDigitGlyph(int glyph, bool up) noexcept {
  constexpr int kF = PanelGlyph::kLetterA + 5;
  int next = up ? glyph + 1 : glyph - 1;
  if (up) {
    if (next > kF) next = kDigit0;
    if (next > kDigit9 && next < PanelGlyph::kLetterA) next = PanelGlyph::kLetterA;
    return next;
  }
  if (next < kDigit0) return kF;
  if (next == PanelGlyph::kLetterA - 1) return kDigit9;
  return next;
}

int ToggleSignGlyph(int glyph) noexcept { return glyph == PanelGlyph::kBlank ? kFieldMinus : PanelGlyph::kBlank; }

int HighestDigit(const std::array<int, 5>& digits, int index, int bound) noexcept {
  if (index < 0 || index > 4) return 9;
  int prefix = 0;
  for (int i = 0; i < index; ++i) prefix = prefix * 10 + digits[static_cast<std::size_t>(i)];
  const int boundPrefix = bound / Pow10(5 - index);
  if (prefix < boundPrefix) return 9;
  int rest = 0;
  for (int i = index + 1; i < 5; ++i) rest = rest * 10 + digits[static_cast<std::size_t>(i)];
  const int p = Pow10(4 - index);
  const int boundDigit = bound / p % 10;
  // The bound's own digit fits only if the digits after it do not exceed the bound's. For bound
  // 32767 and 12768 at index 0, 2768 is above 2767, so the answer is 2, not 3. With a bound digit
  // of 0 this can give -1, which StepBoundedMagnitude raises to 0.
  return rest <= bound % p ? boundDigit : boundDigit - 1;
}

int StepMenuPointer(int cell, int lastLine, bool up, int& topLine) noexcept {
  constexpr int kWindowLines = 4;
  const int line = cell / LcdBuffer::kLineCells;
  if (up) {
    const int to = std::max(line - 1, 0);
    topLine = std::min(topLine, to);
    return to * LcdBuffer::kLineCells;
  }
  const int to = std::min(line + 1, std::max(lastLine, 0));
  topLine = std::max(topLine, to - (kWindowLines - 1));
  return to * LcdBuffer::kLineCells;
}

void StepBoundedMagnitude(std::span<int, 5> glyphs, int index, int bound, bool up) noexcept {
  if (index < 0 || index > 4) return;
  std::array<int, 5> digits{};
  for (std::size_t i = 0; i < 5; ++i) digits[i] = DecimalOf(glyphs[i]);
  const int top = HighestDigit(digits, index, bound);
  const int d = digits[static_cast<std::size_t>(index)];
  int next = 0;
  if (up) {
    next = d >= top ? 0 : d + 1;
  } else {
    next = d == 0 ? top : d - 1;
  }
  glyphs[static_cast<std::size_t>(index)] = kDigit0 + std::max(next, 0);
}

void StepReferenceNumber(LcdBuffer& lcd, int cursorCell, bool up, bool currentGeneration) {
  const int k = cursorCell;
  int base = k - 2;
  bool low = false;
  const int before = lcd.Get(k - 1);
  // A digit before the cursor means the cursor is on the low digit. A letter A to F there may be
  // the operand's own name, as in C1, so it counts as a high digit only behind DR, as in DRA0.
  const bool hexLetter = before >= PanelGlyph::kLetterA && before <= PanelGlyph::kLetterA + 5;
  if (IsDigitGlyph(before) || (hexLetter && Is(lcd.Get(k - 2), 'R') && Is(lcd.Get(k - 3), 'D'))) {
    base = k - 3;
    low = true;
  }
  const int hi = HexOf(lcd.Get(base + 2));
  const int lo = HexOf(lcd.Get(base + 3));
  const int v = 16 * hi + lo;
  const RefKind kind = ReferenceKind(lcd, base);
  int result = low ? StepLow(kind, 16 * hi, lo, up) : StepHigh(kind, v, lo, up, currentGeneration);
  if (result == 0 && !kind.other) result = 1;
  WriteHexPair(lcd, base + 2, result);
}

void StepOperandDigits(LcdBuffer& lcd, int base, bool lowDigit, OperandGroup group, bool up) {
  // The cast depends on OperandGroup and RefGroup listing the same eight groups in the same order;
  // a group added to one has to take the same place in the other.
  const RefKind kind{static_cast<RefGroup>(group), false, false};
  const int hi = HexOf(lcd.Get(base + 2));
  const int lo = HexOf(lcd.Get(base + 3));
  int result = lowDigit ? StepLow(kind, 16 * hi, lo, up) : StepHigh(kind, 16 * hi + lo, lo, up, false);
  if (result == 0) result = 1;
  WriteHexPair(lcd, base + 2, result);
}

void StepOperandNameCell(LcdBuffer& lcd, int cursorCell, int menuItem, bool up) {
  if (menuItem == 2 && cursorCell % 64 != 45) return;
  if (menuItem == 3 && cursorCell % 64 != 13) return;
  const int top = NameTop(lcd, cursorCell);
  if (top == 0) return;
  // The number is counted as a whole, not digit by digit: 0F Up gives 10, and with top 31, 1F Up
  // restarts at 01.
  const int number = 16 * HexOf(lcd.Get(cursorCell + 1)) + HexOf(lcd.Get(cursorCell + 2));
  int next = up ? number + 1 : number - 1;
  if (next > top) next = 1;
  if (next < 1) next = top;
  WriteHexPair(lcd, cursorCell + 1, next);
}

int SnapCursorToEditableCell(const LcdBuffer& lcd, int cursorCell) noexcept {
  if (cursorCell % 64 == 13) return cursorCell;
  const auto skipped = [&](int cell) {
    const int g = lcd.Get(cell);
    return g == PanelGlyph::kBlank || g == PanelGlyph::kDot || g >= 366;
  };
  int cell = cursorCell;
  for (int step = 0; step <= kSearchLimit; ++step) {
    if (!skipped(cell)) return cell;
    // Columns 0 to 7 search right and 8 to 15 left, so the search stays on its line. When columns
    // 7 and 8 are both skipped it goes back and forth between them until the step limit ends it.
    cell += cell % 16 <= 7 ? 1 : -1;
  }
  return cursorCell;
}

FiveDigitRange FiveDigitRangeAt(const LcdBuffer& lcd, const FiveDigitPlace& place) noexcept {
  const bool blockItem = place.menuItem == 1 || place.menuItem == 2;
  const int base = blockItem ? place.pageBase : 0;
  const bool ramp = place.twoPageBlock && ((blockItem && Is(lcd.Get(base + 45), 'R')) ||
                                           (place.menuItem == 3 && Is(lcd.Get(13), 'R')));
  if (ramp) {
    if (lcd.Get(base + 2) != CharToGlyph('1')) return {0, 32767};
    const int last = lcd.Get(base + 63);
    if (last == CharToGlyph('1')) return {-10000, 20000};
    if (last != CharToGlyph('2')) return {0, 32767};
    // Taken relative to the page, so the same ranges hold on each one: with pageBase 64, cursor 86
    // gives r = 22 and the range 1..10000.
    const int r = place.cursorCell - base;
    if (r >= 4 && r <= 9) return {0, 20000};
    if (r >= 20 && r <= 25) return {1, 10000};
    if (r >= 36 && r <= 41) return {0, 1000};
    return {-10000, 10000};
  }
  return place.signedRange ? FiveDigitRange{-32768, 32767} : FiveDigitRange{0, 65535};
}

void StepSignedFiveDigits(std::span<int, 6> cells, int index, bool up, FiveDigitRange range) noexcept {
  if (index < 0 || index > 5) return;
  if (index == 0) {
    if (range.low < 0) cells[0] = ToggleSignGlyph(cells[0]);
    return;
  }
  int e = 0;
  for (std::size_t i = 1; i <= 5; ++i) e = e * 10 + DecimalOf(cells[i]);
  if (cells[0] != PanelGlyph::kBlank) e = -e;
  const int p = Pow10(5 - index);
  const int old = std::abs(e / p % 10);
  const int rest = e >= 0 ? e - old * p : e + old * p;
  // The value with another digit in this place and its sign kept: for -12345 at index 3, rest is
  // -12045 and digit 4 gives -12445.
  const auto candidate = [&](int digit) { return e >= 0 ? rest + digit * p : rest - digit * p; };
  int n = old;
  if (up) {
    n = n + 1 == 10 ? 0 : n + 1;
    const int c = candidate(n);
    // A digit that would pass the limit restarts at 0: in 0..20000, 15000 Up at index 1 would be
    // 25000 and becomes 05000.
    if ((range.low >= 0 || e >= 0) && c > range.high) n = 0;
    if (range.low < 0 && e < 0 && c < range.low) n = 0;
  } else {
    n = n == 0 ? 9 : n - 1;
    int steps = 0;
    // Down goes on until a digit fits, which makes 0 wrap to the highest allowed one: in 0..20000,
    // 05000 at index 1 passes over 9 to 2 and stops at 1, giving 15000. The step limit ends the
    // search when the other digits leave no digit that fits.
    while ((candidate(n) < range.low || candidate(n) > range.high) && steps < kSearchLimit) {
      n = n == 0 ? 9 : n - 1;
      ++steps;
    }
    if (steps == kSearchLimit) n = old;
  }
  cells[static_cast<std::size_t>(index)] = kDigit0 + n;
}

void StepAnalogOutputValue(LcdBuffer& lcd, int cursorCell, bool up, bool currentGeneration,
                           const std::function<int(int output)>& modeOf) {
  const int line = cursorCell / 16 * 16;
  const int column = cursorCell % 16;
  if (!IsDigitGlyph(lcd.Get(line + 6))) {
    StepReferenceNumber(lcd, cursorCell, up, currentGeneration);
    return;
  }
  if (column != 6 && column != 7 && column != 9 && column != 10) return;
  const int output = GlyphHexValue(lcd.Get(line + 4));
  // modeOf is called only when it is set, since calling an empty std::function throws; without it
  // mode 0 gives the 10.00 limit.
  const int mode = output >= 1 && output <= 4 && modeOf ? modeOf(output) : 0;
  const int limit = mode == 1 || mode == 3 ? 2000 : 1000;
  std::array<int, 4> d = {DecimalOf(lcd.Get(line + 6)), DecimalOf(lcd.Get(line + 7)), DecimalOf(lcd.Get(line + 9)),
                          DecimalOf(lcd.Get(line + 10))};
  const std::size_t at = column == 6 ? 0 : column == 7 ? 1 : column == 9 ? 2 : 3;
  d[at] = Wrap(d[at], 0, 9, up);
  const int value = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
  if (value > limit) {
    if (up || at != 0) {
      d[at] = 0;
    } else {
      // Down on a first digit of 0 tries 9 and ends here, where the other digits decide what fits.
      // With limit 2000, 00.00 gives 20.00 but 00.50 gives 10.50, as 20.50 would be too high.
      d[0] = d[1] == 0 && d[2] == 0 && d[3] == 0 ? limit / 1000 : limit / 1000 - 1;
    }
  }
  lcd.Set(cursorCell, kDigit0 + d[at]);
}

void StepRegisterField(LcdBuffer& lcd, int cursorCell, bool up, bool signedRegisters, bool currentGeneration,
                       int signColumn, RegisterDownWrap downWrap) {
  const int line = cursorCell / 16 * 16;
  const int column = cursorCell % 16;
  const int firstDigit = signColumn + 1;
  if (column == signColumn - 3 || column == signColumn - 2 || !IsDigitGlyph(lcd.Get(line + firstDigit))) {
    StepReferenceNumber(lcd, cursorCell, up, currentGeneration);
    return;
  }
  const int signCell = line + signColumn;
  // The minus of this field is PanelGlyph::kMinus, not the kFieldMinus that ToggleSignGlyph
  // writes; any other glyph in the sign cell counts as positive.
  const bool negative = lcd.Get(signCell) == PanelGlyph::kMinus;
  if (column == signColumn) {
    if (!signedRegisters) return;
    lcd.Set(signCell, negative ? PanelGlyph::kBlank : PanelGlyph::kMinus);
    // Up from positive to negative also sets the five digits to 0; Down, and the way back to
    // positive, keep them.
    if (up && !negative) {
      for (int c = firstDigit; c < firstDigit + 5; ++c) lcd.Set(line + c, kDigit0);
    }
    return;
  }
  if (column < firstDigit || column > firstDigit + 4) return;
  std::array<int, 5> glyphs{};
  for (std::size_t i = 0; i < 5; ++i) glyphs[i] = lcd.Get(line + firstDigit + static_cast<int>(i));
  const int index = column - firstDigit;
  const int bound = !signedRegisters ? 65535 : (negative && signedRegisters ? 32768 : 32767);
  if (up) {
    int& g = glyphs[static_cast<std::size_t>(index)];
    g = StepDigitGlyph(g, true);
    int magnitude = 0;
    for (int gl : glyphs) magnitude = magnitude * 10 + DecimalOf(gl);
    if (magnitude > bound) g = kDigit0;
  } else {
    constexpr int kTens = 3;
    const bool belowLimit = downWrap == RegisterDownWrap::TensBelowLimit && index == kTens;
    // The lower bound makes a difference when the last digit equals the limit's. Unsigned 65505
    // ends in 5, above the 4 of 65534, so the tens wrap to 2 and give 65525, not 65535; 65504
    // gives 65534 with either bound.
    StepBoundedMagnitude(glyphs, index, belowLimit ? bound - 1 : bound, false);
  }
  lcd.Set(cursorCell, glyphs[static_cast<std::size_t>(index)]);
}

void StepHmiRegisterField(LcdBuffer& lcd, int cursorCell, bool up, bool signedRegisters, bool currentGeneration) {
  StepRegisterField(lcd, cursorCell, up, signedRegisters, currentGeneration, 6);
}

void EditHmiPageField(LcdBuffer& lcd, int cursorCell, bool up, const HmiFieldPlace& place, PanelClockEdit& clock,
                      HmiFieldWork& work, std::span<int> editCells) {
  const auto byte = [&](std::size_t i) -> int { return i < place.lineRecord.size() ? place.lineRecord[i] : 0; };
  const bool clockField = byte(1) == 'R';
  if (lcd.Get(cursorCell) == CharToGlyph('O') && !clockField) {
    const bool on = lcd.Get(cursorCell + 1) == CharToGlyph('N');
    // Three cells are written in both directions, since the words differ in length and OFF would
    // otherwise leave its last glyph behind ON.
    const std::array<int, 3> word = on ? std::array<int, 3>{326, 317, 317} : std::array<int, 3>{326, 325, 279};
    for (int i = 0; i < 3; ++i) lcd.Set(cursorCell + i, word[static_cast<std::size_t>(i)]);
    work.fieldOn = on ? 0 : 1;
    return;
  }
  if (!clockField) {
    StepReferenceNumber(lcd, cursorCell, up, place.currentGeneration);
    return;
  }
  const int column = cursorCell % 16;
  const char selector = static_cast<char>(byte(5));
  const auto label = [&](int& value) {
    value = Wrap(value, 0, 6, up);
    WriteLocalizedLabel(lcd, place.language, value, cursorCell - 1, cursorCell);
  };
  const auto twoDigits = [&](int& value, int low, int high) {
    value = Wrap(value, low, high, up);
    WriteTwoDigits(lcd, cursorCell, value);
  };
  const auto dayOf = [&](int& day, int month) {
    // Year 0 counts as a leap year, so 29 February can be set whatever the current year. The step
    // runs over 1..31 and is cut afterwards: in April, 1 Down wraps to 31 and becomes 30.
    day = PanelCalendar::LimitDayToMonth(0, month, Wrap(day, 1, 31, up));
    WriteTwoDigits(lcd, cursorCell, day);
  };
  if (place.clockMode == 1 || place.clockMode == 2) {
    if (selector == '1' && column == 6) label(clock.weekday);
    if (selector == '1' && column == 9) label(work.toWeekday);
    if (selector == '2' && column == 6) twoDigits(clock.hour, 0, 23);
    if (selector == '2' && column == 9) twoDigits(clock.minute, 0, 59);
    if (selector == '3' && column == 6) twoDigits(work.offHour, 0, 23);
    if (selector == '3' && column == 9) twoDigits(work.offMinute, 0, 59);
  } else if (place.clockMode == 3) {
    if (selector == '1' && cursorCell >= 0 && static_cast<std::size_t>(cursorCell) < editCells.size()) {
      // The digit is kept as a plain number in editCells while the LCD gets its glyph, so both
      // have to be written together.
      int& digit = editCells[static_cast<std::size_t>(cursorCell)];
      digit = Wrap(digit, 0, 9, up);
      lcd.Set(cursorCell, kDigit0 + digit);
    }
    if (selector == '2' && column == 6) twoDigits(clock.month, 1, 12);
    if (selector == '2' && column == 9) dayOf(clock.day, clock.month);
    if (selector == '3' && column == 6) twoDigits(work.offMonth, 1, 12);
    if (selector == '3' && column == 9) dayOf(work.offDay, work.offMonth);
  }
}

// Unlike Wrap, this brings any stray value into range at once: for 1..10, 14 Down gives 10, where
// Wrap would give 13.
void StepWrapped(int& value, int first, int last, bool up) noexcept {
  if (up) {
    value = value >= last || value < first ? first : value + 1;
  } else {
    value = value <= first || value > last ? last : value - 1;
  }
}

void StepYesNoCursor(LcdBuffer& lcd, int& cursor, bool up) noexcept {
  constexpr int kYesCell = 32;
  constexpr int kNoCell = 48;
  // The pointer is erased here but not drawn at its new cell, and it is erased even when the
  // cursor does not move.
  lcd.Set(cursor, PanelGlyph::kBlank);
  if (up && cursor == kNoCell) cursor = kYesCell;
  if (!up && cursor == kYesCell) cursor = kNoCell;
}

void StepListPointer(LcdBuffer& lcd, int& cursor, int& topLine, int lastCell, bool follow, bool up) noexcept {
  lcd.Set(cursor, PanelGlyph::kBlank);
  if (up) {
    cursor = std::max(cursor - 16, 0);
    if (cursor / 16 < topLine) --topLine;
  } else {
    cursor = std::min(cursor + 16, lastCell);
    const int line = cursor / 16;
    if (line > 3 && (follow || line - topLine > 3)) topLine = line - 3;
  }
}

}  // namespace qm::PanelCellRules
