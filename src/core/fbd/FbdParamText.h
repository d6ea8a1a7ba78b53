#ifndef QM_CORE_FBD_FBDPARAMTEXT_H
#define QM_CORE_FBD_FBDPARAMTEXT_H

#include <core/fbd/FbdPaintInput.h>
#include <core/model/FbdConfiguredMembers.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CItemBase;

namespace fbdtext {

/// The class whose member M is.
template <class T>
using MemberOf = fbdmember::Owner<T>;

template <auto M>
double NumberOf(const CItemBase& block) {
  using C = typename MemberOf<decltype(M)>::Class;
  return static_cast<double>(std::invoke(M, static_cast<const C&>(block)));
}

template <auto M>
std::string_view TextOf(const CItemBase& block) {
  using C = typename MemberOf<decltype(M)>::Class;
  return std::invoke(M, static_cast<const C&>(block));
}

}  // namespace fbdtext

/// One field of a block as a text line reads it: a number or a text. A table
/// reads its block only after checking the block's class.
struct FbdField {
  double (*number)(const CItemBase&) = nullptr;
  std::string_view (*text)(const CItemBase&) = nullptr;
};

/// The field of a data member or const member function of a block class.
template <auto M>
constexpr FbdField Num() {
  return {&fbdtext::NumberOf<M>, nullptr};
}
template <auto M>
constexpr FbdField Str() {
  return {nullptr, &fbdtext::TextOf<M>};
}

/// How a line writes its field.
enum class FbdFormatKind : std::uint8_t {
  Int,         ///< "%d"
  Hex,         ///< "%.<width>X"
  Fixed,       ///< "%<width>.<decimals>f"
  Padded,      ///< "%.<width>d"
  TwoDigit,    ///< "%d", a "0" before a single character
  Weekday,     ///< the weekday's name, 0 = Sunday; none outside 0..6
  Text,        ///< the text field as it is
  TimeBase,    ///< a timer value by the line's time base: "%4.2f", "%4.1f", else "%.0f" on
               ///< screen and "%4.0f" on paper
  SampleTime,  ///< Sn by the time base: 1 "%2.2f" of hundredths, 2 "%3.1f" of tenths, else "%d"
};

struct FbdFormat {
  FbdFormatKind kind = FbdFormatKind::Int;
  int width = 0;
  int decimals = 0;
};

namespace fbdformat {
inline constexpr FbdFormat kInt{};
inline constexpr FbdFormat kTwoDigit{FbdFormatKind::TwoDigit};
inline constexpr FbdFormat kWeekday{FbdFormatKind::Weekday};
inline constexpr FbdFormat kText{FbdFormatKind::Text};
inline constexpr FbdFormat kTimeBase{FbdFormatKind::TimeBase};
inline constexpr FbdFormat kSampleTime{FbdFormatKind::SampleTime};
constexpr FbdFormat Hex(int digits) { return {FbdFormatKind::Hex, digits}; }
constexpr FbdFormat Fixed(int width, int decimals) { return {FbdFormatKind::Fixed, width, decimals}; }
constexpr FbdFormat Padded(int digits) { return {FbdFormatKind::Padded, digits}; }
}  // namespace fbdformat

/// A set of block modes; modes outside 0..31 belong to it when `others` is set.
struct FbdModes {
  std::uint32_t bits = ~0u;
  bool others = true;

  static constexpr FbdModes All() { return {}; }
  static constexpr FbdModes Only(std::initializer_list<int> modes) {
    FbdModes set{0u, false};
    for (int mode : modes) set.bits |= 1u << mode;
    return set;
  }
  static constexpr FbdModes AllBut(std::initializer_list<int> modes) {
    FbdModes set;
    for (int mode : modes) set.bits &= ~(1u << mode);
    return set;
  }
  constexpr bool Has(int mode) const noexcept {
    return mode >= 0 && mode < 32 ? ((bits >> mode) & 1u) != 0 : others;
  }
};

/// Where a line shows.
enum class FbdTargets : std::uint8_t { Screen = 1, Print = 2, Both = 3 };

/**
 * @brief One line (or piece of a line) of a parameter text: a string-table text
 *        and a literal, the field in its format, then the end ("\n" unless set).
 *
 * It shows in the modes of `modes`, on the targets of `targets`, and, where
 * `when` is set, only while that field is non-zero (`whenNonZero`) or zero.
 * `arg` is the time base the TimeBase and SampleTime formats read.
 */
struct FbdTextLine {
  int text = 0;
  std::string_view literal;
  FbdField field;
  FbdFormat format;
  FbdField arg;
  FbdModes modes;
  FbdTargets targets = FbdTargets::Both;
  FbdField when;
  bool whenNonZero = true;
  std::string_view end = "\n";

  constexpr FbdTextLine In(FbdModes set) const {
    FbdTextLine line = *this;
    line.modes = set;
    return line;
  }
  constexpr FbdTextLine On(FbdTargets on) const {
    FbdTextLine line = *this;
    line.targets = on;
    return line;
  }
  constexpr FbdTextLine By(FbdField base) const {
    FbdTextLine line = *this;
    line.arg = base;
    return line;
  }
  constexpr FbdTextLine Then(std::string_view tail) const {
    FbdTextLine line = *this;
    line.end = tail;
    return line;
  }
  constexpr FbdTextLine When(FbdField field, bool nonZero) const {
    FbdTextLine line = *this;
    line.when = field;
    line.whenNonZero = nonZero;
    return line;
  }
};

constexpr FbdTextLine Line(int text, std::string_view literal, FbdField field,
                           FbdFormat format = {}) {
  FbdTextLine line;
  line.text = text;
  line.literal = literal;
  line.field = field;
  line.format = format;
  return line;
}
constexpr FbdTextLine Line(int text, FbdField field, FbdFormat format = {}) {
  return Line(text, {}, field, format);
}
constexpr FbdTextLine Line(std::string_view literal, FbdField field, FbdFormat format = {}) {
  return Line(0, literal, field, format);
}

/**
 * @brief The parameter text of one block class: its lines, the field that holds
 *        the mode the lines are chosen by, and what the text does besides showing.
 */
struct FbdTextTable {
  int type = 0;
  bool (*is)(const CItemBase&) = nullptr;  ///< whether a block is of the table's class
  FbdField mode;
  std::span<const FbdTextLine> lines;
  FbdModes storedIn;           ///< modes in which the text becomes the third label
  bool runValuesOnly = false;  ///< shown only while the program runs (simulated or monitored)
  void (*settle)(CItemBase&) = nullptr;  ///< brings shown working values in range first
};

/**
 * @brief Builds a block's parameter text from its class's table (FbdParamTexts):
 *        the one builder for every parameterised block, on screen and on paper.
 *
 * Numbers use the C locale. Composing writes what the block keeps of its text:
 * the third label, in the modes the table names.
 */
class FbdParamText final {
public:
  FbdParamText() = delete;

  /// The text of the block on the target, or none where it shows none.
  static std::optional<std::string> Compose(CItemBase& block, FbdPaintTarget target,
                                            bool showRunValues);
  /// The text the block shows on the target when it is not running, without
  /// changing the block; empty where it shows none.
  static std::string Shown(const CItemBase& block, FbdPaintTarget target);
  /// The lines of a table for a block of its class, in a mode, on a target.
  static std::string Lines(const CItemBase& block, const FbdTextTable& table, int mode,
                           FbdPaintTarget target);
};

}  // namespace qm

#endif
