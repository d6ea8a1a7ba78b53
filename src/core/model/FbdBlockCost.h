#ifndef QM_CORE_MODEL_FBDBLOCKCOST_H
#define QM_CORE_MODEL_FBDBLOCKCOST_H

namespace qm {

class CItemBase;

/**
 * @brief What a function block costs the program, by type and mode, from one
 *        table: program memory, its pin count and the high-speed counter units
 *        it takes.
 *
 * Every measure reads it: the memory use (CFBDProgram::GetMemoryUse), the
 * limits a placing, a paste or a dialog's change is held to, and the pins and
 * units a placed block takes.
 */
struct FbdBlockCost {
  int bytes = 0;
  int pins = 0;            ///< 0: the pin count the factory gave stays
  int highSpeedUnits = 0;  ///< of the program's two

  /// The cost of a block as its dialog left it; all 0 for a type without a row.
  static FbdBlockCost Of(const CItemBase& block) noexcept;
  /// The mode word of the kinds whose cost depends on it; -1 for other kinds.
  static int ModeOf(const CItemBase& block) noexcept;
  /// The outputs the editor gives the block in its mode (numbered from "0",
  /// the inputs follow from "1"): the switching output and the value outputs.
  static int OutputCount(const CItemBase& block) noexcept;
};

}  // namespace qm

#endif
