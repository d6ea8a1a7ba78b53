#ifndef QM_CORE_MODEL_FBDBLOCKCOST_H
#define QM_CORE_MODEL_FBDBLOCKCOST_H

namespace qm {

class CItemBase;

/**
 * @brief What a function block placed through its dialog adds to the program,
 *        by type and mode, from one table: program memory, its pin count and
 *        the high-speed counter units it takes.
 *
 * The bytes are those the editor adds to its cached memory use at placing; the
 * next recount (CFBDProgram::GetMemoryUse) has the last word.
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
