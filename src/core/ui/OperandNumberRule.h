#ifndef QM_CORE_UI_OPERANDNUMBERRULE_H
#define QM_CORE_UI_OPERANDNUMBERRULE_H

#include <string_view>

namespace qm {

/**
 * @brief The operand numbers a value source may name, by its kind code (the
 *        high nibble of a source byte: 2 V ... 13 AR): characters of the
 *        kind's set, whose first two read as hex give the number, up to the
 *        kind's largest. The NQ, AQ and DR source dialogs share it; the
 *        data-register list holds two characters at most besides.
 */
class OperandNumberRule final {
public:
  struct Rule {
    std::string_view chars;
    int largest;
  };

  /// The rule of a kind code; none for codes outside 2..13.
  static const Rule* ForKind(int kindCode) noexcept;
  /// A text the kind's number field may hold (an empty text too, and "012",
  /// whose number is 1).
  static bool Accepts(int kindCode, std::string_view text) noexcept;
  /// The number of an accepted text; 0 and an empty text are 1.
  static int Number(std::string_view text) noexcept;
};

}  // namespace qm

#endif
