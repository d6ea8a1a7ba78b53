/*
 * Steps a value field through its forms, keeping no state of its own: the first two cells on the
 * LCD tell which form is shown, and the next one is written over it. The order is constant, V01,
 * A01, AT01, AQ01, then the first candidate block or, without candidates, the default constant
 * again. The default depends on the block type, the line the field stands on and, for some types,
 * the page digit in the last cell of the screen.
 */
#include "BlockRefField.h"

#include <core/panel/CharToGlyph.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <vector>

namespace qm {

namespace {

using namespace PanelGlyph;

constexpr int kOperandA = 312;  ///< "A"
constexpr int kOperandB = 313;  ///< "B": a block reference
constexpr int kOperandQ = 328;
constexpr int kOperandT = 331;
constexpr int kOperandV = 333;
constexpr int kSmallB = 345;    ///< "b": the second timer of a two-timer block
constexpr int kPageOne = 296;
constexpr int kPageTwo = 297;
constexpr int kTimerType = 20;
constexpr int kCounterType = 21;
constexpr int kCompareType = 23;
constexpr int kAqType = 38;
constexpr int kPidType = 52;
constexpr int kArType = 54;

bool IsDigit(int glyph) noexcept { return glyph >= kDigit0 && glyph <= kDigit0 + 9; }

/// The type's default constant: zeros with the point where its value has one.
std::vector<int> DefaultConstant(const LcdBuffer& lcd, const RefFieldBlock& block, int firstCell, int width,
                                 bool fromLastForm) {
  const int line = firstCell / LcdBuffer::kLineCells;
  std::vector<int> cells(static_cast<std::size_t>(width), kDigit0);
  // A sixth digit may be added to a five-cell field.
  const auto set = [&](int i, int glyph) {
    // Growing the vector makes the caller write one cell past the field's width: set(5, ...) on a
    // five-cell field returns six cells.
    if (static_cast<std::size_t>(i) >= cells.size()) cells.resize(static_cast<std::size_t>(i) + 1, kBlank);
    cells[static_cast<std::size_t>(i)] = glyph;
  };
  const auto fiveCells = [&] {
    for (int i = 5; i < width; ++i) cells[static_cast<std::size_t>(i)] = kBlank;
  };
  // PID and AR blocks have several pages with fields on the same lines, so the page digit decides
  // the layout too.
  const int page = lcd.Get(63);
  switch (block.type) {
    case kTimerType: {
      int base = 0;
      if (line == 2) base = block.timeBase;
      else if (line == 3 && block.timerMode == 6) base = block.timeBase2;
      // A preset base of 0 or more wins over the base chosen by line; -1 keeps that choice.
      if (block.presetBase >= 0) base = block.presetBase;
      // The preset's own layout in its base: 00.00, 000.0, or four digits.
      if (base == 0) set(2, kDot);
      else if (base == 1) set(3, kDot);
      else set(4, kBlank);
      break;
    }
    case kCounterType:
      if (line == 1) {
        fiveCells();
        set(2, kDot);
      }
      break;
    case kCompareType:
      fiveCells();
      set(2, kDot);
      break;
    case kAqType: set(2, kDot); break;
    case kPidType:
      fiveCells();
      // The sixth cell, blanked by fiveCells just before, gets its digit back here.
      if (line == 2 && page != kPageOne) {
        // Ti in tenths of a second: 0000.0; Ts and Td in hundredths: 000.00.
        set(4, kDot);
        set(5, kDigit0);
      } else if (line == 3) {
        set(3, kDot);
        set(5, kDigit0);
      }
      break;
    case kArType:
      if (page != kPageTwo) break;
      if (block.rampMode == 1 && line == 2) set(2, kDot);
      if (block.rampMode != 1 && line == 3) {
        set(4, kDot);
        // Reached from the AQ form, the default ends in 1, giving 0000.1 instead of zero.
        if (fromLastForm) set(5, kPageOne);
      }
      break;
    default: break;
  }
  return cells;
}

/// Cells 1..3 read back as a block name "B.." of a timer that runs two timers.
bool NamesTwoTimerBlock(const LcdBuffer& lcd, int firstCell, const std::deque<std::string>& twoTimerNames) {
  // The "B" is fixed because the caller has already matched the first cell; the whole
  // four-character name must be equal.
  std::string name = "B";
  for (int i = 1; i <= 3; ++i) name += GlyphToChar(lcd.Get(firstCell + i));
  return std::find(twoTimerNames.begin(), twoTimerNames.end(), name) != twoTimerNames.end();
}

}  // namespace

std::optional<int> EditBlockRefField(LcdBuffer& lcd, const RefFieldBlock& block,
                                     const std::deque<std::string>& candidates,
                                     const std::deque<std::string>& twoTimerNames, int firstCell, int width) {
  // Keeps a zero or negative width from reaching the size_t cast below.
  width = std::clamp(width, 1, LcdBuffer::kLineCells);
  std::vector<int> next(static_cast<std::size_t>(width), kBlank);
  const auto form = [&](std::array<int, 4> glyphs) {
    for (std::size_t i = 0; i < glyphs.size() && i < next.size(); ++i) next[i] = glyphs[i];
  };
  const int b = lcd.Get(firstCell);
  const int e = lcd.Get(firstCell + 1);
  std::optional<int> cursor;
  // A constant has a digit in its first cell, while the operand forms start with a blank or a
  // letter. The cursor goes to the last digit of the new operand.
  if (IsDigit(b)) {
    form({kBlank, kOperandV, kDigit0, kPageOne});
    cursor = firstCell + 3;
  } else if (e == kOperandV) {
    form({kBlank, kOperandA, kDigit0, kPageOne});
    cursor = firstCell + 3;
  } else if (e == kOperandA) {
    form({kOperandA, kOperandT, kDigit0, kPageOne});
    cursor = firstCell + 3;
  } else if (b == kOperandA && e == kOperandT) {
    // AQ01 reads its own value through the second form of the last operand.
    const bool ownFirstChannel = block.type == kAqType && block.channel == 1;
    form({kOperandA, kOperandQ, kDigit0, ownFirstChannel ? kPageTwo : kPageOne});
    cursor = firstCell + 3;
  } else if (b == kOperandA && e == kOperandQ) {
    if (!candidates.empty()) {
      const std::string& name = candidates.front();
      // A name shorter than four characters is padded with blanks, and the cursor stays where it
      // is.
      for (std::size_t i = 0; i < 4 && i < next.size(); ++i) next[i] = CharToGlyph(i < name.size() ? name[i] : ' ');
    } else {
      next = DefaultConstant(lcd, block, firstCell, width, true);
      cursor = firstCell;
    }
  } else if (b == kOperandB || b == kSmallB) {
    // Such a block takes two presses: the first only turns "B" into "b", the next finds "b" and
    // goes on to the constant.
    if (b == kOperandB && NamesTwoTimerBlock(lcd, firstCell, twoTimerNames)) {
      lcd.Set(firstCell, kSmallB);
      return std::nullopt;
    }
    next = DefaultConstant(lcd, block, firstCell, width, false);
    cursor = firstCell;
  }
  // Contents that match no form leave next blank, so the field is cleared.
  for (std::size_t i = 0; i < next.size(); ++i) lcd.Set(firstCell + static_cast<int>(i), next[i]);
  return cursor;
}

}  // namespace qm
