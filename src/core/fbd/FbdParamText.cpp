/*
 * Builds a block's parameter text by walking the table of lines kept for its type. Compose and
 * Shown find the table, read the block's mode and hand both to Lines, which joins the string-table
 * text, literal, formatted value and end of every line that Shows lets through. Compose may change
 * the block, through the table's settle step and the stored label; Shown leaves it untouched.
 */
#include "FbdParamText.h"

#include "FbdParamTexts.h"

#include <core/model/CItemBase.h>
#include <core/platform/NumberText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace qm {

namespace {

constexpr int kSunday = 61492;  // "SU", then "MO" to "SA"

std::string ParamTextText(int id) { return StringTable::instance().text(id); }

/// A number read from a block field as an int; the fields are ints or floats, and
/// a float beyond the int range (a damaged file) is held at its end.
int ToInt(double value) noexcept {
  // Only NaN differs from itself. It would pass through the clamp, and casting it to int is
  // undefined.
  if (!(value == value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN),
                                     static_cast<double>(INT_MAX)));
}

double Number(const FbdField& field, const CItemBase& block) {
  // A field left unset reads as 0, so a table without a mode field uses mode 0 and a line without
  // a time base uses base 0.
  return field.number != nullptr ? field.number(block) : 0.0;
}

/// "%.<digits>d": the sign, then at least `digits` digits.
std::string ParamTextPadded(int value, int digits) {
  // Widened first, since the absolute value of INT_MIN does not fit an int. The sign is not
  // counted as a digit: -5 with 3 digits gives "-005".
  const long long wide = value;
  std::string text = std::to_string(std::llabs(wide));
  if (text.size() < static_cast<std::size_t>(digits))
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return wide < 0 ? "-" + text : text;
}

std::string TimeBaseText(double value, int base, FbdPaintTarget target) {
  if (base == 0) return FixedText(value, 4, 2);
  if (base == 1) return FixedText(value, 4, 1);
  return FixedText(value, target == FbdPaintTarget::Print ? 4 : 0, 0);
}

std::string SampleTimeText(double value, int base) {
  // A stored 250 shows as 2.50 with base 1, as 25.0 with base 2 and as 250 otherwise.
  if (base == 1) return FixedText(value / 100.0, 2, 2);
  if (base == 2) return FixedText(value / 10.0, 3, 1);
  return std::to_string(ToInt(value));
}

std::string Value(const CItemBase& block, const FbdTextLine& line, FbdPaintTarget target) {
  const FbdFormat& format = line.format;
  if (format.kind == FbdFormatKind::Text)
    return line.field.text != nullptr ? std::string(line.field.text(block)) : std::string();
  const double value = Number(line.field, block);
  switch (format.kind) {
    case FbdFormatKind::Hex: return HexText(ToInt(value), format.width);
    case FbdFormatKind::Fixed: return FixedText(value, format.width, format.decimals);
    case FbdFormatKind::Padded: return ParamTextPadded(ToInt(value), format.width);
    case FbdFormatKind::TwoDigit: {
      std::string text = std::to_string(ToInt(value));
      // The length includes the sign, so 5 becomes "05" while -5 stays as it is.
      return text.size() < 2 ? "0" + text : text;
    }
    case FbdFormatKind::Weekday: {
      const int day = ToInt(value);
      return day >= 0 && day <= 6 ? ParamTextText(kSunday + day) : std::string();
    }
    case FbdFormatKind::TimeBase:
      return TimeBaseText(value, ToInt(Number(line.arg, block)), target);
    case FbdFormatKind::SampleTime: return SampleTimeText(value, ToInt(Number(line.arg, block)));
    case FbdFormatKind::Int:
    case FbdFormatKind::Text:
    default: return std::to_string(ToInt(value));
  }
}

bool Shows(const CItemBase& block, const FbdTextLine& line, int mode, FbdPaintTarget target) {
  const auto on = target == FbdPaintTarget::Print ? FbdTargets::Print : FbdTargets::Screen;
  // The targets are bits, so Both (3) matches Screen (1) as well as Print (2).
  if ((static_cast<unsigned>(line.targets) & static_cast<unsigned>(on)) == 0) return false;
  if (!line.modes.Has(mode)) return false;
  if (line.when.number == nullptr) return true;
  return (Number(line.when, block) != 0.0) == line.whenNonZero;
}

}  // namespace

std::string FbdParamText::Lines(const CItemBase& block, const FbdTextTable& table, int mode,
                                FbdPaintTarget target) {
  std::string text;
  for (const FbdTextLine& line : table.lines) {
    if (!Shows(block, line, mode, target)) continue;
    if (line.text != 0) text += ParamTextText(line.text);
    text += line.literal;
    text += Value(block, line, target);
    text += line.end;
  }
  return text;
}

std::optional<std::string> FbdParamText::Compose(CItemBase& block, FbdPaintTarget target,
                                                  bool showRunValues) {
  const FbdTextTable* table = FbdParamTexts::For(block.m_nType);
  // The class is checked before a field is read, because the field readers cast the block without
  // a check of their own.
  if (table == nullptr || !table->is(block)) return std::nullopt;
  if (table->runValuesOnly && !showRunValues) return std::nullopt;
  // Settling comes before the mode and the lines are read, so the text shows the values as
  // settled.
  if (table->settle != nullptr) table->settle(block);
  const int mode = ToInt(Number(table->mode, block));
  std::string text = Lines(block, *table, mode, target);
  // Stored ahead of the empty check, so in these modes an empty text also clears the old label.
  if (table->storedIn.Has(mode)) block.m_strLabel3 = text;
  if (text.empty()) return std::nullopt;
  return text;
}

std::string FbdParamText::Shown(const CItemBase& block, FbdPaintTarget target) {
  const FbdTextTable* table = FbdParamTexts::For(block.m_nType);
  // Run values are left out, as this text is for a block at rest.
  if (table == nullptr || !table->is(block) || table->runValuesOnly) return {};
  return Lines(block, *table, ToInt(Number(table->mode, block)), target);
}

}  // namespace qm
