#ifndef QM_CORE_FBD_FBDBLOCKPLACER_H
#define QM_CORE_FBD_FBDBLOCKPLACER_H

#include <core/platform/DrawContext.h>

#include <functional>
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
 * A kind placed through its dialog (BlockPropertiesDispatcher::OpensOnPlacing)
 * is offered its kind's first free number in the dialog; on OK it takes the
 * number the dialog leaves (a timer in mode 6 also the lowest other free one)
 * and adds its cost, pins and high-speed units by FbdBlockCost; Cancel places
 * nothing. A kind without its dialog yet takes the first free number and the
 * class defaults.
 *
 * Anything refused leaves the program exactly as it was.
 */
class FbdBlockPlacer final {
public:
  /// OverRange: the mode chosen in the dialog takes more memory than is left.
  enum class Result { Placed, NotABlock, Full, NoNumber, Cancelled, OverRange };
  static constexpr int kMaxFunctionBlocks = 500;
  static constexpr int kMaxMemory = 6000;
  /// Runs the dialog of a block being placed: the block as OK leaves it; none
  /// for Cancel.
  using PlacingDialog = std::function<std::unique_ptr<CItemBase>(const CItemBase& block)>;

  /// Places `block` (a new object of the tool's class) at the page point,
  /// through `dialog` when one is given.
  static Result Place(CFBDProgram& program, std::unique_ptr<CItemBase> block, Point at,
                      const PlacingDialog& dialog = {});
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
  /// The lowest free number of a family; 0 when none is free.
  static int FirstFreeNumber(const CFBDProgram& program, int family) noexcept;

private:
  /// The dialog step: the number offered, the dialog, the numbers taken and
  /// the counts raised; `block` is replaced by the dialog's.
  static Result PlaceThroughDialog(CFBDProgram& program, std::unique_ptr<CItemBase>& block,
                                   const PlacingDialog& dialog);
};

}  // namespace qm

#endif
