#ifndef QM_CORE_TOOLS_BLOCKLISTTEXTS_H
#define QM_CORE_TOOLS_BLOCKLISTTEXTS_H

#include <string>

namespace qm {

class CItemBase;
struct BlockListEntry;

/**
 * @brief The parameter texts a block writes into its block list entry: mode
 *        digits, presets with their time bases, clock times and dates, PWM
 *        channel columns, link, shift, PID, AR, MU and BL values.
 *
 * Numbers are formatted in the C locale; a block without parameters writes
 * nothing.
 */
class BlockListTexts final {
public:
  BlockListTexts() = delete;

  /// Writes the parameter texts of the block (read by its type code).
  static void Write(const CItemBase& block, BlockListEntry& entry);

  /// The fixed-point text of a value with six decimals ("%f").
  static std::string Fixed(double value);
  /// The first 4 characters of the fixed-point text below 10, else the first 5.
  static std::string TwoDecimals(double value);
  /// A value kept to hundredths (a counter's interval, a ramp's gain, a
  /// comparator's reference) with the digits it was set to: many are held
  /// just below their decimal (16.05 as 16.0499...), which the plain head of
  /// the fixed-point text would cut to the hundredth below.
  static std::string Hundredths(double value);
  /// A timer preset in its time base (0.01 s, 0.1 s, 1 s, 1 min).
  static std::string PresetText(float preset, int timeBase);
  /// A PWM channel word five characters wide, by its source kind.
  static std::string ChannelText(int value, int kind);
};

}  // namespace qm

#endif
