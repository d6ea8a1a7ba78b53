#ifndef QM_CORE_UI_HEXNUMBERFIELD_H
#define QM_CORE_UI_HEXNUMBERFIELD_H

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The two-hex-digit number fields of the parameter pages (source,
 *        input and start numbers): each keystroke is checked against the
 *        field's range and a refused one is undone silently. A field that
 *        holds (Range::hold) keeps any two hex digits as typed instead, empty
 *        and "0" too, stores nothing for them and leaves the refusal, with its
 *        range, to OK.
 *
 * The field types over itself: a third character replaces the one after the
 * caret and only two characters stay. Empty and "0" pass (they count as 01),
 * one digit d is tested as 0d, "00" never passes.
 */
class HexNumberField final {
public:
  /// The range of a field: 1..highest; highest 0 tests nothing. With cap, a
  /// number above highest is taken as highest (the data registers: F5 -> F0).
  struct Range {
    int highest = 0;
    bool cap = false;
    bool hold = false;  ///< a text outside the range stays, held for OK
  };

  /// How an accepted text is shown: as typed (a capped number excepted), or
  /// as two upper-case digits. Empty and "0" always stay as typed, so that a
  /// number is typed as it is shown.
  enum class Shown { AsTyped, TwoDigits };

  /// The result of one keystroke.
  struct Edit {
    bool accepted = false;
    std::string text;  ///< what the field shows now (the previous text when refused)
    int caret = 0;
    int number = 0;    ///< the number an accepted text stands for (1..255)
    bool held = false; ///< refused but kept as typed: OK must refuse the field
  };

  HexNumberField() = delete;

  /// Whether a text (at most two characters) passes; capped texts pass.
  static bool Passes(std::string_view text, Range range);
  /// Whether a text is one or two hex digits, whatever their value.
  static bool IsHexShape(std::string_view text);
  /// The refusal at OK of a held field: its range "01" (or lowest).."highest".
  static std::string RangeMessage(int highest, int lowest = 1);
  /// The same with the bounds as any number field shows them ("00.00", "-100").
  static std::string RangeMessage(std::string_view lowest, std::string_view highest);
  static constexpr int kOutOfRange = 64995;  ///< "Out of range: enter a number from %s to %s."
  /// The number an accepted text stands for: empty and "0" count as 01.
  static int Number(std::string_view text, Range range);
  /// The field changed from previous to text with the caret after the typed
  /// character.
  static Edit Type(std::string_view previous, std::string_view text, int caret, Range range, Shown shown);
};

}  // namespace qm

#endif
