#ifndef QM_CORE_UI_OPERANDCOMBORULES_H
#define QM_CORE_UI_OPERANDCOMBORULES_H

#include <array>
#include <string>
#include <string_view>

namespace qm {

/// Which hint window an operand kind shows beside its combo.
enum class OperandHint {
  kNone,   ///< neither
  kRange,  ///< the analog range hint (kind A)
  kUnit,   ///< the unit hint (AT temperatures, AQ resolution)
};

/// What the unit hint shows for a kind: its kind number and three texts for
/// the controls 1293, 1294 and 1297.
struct UnitHintTexts {
  int nKind = 0;
  std::array<std::string, 3> texts;
};

/**
 * @brief The rules of the operand-type combo: which hint an operand kind
 *        shows, the unit hint's texts and the message that tells the page of
 *        a selection change.
 */
class OperandComboRules final {
public:
  static constexpr int kUserMessage = 0x0400;
  static constexpr int kMinSlot = 1;
  static constexpr int kMaxSlot = 7;
  /// Pixels between the combo's left edge and the hint window.
  static constexpr int kHintOffset = 80;

  OperandComboRules() = delete;

  static OperandHint HintFor(std::string_view kind) noexcept;
  static UnitHintTexts UnitTexts(std::string_view kind);
  /// WM_USER + 49 + slot for slots 1..7; 0 (nothing is sent) for any other slot.
  static int SelectionMessage(int slot) noexcept;
};

}  // namespace qm

#endif
