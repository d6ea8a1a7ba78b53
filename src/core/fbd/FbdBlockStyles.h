#ifndef QM_CORE_FBD_FBDBLOCKSTYLES_H
#define QM_CORE_FBD_FBDBLOCKSTYLES_H

#include <core/platform/DrawContext.h>

#include <array>
#include <cstdint>
#include <span>

namespace qm {

/// The pictures of one block mode: off, on while simulating, on otherwise (0: none).
using FbdPictureSet = std::array<int, 3>;

/// Which text a block shows below its picture.
enum class FbdValueKind : std::uint8_t {
  None,
  AnalogIn,      ///< value:%4.2f of the analog input (volts)
  HighSpeed,     ///< Value:<set value>
  NetAnalogIn,   ///< value:%4.1f of the block's value in tenths
  Temperature,   ///< value:%4.1f of the temperature table (tenths)
  VInput,        ///< value:%4.2f of gain x input + offset
  AnalogOut,     ///< value:%4.2f of the analog output table (hundredths)
  NetAnalogOut,  ///< value:%4.2f of the network output table (hundredths)
  DataRegister,  ///< the register, current and preset lines
  LogCount,      ///< PN:<count>, on screen while the program runs
  Conversion,    ///< the CV number, value and five parameters
  Parameters,    ///< the block's parameter text (FbdParamText), in the value colour
  RunValues,     ///< the values in force while the program runs (FbdParamText)
};

/// How the labels sit above the block.
enum class FbdLabelKind : std::uint8_t {
  Block,  ///< second label 32 units above, name 16 above, centred over 60 units
  Split,  ///< second label 16 units above, centred over 48 units; no name
};

/**
 * @brief One row of the block table: how blocks of one type code are drawn.
 *
 * A plain block ("base") draws in the default face on screen and shows its off
 * picture there unless simulation or monitoring runs; on paper, and for every
 * other block, an on block shows the simulation picture while simulating and the
 * monitor picture otherwise, in the fixed-pitch face. The footprint comes from
 * the block itself (CItemBase::Footprint).
 */
struct FbdBlockStyle {
  int type = 0;
  bool base = false;
  Size pictureSize{48, 48};                 ///< the picture's own size in pixels
  std::array<FbdPictureSet, 4> pictures{};  ///< by the block's picture mode
  FbdLabelKind labels = FbdLabelKind::Block;
  FbdValueKind value = FbdValueKind::None;
};

/// The table of every block type the painter knows.
class FbdBlockStyles final {
public:
  FbdBlockStyles() = delete;

  static std::span<const FbdBlockStyle> All() noexcept;
  /// The row of a type code; a row without pictures or texts for an unknown type.
  static const FbdBlockStyle& For(int type) noexcept;
};

}  // namespace qm

#endif
