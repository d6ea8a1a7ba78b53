#ifndef QM_CORE_HMI_LADDERHMICELLS_H
#define QM_CORE_HMI_LADDERHMICELLS_H

#include "HmiCellWriter.h"
#include "LadderValueGlyphs.h"

#include <span>
#include <string_view>

namespace qm {

// Cell layouts that the printed grid and the panel's LCD share for ladder
// HMI/Text pages.

using LadderValueOut = std::span<const int, kLadderValueGlyphs>;

/// Value glyphs by a pattern: '0'..'9' take out[0..9], 'a' and 'b' out[10]
/// and out[11], any other character itself ('#' the placeholder).
void PutLadderPattern(HmiCellWriter& w, int offset, std::string_view pattern, LadderValueOut out) noexcept;

/// Whether a formatted value is a constant: its first glyph a digit (or sign)
/// below the letters and not blank.
bool IsConstantGlyph(int glyph) noexcept;

/// A timer's four value glyphs in the cells of its time base (1 hundredths, 2
/// tenths, 3 seconds, 4 minutes); the point only for a constant.
std::string_view TimerValuePattern(int timeBase, bool constant) noexcept;
/// The unit after a timer's value: minutes for time base 4, else seconds.
std::string_view TimerUnit(int timeBase) noexcept;

/// The name a row item's label starts with: "DR", "AQ", "AT" for D, O, W,
/// else the letter (none for a byte that is no letter).
std::string_view LadderHmiName(char letter) noexcept;

/// A value field's name between placeholders: '#', the name, the number's
/// two hex digits, '#' up to the width.
void PutFieldName(HmiCellWriter& w, char letter, int number, int width) noexcept;

/// A clock parameter field's three rows from its marker cell, by clock mode
/// (1..4): on and off days or dates and times with their labels.
void PutClockRows(HmiCellWriter& w, int clockMode, LadderValueOut out) noexcept;

}  // namespace qm

#endif
