#ifndef QM_CORE_FBD_OPERANDREFERENCE_H
#define QM_CORE_FBD_OPERANDREFERENCE_H

#include "BlockDialogModel.h"

#include <core/ui/PresetRowModel.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief An operand that is a constant or a reference, as the LG preset, the
 *        two MV operands and the PWM rows hold it: a kind (0 N a constant
 *        0..32767, 1 V and 2 A a channel 1..8, 3 AT and 4 AQ a channel 1..4,
 *        5 B a block 1..499) and a value.
 *
 * A channel shows as two hexadecimal digits, a block as three decimal
 * digits; the constant stands in its own field while the reference field is
 * off.
 */
class OperandReference final {
public:
  OperandReference() = delete;

  static constexpr int kConstant = 0;
  static constexpr int kBlock = 5;
  static constexpr int kKinds = 6;
  static constexpr int kHighestConstant = 32767;

  /// The kind list: "N", "V", "A", "AT", "AQ", "B".
  static const std::vector<std::string>& Kinds();
  /// A kind's entry of the list; empty outside it.
  static std::string KindName(int kind);
  /// What an operand-reference row shows of a kind and its two texts.
  static PresetRowView View(int kind, std::string valueText, std::string referenceText);
  /// Whether a text may stand in the reference field of a kind as it is
  /// typed: up to three decimal digits for a block, two hexadecimal digits
  /// for a channel. Its range is left to OK (RangeRefusal), so that it stays
  /// as typed.
  static bool IsTypedShape(int kind, std::string_view text) noexcept;
  /// The value a reference typed for a kind stands for at OK: a number of
  /// zeros (and a block's empty field) counts as 1, as OK counts "0" and "00".
  static int TypedValue(int kind, std::string_view text) noexcept;
  /// Whether a reference value lies in its kind's range (a constant always does).
  static bool InRange(int kind, int value) noexcept;
  /// The refusal at OK of a reference outside its kind's range, naming the
  /// range ("01" to "08", "001" to "499"), focused on `field`.
  static BlockDialogRefusal RangeRefusal(int kind, int field);
  /// The reference field's text of a value; empty for the constant kind.
  static std::string ReferenceText(int kind, int value);
  /// The value a reference text stands for (decimal for a block, one or two
  /// hexadecimal digits otherwise); 0 for any other text.
  static int ReferenceValue(int kind, std::string_view text) noexcept;
  /// The value a newly chosen kind starts from: 0 for a constant, else 1.
  static int InitialValue(int kind) noexcept { return kind == kConstant ? 0 : 1; }
};

}  // namespace qm

#endif
