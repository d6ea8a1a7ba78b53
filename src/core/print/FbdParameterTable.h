#ifndef QM_CORE_PRINT_FBDPARAMETERTABLE_H
#define QM_CORE_PRINT_FBDPARAMETERTABLE_H

#include <string>
#include <vector>

namespace qm {

class CItemBase;

/// One text of the parameter tables: the row within its block's rows and the
/// place across, in grid units from the table's left edge (UTF-8).
struct FbdTableText {
  int row = 0;
  int x = 0;
  std::string text;
  friend bool operator==(const FbdTableText&, const FbdTableText&) = default;
};

/**
 * @brief What a block writes into the printed parameter tables: its name, the
 *        caption of its kind and mode, its parameter lines, then its second
 *        label in pieces of 60 bytes, one row each.
 *
 * A block of a kind without parameters prints its name and, for the simple
 * kinds, a caption; modes and kinds the tables do not list print no text of
 * their own. Numbers are written in the C locale.
 */
class FbdParameterTable final {
public:
  // Constants: places across, in grid units
  static constexpr int kNameX = 2;
  static constexpr int kHeaderFunctionX = 60;
  static constexpr int kHeaderParametersX = 235;
  static constexpr int kFunctionX = 24;
  static constexpr int kCountingCaptionX = 23;  ///< timer and counter captions
  static constexpr int kParameterX = 232;
  static constexpr int kCounterParameterX = 231;
  static constexpr int kSecondPresetX = 262;
  static constexpr int kFirstColumnLine = 22;
  static constexpr int kSecondColumnLine = 230;
  static constexpr int kRowUnits = 7;

  FbdParameterTable() = delete;

  // General methods
  /// Every text of a block in row order.
  static std::vector<FbdTableText> BlockTexts(const CItemBase& block);
  /// The rows the texts take (at least the name's).
  static int RowsOf(const std::vector<FbdTableText>& texts) noexcept;
  /// A timer preset in its time base (0.01 s, 0.1 s, 1 s, 1 min) with its unit.
  static std::string PresetText(float value, int timeBase);
  /// A PWM word by its source kind: a constant, or the operand or block it names.
  static std::string PwmWord(int sourceKind, int value);
  /// The second label cut into pieces of 60 bytes.
  static std::vector<std::string> LabelPieces(const std::string& label);
};

}  // namespace qm

#endif
