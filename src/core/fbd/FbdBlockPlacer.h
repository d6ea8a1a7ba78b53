#ifndef QM_CORE_FBD_FBDBLOCKPLACER_H
#define QM_CORE_FBD_FBDBLOCKPLACER_H

#include <core/platform/DrawContext.h>

#include <memory>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class CPinRecord;

/**
 * @brief Places a new block of a block tool: the limits (500 function blocks,
 *        6000 bytes with the new block's own cost), a number from its kind's
 *        pool, its name, the value its channel holds now (analog, 1 kHz, V,
 *        AT and NI inputs; a PWM block's channel and output), its pins by the
 *        pin table, and one undo entry.
 *
 * Anything refused leaves the program exactly as it was. Numbered function
 * blocks and BL take the first free number and the class defaults until their
 * placing dialogs exist.
 */
class FbdBlockPlacer final {
public:
  enum class Result { Placed, NotABlock, Full, NoNumber };
  static constexpr int kMaxFunctionBlocks = 500;
  static constexpr int kMaxMemory = 6000;

  /// Places `block` (a new object of the tool's class) at the page point.
  static Result Place(CFBDProgram& program, std::unique_ptr<CItemBase> block, Point at);
  /// Gives a new or pasted block its identity: the lowest free number of its
  /// kind's pool (a two-timer block two) with the pool's name or a function
  /// block's "B" name; false, nothing taken, when the pool has too few.
  /// `position`, when given, gets the pool position a named block took (0
  /// when it took none), which picks its channel's value.
  static bool TakeIdentity(CFBDProgram& program, CItemBase& block, int* position = nullptr);
  /// The pins of a new block at its position, ids from base + 1 on.
  static std::vector<CPinRecord> NewPins(const CItemBase& block, int base);
  /// Whether a tool code places a block.
  static bool IsBlockTool(int type) noexcept;
};

}  // namespace qm

#endif
